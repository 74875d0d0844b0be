/*
 * Tests ControlRef: errors for an empty or deleted control and for properties a widget lacks,
 * placement in the container's scale, read-back of colours and default values, and tab order.
 */
#include "platform/forms/ControlRef.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UserControl.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QPushButton>

namespace {

using namespace vb::forms;

// Runs the call and returns the number of the vb::Error it throws, or 0 when it throws none; other
// exceptions pass through.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& error) {
        return error.number();
    }
    return 0;
}

TEST(ControlRef, NothingAndMissingPropertiesRaiseThePlatformsErrors) {
    ControlRef nothing;
    EXPECT_EQ(errorOf([&] { nothing.Width(); }), 91);
    auto* button = new QPushButton;
    ControlRef gone(button);
    // Deleting the widget turns the reference into Nothing, so it raises the same error as an
    // empty one.
    delete button;
    EXPECT_TRUE(gone.IsNothing());
    EXPECT_EQ(errorOf([&] { gone.setVisible(false); }), 91);
    QPushButton plain;
    // A bare QPushButton has none of these properties, so each call raises 438 instead of doing
    // nothing.
    EXPECT_EQ(errorOf([&] { ControlRef(&plain).setText(QStringLiteral("x")); }), 438);
    EXPECT_EQ(errorOf([&] { ControlRef(&plain).MaxLength(); }), 438);
    EXPECT_EQ(errorOf([&] { ControlRef(&plain).DefaultValue(); }), 438);
}

TEST(ControlRef, PlaceAndSizeInTheContainersScale) {
    QWidget form;
    auto* onForm = new TextBox(&form);
    // The form measures in twips at 15 per pixel: 150, 300, 1500 and 285 become 10, 20, 100 and
    // 19, and Width reads back 1500.
    ControlRef(onForm).Move(150, 300, 1500, 285);
    EXPECT_EQ(onForm->geometry(), QRect(10, 20, 100, 19));
    EXPECT_EQ(ControlRef(onForm).Width(), 1500);

    UserControl control;
    auto* own = new TextBox(&control);
    control.setScaleMode(vbPixels);
    ControlRef(own).Move(1, 2, 30, 40);
    EXPECT_EQ(own->geometry(), QRect(1, 2, 30, 40));
    control.setScaleMode(vbTwips);
    // The geometry stays 1 pixel from the left, which reads as 15 in twips.
    EXPECT_EQ(ControlRef(own).Left(), 15);
}

TEST(ControlRef, ColoursReadBackTheNumbersGivenAndDefaultValues) {
    TextBox box;
    ControlRef ref(&box);
    ref.setBackColor(vbWindowBackground);
    EXPECT_EQ(ref.BackColor(), vbWindowBackground);
    ref.setForeColor(0xFF);
    EXPECT_EQ(ref.ForeColor(), 0xFF);
    ref.setText(QStringLiteral("12"));
    EXPECT_EQ(ref.DefaultValue(), vb::Variant(QStringLiteral("12")));
    CheckBox check;
    check.setValue(1);
    EXPECT_EQ(ControlRef(&check).DefaultValue(), vb::Variant(int16_t(1)));
}

TEST(ControlRef, TabIndexOrdersTheSiblings) {
    QWidget form;
    auto* a = new TextBox(&form);
    auto* b = new TextBox(&form);
    auto* c = new TextBox(&form);
    ControlRef(c).setTabIndex(0);
    ControlRef(a).setTabIndex(1);
    ControlRef(b).setTabIndex(2);
    EXPECT_EQ(c->nextInFocusChain(), a);
    EXPECT_EQ(a->nextInFocusChain(), b);
    EXPECT_EQ(ControlRef(b).TabIndex(), 2);
}

} // namespace
