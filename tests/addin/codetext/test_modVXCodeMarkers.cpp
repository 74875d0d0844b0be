/*
 * Tests the marker lines of modVXCodeMarkers, which tag generated Visual Basic code with "DO NOT
 * Remove" comments. Class markers written from a component must parse back through
 * ParseClassMarker, and odd lines must parse in set ways. IsReadableClassMarker and
 * IsOwnModuleMarker each keep their own rule over kinds and origins. The tests also cover member
 * map markers, every section start and end line, and MarkSection's scoped end line.
 * WriteClassHeader is checked under a fixed clock, against a golden file for one list and for a
 * fixed shape over kinds 1 to 8.
 */
#include "GeneratorFixture.h"
#include "GoldenText.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace modVXCode;

class Markers : public genfixture::GeneratorTest {
protected:
    // ClassHeader installs a fixed clock, so it is cleared here before the base teardown.
    // Otherwise later tests would see the fixed time.
    void TearDown() override {
        vb::SetClock(nullptr);
        GeneratorTest::TearDown();
    }
};

QStringList LinesOf(const VXCodeLines& lines) {
    // Generated code joins lines with CRLF, so splitting on it gives the lines one by one.
    return lines.ClassCodeText().split(QStringLiteral("\r\n"));
}

TEST_F(Markers, ClassMarkerCarriesKindModeAndTheItemClassOfLists) {
    // Customer is added as a kind 7 class, so a list can name it as its item class.
    AddComponent(QStringLiteral("Customer"), 7);
    struct Case {
        int32_t kind;
        int32_t isVexlane;
        const char* listOf; // nullptr: left as the kind's set-up leaves it
        const char* expected;
    };
    // Kinds 6, 7 and 8 carry only kind and origin, even with an item class set. List kinds add a
    // third field, which is left empty when nothing is set. A list naming a class the project does
    // not hold writes "List_Data".
    const Case cases[] = {
        {7, 1, nullptr, "'//Warning - DO NOT Remove - Vexlane Class:7:1"},
        {6, 2, nullptr, "'//Warning - DO NOT Remove - Vexlane Class:6:2"},
        {8, 2, "Customer", "'//Warning - DO NOT Remove - Vexlane Class:8:2"},
        {2, 1, nullptr, "'//Warning - DO NOT Remove - Vexlane Class:2:1:"},
        {3, 1, "Customer", "'//Warning - DO NOT Remove - Vexlane Class:3:1:Customer"},
        {1, 1, "NoSuchClass", "'//Warning - DO NOT Remove - Vexlane Class:1:1:List_Data"},
        {4, 1, "Customer", "'//Warning - DO NOT Remove - Vexlane Class:4:1:Customer"},
        {5, 1, nullptr, "'//Warning - DO NOT Remove - Vexlane Class:5:1:"},
    };
    int32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case gets its own component name, so no case sees another's settings.
        auto component = AddComponent(QStringLiteral("Class%1").arg(++n), c.kind);
        component->IsVexlane(static_cast<Origin>(c.isVexlane));
        if (c.listOf)
            component->ListOf(QString::fromUtf8(c.listOf));
        EXPECT_EQ(ClassMarkerLine(*component), QString::fromUtf8(c.expected));
    }

    // The unnamed list names its item class after an Item member based on List_Data has been
    // added. The marker must still carry "Customer".
    auto unnamedList = AddComponent(QStringLiteral("Unnamed"), 9, false);
    AddMember(*unnamedList, QStringLiteral("Item"), QStringLiteral("List_Data"), QStringLiteral("Variant"));
    unnamedList->ListOf(QStringLiteral("Customer"));
    EXPECT_EQ(ClassMarkerLine(*unnamedList),
              QStringLiteral("'//Warning - DO NOT Remove - Vexlane Class:9:1:Customer"));
}

} // namespace

namespace modVXCode {
// Placed in modVXCode so gtest finds it by argument-dependent lookup. A failed ClassMarker
// comparison then prints the kind, the origin and the item class, not raw bytes.
void PrintTo(const ClassMarker& marker, std::ostream* os) {
    *os << "{kind " << KindNumber(marker.Kind) << ", origin " << OriginNumber(marker.IsVexlane)
        << ", listOf \"" << marker.ListOf.toStdString() << "\"}";
}
} // namespace modVXCode

