/*
 * Tests the generated-text checker in two ways. Small inline texts in tables are each expected to
 * give a set number of findings, and every golden file under the source tree's tests/golden folder
 * is expected to give none. Golden files are found by recursive, sorted folder walks and read as
 * Latin-1. A Context is then built from them: names from the support module, record and enum types
 * from the standard modules, and implemented interfaces from the classes, plus, for fragments, the
 * class modules' names and the procedures that drop the collection. Each golden check merges the
 * findings of Check with those of CheckModuleText or CheckFragmentText, and Shown prints them when
 * a count is wrong.
 */
#include "GeneratedTextChecker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using generatedtext::Check;
using generatedtext::CheckFragmentText;
using generatedtext::CheckModuleText;
using generatedtext::Context;
using generatedtext::Finding;

// Joins a path below tests/golden onto the directory the VX_SOURCE_DIR macro names, so "classes"
// becomes <source>/tests/golden/classes.
QString Golden(const QString& relative) {
    return QStringLiteral(VX_SOURCE_DIR "/tests/golden/") + relative;
}

// A file that cannot be opened gives an empty string rather than a failure, so a missing golden
// file shows up only through what the checks then find or miss. Bytes are taken as Latin-1, one
// character per byte.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// Walks the folder and all its subfolders for files matching the one wildcard pattern. The sort
// gives the checks, and so their traces, a fixed order for the same set of files.
QStringList Files(const QString& folder, const QString& pattern) {
    QStringList files;
    QDirIterator it(Golden(folder), {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// One line per finding: two spaces, the procedure, a colon and the text, so a failed count prints
// what was actually found. An empty list gives an empty string.
std::string Shown(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += "  " + f.procedure.toStdString() + ": " + f.what.toStdString() + "\n";
    return text;
}

// The support module's public names, and what the generated classes declare for their fragments.
Context SupportContext() {
    Context context;
    generatedtext::AddModuleNames(context, generatedtext::Split(ReadText(Golden("modVexlane.bas"))));
    // The standard modules the designed projects declare their record types in.
    for (const QString& path : Files(QStringLiteral("classes"), QStringLiteral("*.bas"))) {
        // Each module is split once and fed to both adders, so a record or enum type declared in
        // any standard module under classes is known to every text checked with this context.
        const auto module = generatedtext::Split(ReadText(path));
        generatedtext::AddRecordTypes(context, module);
        generatedtext::AddEnumTypes(context, module);
    }
    // The interfaces the golden classes implement.
    for (const QString& folder : {QStringLiteral("classes"), QStringLiteral("updates")})
        for (const QString& path : Files(folder, QStringLiteral("*.cls")))
            generatedtext::AddImplemented(context, generatedtext::Split(ReadText(path)));
    return context;
}

// Starts from the support context, since fragments are checked with all it holds, then sets
// fieldsDeclaredElsewhere and adds the names of every class module under classes.
Context FragmentContext() {
    Context context = SupportContext();
    context.fieldsDeclaredElsewhere = true;
    for (const QString& path : Files(QStringLiteral("classes"), QStringLiteral("*.cls"))) {
        const auto module = generatedtext::Split(ReadText(path));
        generatedtext::AddModuleNames(context, module);
        // One line that DropsCollectionLine accepts is enough to put the procedure into droppers,
        // under the form Word gives its name.
        for (const auto& p : module.procedures)
            for (const QString& line : p.body)
                if (generatedtext::DropsCollectionLine(line))
                    context.droppers.insert(generatedtext::Word(p.name));
    }
    return context;
}

// A fragment enumerates when it belongs to a keyed kind: the kind its name gives, else its folder's.
bool FragmentEnumerates(const QString& path) {
    // The regex is built once per process and is matched on the file name only, not the folder.
    // Its first "kind" plus digit decides: kind1, kind2 or kind5 enumerates and kind3 does not,
    // and kind10 counts as kind1 because only one digit is captured. The folder test below is
    // reached only when the name has no kind digit at all.
    static const QRegularExpression kind(QStringLiteral(R"(kind(\d))"));
    const auto match = kind.match(QFileInfo(path).fileName());
    if (match.hasMatch())
        return QStringLiteral("125").contains(match.captured(1));
    // A forward slash is enough here because Qt hands out paths with "/" separators on every
    // platform.
    return path.contains(QLatin1String("/keylistcode/"));
}

// --- the checker itself, on small texts that carry each fault ----------------------------------------

struct CheckerCase {
    const char* name;
    const char* text;
    // The third argument to Check. The three enumerator cases set it and all others leave it
    // false.
    bool enumerates;
    // The expected number of findings of any rule, not just the rule the case is named for.
    int findings;
};

// Most cases come in pairs that break and keep one rule. A DoRaiseError under On Error Resume Next
// is flagged, but not once On Error GoTo 0 switches the handler off. A raise inside a handler is
// flagged only when a plain GoTo, or a label jumped to while the handler is on, can reach it as
// well as an error.
const CheckerCase kCheckerCases[] = {
    {"RaiseUnderResumeNext",
     "Public Function Head() As Long\nOn Error Resume Next\n\tDoRaiseError 28500, \"x\"\nEnd Function\n",
     false, 1},
    {"RaiseAfterHandlerIsSwitchedOff",
     "Public Function Head() As Long\nOn Error Resume Next\n\tOn Error GoTo 0\n\tDoRaiseError 28500, "
     "\"x\"\nEnd "
     "Function\n",
     false, 0},
    {"RaiseInAHandlerOnlyAnErrorReaches",
     "Public Function Add() As Long\n\tOn Error GoTo ehAdd\n\tExit Function\nehAdd:\n\tDoRaiseError 28502, "
     "\"x\"\nEnd Function\n",
     false, 0},
    {"RaiseInAHandlerAlsoReachedByGoTo",
     "Public Function Add() As Long\n\tOn Error GoTo ehAdd\n\tIf Add = 0 Then GoTo ehAdd\n\tExit "
     "Function\nehAdd:\n\tDoRaiseError 28502, \"x\"\nEnd Function\n",
     false, 1},
    {"RaiseAtALabelReachedWhileTheHandlerIsOn",
     "Public Function Add() As Long\n\tOn Error GoTo ehAdd\n\tGoTo BadUnique\nBadUnique:\n\tDoRaiseError "
     "28501, "
     "\"x\"\nehAdd:\nEnd Function\n",
     false, 1},
    {"UndeclaredName", "Public Property Get Note() As String\n\tNote = DataArr(Index).Note\nEnd Property\n",
     false, 1},
    {"DeclaredEverywhere",
     "Private DataArr() As Long\nPublic Property Get Note(ByVal Index As Long) As String\nDim i As Long\n\ti "
     "= "
     "Index\n\tNote = DataArr(i).Note & err28500\nEnd Property\n",
     false, 0},
    {"ChangeKeepsTheEnumerator",
     "Public Property Set Item(ByVal Index As Long, Item As Object)\n\tSet DataArr(Index).Item = Item\nEnd "
     "Property\n",
     true, 1},
    {"ChangeDropsTheEnumeratorThroughACall",
     "Public Sub Clear()\n\tSet mCollection = Nothing\nEnd Sub\nPublic Sub Load()\n\tClear\n\tmCount = "
     "1\nEnd "
     "Sub\n",
     true, 0},
    {"EnumeratorWithKeys",
     "Public Function NewEnum() As IUnknown\n\tmCollection.Add DataArr(1).Item, DataArr(1).Key\nEnd "
     "Function\n",
     true, 1},
};

class CheckerCases : public ::testing::TestWithParam<CheckerCase> {};

TEST_P(CheckerCases, FlagsTheFault) {
    const CheckerCase& c = GetParam();
    // The context knows only these five lower-case names, so every other identifier must be
    // declared in the case text itself. UndeclaredName gets its one finding from Index, which
    // nothing supplies, while DeclaredEverywhere declares Index as a parameter and i with Dim.
    Context context;
    for (const char* name : {"dataarr", "mcollection", "mcount", "err28500", "doraiseerror"})
        context.names.insert(QString::fromLatin1(name));
    const auto findings = Check(QString::fromLatin1(c.text), context, c.enumerates);
    // The cast avoids a signed/unsigned comparison. On a mismatch, the streamed findings show what
    // was found instead.
    EXPECT_EQ(static_cast<int>(findings.size()), c.findings) << Shown(findings);
}

// The lambda names each instance after its case, so a failure reads as
// Texts/CheckerCases.FlagsTheFault/<case name>.
INSTANTIATE_TEST_SUITE_P(Texts, CheckerCases, ::testing::ValuesIn(kCheckerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules over whole texts: record fields, attribute lines, names declared once.
struct TextCase {
    const char* name;
    const char* text;
    int findings;
};

// Stands in for {R} in the case texts: a record TUdt with the fields Key and Item and the array
// Cells, and DataArr as an array of it. So any other field named on DataArr(...) counts as a
// removed field.
constexpr const char* kRecord =
    "Private Type TUdt\n\tKey As String\n\tItem As Variant\n\tCells() As Long\nEnd "
    "Type\nPrivate DataArr() As TUdt\n";

const TextCase kTextCases[] = {
    {"RecordFieldsNamed",
     "{R}Public Sub A(i As Long)\n\tDataArr(i).Key = DataArr(i + (1)).Item\n\tX = "
     "UBound(DataArr(1).Cells)\nEnd Sub\n",
     0},
    {"RemovedFieldNamed", "{R}Public Sub A()\n\tnOffset = VarPtr(DataArr(1).Nickname)\nEnd Sub\n", 1},
    {"RemovedFieldInAWithBlock",
     "{R}Public Sub A()\n\tWith DataArr(1)\n\t\t.Key = \"a\"\n\t\tIf .Nickname = x.Key Then .Item = "
     "0.5\n\t\tWith .Item\n\t\t\t.Anything = 1\n\t\tEnd With\n\tEnd With\nEnd Sub\n",
     1},
    {"AFieldOfAnotherWithIsNotTheRecords",
     "{R}Public Sub A()\n\tWith DataArr(1).Item\n\t\t.Anything = 1\n\tEnd With\nEnd Sub\n", 0},
    {"AttributeUnderItsDeclaration",
     "VERSION 1.0 CLASS\nBEGIN\nEND\nAttribute VB_Name = \"C\"\nPublic Event Done()\nAttribute "
     "Done.VB_Description = \"d\"\nPublic Property Get Item(ByVal i As _\n Long) As Long\nAttribute "
     "Item.VB_UserMemId = 0\nAttribute Item.VB_HelpID = 1\nEnd Property\n",
     0},
    {"AttributeUnderACommentedOutHeader",
     "Attribute VB_Name = \"C\"\n'Public Property Let Item(ByVal v As Long)\nAttribute Item.VB_UserMemId = "
     "0\n'End Property\n",
     1},
    {"AttributeUnderAnotherMember",
     "Public Property Get Item() As Long\nAttribute Key.VB_UserMemId = 0\nEnd Property\n", 1},
    {"ModuleAttributeAmongTheCode", "Option Explicit\nAttribute VB_Exposed = False\n", 1},
    {"NameDeclaredTwice",
     "Private mlClassDebugID As Long\nPrivate mlClassDebugID As Long\nPublic Property Get A() As Long\nEnd "
     "Property\nPublic Property Let A(v As Long)\nEnd Property\n",
     1},
    {"VariableNamedAsAProcedure", "Private Clear As Long\nPublic Sub Clear()\nEnd Sub\n", 1},
    {"AttributeStringCutOverLines",
     "Public Property Get Zip_Code() As String\nAttribute Zip_Code.VB_Description = \"Line one\nLine "
     "two\"\nEnd Property\n",
     1},
    {"AttributeStringWithQuotesInIt",
     "Public Property Get Zip_Code() As String\nAttribute Zip_Code.VB_Description = \"Say \"\"hi\"\"\"\nEnd "
     "Property\n",
     0},
};

class TextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCases, FlagsTheFault) {
    // The placeholder is swapped for the record before checking, so record cases read as if TUdt
    // and DataArr were declared at the top of the module.
    QString text = QString::fromLatin1(GetParam().text);
    text.replace(QLatin1String("{R}"), QLatin1String(kRecord));
    const auto findings = CheckModuleText(text);
    EXPECT_EQ(static_cast<int>(findings.size()), GetParam().findings) << Shown(findings);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextCases, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fragments of different designs stand in one file: each is read against its own record type.
TEST(FragmentText, EachFragmentAgainstItsOwnRecord) {
    // Three fragments share one text, each opened by a #### kind line. Kind 2's record has only
    // Item, so A's DataArr(1).Key is the single finding: kind 1's Key does not carry over into
    // kind 2. Kind 3 declares no record, so its DataArr(1).Any is left unchecked.
    const QString text = QStringLiteral(
        "#### kind 1\nPrivate Type AUdt\n\tKey As String\nEnd Type\nPrivate DataArr() As AUdt\n"
        "#### kind 2\nPrivate Type BUdt\n\tItem As String\nEnd Type\nPrivate DataArr() As BUdt\n"
        "Public Sub A()\n\tDataArr(1).Key = 1\nEnd Sub\n#### kind 3\nPublic Sub B()\n\tDataArr(1).Any = "
        "1\nEnd "
        "Sub\n");
    const auto findings = CheckFragmentText(text);
    // ASSERT rather than EXPECT, so findings[0] is read only when exactly one finding exists.
    ASSERT_EQ(findings.size(), 1u) << Shown(findings);
    EXPECT_EQ(findings[0].procedure, QStringLiteral("A"));
}

// Section bodies of a design are read against the record its DataInit body shows; another design's are not.
TEST(FragmentText, SectionBodiesAgainstTheirDesignsRecord) {
    // Sections are headed "'=== <design> <section>: <n> lines" and end in CRLF. The Names DataInit
    // body lists Item and Key, so Names SortBy's DataArr(1).Draft is flagged. The Lookup design
    // shows no DataInit, so its Weight is not checked.
    const QString text =
        QStringLiteral("'=== Names DataInit: 2 lines\r\n\t\tItem As Variant\r\n\t\tKey As "
                       "String\r\n'=== Names SortBy: 2 lines\r\n\tCase \"draft\"\r\n\t\tnOffset = "
                       "VarPtr(DataArr(1).Draft)\r\n'=== Lookup SortBy: 1 lines\r\n\t\tnOffset = "
                       "VarPtr(DataArr(1).Weight)\r\n");
    const auto findings = CheckFragmentText(text);
    ASSERT_EQ(findings.size(), 1u) << Shown(findings);
    // The finding is attributed to the section header's design and section, not to a procedure
    // name inside the body.
    EXPECT_EQ(findings[0].procedure, QStringLiteral("Names SortBy"));
}

// --- the rules on keys, array fields, records, value types, events and implemented interfaces, each on a
// text that breaks it and one that keeps it ---

struct RuleCase {
    const char* name;
    const char* text;
    const char* rule; // the start of the finding's text
    // Only findings of this rule are counted; other findings in the same text are ignored.
    int findings;
};

// Cases for one rule sit together, with breaking texts before keeping ones.
// TheTextOfALongKeyInAString copies the Long key into sKey before Len and StrPtr, so nothing is
// flagged. RecordArrayMemberCopied finds two: the assignment from .CopyItemValue and the Case that
// returns mStamps as a Variant. In SetOfObjects, Reset's parameter mCount As Object shadows the
// Long field of that name, so Set mCount is allowed. SetOfObjectsWithALibrarysName shows that a
// library prefix alone does not make a value type.
const RuleCase kRuleCases[] = {
    {"LenOfALongKey",
     "Private Function HashCodeCalc(Key As Long) As Long\n\tstrLen = Len(Key)\nEnd Function\n",
     "reads the characters of a key", 1},
    {"StrPtrOfAnOptionalDateKey",
     "Public Function Add(Item As Variant, Optional Key As Date) As Long\n\tp = StrPtr( Key )\nEnd "
     "Function\n",
     "reads the characters of a key", 1},
    {"LenOfAStringKey",
     "Private Function HashCodeCalc(Key As String) As Long\n\tstrLen = Len(Key)\nEnd Function\n",
     "reads the characters of a key", 0},
    {"TheTextOfALongKeyInAString",
     "Private Function HashCodeCalc(Key As Long) As Long\nDim sKey As String\n\tsKey = Key: strLen = "
     "Len(sKey)\n\tp = StrPtr(sKey)\nEnd Function\n",
     "reads the characters of a key", 0},
    {"VarPtrOfAnArrayField",
     "Private Type TUdt\n\tScores() As Long\n\tNote As String\nEnd Type\nPublic Function SortBy() As "
     "Boolean\n\tnOffset = VarPtr(DataArr(1).Scores)\nEnd Function\n",
     "takes VarPtr of an array field", 1},
    {"VarPtrOfAValueField",
     "Private Type TUdt\n\tScores() As Long\n\tNote As String\nEnd Type\nPublic Function SortBy() As "
     "Boolean\n\tnOffset = VarPtr(DataArr(1).Note)\nEnd Function\n",
     "takes VarPtr of an array field", 0},
    {"RecordMemberReadFromTheBag",
     "Private mStamp As TRec\nPublic Sub ReadProperties(PropBag As VXPropertyBag)\n\tmStamp = "
     "PropBag.ReadProperty(\"Stamp\")\nEnd Sub\n",
     "passes a record through a Variant", 1},
    {"ArrayOfRecordsWrittenToTheBag",
     "Public Sub WriteProperties(PropBag As VXPropertyBag)\nDim WhenArr() As TRec\n\tPropBag.WriteProperty "
     "\"\", WhenArr, , nCount + 1\nEnd Sub\n",
     "passes a record through a Variant", 1},
    {"RecordFieldWrittenToTheBag",
     "Private Type TUdt\n\tWhen As TRec\nEnd Type\nPublic Sub WriteProperties(PropBag As "
     "VXPropertyBag)\n\tPropBag.WriteProperty \"\", .When, , nCount + 1\nEnd Sub\n",
     "passes a record through a Variant", 1},
    {"RecordArrayMemberCopied",
     "Private mStamps() As TRec\nPublic Sub CopyFrom(oOriginal As Object)\n\tmStamps = "
     ".CopyItemValue(5)\nEnd "
     "Sub\nPublic Function CopyItemValue(ByVal ItemNumber As Long) As Variant\n\tSelect Case "
     "ItemNumber\n\tCase 5: CopyItemValue = mStamps\n\tEnd Select\nEnd Function\n",
     "passes a record through a Variant", 2},
    {"RecordArrayFieldThroughTheBag",
     "Private Type TUdt\n\tWhens() As TRec\nEnd Type\nPublic Sub ReadProperties(PropBag As "
     "VXPropertyBag)\n\tIf IsArray(PropBag.ReadProperty(\"\", , nCount + 1)) Then .Whens = "
     "PropBag.ReadProperty(\"\", , nCount + 1)\n\tPropBag.WriteProperty \"\", .Whens, , nCount + 1\nEnd "
     "Sub\n",
     "passes a record through a Variant", 2},
    {"FieldsOfARecordAndOfTheClassRecord",
     "Private Type TUdt\n\tWhen As TRec\n\tKey As String\nEnd Type\nPrivate DataArr() As TUdt\nPublic "
     "Sub WriteProperties(PropBag As VXPropertyBag)\n\tPropBag.WriteProperty \"\", .When.Day, , "
     "1\n\tDataArr(i).Key = .CopyItemValue(i, 1)\nEnd Sub\n",
     "passes a record through a Variant", 0},
    {"PublicLetTakesARecord", "Public Property Let Stamp(Stamp As TRec)\nEnd Property\n",
     "Public procedure with the record type", 1},
    {"ProcedureWithoutScopeReturnsRecords",
     "Property Get When(vKeyIndex As Variant) As TRec()\nEnd Property\n",
     "Public procedure with the record type", 1},
    {"FriendAndPrivateTakeRecords",
     "Friend Property Let Stamp(Stamp As TRec)\nEnd Property\nPrivate Function Copy(ByRef r As TRec) As "
     "TRec\nEnd Function\n",
     "Public procedure with the record type", 0},
    {"StandardModuleTakesARecord", "Attribute VB_Name = \"modR\"\nPublic Sub Take(r As TRec)\nEnd Sub\n",
     "Public procedure with the record type", 0},
    {"SetOfALibraryValue",
     "Private mBackColor As OLE_COLOR\nPublic Property Set BackColor(BackColor As OLE_COLOR)\n\tSet "
     "mBackColor = BackColor\nEnd Property\nPublic Property Get BackColor() As OLE_COLOR\n\tSet BackColor "
     "= mBackColor\nEnd Property\n",
     "Set of", 2},
    {"SetOfAnEnumAndOfARecord",
     "Private mColour As eColour, mStamp As TRec\nPublic Sub Reset()\n\tIf True Then Set mColour = "
     "Nothing\n\tSet mStamp = Nothing\nEnd Sub\n",
     "Set of", 2},
    {"SetOfLibraryValuesWithTheLibrarysName",
     "Private mBackColor As stdole.OLE_COLOR\nPublic Property Set Align(Align As "
     "VBRUN.AlignmentConstants)\n\tSet "
     "mBackColor = Nothing\n\tSet Align = Nothing\nEnd Property\nPublic Function Compare() As "
     "VBA.VbCompareMethod\n\tSet Compare = Nothing\nEnd Function\n",
     "Set of", 3},
    {"SetOfObjectsWithALibrarysName",
     "Private mFont As stdole.StdFont, mOther As Other.OLE_COLOR\nPublic Sub Reset()\n\tSet mFont = "
     "Nothing: Set mOther = Nothing\nEnd Sub\n",
     "Set of", 0},
    {"FriendEvent", "Friend Event Renamed(ByVal sName As String)\nPublic Event Done()\nEvent Moved()\n",
     "Friend event", 1},
    {"ImplementedInterfaceMembersWithUnderscores",
     "Attribute VB_Name = \"I_Shape\"\nPublic Top_Y As Long, Left As Long\nPublic Event Was_Drawn()\nPublic "
     "Property Get Side_Length() As Long\nEnd Property\nSub Draw_It()\nEnd Sub\nPrivate Sub "
     "IVXPropertyBag_InitProperties()\nEnd Sub\nFriend Sub Re_Size()\nEnd Sub\nPublic Sub Move()\nEnd Sub\n",
     "public member with \"_\"", 3},
    {"InterfaceNobodyImplements",
     "Attribute VB_Name = \"I_Other\"\nPublic Property Get Side_Length() As Long\nEnd Property\n",
     "public member with \"_\"", 0},
    {"SetOfObjects",
     "Private mFont As StdFont, mCount As Long\nPublic Sub Reset(ByVal mCount As Object)\nDim v As "
     "Variant\n\tSet mFont = Nothing: Set v = mFont\n\tSet mCount = Nothing\nEnd Sub\n",
     "Set of", 0},
};

class RuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCases, FlagsTheFault) {
    const RuleCase& c = GetParam();
    Context context;
    // Lower-case entries that the TRec, eColour and I_Shape written in the case texts are expected
    // to match.
    context.recordTypes.insert(QStringLiteral("trec"));
    context.enumTypes.insert(QStringLiteral("ecolour"));
    context.implemented.insert(QStringLiteral("i_shape"));
    int found = 0;
    // The enumerator rules are left off for every rule case.
    for (const Finding& f : Check(QString::fromLatin1(c.text), context, false))
        if (f.what.startsWith(QLatin1String(c.rule)))
            ++found;
    EXPECT_EQ(found, c.findings);
}

INSTANTIATE_TEST_SUITE_P(Texts, RuleCases, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- every golden text -------------------------------------------------------------------------------

// The modules as first written and as updated in place.
QStringList GoldenModuleFiles() {
    // Both trees are listed with classes first; each list is sorted on its own, not the two
    // together.
    return Files(QStringLiteral("classes"), QStringLiteral("*.cls")) +
           Files(QStringLiteral("updates"), QStringLiteral("*.cls"));
}

TEST(GoldenModules, KeepTheirPromises) {
    const Context support = SupportContext();
    const QStringList modules = GoldenModuleFiles();
    ASSERT_FALSE(modules.isEmpty());
    // The support module itself is checked too, with the same context as the classes.
    for (const QString& path : modules + QStringList{Golden("modVexlane.bas")}) {
        SCOPED_TRACE(path.toStdString());
        const QString text = ReadText(path);
        // A module is checked under the enumerator rules exactly when its text contains
        // mCollection.Add.
        auto findings = Check(text, support, text.contains(QLatin1String("mCollection.Add")));
        const auto whole = CheckModuleText(text);
        // Per-procedure and whole-text findings go into one list, so a single expectation covers
        // both checkers.
        findings.insert(findings.end(), whole.begin(), whole.end());
        EXPECT_TRUE(findings.empty()) << Shown(findings);
    }
}

// The class's debug block with the apostrophes of its code lines removed, as the user switches debug
// mode on; the counter the block asks for in a global module is declared there.
QString WithDebugModeOn(const QString& text) {
    // Splitting on CRLF assumes the golden files keep Windows line ends. With bare LF the whole
    // file is one line, the exact-line search below fails, and an empty string comes back.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The debug block starts at this exact commented switch line. A module without it gives an
    // empty string, which the caller skips.
    qsizetype i = lines.indexOf(QStringLiteral("'#Const VXDebugMode = 1"));
    if (i < 0)
        return QString();
    // From the switch on, lines starting with '# or 'Private lose their apostrophe, so 'Private
    // mlClassDebugID As Long becomes a declaration, while other commented lines stay comments. The
    // test reads the unchanged line, so '#End If is uncommented too before the loop stops.
    for (; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (line.startsWith(QLatin1String("'#")) || line.startsWith(QLatin1String("'Private ")))
            lines[i] = line.mid(1);
        if (line == QLatin1String("'#End If"))
            break;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The support module with its own debug switch on, which the classes' debug code calls into.
Context DebugSupportContext() {
    QString text = ReadText(Golden("modVexlane.bas"));
    // The match includes the preceding newline, so only a switch at the start of a line is turned
    // on. With CRLF endings the CR sits before the \n and is left untouched. Only the module's
    // names are taken into the context, not its record, enum or interface types.
    text.replace(QLatin1String("\n'#Const VXDebugMode = 1"), QLatin1String("\n#Const VXDebugMode = 1"));
    Context context;
    generatedtext::AddModuleNames(context, generatedtext::Split(text));
    return context;
}

TEST(GoldenModules, CompileInDebugModeWithEachNameDeclaredOnce) {
    int switched = 0;
    for (const QString& path : GoldenModuleFiles()) {
        SCOPED_TRACE(path.toStdString());
        const QString text = WithDebugModeOn(ReadText(path));
        if (text.isEmpty())
            continue;
        ++switched;
        // Uncommenting must leave the switch as a line of its own between CRLFs.
        ASSERT_TRUE(text.contains(QLatin1String("\r\n#Const VXDebugMode = 1\r\n")));
        const auto name = QRegularExpression(QStringLiteral("Attribute VB_Name = \"(\\w+)\"")).match(text);
        Context context = DebugSupportContext();
        // Declares the global counter: g followed by the module's VB_Name in lower case, so
        // VB_Name "CItems" would give gcitems.
        context.names.insert(QStringLiteral("g") + name.captured(1).toLower());
        auto findings = Check(text, context, false);
        const auto whole = CheckModuleText(text);
        findings.insert(findings.end(), whole.begin(), whole.end());
        EXPECT_TRUE(findings.empty()) << Shown(findings);
        // Switching debug mode on must not leave a second declaration of the class's debug ID.
        EXPECT_EQ(generatedtext::CodeLines(text).count(QStringLiteral("Private mlClassDebugID As Long")), 1);
    }
    // More than ten modules must carry the block, so a change to the marker line that made every
    // module skip cannot pass unnoticed.
    EXPECT_GT(switched, 10);
}

TEST(GoldenFragments, KeepTheirPromises) {
    const Context context = FragmentContext();
    const QStringList fragments = Files(QStringLiteral("generators"), QStringLiteral("*.txt"));
    ASSERT_FALSE(fragments.isEmpty());
    for (const QString& path : fragments) {
        SCOPED_TRACE(path.toStdString());
        const QString text = ReadText(path);
        // Unlike modules, a fragment's enumerator flag comes from its file name or folder, not
        // from its text.
        auto findings = Check(text, context, FragmentEnumerates(path));
        const auto whole = CheckFragmentText(text);
        findings.insert(findings.end(), whole.begin(), whole.end());
        EXPECT_TRUE(findings.empty()) << Shown(findings);
    }
}

} // namespace
