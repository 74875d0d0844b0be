/*
 * Checks the demonstration menu after Load: its captions and window flags, its twip layout derived
 * from the inside size, that the first two buttons open their forms modally with the menu as
 * parent, and that closing the window shows the thanks form before the menu unloads. Each test
 * gets a freshly loaded menu. The base fixture's script answers each dialog in the order queued
 * and records the names of the forms shown.
 */
#include "DEMOCODE/forms/FrmMainDemo.h"

#include "DEMOCODE/forms/FrmDemo1.h"
#include "DEMOCODE/forms/frmDemo0.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"

#include "DemoTest.h"

#include <QTest>

namespace {

using vb::forms::CurrentMousePointer;
using vb::forms::MousePointer;
using vb::forms::Twips::ToPixels;

class FrmMainDemoTest : public demotest::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Load runs before every test, so each test sees the controls built and laid out. The form
        // is shown only where a screenshot or the close path needs it.
        menu.Load();
    }
    // A plain member, so every test gets a new menu that is destroyed with the fixture.
    FrmMainDemo menu;
};

TEST_F(FrmMainDemoTest, CaptionsByteForByte) {
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Vexlane - Class Code Generator Demonstration"));
    EXPECT_EQ(menu.Command1[0]->text(),
              QStringLiteral("Demonstrates use of Vexlane to store and sort multiple items "
                             "of data using a single common Key."));
    EXPECT_EQ(menu.Command1[1]->text(),
              QStringLiteral(
                  "Comparison of VB5/6 Code for Vexlane VXKeyList and VXCollection Classes compared to "
                  "standard Collection and Dictionary Objects. The timings are approximate and will vary "
                  "from system to system.\r\n"));
    EXPECT_EQ(menu.Command1[2]->text(),
              QStringLiteral("Demonstrates use of Vexlane IVXPropertyBag Interface and "
                             "VXPropertyBag Class to Persist data to Disk.\r\n"));
    EXPECT_EQ(menu.CloseBtn->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(menu.CloseBtn->isDefault());
    // Both hints are cleared, so the title bar offers no close button. The last test therefore
    // reaches the close path through QWidget::close.
    EXPECT_FALSE(menu.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(menu.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(menu.Label1->text().contains(QStringLiteral("example.org")));
}

// In twips from the inside size W x H: the buttons in sixteenths of H, the lower buttons 255 above
// the bottom edge.
TEST_F(FrmMainDemoTest, LayoutFromTheInsideSize) {
    // The inside size the layout is computed from. With H = 6195, button 0's top is 6195*3/16 ≈
    // 1161.6 and its height is about 961.6; button 2's top is about 3484.7; every button's width
    // is 8780.
    const double W = 9180;
    const double H = 6195;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu.Command1[size_t(i)]->geometry(),
                  ToPixels(200, H * 3 * (i + 1) / 16, W - 400, H * 3 / 16 - 200));
    // The lower buttons' top is H - 630 = 5565. OrderBtn starts at half the width (4590) and
    // CloseBtn at three quarters (6885).
    EXPECT_EQ(menu.OrderBtn->geometry(), ToPixels(W / 2, H - 255 - 375, 1695, 375));
    EXPECT_EQ(menu.CloseBtn->geometry(), ToPixels(W * 3 / 4, H - 255 - 375, 1695, 375));
    // The form is shown only for the screenshot; the geometry checks above already hold on the
    // hidden, loaded form.
    menu.show();
    widgettest::SaveShot(&menu, QStringLiteral("FrmMainDemo"));
}

// Each demonstration opens modally above the menu, under the hourglass, which its load puts back.
TEST_F(FrmMainDemoTest, TheDemonstrationsOpenModallyOwnedByTheMenu) {
    // Only buttons 0 and 1 are driven here; button 2 starts the property bag chain tested with
    // frmDemo2.
    const struct {
        int button;
        const char* form;
    } buttons[] = {{0, "frmDemo0"}, {1, "FrmDemo1"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.form);
        // Queued before the click. The script runs it on the form the click shows, and closing
        // that form lets the click return for the next pass.
        script.Then([&](QDialog& form) {
            EXPECT_EQ(form.parentWidget(), &menu);
            EXPECT_TRUE(form.isModal());
            EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
            form.close();
        });
        QTest::mouseClick(menu.Command1[size_t(b.button)], Qt::LeftButton);
        // ASSERT so that back() is never read from an empty list.
        ASSERT_FALSE(script.shown.empty());
        EXPECT_EQ(script.shown.back(), QString::fromUtf8(b.form));
    }
}

TEST_F(FrmMainDemoTest, TheWindowManagersCloseTakesTheCloseButtonsPath) {
    // Answers the thanks form that the close path shows by closing it.
    script.Then([](QDialog& form) { form.close(); });
    menu.show();
    menu.close();
    // Exactly one form, the thanks form, is shown on the way out.
    EXPECT_EQ(script.shown, std::vector<QString>{"FrmThank"});
    EXPECT_FALSE(menu.IsLoaded());
}

} // namespace
