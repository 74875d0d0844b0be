/*
 * Checks colour conversion between OLE colour numbers and QColor: a plain number keeps red in its
 * low byte, while a system colour number resolves through a palette role.
 */
#include "platform/forms/OleColors.h"

#include "tests/support/WidgetTest.h"

namespace {

using namespace vb::forms;

TEST(OleColors, PlainColoursAreBlueGreenRed) {
    // 0x000000FF has 0xFF in its low byte, so it is pure red; 0x00FF8000 gives red 0, green 0x80 =
    // 128 and blue 0xFF = 255.
    EXPECT_EQ(ToQColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x00FF8000), QColor(0, 128, 255));
    EXPECT_EQ(ToOleColor(QColor(1, 2, 3)), 0x030201);
}

TEST(OleColors, SystemColoursFollowThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::ToolTipBase, QColor(40, 50, 60));
    EXPECT_EQ(ToQColor(vbButtonFace, palette), QColor(10, 20, 30));
    EXPECT_EQ(ToQColor(vbInfoBackground, palette), QColor(40, 50, 60));
    EXPECT_EQ(SystemColorRole(vbWindowBackground), QPalette::Base);
    EXPECT_EQ(SystemColorRole(0x0000FF), std::nullopt);
    EXPECT_EQ(SystemColorRole(int32_t(0x800000FF)), std::nullopt);
}

} // namespace
