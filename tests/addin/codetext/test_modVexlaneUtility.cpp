/*
 * Checks the code-text helpers one table at a time: splitting at a delimiter, where a line's code
 * ends before its comment, line labels and procedure ends, statement ends, replacing, searching
 * backwards, stripping type marks and building declaration texts. Each row goes straight into one
 * helper, and SCOPED_TRACE names the input of any row that fails. The tests share no state, so
 * they may run in any order.
 */
#include "addin/codetext/modVexlaneUtility.h"

#include <gtest/gtest.h>

namespace {

using namespace modVexlaneUtility;

// One split row: the text, the delimiter, whether to trim, and the parts the helper should leave
// behind.
struct SplitCase {
    const char* text;
    const char* delimiter;
    bool trim;
    QStringList parts;
};

TEST(SplitText, PartsAndCount) {
    // Matching ignores case: "x" splits at "X", and " and " splits at both " And " and " AND ". An
    // empty delimiter leaves the text whole, and an empty text still gives one empty part.
    const SplitCase cases[] = {
        {"a,,b,", ",", false, {"a", "b", ""}},
        {"no delimiter here", ",", false, {"no delimiter here"}},
        {"", ",", false, {""}},
        {" a , b ,  c ", ",", false, {"a", "b", "  c "}},
        {" a , b ,  c ", ",", true, {"a", "b", "  c"}},
        {",,,", ",", false, {""}},
        {"KeyXandxItem", "x", false, {"Key", "and", "Item"}},
        {"Class:2:1:Item", ":", false, {"Class", "2", "1", "Item"}},
        {"a And b AND c", " and ", false, {"a", "b", "c"}},
        {"a,b", "", false, {"a,b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("[%1] at [%2]")
                         .arg(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter))
                         .toStdString());
        // The list starts with stale entries, so each row also checks that SplitText replaces the
        // list rather than adding to it.
        QStringList parts{"left over", "from before"};
        // The count returned must equal the number of parts written.
        EXPECT_EQ(SplitText(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter), parts, c.trim),
                  c.parts.size());
        EXPECT_EQ(parts, c.parts);
    }
}

TEST(SplitText, CountsBeyondSixteenBits) {
    // 40 000 parts in a text of 80 000 characters: neither positions nor the count wrap.
    QString text;
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("x,");
    text += QStringLiteral("end");
    QStringList parts;
    // 40 000 commas give 40 000 parts before them, and the trailing "end" makes the 40 001st.
    ASSERT_EQ(SplitText(text, QStringLiteral(","), parts, false), 40001);
    EXPECT_EQ(parts.first(), QStringLiteral("x"));
    EXPECT_EQ(parts.last(), QStringLiteral("end"));
}

// A comment begins at the first apostrophe outside a string literal, or at a Rem that begins a
// statement (after a colon, a line number that opens the line, or a whole Then or Else outside a
// string); a doubled quote inside a literal leaves it open.
TEST(CodeLength, EndsWhereTheCommentBegins) {
    // The length counts the characters kept before the comment, and blanks just before it stay in.
    // "End Sub ' done" keeps "End Sub " (8), and "\tREM Exit Sub" keeps only its tab (1). "Remove
    // 1: rem\tdone" keeps "Remove 1: " (10), because "Remove" is not the word Rem while "rem"
    // followed by a tab is. "x = 10 Rem b" keeps all 12 characters.
    const struct {
        const char* line;
        qsizetype length;
    } cases[] = {
        {"End Sub", 7},
        {"End Sub ' done", 8},
        {"x = \"it's\" ' said", 11},
        {"x = \"say \"\"it's\"\"\"", 18},
        {"' a comment line", 0},
        {"", 0},
        {"\tREM Exit Sub", 1},
        {"Rem", 0},
        {"x = 1: Rem Exit Sub", 7},
        {"x = \"a: Rem b\"", 14},
        {"Remove 1: rem\tdone", 10},
        {"If bDone Then Rem Exit Sub when done", 14},
        {"If b Then x = 1 Else Rem Exit Sub", 21},
        {"10 Rem Exit Sub", 3},
        {"Retry: Rem Exit Sub", 7},
        {"x = \"If a Then Rem b\"", 21},
        {"x = Elsewhere Rem b", 19},
        {"x = 10 Rem b", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CodeLength(QString::fromUtf8(c.line)), c.length);
    }
}

