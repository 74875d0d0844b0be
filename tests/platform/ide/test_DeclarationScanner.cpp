/*
 * Tests a line-based scanner for Basic module source. Each test splits a source text into lines
 * and passes them to ScanDeclarations, ScanDeclarationSection or BareIdentifier, then compares the
 * result. describe flattens a scan into short strings so that table-driven cases can state the
 * expected declarations compactly. The tests cover which statements count as module-level
 * declarations, the scope and flag fields, how a procedure's extent takes in nearby blank and
 * comment lines, and how many leading lines form the declarations section. Line numbers in the
 * expectations are 1-based.
 */
#include "platform/ide/DeclarationScanner.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using VBIDE::DeclarationKind;

// Splits on '\n' only, so an empty text gives one empty line and a trailing newline gives a final
// empty line. The "empty module" case relies on this when it expects declarationLines of 1.
std::vector<QString> linesOf(const QString& text) {
    std::vector<QString> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line);
    return lines;
}

// "Kind Name@line-end" for each declaration.
QStringList describe(const VBIDE::DeclarationScan& scan) {
    // Indexed by the integer value of DeclarationKind, so this list needs exactly one entry per
    // kind, in the enum's order.
    static const char* names[] = {"Sub",   "Function", "Get",      "Let",  "Set", "Declare",
                                  "Event", "Const",    "Variable", "Enum", "Type"};
    QStringList out;
    // Writes the header line and endLine. A one-line statement has equal values, e.g. "Const
    // B@1-1", while a block spans from its header to its End line, e.g. "Enum E@1-4".
    for (const auto& d : scan.declarations)
        out << QStringLiteral("%1 %2@%3-%4")
                   .arg(QLatin1String(names[static_cast<int>(d.kind)]), d.name)
                   .arg(d.line)
                   .arg(d.endLine);
    return out;
}

// The expectations show that Enum and Type fields, statements inside procedures, comments
// (including comment lines continued with " _"), and Option, Implements and Def statements produce
// no entries. Both branches of an #If produce entries, even when a name repeats.
TEST(DeclarationScanner, RecognisesEveryDeclarationForm) {
    struct Case {
        const char* name;
        const char* code;
        QStringList expected;
    } cases[] = {
        {"sub and function",
         "Sub A()\nEnd Sub\nPublic Function B$(x) As String\nEnd Function",
         {"Sub A@1-2", "Function B@3-4"}},
        {"property accessors",
         "Public Property Get P() As Long\nEnd Property\nFriend Property Let P(v As Long)\nEnd "
         "Property\nPrivate Property Set Q(o As Object)\nEnd Property",
         {"Get P@1-2", "Let P@3-4", "Set Q@5-6"}},
        {"static procedures",
         "Public Static Function F()\nEnd Function\nPrivate Static Sub S()\nEnd Sub",
         {"Function F@1-2", "Sub S@3-4"}},
        {"events and declares",
         "Public Event Changed(ByVal x As Long)\nEvent Done\nPrivate Declare PtrSafe Function GetTickCount "
         "Lib \"kernel32\" () As Long\nDeclare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
         {"Event Changed@1-1", "Event Done@2-2", "Declare GetTickCount@3-3", "Declare Sleep@4-4"}},
        {"constants, several on a line",
         "Private Const A As Long = 1, B = (2, 3), C$ = \"x,y\"\nConst D = 4",
         {"Const A@1-1", "Const B@1-1", "Const C@1-1", "Const D@2-2"}},
        {"variables",
         "Dim a As Long, b(1 To 3) As String\nPrivate WithEvents mForm As Form\nPublic x%, y As New "
         "Collection\nGlobal g",
         {"Variable a@1-1", "Variable b@1-1", "Variable mForm@2-2", "Variable x@3-3", "Variable y@3-3",
          "Variable g@4-4"}},
        {"enum and type blocks hide their fields",
         "Public Enum E\n    eA = 1\n    eB\nEnd Enum\nPrivate Type T\n    Name As String\n    Size As "
         "Long\nEnd Type\nDim after As Long",
         {"Enum E@1-4", "Type T@5-8", "Variable after@9-9"}},
        {"line continuations",
         "Public Function F(ByVal a As Long, _\n    ByVal b As Long) _\n    As Long\nEnd Function\nDim x _\n "
         " As Long",
         {"Function F@1-4", "Variable x@5-6"}},
        {"comments and Rem are no declarations",
         "' Sub NotMe()\nRem Dim NotMe\nDim real As Long ' Sub NotMe()\n'Public x _\n Dim stillComment",
         {"Variable real@3-3"}},
        {"option, implements and deftypes are no members",
         "Option Explicit\nImplements IShape\nDefInt A-Z\nOption Compare Text",
         {}},
        {"#If branches are both scanned",
         "#If Win32 Then\nPrivate Declare Function F Lib \"a\" () As Long\n#Else\nPrivate Declare Function F "
         "Lib \"b\" () As Long\n#End If",
         {"Declare F@2-2", "Declare F@4-4"}},
        {"bracketed names",
         "Public Function [_NewEnum]() As IUnknown\nEnd Function",
         {"Function _NewEnum@1-2"}},
        {"code lines inside procedures are no declarations",
         "Sub A()\n    Dim x As Long\n    Static y\n    Const z = 1\nEnd Sub",
         {"Sub A@1-5"}},
        {"several statements on a line",
         "Dim a As Long: Private Const B = 1: Option Explicit\nOption Explicit: Dim c",
         {"Variable a@1-1", "Const B@1-1", "Variable c@2-2"}},
        {"one-line procedure", "Private Sub A(): End Sub\nDim x", {"Sub A@1-1", "Variable x@2-2"}},
        {"a procedure without End ends before the next header",
         "Sub A()\n    x = 1\nSub B()\nEnd Sub",
         {"Sub A@1-2", "Sub B@3-4"}},
        {"a procedure without End owns the rest", "Sub A()\n    x = 1", {"Sub A@1-2"}},
        {"attribute lines are not part of the scanned code",
         "Public Property Get Item() As Long\n    Item = 1\nEnd Property",
         {"Get Item@1-3"}},
    };
    // SCOPED_TRACE tags any failure with the case name, so one loop can check every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(VBIDE::ScanDeclarations(linesOf(QString::fromUtf8(c.code)))), c.expected);
    }
}

