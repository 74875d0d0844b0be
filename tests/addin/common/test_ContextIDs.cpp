/*
 * Checks how ContextIDs finds its help file and which window owns its help calls. Help commands
 * are recorded rather than shown, and HelpCalls lists them. Most tests pass machine.path() as the
 * folder so the file sits in a known place. The owner comes from the HelpInit calls made so far,
 * falling back to an earlier window once a later one is destroyed.
 */
#include "addin/common/ContextIDs.h"

#include "platform/forms/Help.h"
#include "tests/support/WidgetTest.h"

#include <QFile>

namespace {

using namespace vb::forms;

class ContextIDsTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Recorded help calls are cleared before each test, so the counts below see only that
        // test's own calls.
        ClearHelpCalls();
    }
};

TEST_F(ContextIDsTest, OneSeparatorBetweenFolderAndName) {
    struct Case {
        const char* folder;
        const char* file;
    };
    // Exactly one "/" joins folder and name, whether or not the folder ends with one, even for the
    // root.
    for (const Case& c : {Case{"/opt/vexlane", "/opt/vexlane/VEXLANE.HLP"},
                          Case{"/opt/vexlane/", "/opt/vexlane/VEXLANE.HLP"}, Case{"/", "/VEXLANE.HLP"}}) {
        EXPECT_EQ(ContextIDs::HelpFilePath(QString::fromLatin1(c.folder), QStringLiteral("VEXLANE.HLP")),
                  QString::fromLatin1(c.file));
    }
}

TEST_F(ContextIDsTest, TheFolderIsTheLoadedModules) {
    // Without a folder argument, the file is looked for next to the application.
    EXPECT_EQ(ContextIDs::LibraryFolder(), QCoreApplication::applicationDirPath());
    ContextIDs help(QStringLiteral("VEXLANE.HLP"));
    QWidget window;
    help.HelpInit(&window);
    EXPECT_EQ(help.HelpFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/VEXLANE.HLP"));
}

TEST_F(ContextIDsTest, HelpQuitBeforeHelpInitPassesNoOwnerAndNoFile) {
    // HelpQuit before any HelpInit still records one call, with no owner and an empty file name.
    ContextIDs help(QStringLiteral("VEXLANE.HLP"), std::nullopt, machine.path());
    help.HelpQuit();
    ASSERT_EQ(HelpCalls().size(), 1u);
    EXPECT_EQ(HelpCalls()[0].Owner.data(), nullptr);
    EXPECT_EQ(HelpCalls()[0].HelpFile, QString());
    EXPECT_EQ(HelpCalls()[0].Command, HELP_QUIT);
}

TEST_F(ContextIDsTest, TheLastLiveWindowOwnsLaterCalls) {
    ContextIDs help(QStringLiteral("VEXLANE.HLP"), std::nullopt, machine.path());
    QWidget mainWindow;
    help.HelpInit(&mainWindow);
    {
        QWidget argumentDialog;
        // A later HelpInit takes over as owner while its window lives.
        help.HelpInit(&argumentDialog);
        EXPECT_EQ(help.Owner(), &argumentDialog);
    }
    // The argument dialog is gone: its owner place falls back to the main window.
    EXPECT_EQ(help.Owner(), &mainWindow);
    help.HelpContents();
    ASSERT_EQ(HelpCalls().size(), 1u);
    EXPECT_EQ(HelpCalls()[0].Owner.data(), &mainWindow);
    EXPECT_EQ(HelpCalls()[0].Command, HELP_FINDER);
    EXPECT_EQ(HelpCalls()[0].HelpFile, machine.path() + QStringLiteral("/VEXLANE.HLP"));
}

TEST_F(ContextIDsTest, HelpContentsOpensAnExistingFileAndHelpQuitClosesIt) {
    // A real file is written first so that HelpContents has something to open.
    QFile file(machine.path() + QStringLiteral("/VEXLANE.HLP"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<h1>Vexlane</h1>");
    file.close();
    ContextIDs help(QStringLiteral("VEXLANE.HLP"), std::nullopt, machine.path());
    QWidget window;
    help.HelpInit(&window);
    EXPECT_NE(help.HelpContents(), 0);
    EXPECT_NE(HelpViewer(help.HelpFile()), nullptr);
    EXPECT_NE(help.HelpQuit(), 0);
    // Pending events run before the viewer is looked up again, so the closing HelpQuit asked for
    // can take effect.
    QApplication::processEvents();
    EXPECT_EQ(HelpViewer(help.HelpFile()), nullptr);
}

TEST_F(ContextIDsTest, TheControlLibraryRecordsItsPlacement) {
    // The placement is kept back until HelpInit, so it reads as empty before that call.
    ContextIDs help(QStringLiteral("GLYPHTAG.HLP"), QRect(256, 256, 512, 512), machine.path());
    EXPECT_EQ(help.Placement(), std::nullopt);
    QWidget about;
    help.HelpInit(&about);
    EXPECT_EQ(help.Placement(), QRect(256, 256, 512, 512));
    EXPECT_EQ(help.HelpFile(), machine.path() + QStringLiteral("/GLYPHTAG.HLP"));
}

} // namespace
