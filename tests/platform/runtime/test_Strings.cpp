/*
 * Checks that Chr maps codes 0 to 255 through the Windows-1252 table and throws outside that
 * range. In that table, 129 and 141 come back as the same code unit. It also checks Format against
 * benchmark patterns: 0.03125 with four decimals gives 0.0313, so a half rounds up here. A pattern
 * with "#" decimals drops trailing zeros but keeps the point, as 3 gives "3.". A pattern holding
 * literal text throws.
 */
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, ChrUsesTheWindows1252Table) {
    struct Case {
        int32_t code;
        char16_t unit;
    } cases[] = {{32, u' '}, {65, u'A'}, {127, 0x7F}, {128, 0x20AC}, {129, 0x0081}, {130, 0x201A},
                 {141, 0x008D}, {150, 0x2013}, {153, 0x2122}, {159, 0x0178}, {160, 0x00A0}, {255, 0x00FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vb::Chr(c.code), QString(QChar(c.unit)));
    }
    EXPECT_THROW(vb::Chr(256), vb::Error);
    EXPECT_THROW(vb::Chr(-1), vb::Error);
}

TEST(Strings, FormatsTheBenchmarkPatterns) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {0.0, "###0.0000", "0.0000"},       {0.03125, "###0.0000", "0.0313"},
        {1.23456, "###0.0000", "1.2346"},   {12345.6, "###0.0000", "12345.6000"},
        {-0.5, "###0.0000", "-0.5000"},     {0.1, "###0.#####", "0.1"},
        {1.234567, "###0.#####", "1.23457"}, {3.0, "###0.#####", "3."},
        {0.0, "###0.#####", "0."},          {7.0, "0000", "0007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(vb::Format(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.text));
    }
    EXPECT_THROW(vb::Format(1.0, QStringLiteral("0.0 s")), vb::Error);
}

} // namespace
