/*
 * Checks VXCodeLines, a keyed list of code lines in which each line's text is both the item and
 * its key, with positions running from 1 to Count. Lines are appended with pTxt, edited by number
 * with InsertLines, DeleteLines and ReplaceLine, and joined into one text with ClassCodeText.
 * Results are read back through Item, Key and Exists. Of the edits tested, only DeleteLines (when
 * it removes something) marks the list as changed. Failures are either thrown as vb::Error or
 * reported through Err, depending on the call.
 */
#include "addin/model/writing/VXCodeLines.h"

#include "platform/runtime/LineTarget.h"
#include "platform/runtime/Object.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

namespace {

// Reads items 1 through Count as strings, because positions are 1-based. This lets a whole list be
// compared with one expected vector.
std::vector<QString> Lines(VXCodeLines& lines) {
    std::vector<QString> result;
    for (int32_t i = 1; i <= lines.Count(); ++i)
        result.push_back(lines.Item(i).toString());
    return result;
}

std::vector<QString> Strings(std::initializer_list<const char*> texts) {
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(QString::fromLatin1(text));
    return result;
}

// Appends each text with no tabs through pTxt(0, ...), the same path the tests use to build a
// starting buffer.
void Fill(VXCodeLines& lines, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        lines.pTxt(0, QString::fromLatin1(text));
}

// Matches the error ClassCodeText throws: number ObjectErrorBase + 28502 and a generic
// description. Only the source name is taken from the caller.
void ExpectRaised(const vb::Error& error, const char* source) {
    EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28502);
    EXPECT_EQ(error.source(), QString::fromLatin1(source));
    EXPECT_EQ(error.description(), QStringLiteral("Unknown error"));
}

} // namespace

TEST(VXCodeLines, StartsAsAnUnsortedBufferThatAllowsRepeats) {
    VXCodeLines lines;
    // Compare 0 is the binary comparison relied on below, so "SAME" and "same" are different keys.
    EXPECT_EQ(lines.Compare(), 0);
    EXPECT_FALSE(lines.Descending());
    EXPECT_FALSE(lines.Sorted());
    EXPECT_FALSE(lines.Unique());
    EXPECT_FALSE(lines.Changed());
    EXPECT_EQ(lines.Count(), 0);
}

TEST(VXCodeLines, pTxtIndentsWithTabs) {
    struct Case {
        int32_t nTabs;
        const char* sLine;
        const char* line;
    };
    // A negative tab count adds no tabs. Empty text with a count of 3 still gets three tabs.
    const Case cases[] = {
        {2, "x", "\t\tx"}, {0, "", ""}, {-1, "x", "x"}, {1, "End Sub", "\tEnd Sub"}, {3, "", "\t\t\t"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        VXCodeLines lines;
        // A first line puts the tested one at position 2, so each case checks an append rather
        // than the first line.
        lines.pTxt(0, QStringLiteral("first"));
        lines.pTxt(c.nTabs, QString::fromLatin1(c.sLine));
        ASSERT_EQ(lines.Count(), 2);
        EXPECT_EQ(lines.Item(2), vb::Variant(c.line));
        // The key is the indented text, tabs included, not the text passed in.
        EXPECT_EQ(lines.Key(2), QString::fromLatin1(c.line));
    }
}

TEST(VXCodeLines, pTxtLeavesChangedAloneAndKeepsRepeats) {
    VXCodeLines lines;
    lines.pTxt(0, QStringLiteral("same"));
    lines.pTxt(0, QStringLiteral("other"));
    lines.pTxt(0, QStringLiteral("same"));
    EXPECT_FALSE(lines.Changed());
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.UBound(), 3);
    int32_t Index = 0;
    // With repeats allowed, Exists reports the first match, position 1, not the later copy at 3.
    EXPECT_TRUE(lines.Exists(QStringLiteral("same"), Index));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(lines.Exists(QStringLiteral("SAME"))); // binary comparison
}

