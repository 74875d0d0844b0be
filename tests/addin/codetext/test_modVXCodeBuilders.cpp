/*
 * Tests the one-line builders and loop writers of modVXCodeBuilders, which produce Visual Basic
 * lines for fields, members, keys and searches. One golden file holds every builder's output over
 * a table of types. Another golden file holds the binary-search step and scan loops. The other
 * tests check that a type code and its name give the same lines, spot-check the rules with single
 * examples, and cover modStdConvert's in-out expression and InsertCodeLine's returned position.
 * The messages service from GeneratorTest records any prompt, and most tests expect none.
 */
#include "GeneratorFixture.h"
#include "GoldenText.h"

#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/Variant.h"

#include <gtest/gtest.h>

namespace {

using namespace modVXCode;
using modVexlaneMain::TypeCode;

class Builders : public genfixture::GeneratorTest {};

// The builders take their type as a Variant holding either a type name or a TypeCode number. These
// overloads build both forms.
vb::Variant T(const char* type) {
    return vb::Variant(QString::fromUtf8(type));
}
vb::Variant T(TypeCode code) {
    return vb::Variant(static_cast<int32_t>(code));
}

// Builders that may write no line return an empty optional. "(none)" makes that case visible in
// golden text, apart from an empty line.
QString Shown(const std::optional<QString>& line) {
    return line ? *line : QStringLiteral("(none)");
}

// Every one-line builder for one field or key type, as the templates and the updater call them.
QStringList BuilderLines(const char* typeText) {
    const QString type = QString::fromUtf8(typeText);
    const vb::Variant vType(type);
    const QString key = QStringLiteral("Key As ") + type;
    // modStdConvert may rewrite this variable in place, as the test of its brackets shows. The
    // line prints both the returned text and the changed expression.
    QString converted = QStringLiteral("vKeyIndex");
    const QString conversion = modStdConvert(vType, converted);
    return {
        QStringLiteral("[") + type + u']',
        "MatchTestLine: " + MatchTestLine("DataArr(i)", "Field", "vValue", vType),
        "MismatchTestLine: " + MismatchTestLine("DataArr(i)", "Field", "vValue", vType),
        "DataArrAssignLine: " + DataArrAssignLine("Index", "Field", "vValue", vType),
        "DataArrClearLine: " + DataArrClearLine("Index", "Field", vType),
        "DataArrReleaseLine: " + DataArrReleaseLine("Index", "Field", vType),
        "AssignFromDataArrLine: " + AssignFromDataArrLine("Target", "Index", "Field", vType),
        "MemberAssignLine: " + MemberAssignLine("Name", "vValue", vType),
        "MemberClearLine: " + MemberClearLine("Name", vType),
        "MemberReleaseLine: " + Shown(MemberReleaseLine("Name", vType)),
        "GetFromMemberLine: " + GetFromMemberLine("Target", "Name", vType),
        "CopyItemValueCaseLine: " + CopyItemValueCaseLine(3, "Name", vType),
        "CopyMemberFromOriginalLine(7): " + Shown(CopyMemberFromOriginalLine(3, "Name", vType, ClassType(7))),
        "CopyMemberFromOriginalLine(2): " + Shown(CopyMemberFromOriginalLine(3, "Name", vType, ClassType(2))),
        "CopyMemberFromOriginalLine(8): " + Shown(CopyMemberFromOriginalLine(3, "Name", vType, ClassType(8))),
        "CopyItemValueDataCaseLine: " + CopyItemValueDataCaseLine(2, "Field", vType),
        "CopyDataFromOriginalLine: " + CopyDataFromOriginalLine(2, "Field", vType),
        "VarTypeTestLine: " + VarTypeTestLine(vType, "GoTo ehRaiseError"),
        "modStdConvert: " + conversion + " (" + converted + ")",
        "NumericVarTypeBranchLine: " + NumericVarTypeBranchLine(key),
        "ExistsTestLine: " + ExistsTestLine(key, "GoTo BadUnique"),
        "NotExistsTestLine: " + NotExistsTestLine(key),
        "KeyGivenTestLine: " + KeyGivenTestLine(key),
        "IndexFromKeyLine: " + IndexFromKeyLine(key, ""),
        "IndexFromKeyLine(Before): " + IndexFromKeyLine(key, "Before"),
        "IndexFromKeyIndexLine: " + IndexFromKeyIndexLine(key),
    };
}

TEST_F(Builders, EveryLineBuilderOverTheTypeTable) {
    // Value types, String, Object, Variant, a user-defined type, a class of the project, object types of
    // the platform and arrays (whose marks do not change the type).
    const char* types[] = {"Integer",    "Long",    "Byte",   "Boolean",  "Double",    "Currency",
                           "Date",       "String",  "Object", "Variant",  "PointUdt",  "Customer",
                           "Collection", "StdFont", "Long()", "String()", "Customer()"};
    QStringList lines;
    for (const char* type : types)
        lines << BuilderLines(type);
    // The golden file compares the joined output of every type's block. Any change to any builder
    // for any type shows up here.
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("line_builders.txt"), goldentext::JoinLines(lines)));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Builders, ATypeCodeAndItsNameGiveTheSameLines) {
    const std::pair<TypeCode, const char*> pairs[] = {
        {TypeCode::Integer, "Integer"},
        {TypeCode::String, "String"},
        {TypeCode::Object, "Object"},
        {TypeCode::Variant, "Variant"},
        {TypeCode::UserDefinedType, "PointUdt"},
        {TypeCode::Collection, "Collection"},
    };
    // A TypeCode and a type name of that kind must give identical text from each builder. A
    // builder may therefore be fed either form.
    for (const auto& [code, name] : pairs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DataArrReleaseLine("i", "F", T(code)), DataArrReleaseLine("i", "F", T(name)));
        EXPECT_EQ(GetFromMemberLine("X", "M", T(code)), GetFromMemberLine("X", "M", T(name)));
        EXPECT_EQ(MatchTestLine("P", "F", "V", T(code)), MatchTestLine("P", "F", "V", T(name)));
        EXPECT_EQ(MemberReleaseLine("M", T(code)), MemberReleaseLine("M", T(name)));
    }
}