// A procedure's End may follow the line number (with or without a colon) or the label a line opens
// with, and other statements parted from it by colons; in a comment or a string it is none, also in a
// string the line leaves open. Lines are given whole, as some callers pass them with their comments.
TEST(IsProcedureEnd, IsTheLastStatementOfTheLinesCode) {
    // The label column is what LineLabelLength returns. It counts leading blanks and a colon but
    // not the blank after them: "  20\tEnd Function" gives 4 and "\tRetry_2:End Function" gives 9.
    // "Done : End Sub" and "_Done: End Sub" give 0 yet still end the procedure, and "10 Done: End
    // Sub" counts only the number.
    const struct {
        const char* line;
        qsizetype label;
        bool end;
    } cases[] = {
        {"End Sub", 0, true},
        {"end  FUNCTION", 0, true},
        {"	  End Property ' done", 0, true},
        {"10 End Sub", 2, true},
        {"  20\tEnd Function", 4, true},
        {"10: End Property", 3, true},
        {"10:End Sub", 3, true},
        {"Done: End Sub", 5, true},
        {"\tRetry_2:End Function", 9, true},
        {"End Subtotal", 0, false},
        {"End If", 0, false},
        {"EndSub", 0, false},
        {"End\tSub", 0, true},
        {"Stop: End Sub", 0, true},
        {"x = \"a: End Sub\"", 0, false},
        {"x = \"a: End Sub", 0, false},
        {"Debug.Print \"checked: End Sub", 0, false},
        {"10End Sub", 0, false},
        {"x = 1: End Sub", 0, true},
        {"Done : End Sub", 0, true},
        {"Call Done: End Sub", 0, true},
        {"10 x = 1: End Sub", 2, true},
        {"10 Done: End Sub", 2, true},
        {"_Done: End Sub", 0, true},
        {"Else: End Sub", 0, true},
        {"Rem: End Sub", 0, false},
        {"' End Sub", 0, false},
        {"10 ' End Sub", 2, false},
        {"10 Rem End Sub", 2, false},
        {"10 Rem x: End Sub", 2, false},
        {"If a Then Rem x: End Sub", 0, false},
        {"Debug.Print \"End Sub\"", 0, false},
        {"10 Debug.Print \"End Sub\"", 2, false},
        {"d = #10:30:00#: End Sub", 0, true},
        {"Print #1, \"a\": End Sub", 0, true},
        {"x = 1#: End Sub", 0, true},
        {"Debug.Print \"#1:\": x = 2", 0, false},
        {"Done:", 5, false},
        {"10", 2, false},
        {"", 0, false},
    };
    // Every line goes through both functions, so a label and the End that follows it are checked
    // together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(LineLabelLength(line), c.label);
        EXPECT_EQ(IsProcedureEnd(line), c.end);
    }
}

// A statement ends at a colon outside a string and outside a date literal, which only a "#" after a "="
// opens; the "#" of a file number or a type suffix opens none, even with another "#" later on the line.
TEST(StatementEnd, IsTheFirstColonOutsideAStringOrADateLiteral) {
    // The result is the 0-based index of the colon, or the text's length when no colon counts. In
    // the first row the date literal closes at index 13, so the colon is at 14. The Remind
    // declaration has 74 characters and no colon outside its date, so it gives 74.
    const struct {
        const char* code;
        qsizetype end;
    } cases[] = {
        {"d = #10:30:00#: x = 1", 14},
        {"d=#1/2/2003 4:05:06 PM#:x = 1", 23},
        {"Public Function Remind(Optional ByVal dAt As Date = #10:30:00 AM#) As Long", 74},
        {"Print #1, x: Close #1", 11},
        {"Open s For Input As #f: Line Input #f, t", 22},
        {"Get #1, , v: Put #1, , v", 11},
        {"Close #1, #2, #3: Print #4, x", 16},
        {"x = 1#: y = 2#", 6},
        {"dX# = 1: dY# = 2", 7},
        {"Debug.Print \"#1:\": x = 2", 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The second argument is where the scan starts; every row starts at the beginning.
        EXPECT_EQ(StatementEnd(QString::fromUtf8(c.code), 0), c.end);
    }
}

// One replace row: the text, what to find, what to put in its place, and the text expected back.
struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
};

