/*
 * Checks that the mouse pointer is one application-wide override cursor: setting a shape twice
 * leaves one override, a new shape replaces it, and Default removes the override entirely.
 */
#include "platform/forms/MousePointer.h"

#include "tests/support/WidgetTest.h"

#include <QGuiApplication>

namespace {

using namespace vb::forms;

TEST(MousePointer, OneSettingNeverAStack) {
    SetMousePointer(MousePointer::Hourglass);
    SetMousePointer(MousePointer::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetMousePointer(MousePointer::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    SetMousePointer(MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
}

} // namespace
