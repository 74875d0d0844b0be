/*
 * Checks the thanks form: its layout computed from the loaded scale size, the line-broken caption
 * of its first Glyphtag1 control, and its buttons. The Order button opens an order form parented
 * to the thanks form. Return presses the default Close button, which unloads and hides the form.
 */
#include "DEMOCODE/forms/FrmThank.h"

#include "DEMOCODE/forms/frmOrder.h"

#include "platform/forms/Twips.h"

#include "DemoTest.h"

#include <QTest>

namespace {

using vb::forms::Twips::ToPixels;

class FrmThankTest : public demotest::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // LoadReporting's result is asserted, so a failed load stops the test before its body
        // runs.
        ASSERT_TRUE(thanks.LoadReporting());
    }
    FrmThank thanks;
};

// The caption spans the inside width and all of its height but the bottom 2000 twips; the buttons
// and the contact text stand 255 twips above the bottom edge.
TEST_F(FrmThankTest, Layout) {
    // These values are read from the loaded form rather than fixed, so the checks follow whatever
    // inside size it gets.
    const double SW = thanks.ScaleWidth();
    const double SH = thanks.ScaleHeight();
    const vb::forms::ControlRef caption = thanks.Glyphtag1[0].Extender();
    EXPECT_EQ(caption.Left(), 0);
    EXPECT_EQ(caption.Top(), 0);
    // Whole pixels of 15 twips.
    EXPECT_NEAR(caption.Width(), SW, 15);
    EXPECT_NEAR(caption.Height(), SH - 2000, 15);
    EXPECT_EQ(thanks.Glyphtag1[0].Get(QStringLiteral("CtrlWidth")).toLong(), 0);
    EXPECT_EQ(
        thanks.Glyphtag1[0].Caption(),
        QStringLiteral("Thank You for using this \r\nDemonstration of \r\nVexlane - Class Code Generator \r\n"
                       "Add-In for VB5/6 \r\nunder Windows NT/95/98"));
    // The same bottom rule as the menu applies: the 375-twip buttons start at SH - 630, at half
    // and three quarters of the width.
    EXPECT_EQ(thanks.OrderBtn->geometry(), ToPixels(SW / 2, SH - 255 - 375, 1695, 375));
    EXPECT_EQ(thanks.CloseBtn->geometry(), ToPixels(SW * 3 / 4, SH - 255 - 375, 1695, 375));
    // Label1 is 975 twips high, so its top is SH - 1230. The three line breaks counted below give
    // it four lines.
    EXPECT_EQ(thanks.Label1->geometry(), ToPixels(200, SH - 255 - 975, 3495, 975));
    EXPECT_EQ(thanks.CloseBtn->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(thanks.CloseBtn->isDefault());
    EXPECT_EQ(thanks.Label1->text().count(QStringLiteral("\r\n")), 3);
    thanks.show();
    widgettest::SaveShot(&thanks, QStringLiteral("FrmThank"));
}

TEST_F(FrmThankTest, TheOrderFormOpensAboveItAndCloseUnloads) {
    script.Then([&](QDialog& form) {
        EXPECT_NE(dynamic_cast<frmOrder*>(&form), nullptr);
        EXPECT_EQ(form.parentWidget(), &thanks);
        form.close();
    });
    thanks.show();
    QTest::mouseClick(thanks.OrderBtn, Qt::LeftButton);
    // Done reports that every queued step ran, so the order form really was shown.
    EXPECT_TRUE(script.Done());
    // Closing the order form leaves the thanks form showing.
    EXPECT_TRUE(thanks.isVisible());
    // Return reaches CloseBtn only because CloseBtn is the default button.
    QTest::keyClick(&thanks, Qt::Key_Return);
    EXPECT_FALSE(thanks.IsLoaded());
    EXPECT_FALSE(thanks.isVisible());
}

} // namespace
