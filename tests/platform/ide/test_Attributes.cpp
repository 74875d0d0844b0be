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
        const auto attribute = ParseAttributeLine(QString::fromLatin1(c.line));
        ASSERT_TRUE(attribute);
        EXPECT_EQ(attribute->target, QString::fromLatin1(c.target));
        EXPECT_EQ(attribute->key, QString::fromLatin1(c.key));
        EXPECT_EQ(attribute->value, QString::fromLatin1(c.value));
    }
}

TEST(Attributes, BracketedNamesWrittenAreReadBack) {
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

TEST(Attributes, LinesThatNameNothingAreNotRead) {
    for (const char* line : {"Attribute [a=b.VB_Description = \"d\"", "Attribute [a=b]",
                             "Attribute Item.VB_HelpID", "Attribute .= 1", "Attributes X = 1"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseAttributeLine(QString::fromLatin1(line)));
    }
}

} // namespace
