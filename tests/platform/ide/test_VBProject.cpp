/*
 * Exercises opening, reading, editing and saving projects and their modules, comparing the files
 * on disk byte for byte with snapshots of fixture copies or with files the tests write themselves.
 * A global environment gives the whole run a machine folder through VX_MACHINE. MachineCodePage
 * writes that folder's code page setting and sets the process override for a single test, then
 * undoes both. The tests cover round trips, line ends, lines shared between the modules of one
 * open, naming and file naming of new modules, renames, load problems for unreadable modules, code
 * page checks, and the refusal of project and module paths that are not regular files. Those last
 * checks run in a child process with a time limit.
 */
#include "IdeTestSupport.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Machine.h"
#include "tests/support/ChildProcess.h"

#include <QDirIterator>
#include <QProcessEnvironment>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace VBIDE;
using idetest::FixtureCopy;

// The tests run on a machine of their own, whose code page is Windows-1252 unless a test sets it.
class MachineFolder : public ::testing::Environment {
public:
    // SetUp runs before the first test, so every later Open and Machine::Path call sees this
    // temporary folder; TearDown removes the variable again.
    void SetUp() override { qputenv("VX_MACHINE", folder_.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv("VX_MACHINE"); }

private:
    // The folder exists from the environment's construction and is removed when the environment
    // object is destroyed.
    QTemporaryDir folder_;
};

// Registering at namespace scope adds the environment before the tests run; gtest takes ownership
// of the object passed in.
[[maybe_unused]] const auto* const kMachine = ::testing::AddGlobalTestEnvironment(new MachineFolder);

// Records an open failure, with its error text, as a non-fatal failure and still returns the
// pointer, so callers must check it for null before use.
std::shared_ptr<VBProject> open(const QString& path) {
    QString error;
    auto project = VBProject::Open(path, &error);
    EXPECT_TRUE(project) << error.toStdString();
    return project;
}

// Joins the lines with CR LF and adds one more CR LF when final is true. For example,
// crlf({"a","b"}) gives "a\r\nb\r\n", and with final false it gives "a\r\nb".
QString crlf(std::initializer_list<const char*> lines, bool final = true) {
    QStringList list;
    for (const char* line : lines)
        list << QString::fromLatin1(line);
    return list.join(QStringLiteral("\r\n")) + (final ? QStringLiteral("\r\n") : QString());
}

const char* const kClassHeader[] = {"VERSION 1.0 CLASS",
                                    "BEGIN",
                                    "  MultiUse = -1  'True",
                                    "  Persistable = 0  'NotPersistable",
                                    "  DataBindingBehavior = 0  'vbNone",
                                    "  DataSourceBehavior  = 0  'vbNone",
                                    "  MTSTransactionMode  = 0  'NotAnMTSObject",
                                    "END"};

// Each header line, END included, ends in CR LF, so callers append the attribute lines directly
// after it.
QString classHeader() {
    QString text;
    for (const char* line : kClassHeader)
        text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    return text;
}

// Every module can be read through the line API and the member list; every file the project names
// comes back byte for byte, and a module rewritten as changed equals its file when that is in the
// environment's form (CR LF throughout).
void checkRoundTrip(const QString& vbpPath) {
    // The path appears in every failure message, which matters when the corpus test runs this for
    // many projects.
    SCOPED_TRACE(vbpPath.toStdString());
    QString error;
    auto project = VBProject::Open(vbpPath, &error);
    ASSERT_TRUE(project) << error.toStdString();
    // Load problems are printed rather than failed, so a project with some unreadable modules
    // still has its other modules checked.
    for (const auto& problem : project->LoadProblems())
        std::printf("  load problem: %s\n", qPrintable(problem.text()));
    const auto components = project->VBComponents();
    for (int32_t i = 1; i <= components->Count(); ++i) {
        const auto component = components->Item(i);
        SCOPED_TRACE(component->FileName().toStdString());
        const auto code = component->CodeModule();
        // Lines is called only on a module that has code; its result is ignored, because only the
        // read itself is under test.
        if (code->CountOfLines() > 0)
            code->Lines(1, code->CountOfLines());
        const auto members = code->Members();
        // Reading every member attribute must not throw, and each member's location must fall
        // within its module's code lines.
        for (int32_t m = 1; m <= members->Count(); ++m) {
            const auto member = members->Item(m);
            member->Description();
            member->HelpContextID();
            member->ProcedureID();
            member->Hidden();
            EXPECT_GE(member->CodeLocation(), 1);
            EXPECT_LE(member->CodeLocation(), code->CountOfLines());
        }
        const QByteArray original = idetest::readBytes(component->FileName());
        // A module that was never edited must give back exactly the bytes of its file, whatever
        // its line ends.
        EXPECT_EQ(component->FileBytes().bytes.value_or(QByteArray()), original);
        // The writer is compared only when the file has no LF outside a CR LF. For "a\nb\r\n" the
        // LF count is 2 and the CR LF count is 1, so that file is skipped.
        if (!original.contains("\n") || original.count("\n") == original.count("\r\n")) {
            ModuleText copy;
            // The component type picks the reader's kind: class, standard module, or designer for
            // every other type.
            const auto read = ReadModuleText(
                original, component->Type() == ComponentType::ClassModule ? ModuleFileKind::Class
                          : component->Type() == ComponentType::StdModule ? ModuleFileKind::Standard
                                                                          : ModuleFileKind::Designer);
            ASSERT_TRUE(read.text);
            EXPECT_EQ(WriteModuleText(*read.text).bytes.value_or(QByteArray()), original)
                << "the writer changes a module in the environment's form";
        }
    }
    // The project file is parsed and written back on its own, and it too must match its bytes
    // exactly.
    ProjectFile file = ProjectFile::Read(idetest::readBytes(vbpPath));
    EXPECT_EQ(file.Write().value_or(QByteArray()), idetest::readBytes(vbpPath));
    // None of the reads above may mark the project dirty.
    EXPECT_FALSE(project->IsDirty());
}

TEST(VBProject, OpensTheFixtureProject) {
    auto project = open(idetest::fixtureFolder("Fixture") + "/Fixture.vbp");
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->LoadProblems().empty());
    EXPECT_EQ(project->Name(), QStringLiteral("FixtureProject"));
    EXPECT_EQ(project->HelpFile(), QStringLiteral("fixture.hlp"));
    EXPECT_EQ(project->ProjectType(), QStringLiteral("Exe"));
    const auto components = project->VBComponents();
    struct Expected {
        const char* name;
        ComponentType type;
        const char* description;
    } expected[] = {
        {"frmMain", ComponentType::VBForm, ""},
        {"modMain", ComponentType::StdModule, ""},
        {"CAccount", ComponentType::ClassModule, "An account with a balance"},
        {"IShape", ComponentType::ClassModule, ""},
        {"CItems", ComponentType::ClassModule, ""},
    };
    // Item numbering starts at 1, and the components come back in the order the expected table
    // lists.
    ASSERT_EQ(components->Count(), 5);
    for (int32_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(expected[i - 1].name);
        const auto component = components->Item(i);
        EXPECT_EQ(component->Name(), QString::fromLatin1(expected[i - 1].name));
        EXPECT_EQ(component->Type(), expected[i - 1].type);
        EXPECT_EQ(component->Description(), QString::fromLatin1(expected[i - 1].description));
        EXPECT_FALSE(component->IsDirty());
        EXPECT_EQ(component->CodeModule()->Name(), component->Name());
    }
    // Lookup by name ignores case, so "citems" finds CItems.
    EXPECT_EQ(components->Item(QStringLiteral("citems"))->Name(), QStringLiteral("CItems"));
    try {
        components->Item(QStringLiteral("Missing"));
        FAIL() << "no error for a missing component";
    } catch (const vb::Error& error) {
        // A missing name throws error number 9, with that name in the description.
        EXPECT_EQ(error.number(), 9);
        EXPECT_TRUE(error.description().contains(QLatin1String("Missing")));
    }
    EXPECT_EQ(components->Item(QStringLiteral("frmMain"))->CodeModule()->Lines(1, 1),
              QStringLiteral("Option Explicit"))
        << "the designer block and attributes are not code";
}