namespace {

// Whatever the marker line of a kind carries comes back from it: the kind, the origin and, for the
// list kinds only, the item class.
TEST(ClassMarkerFields, WrittenThenParsedGivesTheMarkerBack) {
    // 11 kinds, 3 origins and 3 item class texts give 99 markers. The kinds include 0 and 10,
    // which no set of kinds takes.
    for (int32_t kind = 0; kind <= 10; ++kind) {
        for (const Origin origin : {Origin::Not_Vexlane, Origin::Generated, Origin::Interface}) {
            for (const char* listOf : {"Customer", "", "List_Data"}) {
                const ClassMarker written{ClassTypeFromNumber(kind), origin, QString::fromLatin1(listOf)};
                SCOPED_TRACE(ClassMarkerLine(written).toStdString());
                ClassMarker expected = written;
                if (!IsListKind(written.Kind))
                    expected.ListOf.clear();
                EXPECT_EQ(ParseClassMarker(ClassMarkerLine(written)), expected);
            }
        }
    }
}

TEST(ClassMarkerFields, OddLinesParseAsTheReaderAlwaysReadThem) {
    const QString prefix = QLatin1String(kClassMarkerText);
    struct Case {
        QString line;
        std::optional<ClassMarker> expected;
    };
    // A single field gives the Not_Vexlane origin. A fourth field is dropped. "3.4" reads as 3,
    // and the Visual Basic hex literal "&H2" reads as 2. Kind 8 drops its item class, and the
    // unknown kind 12 is still kept. Text before the prefix is allowed. Origins 3 and -1, a
    // non-numeric field, an overflowing number and a line without the marker text all give no
    // marker.
    const Case cases[] = {
        {prefix + "7", ClassMarker{ClassType::VXClass, Origin::Not_Vexlane, {}}},
        // Every field is trimmed but the last, which keeps the blanks after its colon.
        {prefix + " 3 : 1 : Customer ", ClassMarker{ClassType::VXList, Origin::Generated, " Customer"}},
        {prefix + "3:1:Cust:omer", ClassMarker{ClassType::VXList, Origin::Generated, "Cust"}},
        {prefix + "3.4:1:Customer", ClassMarker{ClassType::VXList, Origin::Generated, "Customer"}},
        {prefix + "&H2:2", ClassMarker{ClassType::VXKeyedList, Origin::Interface, {}}},
        {prefix + "8:2:Customer", ClassMarker{ClassType::PropertyBag, Origin::Interface, {}}},
        {prefix + "12:1:Customer", ClassMarker{ClassTypeFromNumber(12), Origin::Generated, {}}},
        {"x = 1 " + prefix + "7:1", ClassMarker{ClassType::VXClass, Origin::Generated, {}}},
        {QLatin1String(kMarkerPrefix) + " Class", std::nullopt},
        {prefix, std::nullopt},
        {prefix + "x:1", std::nullopt},
        {prefix + "7:one", std::nullopt},
        {prefix + "7:3", std::nullopt},
        {prefix + "7:-1", std::nullopt},
        {prefix + "99999999999:1", std::nullopt},
        {prefix + "3::Customer", std::nullopt}, // the empty field is dropped, so the name stands as origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(ParseClassMarker(c.line), c.expected);
    }
}

// The reader refuses the platform's PropertyBag (kind 8); the own-module test takes it, so that the
// add-in may write its kind-8 modules again, but wants an origin of the add-in's.
TEST(ClassMarkerFields, TheReaderAndTheOwnModuleTestEachKeepTheirRule) {
    struct Case {
        int32_t kind;
        Origin origin;
        bool readable;
        bool own;
    };
    // Kinds 0, 10 and -1 pass neither test. Kind 8 passes only the own-module test. A Not_Vexlane
    // origin is readable but is not the add-in's own.
    const Case cases[] = {
        {0, Origin::Generated, false, false},  {1, Origin::Generated, true, true},
        {5, Origin::Generated, true, true},    {6, Origin::Interface, true, true},
        {7, Origin::Generated, true, true},    {8, Origin::Interface, false, true},
        {9, Origin::Generated, true, true},    {10, Origin::Generated, false, false},
        {-1, Origin::Generated, false, false}, {7, Origin::Not_Vexlane, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ClassMarker marker{ClassTypeFromNumber(c.kind), c.origin, {}};
        EXPECT_EQ(IsReadableClassMarker(marker), c.readable);
        EXPECT_EQ(IsOwnModuleMarker(marker), c.own);
    }
}

TEST_F(Markers, MemberMarkerCarriesModeBaseAndAReferencedType) {
    // The class holding these members is kind 7 and is made with false, as the unnamed list above.
    auto plain = AddComponent(QStringLiteral("Plain"), 7, false);
    struct Case {
        const char* base;
        int32_t isVexlane;
        const char* returnType;
        const char* expected;
    };
    // The map line holds the origin and the base, and adds the referenced member's name when the
    // return type ends in "?". The "*", "()" and "?" marks are stripped from that name. An empty
    // base still leaves the colon after the origin.
    const Case cases[] = {
        {"Item", 1, "Variant", "'//Warning - DO NOT Remove - VexlaneMap:1:Item"},
        {"Item", 1, "Key?", "'//Warning - DO NOT Remove - VexlaneMap:1:Item:Key"},
        {"Head", 1, "*Item()?", "'//Warning - DO NOT Remove - VexlaneMap:1:Head:Item"},
        {"Class_Data", 2, "String", "'//Warning - DO NOT Remove - VexlaneMap:2:Class_Data"},
        {"", 0, "Long", "'//Warning - DO NOT Remove - VexlaneMap:0:"},
        {"", 1, "Long", "'//Warning - DO NOT Remove - VexlaneMap:1:"},
    };
    int32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto member = AddMember(*plain, QStringLiteral("Member%1").arg(++n), QString::fromUtf8(c.base),
                                QString::fromUtf8(c.returnType), 2, 1, c.isVexlane);
        EXPECT_EQ(MemberMarkerLine(*member), QString::fromUtf8(c.expected));
    }
}

TEST_F(Markers, EverySectionMarkerLine) {
    const Section all[] = {
        Section::ClassMemberInit,
        Section::ClassMemberCopyTo,
        Section::ClassMemberCopyFrom,
        Section::ClassMemberNull,
        Section::Compare,
        Section::DataInit,
        Section::DataCopyTo,
        Section::DataCopyFrom,
        Section::DataNull,
        Section::Event,
        Section::Implement,
        Section::ObjectRequired,
        Section::SortBy,
        Section::StdMemberInit,
        Section::PropBagReadProp,
        Section::PropBagWriteProp,
        Section::ScanEq,
        Section::ScanNotEq,
    };
    QStringList lines;
    for (Section section : all)
        lines << SectionStartLine(section) << SectionEndLine(section);
    // The fixed marker constants go into the same golden file, so any change to a marker's text is
    // caught.
    lines << QString::fromLatin1(kContentsMemberMarker) << QString::fromLatin1(kGetIVXPropertyBagMemberMarker)
          << QString::fromLatin1(kItemNullPlaceHolder) << QString::fromLatin1(kImplementsVBPropertyBag)
          << QString::fromLatin1(kMappingsTitle);
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("marker_lines.txt"), goldentext::JoinLines(lines)));

    // ClassMemberCopyFrom has a start line of its own, but closes with the CopyTo end line.
    EXPECT_EQ(SectionEndLine(Section::ClassMemberCopyFrom),
              QStringLiteral("'//Warning - DO NOT Remove - Vexlane ClassMemberCopyToEnd"))
        << "CopyFrom has no end line of its own";
    EXPECT_EQ(SectionStartLine(Section::ClassMemberCopyFrom),
              QStringLiteral("'//Warning - DO NOT Remove - Vexlane ClassMemberCopyFromStart"));
    // The regenerated sections are the first 16 of the list, in the same order. ScanEq and
    // ScanNotEq are left out.
    EXPECT_EQ(std::vector<Section>(kRegeneratedSections.begin(), kRegeneratedSections.end()),
              std::vector<Section>(std::begin(all), std::begin(all) + 16));
}

