// Updating written class modules in place: what a change rewrites, what it must leave alone, and how
// a failed update leaves the module.
#include "Designs.h"
#include "GoldenModule.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/writing/VXComponentWriter.h"
#include "addin/model/writing/VXModuleText.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>

using namespace mainroad;

namespace {

QStringList Lines(const QString& text) {
    return text.split(QStringLiteral("\r\n"));
}

QStringList Trimmed(const QStringList& lines) {
    QStringList trimmed;
    for (const QString& line : lines)
        trimmed << line.trimmed();
    return trimmed;
}

// The box of an update that left a member whose head, at that line of the module's file, holds more
// than its declaration.
QString HeadLeftPrompt(const QString& sClass, const QString& sMember, qsizetype nFileLine,
                       const QString& sProcedure, const QString& sOld, const QString& sNew) {
    return QStringLiteral("Class ") + sClass +
           QStringLiteral(": the declarations of these members were left as they were.\r\n\r\n") + sMember +
           QStringLiteral(": line %1 of the module's file (in %2) holds more than its declaration \"%3\".\r\n"
                          "It should read \"%4\".")
               .arg(nFileLine)
               .arg(sProcedure, sOld, sNew);
}

// The lines of `before` that `after` no longer holds, by a longest common subsequence.
QStringList RemovedLines(const QStringList& before, const QStringList& after) {
    const qsizetype n = before.size();
    const qsizetype m = after.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[i][j] =
                before[i] == after[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    QStringList removed;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n) {
        if (j < m && before[i] == after[j]) {
            ++i;
            ++j;
        } else if (j < m && lcs[i][j + 1] >= lcs[i + 1][j]) {
            ++j;
        } else {
            removed << before[i++];
        }
    }
    return removed;
}

// The lines strictly between section markers.
QStringList SectionLines(const QStringList& lines) {
    QStringList inside;
    bool open = false;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (text.startsWith(QLatin1String(modVXCode::kMarkerPrefix) + u' ')) {
            if (text.endsWith(QLatin1String("Start")))
                open = true;
            else if (text.endsWith(QLatin1String("End")))
                open = false;
            continue;
        }
        if (open)
            inside << line;
    }
    return inside;
}

// Inserts the text after the first line that holds `after`, at or below line `from`.
int32_t InsertAfter(VBIDE::CodeModule& code, const QString& after, const QString& text, int32_t from = 1) {
    int32_t line = from;
    int32_t column = 1;
    int32_t endLine = code.CountOfLines();
    int32_t endColumn = 1;
    EXPECT_TRUE(code.Find(after, line, column, endLine, endColumn)) << after.toStdString();
    code.InsertLines(line + 1, text);
    return line + 1;
}

// The update builds candidate lines only for the members that changed and those whose texts refer to
// them; for every class the next update writes, they must be the lines a walk over every member finds.
// Gives the lines the update's walk found, all classes together.
QStringList ExpectWalksAgree(VXComponents& model) {
    using Walk = VXComponentWriter::Walk;
    QStringList found;
    for (int32_t i = 1; i <= model.Count(); ++i) {
        VXComponent& component = *model.Item(i);
        if (component.IsVexlane() == Origin::Not_Vexlane || !component.Changed())
            continue;
        SCOPED_TRACE(component.ComponentName().toStdString());
        const auto changed = VXComponentWriter(component).CandidateLinesOf(model, Walk::ChangedMembers);
        const auto all = VXComponentWriter(component).CandidateLinesOf(model, Walk::AllMembers);
        EXPECT_EQ(changed.deletions, all.deletions);
        EXPECT_EQ(changed.declarations, all.declarations);
        EXPECT_EQ(changed.types, all.types);
        found << changed.deletions << changed.declarations << changed.types;
    }
    return found;
}

// Every test starts from the designed project written, saved, reopened and read back: the state of a
// new session. An empty reading would make every comparison of texts before and after pass.
class UpdatedProject : public DesignedProject {
protected:
    void SetUp() override {
        DesignedProject::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        DesignAll();
        model->AddModVexlane(*vbe);
        UpdateProject();
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        const int32_t designed = model->Count();
        model = ReadBack();
        ASSERT_EQ(model->Count(), designed) << "the classes read back";
    }

    QStringList Texts() const {
        QStringList texts;
        for (int32_t i = 1; i <= model->Count(); ++i)
            texts << ModuleText(model->Item(i)->ComponentName());
        return texts;
    }
};

// One kind of change made to the project as it was read back, and the modules it rewrites.
struct ChangeCase {
    const char* name; // the folder of its golden modules
    std::function<void(VXComponents&)> change;
    QStringList modules;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case changes the project read back, updates it and saves it again; its modules are then what
// the update added, rewrote and commented out, byte for byte.
class UpdatedModule : public UpdatedProject, public ::testing::WithParamInterface<ChangeCase> {
public:
    static std::vector<ChangeCase> Cases() {
        const auto changed = [](VXComponents& m, const char* component, const char* member) {
            const auto item = m.Item(QString::fromLatin1(component))->Item(QString::fromLatin1(member));
            item->Changed(true);
            return item;
        };
        return {
            {"forced",
             [](VXComponents& m) {
                 for (int32_t i = 1; i <= m.Count(); ++i)
                     m.Item(i)->Changed(true);
             },
             {"IVXPropertyBag", "CPerson", "VXPropertyBag", "KLPeople", "HCTags", "LNames", "QJobs"}},
            {"member_added",
             [](VXComponents& m) {
                 const auto person = m.Item(QStringLiteral("CPerson"));
                 AddProperty(*person, QStringLiteral("Email"), QStringLiteral("Class_Data"),
                             QStringLiteral("String"));
                 AddMember(*person, QStringLiteral("Farewell"), QStringLiteral("Method"), 1,
                           QStringLiteral("sText As String"), QStringLiteral("String"));
                 AddRecordProperty(*m.Item(QStringLiteral("KLPeople")), QStringLiteral("Rank"),
                                   QStringLiteral("Long"));
             },
             {"CPerson", "KLPeople"}},
            {"member_removed",
             [=](VXComponents& m) {
                 changed(m, "CPerson", "Photo")->Status(0);
                 changed(m, "CPerson", "Age")->HasMemberLet = 0;
                 changed(m, "KLPeople", "Nickname")->Status(0);
             },
             {"CPerson", "KLPeople"}},
            {"type_changed",
             [=](VXComponents& m) {
                 changed(m, "CPerson", "Age")->ReturnType(QStringLiteral("Double"));
                 changed(m, "CPerson", "Greet")->ReturnType(QStringLiteral("Long"));
                 changed(m, "KLPeople", "Nickname")->ReturnType(QStringLiteral("Long"));
             },
             {"CPerson", "KLPeople"}},
            {"list_types_changed",
             [=](VXComponents& m) {
                 changed(m, "KLPeople", "Key")->ReturnType(QStringLiteral("Long"));
                 changed(m, "HCTags", "Key")->ReturnType(QStringLiteral("Long"));
                 m.Item(QStringLiteral("LNames"))->ListOf(QStringLiteral("CPerson"));
                 m.Item(QStringLiteral("LNames"))->Changed(true);
             },
             {"KLPeople", "HCTags", "LNames"}},
            // An item of a type nobody declares, with a Let: a value in the search as in every other line.
            {"list_item_retyped_value",
             [=](VXComponents& m) {
                 const auto item = changed(m, "LNames", "Item");
                 item->ReturnType(QStringLiteral("DataLib.eCursorKind"));
                 item->HasMemberLet = 1;
                 item->HasMemberSet = 0;
             },
             {"LNames"}},
            // The tail's lines name the last position as the module writes it.
            {"queue_item_changed",
             [](VXComponents& m) {
                 m.Item(QStringLiteral("QJobs"))->ListOf(QStringLiteral("CPerson"));
                 m.Item(QStringLiteral("QJobs"))->Changed(true);
             },
             {"QJobs"}},
            {"options_changed",
             [](VXComponents& m) {
                 const auto people = m.Item(QStringLiteral("KLPeople"));
                 people->ListSorted(false);
                 people->ListUnique(false);
                 people->ListCompare(false);
                 people->ListDescending(true);
                 people->Changed(true);
             },
             {"KLPeople"}},
        };
    }
};

TEST_P(UpdatedModule, IsTheGoldenModule) {
    const ChangeCase& c = GetParam();
    c.change(*model);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    SaveAndReopen();
    for (const QString& name : c.modules) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(MatchesGoldenUpdate(QLatin1String(c.name), name + QStringLiteral(".cls"),
                                        SavedFile(*project->VBComponents()->Item(name))));
    }
}

TEST_P(UpdatedModule, TheChangedMembersGiveTheLinesOfEveryMember) {
    GetParam().change(*model);
    ExpectWalksAgree(*model);
}

INSTANTIATE_TEST_SUITE_P(Changes, UpdatedModule, ::testing::ValuesIn(UpdatedModule::Cases()),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

const QStringList kUserLines = {
    QStringLiteral("\tDebug.Print \"user code in Class_Initialize\""),
    QStringLiteral("\tGreet = \"Hello \" & sText"),
    QStringLiteral("Public Sub UserHelper()"),
    QStringLiteral("\tDebug.Print \"between generated procedures\""),
    QStringLiteral("End Sub"),
};

} // namespace

// A member left as it was still gets new lines when one its arguments stand for changes type: read
// back, Echo's argument is the placeholder of FullName.
TEST_F(UpdatedProject, AMemberThatRefersToAChangedOneIsWalked) {
    const auto person = model->Item(QStringLiteral("CPerson"));
    AddMember(*person, QStringLiteral("Echo"), QStringLiteral("Method"), 1,
              QStringLiteral("FullName As String"), QStringLiteral("String"));
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto fullName = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("FullName"));
    ASSERT_EQ(model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Echo"))->Arguments(),
              QStringLiteral("FullName?"));
    fullName->ReturnType(QStringLiteral("Long"));
    fullName->Changed(true);
    const QStringList found = ExpectWalksAgree(*model);
    EXPECT_TRUE(found.contains(QStringLiteral("Public Function Echo(FullName As Long) As String")))
        << found.join(u'\n').toStdString();
}