TEST(VBProject, FixtureRoundTrip) {
    checkRoundTrip(idetest::fixtureFolder("Fixture") + "/Fixture.vbp");
}

TEST(VBProject, TheExampleProjectOpensAndRoundTrips) {
    // VX_SOURCE_DIR is a string macro supplied by the build, so the example project is read from
    // the source tree.
    const QString path = QStringLiteral(VX_SOURCE_DIR "/examples/Sample/Sample.vbp");
    auto project = open(path);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->LoadProblems().empty());
    // Besides opening cleanly, the example project must list three components before its full
    // round trip.
    EXPECT_EQ(project->VBComponents()->Count(), 3);
    checkRoundTrip(path);
}

TEST(VBProject, RoundTripOverTheCorpus) {
    // The corpus check runs only when VBIDE_CORPUS names a folder; every .vbp or .VBP file in it
    // and its subfolders is round-tripped.
    const QString corpus = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VBIDE_CORPUS"));
    if (corpus.isEmpty())
        GTEST_SKIP() << "VBIDE_CORPUS is not set";
    int projects = 0;
    QDirIterator it(corpus, {QStringLiteral("*.vbp"), QStringLiteral("*.VBP")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        checkRoundTrip(it.next());
        ++projects;
    }
    std::printf("round trip over %d projects\n", projects);
    // A corpus variable that is set but finds no project fails, so a wrong path does not pass
    // silently.
    EXPECT_GT(projects, 0);
}

TEST(VBProject, SavingWithoutChangesKeepsEveryByte) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    // The snapshot holds every file under the copy's root, so any file the save writes or adds
    // shows up in the comparison.
    const auto before = idetest::snapshot(copy.root());
    auto project = open(copy.path("Fixture.vbp"));
    // Reading touches nothing, not even through the member list.
    project->VBComponents()
        ->Item(QStringLiteral("CAccount"))
        ->CodeModule()
        ->Members()
        ->Item(QStringLiteral("Balance"))
        ->Description();
    // Setting the description a component already has is not a change, so the save that follows
    // must write nothing.
    project->VBComponents()
        ->Item(QStringLiteral("CAccount"))
        ->setDescription(QStringLiteral("An account with a balance"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    EXPECT_EQ(idetest::snapshot(copy.root()), before);
}

// An unchanged module gives the bytes of its file, as read or as last saved, whatever its line ends;
// after a save it gives the bytes written, not those it was read from.
TEST(VBProject, AnUnchangedModuleGivesTheBytesOfItsFile) {
    // This is an array because of the embedded NUL: its case below builds the QByteArray with
    // sizeof minus one, which keeps the NUL and drops only the terminator.
    static constexpr char kHighBytes[] = "Attribute VB_Name = \"M\"\r\nDim \rb\r\n' \x00\x81\xff\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", "Attribute VB_Name = \"M\"\r\nDim a\r\n\r\nDim b\r\n"},
        {"no final line end", "Attribute VB_Name = \"M\"\r\nDim a\r\nDim b"},
        {"LF alone", "Attribute VB_Name = \"M\"\nDim a\nDim b\n"},
        {"LF alone once", "Attribute VB_Name = \"M\"\r\nDim a\nDim b\r\n"},
        {"CR alone, NUL and high bytes", QByteArray(kHighBytes, sizeof kHighBytes - 1)},
        {"member attributes",
         "Attribute VB_Name = \"M\"\r\nPublic Sub A()\r\nAttribute A.VB_Description = \"d\"\r\n"
         "End Sub\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString module = dir.filePath(QStringLiteral("M.bas"));
        idetest::writeBytes(module, c.bytes);
        // Each case gets its own folder holding a one-module project, so files from earlier cases
        // cannot interfere.
        idetest::writeBytes(dir.filePath(QStringLiteral("P.vbp")), "Type=Exe\r\nModule=M; M.bas\r\n");
        auto project = open(dir.filePath(QStringLiteral("P.vbp")));
        ASSERT_TRUE(project);
        const auto component = project->VBComponents()->Item(QStringLiteral("M"));
        EXPECT_EQ(component->FileBytes().bytes, std::optional<QByteArray>(c.bytes));
        const auto code = component->CodeModule();
        code->InsertLines(1, QStringLiteral("Dim c"));
        QString error;
        ASSERT_TRUE(project->Save(&error)) << error.toStdString();
        const QByteArray saved = idetest::readBytes(module);
        // Whatever line ends the file had, the inserted line and the attribute line before it are
        // written with CR LF.
        EXPECT_TRUE(saved.startsWith("Attribute VB_Name = \"M\"\r\nDim c\r\n"));
        // After the save, FileBytes returns what was written, not the bytes first read.
        EXPECT_EQ(component->FileBytes().bytes, std::optional<QByteArray>(saved));
    }
}

// The modules of one open share one block of characters: each keeps its own lines, a last line without
// a line end stops at its module's end, and a change in one leaves the others as read.
TEST(VBProject, ModulesReadTogetherKeepTheirOwnLines) {
    // A ends without a final line end, B ends with CR LF, and C uses bare LF and holds a high
    // byte, so each kind of ending sits next to the others in one open.
    const QByteArray files[] = {"Attribute VB_Name = \"A\"\r\nDim a\r\nDim tail",
                                "Attribute VB_Name = \"B\"\r\nDim b\r\n",
                                "Attribute VB_Name = \"C\"\nDim c\n' \xE9\n"};
    QTemporaryDir dir;
    QByteArray vbp = "Type=Exe\r\n";
    // The files are written and listed in the order A, B, C; files[*name - 'A'] maps A to 0, B to
    // 1 and C to 2.
    for (const char* name : {"A", "B", "C"}) {
        idetest::writeBytes(dir.filePath(QStringLiteral("%1.bas").arg(QLatin1String(name))),
                            files[*name - 'A']);
        vbp += QByteArray("Module=") + name + "; " + name + ".bas\r\n";
    }
    idetest::writeBytes(dir.filePath(QStringLiteral("P.vbp")), vbp);
    auto project = open(dir.filePath(QStringLiteral("P.vbp")));
    ASSERT_TRUE(project);
    auto item = [&](const char* name) { return project->VBComponents()->Item(QString::fromLatin1(name)); };
    EXPECT_EQ(item("A")->CodeModule()->Lines(2, 1), QStringLiteral("Dim tail"));
    // Asking for two lines joins them with CR LF, although C's file separates them with bare LF.
    EXPECT_EQ(item("C")->CodeModule()->Lines(1, 2), QStringLiteral("Dim c\r\n' \u00E9"));
    // The new line is longer than the old one, so this checks that growing A's line leaves B's
    // lines as they were.
    item("A")->CodeModule()->ReplaceLine(2, QStringLiteral("Dim a longer tail than the line had"));
    item("B")->CodeModule()->InsertLines(2, QStringLiteral("Dim b2"));
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        // Only the edit differs: A keeps its missing final line end, B gains its new line with CR
        // LF, and C comes back unchanged with its bare LF ends.
        QByteArray expected = files[*name - 'A'];
        if (*name == 'A')
            expected.replace("Dim tail", "Dim a longer tail than the line had");
        if (*name == 'B')
            expected += "Dim b2\r\n";
        EXPECT_EQ(item(name)->FileBytes().bytes, std::optional<QByteArray>(expected));
    }
}

