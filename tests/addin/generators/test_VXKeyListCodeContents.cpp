#include "addin/generators/VXKeyListCode.h"

#include "GoldenText.h"
#include "ListClassFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace listfixture;

using Contents = KeyListTest;

TEST_F(Contents, LetAndGetAccessorsAreTheFrozenText) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines let;
    generator.Contents(bag.C(), bag.M("Contents"), let, kLet);
    EXPECT_EQ(let.Count(), 130);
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
    member.IsVexlane(Origin::Interface);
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
    EXPECT_EQ(text[100], QStringLiteral("       ReDim  DataArr(1 To nLoad) as SettingsUdt"));
}

// Contents Let never raises for a bad value: an array without storage (what the disk reader gives for
// a name it cannot read) and one of more than one dimension are refused before any bound of theirs is
// read, outside any handler.
TEST_F(Contents, LetRefusesAnUnusableArrayBeforeReadingItsBounds) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines let;
    generator.Contents(bag.C(), bag.M("Contents"), let, kLet);
    const QStringList text = Lines(let);
    const auto at = [&](const char* line) { return text.indexOf(QLatin1String(line)); };
    const qsizetype firstBound =
        text.indexOf(QRegularExpression(QStringLiteral(".*[UL]Bound\\(Contents\\).*")));
    const char* order[] = {"    If VarType(Contents) <> (vbArray Or vbInteger) Then Exit Property",
                           "    Call VX_CopyMemory(Ptr, ByVal VarPtr(Contents) + 8, 4)",
                           "    If Ptr = 0 Then Exit Property",
                           "    Call VX_CopyMemory(nDims, ByVal Ptr, 2)",
                           "    If nDims <> 1 Then Exit Property",
                           "    If UBound(Contents) - LBound(Contents) > 1 Then"};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_GE(at(order[i]), 0);
        EXPECT_LT(at(order[i]), at(order[i + 1]));
    }
    EXPECT_EQ(firstBound, at("    If UBound(Contents) - LBound(Contents) > 1 Then"));
    EXPECT_LT(firstBound, at("    On Error GoTo ExitLetContents"));
}

// The Buffer laid over the stream starts at 0 whatever the array's lower bound, so a stream held in an
// array of another lower bound loads as well: its first word is Buffer(0) and its last UBound(Buffer).
TEST_F(Contents, LetLoadsAStreamWhateverTheArraysLowerBound) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines let;
    generator.Contents(bag.C(), bag.M("Contents"), let, kLet);
    const QString text = Lines(let).join(u'\n');
    const std::pair<const char*, bool> lines[] = {
        {"    ndx = 0\n", true},
        {"    If Buffer(ndx) = -1 And Buffer(ndx + 1) = -1 Then", true},
        {"If ndx > UBound(Buffer) Then Exit Do", true},
        {"If mCount < nCount Or ndx > UBound(Buffer) Then GoTo ExitLetContents", true},
        {"If LBound(Contents) <> 0 Then Exit Property", false},
        {"sa.lLBound1", false},
        {"sa.lUBound1", false},
    };
    for (const auto& [line, present] : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(text.contains(QLatin1String(line)), present);
    }
}

// The count of records comes from the records loaded, never from the stream's count: a short stream
// leaves what it holds, a count of &H7FFFFFFF no more records than the stream names, and the settings
// after the records are read only when every record came in; the growth step keeps the setter's range.
TEST_F(Contents, LetCountsTheRecordsAsTheyAreLoaded) {
    ListClass bag(5, QStringLiteral("Settings"));
    VXCodeLines let;
    generator.Contents(bag.C(), bag.M("Contents"), let, kLet);
    const QStringList text = Lines(let);
    const auto at = [&](const char* line) { return text.indexOf(QLatin1String(line)); };
    EXPECT_TRUE(text.filter(QRegularExpression(QStringLiteral("^\\s*mCount = (?!mCount \\+ 1$)"))).isEmpty());
    EXPECT_LT(at("        nCount = VXReadFromBuffer(Buffer, ndx)"),
              at("            If nLoad > UBound(vKeyArr) Then nLoad = UBound(vKeyArr)"));
    EXPECT_LT(at("            If nLoad > UBound(vObjArr) Then nLoad = UBound(vObjArr)"),
              at("       ReDim  DataArr(1 To nLoad) as SettingsUdt"));
    EXPECT_EQ(at("                mCount = mCount + 1"), at("                End With") + 1);
    EXPECT_EQ(at("            Do While mCount < nLoad"),
              at("       ReDim  DataArr(1 To nLoad) as SettingsUdt") + 1);
    const auto settings = at("        mGranularity = VXReadFromBuffer(Buffer, ndx)");
    EXPECT_LT(at("            If mCount < nCount Or ndx > UBound(Buffer) Then GoTo ExitLetContents"),
              settings);
    EXPECT_EQ(text.mid(settings + 2, 2),
              QStringList({QStringLiteral("        If mGranularity < 16 Then mGranularity = 16"),
                           QStringLiteral("        If mGranularity > 32768 Then mGranularity = 32768")}));
}

} // namespace