TEST_F(Builders, TheExamplesOfTheRules) {
    // A String or Long field has nothing to release. Instead of code, the builder writes the
    // item-null placeholder marker.
    EXPECT_EQ(DataArrReleaseLine("Index", "Key", T("String")), QString::fromLatin1(kItemNullPlaceHolder));
    EXPECT_EQ(DataArrReleaseLine("Index", "Count", T("Long")), QString::fromLatin1(kItemNullPlaceHolder));
    // A Variant field is released only when it holds an object at run time. A class-typed field is
    // always set to Nothing.
    EXPECT_EQ(DataArrReleaseLine("Index", "Item", T("Variant")),
              "If IsObject(DataArr(Index).Item) Then Set DataArr(Index).Item = Nothing");
    EXPECT_EQ(DataArrReleaseLine("Index", "Item", T("Customer")), "Set DataArr(Index).Item = Nothing");

    // Here the builder gives no line at all, not an empty one.
    EXPECT_EQ(MemberReleaseLine("Name", T("String")), std::nullopt) << "Empty, not an empty line";
    EXPECT_EQ(MemberReleaseLine("Tag", T("Variant")), "If IsObject(mTag) Then Set mTag = Nothing");

    // Member lines read the private variable named "m" plus the member name. A Variant chooses
    // between Set and plain assignment with IsObject.
    EXPECT_EQ(GetFromMemberLine("CopyItemValue", "Name", T("Byte")), "CopyItemValue = mName");
    EXPECT_EQ(GetFromMemberLine("CopyItemValue", "Name", T("Variant")),
              "If IsObject(mName) Then Set CopyItemValue = mName Else CopyItemValue = mName");
    EXPECT_EQ(GetFromMemberLine("CopyItemValue", "Parent", T("Customer")), "Set CopyItemValue = mParent");

    // Kind 8 writes no copy line. Kinds 3 and 9 pass index 0 before the position, and kind 7
    // passes only the position.
    EXPECT_EQ(CopyMemberFromOriginalLine(2, "Name", T("String"), ClassType(8)), std::nullopt);
    EXPECT_EQ(CopyMemberFromOriginalLine(2, "Name", T("String"), ClassType(3)),
              "mName = .CopyItemValue(0, 2)");
    EXPECT_EQ(CopyMemberFromOriginalLine(2, "Name", T("String"), ClassType(9)),
              "mName = .CopyItemValue(0, 2)");
    EXPECT_EQ(CopyMemberFromOriginalLine(2, "Name", T("String"), ClassType(7)), "mName = .CopyItemValue(2)");
    EXPECT_EQ(CopyItemValueCaseLine(3, "Name", T("String")), "Case 3: CopyItemValue = mName");
    EXPECT_EQ(CopyDataFromOriginalLine(1, "Key", T("String")),
              "DataArr(Index).Key = .CopyItemValue(Index, 1)");
    EXPECT_EQ(CopyItemValueDataCaseLine(1, "Key", T("String")), "Case 1: CopyItemValue = DataArr(Index).Key");

    // The third argument counts leading tabs. Without Preserve, two blanks stand after ReDim. The
    // element type is the component name plus "Udt".
    EXPECT_EQ(ReDimDataArrLine("Orders", "mCount", 2, false), "\t\tReDim  DataArr(1 To mCount) as OrdersUdt");
    EXPECT_EQ(ReDimDataArrLine("Orders", "mCount + mGranularity", 1, true),
              "\tReDim Preserve DataArr(1 To mCount + mGranularity) as OrdersUdt");
    EXPECT_EQ(ReDimDataArrLine("Orders", "2", 0, false), "ReDim  DataArr(1 To 2) as OrdersUdt");

    // With no name given, the key is converted to its declared type, such as CLng for Long. A name
    // such as "Before" is assigned as it is.
    EXPECT_EQ(IndexFromKeyLine("Key As Long", ""), "Index = CLng(Key)");
    EXPECT_EQ(IndexFromKeyLine("Key As String", "Before"), "Index = Before");
    // The Exists tests convert vKeyIndex to the key's type. The suffix is trimmed and written
    // after "Then".
    EXPECT_EQ(ExistsTestLine("Key As String", "GoTo ehRaiseError"),
              "If Exists(CStr(vKeyIndex), Index) Then GoTo ehRaiseError");
    EXPECT_EQ(ExistsTestLine("Key As String", "   "), "If Exists(CStr(vKeyIndex), Index) Then")
        << "a blank suffix adds nothing";
    EXPECT_EQ(NotExistsTestLine("Key As Integer", "  GoTo ehAdd  "),
              "If Not Exists(CInt(vKeyIndex), Index) Then GoTo ehAdd");
    // An omitted optional String is a null string, which IsMissing cannot see; a vbNullString key or a
    // String never assigned reads as omitted too, so a sorted list refuses it where it stored "" before.
    EXPECT_EQ(KeyGivenTestLine("Key As String"), "If StrPtr(Key) <> 0 Then");
    // Keys of any type other than String are checked with IsMissing.
    EXPECT_EQ(KeyGivenTestLine("Key As Long"), "If Not IsMissing(Key) Then");
    EXPECT_EQ(KeyGivenTestLine("Key As Variant"), "If Not IsMissing(Key) Then");
    // With an empty suffix, the line ends at "Then".
    EXPECT_EQ(VarTypeTestLine(T("Key As String"), ""), "If nVarType = vbString Then");
    EXPECT_EQ(NumericVarTypeBranchLine("Key As Long", "GoTo x"),
              "ElseIf nVarType = vbDouble or nVarType = vbSingle or nVarType = vbCurrency Then GoTo x");

    // The error line joins the number, ClassName with "::" and the procedure, and the err constant
    // of that number followed by the quoted text and the extra expression.
    EXPECT_EQ(
        RaiseErrorLine("28500", "Key", "Index = ", "CStr(Index)"),
        "On Error GoTo 0: DoRaiseError 28500, ClassName & \"::Key\", err28500 & \"Index = \" & CStr(Index)");
    EXPECT_EQ(RaiseErrorLine("28502", "Refresh", "", ""),
              "On Error GoTo 0: DoRaiseError 28502, ClassName & \"::Refresh\", err28502 & \"\"")
        << "without an extra part the line ends with the closing quotation mark";
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Builders, ConversionBracketsTheCallersExpression) {
    // For a value type, modStdConvert returns the conversion function applied to the expression.
    // It also rewrites the caller's expression into brackets, here "(vKeyIndex)".
    QString expression = QStringLiteral("vKeyIndex");
    EXPECT_EQ(modStdConvert(T("Double"), expression), "CDbl(vKeyIndex)");
    EXPECT_EQ(expression, "(vKeyIndex)");
    QString empty;
    // An empty expression gets the bare function name and stays empty. An object type gets only
    // the bracketed expression, with no conversion.
    EXPECT_EQ(modStdConvert(T("String"), empty), "CStr");
    EXPECT_EQ(empty, "");
    QString forObject = QStringLiteral("x");
    EXPECT_EQ(modStdConvert(T("Customer"), forObject), "(x)");
    EXPECT_TRUE(messages->shown().empty());

    QString unchanged = QStringLiteral("vKeyIndex");
    // The Empty type code is an error. The expression comes back and stays unchanged, and one
    // OK-only prompt is shown.
    EXPECT_EQ(modStdConvert(T(TypeCode::Empty), unchanged), "vKeyIndex");
    EXPECT_EQ(unchanged, "vKeyIndex");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt, "Function modStdConvert\r\n\r\nNo Variable Specified");
    EXPECT_EQ(messages->shown()[0].Buttons, vb::vbOKOnly);
}