TEST(VXCodeLines, ClassCodeTextJoinsWithCrLf) {
    struct Case {
        std::initializer_list<const char*> lines;
        const char* text;
    };
    // No CRLF follows the last line, and an empty list gives an empty string. A text that already
    // holds CRLF passes through unchanged and, as the Count check shows, still counts as one line.
    const Case cases[] = {
        {{"a", "b", "c"}, "a\r\nb\r\nc"},     {{"a"}, "a"}, {{}, ""}, {{"a", "", "c"}, "a\r\n\r\nc"},
        {{"line\r\nbreak"}, "line\r\nbreak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VXCodeLines lines;
        Fill(lines, c.lines);
        EXPECT_EQ(lines.ClassCodeText(), QString::fromLatin1(c.text));
        EXPECT_EQ(lines.Count(), static_cast<int32_t>(c.lines.size()));
    }
}

TEST(VXCodeLines, InsertLinesPutsOneLineAtItsNumber) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> before;
        int32_t Line;
        std::vector<QString> after;
    };
    // Line is a 1-based insert position. 0 or a negative number inserts nothing, while Count+1 or
    // any larger number appends, so 7 on a two-line list lands at position 3.
    const Case cases[] = {
        {"empty buffer", {}, 1, Strings({"new"})},
        {"line 0", {"a"}, 0, Strings({"a"})},
        {"negative", {"a"}, -3, Strings({"a"})},
        {"front", {"a", "b"}, 1, Strings({"new", "a", "b"})},
        {"middle", {"a", "b"}, 2, Strings({"a", "new", "b"})},
        {"end", {"a", "b"}, 3, Strings({"a", "b", "new"})},
        {"far beyond", {"a", "b"}, 7, Strings({"a", "b", "new"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXCodeLines lines;
        Fill(lines, c.before);
        lines.InsertLines(c.Line, QStringLiteral("new"));
        EXPECT_EQ(Lines(lines), c.after);
        EXPECT_FALSE(lines.Changed());
    }
}

TEST(VXCodeLines, InsertLinesKeepsALineBreakInOneRecord) {
    VXCodeLines lines;
    lines.InsertLines(1, QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.ClassCodeText(), QStringLiteral("one\r\ntwo"));
}

TEST(VXCodeLines, WritesThroughTheLineTargetInterface) {
    VXCodeLines lines;
    // The same InsertLines is reachable through the vb::ILineTarget base. Numbers 1 then 2 append
    // the lines in order.
    vb::ILineTarget& target = lines;
    int32_t Line = 1;
    for (const char* text : {"Dim a", "Dim b"})
        target.InsertLines(Line++, QString::fromLatin1(text));
    EXPECT_EQ(lines.ClassCodeText(), QStringLiteral("Dim a\r\nDim b"));
}

TEST(VXCodeLines, DeleteLinesRemovesUpToTheEnd) {
    struct Case {
        const char* name;
        int32_t Line;
        int32_t Count;
        std::vector<QString> after;
    };
    // Removes Count lines starting at Line, stopping at the last one: (2, 3) on three lines
    // removes only "b" and "c". A Line outside 1..3 or a Count of 0 or below removes nothing.
    const Case cases[] = {
        {"past the end", 2, 3, Strings({"a"})},
        {"count 0", 2, 0, Strings({"a", "b", "c"})},
        {"from line 4", 4, 1, Strings({"a", "b", "c"})},
        {"negative count", 1, -2, Strings({"a", "b", "c"})},
        {"one", 2, 1, Strings({"a", "c"})},
        {"all", 1, 3, Strings({})},
        {"line 0", 0, 2, Strings({"a", "b", "c"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXCodeLines lines;
        Fill(lines, {"a", "b", "c"});
        lines.DeleteLines(c.Line, c.Count);
        EXPECT_EQ(Lines(lines), c.after);
        // Changed is set exactly when a line was removed, that is, when fewer than three remain.
        EXPECT_EQ(lines.Changed(), c.after.size() != 3);
    }
    VXCodeLines empty;
    // Deleting from an empty list does nothing and raises no error.
    empty.DeleteLines(1, 5);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(VXCodeLines, ReplaceLineChangesTheTextAndKeepsTheKey) {
    VXCodeLines lines;
    Fill(lines, {"x", "z"});
    // Positions 3 and 0 lie outside 1..2 on this two-line list, so both replacements are ignored.
    lines.ReplaceLine(3, QStringLiteral("nope"));
    lines.ReplaceLine(0, QStringLiteral("nope"));
    EXPECT_EQ(Lines(lines), Strings({"x", "z"}));

    lines.ReplaceLine(1, QStringLiteral("y"));
    EXPECT_EQ(lines.Item(1), vb::Variant("y"));
    int32_t Index = 0;
    // The key is still "x" after the text became "y". Exists searches keys, so "y" is not found.
    EXPECT_TRUE(lines.Exists(QStringLiteral("x"), Index));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(lines.Exists(QStringLiteral("y")));
    EXPECT_FALSE(lines.Changed());
}

TEST(VXCodeLines, ClassCodeTextRaisesForALineWithoutText) {
    class Obj : public vb::Object {
    public:
        QString TypeName() const override { return QStringLiteral("Obj"); }
    };
    VXCodeLines lines;
    Fill(lines, {"a"});
    // Sets item 1 to an object, leaving a line whose value is not text.
    lines.Item(vb::Variant(int32_t(1)), vb::Variant(std::shared_ptr<vb::Object>(std::make_shared<Obj>())));
    try {
        lines.ClassCodeText();
        FAIL() << "no error raised";
    } catch (const vb::Error& error) {
        ExpectRaised(error, "ClassCodeText");
    }
}

TEST(VXCodeLines, ItemAndKeyReportLikeEveryKeyedList) {
    VXCodeLines lines;
    Fill(lines, {"a"});
    vb::Err().Clear();
    // With a 16-bit integer index the lookup fails even though the list holds a line at 1. Item
    // returns Empty and sets Err instead of throwing.
    EXPECT_TRUE(lines.Item(vb::Variant(int16_t(1))).isEmpty());
    EXPECT_EQ(vb::Err().Number, vb::ObjectErrorBase + 28500);
    EXPECT_EQ(vb::Err().Source, QStringLiteral("Item"));
    EXPECT_EQ(vb::Err().Description,
              QStringLiteral("There is no item with the vKeyIndex specified.KeyIndex = 1"));
}

TEST(VXCodeLines, CopyFromSortsTheCopyByKey) {
    VXCodeLines original;
    Fill(original, {"b", "a"});
    VXCodeLines copy;
    copy.pTxt(0, QStringLiteral("old"));
    // CopyFrom drops "old" and copies the lines sorted by key. The original keeps its order, and
    // the copy still reports Sorted false.
    copy.CopyFrom(original);
    EXPECT_EQ(Lines(copy), Strings({"a", "b"}));
    EXPECT_EQ(Lines(original), Strings({"b", "a"}));
    EXPECT_FALSE(copy.Sorted());
    EXPECT_FALSE(copy.Changed());
    // Passing true as the second argument makes the copy report Changed.
    copy.CopyFrom(original, true);
    EXPECT_TRUE(copy.Changed());
    EXPECT_EQ(copy.CopyItemValue(2, 2), vb::Variant("b"));
    EXPECT_EQ(copy.CopyItemValue(0, 2), vb::Variant(int32_t(0)));
}

TEST(VXCodeLines, SortByItemIsUndoneByASortedSearch) {
    VXCodeLines lines;
    lines.AddItem(vb::Variant("2"), QStringLiteral("a"), -1);
    lines.AddItem(vb::Variant("1"), QStringLiteral("b"), -1);
    // Sorting by Item orders the values "1" and "2", so the key "b" moves to position 1.
    lines.SortBy(QStringLiteral("Item"), true);
    EXPECT_EQ(lines.Key(1), QStringLiteral("b"));
    // After Sorted(true), the search finds "b" at 2 and Key(1) is "a" again, so the lines are back
    // in key order.
    lines.Sorted(true);
    int32_t Index = 0;
    EXPECT_TRUE(lines.Exists(QStringLiteral("b"), Index)); // the item's comparer is not the key's
    EXPECT_EQ(Index, 2);
    EXPECT_EQ(lines.Key(1), QStringLiteral("a"));
}
