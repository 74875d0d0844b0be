#include "platform/runtime/StdFont.h"

#include <gtest/gtest.h>

namespace {

TEST(StdFont, BoldAndWeightAreOneSetting) {
    vb::StdFont font;
    EXPECT_EQ(font.TypeName(), QStringLiteral("Font"));
    EXPECT_EQ(font.Weight(), 400);
    EXPECT_FALSE(font.Bold());
    font.setBold(true);
    EXPECT_EQ(font.Weight(), 700);
    font.setWeight(0);
    EXPECT_FALSE(font.Bold());
    font.setWeight(600);
    EXPECT_TRUE(font.Bold());
}

TEST(StdFont, SizeKeepsFourDecimals) {
    vb::StdFont font;
    EXPECT_EQ(font.Size().scaled, 82500);
    font.setSize(9.75);
    EXPECT_EQ(font.Size().scaled, 97500);
    font.setSize(10.00005);
    EXPECT_EQ(font.Size().scaled, 100000);
}

} // namespace