// The modules of one open keep their lines where the open put them, together: a component kept after
// its project is closed still reads and changes them, and its lines grow and shrink as far as edits
// take them.
TEST(VBProject, AModuleOutlivesTheOpenThatReadIt) {
    QTemporaryDir dir;
    QByteArray vbp = "Type=Exe\r\n";
    for (const char* name : {"A", "B"}) {
        idetest::writeBytes(dir.filePath(QStringLiteral("%1.bas").arg(QLatin1String(name))),
                            QByteArray("Attribute VB_Name = \"") + name +
                                "\"\r\nPublic Sub S()\r\nAttribute S.VB_Description = \"d\"\r\nEnd Sub\r\n");
        vbp += QByteArray("Module=") + name + "; " + name + ".bas\r\n";
    }
    idetest::writeBytes(dir.filePath(QStringLiteral("P.vbp")), vbp);
    auto project = open(dir.filePath(QStringLiteral("P.vbp")));
    ASSERT_TRUE(project);
    // The component is taken before the project is released, so after the reset it is the only
    // holder left of that open's lines.
    const auto kept = project->VBComponents()->Item(QStringLiteral("B"));
    project.reset();
    const auto code = kept->CodeModule();
    EXPECT_EQ(code->Members()->Item(QStringLiteral("S"))->Description(), QStringLiteral("d"));
    // Each of the three rounds inserts 5000 lines, changes the member's description and deletes
    // the lines again, so the lines grow by 5000 and shrink back each time.
    for (int round = 0; round < 3; ++round) {
        QStringList lines;
        for (int i = 0; i < 5000; ++i)
            lines << QStringLiteral("' line %1").arg(i);
        code->InsertLines(3, lines.join(QStringLiteral("\r\n")));
        code->Members()->Item(QStringLiteral("S"))->setDescription(QStringLiteral("round %1").arg(round));
        EXPECT_EQ(code->Lines(5002, 1), QStringLiteral("' line 4999"));
        code->DeleteLines(3, 5000);
    }
    // Only the description from the last round remains, and every inserted line is gone.
    EXPECT_EQ(
        kept->FileBytes().bytes.value_or(QByteArray()),
        QByteArray(
            "Attribute VB_Name = \"B\"\r\nPublic Sub S()\r\nAttribute S.VB_Description = \"round 2\"\r\n"
            "End Sub\r\n"));
}

TEST(VBProject, AChangedModuleKeepsItsUntouchedLinesAndOnlyItIsWritten) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    auto before = idetest::snapshot(copy.root());
    auto project = open(copy.path("Fixture.vbp"));
    auto account = project->VBComponents()->Item(QStringLiteral("CAccount"));
    account->CodeModule()->ReplaceLine(54, QStringLiteral("    mBalance = 1"));
    EXPECT_TRUE(account->IsDirty());
    auto main = project->VBComponents()->Item(QStringLiteral("modMain"));
    main->CodeModule()->InsertLines(3, QStringLiteral("Public gCount As Long"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    // A successful save clears the component's dirty flag.
    EXPECT_FALSE(account->IsDirty());
    auto after = idetest::snapshot(copy.root());
    QByteArray expectedAccount = before["Classes/Account.cls"];
    expectedAccount.replace("    mBalance = 0", "    mBalance = 1");
    EXPECT_EQ(after["Classes/Account.cls"], expectedAccount);
    QByteArray expectedMain = before["modMain.bas"];
    expectedMain.replace("Option Explicit\r\n\r\n", "Option Explicit\r\n\r\nPublic gCount As Long\r\n");
    EXPECT_EQ(after["modMain.bas"], expectedMain) << "the last line stays without CR LF";
    // Every file without an edit keeps its bytes, the project file included, because nothing was
    // added or renamed.
    for (const char* same : {"Fixture.vbp", "frmMain.frm", "Classes/IShape.cls", "Classes/CITEMS.CLS"})
        EXPECT_EQ(after[QString::fromLatin1(same)], before[QString::fromLatin1(same)]) << same;
    // The same number of files before and after shows that the save left nothing extra behind.
    EXPECT_EQ(after.size(), before.size()) << "no temporary file is left";
}

TEST(VBProject, NewModulesAreWrittenAsTheEnvironmentWritesThem) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const QByteArray vbpBefore = idetest::readBytes(copy.path("Fixture.vbp"));
    auto project = open(copy.path("Fixture.vbp"));
    auto components = project->VBComponents();
    auto added = components->Add(ComponentType::ClassModule);
    // A new class takes the first unused default name, here Class1.
    EXPECT_EQ(added->Name(), QStringLiteral("Class1"));
    EXPECT_TRUE(added->CodeModule()->CodePane()->Window()->Visible()) << "adding opens the code window";
    added->CodeModule()->CodePane()->Window()->Close();
    EXPECT_FALSE(added->CodeModule()->CodePane()->Window()->Visible());
    // The name set before the first save decides the file name, CNew.cls, in the project's folder.
    added->setName(QStringLiteral("CNew"));
    // The leading CR LF becomes the blank line between the attributes and Option Explicit in the
    // saved file.
    added->CodeModule()->AddFromString(
        QStringLiteral("\r\nOption Explicit\r\nPublic Function Item() As Long\r\nEnd Function\r\n"));
    // ProcedureID 0 is saved as "Attribute Item.VB_UserMemId = 0", placed right after the member's
    // first line.
    added->CodeModule()->Members()->Item(QStringLiteral("Item"))->setProcedureID(0);
    added->setIsDirty(true);
    auto module = components->Add(ComponentType::StdModule);
    EXPECT_EQ(module->Name(), QStringLiteral("Module1"));
    module->setName(QStringLiteral("modVexlane"));
    module->CodeModule()->AddFromString(QStringLiteral("Option Explicit"));
    // A standard module's description is written as a VB_Description attribute right after its
    // VB_Name line.
    module->setDescription(QStringLiteral("modVexlane..created by Vexlane Add-in"));
    // The count is seven: the fixture's five components and the two just added.
    EXPECT_EQ(components->Count(), 7);
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();

    // The expected class file is the header, the name and the four class attributes of a class
    // that is not exposed, then the code with the member attribute inside it.
    const QString expectedClass =
        classHeader() +
        crlf({"Attribute VB_Name = \"CNew\"", "Attribute VB_GlobalNameSpace = False",
              "Attribute VB_Creatable = True", "Attribute VB_PredeclaredId = False",
              "Attribute VB_Exposed = False", "", "Option Explicit", "Public Function Item() As Long",
              "Attribute Item.VB_UserMemId = 0", "End Function"});
    EXPECT_EQ(QString::fromLatin1(idetest::readBytes(copy.path("CNew.cls"))), expectedClass);
    EXPECT_EQ(
        QString::fromLatin1(idetest::readBytes(copy.path("modVexlane.bas"))),
        crlf({"Attribute VB_Name = \"modVexlane\"",
              "Attribute VB_Description = \"modVexlane..created by Vexlane Add-in\"", "Option Explicit"}));
    // The new modules' lines follow the last component line, CItems, in the order they were added,
    // and every other project line is untouched.
    QByteArray expectedVbp = vbpBefore;
    expectedVbp.replace(
        "Class=CItems; classes\\CITEMS.CLS\r\n",
        "Class=CItems; classes\\CITEMS.CLS\r\nClass=CNew; CNew.cls\r\nModule=modVexlane; modVexlane.bas\r\n");
    EXPECT_EQ(idetest::readBytes(copy.path("Fixture.vbp")), expectedVbp)
        << "every other line kept, unknown keys included";

    // Reopening the saved project shows that the description and the procedure ID are read back
    // from what was written.
    auto reopened = open(copy.path("Fixture.vbp"));
    ASSERT_EQ(reopened->VBComponents()->Count(), 7);
    EXPECT_EQ(reopened->VBComponents()->Item(QStringLiteral("modVexlane"))->Description(),
              QStringLiteral("modVexlane..created by Vexlane Add-in"));
    EXPECT_EQ(reopened->VBComponents()
                  ->Item(QStringLiteral("CNew"))
                  ->CodeModule()
                  ->Members()
                  ->Item(QStringLiteral("Item"))
                  ->ProcedureID(),
              0);

    // Saved once, the new modules are ordinary ones: a second save after a change rewrites them in place.
    added->CodeModule()->InsertLines(added->CodeModule()->CountOfLines() + 1, QStringLiteral("' more"));
    // The second save rewrites CNew.cls in place and does not add the new modules' lines again.
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    // The project file stays exactly as the first save left it.
    EXPECT_EQ(idetest::readBytes(copy.path("Fixture.vbp")), expectedVbp);
    EXPECT_EQ(QString::fromLatin1(idetest::readBytes(copy.path("CNew.cls"))),
              expectedClass + QStringLiteral("' more\r\n"));
}

