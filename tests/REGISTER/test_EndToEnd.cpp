// The tool with the real registration utility: the add-in library registered into the machine and
// switched on, then the environment connecting it at start-up; Unregister reverses both.
#include "RegisterTestSupport.h"

#include "platform/com/RegistryFile.h"
#include "platform/runtime/MachineMessageBoxService.h"
#include "platform/vbenv/Startup.h"

namespace {

using modRegVexlane::kRegister;
using modRegVexlane::kUnregister;
using registertest::eventually;
using registertest::readBytes;
using registertest::RegisterTest;

const QString kProgID = QStringLiteral("Vexlane.Connect");

class EndToEnd : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        useUtility(QStringLiteral(VX_REGSVR32));
        // The library under the name the tool knows a library by, in a folder with a blank.
        library = chosen(QStringLiteral("Program Files/Vexlane/Vexlane.dll"));
        QDir().mkpath(QFileInfo(library).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_ADDIN_LIBRARY), library));
        const QDir sample(QStringLiteral(VX_SOURCE_DIR "/examples/Sample"));
        QDir().mkpath(chosen(QStringLiteral("Sample")));
        for (const QString& file : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(file), chosen(QStringLiteral("Sample/")) + file));
    }

    void run(int16_t Index) {
        frmRegister form;
        form.show();
        press(form, Index, library);
        ASSERT_TRUE(eventually([&] { return !form.Busy(); }));
        EXPECT_FALSE(form.isVisible()) << "the tool closes after a successful run";
        EXPECT_TRUE(boxes->shown().empty());
    }

    // Whether the environment, started on the sample, connects the add-in.
    bool environmentConnects() {
        QString error;
        auto window = vbenv::Start({chosen(QStringLiteral("Sample/Sample.vbp"))}, &error);
        EXPECT_TRUE(window) << error.toStdString();
        if (!window)
            return false;
        const bool connected = window->AddIns().Object(kProgID) != nullptr;
        boxes->QueueAnswer(vb::vbNo);
        EXPECT_TRUE(window->close());
        return connected;
    }

    QString library;
};

TEST_F(EndToEnd, RegisterSwitchesTheAddInOnAndUnregisterOff) {
    if (VX_ADDIN_IS_FIXTURE)
        std::printf("The build makes no add-in library yet: a fixture add-in stands in for it.\n");
    run(kRegister);
    EXPECT_EQ(addInList(), QByteArray("[Add-Ins32]\r\nVexlane.Connect=1\r\n"));
    const auto registered = vb::com::RegistryFile::Find(kProgID);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->Library, QFileInfo(library).canonicalFilePath());
    EXPECT_TRUE(environmentConnects());

    boxes->clear();
    run(kUnregister);
    EXPECT_EQ(addInList(), QByteArray("[Add-Ins32]\r\nVexlane.Connect=0\r\n"));
    EXPECT_FALSE(vb::com::RegistryFile::Find(kProgID));
    // Without /s the utility reports, unattended, in the machine folder.
    EXPECT_TRUE(readBytes(vb::MachineMessageBoxService::LogFile()).contains("DllUnregisterServer in"));
    EXPECT_FALSE(environmentConnects());
}

} // namespace