TEST_F(UpdatedProject, AChangeRewritesOnlyWhatItMustAndKeepsTheUsersCode) {
    ForceUpdate(); // the first update re-indents the sections
    const auto person = Module(QStringLiteral("CPerson"));
    const int32_t init = InsertAfter(*person, QStringLiteral("Private Sub Class_Initialize()"), QString(), 1);
    InsertAfter(*person, QStringLiteral("'User Code follows"), kUserLines[0], init);
    InsertAfter(*person, QStringLiteral("'Add Your Code Here"), kUserLines[1]);
    InsertAfter(*person, QStringLiteral("End Function"), kUserLines.mid(2).join(QStringLiteral("\r\n")));
    const QStringList personBefore = Lines(ModuleText(QStringLiteral("CPerson")));
    const QStringList peopleBefore = Lines(ModuleText(QStringLiteral("KLPeople")));

    const auto cperson = model->Item(QStringLiteral("CPerson"));
    cperson->Item(QStringLiteral("Age"))->ReturnType(QStringLiteral("Double"));
    cperson->Item(QStringLiteral("Age"))->Changed(true);
    cperson->Item(QStringLiteral("Photo"))->Status(0);
    AddProperty(*cperson, QStringLiteral("Email"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    DesignKind(QStringLiteral("CPet"), 7);
    const auto people = model->Item(QStringLiteral("KLPeople"));
    people->Item(QStringLiteral("Key"))->ReturnType(QStringLiteral("Long"));
    people->ListOf(QStringLiteral("CPet"));
    people->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());

    const QStringList personAfter = Lines(ModuleText(QStringLiteral("CPerson")));
    for (const QString& line : kUserLines.mid(0, 4))
        EXPECT_EQ(personAfter.count(line), 1) << line.toStdString();
    const qsizetype helper = personAfter.indexOf(kUserLines[2]);
    EXPECT_EQ(personAfter.mid(helper, 3), kUserLines.mid(2));
    EXPECT_TRUE(personAfter.contains(QStringLiteral("Public Property Get Age() As Double")));
    EXPECT_TRUE(personAfter.contains(QStringLiteral("Public Property Let Age(Age As Double)")));
    EXPECT_TRUE(personAfter.contains(QStringLiteral("'Public Property Set Photo(Photo As StdPicture)")));
    EXPECT_TRUE(personAfter.contains(QStringLiteral("'Public Property Get Photo() As StdPicture")));
    EXPECT_FALSE(personAfter.contains(QStringLiteral("Private mPhoto As StdPicture")));
    EXPECT_TRUE(personAfter.contains(QStringLiteral("Private mAge As Double")));
    EXPECT_GT(personAfter.indexOf(QStringLiteral("Public Property Get Email() As String")),
              personAfter.indexOf(kUserLines[2]));
    const QStringList personSections = SectionLines(personBefore);
    for (const QString& line : RemovedLines(personBefore, personAfter)) {
        const bool expected = personSections.contains(line) || personAfter.contains(u'\'' + line) ||
                              line.contains(QLatin1String("Age"));
        EXPECT_TRUE(expected) << "CPerson lost: " << line.toStdString();
    }

    const QStringList peopleAfter = Lines(ModuleText(QStringLiteral("KLPeople")));
    EXPECT_TRUE(
        peopleAfter.contains(QStringLiteral("Public Property Get Item(vKeyIndex As Variant) As CPet")));
    EXPECT_TRUE(peopleAfter.contains(QStringLiteral("Public Property Get Key(ByVal Index as Long) As Long")));
    // Add tells an omitted key by the test its key type allows, and the test follows the type.
    EXPECT_EQ(peopleBefore.count(QStringLiteral("\tIf StrPtr(Key) <> 0 Then")), 1);
    EXPECT_EQ(peopleAfter.count(QStringLiteral("\tIf Not IsMissing(Key) Then")), 1);
    EXPECT_FALSE(peopleAfter.contains(QStringLiteral("\tIf StrPtr(Key) <> 0 Then")));
    EXPECT_TRUE(peopleAfter.contains(QStringLiteral("'//Warning - DO NOT Remove - Vexlane Class:2:1:CPet")));
    const QStringList peopleSections = SectionLines(peopleBefore);
    for (const QString& line : RemovedLines(peopleBefore, peopleAfter)) {
        const bool expected = peopleSections.contains(line) || line.contains(QLatin1String("CPerson")) ||
                              line.contains(QLatin1String("Key")) ||
                              line.contains(QLatin1String("Index = ")) ||
                              line.contains(QLatin1String("nVarType"));
        EXPECT_TRUE(expected) << "KLPeople lost: " << line.toStdString();
    }

    ForceUpdate(); // the new module CPet is re-indented
    const QStringList texts = Texts();
    ForceUpdate();
    EXPECT_EQ(Texts(), texts) << "a second update changed the modules";

    SaveAndReopen();
    const auto read = ReadBack();
    EXPECT_EQ(read->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"))->ReturnType(),
              QStringLiteral("Double"));
    EXPECT_EQ(read->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Email"))->BaseOn(),
              QStringLiteral("Class_Data"));
    EXPECT_FALSE(read->Item(QStringLiteral("CPerson"))->Exists(QStringLiteral("Photo")));
    EXPECT_EQ(read->Item(QStringLiteral("KLPeople"))->ListOf(), QStringLiteral("CPet"));
    EXPECT_EQ(read->Item(QStringLiteral("KLPeople"))->Item(QStringLiteral("Key"))->ProcedureDeclaration(3),
              QStringLiteral("Public Property Get Key(ByVal Index as Long) As Long"));
}

TEST_F(UpdatedProject, TheFirstUpdateReindentsTheSectionsOnlyAndTheSecondChangesNothing) {
    const QStringList before = Texts();
    ForceUpdate();
    const QStringList once = Texts();
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QStringList sections = SectionLines(Lines(before[i]));
        for (const QString& line : RemovedLines(Lines(before[i]), Lines(once[i])))
            EXPECT_TRUE(sections.contains(line)) << line.toStdString();
    }
    ForceUpdate();
    EXPECT_EQ(Texts(), once);
}

TEST_F(UpdatedProject, StatusEventsOfAnUpdate) {
    const auto person = model->Item(QStringLiteral("CPerson"));
    person->Changed(true);
    status.lines.clear();
    person->setEventListener(&status);
    ASSERT_TRUE(person->UpDateProject(*vbe, *model));
    const QStringList head = {"Clear 0",
                              "Label UpDating Class: CPerson",
                              "Item ",
                              "Refresh",
                              QStringLiteral("Clear %1").arg(person->Count()),
                              "UpDate 1 Updating Member Declarations",
                              "Clear 16"};
    EXPECT_EQ(status.lines.mid(0, head.size()), head);
    EXPECT_TRUE(status.lines.contains("UpDate 1 Updating Member Mappings \r\n\r\n'//Warning - DO NOT Remove "
                                      "- Vexlane ClassMemberInitStart"));
    EXPECT_EQ(status.lines.mid(status.lines.size() - 4),
              QStringList({"Clear 1", "Label ", "Item ", "Refresh"}));
}

TEST_F(UpdatedProject, ADeclarationTheUserIndentedIsStillRewritten) {
    const auto code = Module(QStringLiteral("CPerson"));
    int32_t line = 1;
    int32_t column = 1;
    int32_t endLine = code->CountOfLines();
    int32_t endColumn = 1;
    ASSERT_TRUE(
        code->Find(QStringLiteral("Public Property Get Age() As Long"), line, column, endLine, endColumn));
    code->ReplaceLine(line, QStringLiteral("\t  Public Property Get Age() As Long \t"));
    const auto age = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"));
    age->ReturnType(QStringLiteral("Currency"));
    age->Changed(true);
    UpdateProject();
    EXPECT_EQ(code->Lines(line, 1), QStringLiteral("\t  Public Property Get Age() As Currency \t"));
}

// The line of the first marker of the section, start or end.
int32_t MarkerLine(VBIDE::CodeModule& code, const QString& marker) {
    int32_t line = 1;
    int32_t column = 1;
    int32_t endLine = code.CountOfLines();
    int32_t endColumn = 1;
    EXPECT_TRUE(code.Find(marker, line, column, endLine, endColumn)) << marker.toStdString();
    return line;
}

// A section whose markers no longer pair stops the update of its module before anything is written:
// the module stays as it was, byte for byte, the message names the section, and the class is left
// changed for the next try.
TEST_F(UpdatedProject, ADamagedSectionIsReportedAndTheModuleLeftAsItWas) {
    using modVXCode::Section;
    struct DamageCase {
        const char* name;
        Section section;
        std::function<void(VBIDE::CodeModule&, const QString&, const QString&)> damage;
    };
    const DamageCase cases[] = {
        {"end removed", Section::ClassMemberCopyTo,
         [](VBIDE::CodeModule& code, const QString&, const QString& end) {
             code.DeleteLines(MarkerLine(code, end), 1);
         }},
        {"last end removed", Section::PropBagWriteProp,
         [](VBIDE::CodeModule& code, const QString&, const QString& end) {
             code.DeleteLines(MarkerLine(code, end), 1);
         }},
        {"start doubled", Section::ClassMemberInit,
         [](VBIDE::CodeModule& code, const QString& start, const QString&) {
             code.InsertLines(MarkerLine(code, start) + 2, start);
         }},
        {"pair swapped", Section::ClassMemberInit,
         [](VBIDE::CodeModule& code, const QString& start, const QString& end) {
             const int32_t first = MarkerLine(code, start);
             const int32_t last = MarkerLine(code, end);
             code.ReplaceLine(first, end);
             code.ReplaceLine(last, start);
         }},
    };
    const auto person = model->Item(QStringLiteral("CPerson"));
    AddProperty(*person, QStringLiteral("Email"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    const auto code = Module(QStringLiteral("CPerson"));
    const QString intact = ModuleText(QStringLiteral("CPerson"));
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        code->DeleteLines(1, code->CountOfLines());
        code->InsertLines(1, intact);
        c.damage(*code, modVXCode::SectionStartLine(c.section), modVXCode::SectionEndLine(c.section));
        const QString damaged = ModuleText(QStringLiteral("CPerson"));
        messages->clear();
        EXPECT_FALSE(person->UpDateProject(*vbe, *model));
        EXPECT_EQ(ModuleText(QStringLiteral("CPerson")), damaged);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].Prompt, QStringLiteral("Error UpDating Class Object CPerson\r\n") +
                                                   modVXCode::SectionName(c.section));
        EXPECT_TRUE(person->Changed());
        EXPECT_TRUE(person->Item(QStringLiteral("Email"))->NewComponent());
    }
    code->DeleteLines(1, code->CountOfLines());
    code->InsertLines(1, intact);
    EXPECT_TRUE(person->UpDateProject(*vbe, *model));
    EXPECT_TRUE(
        ModuleText(QStringLiteral("CPerson")).contains(QStringLiteral(": CopyItemValue = mEmail\r\n")));
}

TEST_F(UpdatedProject, AClassMarkerMovedIntoASectionStaysInTheClass) {
    const auto code = Module(QStringLiteral("CPerson"));
    const QString marker = QStringLiteral("'//Warning - DO NOT Remove - Vexlane Class:7:1");
    const int32_t at = Lines(ModuleText(QStringLiteral("CPerson"))).indexOf(marker) + 1;
    ASSERT_GT(at, 0);
    code->DeleteLines(at, 1);
    InsertAfter(*code, modVXCode::SectionStartLine(modVXCode::Section::ClassMemberInit), marker);
    const QStringList before = Lines(ModuleText(QStringLiteral("CPerson")));
    AddProperty(*model->Item(QStringLiteral("CPerson")), QStringLiteral("Email"),
                QStringLiteral("Class_Data"), QStringLiteral("String"));
    UpdateProject();
    const QStringList after = Lines(ModuleText(QStringLiteral("CPerson")));
    const qsizetype start = after.indexOf(modVXCode::SectionStartLine(modVXCode::Section::ClassMemberInit));
    const qsizetype from = before.indexOf(modVXCode::SectionStartLine(modVXCode::Section::ClassMemberInit));
    EXPECT_EQ(after.mid(start, 6), before.mid(from, 6)) << "the section is left as it was";
    const auto read = ReadBack();
    EXPECT_EQ(KindNumber(read->Item(QStringLiteral("CPerson"))->ClassType()), 7);
    EXPECT_EQ(read->Item(QStringLiteral("CPerson"))->IsVexlane(), Origin::Generated);
}

TEST_F(UpdatedProject, AClassMarkerAfterCodeIsFollowedAndTheCodeStays) {
    const auto code = Module(QStringLiteral("KLPeople"));
    const QString marker = QStringLiteral("'//Warning - DO NOT Remove - Vexlane Class:2:1:CPerson");
    const qsizetype at = Lines(ModuleText(QStringLiteral("KLPeople"))).indexOf(marker);
    ASSERT_GE(at, 0);
    code->ReplaceLine(int32_t(at) + 1, QStringLiteral("Private mSpare As Long ") + marker);
    DesignKind(QStringLiteral("CPet"), 7);
    const auto people = model->Item(QStringLiteral("KLPeople"));
    people->ListOf(QStringLiteral("CPet"));
    people->Changed(true);
    UpdateProject();
    EXPECT_EQ(code->Lines(int32_t(at) + 1, 1),
              QStringLiteral("Private mSpare As Long '//Warning - DO NOT Remove - Vexlane Class:2:1:CPet"));
}

TEST_F(UpdatedProject, AMemberSwitchedOffAndOnAgainGetsItsCodeBack) {
    const auto age = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"));
    age->Status(0);
    age->Changed(true);
    UpdateProject();
    EXPECT_FALSE(Lines(ModuleText(QStringLiteral("CPerson")))
                     .contains(QStringLiteral("Public Property Get Age() As Long")));
    age->Status(1);
    age->Changed(true);
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
    EXPECT_EQ(lines.count(QStringLiteral("Public Property Get Age() As Long")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("Public Property Let Age(Age As Long)")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("'Public Property Get Age() As Long")), 1);
}