// Declarations come back in source order: index 0 is mA, 1 is F and 2 is S.
TEST(DeclarationScanner, ScopesAndFlagsAreRead) {
    const auto scan = VBIDE::ScanDeclarations(linesOf(QStringLiteral(
        "Private WithEvents mA As Form\nPublic Static Function F()\nEnd Function\nFriend Sub S()\nEnd Sub")));
    ASSERT_EQ(scan.declarations.size(), 3u);
    EXPECT_EQ(scan.declarations[0].scope, QStringLiteral("Private"));
    EXPECT_TRUE(scan.declarations[0].withEvents);
    EXPECT_TRUE(scan.declarations[1].isStatic);
    EXPECT_EQ(scan.declarations[1].scope, QStringLiteral("Public"));
    EXPECT_EQ(scan.declarations[2].scope, QStringLiteral("Friend"));
}

TEST(DeclarationScanner, ProceduresOwnTheCommentsAboveThemAndTheLastOwnsTheRest) {
    const auto scan =
        VBIDE::ScanDeclarations(linesOf(QStringLiteral("Option Explicit\n" // 1
                                                       "Dim x As Long\n"   // 2  end of declarations
                                                       "\n"                // 3
                                                       "' about A\n"       // 4
                                                       "Sub A()\n"         // 5
                                                       "End Sub\n"         // 6
                                                       "\n"                // 7
                                                       "Sub B()\n"         // 8
                                                       "End Sub\n"         // 9
                                                       "\n"                // 10
                                                       "' trailing")));    // 11
    EXPECT_EQ(scan.declarationLines, 2);
    ASSERT_EQ(scan.declarations.size(), 3u);
    const auto& a = scan.declarations[1];
    const auto& b = scan.declarations[2];
    EXPECT_EQ(a.startLine, 3);
    EXPECT_EQ(a.line, 5);
    EXPECT_EQ(a.extentEnd, 6);
    EXPECT_EQ(b.startLine, 7);
    EXPECT_EQ(b.line, 8);
    EXPECT_EQ(b.endLine, 9);
    EXPECT_EQ(b.extentEnd, 11);
}

// Each row is checked twice: through the full scan and through ScanDeclarationSection, which must
// give the same count. Examples: an enum before the first Sub counts through its End Enum line
// (3), and an #If that wraps declarations counts through its #End If (3). An #If that wraps the
// first procedure is left out, so that case gives 1.
TEST(DeclarationScanner, DeclarationsSectionRules) {
    struct Case {
        const char* name;
        const char* code;
        int32_t declarationLines;
    } cases[] = {
        {"no procedures: every line", "Option Explicit\nDim x\n' end", 3},
        {"empty module", "", 1},
        {"comment before the first procedure belongs to it", "Option Explicit\n' c\nSub A()\nEnd Sub", 1},
        {"an #If block of declarations belongs to the section",
         "#If Win32 Then\nDeclare Sub A Lib \"x\" ()\n#End If\n\nSub B()\nEnd Sub", 3},
        {"an #If around the first procedure belongs to it",
         "Dim x\n#If DEBUG Then\nSub A()\nEnd Sub\n#End If", 1},
        {"enum block", "Enum E\n  a\nEnd Enum\nSub A()\nEnd Sub", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = linesOf(QString::fromUtf8(c.code));
        EXPECT_EQ(VBIDE::ScanDeclarations(lines).declarationLines, c.declarationLines);
        // The streamed text is printed only when this expectation fails.
        EXPECT_EQ(VBIDE::ScanDeclarationSection(lines), c.declarationLines) << "read to the first procedure";
    }
}

// Strips a type suffix character, surrounding brackets and an array-bounds suffix, leaving just
// the name.
TEST(DeclarationScanner, BareIdentifier) {
    EXPECT_EQ(VBIDE::BareIdentifier(QStringLiteral("Name$")), QStringLiteral("Name"));
    EXPECT_EQ(VBIDE::BareIdentifier(QStringLiteral("[_NewEnum]")), QStringLiteral("_NewEnum"));
    EXPECT_EQ(VBIDE::BareIdentifier(QStringLiteral("a(1 To 2)")), QStringLiteral("a"));
}

} // namespace
