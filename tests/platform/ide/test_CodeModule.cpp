/*
 * Checks CodeModule, the line-numbered view of a module's code. It covers reading, inserting,
 * deleting and replacing lines with numbers from 1, errors for positions out of range, where
 * AddFromString places text, Find, and procedure lookups. It checks the declaration scan a module
 * keeps up to date across edits, and member lists with their attributes. Attribute lines are kept
 * apart from code lines: CountOfLines and Lines leave them out, yet they move with their member's
 * declaration and appear under it in FileBytes. Modules come either from a new in-memory project
 * or from the Fixture project, which is opened once and shared.
 */
#include "IdeTestSupport.h"
#include "platform/ide/VBIDE.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace VBIDE;

// Builds a new project holding one class module filled with the text. Every project made here is
// held in the static vector until the program ends.
std::shared_ptr<CodeModule> newClass(const QString& text) {
    auto project = VBProject::New();
    auto component = project->VBComponents()->Add(ComponentType::ClassModule);
    auto code = component->CodeModule();
    code->AddFromString(text);
    // Keep the project alive as long as the module is used.
    static std::vector<std::shared_ptr<VBProject>> keep;
    keep.push_back(project);
    return code;
}

// The Fixture project is opened on the first call and then shared by every test that asks for one
// of its modules; those tests only read it.
std::shared_ptr<CodeModule> fixtureModule(const QString& name) {
    static std::shared_ptr<VBProject> project =
        VBProject::Open(idetest::fixtureFolder("Fixture") + "/Fixture.vbp");
    return project->VBComponents()->Item(name)->CodeModule();
}

// Returns the number of the vb::Error that the call throws, or 0 if it throws nothing, and expects
// every such error to carry a description. Other exception types pass through.
int32_t errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& error) {
        EXPECT_FALSE(error.description().isEmpty());
        return error.number();
    }
    return 0;
}