// A queue whose item type an earlier version changed kept the lines that return its last item in the
// old type's form; its next update gives them the form of the item type it has, also where the user
// put a comment after the head of the procedure that holds them, and in a tail without its Function.
TEST_F(UpdatedProject, AQueuesTailLinesLeftInAnOldFormAreMended) {
    const struct {
        const char* name;
        const char* item;    // the queue's item type
        bool functions;      // Tail and RemoveTail with their Functions
        const char* written; // a tail line as the item type has it, %1 its target
        const char* left;    // the same line in the form an earlier version left
    } cases[] = {
        {"an object item, the Variant form left", "CPerson", true, "Set %1 = DataArr(mCount).Item",
         "If IsObject(DataArr(mCount).Item) Then Set %1 = DataArr(mCount).Item Else %1 = "
         "DataArr(mCount).Item"},
        {"a Long item, the object form left", "Long", true, "%1 = DataArr(mCount).Item",
         "Set %1 = DataArr(mCount).Item"},
        {"a Long item without the Functions", "Long", false, "%1 = DataArr(mCount).Item",
         "Set %1 = DataArr(mCount).Item"},
    };
    const auto jobs = model->Item(QStringLiteral("QJobs"));
    const auto code = Module(QStringLiteral("QJobs"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool object = model->IsProjectClass(QLatin1String(c.item), false);
        const auto item = jobs->Item(QStringLiteral("Item"));
        item->ReturnType(QLatin1String(c.item));
        item->HasMemberLet = object ? 0 : 1;
        item->HasMemberSet = object ? 1 : 0;
        item->Changed(true);
        jobs->ListOf(object ? QString::fromLatin1(c.item) : QString());
        for (const char* tail : {"Tail", "RemoveTail"}) {
            const auto member = jobs->Item(QString::fromLatin1(tail));
            member->HasMemberFn = c.functions ? 1 : 0;
            member->Changed(true);
        }
        jobs->Changed(true);
        UpdateProject();
        QStringList targets = {QStringLiteral("Tail"), QStringLiteral("RemoveTail")};
        if (c.functions)
            targets << QStringLiteral("Item");
        const QString left = QStringLiteral("\t\t") + QLatin1String(c.left);
        for (const QString& target : targets) {
            const QString written = QStringLiteral("\t\t") + QLatin1String(c.written).arg(target);
            for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
                if (code->Lines(line, 1) == written)
                    code->ReplaceLine(line, left.arg(target));
            }
        }
        const auto leftLines = [&] {
            int count = 0;
            for (const QString& target : targets)
                count += Lines(ModuleText(QStringLiteral("QJobs"))).count(left.arg(target));
            return count;
        };
        ASSERT_EQ(leftLines(), c.functions ? 4 : 2);
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            if (code->Lines(line, 1).startsWith(QLatin1String("Public Property Get Tail(")))
                code->ReplaceLine(line, code->Lines(line, 1) + QStringLiteral(" ' mine"));
        }
        jobs->Changed(true);
        UpdateProject();
        EXPECT_EQ(leftLines(), 0);
        const QStringList lines = Lines(ModuleText(QStringLiteral("QJobs")));
        for (const QString& target : targets) {
            SCOPED_TRACE(target.toStdString());
            EXPECT_EQ(lines.count(QStringLiteral("\t\t") + QLatin1String(c.written).arg(target)),
                      target == QLatin1String("Item") ? 2 : 1);
        }
        // The next type's head is written over a head as it was written.
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            if (code->Lines(line, 1).endsWith(QLatin1String(" ' mine")))
                code->ReplaceLine(line, code->Lines(line, 1).chopped(7));
        }
    }
    EXPECT_TRUE(messages->shown().empty());
}

// A queue of Dates whose Item an earlier version left declared As Variant (its retype refused where a
// ParamArray stood in Item's declarations) while Tail and the Functions follow the item: read back, each
// of the tail's procedures keeps the form of its own member's type, and a Date is never Set.
TEST_F(UpdatedProject, AQueuesTailTakesTheFormOfItsOwnTypeWhereItemIsDeclaredApart) {
    const auto jobs = model->Item(QStringLiteral("QJobs"));
    const auto item = jobs->Item(QStringLiteral("Item"));
    item->ReturnType(QStringLiteral("Date"));
    item->Changed(true);
    jobs->Changed(true);
    UpdateProject();
    const auto code = Module(QStringLiteral("QJobs"));
    for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
        const QString text = code->Lines(line, 1);
        for (const char* head :
             {"Public Property Get Item(", "Public Property Let Item(", "Public Function ItemFn("}) {
            if (text.startsWith(QLatin1String(head)))
                code->ReplaceLine(
                    line, QString(text).replace(QStringLiteral("As Date"), QStringLiteral("As Variant")));
        }
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto read = model->Item(QStringLiteral("QJobs"));
    ASSERT_EQ(read->Item(QStringLiteral("Item"))->ReturnType(), QStringLiteral("Variant"));
    ASSERT_EQ(read->Item(QStringLiteral("Tail"))->ReturnType(), QStringLiteral("Date"));
    read->Changed(true);
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("QJobs")));
    for (const char* target : {"Tail", "RemoveTail", "Item"}) {
        SCOPED_TRACE(target);
        const QString value = QStringLiteral("\t\t%1 = DataArr(mCount).Item").arg(QLatin1String(target));
        EXPECT_EQ(lines.count(value), QLatin1String(target) == QLatin1String("Item") ? 2 : 1);
    }
    EXPECT_EQ(lines.filter(QStringLiteral("Set Tail = ")), QStringList());
    EXPECT_EQ(lines.filter(QStringLiteral("Set RemoveTail = ")), QStringList());
    EXPECT_EQ(lines.filter(QStringLiteral("Set Item = DataArr(mCount)")), QStringList());
}

// A line of the user's under a Get's declaration that names an End in a comment is no End: the marker
// below it is still found, and the property stays the add-in's with its field.
TEST_F(UpdatedProject, AUsersCommentNamingAnEndKeepsThePropertyTheAddInsAfterAReopen) {
    const auto code = Module(QStringLiteral("CPerson"));
    const QStringList before = Lines(ModuleText(QStringLiteral("CPerson")));
    const qsizetype get = before.indexOf(QStringLiteral("Public Property Get Age() As Long"));
    ASSERT_GE(get, 0);
    code->InsertLines(static_cast<int32_t>(get) + 2,
                      QStringLiteral("\t' End Sub is not reached for a blank name"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto person = model->Item(QStringLiteral("CPerson"));
    const auto age = person->Item(QStringLiteral("Age"));
    EXPECT_EQ(age->IsVexlane(), Origin::Generated);
    EXPECT_EQ(age->BaseOn(), QStringLiteral("Class_Data"));
    person->Changed(true);
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
    EXPECT_EQ(lines.count(QStringLiteral("Private mAge As Long")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("\t' End Sub is not reached for a blank name")), 1);
    EXPECT_TRUE(messages->shown().empty());
}

// A user's Sub whose End follows a line number, a label or other statements, or stands right under its
// head, ends there: the marker of the add-in's property below it stays the property's, and the Sub
// stays the user's.
TEST_F(UpdatedProject, AUsersNumberedEndKeepsThePropertyBelowTheAddInsAfterAReopen) {
    const struct {
        const char* sub;
        const char* end;
        const char* property;
        const char* below; // the head of the property's procedure the Sub stands above
        bool body = true;  // a line between the head and the End
        const char* base = "Class_Data";
    } cases[] = {
        {"Tally", "10 End Sub", "Age", "Public Property Get Age() As "},
        {"Recount", "20: End Sub", "FullName", "Public Property Get FullName() As "},
        {"Settle", "Done: End Sub", "Photo", "Public Property Get Photo() As "},
        {"Halt", "Stop: End Sub", "Age", "Public Property Let Age("},
        {"Finish", "10 Done: End Sub", "FullName", "Public Property Let FullName("},
        {"Close", "End\tSub", "Photo", "Public Property Set Photo("},
        {"Idle", "End Sub", "Changed", "Public Property Get Changed() As ", false, "Changed"},
    };
    const auto code = Module(QStringLiteral("CPerson"));
    for (const auto& c : cases) {
        const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
        const QString head = QLatin1String(c.below);
        const auto get = std::find_if(lines.begin(), lines.end(),
                                      [&](const QString& line) { return line.startsWith(head); }) -
                         lines.begin();
        ASSERT_LT(get, lines.size()) << c.below;
        const QString body = c.body ? QStringLiteral("5 Debug.Print \"%1\"\r\n") : QString();
        code->InsertLines(
            static_cast<int32_t>(get) + 1,
            (QStringLiteral("' %1 is the user's\r\nPublic Sub %1()\r\n") + body + QStringLiteral("%2\r\n"))
                .arg(QLatin1String(c.sub), QLatin1String(c.end)));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto person = model->Item(QStringLiteral("CPerson"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sub);
        const auto sub = person->Item(QString::fromLatin1(c.sub));
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->IsVexlane(), Origin::Not_Vexlane);
        EXPECT_EQ(sub->MemberType(), MemberKind::Method);
        const auto property = person->Item(QString::fromLatin1(c.property));
        EXPECT_EQ(property->IsVexlane(), Origin::Generated);
        EXPECT_EQ(property->BaseOn(), QLatin1String(c.base));
    }
    person->Changed(true);
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sub);
        const qsizetype at = lines.indexOf(QStringLiteral("Public Sub %1()").arg(QLatin1String(c.sub)));
        ASSERT_GE(at, 0);
        const qsizetype end = at + (c.body ? 2 : 1);
        EXPECT_EQ(lines[end], QLatin1String(c.end));
        EXPECT_EQ(lines[end + 1], QString());
        EXPECT_TRUE(lines[end + 2].startsWith(QLatin1String(c.below)));
    }
    for (const char* field :
         {"Private mAge As Long", "Private mFullName As String", "Private mPhoto As StdPicture"})
        EXPECT_EQ(lines.count(QLatin1String(field)), 1) << field;
    EXPECT_TRUE(messages->shown().empty());
}

// A user's procedure of one line typed right above the head of one of the add-in's, after the blank
// line above that head or under comment lines of its own, ends on its own line: reopened, it is the
// user's, with the return type its head declares, the add-in's member below keeps what it was, and the
// class OK'd as it was writes no line. A user's Add in place of the add-in's, whose split End the end
// rule does not read, is looked at only as far as its procedure reaches.
TEST_F(UpdatedProject, AUsersOneLineProcedureAboveTheAddInsStaysTheUsersAfterAReopen) {
    const auto person = model->Item(QStringLiteral("CPerson"));
    AddProperty(*person, QStringLiteral("Valid"), QStringLiteral("Class_Data"), QStringLiteral("Boolean"));
    person->Changed(true);
    UpdateProject();
    const struct {
        const char* component;
        const char* lines; // the user's, put right above the head `below`
        const char* below;
        const char* member; // the add-in's member `below` declares
        const char* user;   // the user's member, and its kind and type as read back
        MemberKind kind;
        const char* type;
        const char* replaces = nullptr; // the head of the add-in's procedure the user's lines replace
    } cases[] = {
        {"CPerson", "Public Sub UserOne(): Debug.Print \"one\": End Sub", "Public Property Get Age() As ",
         "Age", "UserOne", MemberKind::Method, ""},
        {"CPerson", "' the user's\r\n' own\r\nPublic Function UserG() As Long: UserG = 7: End Function",
         "Public Property Let Age(", "Age", "UserG", MemberKind::Method, "Long"},
        {"CPerson", "Public Property Let UserQ(ByVal v As Long): Debug.Print v: End Property",
         "Public Property Get FullName() As ", "FullName", "UserQ", MemberKind::Property, "Long"},
        {"CPerson", "' the user's\r\nPublic Property Get UserP() As Long: UserP = 1: End Property",
         "Public Property Let FullName(", "FullName", "UserP", MemberKind::Property, "Long"},
        {"CPerson", "Public Function ValidFn(ByVal n As Long) As Boolean: ValidFn = n > 0: End Function",
         "Public Property Get Valid() As ", "Valid", "ValidFn", MemberKind::Method, "Boolean"},
        {"KLPeople", "' the user's\r\nPublic Sub UserOne(): Debug.Print \"one\": End Sub",
         "Public Property Get Nickname(", "Nickname", "UserOne", MemberKind::Method, ""},
        {"KLPeople", "Public Function UserG() As Long: UserG = 7: End Function",
         "Public Property Let Nickname(", "Nickname", "UserG", MemberKind::Method, "Long"},
        {"KLPeople",
         "' the user's\r\n' own\r\nPublic Property Let UserQ(ByVal v As Long): Debug.Print v: End Property",
         "Public Property Get Sorted() As ", "Sorted", "UserQ", MemberKind::Property, "Long"},
        {"KLPeople", "Public Property Get UserK() As Long: UserK = 3: End Property",
         "Public Property Get Unique() As ", "Unique", "UserK", MemberKind::Property, "Long"},
        {"KLPeople",
         "' the user's\r\n' Add\r\n"
         "Public Function Add(Item As CPerson, Optional Key As String) As Variant\r\n"
         "\tAdd = 0\r\nEnd _\r\nFunction",
         "Public Function Remove(", "Remove", "Add", MemberKind::Method, "Variant", "Public Function Add("},
    };
    struct Role {
        Origin origin;
        QString base;
        int32_t fn;
    };
    std::vector<Role> roles;
    for (const auto& c : cases) {
        const auto code = Module(QLatin1String(c.component));
        const auto headOf = [&](const char* head) {
            const QStringList lines = Lines(ModuleText(QLatin1String(c.component)));
            return std::find_if(lines.begin(), lines.end(),
                                [&](const QString& line) { return line.startsWith(QLatin1String(head)); }) -
                   lines.begin();
        };
        if (c.replaces) {
            const QStringList lines = Lines(ModuleText(QLatin1String(c.component)));
            const qsizetype head = headOf(c.replaces);
            const qsizetype end = lines.indexOf(QStringLiteral("End Function"), head);
            ASSERT_GT(end, head) << c.replaces;
            code->DeleteLines(static_cast<int32_t>(head) + 1, static_cast<int32_t>(end - head) + 2);
        }
        const qsizetype head = headOf(c.below);
        ASSERT_LT(head, Lines(ModuleText(QLatin1String(c.component))).size()) << c.below;
        code->InsertLines(static_cast<int32_t>(head) + 1, QLatin1String(c.lines));
        const auto member = model->Item(QString::fromLatin1(c.component))->Item(QString::fromLatin1(c.member));
        roles.push_back(Role{member->IsVexlane(), member->BaseOn(), member->HasMemberFn});
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(c.component) + '.' + c.user);
        const auto component = model->Item(QString::fromLatin1(c.component));
        const auto user = component->Item(QString::fromLatin1(c.user));
        EXPECT_TRUE(user);
        if (!user)
            continue;
        EXPECT_EQ(user->IsVexlane(), Origin::Not_Vexlane);
        EXPECT_EQ(user->MemberType(), c.kind);
        EXPECT_EQ(user->ReturnType(), QLatin1String(c.type));
        const auto member = component->Item(QString::fromLatin1(c.member));
        EXPECT_EQ(member->IsVexlane(), roles[i].origin);
        EXPECT_EQ(member->BaseOn(), roles[i].base);
        EXPECT_EQ(member->HasMemberFn, roles[i].fn);
    }
    // A list's first update after a reopen indents its record and copy lines anew; no line is added.
    const auto trimmed = [](QStringList lines) {
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    };
    for (const char* name : {"CPerson", "KLPeople"}) {
        SCOPED_TRACE(name);
        const QStringList before = Lines(ModuleText(QLatin1String(name)));
        model->Item(QString::fromLatin1(name))->Changed(true);
        UpdateProject();
        EXPECT_EQ(trimmed(Lines(ModuleText(QLatin1String(name)))), trimmed(before));
    }
    EXPECT_TRUE(messages->shown().empty());
}

