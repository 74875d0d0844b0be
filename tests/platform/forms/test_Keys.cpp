/*
 * Checks KeyCodeOf's mapping from Qt keys to the platform's key codes and ShiftStateOf's modifier
 * bits.
 */
#include "platform/forms/Keys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace vb::forms;

TEST(Keys, QtKeysToThePlatformsCodes) {
    struct Case {
        int qtKey;
        int16_t code;
    };
    // Letters and digits keep their character codes, Backtab maps to Tab's 9, and an unknown key
    // gives 0.
    for (const Case& c : {Case{Qt::Key_A, 65}, Case{Qt::Key_Z, 90}, Case{Qt::Key_0, 48}, Case{Qt::Key_Tab, 9},
                          Case{Qt::Key_Backtab, 9}, Case{Qt::Key_Return, 13}, Case{Qt::Key_Escape, 27},
                          Case{Qt::Key_Insert, 45}, Case{Qt::Key_Delete, 46}, Case{Qt::Key_F1, 112},
                          Case{Qt::Key_F12, 123}, Case{Qt::Key_Left, 37}, Case{Qt::Key_unknown, 0}}) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(KeyCodeOf(c.qtKey), c.code);
    }
}

TEST(Keys, ShiftStateBits) {
    EXPECT_EQ(ShiftStateOf(Qt::NoModifier), 0);
    // Shift, Ctrl and Alt are separate bits, so all three together give 7.
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    // Ctrl+Tab is Ctrl alone; Ctrl+Shift+Tab arrives as Backtab and keeps its Shift.
    EXPECT_EQ(ShiftStateOf(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier)), vbCtrlMask);
    EXPECT_EQ(ShiftStateOf(QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier)),
              vbCtrlMask | vbShiftMask);
}

} // namespace
