/*
 * Checks that StdFont keeps bold and weight as one value, and that it stores size as an integer
 * scaled by 10000. A size out of range is clamped to 0 through 2160, and NaN leaves the size
 * unchanged.
 */
#include "platform/runtime/StdFont.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StdFont, BoldAndWeightAreOneSetting) {
    vb::StdFont font;
    EXPECT_EQ(font.TypeName(), QStringLiteral("Font"));
    EXPECT_EQ(font.Weight(), 400);
    EXPECT_FALSE(font.Bold());
    font.setBold(true);
    EXPECT_EQ(font.Weight(), 700);
    // Bold is read from the weight: 0 is not bold, and 600 is.
    font.setWeight(0);
    EXPECT_FALSE(font.Bold());
    font.setWeight(600);
    EXPECT_TRUE(font.Bold());
}

TEST(StdFont, SizeKeepsFourDecimals) {
    vb::StdFont font;
    // The default size of 8.25 points is stored as 82500.
    EXPECT_EQ(font.Size().scaled, 82500);
    font.setSize(9.75);
    EXPECT_EQ(font.Size().scaled, 97500);
    // Only four decimals are kept, so 10.00005 stores the same as 10.
    font.setSize(10.00005);
    EXPECT_EQ(font.Size().scaled, 100000);
}

// A size from a damaged file is held to what a font takes; what is no number changes nothing.
TEST(StdFont, SizeIsHeldToWhatAFontTakes) {
    // 21600000 is 2160 points, the upper limit; infinity goes to it. NaN keeps the 9.75 set just
    // before.
    const struct {
        double size;
        int64_t scaled;
    } cases[] = {{1e30, 21600000},
                 {-1e30, 0},
                 {2160.00001, 21600000},
                 {-0.5, 0},
                 {std::numeric_limits<double>::infinity(), 21600000},
                 {std::numeric_limits<double>::quiet_NaN(), 97500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        vb::StdFont font;
        font.setSize(9.75);
        font.setSize(c.size);
        EXPECT_EQ(font.Size().scaled, c.scaled);
    }
}

} // namespace