// The property bag taken off a class leaves its handlers commented out with their section markers; a
// later update writes none of the bag's lines between the commented markers, nor anywhere.
TEST_F(UpdatedProject, TheSectionsOfAPropertyBagTakenOffAreNotWritten) {
    const auto person = model->Item(QStringLiteral("CPerson"));
    person->Interface_Remove(QStringLiteral("IVXPropertyBag"));
    person->Changed(true);
    UpdateProject();
    AddProperty(*person, QStringLiteral("Height"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    person->Changed(true);
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
    for (const char* section : {"PropBagReadProp", "PropBagWriteProp"}) {
        SCOPED_TRACE(section);
        const QString marker =
            QStringLiteral("''//Warning - DO NOT Remove - Vexlane ") + QLatin1String(section);
        const qsizetype start = lines.indexOf(marker + QStringLiteral("Start"));
        const qsizetype end = lines.indexOf(marker + QStringLiteral("End"), start + 1);
        ASSERT_GE(start, 0);
        ASSERT_GT(end, start);
        for (qsizetype at = start + 1; at < end; ++at)
            EXPECT_TRUE(lines[at].trimmed().startsWith(u'\'')) << lines[at].toStdString();
    }
    EXPECT_EQ(lines.filter(QStringLiteral("PropBag.WriteProperty \"Height\"")), QStringList());
    EXPECT_EQ(lines.count(QStringLiteral("Private mHeight As Long")), 1);
    EXPECT_TRUE(messages->shown().empty());
}

// A part switched off, on and off again leaves its two copies commented out once each, and none live.
TEST_F(UpdatedProject, APartSwitchedOffOnAndOffAgainHasNoLiveCopyLeft) {
    struct PartCase {
        const char* member;
        int32_t VXMember::*has;
        const char* declaration;
    };
    const PartCase cases[] = {
        {"Photo", &VXMember::HasMemberSet, "Public Property Set Photo(Photo As StdPicture)"},
        {"Age", &VXMember::HasMemberLet, "Public Property Let Age(Age As Long)"},
    };
    const auto person = model->Item(QStringLiteral("CPerson"));
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.member);
        const auto member = person->Item(QString::fromLatin1(c.member));
        for (const int32_t has : {0, 1, 0}) {
            (*member).*c.has = has;
            member->Changed(true);
            UpdateProject();
        }
        const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
        const QString declaration = QLatin1String(c.declaration);
        EXPECT_EQ(lines.count(declaration), 0);
        EXPECT_EQ(lines.count(u'\'' + declaration), 2);
        EXPECT_EQ(lines.count(QStringLiteral("''") + declaration), 0);
    }
    EXPECT_TRUE(messages->shown().empty());
}

// Every active member gets its attributes from the model at each update, whether it changed or not:
// the list's default member and enumerator come back when the user cleared them in the environment,
// and what the user set on an event, read back, is written again as it was.
TEST_F(UpdatedProject, AnUpdateWritesTheAttributesOfEveryMember) {
    const auto people = Module(QStringLiteral("KLPeople"));
    people->Members()->Item(QStringLiteral("Item"))->clearProcedureID();
    people->Members()->Item(QStringLiteral("NewEnum"))->clearProcedureID();
    people->Members()->Item(QStringLiteral("NewEnum"))->setHidden(false);
    const auto person = Module(QStringLiteral("CPerson"));
    person->Members()->Item(QStringLiteral("Renamed"))->setDescription(QStringLiteral("After a rename"));
    person->Members()->Item(QStringLiteral("Renamed"))->setHelpContextID(107);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    AddRecordProperty(*model->Item(QStringLiteral("KLPeople")), QStringLiteral("Rank"),
                      QStringLiteral("Long"));
    AddProperty(*model->Item(QStringLiteral("CPerson")), QStringLiteral("Email"),
                QStringLiteral("Class_Data"), QStringLiteral("String"));
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const auto entries = Module(QStringLiteral("KLPeople"))->Members();
    EXPECT_EQ(entries->Item(QStringLiteral("Item"))->ProcedureID(), 0);
    EXPECT_EQ(entries->Item(QStringLiteral("NewEnum"))->ProcedureID(), -4);
    EXPECT_TRUE(entries->Item(QStringLiteral("NewEnum"))->Hidden());
    const auto renamed = Module(QStringLiteral("CPerson"))->Members()->Item(QStringLiteral("Renamed"));
    EXPECT_EQ(renamed->Description(), QStringLiteral("After a rename"));
    EXPECT_EQ(renamed->HelpContextID(), 107);
    const auto event = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Renamed"));
    EXPECT_EQ(event->Description(), QStringLiteral("After a rename"));
    EXPECT_EQ(event->HelpContextID(), 107);
}

TEST_F(UpdatedProject, AFailedUpdateRestoresTheModuleAndTheFlagsAndIsRetriedWhole) {
    const auto people = model->Item(QStringLiteral("KLPeople"));
    const auto code = Module(QStringLiteral("KLPeople"));
    code->Members()->Item(QStringLiteral("Nickname"))->setDescription(QStringLiteral("the user's note"));
    const QString before = ModuleText(QStringLiteral("KLPeople"));
    AddRecordProperty(*people, QStringLiteral("KeyRank"), QStringLiteral("Long"));
    // The sort case of a field named after the key needs the key member; without it the update fails
    // half-way, after the declarations and the first sections were rewritten.
    const auto key = people->Remove(QStringLiteral("Key"));
    ASSERT_TRUE(key);
    EXPECT_FALSE(people->UpDateProject(*vbe, *model));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt, QStringLiteral("Error UpDating Class Object KLPeople"));
    EXPECT_EQ(ModuleText(QStringLiteral("KLPeople")), before);
    EXPECT_EQ(code->Members()->Item(QStringLiteral("Nickname"))->Description(),
              QStringLiteral("the user's note"));
    EXPECT_EQ(code->Members()->Item(QStringLiteral("Item"))->ProcedureID(), 0);
    EXPECT_TRUE(people->Changed());
    EXPECT_TRUE(people->Item(QStringLiteral("KeyRank"))->NewComponent());
    EXPECT_TRUE(people->Item(QStringLiteral("KeyRank"))->Changed());
    EXPECT_FALSE(
        model->ItemBackUp(vb::Variant(QStringLiteral("KLPeople")))->Exists(QStringLiteral("KeyRank")));

    people->AddItem(key, QStringLiteral("Key"));
    EXPECT_TRUE(people->UpDateProject(*vbe, *model));
    const QStringList lines = Lines(ModuleText(QStringLiteral("KLPeople")));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Public Property Get KeyRank\\("))).size(), 1);
}