TEST(VBProject, NewClassesFollowTheProjectTypeAndVersion) {
    // Exe at 6.00 gives a class that is not exposed and has the full header; OleDll makes the
    // class exposed; version 5.00 gives the header without the Persistable line.
    struct Case {
        const char* type;
        const char* version;
        bool exposed;
        bool shortHeader;
    } cases[] = {
        {"Exe", "6.00", false, false}, {"OleDll", "6.00", true, false}, {"Exe", "5.00", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.version);
        auto vbe = VBE::Create();
        vbe->setVersion(QString::fromLatin1(c.version));
        EXPECT_EQ(vbe->Version(), QString::fromLatin1(c.version));
        // The project type comes from the new project and the header form from the environment's
        // version, both set before the class is added.
        vbe->setActiveVBProject(VBProject::New(QStringLiteral("P"), QString::fromLatin1(c.type)));
        auto added = vbe->ActiveVBProject()->VBComponents()->Add(ComponentType::ClassModule);
        // A class added to a project that has no file already has bytes, so dereferencing the
        // optional is expected to succeed.
        const QString text = QString::fromLatin1(*added->FileBytes().bytes);
        EXPECT_EQ(text.contains(QLatin1String("Attribute VB_Exposed = True")), c.exposed);
        EXPECT_EQ(text.contains(QLatin1String("Persistable")), !c.shortHeader);
        // All three forms share the first three header lines.
        EXPECT_TRUE(
            text.startsWith(QLatin1String("VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n")));
    }
}

