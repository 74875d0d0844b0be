/*
 * Tests the chooser, the frmAction window that each of frmRegister's two buttons opens. They cover
 * every way of leaving it without running, Run with no name chosen, Browse with its filters and a
 * cancelled open dialog, and the chooser's layout. Each test drives the window through the
 * fixture's press(), which clicks a button on the form and then leaves the chooser in the chosen
 * way. The message boxes and open dialogs are scripted, so the tests read back what was shown
 * instead of waiting on a person.
 */
#include "RegisterTestSupport.h"

#include "platform/forms/QtDialogServices.h"
#include "platform/forms/Twips.h"

namespace {

using modRegVexlane::kRegister;
using modRegVexlane::kUnregister;
using registertest::eventually;
using registertest::Leave;
using registertest::RegisterTest;
using vb::forms::Twips::ToPixels;

// Cancel, the window frame and Escape all cancel, whatever name was chosen: nothing starts, nothing
// is written, no box, and the window stays for another try.
TEST_F(RegisterTest, EveryWayOutOfTheChooserButRunCancels) {
    // Leave::Run is left out, since it is the one way out that starts the utility.
    const Leave ways[] = {Leave::Cancel, Leave::Frame, Leave::Escape};
    frmRegister form;
    form.show();
    for (const Leave way : ways) {
        SCOPED_TRACE(static_cast<int>(way));
        // Register is tried with a chosen name and Unregister with none, so cancelling is checked
        // both with and without a name.
        press(form, kRegister, chosen(QStringLiteral("lib.dll")), way);
        press(form, kUnregister, std::nullopt, way);
        // Gives a run that started by mistake time to show up in Busy() or in runs() before the
        // checks.
        QTest::qWait(50);
        EXPECT_FALSE(form.Busy());
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(runs().empty());
    EXPECT_TRUE(addInList().isEmpty());
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(RegisterTest, RunWithoutANameAsksForOne) {
    frmRegister form;
    form.show();
    press(form, kRegister, std::nullopt);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("File name rquired"));
    EXPECT_EQ(boxes->shown()[0].Title, QStringLiteral("FileName Required"));
    EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbInformation);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Busy());
    EXPECT_TRUE(runs().empty());

    // Browsing and cancelling the open dialog chooses no name either.
    boxes->clear();
    form.Command1[kRegister]->click();
    form.Chooser()->Command1->click();
    form.Chooser()->cmdOK[0]->click();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("File name rquired"));
}

TEST_F(RegisterTest, BrowseOffersTheFiltersAndACancelledDialogKeepsTheEarlierName) {
    frmRegister form;
    form.show();
    form.Command1[kRegister]->click();
    frmAction* chooser = form.Chooser();
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->Cancel());
    EXPECT_TRUE(chooser->FileName().isEmpty());
    EXPECT_EQ(chooser->windowModality(), Qt::WindowModal);
    EXPECT_EQ(chooser->parentWidget(), &form);

    const QString first = chosen(QStringLiteral("first.dll"));
    dialogs->QueueOpen(first);
    chooser->Command1->click();
    // A queued empty answer scripts a cancelled open dialog, so FileName() must still hold the
    // first name afterwards.
    dialogs->QueueOpen(std::nullopt);
    chooser->Command1->click();
    EXPECT_EQ(chooser->FileName(), first);
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown()[0].Dialog, vb::forms::ScriptedCommonDialogService::Kind::Open);
    EXPECT_EQ(dialogs->shown()[0].Filter,
              QStringLiteral("All Files(*.*)|*.*|Vexlane.exe|Vexlane.exe|Vexlane.dll|Vexlane.dll|*.exe|*.exe|"
                             "*.dll|*.dll"));
    // QtFileFilters turns each description and pattern pair into one Qt filter, so "*.exe|*.exe"
    // becomes "*.exe (*.exe)", giving five filters from ten fields.
    EXPECT_EQ(vb::forms::QtFileFilters(dialogs->shown()[0].Filter),
              (QStringList{"All Files(*.*) (*.*)", "Vexlane.exe (Vexlane.exe)", "Vexlane.dll (Vexlane.dll)",
                           "*.exe (*.exe)", "*.dll (*.dll)"}));
    chooser->cmdCancel->click();

    // The next press makes a new chooser, which knows nothing of the last one.
    form.Command1[kUnregister]->click();
    ASSERT_TRUE(form.Chooser());
    EXPECT_TRUE(form.Chooser()->FileName().isEmpty());
    EXPECT_FALSE(form.Chooser()->Cancel());
    form.Chooser()->cmdCancel->click();
    // The cancelled chooser is not checked as gone at once; the test waits until the form has no
    // frmAction child left.
    ASSERT_TRUE(eventually([&] { return form.findChildren<frmAction*>().isEmpty(); }));
}

TEST_F(RegisterTest, TheChooserAsLaidOut) {
    frmRegister form;
    form.show();
    form.Command1[kRegister]->click();
    frmAction* chooser = form.Chooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("File to Register/Unregister"));
    // Pixel size of the chooser; the button rectangles below are given in twips and converted by
    // ToPixels(left, top, width, height).
    EXPECT_EQ(chooser->size(), QSize(312, 213));
    EXPECT_EQ(chooser->geometry().center(), form.geometry().center());
    EXPECT_EQ(chooser->Command1->text(), QStringLiteral("&Browse  for File to Register/Unregister"));
    EXPECT_EQ(chooser->cmdOK[0]->text(), QStringLiteral("&Run"));
    EXPECT_EQ(chooser->cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(chooser->Command1->geometry(), ToPixels(360, 960, 3975, 615));
    EXPECT_EQ(chooser->cmdOK[0]->geometry(), ToPixels(353, 2640, 1695, 375));
    EXPECT_EQ(chooser->cmdCancel->geometry(), ToPixels(2633, 2640, 1695, 375));
    widgettest::SaveShot(chooser, QStringLiteral("frmAction"));
    chooser->cmdCancel->click();
}

} // namespace