TEST_F(UpdatedProject, InterfaceModulesGetNewDeclarationsAndTheirSections) {
    const auto bag = model->Item(QStringLiteral("IVXPropertyBag"));
    AddMember(*bag, QStringLiteral("Version"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Long"));
    bag->Item(QStringLiteral("ParentObject"))->Status(0);
    bag->Item(QStringLiteral("ParentObject"))->Changed(true);
    const auto platformBag = model->Item(QStringLiteral("PropertyBag"));
    EXPECT_EQ(platformBag->IsVexlane(), Origin::Not_Vexlane);
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("IVXPropertyBag")));
    const qsizetype at = lines.indexOf(QStringLiteral("Public Function Version() As Long"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(lines.mid(at - 1, 4),
              QStringList({"", "Public Function Version() As Long",
                           "'//Warning - DO NOT Remove - VexlaneMap:2:Method", "End Function"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("'Public Function ParentObject() As Variant")));
    EXPECT_TRUE(lines.contains(QStringLiteral("'End Function")));
}

// A member an update appends to an interface is declared as in a new interface module: public, with
// only the accessors its type takes.
TEST_F(UpdatedProject, AMemberAppendedToAnInterfaceTakesTheAccessorsItsTypeAllows) {
    const auto bag = model->Item(QStringLiteral("IVXPropertyBag"));
    const auto level =
        AddProperty(*bag, QStringLiteral("Level"), QStringLiteral("Property"), QStringLiteral("Long"));
    level->HasMemberSet = 1;
    level->ScopeGet = level->ScopeLet = level->ScopeSet = Scope::Friend;
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("IVXPropertyBag")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Get Level() As Long")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Let Level(Level As Long)")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Property Set Level")));
}

TEST_F(UpdatedProject, AMemberThatGainsAPartGetsThatPartAppendedOnly) {
    const auto person = model->Item(QStringLiteral("CPerson"));
    auto title = AddProperty(*person, QStringLiteral("Title"), QStringLiteral("Class_Data"),
                             QStringLiteral("String"), false);
    UpdateProject();
    const QStringList before = Lines(ModuleText(QStringLiteral("CPerson")));
    ASSERT_TRUE(before.contains(QStringLiteral("Public Property Get Title() As String")));
    title->HasMemberLet = 1;
    title->Changed(true);
    UpdateProject();
    const QStringList after = Lines(ModuleText(QStringLiteral("CPerson")));
    EXPECT_EQ(after.mid(0, before.size()), before);
    const QStringList added = after.mid(before.size());
    EXPECT_TRUE(added.contains(QStringLiteral("Public Property Let Title(Title As String)")));
    EXPECT_FALSE(added.join(u'\n').contains(QStringLiteral("Property Get")));
}

namespace {

// Lines of CPerson as the user left them before a change, what the change is, and the one message the
// update then shows after its head line ("%1" is the line of the first edited declaration, "%2" the
// line of the saved file that holds it).
struct DeclarationCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> edits; // line as written, as the user left it
    std::function<void(VXComponent&)> change;
    const char* message; // empty: no message
    QStringList written; // lines the update wrote
    // The lines were edited with the environment closed: the project is read back before the change.
    bool readBack = false;
    QStringList run = {}; // lines the update left one below the other
};

void PrintTo(const DeclarationCase& c, std::ostream* out) {
    *out << c.name;
}

class DeclarationLeft : public UpdatedProject, public ::testing::WithParamInterface<DeclarationCase> {
public:
    static void Retype(VXComponent& person, const char* member, const char* type) {
        const auto item = person.Item(QString::fromLatin1(member));
        item->ReturnType(QString::fromLatin1(type));
        item->Changed(true);
    }

    // A method made a Sub as the member dialog leaves its list: the arguments with the return record
    // after them, then no return.
    static void MakeSub(VXComponent& person, const char* member) {
        const auto item = person.Item(QString::fromLatin1(member));
        item->HasReturn(false);
        item->Changed(true);
    }

    static std::vector<DeclarationCase> Cases() {
        return {
            // Each line that is the declaration is the head: VB compiles one of them.
            {"get_kept_under_if_and_else",
             {{"Public Property Get Age() As Long",
               "#If kYears Then\r\nPublic Property Get Age() As Long\r\n#Else\r\n"
               "Public Property Get Age() As Long\r\n#End If"}},
             [](VXComponent& p) { Retype(p, "Age", "Double"); },
             "",
             {"Private mAge As Double"},
             false,
             {"#If kYears Then", "Public Property Get Age() As Double", "#Else",
              "Public Property Get Age() As Double", "#End If"}},
            {"trailing_comment",
             {{"Public Property Get Age() As Long", "Public Property Get Age() As Long ' in years"}},
             [](VXComponent& p) { Retype(p, "Age", "Double"); },
             "Age: line %2 of the module's file (in Property Get Age) holds more than its declaration "
             "\"Public Property Get Age() As Long\".\r\n"
             "It should read \"Public Property Get Age() As Double\".",
             {"Public Property Get Age() As Long ' in years", "Public Property Let Age(Age As Long)",
              "Private mAge As Long"}},
            {"by_ref_and_spacing",
             {{"Public Property Let Age(Age As Long)", "Public Property Let Age(ByRef Age As Long)"},
              {"Public Function Greet(sText As String, Optional nTimes As Integer = 1) As String",
               "Public Function Greet(sText As String, Optional nTimes As Integer = 1)  As String"}},
             [](VXComponent& p) {
                 Retype(p, "Age", "Double");
                 Retype(p, "Greet", "Long");
             },
             "Age: its declaration \"Public Property Let Age(Age As Long)\" was not found as it was "
             "written.\r\n"
             "It should read \"Public Property Let Age(Age As Double)\".\r\n\r\n"
             "Greet: its declaration \"Public Function Greet(sText As String, Optional nTimes As Integer = "
             "1) As String\" was not found as it was written.\r\n"
             "It should read \"Public Function Greet(sText As String, Optional nTimes As Integer = 1) As "
             "Long\".",
             {"Public Property Let Age(ByRef Age As Long)", "Public Property Get Age() As Long"}},
            // A member switched off has its procedures commented out, and an event is declared anew in
            // its section: neither is a declaration left behind.
            {"commented_out_or_in_a_section",
             {},
             [](VXComponent& p) {
                 Retype(p, "Photo", "StdFont");
                 p.Item(QStringLiteral("Photo"))->Status(0);
                 const auto renamed = p.Item(QStringLiteral("Renamed"));
                 renamed->Arguments(QStringLiteral("OldName As String, NewName As String"));
                 renamed->Changed(true);
             },
             "",
             {"'Public Property Get Photo() As StdPicture",
              "Public Event Renamed(OldName As String, NewName As String)"}},
            // A part switched off is commented out to its own End, past an End in a comment or a string.
            {"end_in_a_comment_or_a_string_of_a_part_switched_off",
             {{"\tAge = mAge", "\t' End Sub in a comment\r\n\tDebug.Print \"End Property\"\r\n\tAge = mAge"}},
             [](VXComponent& p) {
                 p.Item(QStringLiteral("Age"))->Status(0);
                 p.Item(QStringLiteral("Age"))->Changed(true);
             },
             "",
             {"'\tDebug.Print \"End Property\"", "'\tAge = mAge",
              "Public Property Let Changed(Changed As Boolean)"}},
            // An End the user moved behind a colon still ends the part switched off, which is commented
            // out to it; the procedure below it is not reached.
            {"end_behind_a_colon_of_a_part_switched_off",
             {{"\tmAge = Age", "\t' the value"}, {"End Property", "\tmAge = Age: End Property"}},
             [](VXComponent& p) {
                 p.Item(QStringLiteral("Age"))->HasMemberLet = 0;
                 p.Item(QStringLiteral("Age"))->Changed(true);
             },
             "",
             {"'\tmAge = Age: End Property", "Public Property Get Age() As Long", "\tAge = mAge"}},
            // Only Exit statements change with the kind: none in a string or after Rem, where a Rem
            // after a colon, a Then, an Else or a line number begins a comment.
            {"exit_in_a_string_or_after_rem_of_a_method_made_a_sub",
             {{"\t'Greet = ",
               "\t'Greet = \r\n"
               "\tRem Exit Function when done\r\n"
               "\tDebug.Print \"Exit Function\": Rem Exit Function\r\n"
               "\tIf nTimes = 0 Then Rem Exit Function when done\r\n"
               "\tIf nTimes > 9 Then nTimes = 9 Else Rem Exit Function\r\n"
               "10 Rem Exit Function\r\n"
               "\tIf nTimes < 0 Then Debug.Print \"a \"\"quoted\"\" Exit Function\": Exit Function"}},
             [](VXComponent& p) { MakeSub(p, "Greet"); },
             "",
             {"Public Sub Greet(sText As String, Optional nTimes As Integer = 1)",
              "\tRem Exit Function when done", "\tDebug.Print \"Exit Function\": Rem Exit Function",
              "\tIf nTimes = 0 Then Rem Exit Function when done",
              "\tIf nTimes > 9 Then nTimes = 9 Else Rem Exit Function", "10 Rem Exit Function",
              "\tIf nTimes < 0 Then Debug.Print \"a \"\"quoted\"\" Exit Function\": Exit Sub", "\tExit Sub",
              "End Sub"}},
            // A member given a placeholder type has the marker of each part rewritten that is in a form
            // written for it; a marker of another mode, or naming more than the placeholder, stays.
            {"get_marker_of_another_mode_left_when_made_a_placeholder",
             {{"Public Property Get Age() As Long", "Public Property Get Age() As Long"},
              {"VexlaneMap:1:Class_Data", "'//Warning - DO NOT Remove - VexlaneMap:2:Class_Data"}},
             [](VXComponent& p) { Retype(p, "Age", "FullName?"); },
             "",
             {},
             false,
             {"Public Property Let Age(Age As String)",
              "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data:FullName", "\tmAge = vbNullString",
              "\tmAge = Age", "End Property", "", "Public Property Get Age() As String",
              "'//Warning - DO NOT Remove - VexlaneMap:2:Class_Data"}},
            {"let_marker_naming_more_left_when_made_a_placeholder",
             {{"Public Property Let Age(Age As Long)", "Public Property Let Age(Age As Long)"},
              {"VexlaneMap:1:Class_Data",
               "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data:FullName:Age"}},
             [](VXComponent& p) { Retype(p, "Age", "FullName?"); },
             "",
             {},
             false,
             {"Public Property Let Age(Age As String)",
              "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data:FullName:Age", "\tmAge = vbNullString",
              "\tmAge = Age", "End Property", "", "Public Property Get Age() As String",
              "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data:FullName"}},
            // An event the user typed above the fields is one line: switched off, that line alone is
            // commented out.
            {"users_event_read_back_and_switched_off",
             {{"'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart",
               "Public Event UserEvent9()\r\n'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart"}},
             [](VXComponent& p) {
                 p.Item(QStringLiteral("UserEvent9"))->Status(0);
                 p.Item(QStringLiteral("UserEvent9"))->Changed(true);
             },
             "",
             {},
             true,
             {"'Public Event UserEvent9()", "'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart",
              "Private mAge As Long", "Private mFullName As String", "Private mPhoto As StdPicture",
              "'//Warning - DO NOT Remove - Vexlane ClassMemberInitEnd"}},
            // Typed over two lines or without its scope, it is read back whole and each of its lines is
            // commented out.
            {"users_event_over_two_lines_read_back_and_switched_off",
             {{"'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart",
               "Public Event UserEvent10(ByVal a As Long, _\r\n"
               "    ByVal b As String)\r\n'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart"}},
             [](VXComponent& p) {
                 const auto event = p.Item(QStringLiteral("UserEvent10"));
                 EXPECT_EQ(event->Arguments(), QStringLiteral("ByVal a As Long, ByVal b As String"));
                 event->Status(0);
                 event->Changed(true);
             },
             "",
             {},
             true,
             {"'Public Event UserEvent10(ByVal a As Long, _", "'    ByVal b As String)",
              "'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart"}},
            {"users_event_without_scope_switched_off",
             {{"'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart",
               "Event UserEvent11(ByVal Why As String)\r\n'//Warning - DO NOT Remove - Vexlane "
               "ClassMemberInitStart"}},
             [](VXComponent& p) {
                 const auto event = p.Item(QStringLiteral("UserEvent11"));
                 EXPECT_EQ(event->Arguments(), QStringLiteral("ByVal Why As String"));
                 event->Status(0);
                 event->Changed(true);
             },
             "",
             {},
             true,
             {"'Event UserEvent11(ByVal Why As String)",
              "'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart"}},
            // Beside another statement after a colon, the line stays as the user wrote it.
            {"users_event_beside_another_statement_left_on",
             {{"'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart",
               "Public Event UserEvent12(): Private mUser2 As Long\r\n'//Warning - DO NOT Remove - "
               "Vexlane ClassMemberInitStart"}},
             [](VXComponent& p) {
                 p.Item(QStringLiteral("UserEvent12"))->Status(0);
                 p.Item(QStringLiteral("UserEvent12"))->Changed(true);
             },
             "UserEvent12: line %2 of the module's file holds another statement beside the event: \"Public "
             "Event UserEvent12(): "
             "Private mUser2 As Long\".\r\n"
             "It stays declared until that line holds the event alone.",
             {},
             true,
             {"Public Event UserEvent12(): Private mUser2 As Long",
              "'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart"}},
            // The user's event stays where it was typed and is not declared again in the Event section.
            {"users_event_read_back_and_class_changed",
             {{"'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart",
               "Public Event UserEvent9()\r\n'//Warning - DO NOT Remove - Vexlane ClassMemberInitStart"}},
             [](VXComponent& p) { Retype(p, "Age", "Double"); },
             "",
             {"Public Event UserEvent9()", "Private mAge As Double"},
             true,
             {"'//Warning - DO NOT Remove - Vexlane EventStart", "Public Event Renamed(OldName As String)",
              "'//Warning - DO NOT Remove - Vexlane EventEnd"}},
        };
    }

    // Replaces the first line at or below line `start` that holds `from` and returns its number.
    int32_t Edit(VBIDE::CodeModule& code, const QString& from, const QString& to, int32_t start) {
        int32_t line = start;
        int32_t column = 1;
        int32_t endLine = code.CountOfLines();
        int32_t endColumn = 1;
        EXPECT_TRUE(code.Find(from, line, column, endLine, endColumn)) << from.toStdString();
        code.ReplaceLine(line, to);
        return line;
    }
};

} // namespace

TEST_P(DeclarationLeft, IsNamedInOneMessageAndStaysAsItWas) {
    const DeclarationCase& c = GetParam();
    const auto code = Module(QStringLiteral("CPerson"));
    int32_t first = 0;
    // Each edit is looked for from the line of the one before.
    int32_t at = 1;
    for (const auto& [from, to] : c.edits) {
        at = Edit(*code, QLatin1String(from), QLatin1String(to), at);
        first = first ? first : at;
    }
    if (c.readBack) {
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        model = ReadBack();
    }
    c.change(*model->Item(QStringLiteral("CPerson")));
    UpdateProject();
    const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
    for (const QString& line : c.written)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    if (!c.run.isEmpty()) {
        EXPECT_EQ(lines.mid(lines.indexOf(c.run.front()), c.run.size()), c.run);
    }
    if (*c.message == '\0') {
        EXPECT_TRUE(messages->shown().empty());
        return;
    }
    // The file as the user meets it with the environment closed.
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    QFile file(folder.filePath(QStringLiteral("CPerson.cls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList fileLines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    const QString firstEdited = c.edits.empty() ? QString() : Lines(QLatin1String(c.edits.front().second)).front();
    const qsizetype fileLine = fileLines.indexOf(firstEdited) + 1;
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(
        messages->shown()[0].Prompt,
        QStringLiteral("Class CPerson: the declarations of these members were left as they were.\r\n\r\n") +
            QString::fromLatin1(c.message)
                .replace(QStringLiteral("%1"), QString::number(first))
                .replace(QStringLiteral("%2"), QString::number(fileLine)));
    EXPECT_EQ(messages->shown()[0].Buttons, vb::vbOKOnly | vb::vbExclamation);
}

INSTANTIATE_TEST_SUITE_P(Declarations, DeclarationLeft, ::testing::ValuesIn(DeclarationLeft::Cases()),
                         [](const ::testing::TestParamInfo<DeclarationCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The head of Age's Get as the user left it with the environment closed.
struct MemberLeftCase {
    const char* name;
    const char* head;
};

void PrintTo(const MemberLeftCase& c, std::ostream* out) {
    *out << c.name;
}

class MemberLeft : public UpdatedProject, public ::testing::WithParamInterface<MemberLeftCase> {
public:
    static std::vector<MemberLeftCase> Cases() {
        return {
            {"statement_after_the_head", "Public Property Get Age() As Long: Debug.Print \"age read\""},
            {"comment_after_the_head", "Public Property Get Age() As Long ' in years"},
        };
    }

protected:
    // Age, with its Function, written and read back with its Get's head made `sHead`.
    void ReadBackWithGetHead(const QString& sHead) {
        const auto code = Module(QStringLiteral("CPerson"));
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            if (code->Lines(line, 1).startsWith(QLatin1String("Public Property Get Age(")))
                code->ReplaceLine(line, sHead);
        }
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        model = ReadBack();
    }

    void RetypeAge(const QString& sType) {
        const auto age = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"));
        age->ReturnType(sType);
        age->Changed(true);
        UpdateProject();
    }

    QString AgeType() const {
        return model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"))->ReturnType();
    }
};

} // namespace

// One declaration of a member refused leaves every line of the member as the module holds it, and its
// design too, until the user mends the line.
TEST_P(MemberLeft, KeepsItsLinesAndDesignUntilTheLineIsMended) {
    const QString head = QLatin1String(GetParam().head);
    const auto age = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"));
    age->HasMemberFn = 1;
    age->Changed(true);
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(ReadBackWithGetHead(head));
    QFile file(folder.filePath(QStringLiteral("CPerson.cls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qsizetype fileLine =
        QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")).indexOf(head) + 1;
    const QStringList before = Lines(ModuleText(QStringLiteral("CPerson")));

    RetypeAge(QStringLiteral("Integer"));
    const QStringList updated = Trimmed(Lines(ModuleText(QStringLiteral("CPerson"))));
    EXPECT_EQ(RemovedLines(Trimmed(before), updated), QStringList());
    EXPECT_EQ(RemovedLines(updated, Trimmed(before)), QStringList());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              HeadLeftPrompt(QStringLiteral("CPerson"), QStringLiteral("Age"), fileLine,
                             QStringLiteral("Property Get Age"), QStringLiteral("Public Property Get Age() As Long"),
                             QStringLiteral("Public Property Get Age() As Integer")));
    EXPECT_EQ(AgeType(), QStringLiteral("Long"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    EXPECT_EQ(AgeType(), QStringLiteral("Long"));

    ASSERT_NO_FATAL_FAILURE(ReadBackWithGetHead(QStringLiteral("Public Property Get Age() As Long")));
    RetypeAge(QStringLiteral("Integer"));
    const QStringList after = Lines(ModuleText(QStringLiteral("CPerson")));
    for (const char* line :
         {"Private mAge As Integer", "Public Property Get Age() As Integer",
          "Public Property Let Age(Age As Integer)", "Private Function AgeFn(Age As Integer) As Boolean"})
        EXPECT_TRUE(after.contains(QLatin1String(line))) << line;
    EXPECT_EQ(messages->shown().size(), 1u);
}

// An update that fails after it gave a member back the form its module holds gives back the user's
// change with the module and the flags: once the user has mended the member's line and the line the
// project's code page cannot hold, the next update takes the change.
TEST_P(MemberLeft, AFailedUpdateGivesTheChangeBack) {
    ASSERT_NO_FATAL_FAILURE(ReadBackWithGetHead(QLatin1String(GetParam().head)));
    const auto code = Module(QStringLiteral("CPerson"));
    code->InsertLines(1, QStringLiteral("' \u6F22"));
    const QString before = ModuleText(QStringLiteral("CPerson"));

    RetypeAge(QStringLiteral("Integer"));
    EXPECT_EQ(ModuleText(QStringLiteral("CPerson")), before);
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_TRUE(messages->shown().back().Prompt.startsWith(
        QStringLiteral("Error UpDating Class Object CPerson\r\nThe text \"' \u6F22\" cannot be used")))
        << messages->shown().back().Prompt.toStdString();
    EXPECT_EQ(AgeType(), QStringLiteral("Integer"));
    EXPECT_TRUE(model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"))->Changed());

    code->DeleteLines(1, 1);
    for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
        if (code->Lines(line, 1).startsWith(QLatin1String("Public Property Get Age(")))
            code->ReplaceLine(line, QStringLiteral("Public Property Get Age() As Long"));
    }
    messages->clear();
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList after = Lines(ModuleText(QStringLiteral("CPerson")));
    for (const char* line : {"Private mAge As Integer", "Public Property Get Age() As Integer",
                             "Public Property Let Age(Age As Integer)"})
        EXPECT_TRUE(after.contains(QLatin1String(line))) << line;
}

INSTANTIATE_TEST_SUITE_P(Declarations, MemberLeft, ::testing::ValuesIn(MemberLeft::Cases()),
                         [](const ::testing::TestParamInfo<MemberLeftCase>& info) {
                             return std::string(info.param.name);
                         });

// An interface's member whose head the user wrote more on is left as its module holds it and named in
// the interface's box, as a class's is.
TEST_F(UpdatedProject, AnInterfacesMemberLeftIsNamedInItsBox) {
    const auto bag = model->Item(QStringLiteral("IVXPropertyBag"));
    AddProperty(*bag, QStringLiteral("Level"), QStringLiteral("Property"), QStringLiteral("Long"));
    UpdateProject();
    const QString head = QStringLiteral("Public Property Get Level() As Long ' the interface's");
    const auto code = Module(QStringLiteral("IVXPropertyBag"));
    int32_t line = 1;
    while (line <= code->CountOfLines() &&
           code->Lines(line, 1) != QLatin1String("Public Property Get Level() As Long"))
        ++line;
    ASSERT_LE(line, code->CountOfLines());
    code->ReplaceLine(line, head);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const QString before = ModuleText(QStringLiteral("IVXPropertyBag"));
    QFile file(folder.filePath(QStringLiteral("IVXPropertyBag.cls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qsizetype fileLine =
        QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")).indexOf(head) + 1;

    const auto level = model->Item(QStringLiteral("IVXPropertyBag"))->Item(QStringLiteral("Level"));
    level->ReturnType(QStringLiteral("Integer"));
    level->Changed(true);
    UpdateProject();
    EXPECT_EQ(ModuleText(QStringLiteral("IVXPropertyBag")), before);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              HeadLeftPrompt(QStringLiteral("IVXPropertyBag"), QStringLiteral("Level"), fileLine,
                             QStringLiteral("Property Get Level"),
                             QStringLiteral("Public Property Get Level() As Long"),
                             QStringLiteral("Public Property Get Level() As Integer")));
}

namespace {

// A member whose head the user wrote more on, changed with what follows it: the class's key and item
// types, a member typed by its placeholder, the member whose head follows the change.
struct FollowerCase {
    const char* name;
    const char* component;
    const char* head;    // the start of the line the user writes more on
    const char* comment; // what the user adds
    std::function<void(VXComponents&)> design; // members written before the head is edited
    std::function<void(VXComponents&)> change;
    std::vector<const char*> named; // what the box holds
    std::function<void(VXComponents&)> kept; // the model as the refused update leaves it
    std::vector<const char*> taken; // the starts of lines written once the head is mended
};

void PrintTo(const FollowerCase& c, std::ostream* out) {
    *out << c.name;
}

std::shared_ptr<VXMember> Retyped(VXComponents& m, const char* component, const char* member, const char* type) {
    const auto retyped = m.Item(QString::fromLatin1(component))->Item(QString::fromLatin1(member));
    retyped->ReturnType(QLatin1String(type));
    retyped->Changed(true);
    return retyped;
}

void ExpectReturnType(VXComponents& m, const char* component, const char* member, const char* type) {
    EXPECT_EQ(m.Item(QString::fromLatin1(component))->Item(QString::fromLatin1(member))->ReturnType(),
              QString::fromLatin1(type))
        << component << "." << member;
}

QStringList TrimmedLines(const QStringList& texts) {
    return Trimmed(Lines(texts.join(QStringLiteral("\r\n"))));
}

class MemberLeftWithWhatFollows : public UpdatedProject, public ::testing::WithParamInterface<FollowerCase> {
public:
    static std::vector<FollowerCase> Cases() {
        return {
            {"list_item_retyped",
             "KLPeople",
             "Public Property Get Item(vKeyIndex As Variant) As CPerson",
             " ' the person",
             nullptr,
             [](VXComponents& m) {
                 const auto item = Retyped(m, "KLPeople", "Item", "Long");
                 item->HasMemberSet = 0;
                 item->HasMemberLet = 1;
             },
             {"Item: line "},
             [](VXComponents& m) { ExpectReturnType(m, "KLPeople", "Item", "CPerson"); },
             {"Public Function Add(Item As Long, Optional Key As String,", "Item As Long"}},
            {"list_key_retyped",
             "KLPeople",
             "Public Property Get Key(ByVal Index",
             " ' the key",
             nullptr,
             [](VXComponents& m) { Retyped(m, "KLPeople", "Key", "Long"); },
             {"Key: line "},
             [](VXComponents& m) { ExpectReturnType(m, "KLPeople", "Key", "String"); },
             {"Public Function Add(Item As CPerson, Optional Key As Long,",
              "Public Function Exists(ByVal Key As Long,"}},
            // Alias takes Age's type: a Let while Age is a value, a Set once it is an object.
            {"placeholder_follows_an_object_retype",
             "CPerson",
             "Public Property Get Age() As Long",
             " ' in years",
             [](VXComponents& m) {
                 AddProperty(*m.Item(QStringLiteral("CPerson")), QStringLiteral("Alias"),
                             QStringLiteral("Class_Data"), QStringLiteral("Age?"));
             },
             [](VXComponents& m) {
                 const auto age = Retyped(m, "CPerson", "Age", "Collection");
                 age->HasMemberSet = age->HasMemberLet;
                 age->ScopeSet = age->ScopeLet;
                 age->HasMemberLet = 0;
             },
             {"Age: line "},
             [](VXComponents& m) {
                 ExpectReturnType(m, "CPerson", "Age", "Long");
                 const auto alias = m.Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Alias"));
                 EXPECT_EQ(alias->HasMemberLet, 1);
                 EXPECT_EQ(alias->HasMemberSet, 0);
             },
             {"Public Property Set Age(", "Public Property Set Alias(", "Public Property Get Alias() As Collection"}},
            // Add's head follows the Key: left, it keeps the Key as it was.
            {"head_that_follows_the_key",
             "KLPeople",
             "Public Function Add(",
             " ' adds",
             nullptr,
             [](VXComponents& m) { Retyped(m, "KLPeople", "Key", "Long"); },
             {"Add: line ", "Key: left as it was, since the declaration of Add follows it."},
             [](VXComponents& m) { ExpectReturnType(m, "KLPeople", "Key", "String"); },
             {"Public Function Add(Item As CPerson, Optional Key As Long,", "If Not IsMissing(Key) Then"}},
        };
    }

protected:
    // Writes more on the first line that starts with sHead, or gives it back its text; the line as it
    // was.
    QString EditHead(const char* component, const QString& sHead, const QString& sText) {
        const auto code = Module(QString::fromLatin1(component));
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            const QString text = code->Lines(line, 1);
            if (text.startsWith(sHead)) {
                code->ReplaceLine(line, sText.isEmpty() ? text : sText);
                return text;
            }
        }
        ADD_FAILURE() << sHead.toStdString();
        return {};
    }
};

} // namespace

// The member left takes back what followed its change: no line of any module changes but its leading
// blanks, the box names it, a reopen reads it as it was, and the change is taken once the line is
// mended.
TEST_P(MemberLeftWithWhatFollows, ChangesNoLineUntilTheHeadIsMended) {
    const FollowerCase& c = GetParam();
    if (c.design) {
        c.design(*model);
        UpdateProject();
        ASSERT_TRUE(messages->shown().empty());
    }
    const QString head = EditHead(c.component, QLatin1String(c.head), QString());
    EditHead(c.component, QLatin1String(c.head), head + QLatin1String(c.comment));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const QStringList before = TrimmedLines(Texts());

    c.change(*model);
    UpdateProject();
    const QStringList updated = TrimmedLines(Texts());
    EXPECT_EQ(RemovedLines(before, updated), QStringList());
    EXPECT_EQ(RemovedLines(updated, before), QStringList());
    ASSERT_EQ(messages->shown().size(), 1u);
    for (const char* named : c.named)
        EXPECT_TRUE(messages->shown()[0].Prompt.contains(QLatin1String(named)))
            << named << "\n" << messages->shown()[0].Prompt.toStdString();
    c.kept(*model);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    c.kept(*model);

    EditHead(c.component, head + QLatin1String(c.comment), head);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    c.change(*model);
    UpdateProject();
    const QStringList taken = TrimmedLines({ModuleText(QString::fromLatin1(c.component))});
    for (const char* start : c.taken)
        EXPECT_TRUE(std::any_of(taken.begin(), taken.end(),
                                [&](const QString& line) { return line.startsWith(QLatin1String(start)); }))
            << start;
    EXPECT_EQ(messages->shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Declarations, MemberLeftWithWhatFollows,
                         ::testing::ValuesIn(MemberLeftWithWhatFollows::Cases()),
                         [](const ::testing::TestParamInfo<FollowerCase>& info) {
                             return std::string(info.param.name);
                         });

// An interface's member left leaves the copies of its implementers, whether a class is written before
// the interface (CRI) or after it (KRI): no line of any module changes but leading blanks, the box
// names the member and the copies, a reopen reads the old type, and the change is taken once the line
// is mended.
namespace {

// An interface IRf with Age (Long), made from a class after CRI was designed, implemented by CRI (written
// before IRf) and KRI (after it); the user wrote more on IRf's Get.
class InterfaceMemberLeft : public UpdatedProject {
protected:
    void SetUp() override {
        UpdatedProject::SetUp();
        const auto implementsFirst = Design(QStringLiteral("CRI"), 7);
        const auto aged = Design(QStringLiteral("CAged"), 7);
        AddProperty(*aged, QStringLiteral("Age"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
        UpdateProject();
        ASSERT_TRUE(model->Interface_AddComponent(model->NewComponentObject(), QStringLiteral("CAged"),
                                                  QStringLiteral("IRf")));
        implementsFirst->Interface_Add(QStringLiteral("IRf"));
        Design(QStringLiteral("KRI"), 2)->Interface_Add(QStringLiteral("IRf"));
        UpdateProject();
        ASSERT_TRUE(messages->shown().empty());
        const auto code = Module(QStringLiteral("IRf"));
        const auto line = VXModuleText::FindLine(*code, kHead, 1, false);
        ASSERT_TRUE(line);
        code->ReplaceLine(*line, kHead + QStringLiteral(" ' the interface's"));
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        model = ReadBack();
    }

    // Age retyped in IRf's member dialog, which retypes the copies, then Update Project.
    void Retype(const char* type) {
        const auto irf = model->Item(QStringLiteral("IRf"));
        const auto age = Retyped(*model, "IRf", "Age", type);
        model->Interface_MemberChanged(*irf, *age);
        UpdateProject();
    }

    // The user's line taken back to the declaration alone.
    void MendHead() {
        const auto code = Module(QStringLiteral("IRf"));
        code->ReplaceLine(*VXModuleText::FindLine(*code, kHead, 1, false), kHead);
    }

    const QString kHead = QStringLiteral("Public Property Get Age() As Long");
};

} // namespace

TEST_F(InterfaceMemberLeft, LeavesItsImplementersCopies) {
    const QStringList before = TrimmedLines(Texts());

    Retype("Integer");
    const QStringList updated = TrimmedLines(Texts());
    EXPECT_EQ(RemovedLines(before, updated), QStringList());
    EXPECT_EQ(RemovedLines(updated, before), QStringList());
    ASSERT_EQ(messages->shown().size(), 1u);
    const QString prompt = messages->shown()[0].Prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Class IRf: "))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("Age: line "))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral(
        "IRf_Age: left as it was in CRI, KRI, since an implementation declares what its interface declares.")))
        << prompt.toStdString();
    for (const char* component : {"IRf", "CRI", "KRI"})
        ExpectReturnType(*model, component, component[0] == 'I' ? "Age" : "IRf_Age", "Long");
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    for (const char* component : {"IRf", "CRI", "KRI"})
        ExpectReturnType(*model, component, component[0] == 'I' ? "Age" : "IRf_Age", "Long");

    MendHead();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    Retype("Integer");
    EXPECT_EQ(messages->shown().size(), 1u);
    for (const char* component : {"CRI", "KRI"})
        EXPECT_TRUE(Lines(ModuleText(QString::fromLatin1(component)))
                        .contains(QStringLiteral("Private Property Get IRf_Age() As Integer")))
            << component;
}

// The interface's update fails after Update Project put back the copies of the member it would leave:
// the user's retype is kept, and the copies follow it again, so that once both lines are mended every
// class declares what the interface declares.
TEST_F(InterfaceMemberLeft, AFailedUpdateGivesTheCopiesTheChangeBack) {
    const auto code = Module(QStringLiteral("IRf"));
    code->InsertLines(1, QStringLiteral("' \u6F22"));
    Retype("Integer");
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_TRUE(messages->shown().back().Prompt.startsWith(QStringLiteral("Error UpDating Class Object IRf")))
        << messages->shown().back().Prompt.toStdString();
    for (const char* component : {"IRf", "CRI", "KRI"})
        ExpectReturnType(*model, component, component[0] == 'I' ? "Age" : "IRf_Age", "Integer");

    code->DeleteLines(1, 1);
    MendHead();
    messages->clear();
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(Lines(ModuleText(QStringLiteral("IRf"))).contains(QStringLiteral("Public Property Get Age() As Integer")));
    for (const char* component : {"CRI", "KRI"})
        EXPECT_TRUE(Lines(ModuleText(QString::fromLatin1(component)))
                        .contains(QStringLiteral("Private Property Get IRf_Age() As Integer")))
            << component;
}

// The box names the line the head stands at once the update has moved the lines above it.
TEST_F(UpdatedProject, ALeftHeadIsNamedWhereTheUpdateLeavesIt) {
    const auto code = Module(QStringLiteral("CPerson"));
    const QString head = QStringLiteral("Public Property Get Age() As Long ' in points");
    const auto line = VXModuleText::FindLine(*code, QStringLiteral("Public Property Get Age() As Long"), 1, false);
    ASSERT_TRUE(line);
    code->ReplaceLine(*line, head);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto person = model->Item(QStringLiteral("CPerson"));
    Retyped(*model, "CPerson", "Age", "Integer");
    for (const char* name : {"Height", "Width", "Depth"})
        AddProperty(*person, QLatin1String(name), QStringLiteral("Class_Data"), QStringLiteral("Single"));
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    QFile file(folder.filePath(QStringLiteral("CPerson.cls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qsizetype fileLine = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")).indexOf(head) + 1;
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              HeadLeftPrompt(QStringLiteral("CPerson"), QStringLiteral("Age"), fileLine,
                             QStringLiteral("Property Get Age"), QStringLiteral("Public Property Get Age() As Long"),
                             QStringLiteral("Public Property Get Age() As Integer")));
}

namespace {

// Member marker lines the user deleted from a module, each under the head that starts as given; Age's
// Function is ticked, and may be moved above Age's Get.
struct MarkerLostCase {
    const char* name;
    const char* component;
    std::vector<const char*> heads;
    bool functionAbove = false;
};

void PrintTo(const MarkerLostCase& c, std::ostream* out) {
    *out << c.name;
}

class MarkerLost : public UpdatedProject, public ::testing::WithParamInterface<MarkerLostCase> {
public:
    static std::vector<MarkerLostCase> Cases() {
        return {
            {"age_get", "CPerson", {"Public Property Get Age("}},
            {"age_get_and_let", "CPerson", {"Public Property Get Age(", "Public Property Let Age("}},
            {"age_function_above_the_get",
             "CPerson",
             {"Public Property Get Age(", "Public Property Let Age("},
             true},
            {"full_name_get_beside_a_marked_let", "CPerson", {"Public Property Get FullName("}},
            {"list_item_get", "KLPeople", {"Public Property Get Item("}},
        };
    }

protected:
    // The number of the first line that starts as given, at or below line nFrom; 0 where none does.
    static int32_t LineStarting(const VBIDE::CodeModule& code, const char* start, int32_t nFrom = 1) {
        for (int32_t line = nFrom; line <= code.CountOfLines(); ++line) {
            if (code.Lines(line, 1).startsWith(QLatin1String(start)))
                return line;
        }
        return 0;
    }
};

} // namespace

// A property whose marker line the user deleted takes its origin from another of its procedures,
// wherever the module lists them: it stays the add-in's, and the class OK'd keeps its field and lines.
TEST_P(MarkerLost, APropertyStaysTheAddInsAndKeepsItsLines) {
    const MarkerLostCase& c = GetParam();
    const auto age = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Age"));
    age->HasMemberFn = 1;
    age->Changed(true);
    UpdateProject();
    const auto code = Module(QLatin1String(c.component));
    for (const char* head : c.heads) {
        const int32_t line = LineStarting(*code, head);
        ASSERT_GT(line, 0) << head;
        ASSERT_TRUE(code->Lines(line + 1, 1).startsWith(QLatin1String(modVXCode::kMemberMarkerText))) << head;
        code->DeleteLines(line + 1, 1);
    }
    if (c.functionAbove) {
        const int32_t first = LineStarting(*code, "Private Function AgeFn(");
        const int32_t last = LineStarting(*code, "End Function", first);
        ASSERT_GT(first, 0);
        const QString function = code->Lines(first, last - first + 1);
        code->DeleteLines(first, last - first + 1);
        code->InsertLines(LineStarting(*code, "Public Property Let Age("), function + QStringLiteral("\r\n"));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const QStringList before = Trimmed(Lines(ModuleText(QLatin1String(c.component))));
    ForceUpdate();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList after = Trimmed(Lines(ModuleText(QLatin1String(c.component))));
    EXPECT_EQ(RemovedLines(before, after), QStringList());
    EXPECT_EQ(RemovedLines(after, before), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerLost, ::testing::ValuesIn(MarkerLost::Cases()),
                         [](const ::testing::TestParamInfo<MarkerLostCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// A change to CPerson after Alias (whose type is FullName's) and Echo (whose argument is Alias's type)
// were written, and the declaration of Echo the change gives.
struct ReferenceCase {
    const char* name;
    std::function<void(VXComponent&)> change;
    const char* echo;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) {
    *out << c.name;
}

// Echo's own design stays as written: only following the references from the change reaches it.
class ReferringMember : public UpdatedProject, public ::testing::WithParamInterface<ReferenceCase> {
public:
    static std::vector<ReferenceCase> Cases() {
        return {
            {"two_steps_from_a_changed_member",
             [](VXComponent& person) {
                 const auto fullName = person.Item(QStringLiteral("FullName"));
                 fullName->ReturnType(QStringLiteral("Long"));
                 fullName->Changed(true);
             },
             "Public Function Echo(Alias As Long) As String"},
            {"a_removed_member",
             [](VXComponent& person) {
                 person.Remove(QStringLiteral("Alias"));
                 person.Changed(true);
             },
             "Public Function Echo(Alias) As String"},
        };
    }

protected:
    void SetUp() override {
        UpdatedProject::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const auto person = model->Item(QStringLiteral("CPerson"));
        AddProperty(*person, QStringLiteral("Alias"), QStringLiteral("Class_Data"),
                    QStringLiteral("FullName?"));
        AddMember(*person, QStringLiteral("Echo"), QStringLiteral("Method"), 1, QStringLiteral("Alias?"),
                  QStringLiteral("String"));
        UpdateProject();
        ASSERT_TRUE(messages->shown().empty());
    }
};

} // namespace

TEST_P(ReferringMember, IsWalkedAsAWalkOverEveryMemberWalksIt) {
    GetParam().change(*model->Item(QStringLiteral("CPerson")));
    const QStringList found = ExpectWalksAgree(*model);
    EXPECT_TRUE(found.contains(QLatin1String(GetParam().echo))) << found.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(References, ReferringMember, ::testing::ValuesIn(ReferringMember::Cases()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                             return std::string(info.param.name);
                         });

// The reader finds a section by its markers in any letter case, and so does the update: the module
// is updated in place as one whose markers were left as written.
TEST_F(UpdatedProject, SectionMarkersInOtherLetterCaseAreFound) {
    const auto code = Module(QStringLiteral("CPerson"));
    const QString prefix = QLatin1String(modVXCode::kMarkerPrefix) + u' ';
    int32_t recased = 0;
    for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
        const QString text = code->Lines(line, 1);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(prefix) &&
            (trimmed.endsWith(QLatin1String("Start")) || trimmed.endsWith(QLatin1String("End")))) {
            code->ReplaceLine(line, recased % 2 ? text.toUpper() : text.toLower());
            ++recased;
        }
    }
    ASSERT_GT(recased, 2);
    model = ReadBack();
    const auto person = model->Item(QStringLiteral("CPerson"));
    EXPECT_TRUE(person->ImplementedList()->Exists(QStringLiteral("IVXPropertyBag")));
    for (const auto& [member, type] : {std::pair{"Age", "Double"}, std::pair{"Greet", "Long"}}) {
        const auto changed = person->Item(QString::fromLatin1(member));
        changed->ReturnType(QLatin1String(type));
        changed->Changed(true);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    QFile golden(goldenfile::GoldenPath(QStringLiteral("updates/type_changed/CPerson.cls")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString expected = QString::fromLatin1(golden.readAll());
    const QString saved =
        QString::fromLatin1(SavedFile(*project->VBComponents()->Item(QStringLiteral("CPerson"))));
    EXPECT_EQ(saved.compare(expected, Qt::CaseInsensitive), 0) << saved.toStdString();
    EXPECT_NE(saved, expected);
}

namespace {

// The lines of the procedure the line `declaration` starts, to its End line.
QStringList Procedure(const QStringList& lines, const QString& declaration) {
    const qsizetype at = lines.indexOf(declaration);
    if (at < 0)
        return {};
    qsizetype end = at + 1;
    while (end < lines.size() && !lines[end].startsWith(QLatin1String("End ")) &&
           !lines[end].contains(QLatin1String(": End ")))
        ++end;
    return lines.mid(at, end - at + 1);
}

} // namespace

// A method made a Sub whose End line the user split keeps its body as it stands, Exit lines too, and
// is named in the update's box; the procedure below it is not reached.
TEST_F(UpdatedProject, AMethodWhoseEndWasChangedIsNamedWhenItChangesKind) {
    const auto code = Module(QStringLiteral("CPerson"));
    const QString raise = QStringLiteral("\tOn Error GoTo 0: DoRaiseError 28502, ClassName & \"::Greet\", err28502 & \"\"");
    const int32_t line = InsertAfter(*code, raise, QStringLiteral("End _\r\nFunction")) + 1;
    code->DeleteLines(line + 1, 1);
    const QStringList before = Lines(ModuleText(QStringLiteral("CPerson")));
    const auto greet = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Greet"));
    const QString arguments = greet->Arguments();
    greet->ArgumentList()->Clear();
    greet->Arguments(arguments);
    greet->HasReturn(false);
    greet->Changed(true);
    UpdateProject();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              QStringLiteral("Class CPerson: the declarations of these members were left as they were.\r\n\r\n"
                             "Greet: the end of its procedure \"Public Sub Greet(sText As String, Optional "
                             "nTimes As Integer = 1)\" was not found as it was written.\r\n"
                             "It should end with \"End Sub\"."));
    const QStringList after = Lines(ModuleText(QStringLiteral("CPerson")));
    QStringList expected = Procedure(before, QStringLiteral("Public Function Greet(sText As String, Optional "
                                                            "nTimes As Integer = 1) As String"));
    ASSERT_FALSE(expected.isEmpty());
    expected[0] = QStringLiteral("Public Sub Greet(sText As String, Optional nTimes As Integer = 1)");
    EXPECT_EQ(Procedure(after, expected[0]), expected);
    EXPECT_EQ(after.size(), before.size());
}

// A method made a Function, and a Sub again, keeps the line number, label or statements its End
// follows, and the empty statements and the comment after it; an Exit before it on its line follows
// the kind too.
TEST_F(UpdatedProject, AMethodsNumberedEndKeepsItsNumberWhenItChangesKind) {
    const auto code = Module(QStringLiteral("CPerson"));
    const auto greet = model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("Greet"));
    const QString arguments = QStringLiteral("Greet(sText As String, Optional nTimes As Integer = 1)");
    const QString sub = QStringLiteral("Public Sub ") + arguments;
    const QString function = QStringLiteral("Public Function ") + arguments + QStringLiteral(" As String");
    const auto makeKind = [&](bool withReturn) {
        if (withReturn)
            greet->ReturnType(QStringLiteral("String"));
        else
            greet->HasReturn(false);
        greet->Changed(true);
        UpdateProject();
    };
    const struct {
        const char* sub;      // the End line of the Sub
        const char* function; // the same line when the method is a Function
    } cases[] = {
        {"10 End Sub ' greeted", "10 End Function ' greeted"},
        {"20: End Sub ' greeted", "20: End Function ' greeted"},
        {"\tDone:\tEnd Sub ' greeted", "\tDone:\tEnd Function ' greeted"},
        {"\tDebug.Print \"done: \": End Sub ' greeted", "\tDebug.Print \"done: \": End Function ' greeted"},
        {"10 Stop: End Sub ' greeted", "10 Stop: End Function ' greeted"},
        {"End Sub: ' done", "End Function: ' done"},
        {"End Sub:", "End Function:"},
        {"Exit Sub: End Sub", "Exit Function: End Function"},
    };
    makeKind(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sub);
        QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
        const qsizetype end = lines.indexOf(QStringLiteral("End Sub"), lines.indexOf(sub));
        ASSERT_GT(end, lines.indexOf(sub));
        code->ReplaceLine(int32_t(end) + 1, QLatin1String(c.sub));
        makeKind(true);
        lines = Lines(ModuleText(QStringLiteral("CPerson")));
        ASSERT_GE(lines.indexOf(function), 0);
        EXPECT_EQ(lines.indexOf(QLatin1String(c.function)), end);
        makeKind(false);
        lines = Lines(ModuleText(QStringLiteral("CPerson")));
        EXPECT_EQ(lines.indexOf(QLatin1String(c.sub)), end);
        code->ReplaceLine(int32_t(end) + 1, QStringLiteral("End Sub"));
    }
    EXPECT_TRUE(messages->shown().empty());
}

// The address line of Exists's scan that the user changed stays when the item stops being an object,
// and the box names it.
TEST_F(UpdatedProject, AChangedAddressLineOfExistsIsNamedWhenTheItemBecomesAValue) {
    const auto names = model->Item(QStringLiteral("LNames"));
    const auto setItem = [&](const char* type, const char* listOf) {
        const auto item = names->Item(QStringLiteral("Item"));
        item->ReturnType(QLatin1String(type));
        item->HasMemberLet = *listOf ? 0 : 1;
        item->HasMemberSet = *listOf ? 1 : 0;
        item->Changed(true);
        names->ListOf(QLatin1String(listOf));
        names->Changed(true);
    };
    setItem("CPerson", "CPerson");
    UpdateProject();
    ASSERT_TRUE(messages->shown().empty());
    const auto code = Module(QStringLiteral("LNames"));
    const QString address = QStringLiteral("\tnObjPtr = ObjPtr(Item)");
    const int32_t line = InsertAfter(*code, QStringLiteral("'Scan the List for a match starting at StartPos"),
                                     address + QStringLiteral(" ' mine"));
    ASSERT_EQ(code->Lines(line + 1, 1), address);
    code->DeleteLines(line + 1, 1);
    setItem("String", "");
    UpdateProject();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              QStringLiteral("Class LNames: the declarations of these members were left as they were.\r\n\r\n"
                             "Exists: the lines after \"'Scan the List for a match starting at StartPos\" were "
                             "not found as they were written.\r\n"
                             "The line \"nObjPtr = ObjPtr(Item)\" should be removed."));
    EXPECT_TRUE(Lines(ModuleText(QStringLiteral("LNames"))).contains(address + QStringLiteral(" ' mine")));
}

// An earlier version wrote a description with a line break as an attribute cut over lines: the rest
// of its text stands as a code line under the declaration, which VB refuses. The next update takes
// back a line that is exactly the rest (it ends the open text and nothing follows) and writes the
// attribute whole, as a fresh write of the description with the break as a space does; any other
// cut is named in the update's box and its lines stay.
TEST_F(UpdatedProject, ADescriptionCutOverLinesIsWrittenWholeWhereTheRestIsPlain) {
    struct Case {
        const char* name;
        QStringList cut; // the description's attribute line as the earlier version wrote it, then the rest
        const char* description; // the description after the update
        bool mended;
        QStringList greetCut = {};     // Greet's description cut as well, and mended to "Says hello"
        const char* retyped = nullptr; // what the user made FullName's description after the read-back
    };
    const QString attribute = QStringLiteral("Attribute FullName.VB_Description = \"");
    const QString greetAttribute = QStringLiteral("Attribute Greet.VB_Description = \"");
    const Case cases[] = {
        {"plain rest", {"The person's", "name\""}, "The person's name", true},
        {"quotes doubled in the rest",
         {"The person's", "\"\"full\"\" name\""},
         "The person's \"full\" name",
         true},
        {"code after the rest", {"The person's", "name\" & x"}, "The person's", false},
        {"cut twice", {"The", "person's", "name\""}, "The", false},
        {"two cut in one module", {"The person's", "name\""}, "The person's name", true, {"Says", "hello\""}},
        {"retyped after the read-back",
         {"The person's", "name\""},
         "The person's full name",
         true,
         {},
         "The person's full name"},
    };
    // The module as an update leaves it: a second update of the same design changes nothing.
    model->Item(QStringLiteral("CPerson"))->Changed(true);
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    const QString file = project->VBComponents()->Item(QStringLiteral("CPerson"))->FileName();
    const QByteArray written = SavedFile(*project->VBComponents()->Item(QStringLiteral("CPerson")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList cut = c.cut;
        cut[0].prepend(attribute);
        QString text = QString::fromLatin1(written);
        const QString whole = attribute + QStringLiteral("The person's name\"");
        ASSERT_TRUE(text.contains(whole));
        text.replace(whole, cut.join(QStringLiteral("\r\n")));
        QStringList greetCut = c.greetCut;
        if (!greetCut.isEmpty()) {
            greetCut[0].prepend(greetAttribute);
            const QString greet = greetAttribute + QStringLiteral("Says hello\"");
            ASSERT_TRUE(text.contains(greet));
            text.replace(greet, greetCut.join(QStringLiteral("\r\n")));
        }
        QFile edited(file);
        ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write(text.toLatin1());
        edited.close();
        Reopen();
        model = ReadBack();
        messages->clear();
        const auto code = Module(QStringLiteral("CPerson"));
        const int32_t rest = code->Members()->Item(QStringLiteral("FullName"))->CodeLocation() + 1;
        ASSERT_EQ(code->Lines(rest, 1), cut[1]);
        if (c.retyped)
            model->Item(QStringLiteral("CPerson"))
                ->Item(QStringLiteral("FullName"))
                ->Description(QString::fromLatin1(c.retyped));
        model->Item(QStringLiteral("CPerson"))->Changed(true);
        UpdateProject();
        const auto entry = Module(QStringLiteral("CPerson"))->Members()->Item(QStringLiteral("FullName"));
        EXPECT_EQ(entry->Description(), QString::fromLatin1(c.description));
        EXPECT_FALSE(entry->DescriptionCut());
        EXPECT_EQ(model->Item(QStringLiteral("CPerson"))->Item(QStringLiteral("FullName"))->Description(),
                  QString::fromLatin1(c.description));
        const auto greet = Module(QStringLiteral("CPerson"))->Members()->Item(QStringLiteral("Greet"));
        EXPECT_EQ(greet->Description(), QStringLiteral("Says hello"));
        EXPECT_FALSE(greet->DescriptionCut());
        const QStringList lines = Lines(ModuleText(QStringLiteral("CPerson")));
        for (qsizetype i = 1; i < cut.size(); ++i)
            EXPECT_EQ(lines.contains(cut[i]), !c.mended) << cut[i].toStdString();
        for (qsizetype i = 1; i < greetCut.size(); ++i)
            EXPECT_FALSE(lines.contains(greetCut[i])) << greetCut[i].toStdString();
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        const QByteArray saved = SavedFile(*project->VBComponents()->Item(QStringLiteral("CPerson")));
        if (c.mended) {
            EXPECT_TRUE(messages->shown().empty());
            if (QLatin1String(c.description) == QLatin1String("The person's name")) {
                EXPECT_EQ(saved, written) << "as the same design is written";
            } else {
                const QByteArray description = QByteArray(c.description).replace("\"", "\"\"");
                EXPECT_TRUE(saved.contains(attribute.toLatin1() + description +
                                           "\"\r\nAttribute FullName.VB_HelpID = 101\r\n"));
            }
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(
            messages->shown()[0].Prompt,
            QStringLiteral("Class CPerson: the declarations of these members were left as they were.\r\n\r\n"
                           "FullName: its description is cut over lines, and line %1 is not the rest of it.")
                .arg(rest));
    }
}
