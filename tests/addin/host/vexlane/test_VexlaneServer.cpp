// The add-in library as a server: registered and unregistered by the registration utility in a
// process of its own that knows only the machine folder, and made by its identifier in this process,
// where it connects and its boxes reach this process's service.
#include "VexlaneTest.h"

#include "platform/com/RegistryFile.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MachineMessageBoxService.h"

#include <QFileInfo>
#include <QProcess>

namespace {

using vexlanetest::kProgID;

class VexlaneServerTest : public vexlanetest::VexlaneTest {
protected:
    // The process environment holds only VX_MACHINE, and its standard input is the null device, so
    // the utility cannot wait on input; the call waits at most 60 seconds and returns the exit
    // code, which the tests expect to be 0.
    int RegistrationUtility(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("VX_MACHINE"), vb::Machine::Folder());
        process.setProcessEnvironment(environment);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(VX_REGSVR32), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }
};

TEST_F(VexlaneServerTest, TheRegistrationUtilityRegistersAndUnregistersTheLibrary) {
    // The canonical path is used so that the Library stored in the registry file can be compared
    // with the argument as given.
    const QString library = QFileInfo(QStringLiteral(VX_VEXLANE_LIBRARY)).canonicalFilePath();
    // With /s the utility shows no box; the unregister run below omits /s, and its box is checked
    // in the log.
    EXPECT_EQ(RegistrationUtility({QStringLiteral("/s"), library}), 0);
    const auto registered = vb::com::RegistryFile::Find(kProgID);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->Library, library);
    EXPECT_EQ(registered->Description, QStringLiteral("Vexlane - Class Code Generator"));

    EXPECT_EQ(RegistrationUtility({QStringLiteral("/u"), library}), 0);
    // After /u nothing is found under the identifier.
    EXPECT_FALSE(vb::com::RegistryFile::Find(kProgID));
    EXPECT_TRUE(
        vexlanetest::ReadBytes(vb::MachineMessageBoxService::LogFile()).contains("DllUnregisterServer"))
        << "without /s the outcome is told in a box, answered unattended and kept in the machine folder";
}

TEST_F(VexlaneServerTest, MadeByItsIdentifierItConnectsAndItsBoxesReachTheHost) {
    RegisterAndEnable();
    QString error;
    // On failure, error holds the reason, and the ASSERT prints it.
    auto object = vb::com::ClassRegistry::Instance().CreateObject(kProgID, &error);
    ASSERT_TRUE(object) << error.toStdString();
    EXPECT_EQ(object->TypeName(), QStringLiteral("Connect"));
    auto* addIn = dynamic_cast<VBIDE::IDTExtensibility*>(object.get());
    ASSERT_NE(addIn, nullptr);
    auto vbe = VBIDE::VBE::Create();
    ASSERT_TRUE(vbe->OpenProject(Sample()));
    std::vector<vb::Variant> custom;
    // In External mode, connecting opens the main window and shows exactly one box, the warning
    // with its title.
    addIn->OnConnection(vbe, VBIDE::ConnectMode::External, std::make_shared<VBIDE::AddIn>(kProgID, QString()),
                        custom);
    EXPECT_NE(MainWindow(), nullptr);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, vexlanetest::kWarning);
    EXPECT_EQ(boxes->shown()[0].Title, QStringLiteral("Vexlane Code Generator"));
    const auto bar = vbe->CommandBars()->Item(QStringLiteral("Add-Ins"));
    // The add-in puts one control on the Add-Ins bar while it is connected, and disconnecting
    // takes it away.
    EXPECT_EQ(bar->Controls()->Count(), 1);
    addIn->OnDisconnection(VBIDE::DisconnectMode::HostShutdown, custom);
    EXPECT_EQ(bar->Controls()->Count(), 0);
    // Dropping the last reference to the object is followed by the main window being gone.
    object.reset();
    EXPECT_EQ(MainWindow(), nullptr);
}

} // namespace
