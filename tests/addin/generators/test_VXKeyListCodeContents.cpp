#include "addin/generators/VXKeyListCode.h"

#include "GoldenText.h"
#include "ListClassFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace listfixture;

using Contents = KeyListTest;

TEST_F(Contents, LetAndGetAccessorsAreTheFrozenText) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines let;
    generator.Contents(bag.C(), bag.M("Contents"), let, kLet);
    EXPECT_EQ(let.Count(), 112);
    EXPECT_TRUE(
        goldentext::MatchesGolden(QStringLiteral("keylistcode/contents_let.txt"), let.ClassCodeText()));
    VXCodeLines get;
    generator.Contents(bag.C(), bag.M("Contents"), get, kGet);
    EXPECT_EQ(get.Count(), 67);
    EXPECT_TRUE(
        goldentext::MatchesGolden(QStringLiteral("keylistcode/contents_get.txt"), get.ClassCodeText()));
}

// Only the code 1 asks for the Let accessor; every other code writes the Get accessor.
TEST_F(Contents, EveryCodeButOneWritesTheGetAccessor) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines get;
    generator.Contents(bag.C(), bag.M("Contents"), get, kGet);
    for (const int32_t code : {kFn, kSet, kAll, 4}) {
        SCOPED_TRACE(code);
        VXCodeLines lines;
        generator.Contents(bag.C(), bag.M("Contents"), lines, code);
        EXPECT_EQ(lines.ClassCodeText(), get.ClassCodeText());
    }
}

// The text takes nothing from the member: its marker lines are fixed, and only the record type's name
// comes from the component, in the ReDim line with two blanks and a lower-case "as".
TEST_F(Contents, TextTakesOnlyTheComponentName) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXMember& member = bag.M("Contents");
    member.IsVexlane(2);
    member.BaseOn(QStringLiteral("Elsewhere"));
    for (const int32_t code : {kLet, kGet}) {
        SCOPED_TRACE(code);
        VXCodeLines lines;
        generator.Contents(bag.C(), member, lines, code);
        EXPECT_EQ(Lines(lines).count(QStringLiteral("'//Warning - DO NOT Remove - VexlaneMap:1:Contents")),
                  1);
    }
    VXCodeLines let;
    generator.Contents(bag.C(), member, let, kLet);
    const QStringList text = Lines(let);
    EXPECT_EQ(text[20], QStringLiteral(" "));
    EXPECT_EQ(text[85], QStringLiteral("       ReDim  DataArr(1 To mCount) as SettingsUdt"));
}

} // namespace
