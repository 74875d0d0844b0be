/*
 * Golden and line-level checks for the property-access members that the key-list generator writes
 * into a code buffer. Each parameterised case builds a fresh "Settings" list class, runs one
 * writer lambda on the fixture's `generator`, and compares the buffer's ClassCodeText with the
 * frozen file named after the case. The plain tests look up single lines by index or by their
 * text, so the checked spellings and the Set branch are pinned.
 */
#include "addin/generators/VXKeyListCode.h"

#include "GoldenText.h"
#include "ListClassFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace listfixture;

// One golden case. `name` is both the gtest parameter name and the golden file stem, so it may
// hold only letters, digits and underscores. `write` runs the generator member on the class and
// the buffer it is given.
struct GoldenCase {
    const char* name;
    std::function<void(VXKeyListCode&, ListClass&, VXCodeLines&)> write;
};

// The cases are built on each call, and each lambda gets the test's own objects by reference.
std::vector<GoldenCase> GoldenCases() {
    using G = VXKeyListCode&;
    using K = ListClass&;
    using B = VXCodeLines&;
    return {
        {"getivxpropertybag", [](G g, K k, B b) { g.GetIVXPropertyBag(k.C(), k.M("GetIVXPropertyBag"), b); }},
        {"propisobject_string_key", [](G g, K k, B b) { g.PropIsObject(k.C(), k.M("PropIsObject"), b); }},
        {"propisobject_long_key",
         [](G g, K k, B b) {
             // The long-key case changes the class's key type on the test's local bag before
             // writing. The same PropIsObject member then gives text that differs from the
             // string-key case, and no other case sees the change.
             k.C().ListKeyAs(QStringLiteral("Key As Long"));
             g.PropIsObject(k.C(), k.M("PropIsObject"), b);
         }},
        {"readproperty", [](G g, K k, B b) { g.ReadProperty(k.C(), k.M("ReadProperty"), b); }},
        {"writeproperty", [](G g, K k, B b) { g.WriteProperty(k.C(), k.M("WriteProperty"), b); }},
    };
}

class PropAccessGolden : public KeyListTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(PropAccessGolden, WritesTheFrozenText) {
    const GoldenCase& golden = GetParam();
    // A new class for each parameter, so a change made by one case's lambda, such as the long-key
    // setting, does not leak into another.
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines lines;
    golden.write(generator, bag, lines);
    // The golden path is "keylistcode/<name>.txt", for example "keylistcode/readproperty.txt".
    EXPECT_TRUE(goldentext::MatchesGolden(
        QStringLiteral("keylistcode/%1.txt").arg(QLatin1String(golden.name)), lines.ClassCodeText()));
}

// The name generator uses the case name, so the test shows up as
// Members/PropAccessGolden.WritesTheFrozenText/readproperty.
INSTANTIATE_TEST_SUITE_P(Members, PropAccessGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

using PropAccess = KeyListTest;

// The lines whose spelling differs from their neighbours' stay as they are.
TEST_F(PropAccess, IrregularLinesAreKept) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines read;
    generator.ReadProperty(bag.C(), bag.M("ReadProperty"), read);
    const QStringList readText = Lines(read);
    // The line counts fix the indexes below. A line added or removed before an index moves every
    // later check.
    EXPECT_EQ(readText.size(), 122);
    EXPECT_EQ(readText[20], QStringLiteral("Dim tmpPropBag As New Settings"));
    EXPECT_EQ(readText[90], QStringLiteral("\t\tCase\"Font\""));
    EXPECT_EQ(readText[104], QStringLiteral("\t\t'case \"Picture"));
    EXPECT_EQ(readText[120],
              QStringLiteral(
                  "\tOn Error GoTo 0: DoRaiseError 28502, ClassName & \"::ReadProperty\", err28502 & \"\""));

    VXCodeLines write;
    generator.WriteProperty(bag.C(), bag.M("WriteProperty"), write);
    const QStringList writeText = Lines(write);
    EXPECT_EQ(writeText.size(), 104);
    EXPECT_EQ(writeText[67], QStringLiteral("\t\t\t\ttmpPropBag.WriteProperty  \"Bold\", .Bold, False"));
    EXPECT_EQ(writeText[69], QStringLiteral("\t\t\t\ttmpPropBag.WriteProperty  \"Italic\", .Italic, False"));
    EXPECT_EQ(writeText[73], QStringLiteral("\t\t'case \"Picture\""));
}

// A stored item that is an object (the bag used as a list) is returned with Set: without it the
// object's default property would be read, or error 438 raised.
TEST_F(PropAccess, ReadPropertyReturnsAnObjectItemWithSet) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines read;
    generator.ReadProperty(bag.C(), bag.M("ReadProperty"), read);
    const QStringList text = Lines(read);
    // The line is found by its comment text rather than by index, so the check holds even if the
    // earlier lines change.
    const qsizetype at = text.indexOf(QStringLiteral("\t\t'Retrieve the PropertyValue from the List"));
    ASSERT_NE(at, -1);
    EXPECT_EQ(text[at + 1], QStringLiteral("\t\tIf IsObject(DataArr(ndx).Item) Then Set ReadProperty = "
                                           "DataArr(ndx).Item Else ReadProperty = DataArr(ndx).Item"));
    // The unconditional assignment must not appear on its own anywhere, or the object item could
    // still be read without Set.
    EXPECT_FALSE(text.contains(QStringLiteral("\t\tReadProperty = DataArr(ndx).Item")));
}

// The cast to the property-bag interface reads nothing from the member: its marker is fixed.
TEST_F(PropAccess, GetIVXPropertyBagCarriesItsOwnMarker) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXMember& member = bag.M("GetIVXPropertyBag");
    member.IsVexlane(Origin::Interface);
    VXCodeLines lines;
    generator.GetIVXPropertyBag(bag.C(), member, lines);
    EXPECT_EQ(Lines(lines)[14],
              QStringLiteral("'//Warning - DO NOT Remove - VexlaneMap:1:GetIVXPropertyBag"));
}

} // namespace
