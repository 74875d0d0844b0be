/*
 * Tests the runtime's number conversions. CLng and CInt round halves to the even neighbour and
 * throw error 6 beyond their range. MidPoint must agree with CLng applied to the exact average.
 * ParseNumber rejects trailing text, while Val reads only the leading number. Formatting prints
 * doubles and singles in short text.
 */
#include "platform/runtime/Conversion.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(vb::CLng(c.value), c.expected);
    }
}

TEST(Rounding, MidPointOfPositions) {
    EXPECT_EQ(vb::MidPoint(1, 2), 2);
    // (2 + 3) / 2 = 2.5 rounds to the even 2, while 3.5 rounds to 4.
    EXPECT_EQ(vb::MidPoint(2, 3), 2);
    EXPECT_EQ(vb::MidPoint(3, 4), 4);
    EXPECT_EQ(vb::MidPoint(1, 4), 2);
    // Adding these in 32 bits would overflow. Their average, 2147483646.5, rounds to the even
    // 2147483646.
    EXPECT_EQ(vb::MidPoint(2147483646, 2147483647), 2147483646);
    EXPECT_EQ(vb::MidPoint(-2, -1), -2);
    EXPECT_EQ(vb::MidPoint(-1, 0), 0);
    // Every pair in -20..20 is checked against the average taken in double and rounded by CLng.
    for (int32_t low = -20; low <= 20; ++low)
        for (int32_t high = low; high <= 20; ++high)
            EXPECT_EQ(vb::MidPoint(low, high), vb::CLng((double(low) + double(high)) / 2.0)) << low << " " << high;
}

TEST(Rounding, OverflowRaisesError6) {
    try {
        // 32767.5 rounds to 32768, which is past the 16-bit maximum.
        vb::CInt(32767.5);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
    // 32766.5 rounds to the even 32766, which stays in range.
    EXPECT_EQ(vb::CInt(32766.5), 32766);
    EXPECT_THROW(vb::CLng(2147483647.5), vb::Error);
}

TEST(Conversion, TextToNumbers) {
    struct Case {
        const char* text;
        bool valid;
        double value;
    } cases[] = {
        {"12", true, 12},     {"  -3.5 ", true, -3.5}, {"1E3", true, 1000}, {"&HFFFF", true, -1},
        {"&H10000", true, 65536}, {"&O17", true, 15}, {"", false, 0},      {"12a", false, 0},
        {"abc", false, 0},    {".5", true, 0.5},      {"1.5D2", true, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = vb::ParseNumber(QString::fromUtf8(c.text));
        // The check is ASSERT so that *parsed is never read when the parse is empty.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(*parsed, c.value);
        }
    }
}

TEST(Conversion, CLngOfTextMismatchIsError13) {
    try {
        vb::CLng(QStringLiteral("x1"));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // "2.5" parses and then rounds to the even 2.
    EXPECT_EQ(vb::CLng(QStringLiteral("2.5")), 2);
}

TEST(Conversion, ValReadsTheLeadingNumber) {
    // Val skips spaces between digits and stops at the first character that cannot continue a
    // number. So "12e" gives 12 and "abc" gives 0.
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral(" 1 2 3abc")), 123);
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("-4.5e1x")), -45);
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("&HFF")), 255);
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("12e")), 12);
}

TEST(Conversion, NumbersToText) {
    EXPECT_EQ(vb::FormatDouble(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(vb::FormatDouble(1e20), QStringLiteral("1E+20"));
    EXPECT_EQ(vb::FormatDouble(1.5e-10), QStringLiteral("1.5E-10"));
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet its text must be "0.3".
    EXPECT_EQ(vb::FormatDouble(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(vb::FormatSingle(0.1f), QStringLiteral("0.1"));
}

} // namespace
