/*
 * Tests WinHelp against a small help file written into the machine folder: it opens a viewer for
 * an existing file, closes it on HELP_QUIT, stays silent on a missing one, and records every call
 * with its command, data and owner.
 */
#include "platform/forms/Help.h"

#include "tests/support/WidgetTest.h"

#include <QFile>

namespace {

using namespace vb::forms;

class HelpTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The call log is cleared so each test counts only its own calls.
        ClearHelpCalls();
        file = machine.path() + QStringLiteral("/VEXLANE.HLP");
        QFile help(file);
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("<h1>Contents</h1><a name=\"1001\">Keyed lists</a>");
    }
    QString file;
};

TEST_F(HelpTest, OpensAnExistingFileAndRecordsEveryCall) {
    QWidget owner;
    EXPECT_EQ(WinHelp(&owner, file, HELP_FINDER, 0), 1);
    ASSERT_NE(HelpViewer(file), nullptr);
    EXPECT_TRUE(HelpViewer(file)->isVisible());
    EXPECT_EQ(WinHelp(&owner, file, HELP_CONTEXT, 1001), 1);
    EXPECT_EQ(WinHelp(&owner, file, HELP_QUIT, 0), 1);
    // The viewer goes away only once pending events run.
    QApplication::processEvents();
    EXPECT_EQ(HelpViewer(file), nullptr);
    ASSERT_EQ(HelpCalls().size(), 3u);
    EXPECT_EQ(HelpCalls()[1].Command, HELP_CONTEXT);
    EXPECT_EQ(HelpCalls()[1].Data, 1001u);
    EXPECT_EQ(HelpCalls()[2].Owner.data(), &owner);
}

TEST_F(HelpTest, IsSilentOnAMissingFile) {
    const QString missing = machine.path() + QStringLiteral("/GLYPHTAG.HLP");
    EXPECT_EQ(WinHelp(nullptr, missing, HELP_FINDER, 0), 0);
    EXPECT_EQ(HelpViewer(missing), nullptr);
    // Quitting without a viewer still returns 1.
    EXPECT_EQ(WinHelp(nullptr, missing, HELP_QUIT, 0), 1);
    EXPECT_EQ(HelpCalls().size(), 2u);
}

} // namespace
