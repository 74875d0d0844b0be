/*
 * Checks the font helpers: FormFont resolves the platform font names to Liberation Sans, and
 * ToQFont and ToStdFont carry size, weight, italic, strikethrough and underline both ways.
 */
#include "platform/forms/Fonts.h"

#include "tests/support/WidgetTest.h"

#include <QFontInfo>

namespace {

using namespace vb::forms;

TEST(Fonts, ThePlatformFontsAreTheLiberationFonts) {
    for (const char* name : {"MS Sans Serif", "Arial"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFontInfo(FormFont(QString::fromLatin1(name), 12)).family(),
                  QStringLiteral("Liberation Sans"));
    }
}

TEST(Fonts, StdFontAndQFontByValue) {
    vb::StdFont font;
    font.setName(QStringLiteral("Arial"));
    font.setSize(32.25);
    font.setBold(true);
    font.setItalic(true);
    font.setStrikethrough(true);
    // A fractional size of 32.25 points survives the conversion unrounded.
    const QFont qt = ToQFont(font);
    EXPECT_DOUBLE_EQ(qt.pointSizeF(), 32.25);
    EXPECT_EQ(qt.weight(), QFont::Bold);
    EXPECT_TRUE(qt.italic());
    EXPECT_FALSE(qt.underline());

    const vb::StdFont back = ToStdFont(qt);
    EXPECT_EQ(back.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(back.Size(), font.Size());
    // Bold reads back as weight 700 in the StdFont.
    EXPECT_EQ(back.Weight(), 700);
    EXPECT_TRUE(back.Italic());
    EXPECT_TRUE(back.Strikethrough());
    EXPECT_FALSE(back.Underline());
}

} // namespace