TEST_F(Markers, MarkSectionClosesWithTheEndLineAtTheGivenIndent) {
    VXCodeLines lines;
    {
        // MarkSection writes the start line at once, and its returned guard writes the end line
        // when it is destroyed. The inner blocks make each end line follow its body. The indent is
        // in tabs, with no tabs when none is given.
        const auto compare = MarkSection(lines, Section::Compare, 2);
        lines.pTxt(2, QStringLiteral("nCompare = StrComp(DataArr(SearchPos).Key, Key, mCompare)"));
    }
    { const auto empty = MarkSection(lines, Section::Event); }
    {
        const auto copyFrom = MarkSection(lines, Section::ClassMemberCopyFrom);
        lines.pTxt(3, QStringLiteral("Case 1: CopyItemValue = mName"));
    }
    EXPECT_EQ(LinesOf(lines), (QStringList{
                                  "\t\t'//Warning - DO NOT Remove - Vexlane CompareStart",
                                  "\t\tnCompare = StrComp(DataArr(SearchPos).Key, Key, mCompare)",
                                  "\t\t'//Warning - DO NOT Remove - Vexlane CompareEnd",
                                  "'//Warning - DO NOT Remove - Vexlane EventStart",
                                  "'//Warning - DO NOT Remove - Vexlane EventEnd",
                                  "'//Warning - DO NOT Remove - Vexlane ClassMemberCopyFromStart",
                                  "\t\t\tCase 1: CopyItemValue = mName",
                                  "'//Warning - DO NOT Remove - Vexlane ClassMemberCopyToEnd",
                              }));
}

TEST_F(Markers, ClassHeader) {
    // The fixed clock makes the timestamp in the header the same on every run, so it can be
    // checked against golden text.
    vb::SetClock(std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))));
    AddComponent(QStringLiteral("Customer"), 7);
    auto customers = AddComponent(QStringLiteral("Customers"), 3);
    customers->ListOf(QStringLiteral("Customer"));
    WriteClassHeader(*customers);
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("class_header.txt"),
                                          customers->CodeLines()->ClassCodeText()));

    // For every kind from 1 to 8, the header keeps 47 lines, the timestamp line at index 3 and the
    // class marker at index 34.
    for (int32_t kind = 1; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        auto component = AddComponent(QStringLiteral("Kind%1").arg(kind), kind);
        WriteClassHeader(*component);
        const QStringList header = LinesOf(*component->CodeLines());
        ASSERT_EQ(header.size(), 47);
        EXPECT_EQ(header[3],
                  QStringLiteral("'CODE WAS GENERATED BY VEXLANE CODE GENERATOR - 3/5/2026 2:07:09 PM"));
        EXPECT_EQ(header[34], ClassMarkerLine(*component));
    }
}

} // namespace