TEST(CodeModule, LineOperations) {
    auto code = newClass(QStringLiteral("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(code->CountOfLines(), 3);
    // Lines joins the requested lines with CR LF and adds no break after the last one.
    EXPECT_EQ(code->Lines(2, 1), QStringLiteral("b"));
    EXPECT_EQ(code->Lines(1, 3), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(code->Lines(2, 99), QStringLiteral("b\r\nc")) << "a count past the end stops at the last line";
    code->InsertLines(2, QStringLiteral("x\r\ny"));
    EXPECT_EQ(code->Lines(1, 5), QStringLiteral("a\r\nx\r\ny\r\nb\r\nc"));
    code->InsertLines(6, QStringLiteral("end"));
    EXPECT_EQ(code->Lines(6, 1), QStringLiteral("end"));
    code->DeleteLines(2, 2);
    EXPECT_EQ(code->Lines(1, code->CountOfLines()), QStringLiteral("a\r\nb\r\nc\r\nend"));
    code->ReplaceLine(4, QStringLiteral("last"));
    EXPECT_EQ(code->Lines(4, 1), QStringLiteral("last"));
    code->DeleteLines(4);
    EXPECT_EQ(code->CountOfLines(), 3);
    // Inserted text is split on CR LF with every piece kept, so an empty string gives one empty
    // line and "p\r\n" gives p plus an empty line.
    code->InsertLines(1, QString());
    EXPECT_EQ(code->Lines(1, 2), QStringLiteral("\r\na")) << "an empty text is one empty line";
    code->InsertLines(1, QStringLiteral("p\r\n"));
    EXPECT_EQ(code->Lines(1, 3), QStringLiteral("p\r\n\r\n")) << "a closing CR LF makes an empty line";
}

TEST(CodeModule, InsertedTextMovesTheFollowingLinesByItsLineCount) {
    // The section writers insert line after line at Line, Line + 1, ... (ILineTarget).
    auto code = newClass(QStringLiteral("start\r\nend"));
    // Each insert at line + 1 lands after the previous one, because each single-line text moved
    // the lines below it down by one.
    vb::ILineTarget& target = *code;
    int32_t line = 2;
    for (const char* text : {"one", "two", "three"})
        target.InsertLines(line++, QString::fromLatin1(text));
    EXPECT_EQ(code->Lines(1, 5), QStringLiteral("start\r\none\r\ntwo\r\nthree\r\nend"));
}

TEST(CodeModule, OutOfRangeLinesRaiseErrors) {
    auto code = newClass(QStringLiteral("a\r\nb"));
    struct Case {
        const char* name;
        std::function<void()> call;
        int32_t number;
    } cases[] = {
        {"Lines at 0", [&] { code->Lines(0, 1); }, 9},
        {"Lines past the end", [&] { code->Lines(3, 1); }, 9},
        {"Lines with a negative count", [&] { code->Lines(1, -1); }, 5},
        {"InsertLines past the end", [&] { code->InsertLines(4, QStringLiteral("x")); }, 9},
        {"InsertLines at 0", [&] { code->InsertLines(0, QStringLiteral("x")); }, 9},
        {"DeleteLines past the end", [&] { code->DeleteLines(2, 2); }, 9},
        {"ReplaceLine past the end", [&] { code->ReplaceLine(3, QStringLiteral("x")); }, 9},
        {"ProcBodyLine of a missing procedure",
         [&] { code->ProcBodyLine(QStringLiteral("Nope"), ProcKind::Proc); }, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumberOf(c.call), c.number);
    }
    EXPECT_EQ(code->CountOfLines(), 2) << "a failed call changes nothing";
}

TEST(CodeModule, AddFromStringPlacesTextAsTheEnvironmentDoes) {
    auto empty = newClass(QString());
    EXPECT_EQ(empty->CountOfLines(), 0);
    empty->AddFromString(QStringLiteral("Option Explicit\r\n"));
    EXPECT_EQ(empty->CountOfLines(), 1) << "the closing CR LF adds no empty line";

    auto declarations = newClass(QStringLiteral("Option Explicit\r\nDim x"));
    declarations->AddFromString(QStringLiteral("Dim y"));
    EXPECT_EQ(declarations->Lines(1, 3), QStringLiteral("Option Explicit\r\nDim x\r\nDim y"))
        << "no procedure: at the end";

    auto procedures = newClass(QStringLiteral("Option Explicit\r\n\r\n' about A\r\nSub A()\r\nEnd Sub"));
    // With a procedure present, the text goes right after the declarations section (Option
    // Explicit). The blank line and comment before Sub A stay directly above A.
    procedures->AddFromString(QStringLiteral("Dim y\r\nSub B()\r\nEnd Sub"));
    EXPECT_EQ(procedures->Lines(1, procedures->CountOfLines()),
              QStringLiteral(
                  "Option Explicit\r\nDim y\r\nSub B()\r\nEnd Sub\r\n\r\n' about A\r\nSub A()\r\nEnd Sub"))
        << "before the first procedure, after the declarations section";
}

TEST(CodeModule, FindWithLinesAndColumnsInAndOut) {
    auto code = newClass(QStringLiteral("Dim Item As Long\r\nDim ItemCount As Long\r\n' item\r\nx = ITEM"));
    struct Case {
        const char* name;
        const char* target;
        int32_t startLine, startColumn, endLine, endColumn;
        bool wholeWord, matchCase;
        bool found;
        int32_t foundLine, foundColumn, foundEndColumn;
    } cases[] = {
        {"first occurrence", "item", 1, 1, 4, 1, false, false, true, 1, 5, 9},
        {"from a later line", "item", 2, 1, 4, 1, false, false, true, 2, 5, 9},
        {"from a later column", "item", 1, 6, 4, 1, false, false, true, 2, 5, 9},
        {"whole word skips ItemCount", "item", 2, 1, 4, 1, true, false, true, 3, 3, 7},
        {"match case", "ITEM", 1, 1, 4, 1, false, true, true, 4, 5, 9},
        {"end column 1 covers the last line", "x =", 4, 1, 4, 1, false, false, true, 4, 1, 4},
        {"end column limits the last line", "ITEM", 4, 1, 4, 7, false, false, false, 0, 0, 0},
        {"end line limits the search", "ITEM", 1, 1, 3, 1, false, true, false, 0, 0, 0},
        {"start beyond the last line", "x", 5, 1, 4, 1, false, false, false, 0, 0, 0},
        {"missing text", "nothing", 1, 1, 4, 1, false, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Find takes all four positions by reference and rewrites them with the match. Both lines
        // become the found line, the start column is the first matching character, and the end
        // column is one past the last: "item" in "Dim Item" gives 5 to 9.
        int32_t sl = c.startLine, sc = c.startColumn, el = c.endLine, ec = c.endColumn;
        EXPECT_EQ(code->Find(QString::fromLatin1(c.target), sl, sc, el, ec, c.wholeWord, c.matchCase, false),
                  c.found);
        if (c.found) {
            EXPECT_EQ(sl, c.foundLine);
            EXPECT_EQ(el, c.foundLine);
            EXPECT_EQ(sc, c.foundColumn);
            EXPECT_EQ(ec, c.foundEndColumn);
        }
    }
    int32_t sl = 1, sc = 1, el = 4, ec = 1;
    // With the last argument true, Find raises error 5 instead of searching.
    EXPECT_EQ(errorNumberOf([&] { code->Find(QStringLiteral("x"), sl, sc, el, ec, false, false, true); }), 5);
}

TEST(CodeModule, SearchesAndLookupsFollowTheLinesAsTheyChange) {
    // Each search runs after the lines changed under the searches before it.
    auto code = newClass(QStringLiteral("Option Explicit\r\n' the \u00C9T\u00C9 line\r\nPublic Sub A()\r\n"
                                        "End Sub\r\nPublic Sub B()\r\nEnd Sub"));
    const auto firstLine = [&](const QString& target, bool matchCase = false) {
        int32_t sl = 1, sc = 1, el = code->CountOfLines(), ec = 1;
        return code->Find(target, sl, sc, el, ec, false, matchCase, false) ? sl : 0;
    };
    // Without matchCase, the capital and small accented letters match each other; with it, they do
    // not.
    EXPECT_EQ(firstLine(QStringLiteral("the \u00E9t\u00E9")), 2) << "letters beyond ASCII ignore case too";
    EXPECT_EQ(firstLine(QStringLiteral("the \u00E9t\u00E9"), true), 0);
    EXPECT_EQ(firstLine(QStringLiteral("needle")), 0);
    code->InsertLines(4, QStringLiteral("    x = 1\r\n    Needle = 2"));
    EXPECT_EQ(firstLine(QStringLiteral("needle")), 5);
    EXPECT_EQ(code->ProcStartLine(QStringLiteral("B"), ProcKind::Proc), 7);
    code->ReplaceLine(5, QStringLiteral("    y = 2"));
    EXPECT_EQ(firstLine(QStringLiteral("needle")), 0);
    code->ReplaceLine(8, QStringLiteral("    NEEDLE = 3\r\nEnd Sub"));
    EXPECT_EQ(firstLine(QStringLiteral("needle")), 8);
    code->DeleteLines(1, 2);
    // Deleting the first two lines moves each later line up by 2: the needle goes from 8 to 6 and
    // "x = 1" to 2, and B now runs from 5 to 7.
    EXPECT_EQ(firstLine(QStringLiteral("needle")), 6);
    EXPECT_EQ(firstLine(QStringLiteral("x")), 2) << "a target of one character";
    // Procedure names match without regard to case.
    EXPECT_EQ(code->ProcStartLine(QStringLiteral("b"), ProcKind::Proc), 5);
    EXPECT_EQ(code->ProcCountLines(QStringLiteral("B"), ProcKind::Proc), 3);
}

// Every field of every declaration, and what the scan says of the module as a whole.
QStringList describeScan(const DeclarationScan& scan) {
    // Turns every field into text, so that two scans compare as string lists and any difference
    // shows which declaration and field differ.
    QStringList out{QStringLiteral("declarations to %1, procedures %2")
                        .arg(scan.declarationLines)
                        .arg(scan.hasProcedures)};
    for (const Declaration& d : scan.declarations)
        out << QStringLiteral("%1 %2 %3: lines %4-%5 end %6 owns %7-%8")
                   .arg(static_cast<int>(d.kind))
                   .arg(d.scope, d.name)
                   .arg(d.line)
                   .arg(d.lastLine)
                   .arg(d.endLine)
                   .arg(d.startLine)
                   .arg(d.extentEnd);
    return out;
}

// Scans the lines as read back through Lines, independent of the scan the module keeps.
QStringList freshScanOf(const CodeModule& code) {
    std::vector<QString> lines;
    for (int32_t i = 1; i <= code.CountOfLines(); ++i)
        lines.push_back(code.Lines(i, 1));
    return describeScan(ScanDeclarations(lines));
}

// The scan a module keeps across its own edits is the scan of its lines as they now stand, whether the
// edit falls inside a procedure body (where it is moved along) or changes what the module declares.
TEST(CodeModule, TheKeptDeclarationScanIsTheScanOfTheLinesAfterEachEdit) {
    auto code = newClass(
        QStringLiteral("Option Explicit\r\nPrivate mA As Long\r\n\r\n"
                       "Public Sub A()\r\n    x = 1\r\n    y = 2\r\nEnd Sub\r\n\r\n"
                       "' about B\r\nPublic Property Get B() As Long\r\n    B = mA\r\nEnd Property\r\n"
                       "Private Sub C()\r\n    If x Then Exit Sub\r\nEnd Sub\r\n'trailing"));
    // Looks B's header up at call time, because the edits before it have moved it.
    const auto headerOfB = [&] { return code->ProcBodyLine(QStringLiteral("B"), ProcKind::Get); };
    struct Edit {
        const char* name;
        std::function<void()> apply;
    } edits[] = {
        {"a body line inserted", [&] { code->InsertLines(5, QStringLiteral("    z = 0")); }},
        {"body lines inserted before the End",
         [&] { code->InsertLines(8, QStringLiteral("    Exit Sub\r\n' c")); }},
        {"body statements after a colon", [&] { code->InsertLines(6, QStringLiteral("    a = 1: b = 2")); }},
        {"a body line replaced by two",
         [&] { code->ReplaceLine(6, QStringLiteral("    x = 3\r\n    w = 4")); }},
        {"body lines deleted", [&] { code->DeleteLines(5, 2); }},
        {"a body line of the last procedure",
         [&] { code->InsertLines(16, QStringLiteral("    Dim q As Long")); }},
        {"an End inside a body", [&] { code->InsertLines(6, QStringLiteral("End Sub")); }},
        {"a header inside a body", [&] { code->InsertLines(12, QStringLiteral("Private Function F()")); }},
        {"an End after a colon", [&] { code->InsertLines(5, QStringLiteral("    q = 1: End Sub")); }},
        {"a line that goes on into the next", [&] { code->ReplaceLine(5, QStringLiteral("    q = 1 _")); }},
        {"a declaration inserted", [&] { code->InsertLines(3, QStringLiteral("Private mC As Long")); }},
        {"a declaration of another type",
         [&] { code->ReplaceLine(3, QStringLiteral("Private mC As String")); }},
        {"a declaration of another name",
         [&] { code->ReplaceLine(3, QStringLiteral("Private mE As String")); }},
        {"a header of another type",
         [&] { code->ReplaceLine(headerOfB(), QStringLiteral("Public Property Get B() As Byte")); }},
        {"a header that ends on its line",
         [&] { code->ReplaceLine(headerOfB(), QStringLiteral("Property Get B(): End Property")); }},
        {"lines between procedures deleted", [&] { code->DeleteLines(9, 2); }},
        {"a procedure added at the end",
         [&] { code->InsertLines(code->CountOfLines() + 1, QStringLiteral("Sub D()\r\nEnd Sub")); }},
        {"an End replaced", [&] { code->ReplaceLine(code->CountOfLines(), QStringLiteral("    r = 1")); }},
        {"text added in one piece", [&] { code->AddFromString(QStringLiteral("Private mD As Long\r\n")); }},
    };
    // The edits are applied one after another on the same module. Each edit's line numbers refer
    // to the module as the earlier edits left it, so reordering or removing a row changes what
    // later rows touch.
    ASSERT_EQ(describeScan(code->Declarations()), freshScanOf(*code));
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        EXPECT_EQ(describeScan(code->Declarations()), freshScanOf(*code));
    }
}

// A line that the line before it continues is part of that statement, however it reads alone: the
// name on a continued header's second line is the procedure's.
TEST(CodeModule, TheKeptScanFollowsAnEditOfAContinuedHeadersSecondLine) {
    auto code = newClass(QStringLiteral("Public Function _\r\nF() As Long\r\nEnd Function"));
    ASSERT_EQ(describeScan(code->Declarations()), freshScanOf(*code));
    code->ReplaceLine(2, QStringLiteral("G() As Long"));
    EXPECT_EQ(describeScan(code->Declarations()), freshScanOf(*code));
    EXPECT_EQ(code->Declarations().declarations.at(0).name, QStringLiteral("G"));
}

// A module whose lines another code module changed finds its declarations and searches anew.
TEST(CodeModule, WhatAModuleKeepsIsDroppedWhenItsLinesChangeElsewhere) {
    auto text =
        std::make_shared<ModuleText>(NewModuleText(ModuleFileKind::Class, QStringLiteral("C"), false, false));
    text->code = {QStringLiteral("Public Sub A()"), QStringLiteral("    x = 1"), QStringLiteral("End Sub")};
    // hidden gets one entry for each code line.
    text->hidden.resize(text->code.size());
    const auto kept = std::make_shared<CodeModule>(text, std::weak_ptr<VBComponent>());
    const auto other = std::make_shared<CodeModule>(text, std::weak_ptr<VBComponent>());
    ASSERT_EQ(kept->ProcCountLines(QStringLiteral("A"), ProcKind::Proc), 3);
    int32_t sl = 1, sc = 1, el = -1, ec = -1;
    ASSERT_FALSE(kept->Find(QStringLiteral("needle"), sl, sc, el, ec));
    other->InsertLines(2, QStringLiteral("    needle = 2"));
    other->InsertLines(5, QStringLiteral("Private Sub B()\r\nEnd Sub"));
    // kept now sees A spanning 4 lines and B's body line at 5, its header line. Its scan and its
    // search match the changed lines.
    EXPECT_EQ(kept->ProcCountLines(QStringLiteral("A"), ProcKind::Proc), 4);
    EXPECT_EQ(kept->ProcBodyLine(QStringLiteral("B"), ProcKind::Proc), 5);
    EXPECT_EQ(describeScan(kept->Declarations()), freshScanOf(*kept));
    sl = 1, sc = 1, el = -1, ec = -1;
    EXPECT_TRUE(kept->Find(QStringLiteral("needle"), sl, sc, el, ec));
    EXPECT_EQ(sl, 2);
}

TEST(CodeModule, ProcedureLookupsFollowTheEnvironmentsRules) {
    auto code = fixtureModule(QStringLiteral("CAccount"));
    // The fixture's CAccount has 57 code lines, 25 of them in the declarations section.
    ASSERT_EQ(code->CountOfLines(), 57);
    EXPECT_EQ(code->CountOfDeclarationLines(), 25);
    struct Case {
        const char* name;
        ProcKind kind;
        int32_t start, body, count;
    } cases[] = {
        {"Balance", ProcKind::Get, 26, 28, 5}, {"Balance", ProcKind::Let, 31, 32, 7},
        {"name", ProcKind::Get, 38, 39, 4},    {"Deposit", ProcKind::Proc, 46, 47, 6},
        {"Reset", ProcKind::Proc, 52, 53, 6}, // the last procedure owns the lines after its End
    };
    // A start line can lie above the body line, which is the header itself. Balance's Get spans 26
    // to 30 (26 + 5), and its Let starts on the next line, 31. Reset's 52 + 6 - 1 = 57 reaches the
    // last line of the module.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(code->ProcStartLine(QString::fromLatin1(c.name), c.kind), c.start);
        EXPECT_EQ(code->ProcBodyLine(QString::fromLatin1(c.name), c.kind), c.body);
        EXPECT_EQ(code->ProcCountLines(QString::fromLatin1(c.name), c.kind), c.count);
    }
    // Balance has a Get and a Let but no Set, so asking for Set or Proc gives error 35: a lookup
    // needs the right name and the right kind.
    EXPECT_EQ(errorNumberOf([&] { code->ProcBodyLine(QStringLiteral("Balance"), ProcKind::Set); }), 35);
    EXPECT_EQ(errorNumberOf([&] { code->ProcBodyLine(QStringLiteral("Balance"), ProcKind::Proc); }), 35);
    EXPECT_EQ(errorNumberOf([&] { code->ProcBodyLine(QStringLiteral("GetTickCount"), ProcKind::Proc); }), 35)
        << "a Declare statement is no procedure";
    ProcKind kind = ProcKind::Proc;
    // ProcOfLine returns the name and sets the kind through its reference argument. A line in the
    // declarations section gives an empty name.
    EXPECT_EQ(code->ProcOfLine(27, kind), QStringLiteral("Balance"));
    EXPECT_EQ(kind, ProcKind::Get);
    EXPECT_EQ(code->ProcOfLine(10, kind), QString());
    // Deposit's header at 47 continues on 48, so no attribute line is counted between them. The é
    // and ô come through as the fixture's bytes decoded.
    EXPECT_EQ(code->Lines(47, 1), QStringLiteral("Public Function Deposit(ByVal Amount As Currency, _"));
    EXPECT_EQ(
        code->Lines(48, 1),
        QString::fromUtf8("                        Optional ByVal Memo As String = \"dépôt\") As Boolean"))
        << "attribute lines are not code lines, and bytes decode one to one";
}

TEST(CodeModule, MemberListOfAClass) {
    auto members = fixtureModule(QStringLiteral("CAccount"))->Members();
    struct Expected {
        const char* name;
        MemberType type;
        int32_t line;
        const char* description;
        int32_t helpId;
    } expected[] = {
        {"Changed", MemberType::Event, 4, "Raised after the balance changed", 0},
        {"MAX_ENTRIES", MemberType::Const, 16, "", 0},
        {"MIN_ENTRIES", MemberType::Const, 16, "", 0},
        {"GetTickCount", MemberType::Method, 18, "", 0},
        {"mBalance", MemberType::Variable, 22, "", 0},
        {"mEntries", MemberType::Variable, 23, "", 0},
        {"mCount", MemberType::Variable, 23, "", 0},
        {"Owner", MemberType::Variable, 24, "", -1}, // VB_VarHelpID = -1
        {"mName", MemberType::Variable, 25, "", 0},
        {"Balance", MemberType::Property, 28, "The current balance", 1001},
        {"Name", MemberType::Property, 39, "", 0},
        {"Deposit", MemberType::Method, 47, "Adds an amount; \"Memo\" is optional", 0},
        {"Reset", MemberType::Method, 53, "", 0},
    };
    // Members come in the order they are declared, one for each name, even when several share a
    // line (16 and 23). A property with a Get and a Let appears once, at its first header (Balance
    // at 28).
    ASSERT_EQ(members->Count(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 1; i <= members->Count(); ++i) {
        const auto& e = expected[i - 1];
        SCOPED_TRACE(e.name);
        const auto member = members->Item(i);
        EXPECT_EQ(member->Name(), QString::fromLatin1(e.name));
        EXPECT_EQ(member->Type(), e.type);
        EXPECT_EQ(member->CodeLocation(), e.line);
        EXPECT_EQ(member->Description(), QString::fromLatin1(e.description));
        EXPECT_EQ(member->HelpContextID(), e.helpId);
    }
    // Item finds members regardless of case. ProcedureID is optional: Balance has 0, and Deposit
    // has none.
    EXPECT_EQ(members->Item(QStringLiteral("balance"))->ProcedureID(), 0);
    EXPECT_FALSE(members->Item(QStringLiteral("Deposit"))->ProcedureID().has_value());
    EXPECT_EQ(errorNumberOf([&] { members->Item(QStringLiteral("Missing")); }), 9);
    // With 13 members, index 14 gives error 9; indices run from 1.
    EXPECT_EQ(errorNumberOf([&] { members->Item(14); }), 9);
}

TEST(CodeModule, EnumeratorAndHiddenFlags) {
    auto members = fixtureModule(QStringLiteral("CItems"))->Members();
    // The -4 and the hidden flag are read from the fixture class's own attribute lines.
    EXPECT_EQ(members->Item(QStringLiteral("NewEnum"))->ProcedureID(), -4);
    EXPECT_TRUE(members->Item(QStringLiteral("NewEnum"))->Hidden());
    EXPECT_EQ(members->Item(QStringLiteral("Item"))->ProcedureID(), 0);
    EXPECT_FALSE(members->Item(QStringLiteral("Item"))->Hidden());
    EXPECT_EQ(members->Item(QStringLiteral("IShape_Area"))->Type(), MemberType::Property);
}

TEST(CodeModule, MemberAttributesAreWrittenAfterTheDeclarationInTheEnvironmentsOrder) {
    auto code = newClass(QStringLiteral(
        "Option Explicit\r\nPublic Event Done()\r\nPrivate mX As Long\r\n\r\n"
        "Public Property Get Item(ByVal i As _\r\n    Long) As Long\r\n    Item = 1\r\nEnd Property\r\n"
        "Public Property Let Item(ByVal i As Long, ByVal v As Long)\r\nEnd Property\r\n"
        "Public Function NewEnum() As IUnknown\r\nEnd Function"));
    auto members = code->Members();
    auto item = members->Item(QStringLiteral("Item"));
    item->setProcedureID(0);
    item->setHelpContextID(7);
    item->setDescription(QStringLiteral("The \"item\""));
    auto newEnum = members->Item(QStringLiteral("NewEnum"));
    newEnum->setProcedureID(-4);
    newEnum->setHidden(true);
    members->Item(QStringLiteral("mX"))->setDescription(QStringLiteral("a variable"));
    members->Item(QStringLiteral("Done"))->setDescription(QStringLiteral("an event"));
    EXPECT_EQ(code->CountOfLines(), 12) << "attribute lines are not code lines";
    EXPECT_EQ(item->Description(), QStringLiteral("The \"item\""));
    EXPECT_EQ(item->HelpContextID(), 7);
    EXPECT_TRUE(newEnum->Hidden());
    // Setting the same values again must not add duplicate lines; the expected file has each
    // attribute once.
    item->setDescription(QStringLiteral("The \"item\""));
    newEnum->setHidden(true);
    const ModuleWriteResult written = code->Parent()->FileBytes();
    ASSERT_TRUE(written.bytes);
    // Each attribute goes under the last line of its declaration's statement ("Long) As Long" for
    // the continued Get), in the order Description, HelpID, UserMemId. The Let shares the member
    // but gets none. Variables take VB_VarDescription and events VB_Description, and the closing
    // CR LF is added when written.
    const QString expected = QStringLiteral(
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n  Persistable = 0  'NotPersistable\r\n"
        "  DataBindingBehavior = 0  'vbNone\r\n  DataSourceBehavior  = 0  'vbNone\r\n"
        "  MTSTransactionMode  = 0  'NotAnMTSObject\r\nEND\r\n"
        "Attribute VB_Name = \"Class1\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = "
        "True\r\n"
        "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n"
        "Option Explicit\r\n"
        "Public Event Done()\r\nAttribute Done.VB_Description = \"an event\"\r\n"
        "Private mX As Long\r\nAttribute mX.VB_VarDescription = \"a variable\"\r\n"
        "\r\n"
        "Public Property Get Item(ByVal i As _\r\n    Long) As Long\r\n"
        "Attribute Item.VB_Description = \"The \"\"item\"\"\"\r\nAttribute Item.VB_HelpID = 7\r\nAttribute "
        "Item.VB_UserMemId = 0\r\n"
        "    Item = 1\r\nEnd Property\r\n"
        "Public Property Let Item(ByVal i As Long, ByVal v As Long)\r\nEnd Property\r\n"
        "Public Function NewEnum() As IUnknown\r\n"
        "Attribute NewEnum.VB_UserMemId = -4\r\nAttribute NewEnum.VB_MemberFlags = \"40\"\r\n"
        "End Function\r\n");
    EXPECT_EQ(QString::fromLatin1(*written.bytes), expected);

    // Clearing removes the lines again.
    newEnum->setHidden(false);
    item->setHelpContextID(0);
    // Help id 0, a cleared procedure id and an empty description each remove their line, so no
    // Attribute Item. line is left.
    item->clearProcedureID();
    item->setDescription(QString());
    EXPECT_FALSE(
        QString::fromLatin1(*code->Parent()->FileBytes().bytes).contains(QLatin1String("Attribute Item.")));
    EXPECT_FALSE(
        QString::fromLatin1(*code->Parent()->FileBytes().bytes).contains(QLatin1String("MemberFlags")));
}

TEST(CodeModule, AttributesOfABracketedNameReadBackAndAreSetInPlace) {
    // The name holds '=', so it is written in brackets, yet Item finds it by its bare name a=b.
    auto code = newClass(QStringLiteral("Public Property Get [a=b]() As Long\r\nEnd Property"));
    auto member = code->Members()->Item(QStringLiteral("a=b"));
    member->setDescription(QStringLiteral("first"));
    member->setHelpContextID(5);
    EXPECT_EQ(member->Description(), QStringLiteral("first"));
    EXPECT_EQ(member->HelpContextID(), 5);
    // A second value replaces the attribute line where it stands; the file holds only "second" and
    // 6.
    member->setDescription(QStringLiteral("second"));
    member->setHelpContextID(6);
    EXPECT_EQ(member->Description(), QStringLiteral("second"));
    EXPECT_EQ(member->HelpContextID(), 6);
    const QString text = QString::fromLatin1(*code->Parent()->FileBytes().bytes);
    EXPECT_TRUE(text.endsWith(QLatin1String("Public Property Get [a=b]() As Long\r\n"
                                            "Attribute [a=b].VB_Description = \"second\"\r\n"
                                            "Attribute [a=b].VB_HelpID = 6\r\nEnd Property\r\n")))
        << text.toStdString();
}

TEST(CodeModule, AttributesFollowTheirLineWhenLinesMove) {
    auto code = newClass(QStringLiteral("Public Sub A()\r\nEnd Sub"));
    code->Members()->Item(QStringLiteral("A"))->setDescription(QStringLiteral("d"));
    // The text ends in CR LF, so two lines go in above A, moving its header to 3, and the
    // description follows it.
    code->InsertLines(1, QStringLiteral("Option Explicit\r\n"));
    EXPECT_EQ(code->Members()->Item(QStringLiteral("A"))->CodeLocation(), 3);
    EXPECT_EQ(code->Members()->Item(QStringLiteral("A"))->Description(), QStringLiteral("d"));
    code->ReplaceLine(3, QStringLiteral("Public Sub A(ByVal x As Long)"));
    EXPECT_EQ(code->Members()->Item(QStringLiteral("A"))->Description(), QStringLiteral("d"));
    // The header becomes a two-line statement followed by a body line. The attribute is written
    // after the continuation and before "x = y".
    code->ReplaceLine(3,
                      QStringLiteral("Public Sub A(ByVal x As Long, _\r\n    ByVal y As Long)\r\n    x = y"));
    EXPECT_TRUE(QString::fromLatin1(*code->Parent()->FileBytes().bytes)
                    .contains(QLatin1String(
                        "    ByVal y As Long)\r\nAttribute A.VB_Description = \"d\"\r\n    x = y\r\n")))
        << "after the replaced statement, with its continuation";
    // This removes A's whole declaration. With no member left, its attribute disappears from the
    // file as well.
    code->DeleteLines(3, 4);
    EXPECT_EQ(code->Members()->Count(), 0);
    EXPECT_FALSE(
        QString::fromLatin1(*code->Parent()->FileBytes().bytes).contains(QLatin1String("VB_Description")));
}

// A code line's number in the saved file counts the header, the module attributes and the member
// attribute lines above it, those an edit set aside too.
TEST(CodeModule, FileLinesCountTheLinesTheLineApiHides) {
    auto code = newClass(QStringLiteral("Option Explicit\r\n\r\nPublic Sub A()\r\nEnd Sub\r\n\r\n"
                                        "Public Function B() As Long\r\n    B = 1\r\nEnd Function"));
    code->Members()->Item(QStringLiteral("A"))->setDescription(QStringLiteral("a"));
    code->Members()->Item(QStringLiteral("A"))->setHelpContextID(7);
    code->Members()->Item(QStringLiteral("B"))->setDescription(QStringLiteral("b"));
    code->ReplaceLine(3, QStringLiteral("Public Sub A(ByVal x As Long)"));
    const int32_t header = code->FileLine(1) - 1;
    EXPECT_GT(header, 0);
    EXPECT_EQ(code->FileLine(7), header + 10) << "two attribute lines under A, one under B";
    // Every code line must read the same at the file line that FileLine gives for it.
    const QStringList file = QString::fromLatin1(*code->Parent()->FileBytes().bytes).split(QStringLiteral("\r\n"));
    for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
        SCOPED_TRACE(line);
        ASSERT_LE(code->FileLine(line), file.size());
        EXPECT_EQ(file[code->FileLine(line) - 1], code->Lines(line, 1));
    }
}

// A module an earlier writer gave a description with a line break: the attribute's text ends at the
// break, and the rest stands as a code line under the declaration. Setting the description writes the
// attribute on one line, even with the value it read; a line break set is written as a space.
TEST(CodeModule, ACutDescriptionIsReadAsCutAndWrittenWhole) {
    QTemporaryDir folder;
    // A project file naming one class, whose Zip_Code description is broken across two lines.
    idetest::writeBytes(folder.filePath(QStringLiteral("P.vbp")), "Type=Exe\r\nClass=CZip; CZip.cls\r\n");
    idetest::writeBytes(folder.filePath(QStringLiteral("CZip.cls")),
                        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                        "Attribute VB_Name = \"CZip\"\r\n"
                        "Public Property Get Zip_Code() As String\r\n"
                        "Attribute Zip_Code.VB_Description = \"Line one\r\n"
                        "Line two\"\r\n"
                        "End Property\r\n"
                        "Public Property Get City() As String\r\n"
                        "Attribute City.VB_Description = \"Whole\"\r\n"
                        "End Property\r\n");
    auto project = VBProject::Open(folder.filePath(QStringLiteral("P.vbp")));
    ASSERT_TRUE(project);
    const auto code = project->VBComponents()->Item(QStringLiteral("CZip"))->CodeModule();
    const auto zip = code->Members()->Item(QStringLiteral("Zip_Code"));
    // The description stops at the break and is flagged as cut. Its remainder, "Line two" with the
    // quote, becomes the code line right after the header.
    EXPECT_TRUE(zip->DescriptionCut());
    EXPECT_EQ(zip->Description(), QStringLiteral("Line one"));
    EXPECT_EQ(code->Lines(zip->CodeLocation() + 1, 1), QStringLiteral("Line two\""));
    EXPECT_FALSE(code->Members()->Item(QStringLiteral("City"))->DescriptionCut());

    // Setting the description, even to the text just read, clears the flag and writes the quote
    // closed. The leftover line stays a code line below it.
    zip->setDescription(QStringLiteral("Line one"));
    EXPECT_FALSE(zip->DescriptionCut());
    code->Members()->Item(QStringLiteral("City"))->setDescription(QStringLiteral("Line one\r\nLine two"));
    const QString text = QString::fromLatin1(*code->Parent()->FileBytes().bytes);
    EXPECT_TRUE(
        text.contains(QLatin1String("Attribute Zip_Code.VB_Description = \"Line one\"\r\nLine two\"\r\n")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QLatin1String("Attribute City.VB_Description = \"Line one Line two\"\r\nEnd Property")))
        << text.toStdString();
}

// An edit that takes away the line a member's attributes stand under: the attributes stay the member's.
struct AttributeEditCase {
    const char* name;
    std::function<void(CodeModule&)> edit;
    const char* code; // the code part of the file written afterwards, attribute lines included
};

const AttributeEditCase kAttributeEdits[] = {
    {"CommentedOutHeaderGivesThemToTheFirstRemaining",
     [](CodeModule& code) {
         // Prefixing an apostrophe turns the header into a comment; adding a char16_t to a QString
         // gives a QString.
         code.ReplaceLine(1, u'\'' + code.Lines(1, 1));
         code.ReplaceLine(2, QStringLiteral("'End Property"));
     },
     "'Public Property Let Item(ByVal v As Long)\r\n'End Property\r\n"
     "Public Property Get Item() As Long\r\n"
     "Attribute Item.VB_Description = \"d\"\r\nAttribute Item.VB_UserMemId = 0\r\n"
     "End Property\r\n"},
    {"DeletedHeaderGivesThemToTheFirstRemaining", [](CodeModule& code) { code.DeleteLines(1, 2); },
     "Public Property Get Item() As Long\r\n"
     "Attribute Item.VB_Description = \"d\"\r\nAttribute Item.VB_UserMemId = 0\r\n"
     "End Property\r\n"},
    {"TheFirstInTheFileWhenWritten",
     [](CodeModule& code) {
         code.ReplaceLine(1, u'\'' + code.Lines(1, 1));
         code.InsertLines(1, QStringLiteral("Public Property Set Item(ByVal v As Object)\r\nEnd Property"));
     },
     "Public Property Set Item(ByVal v As Object)\r\n"
     "Attribute Item.VB_Description = \"d\"\r\nAttribute Item.VB_UserMemId = 0\r\n"
     "End Property\r\n'Public Property Let Item(ByVal v As Long)\r\nEnd Property\r\n"
     "Public Property Get Item() As Long\r\nEnd Property\r\n"},
    {"DroppedWithTheLastDeclaration",
     [](CodeModule& code) {
         code.ReplaceLine(1, u'\'' + code.Lines(1, 1));
         code.ReplaceLine(3, u'\'' + code.Lines(3, 1));
     },
     "'Public Property Let Item(ByVal v As Long)\r\nEnd Property\r\n"
     "'Public Property Get Item() As Long\r\nEnd Property\r\n"},
};

class AttributeEdits : public ::testing::TestWithParam<AttributeEditCase> {};

TEST_P(AttributeEdits, KeepThemWithTheirMember) {
    auto code = newClass(QStringLiteral("Public Property Let Item(ByVal v As Long)\r\nEnd Property\r\n"
                                        "Public Property Get Item() As Long\r\nEnd Property"));
    auto item = code->Members()->Item(QStringLiteral("Item"));
    item->setProcedureID(0);
    item->setDescription(QStringLiteral("d"));
    GetParam().edit(*code);
    const QString text = QString::fromLatin1(*code->Parent()->FileBytes().bytes);
    // Drops everything up to and including the last module attribute line, whose text and CR LF
    // make 30 characters, so only the code part is compared.
    EXPECT_EQ(text.mid(text.indexOf(QLatin1String("Attribute VB_Exposed = False\r\n")) + 30),
              QLatin1String(GetParam().code));
    const auto members = code->Members();
    // Once some declaration remains, the member still carries its description.
    if (members->Count() > 0) {
        EXPECT_EQ(members->Item(QStringLiteral("Item"))->Description(), QStringLiteral("d"));
    }
}

// Each instance is named after its case, so a failure shows which edit it came from.
INSTANTIATE_TEST_SUITE_P(Edits, AttributeEdits, ::testing::ValuesIn(kAttributeEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// An earlier version could leave a member's attribute line under another line while the member's
// declaration carries the attribute too. Once the line it stands under is edited the stray line
// belongs to the member again, and the member's attribute is written once: the declaration's.
TEST(CodeModule, AStrayAttributeLineOfAnEarlierVersionIsWrittenOnce) {
    // The loose attribute line above F's header is tried with F's own value and with another
    // value. Either way, only the declaration's "d" may be written.
    const char* const strays[] = {"\"d\"", "\"left over\""};
    for (const char* stray : strays) {
        SCOPED_TRACE(stray);
        QTemporaryDir dir;
        idetest::writeBytes(dir.filePath(QStringLiteral("P.vbp")), "Type=Exe\r\nClass=C; C.cls\r\n");
        idetest::writeBytes(dir.filePath(QStringLiteral("C.cls")),
                            QByteArray("VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                                       "Attribute VB_Name = \"C\"\r\nOption Explicit\r\n"
                                       "Attribute F.VB_Description = ") +
                                stray +
                                "\r\nPublic Function F() As Long\r\nAttribute F.VB_Description = \"d\"\r\n"
                                "End Function\r\n");
        QString error;
        auto project = VBProject::Open(dir.filePath(QStringLiteral("P.vbp")), &error);
        ASSERT_TRUE(project) << error.toStdString();
        auto code = project->VBComponents()->Item(QStringLiteral("C"))->CodeModule();
        code->ReplaceLine(1, QStringLiteral("Option Explicit ' checked"));
        const QString text = QString::fromLatin1(*code->Parent()->FileBytes().bytes);
        // Only one attribute line for F appears in the written file.
        EXPECT_EQ(text.count(QLatin1String("Attribute F.")), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(
            "Public Function F() As Long\r\nAttribute F.VB_Description = \"d\"\r\nEnd Function\r\n")))
            << text.toStdString();
    }
}

} // namespace
