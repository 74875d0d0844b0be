/*
 * Checks the two roles of frmSplash: a loading splash with a progress strip and an About window
 * with a close button. Calling any member loads the form. ProgressBarVisible(true) sets the
 * hourglass pointer, and Unload or destroying the form sets it back to Default. Progress values
 * outside the bar's range raise an error to the caller, and the About window closes on Enter or
 * its button. The last test saves a screenshot of each role.
 */
#include "addin/common/frmSplash.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using vb::forms::CurrentMousePointer;
using vb::forms::MousePointer;

// CloseVisible(true) is the first call, so the load happens inside it. It fills the version and
// product labels and shows the close button in place of Picture1.
TEST(frmSplash, TheFirstUseOfAnyMemberLoadsIt) {
    frmSplash splash;
    EXPECT_FALSE(splash.IsLoaded());
    splash.CloseVisible(true);
    EXPECT_TRUE(splash.IsLoaded());
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_EQ(splash.lblProductName->text(), QStringLiteral("Vexlane Class Code Generator"));
    // Loading set the hourglass; the About window never keeps it.
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    EXPECT_FALSE(splash.CloseBtn->isHidden());
    EXPECT_TRUE(splash.Picture1->isHidden());
}

// Load alone gives the splash layout, converted from twips. The button's centre falls at 2782.5 +
// 1815 / 2 = 3690 twips.
TEST(frmSplash, TheProgressStripInSixteenthsAndTheCloseButtonCentred) {
    frmSplash splash;
    splash.Load();
    EXPECT_EQ(splash.ProgressBar1->geometry(), vb::forms::Twips::ToPixels(0, 0, 1652, 255));
    EXPECT_EQ(splash.Label3->geometry(), vb::forms::Twips::ToPixels(2065, 0, 4130, 255));
    EXPECT_EQ(splash.CloseBtn->geometry(), vb::forms::Twips::ToPixels(2782.5, 5950, 1815, 375));
    EXPECT_EQ(splash.Label3->text(), QString());
}

// ProgressBarMax takes its argument by reference and writes back the value it used: 0 becomes 2,
// giving a range of 1 to 2.
TEST(frmSplash, ProgressBarMaxNeverBelowTwoAndStatusOutOfRangeReachesTheCaller) {
    frmSplash splash;
    splash.ProgressBarVisible(true);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Hourglass);
    int32_t nMax = 0;
    splash.ProgressBarMax(nMax);
    EXPECT_EQ(nMax, 2);
    EXPECT_EQ(splash.ProgressBar1->minimum(), 1);
    EXPECT_EQ(splash.ProgressBar1->maximum(), 2);
    splash.ProgressBarStatus(2);
    EXPECT_EQ(splash.ProgressBar1->value(), 2);
    // Status 3 is beyond the maximum of 2, so vb::Error 380 reaches the caller and the bar keeps
    // 2.
    try {
        splash.ProgressBarStatus(3);
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 380);
    }
    EXPECT_EQ(splash.ProgressBar1->value(), 2);
    // Unload reports success and also restores the pointer.
    ASSERT_TRUE(splash.Unload());
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
}

// Only the destructor runs here, with no Unload, and it still restores the pointer.
TEST(frmSplash, DroppingALoadedSplashRestoresThePointer) {
    {
        frmSplash splash;
        splash.ProgressBarVisible(true);
        EXPECT_EQ(CurrentMousePointer(), MousePointer::Hourglass);
    }
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
}

// After Enter closes and unloads the form, CloseVisible(true) loads it again. Escape leaves it
// open.
TEST(frmSplash, TheAboutWindowClosesWithEnterOrClose) {
    frmSplash about;
    about.CloseVisible(true);
    about.open();
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.IsLoaded());
    about.CloseVisible(true);
    about.open();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.isVisible());
    about.CloseBtn->click();
    EXPECT_FALSE(about.isVisible());
}

// Both forms are unloaded at the end so that no hourglass is left set for later tests.
TEST(frmSplash, BothRolesSavedForReview) {
    frmSplash splash;
    splash.ProgressBarVisible(true);
    int32_t nMax = 12;
    splash.ProgressBarMax(nMax);
    splash.ProgressBarStatus(5);
    splash.ProgressBarText(QStringLiteral("Reading Class: Class5"));
    splash.show();
    widgettest::SaveShot(&splash, QStringLiteral("frmSplash-loading"));
    frmSplash about;
    about.CloseVisible(true);
    about.show();
    widgettest::SaveShot(&about, QStringLiteral("frmSplash-about"));
    splash.Unload();
    about.Unload();
}

} // namespace