TEST_F(Builders, BinarySearchStepAndScanLoops) {
    VXCodeLines lines;
    // The comment lines written with pTxt label each part of the golden text. The last argument of
    // each writer call is the indent.
    lines.pTxt(0, "'ascending, at two tabs");
    // Ascending and descending steps differ only in which of "-1" and "1" comes first among the
    // values passed after "0".
    WriteBinarySearchStep(lines, "nCompare", "0", "-1", "1", 2);
    lines.pTxt(0, "'descending, at one tab");
    WriteBinarySearchStep(lines, "nCompare", "0", "1", "-1", 1);
    lines.pTxt(0, "'equality scan of a String field, with index and found lines");
    // This scan gets both a found line and an index line, and the next gets neither, so golden
    // text covers both forms. The boolean selects an inequality scan, as the labels say.
    WriteScanLoop(lines, "Key", "Key", TypeCode::String, "Exists = True", "Index", "SearchPos", "1", "mCount",
                  false, 1);
    lines.pTxt(0, "'inequality scan of an object field, neither line");
    WriteScanLoop(lines, "Item", "vItem", TypeCode::Object, "", "", "nPos", "StartPos", "EndPos", true, 0);
    lines.pTxt(0, "'equality scan of a Variant field");
    WriteScanLoop(lines, "Item", "Item", TypeCode::Variant, "Found = True", "", "i", "1", "mCount", false, 2);
    EXPECT_TRUE(goldentext::MatchesGolden(QStringLiteral("search_steps.txt"), lines.ClassCodeText()));
}

TEST_F(Builders, InsertCodeLineGivesTheNextLine) {
    VXCodeLines lines;
    lines.pTxt(0, "first");
    lines.pTxt(0, "last");
    // Line positions are 1-based. Position 2 inserts between "first" and "last", and each call
    // returns the position just after the inserted line, so two inserts end at 4.
    int32_t line = 2;
    line = InsertCodeLine(lines, line, "second");
    line = InsertCodeLine(lines, line, "\tthird");
    EXPECT_EQ(line, 4);
    EXPECT_EQ(lines.ClassCodeText(), "first\r\nsecond\r\n\tthird\r\nlast");
}

} // namespace
