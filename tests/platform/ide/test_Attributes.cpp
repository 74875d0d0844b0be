/*
 * Checks how Attribute lines are read and written. ParseAttributeLine splits a line into its
 * target member (empty for a module attribute), its key and its value, while FormatAttributeLine
 * and QuoteAttributeText build lines that must parse back to the same parts. A target holding '=',
 * '.' or a space is written in brackets. Quotes inside a value are doubled, and line breaks become
 * spaces. A quoted value that ends without its closing quote is read up to the end of the line and
 * flagged as cut.
 */
#include "platform/ide/Attributes.h"

#include <gtest/gtest.h>

namespace {

using namespace VBIDE;

TEST(Attributes, LinesSplitAfterTheMemberName) {
    struct Case {
        const char* line;
        const char* target;
        const char* key;
        const char* value;
    } cases[] = {
        {"Attribute VB_Name = \"Class1\"", "", "VB_Name", "Class1"},
        {"Attribute Item.VB_UserMemId = 0", "Item", "VB_UserMemId", "0"},
        {"Attribute Item.VB_Description = \"a = b\"", "Item", "VB_Description", "a = b"},
        {"Attribute [a=b].VB_Description = \"d\"", "a=b", "VB_Description", "d"},
        {"Attribute [=].VB_HelpID = 7", "=", "VB_HelpID", "7"},
        {"Attribute [a.b].VB_HelpID = 7", "a.b", "VB_HelpID", "7"},
        {"Attribute  [x = \"y\"] .VB_Description = \"\"\"q\"\"\"", "x = \"y\"", "VB_Description", "\"q\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Spaces around the brackets and the dot are skipped, and doubled quotes inside a value
        // read as one: the value written as three quotes, q, three quotes reads as "q" with its
        // own quotes.
        const auto attribute = ParseAttributeLine(QString::fromLatin1(c.line));
        ASSERT_TRUE(attribute);
        EXPECT_EQ(attribute->target, QString::fromLatin1(c.target));
        EXPECT_EQ(attribute->key, QString::fromLatin1(c.key));
        EXPECT_EQ(attribute->value, QString::fromLatin1(c.value));
    }
}

TEST(Attributes, BracketedNamesWrittenAreReadBack) {
    // Targets that need brackets and a plain one must come back unchanged. The value carries '='
    // and quotes too, so both the bracketing and the quoting are exercised.
    for (const char* target : {"a=b", "=", "a.b", "x y", "Item"}) {
        SCOPED_TRACE(target);
        const QString line =
            FormatAttributeLine(QString::fromLatin1(target), QStringLiteral("VB_Description"),
                                QuoteAttributeText(QStringLiteral("d = \"e\"")));
        const auto attribute = ParseAttributeLine(line);
        ASSERT_TRUE(attribute);
        EXPECT_EQ(attribute->target, QString::fromLatin1(target));
        EXPECT_EQ(attribute->value, QStringLiteral("d = \"e\""));
    }
}

// An attribute's text cannot go on to the next line of a module: a line break is written as a space.
TEST(Attributes, ATextIsQuotedOnOneLine) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"Line one\r\nLine two", "\"Line one Line two\""},
        {"Line one\nLine two", "\"Line one Line two\""},
        {"Line one\rLine two", "\"Line one Line two\""},
        {"a\r\n\r\n\"b\"\n", "\"a  \"\"b\"\" \""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString written = QuoteAttributeText(QString::fromLatin1(c.text));
        EXPECT_EQ(written, QString::fromLatin1(c.written));
        const auto read = ParseAttributeLine(
            FormatAttributeLine(QStringLiteral("Zip_Code"), QStringLiteral("VB_Description"), written));
        ASSERT_TRUE(read);
        // Whatever QuoteAttributeText writes parses back as closed, never as cut.
        EXPECT_FALSE(read->cut);
    }
}

// A quoted value whose line ends before its closing quote was cut over lines by an earlier writer.
TEST(Attributes, AQuotedValueWithoutItsClosingQuoteIsCut) {
    struct Case {
        const char* line;
        const char* value;
        bool cut;
    } cases[] = {
        {"Attribute Zip_Code.VB_Description = \"Line one", "Line one", true},
        {"Attribute Zip_Code.VB_Description = \"", "", true},
        {"Attribute Zip_Code.VB_Description = \"say \"\"hi\"\"", "say \"hi\"", true},
        {"Attribute Zip_Code.VB_Description = \"say \"\"hi\"\"\"", "say \"hi\"", false},
        {"Attribute Zip_Code.VB_Description = \"\"", "", false},
        {"Attribute Zip_Code.VB_HelpID = 7", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto attribute = ParseAttributeLine(QString::fromLatin1(c.line));
        ASSERT_TRUE(attribute);
        EXPECT_EQ(attribute->value, QString::fromLatin1(c.value));
        EXPECT_EQ(attribute->cut, c.cut);
    }
}

TEST(Attributes, LinesThatNameNothingAreNotRead) {
    for (const char* line : {"Attribute [a=b.VB_Description = \"d\"", "Attribute [a=b]",
                             "Attribute Item.VB_HelpID", "Attribute .= 1", "Attributes X = 1"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseAttributeLine(QString::fromLatin1(line)));
    }
}

} // namespace