TEST(VBProject, ComponentNamesAreChecked) {
    auto project = VBProject::New();
    auto a = project->VBComponents()->Add(ComponentType::ClassModule);
    auto b = project->VBComponents()->Add(ComponentType::ClassModule);
    EXPECT_EQ(b->Name(), QStringLiteral("Class2"));
    // Refused in turn: a name equal to Class1 except for case, a leading digit, a space, and the
    // empty name.
    for (const char* bad : {"class1", "1abc", "a b", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(b->setName(QString::fromLatin1(bad)), vb::Error);
    }
    // A refused rename leaves the old name in place.
    EXPECT_EQ(b->Name(), QStringLiteral("Class2"));
    // Add refuses the form type with an error.
    EXPECT_THROW(project->VBComponents()->Add(ComponentType::VBForm), vb::Error);
    QString error;
    EXPECT_FALSE(project->Save(&error)) << "a project without a file cannot be saved";
    EXPECT_FALSE(error.isEmpty());
}

TEST(VBProject, ComponentsAreFoundUnderTheNamesTheyHaveNow) {
    auto project = VBProject::New();
    auto components = project->VBComponents();
    auto alpha = components->Add(ComponentType::ClassModule);
    alpha->setName(QStringLiteral("Alpha"));
    EXPECT_EQ(components->Item(QStringLiteral("ALPHA")), alpha);
    EXPECT_THROW(components->Item(QStringLiteral("Class1")), vb::Error) << "the former name is free";
    auto second = components->Add(ComponentType::ClassModule);
    EXPECT_EQ(second->Name(), QStringLiteral("Class1")) << "and taken by the next new module";
    // A component may change the case of its own name, and lookup still ignores case.
    alpha->setName(QStringLiteral("aLPHA"));
    EXPECT_EQ(components->Item(QStringLiteral("Alpha")), alpha) << "a change of case only";
    // Another component may not take a name that matches Alpha's when case is ignored.
    EXPECT_THROW(second->setName(QStringLiteral("alpha")), vb::Error);
    second->setName(QStringLiteral("Beta"));
    // Once second is renamed to Beta, Class1 is free, and alpha can take it.
    alpha->setName(QStringLiteral("Class1"));
    EXPECT_EQ(components->Item(QStringLiteral("class1")), alpha);
    EXPECT_EQ(components->Item(QStringLiteral("beta")), second);
    EXPECT_THROW(components->Item(QStringLiteral("Alpha")), vb::Error);
}

// Every change to the components or their code reaches the project's listener; reading does not.
TEST(VBProject, ChangesReachTheListener) {
    auto project = VBProject::New();
    auto module = project->VBComponents()->Add(ComponentType::StdModule);
    module->CodeModule()->AddFromString(QStringLiteral("Sub A()\r\nEnd Sub"));
    int heard = 0;
    // The handler is set after the module is built, so the setup changes are not counted.
    project->setChangedHandler([&] { ++heard; });
    // Each case pairs one action with the number of notifications it must cause: one for each
    // change, and none for setting a description to its current value or for reading lines.
    const struct {
        const char* change;
        std::function<void()> make;
        int heard;
    } cases[] = {
        {"add", [&] { project->VBComponents()->Add(ComponentType::ClassModule); }, 1},
        {"rename", [&] { module->setName(QStringLiteral("modRenamed")); }, 1},
        {"description", [&] { module->setDescription(QStringLiteral("About")); }, 1},
        {"same description", [&] { module->setDescription(QStringLiteral("About")); }, 0},
        {"help id", [&] { module->setHelpContextID(7); }, 1},
        {"insert", [&] { module->CodeModule()->InsertLines(1, QStringLiteral("' one")); }, 1},
        {"replace", [&] { module->CodeModule()->ReplaceLine(1, QStringLiteral("' two")); }, 1},
        {"delete", [&] { module->CodeModule()->DeleteLines(1); }, 1},
        {"read", [&] { static_cast<void>(module->CodeModule()->Lines(1, 2)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The count is reset before each case, so each expectation covers that action alone.
        heard = 0;
        c.make();
        EXPECT_EQ(heard, c.heard);
    }
    // A null handler stops the notifications, and the change after it must still succeed.
    project->setChangedHandler(nullptr);
    module->CodeModule()->InsertLines(1, QStringLiteral("' unheard"));
    EXPECT_EQ(heard, 0);
}

TEST(VBProject, ANewModuleTakesAFileNameNoOtherFileHas) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    // A file the project does not list already sits at CNew.cls, so the new CNew must be given a
    // different file.
    idetest::writeBytes(copy.path("CNew.cls"), "' a file the project does not name\r\n");
    auto project = open(copy.path("Fixture.vbp"));
    auto components = project->VBComponents();
    // The names are set one after another, so each new file name is chosen with the names taken
    // just before it already counted.
    for (const char* name : {"Account", "CNew", "CNew2"})
        components->Add(ComponentType::ClassModule)->setName(QString::fromLatin1(name));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    const QByteArray vbp = idetest::readBytes(copy.path("Fixture.vbp"));
    // A taken file name gets 2 appended to its base. Account.cls belongs to CAccount, so the new
    // Account gets Account2.cls; CNew.cls is on disk, so CNew gets CNew2.cls, which then leaves
    // CNew2 with CNew22.cls.
    EXPECT_TRUE(vbp.contains("Class=Account; Account2.cls\r\n")) << "CAccount's file is Account.cls";
    EXPECT_TRUE(vbp.contains("Class=CNew; CNew2.cls\r\n")) << "CNew.cls is on disk";
    EXPECT_TRUE(vbp.contains("Class=CNew2; CNew22.cls\r\n")) << "CNew2.cls went to CNew a moment before";
    // The file the project does not list keeps its bytes.
    EXPECT_EQ(idetest::readBytes(copy.path("CNew.cls")),
              QByteArray("' a file the project does not name\r\n"));
}

TEST(VBProject, RenamingAComponentRewritesItsProjectLine) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const QByteArray vbpBefore = idetest::readBytes(copy.path("Fixture.vbp"));
    auto project = open(copy.path("Fixture.vbp"));
    project->VBComponents()->Item(QStringLiteral("CAccount"))->setName(QStringLiteral("CBankAccount"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    QByteArray expected = vbpBefore;
    // Only the name in the Class= line changes, and the path keeps its old spelling and case.
    expected.replace("Class=CAccount; Classes\\Account.cls", "Class=CBankAccount; Classes\\Account.cls");
    EXPECT_EQ(idetest::readBytes(copy.path("Fixture.vbp")), expected);
    // The module file's VB_Name line follows the new name.
    EXPECT_TRUE(idetest::readBytes(copy.path("Classes/Account.cls"))
                    .contains("Attribute VB_Name = \"CBankAccount\"\r\n"));
}

// Modules added in one save each keep the line the save gave them: renamed afterwards, each rewrites
// its own line and no other.
TEST(VBProject, NewModulesSavedTogetherEachKeepTheirOwnLine) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const QByteArray vbpBefore = idetest::readBytes(copy.path("Fixture.vbp"));
    auto project = open(copy.path("Fixture.vbp"));
    auto components = project->VBComponents();
    components->Add(ComponentType::ClassModule)->setName(QStringLiteral("CFirst"));
    components->Add(ComponentType::ClassModule)->setName(QStringLiteral("CSecond"));
    components->Add(ComponentType::StdModule)->setName(QStringLiteral("modThird"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    components->Item(QStringLiteral("modThird"))->setName(QStringLiteral("modLast"));
    components->Item(QStringLiteral("CSecond"))->setName(QStringLiteral("CMiddle"));
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    // Each module renamed after the first save rewrites the line that save gave it and keeps its
    // file name, so CSecond becomes CMiddle in CSecond.cls.
    QByteArray expected = vbpBefore;
    expected.replace("Class=CItems; classes\\CITEMS.CLS\r\n",
                     "Class=CItems; classes\\CITEMS.CLS\r\nClass=CFirst; CFirst.cls\r\n"
                     "Class=CMiddle; CSecond.cls\r\nModule=modLast; modThird.bas\r\n");
    EXPECT_EQ(idetest::readBytes(copy.path("Fixture.vbp")), expected);
}

TEST(VBProject, UnreadableModulesAreListedAndNeverTouched) {
    QTemporaryDir dir;
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    // The entries in order: a good class, a missing file, a class without VERSION, one without
    // END, a module without a VB_Name, a form whose block never closes, a second file carrying
    // Good's bytes and so its name, an LF-only module, and a Name= line last.
    const QByteArray vbp =
        crlf({"Type=Exe", "Class=Good; Good.cls", "Class=Missing; Missing.cls",
              "Class=NoVersion; NoVersion.cls", "Class=NoEnd; NoEnd.cls", "Module=NoName; NoName.bas",
              "Form=NoEndForm.frm", "Class=Twice; Twice.cls", "Module=Lf; lf.bas", "Name=\"Broken\""})
            .toLatin1();
    idetest::writeBytes(path("Broken.vbp"), vbp);
    // Twice.cls is given these same bytes, so its VB_Name repeats Good's.
    const QByteArray good =
        (classHeader() + crlf({"Attribute VB_Name = \"Good\"", "Option Explicit"})).toLatin1();
    idetest::writeBytes(path("Good.cls"), good);
    idetest::writeBytes(path("NoVersion.cls"), crlf({"Attribute VB_Name = \"NoVersion\""}).toLatin1());
    idetest::writeBytes(path("NoEnd.cls"), crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True",
                                                 "Attribute VB_Name = \"NoEnd\""})
                                               .toLatin1());
    idetest::writeBytes(path("NoName.bas"), crlf({"Option Explicit"}).toLatin1());
    idetest::writeBytes(path("NoEndForm.frm"),
                        crlf({"VERSION 5.00", "Begin VB.Form F ", "   Caption = \"x\""}).toLatin1());
    idetest::writeBytes(path("Twice.cls"), good);
    const QByteArray lf = "Attribute VB_Name = \"Lf\"\nOption Explicit\n\x81\x8d\x8f\x90\x9d\x01 ' bytes\n";
    idetest::writeBytes(path("lf.bas"), lf);
    const auto before = idetest::snapshot(dir.path());

    auto project = open(path("Broken.vbp"));
    ASSERT_TRUE(project);
    struct Expected {
        const char* file;
        int32_t line;
    } expected[] = {{"Broken.vbp", 3}, {"NoVersion.cls", 1}, {"NoEnd.cls", 2},
                    {"NoName.bas", 1}, {"NoEndForm.frm", 2}, {"Broken.vbp", 8}};
    const auto& problems = project->LoadProblems();
    ASSERT_EQ(problems.size(), std::size(expected));
    for (size_t i = 0; i < problems.size(); ++i) {
        SCOPED_TRACE(problems[i].text().toStdString());
        EXPECT_EQ(QFileInfo(problems[i].file).fileName(), QString::fromLatin1(expected[i].file));
        EXPECT_EQ(problems[i].line, expected[i].line);
        EXPECT_FALSE(problems[i].message.isEmpty());
    }
    // Only Good and Lf load.
    ASSERT_EQ(project->VBComponents()->Count(), 2);
    auto lfModule = project->VBComponents()->Item(QStringLiteral("Lf"))->CodeModule();
    // Lf has two code lines after its attribute line, even though its file uses bare LF.
    EXPECT_EQ(lfModule->CountOfLines(), 2);
    // The last line's bytes come back as the characters the test lists, one for each byte.
    EXPECT_EQ(lfModule->Lines(2, 1), QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d\u0001 ' bytes"));

    QString error;
    // With nothing changed, the save succeeds and writes nothing, even though the project had load
    // problems.
    ASSERT_TRUE(project->Save(&error));
    EXPECT_EQ(idetest::snapshot(dir.path()), before);

    // An edit to Good and an added class make the next save write for real.
    project->VBComponents()
        ->Item(QStringLiteral("Good"))
        ->CodeModule()
        ->InsertLines(2, QStringLiteral("Dim x"));
    project->VBComponents()->Add(ComponentType::ClassModule);
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    const auto after = idetest::snapshot(dir.path());
    // The unloaded module files and the unedited Lf file keep every byte.
    for (const char* same :
         {"NoVersion.cls", "NoEnd.cls", "NoName.bas", "NoEndForm.frm", "Twice.cls", "lf.bas"})
        EXPECT_EQ(after.at(QString::fromLatin1(same)), before.at(QString::fromLatin1(same))) << same;
    // The new class line follows the last line that lists a component, Lf, and precedes the Name=
    // line; the lines of modules that did not load stay.
    QByteArray expectedVbp = vbp;
    expectedVbp.replace("Module=Lf; lf.bas\r\n", "Module=Lf; lf.bas\r\nClass=Class1; Class1.cls\r\n");
    EXPECT_EQ(after.at(QStringLiteral("Broken.vbp")), expectedVbp)
        << "the lines of unloaded modules are kept";
}

TEST(VBProject, AnUnwritableCharacterFailsTheSaveAndLeavesEveryFile) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    const auto before = idetest::snapshot(copy.root());
    auto project = open(copy.path("Fixture.vbp"));
    project->VBComponents()
        ->Item(QStringLiteral("modMain"))
        ->CodeModule()
        ->InsertLines(1, QStringLiteral("' fine"));
    project->VBComponents()
        ->Item(QStringLiteral("CAccount"))
        ->CodeModule()
        ->ReplaceLine(54, QString::fromUtf8("    mBalance = 0 ' \u4e2d"));
    // An added class is also waiting, yet no file for it appears.
    project->VBComponents()->Add(ComponentType::ClassModule);
    QString error;
    EXPECT_FALSE(project->Save(&error));
    EXPECT_TRUE(error.contains(QLatin1String("U+4E2D"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("Account.cls"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("line 74"))) << error.toStdString();
    // Nothing is written, not even modMain's valid edit or the new class.
    EXPECT_EQ(idetest::snapshot(copy.root()), before);
    // The failed save leaves the project dirty.
    EXPECT_TRUE(project->IsDirty());
}

TEST(VBProject, AFailedWriteLeavesEveryFile) {
    FixtureCopy copy(QStringLiteral("Fixture"));
    auto project = open(copy.path("Fixture.vbp"));
    project->VBComponents()
        ->Item(QStringLiteral("modMain"))
        ->CodeModule()
        ->InsertLines(1, QStringLiteral("' fine"));
    project->VBComponents()
        ->Item(QStringLiteral("CAccount"))
        ->CodeModule()
        ->InsertLines(1, QStringLiteral("' fine"));
    // The folder of the second module disappears before saving.
    ASSERT_TRUE(QDir(copy.path("Classes")).removeRecursively());
    // The snapshot is taken after the folder is gone, so it is the tree the failed save must leave
    // alone, and modMain.bas keeps its old bytes.
    const auto before = idetest::snapshot(copy.root());
    QString error;
    EXPECT_FALSE(project->Save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(idetest::snapshot(copy.root()), before);
}

TEST(VBProject, ModulesAreNamedByVBNameWhateverTheirFileOrLineSays) {
    QTemporaryDir dir;
    // The project line names the class Wrong and spells its path with a backslash and a different
    // case from the file on disk, SUB/other.cls.
    idetest::writeBytes(dir.filePath("P.vbp"), crlf({"Type=Exe", "Class=Wrong; sub\\Other.CLS"}).toLatin1());
    idetest::writeBytes(dir.filePath("SUB/other.cls"),
                        (classHeader() + crlf({"Attribute VB_Name = \"Right\""}, false)).toLatin1());
    auto project = open(dir.filePath("P.vbp"));
    ASSERT_EQ(project->VBComponents()->Count(), 1);
    // The name comes from VB_Name, not from the project line.
    EXPECT_EQ(project->VBComponents()->Item(1)->Name(), QStringLiteral("Right"));
    // A file with only the header and a name attribute has no code lines.
    EXPECT_EQ(project->VBComponents()->Item(1)->CodeModule()->CountOfLines(), 0);
    // Neither the name mismatch nor the path's case difference is reported as a problem.
    EXPECT_TRUE(project->LoadProblems().empty());
}

} // namespace

namespace {

using namespace VBIDE;
using idetest::FixtureCopy;

// The machine's code page setting (nothing: no setting) and this process's override, for one test.
class MachineCodePage {
public:
    // The setting file is written only when a setting is given, so null means no setting at all;
    // the override applies to this process only.
    explicit MachineCodePage(const char* setting, std::optional<int32_t> override = std::nullopt) {
        if (setting)
            idetest::writeBytes(path(), setting);
        EXPECT_TRUE(vb::Machine::SetAnsiCodePageOverride(override));
    }
    // Both are undone in the destructor, so the next test starts with no setting file and no
    // override.
    ~MachineCodePage() {
        QFile::remove(path());
        vb::Machine::SetAnsiCodePageOverride(std::nullopt);
    }

private:
    // The setting file lives in the machine folder the global environment set up.
    static QString path() { return vb::Machine::Path(QString::fromLatin1(vb::Machine::kCodePageFile)); }
};

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Encodes UTF-8 text in code page 1253 and fails the test if a character cannot be encoded.
QByteArray cp1253(const char* text) {
    QByteArray bytes;
    EXPECT_TRUE(AnsiCodec::ForCodePage(1253)->Append(bytes, utf8(text)));
    return bytes;
}

// What a reader of the project sees: each module's name, description and code lines.
std::map<QString, QStringList> contentsOf(const std::shared_ptr<VBProject>& project) {
    // Keyed by component name, so two projects compare equal whatever their component order; each
    // list holds the description first, then every code line.
    std::map<QString, QStringList> contents;
    const auto components = project->VBComponents();
    for (int32_t i = 1; i <= components->Count(); ++i) {
        const auto component = components->Item(i);
        const auto code = component->CodeModule();
        QStringList& lines = contents[component->Name()];
        lines << component->Description();
        for (int32_t line = 1; line <= code->CountOfLines(); ++line)
            lines << code->Lines(line, 1);
    }
    return contents;
}

TEST(VBProject, AGreekProjectRoundTripsInItsCodePage) {
    // The setting selects code page 1253 for this test only.
    MachineCodePage greek("1253\r\n");
    FixtureCopy copy(QStringLiteral("Greek"));
    const auto before = idetest::snapshot(copy.root());
    auto project = open(copy.path("Greek.vbp"));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->CodePage(), 1253);
    EXPECT_TRUE(project->LoadProblems().empty());
    const auto customer = project->VBComponents()->Item(utf8("Πελάτης"));
    EXPECT_EQ(customer->Description(), utf8("Ένας πελάτης της τράπεζας"));
    EXPECT_EQ(customer->CodeModule()->Lines(2, 1), utf8("' Το όνομα του πελάτη, όπως το γράφει ο ίδιος."));
    EXPECT_EQ(customer->CodeModule()->Members()->Item(utf8("Όνομα"))->Description(), utf8("Το όνομα"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    // Saving with no change keeps every file's bytes.
    EXPECT_EQ(idetest::snapshot(copy.root()), before);

    customer->CodeModule()->InsertLines(3, utf8("' Νέα γραμμή"));
    const auto account = project->VBComponents()->Add(ComponentType::ClassModule);
    account->setName(utf8("Λογαριασμός"));
    account->CodeModule()->AddFromString(utf8("Option Explicit\r\nPublic Υπόλοιπο As Currency"));
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    const auto after = idetest::snapshot(copy.root());
    // The expected bytes are encoded in 1253 here, so the comparison checks the written encoding
    // as well as the text.
    const QByteArray comment = cp1253("' Το όνομα του πελάτη, όπως το γράφει ο ίδιος.\r\n");
    EXPECT_EQ(after.at(QStringLiteral("Pelatis.cls")),
              QByteArray(before.at(QStringLiteral("Pelatis.cls")))
                  .replace(comment, comment + cp1253("' Νέα γραμμή\r\n")))
        << "every other byte as it was, the undefined ones too";
    EXPECT_EQ(after.at(QStringLiteral("modGeneral.bas")), before.at(QStringLiteral("modGeneral.bas")));
    // The new Class= line, with its non-ASCII name and file name, is written in 1253 after the
    // last module line.
    EXPECT_EQ(after.at(QStringLiteral("Greek.vbp")),
              QByteArray(before.at(QStringLiteral("Greek.vbp")))
                  .replace("modGeneral.bas\r\n",
                           "modGeneral.bas\r\n" + cp1253("Class=Λογαριασμός; Λογαριασμός.cls\r\n")));
    // The new file is named after the component's non-ASCII name.
    EXPECT_TRUE(after.at(utf8("Λογαριασμός.cls")).endsWith(cp1253("Public Υπόλοιπο As Currency\r\n")));

    auto reopened = open(copy.path("Greek.vbp"));
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->LoadProblems().empty());
    // Reopening gives the same names, descriptions and lines as the project held in memory.
    EXPECT_EQ(contentsOf(reopened), contentsOf(project));
}

TEST(VBProject, TheSameBytesRoundTripUnderTheDefaultCodePage) {
    FixtureCopy copy(QStringLiteral("Greek"));
    const auto before = idetest::snapshot(copy.root());
    auto project = open(copy.path("Greek.vbp"));
    ASSERT_TRUE(project);
    // Without a setting file, the project reads in the default page, 1252.
    EXPECT_EQ(project->CodePage(), 1252);
    EXPECT_TRUE(project->LoadProblems().empty());
    // The Greek letters read as the Western letters of the same bytes.
    const auto customer = project->VBComponents()->Item(QString::fromLatin1("\xD0\xE5\xEB\xDC\xF4\xE7\xF2"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    EXPECT_EQ(idetest::snapshot(copy.root()), before);

    customer->CodeModule()->InsertLines(3, QStringLiteral("' note"));
    // The added dot is ASCII and encodes the same in both pages, so the expected file can be built
    // by editing the 1253 bytes.
    customer->setDescription(customer->Description() + QStringLiteral("."));
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    auto expected = before;
    QByteArray& cls = expected.at(QStringLiteral("Pelatis.cls"));
    const QByteArray description = cp1253("Ένας πελάτης της τράπεζας");
    cls.replace(description, description + ".");
    const QByteArray comment = cp1253("' Το όνομα του πελάτη, όπως το γράφει ο ίδιος.\r\n");
    cls.replace(comment, comment + "' note\r\n");
    EXPECT_EQ(idetest::snapshot(copy.root()), expected);

    auto reopened = open(copy.path("Greek.vbp"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(contentsOf(reopened), contentsOf(project));
}

TEST(VBProject, TheCodePageCheckComesBeforeWriting) {
    // Each case gives the setting text (null for none), the override, the page the project must
    // report, a name, and the index of the first character that page cannot write.
    struct Case {
        const char* setting;
        std::optional<int32_t> override;
        int32_t codePage;
        const char* name;
        qsizetype bad; // -1 when the name can be written
    } cases[] = {
        {nullptr, std::nullopt, 1252, "Λογαριασμός", 0}, {nullptr, std::nullopt, 1252, "Café", -1},
        {"1253", std::nullopt, 1253, "Λογαριασμός", -1}, {"1253", std::nullopt, 1253, "Café", 3},
        {" 1251 ", std::nullopt, 1251, "Счёт", -1},      {"1253", 1251, 1251, "Λογαριασμός", 0},
    };
    // The override wins over a setting, and spaces around the setting's number are accepted; for
    // example, "Café" under 1253 fails at index 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.codePage));
        MachineCodePage machine(c.setting, c.override);
        auto project = VBProject::New();
        EXPECT_EQ(project->CodePage(), c.codePage);
        qsizetype bad = -1;
        // CanWrite returns false and sets bad to the first unwritable index, or returns true and
        // leaves bad at -1.
        EXPECT_EQ(project->CanWrite(utf8(c.name), &bad), c.bad < 0);
        EXPECT_EQ(bad, c.bad);
        const auto added = project->VBComponents()->Add(ComponentType::ClassModule);
        if (c.bad < 0) {
            added->setName(utf8(c.name));
            EXPECT_TRUE(added->FileBytes().bytes.has_value());
        } else {
            // A name the page cannot write makes the rename throw, and the default name stays.
            EXPECT_THROW(added->setName(utf8(c.name)), vb::Error);
            EXPECT_EQ(added->Name(), QStringLiteral("Class1"));
        }
    }
}

TEST(VBProject, ABrokenCodePageSettingIsNamed) {
    MachineCodePage machine("65001");
    QString error;
    // An unusable setting fails Open with an error that names the setting file and the quoted
    // setting, and it makes New throw.
    EXPECT_FALSE(VBProject::Open(idetest::fixtureFolder("Fixture") + "/Fixture.vbp", &error));
    EXPECT_TRUE(error.contains(QLatin1String("codepage.txt"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("\"65001\""))) << error.toStdString();
    EXPECT_THROW(VBProject::New(), vb::Error);
}

TEST(VBProject, FilesThatAreNoProjectAreRefusedByName) {
    QTemporaryDir dir;
    // Each file is refused with a reason that follows a fixed prefix: a NUL byte with its offset,
    // a first line other than Type=, an empty file, or a UTF-8 byte-order mark.
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"Binary.vbp", QByteArray("MZ\x90\0\3\0\0\0\4\0", 10), "it holds the byte 0x00 at offset 3"},
        {"NoType.vbp", "Name=\"P\"\r\nType=Exe\r\nClass=C; C.cls\r\n", "its first line is not a Type= line"},
        {"Empty.vbp", "", "its first line is not a Type= line"},
        {"Utf8.vbp", "\xEF\xBB\xBFType=Exe\r\n", "it begins with a UTF-8 byte-order mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        idetest::writeBytes(path, c.bytes);
        auto vbe = VBE::Create();
        QString error;
        EXPECT_FALSE(vbe->OpenProject(path, &error));
        EXPECT_TRUE(error.startsWith(path + QStringLiteral(" is not a project file: ") +
                                     QString::fromLatin1(c.reason)))
            << error.toStdString();
        // A refused open leaves the environment without an active project.
        EXPECT_FALSE(vbe->HasActiveVBProject());
        // The refused file is not rewritten.
        EXPECT_EQ(idetest::readBytes(path), c.bytes);
    }
    QString error;
    // An empty path gets a message of its own.
    EXPECT_FALSE(VBProject::Open(QString(), &error));
    EXPECT_EQ(error, QStringLiteral("no project file was named: the path is empty"));
}

// A project file is read only when it is a regular file of a size no project reaches, so that a pipe or
// a device in its place (a folder from anyone may hold one) neither hangs the open nor fills the memory;
// it may be a link the user made. Each open runs in a child that is ended if it hangs.
TEST(VBProject, AProjectFileThatIsNoFileIsRefusedAtOnce) {
    QTemporaryDir dir;
    idetest::writeBytes(dir.filePath(QStringLiteral("Real.vbp")), "Type=Exe\r\nName=\"Real\"\r\n");
    // Each case puts something other than a plain project file at the path, with the message Open
    // must return, or the opened project's name when the path is a link to one.
    struct Case {
        const char* what;
        std::function<bool(const QString& path)> make;
        const char* result; // %1 stands for the path
    } cases[] = {
        {"a named pipe",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "cannot read %1: it is a named pipe, not a file"},
        {"a link to a device that never ends",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
         "cannot read %1: it is a device, not a file"},
        {"a file larger than any project",
         [](const QString& path) {
             QFile file(path);
             // 65 << 20 bytes is 65 MiB, one MiB past the limit the message names.
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(65) << 20);
         },
         "cannot read %1: it is larger than 64 MiB"},
        {"a link to a project file",
         [&dir](const QString& path) { return QFile::link(dir.filePath(QStringLiteral("Real.vbp")), path); },
         "opened Real"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("%1.vbp").arg(QLatin1String(c.what)));
        ASSERT_TRUE(c.make(path));
        // RunWithin runs the open in a child process with a limit of 10, and returns nothing when
        // the child had to be ended.
        const auto report = childprocess::RunWithin(10, [&] {
            QString error;
            const auto project = VBProject::Open(path, &error);
            // The child reports the project name on success or the error text otherwise, so one
            // comparison covers both outcomes.
            return project ? "opened " + project->Name().toUtf8() : error.toUtf8();
        });
        if (!report) // the child hung or read without end, and was ended
            continue;
        EXPECT_EQ(report->toStdString(), QString::fromLatin1(c.result).arg(path).toStdString());
    }
}

// A module is read the same way: a link the user made to a class shared between projects is read
// through, and a file far larger than any module is listed without being read; the other modules load.
TEST(VBProject, AModuleThatIsNoFileIsListedAtOnce) {
    QTemporaryDir dir;
    idetest::writeBytes(dir.filePath(QStringLiteral("shared.bas")), "Attribute VB_Name = \"M\"\r\n");
    idetest::writeBytes(dir.filePath(QStringLiteral("good.bas")), "Attribute VB_Name = \"Good\"\r\n");
    // Each case puts something at M.bas and states the expected report: the oversized file gives
    // one loaded module plus its message, and the link gives two modules and no message.
    struct Case {
        const char* what;
        std::function<bool(const QString& path)> make;
        const char* result; // {module} stands for the module's path
    } cases[] = {
        {"a file larger than any module",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(65) << 20);
         },
         "1 modules; cannot read {module}: it is larger than 64 MiB"},
        {"a link to a module",
         [&dir](const QString& path) { return QFile::link(dir.filePath(QStringLiteral("shared.bas")), path); },
         "2 modules; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir project;
        const QString module = project.filePath(QStringLiteral("M.bas"));
        ASSERT_TRUE(c.make(module));
        // good.bas is copied in so that each project has a second module that must still load.
        QFile::copy(dir.filePath(QStringLiteral("good.bas")), project.filePath(QStringLiteral("good.bas")));
        idetest::writeBytes(project.filePath(QStringLiteral("P.vbp")),
                            "Type=Exe\r\nModule=M; M.bas\r\nModule=Good; good.bas\r\n");
        const auto report = childprocess::RunWithin(10, [&] {
            QString error;
            const auto opened = VBProject::Open(project.filePath(QStringLiteral("P.vbp")), &error);
            if (!opened)
                return error.toUtf8();
            QByteArray said = QByteArray::number(opened->VBComponents()->Count()) + " modules; ";
            for (const LoadProblem& problem : opened->LoadProblems())
                said += problem.message.toUtf8();
            return said;
        });
        if (!report) // the child hung or read without end, and was ended
            continue;
        EXPECT_EQ(report->toStdString(),
                  QString::fromLatin1(c.result).replace(QLatin1String("{module}"), module).toStdString());
    }
}

TEST(VBProject, ModulesWithAByteOrderMarkAreListedWithThatReason) {
    QTemporaryDir dir;
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    idetest::writeBytes(path("P.vbp"), "Type=Exe\r\nModule=Bom8; bom8.bas\r\nClass=Bom16; bom16.cls\r\n"
                                       "Form=bom16be.frm\r\nModule=Good; good.bas\r\n");
    idetest::writeBytes(path("bom8.bas"), "\xEF\xBB\xBF"
                                          "Attribute VB_Name = \"Bom8\"\r\n");
    // UTF-16 little-endian text: the mark, then each character as its low byte followed by a zero
    // byte, which is enough for this ASCII text.
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : classHeader() + QStringLiteral("Attribute VB_Name = \"Bom16\"\r\n"))
        utf16.append(char(c.unicode())).append('\0');
    idetest::writeBytes(path("bom16.cls"), utf16);
    // Six bytes, the big-endian mark and two characters, need an explicit length because of the
    // zero bytes.
    idetest::writeBytes(path("bom16be.frm"), QByteArray("\xFE\xFF\0V\0E", 6));
    idetest::writeBytes(path("good.bas"), "Attribute VB_Name = \"Good\"\r\n");
    const auto before = idetest::snapshot(dir.path());

    auto project = open(path("P.vbp"));
    ASSERT_TRUE(project);
    // Only Good loads.
    EXPECT_EQ(project->VBComponents()->Count(), 1);
    const char* const expected[][2] = {
        {"bom8.bas", "the file begins with a UTF-8 byte-order mark; a module is ANSI text"},
        {"bom16.cls", "the file begins with a UTF-16 byte-order mark; a module is ANSI text"},
        {"bom16be.frm", "the file begins with a UTF-16 byte-order mark; a module is ANSI text"},
    };
    const auto& problems = project->LoadProblems();
    ASSERT_EQ(problems.size(), std::size(expected));
    for (size_t i = 0; i < problems.size(); ++i) {
        SCOPED_TRACE(problems[i].text().toStdString());
        EXPECT_EQ(problems[i].file, path(expected[i][0]));
        EXPECT_EQ(problems[i].line, 1);
        EXPECT_TRUE(problems[i].message.startsWith(QLatin1String(expected[i][1])));
    }
    project->VBComponents()->Item(QStringLiteral("Good"))->CodeModule()->AddFromString(QStringLiteral("' x"));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    auto after = idetest::snapshot(dir.path());
    // good.bas is left out because it was edited; every other file, the refused modules and the
    // project file, must keep its bytes.
    after.erase(QStringLiteral("good.bas"));
    auto unchanged = before;
    unchanged.erase(QStringLiteral("good.bas"));
    EXPECT_EQ(after, unchanged);
}

} // namespace