// Finding ignores case and inserted text is not searched again, so "x" to "xx" gives "axxbxx".
// Matches do not overlap, so "aaaa" with "aa" gives "bb". An empty find leaves the text as it was.
TEST(ReplaceText, ReplacesEveryOccurrenceOnce) {
    const ReplaceCase cases[] = {
        {"aXbx", "x", "-", "a-b-"},
        {"aXbx", "x", "xx", "axxbxx"},
        {"Item?, Item?", "item?", "Value", "Value, Value"},
        {"nothing", "zz", "-", "nothing"},
        {"", "x", "-", ""},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "", "-", "abc"},
        {"x", "x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find + " / " + c.replacement);
        EXPECT_EQ(ReplaceText(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                              QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected));
    }
}

// One search row: the start position, the text, what to find, and the 1-based position expected,
// where 0 means not found.
struct InStrRevCase {
    int32_t start;
    const char* text;
    const char* find;
    int32_t expected;
};

// A start of 0, a negative one or one past the end searches the whole text. Case is ignored. In
// "Key_ITEM_item" a start of 9 passes over the match at 10 and returns 5.
TEST(InStrRevText, LastPositionAtOrBeforeStart) {
    const InStrRevCase cases[] = {
        {0, "a.b.c", ".", 4},
        {3, "a.b.c", ".", 2},
        {4, "a.b.c", ".", 4},
        {1, "a.b.c", ".", 0},
        {-5, "a.b.c", ".", 4},
        {99, "a.b.c", ".", 4},
        {0, "a.b.c", "x", 0},
        {0, "", ".", 0},
        {0, "Key_ITEM_item", "Item", 10},
        {9, "Key_ITEM_item", "Item", 5},
        {0, "abcab", "abc", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find + " from " + std::to_string(c.start));
        EXPECT_EQ(InStrRevText(c.start, QString::fromUtf8(c.text), QString::fromUtf8(c.find)), c.expected);
    }
}

// One strip row: the text and what should remain of it.
struct StripCase {
    const char* text;
    const char* expected;
};

// The "*", "?" and parentheses are dropped and outer spaces trimmed. As the last row shows, a
// leading tab stays while the trailing space goes.
TEST(StripTypeMarks, RemovesMarksAndBlanks) {
    const StripCase cases[] = {
        {"  *Item?  ", "Item"}, {"Long()", "Long"}, {"*String", "String"}, {"(*)", ""},
        {"Variant", "Variant"}, {"   ", ""},        {"\tLong ", "\tLong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripTypeMarks(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

// One declaration row: the name, the type, the array flag and the text expected.
struct DecorateCase {
    const char* name;
    const char* type;
    int16_t array;
    const char* expected;
};

// A flag of 1 adds "()" unless the name already has it, while 0 and -1 add nothing. A name ending
// in "?" takes the "()" before the "?" and gets no " As" clause. An empty type leaves the name
// alone, names are trimmed, and a blank name gives an empty text.
TEST(DecorateTypeName, DeclarationTexts) {
    const DecorateCase cases[] = {
        {"Index", "Long", 0, "Index As Long"},
        {"Items()", "String", 0, "Items() As String"},
        {"Items", "String", 1, "Items() As String"},
        {"Items", "String", -1, "Items As String"},
        {"Item?", "Long", 1, "Item()?"},
        {"Item?", "Long", 0, "Item?"},
        {"Item()?", "", 0, "Item()?"},
        {"Key", "", 0, "Key"},
        {"  Key  ", "String", 0, "Key As String"},
        {"   ", "String", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.type + " / " + std::to_string(c.array));
        EXPECT_EQ(DecorateTypeName(QString::fromUtf8(c.name), QString::fromUtf8(c.type), c.array),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
