// Designing into projects as real ones are: modules of every kind beside the classes, names Visual Basic
// refuses, array members, the project's own code page, the types it declares, and what the user
// designed read back after a reopen.
#include "Designs.h"
#include "GoldenModule.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "platform/runtime/Machine.h"

#include <QRegularExpression>
#include <iostream>

using namespace mainroad;

namespace {

QStringList Lines(const QString& text) {
    return text.split(QStringLiteral("\r\n"));
}

// The trimmed lines of a module text, so that indents do not count.
QStringList Trimmed(const QString& text) {
    QStringList lines;
    for (const QString& line : Lines(text))
        lines << line.trimmed();
    return lines;
}

class RealProject : public MainRoadTest {
protected:
    void TearDown() override {
        vb::Machine::SetAnsiCodePageOverride(std::nullopt);
        MainRoadTest::TearDown();
    }

    // The names of the project's modules and the bytes of every file in its folder.
    QStringList Snapshot() const {
        QStringList state;
        for (const auto& module : project->VBComponents()->items())
            state << module->Name();
        const QDir dir(folder.path());
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            state << name + u'=' + QString::fromLatin1(file.readAll().toHex());
        }
        return state;
    }

    // A shared standard module and a form, as projects hold them beside their classes.
    void AddSharedModuleAndForm() {
        AddProjectFile(QStringLiteral("Shared.bas"), QStringLiteral("Module=modShared; Shared.bas"),
                       {"Attribute VB_Name = \"modShared\"", "Option Explicit", "Public Enum eColour",
                        "    Red = 1", "End Enum", "Public Type tPoint", "    X As Long", "    Y As Long",
                        "End Type"});
        AddProjectFile(QStringLiteral("frmMain.frm"), QStringLiteral("Form=frmMain.frm"),
                       {"VERSION 5.00", "Begin VB.Form frmMain ", "   Caption         =   \"Main\"", "End",
                        "Attribute VB_Name = \"frmMain\"", "Attribute VB_GlobalNameSpace = False",
                        "Attribute VB_Creatable = False", "Attribute VB_PredeclaredId = True",
                        "Attribute VB_Exposed = False", "Option Explicit"});
    }
};

} // namespace

// A class never takes the name of another module, whatever its kind or letter case: the model refuses
// it when it is added, and Update Project refuses it again before writing when the module came later.
TEST_F(RealProject, AClassNamedLikeAnotherModuleIsRefusedAndTheProjectUnchanged) {
    AddSharedModuleAndForm();
    model->AddModVexlane(*vbe);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    for (const char* name : {"MODSHARED", "frmmain", "modVexlane"}) {
        SCOPED_TRACE(name);
        auto component = model->NewComponentObject();
        component->ClassTypeInitialize(ClassType::VXClass);
        component->ComponentName(QLatin1String(name));
        vb::Err().Clear();
        EXPECT_EQ(model->AddItem(component, QLatin1String(name)), 0);
        EXPECT_TRUE(vb::Err().Description.startsWith(QStringLiteral("The project has a module named \"")))
            << vb::Err().Description.toStdString();
    }
    EXPECT_EQ(model->Count(), 0);

    const auto late = Design(QStringLiteral("CLate"), 7);
    project->VBComponents()->Add(VBIDE::ComponentType::StdModule)->setName(QStringLiteral("CLATE"));
    const QString module = ModuleText(QStringLiteral("CLATE"));
    EXPECT_FALSE(late->UpDateProject(*vbe, *model));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              QStringLiteral("Error UpDating Class Object CLate\r\n"
                             "The project has a module named \"CLATE\" already"));
    EXPECT_EQ(ModuleText(QStringLiteral("CLATE")), module);
    EXPECT_TRUE(late->Changed());
    EXPECT_EQ(project->VBComponents()->Count(), 4);
}

// A class module the model reads as not the add-in's is never written, even by a design of its name.
TEST_F(RealProject, AHandWrittenClassIsNeverUpdated) {
    AddClassFile(QStringLiteral("CHand"), {"Option Explicit", "Public Name As String"});
    const QStringList before = Snapshot();
    model = std::make_shared<VXComponents>();
    model->VBProjectPtr(project);
    auto component = model->NewComponentObject();
    component->ClassTypeInitialize(ClassType::VXClass);
    component->ComponentName(QStringLiteral("CHand"));
    EXPECT_EQ(model->AddItem(component, QStringLiteral("CHand")), 0);
    model->VBProjectPtr({});
    ASSERT_GT(model->AddItem(component, QStringLiteral("CHand")), 0);
    component->NewComponent(false);
    component->Changed(true);
    EXPECT_FALSE(component->UpDateProject(*vbe, *model));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              QStringLiteral("Error UpDating Class Object CHand\r\nThe class module \"CHand\" was not "
                             "written by the add-in and is left as it is"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_EQ(Snapshot(), before);
}

// Names Visual Basic refuses are refused by the model with one text, for classes and members alike,
// and add nothing to the project.
TEST_F(RealProject, RefusedNamesAddNothing) {
    struct NameCase {
        QString name;
        const char* refusal; // the text after the quoted name
    };
    const NameCase cases[] = {
        {QStringLiteral("1Class"), " is not a valid name: it must begin with a letter and hold only letters, "
                                   "digits and \"_\""},
        {QStringLiteral("Bad Name"), " is not a valid name: it must begin with a letter and hold only "
                                     "letters, digits and \"_\""},
        {QStringLiteral("Next"), " is a reserved word of Visual Basic"},
        {QStringLiteral("loop"), " is a reserved word of Visual Basic"},
        {QStringLiteral("Print"), " is a reserved word of Visual Basic"},
        {QStringLiteral("Type"), " is a reserved word of Visual Basic"},
    };
    const QStringList before = Snapshot();
    const auto host = Design(QStringLiteral("CHost"), 7);
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString expected = QStringLiteral("The name \"") + c.name + u'"' + QLatin1String(c.refusal);
        EXPECT_EQ(model->ComponentNameRefusal(c.name), expected);
        EXPECT_EQ(host->MemberNameRefusal(c.name), expected);
        auto member = host->NewMemberObject();
        member->MemberName(c.name);
        EXPECT_EQ(host->AddItem(member, c.name), 0);
        EXPECT_EQ(vb::Err().Description, expected);
        EXPECT_EQ(model->AddItem(model->NewComponentObject(), c.name), 0);
    }
    const QString longest = QStringLiteral("C").repeated(40);
    EXPECT_EQ(model->ComponentNameRefusal(longest), QString());
    EXPECT_EQ(model->ComponentNameRefusal(longest + u'x'),
              QStringLiteral("The name \"") + longest + QStringLiteral("x\" is longer than 40 characters"));
    EXPECT_EQ(host->MemberNameRefusal(QStringLiteral("P").repeated(254)), QString());
    EXPECT_EQ(host->MemberNameRefusal(QStringLiteral("P").repeated(255)).right(30),
              QStringLiteral(" is longer than 254 characters"));
    EXPECT_EQ(model->Count(), 1);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_EQ(Snapshot(), before);
}

// A new class's name is checked against the modules as they are at that moment, without regard to
// case, also in letters beyond ASCII: a module added or renamed after the last check counts, and the
// name a module gave up is free.
TEST_F(RealProject, ANewClassNameIsCheckedAgainstTheModulesAsTheyAreNow) {
    AddSharedModuleAndForm();
    const auto modules = project->VBComponents();
    struct NameCase {
        const char* step;
        std::function<void()> change;
        QString name;
        QString taken; // the module that has it, or empty
    };
    const NameCase cases[] = {
        {"as opened", [] {}, QStringLiteral("MODSHARED"), QStringLiteral("modShared")},
        {"a form", [] {}, QStringLiteral("FRMmain"), QStringLiteral("frmMain")},
        {"renamed, the former name",
         [&] { modules->Item(QStringLiteral("modShared"))->setName(QStringLiteral("modCommon")); },
         QStringLiteral("modShared"), QString()},
        {"renamed, the new name", [] {}, QStringLiteral("modcommon"), QStringLiteral("modCommon")},
        {"added",
         [&] { modules->Add(VBIDE::ComponentType::ClassModule)->setName(QStringLiteral("C\u00C4rger")); },
         QStringLiteral("c\u00E4rger"), QStringLiteral("C\u00C4rger")},
        {"added, then renamed",
         [&] { modules->Item(QStringLiteral("C\u00C4rger"))->setName(QStringLiteral("CBlank")); },
         QStringLiteral("C\u00C4RGER"), QString()},
        {"never there", [] {}, QStringLiteral("CNever"), QString()},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.step);
        c.change();
        const QString expected = c.taken.isEmpty() ? QString()
                                                   : QStringLiteral("The project has a module named \"") +
                                                         c.taken + QStringLiteral("\" already");
        EXPECT_EQ(model->ComponentNameRefusal(c.name), expected);
    }
}

// An array property and an array record field are written, read back and updated as arrays: cleared
// with Erase, declared with "()", never assigned a single value.
TEST_F(RealProject, ArrayMembersSurviveWriteReopenAndUpdate) {
    model->AddModVexlane(*vbe);
    const auto scores = Design(QStringLiteral("CScores"), 7);
    AddProperty(*scores, QStringLiteral("Points"), QStringLiteral("Class_Data"), QStringLiteral("Long()"));
    AddProperty(*scores, QStringLiteral("Tags"), QStringLiteral("Class_Data"), QStringLiteral("Variant()"));
    const auto rows = Design(QStringLiteral("KLRows"), 2);
    AddRecordProperty(*rows, QStringLiteral("Cells"), QStringLiteral("Double()"));
    EXPECT_EQ(scores->Item(QStringLiteral("Points"))->AsArray(), 1);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QStringList person = Trimmed(ModuleText(QStringLiteral("CScores")));
        for (const char* line : {"Private mPoints() As Long", "Private mTags() As Variant", "Erase mPoints",
                                 "Erase mTags", "Public Property Get Points() As Long()",
                                 "Public Property Let Points(Points() As Long)", "mPoints = Points"}) {
            EXPECT_TRUE(person.contains(QLatin1String(line))) << line;
        }
        const QStringList list = Trimmed(ModuleText(QStringLiteral("KLRows")));
        EXPECT_TRUE(list.contains(QStringLiteral("Cells() As Double")));
        EXPECT_TRUE(list.contains(QStringLiteral("Erase DataArr(Index).Cells")));
        for (const QString& text :
             {ModuleText(QStringLiteral("CScores")), ModuleText(QStringLiteral("KLRows"))}) {
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(mPoints|mTags|\\.Cells) = 0"))));
            EXPECT_FALSE(text.contains(
                QRegularExpression(QStringLiteral("DoVariantNull (mTags|DataArr\\(\\w+\\)\\.Cells)"))));
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Set (mTags|mPoints) ="))));
        }
    };
    check("written");
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    for (const char* name : {"CScores", "KLRows"}) {
        EXPECT_TRUE(MatchesGoldenModule(QLatin1String(name) + QStringLiteral(".cls"),
                                        SavedFile(*project->VBComponents()->Item(QLatin1String(name)))));
    }
    model = ReadBack();
    const auto points = model->Item(QStringLiteral("CScores"))->Item(QStringLiteral("Points"));
    EXPECT_EQ(points->AsArray(), 1);
    EXPECT_EQ(points->ReturnType(), QStringLiteral("Long()"));
    EXPECT_EQ(model->Item(QStringLiteral("KLRows"))->Item(QStringLiteral("Cells"))->AsArray(), 1);
    const QString written = ModuleText(QStringLiteral("CScores"));
    for (int32_t i = 1; i <= model->Count(); ++i) {
        if (IsVexlaneMade(model->Item(i)->IsVexlane()))
            model->Item(i)->Changed(true);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    check("updated");
    EXPECT_EQ(Trimmed(ModuleText(QStringLiteral("CScores"))), Trimmed(written));
}

// An argument typed as an array record field's placeholder is declared as VB declares an array
// parameter, in a method retyped after a reopen and in a new one, and stays so through the next reopen
// and update.
TEST_F(RealProject, AnArgumentTypedAsAnArrayFieldIsDeclaredAsAnArrayParameter) {
    model->AddModVexlane(*vbe);
    const auto rows = Design(QStringLiteral("KLRows"), 2);
    AddRecordProperty(*rows, QStringLiteral("Scores"), QStringLiteral("Byte()"));
    AddMember(*rows, QStringLiteral("Check"), QStringLiteral("Method"), 1, QStringLiteral("dWhen As Date"),
              QString());
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto read = model->Item(QStringLiteral("KLRows"));
    read->Item(QStringLiteral("Check"))->Arguments(QStringLiteral("dWhen As Scores?"));
    AddMember(*read, QStringLiteral("Check2"), QStringLiteral("Method"), 1,
              QStringLiteral("dWhen As Scores?"), QString());
    const auto update = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* method : {"Check", "Check2"})
            model->Item(QStringLiteral("KLRows"))->Item(QString::fromLatin1(method))->Changed(true);
        ForceUpdate();
        const QStringList lines = Trimmed(ModuleText(QStringLiteral("KLRows")));
        for (const char* line : {"Public Sub Check(dWhen() As Byte)", "Public Sub Check2(dWhen() As Byte)"})
            EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    };
    update("written");
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    update("reopened");
    EXPECT_TRUE(messages->shown().empty());
}

// Array values as VB declares them: a queue's item typed Long() in its Functions and in an interface
// made from the queue and its implementer, a property typed as an array field's or an array
// property's placeholder in its field, Let and Function, and an argument declared ByVal whose
// placeholder type resolves to an array, which VB takes by reference only. On the first write, and
// after a reopen and update.
class ArrayValues : public RealProject {
protected:
    // A queue of Long() items, a keyed list with a Byte() field, a plain class with a Long() property,
    // interfaces made from the first two and a class implementing both.
    void DesignArrays() {
        model->AddModVexlane(*vbe);
        const auto queue = Design(QStringLiteral("QNums"), 4);
        queue->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("Long()"));
        const auto rows = Design(QStringLiteral("KLRows"), 2);
        AddRecordProperty(*rows, QStringLiteral("Scores"), QStringLiteral("Byte()"));
        AddProperty(*rows, QStringLiteral("Best"), QStringLiteral("Class_Data"), QStringLiteral("Scores?"))
            ->HasMemberFn = 1;
        AddMember(*rows, QStringLiteral("Check"), QStringLiteral("Method"), 1,
                  QStringLiteral("ByVal dWhen As Scores?, ByVal nTimes As Long"), QString());
        AddMember(*rows, QStringLiteral("Tally"), QStringLiteral("Method"), 1,
                  QStringLiteral("ByVal nTimes As Long, dWhen() As Byte"), QString());
        const auto shape = Design(QStringLiteral("CShape"), 7);
        AddProperty(*shape, QStringLiteral("Points"), QStringLiteral("Class_Data"), QStringLiteral("Long()"));
        AddProperty(*shape, QStringLiteral("Raw"), QStringLiteral("Class_Data"), QStringLiteral("Points?"))
            ->HasMemberFn = 1;
        const auto user = Design(QStringLiteral("CUser"), 7);
        for (const auto& [from, made] : {std::pair("QNums", "INums"), std::pair("KLRows", "IRows")}) {
            const QString name = QLatin1String(made);
            ASSERT_TRUE(
                model->Interface_AddComponent(model->NewComponentObject(), QLatin1String(from), name));
            model->Item(name)->Changed(true);
            user->Interface_Add(name);
        }
    }

    // A head as this version writes it, as an earlier version wrote it, and after the class's update.
    struct Planted {
        const char* module;
        const char* written;
        const char* earlier;
        const char* updated;
    };

    // Puts the earlier forms in place of the written ones.
    void Plant(const std::vector<Planted>& rows) {
        for (const Planted& row : rows) {
            const qsizetype at =
                Trimmed(ModuleText(QLatin1String(row.module))).indexOf(QLatin1String(row.written));
            ASSERT_GE(at, 0) << row.module << ": " << row.written;
            Module(QLatin1String(row.module))
                ->ReplaceLine(static_cast<int32_t>(at) + 1, QLatin1String(row.earlier));
        }
    }

    // The same, then saves, reopens and reads back.
    void PlantAndReopen(const std::vector<Planted>& rows) {
        ASSERT_NO_FATAL_FAILURE(Plant(rows));
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        model = ReadBack();
    }

    void ExpectUpdated(const std::vector<Planted>& rows) {
        for (const Planted& row : rows) {
            SCOPED_TRACE(row.earlier);
            EXPECT_TRUE(Trimmed(ModuleText(QLatin1String(row.module))).contains(QLatin1String(row.updated)))
                << row.module << ": " << row.updated;
        }
    }

    // The members of an interface IAr whose arguments are named after its properties Mood (Boolean) and
    // Moods (Boolean()), the arguments it declares and those of every implementer's copy.
    struct MoodHead {
        const char* member;
        int32_t kind;
        const char* type;
        const char* arguments;
        const char* copied;
    };
    static constexpr MoodHead kMoodHeads[] = {
        {"Email", 2, "Variant", "Amount As Byte, Mood() As Boolean", "Amount As Byte, IAr_Mood() As Boolean"},
        {"Feel", 1, "Long", "Mood() As Boolean, ByVal n As Long", "IAr_Mood() As Boolean, ByVal n As Long"},
        {"Feel2", 1, "", "ByVal Mood As Boolean", "ByVal IAr_Mood As Boolean"},
        {"Feel3", 1, "", "Moods As Boolean", "IAr_Moods As Boolean"},
    };
    static constexpr const char* kMoodImplementers[] = {"CAr", "KLAr"};

    // IAr made from a class, implemented by a plain class and a keyed list.
    void DesignMoods() {
        model->AddModVexlane(*vbe);
        const auto source = Design(QStringLiteral("CArFrom"), 7);
        AddProperty(*source, QStringLiteral("Mood"), QStringLiteral("Class_Data"), QStringLiteral("Boolean"));
        AddProperty(*source, QStringLiteral("Moods"), QStringLiteral("Class_Data"),
                    QStringLiteral("Boolean()"));
        for (const auto& head : kMoodHeads) {
            AddMember(*source, QLatin1String(head.member),
                      head.kind == 2 ? QStringLiteral("Class_Data") : QStringLiteral("Method"), head.kind,
                      QLatin1String(head.arguments), QLatin1String(head.type));
        }
        ASSERT_TRUE(model->Interface_AddComponent(model->NewComponentObject(), QStringLiteral("CArFrom"),
                                                  QStringLiteral("IAr")));
        model->Item(QStringLiteral("IAr"))->Changed(true);
        Design(QLatin1String(kMoodImplementers[0]), 7)->Interface_Add(QStringLiteral("IAr"));
        Design(QLatin1String(kMoodImplementers[1]), 2)->Interface_Add(QStringLiteral("IAr"));
    }

    // The arguments of the procedure the module declares by that name.
    QString ArgumentsOf(const QString& module, const QString& name) const {
        for (const QString& line : Trimmed(ModuleText(module))) {
            const qsizetype at = line.indexOf(u' ' + name + u'(');
            if (at > 0 &&
                (line.startsWith(QStringLiteral("Public ")) || line.startsWith(QStringLiteral("Private "))))
                return line.mid(at + name.size() + 2, line.lastIndexOf(u')') - at - name.size() - 2);
        }
        return QStringLiteral("(no head)");
    }

    void ExpectMoodCopies() const {
        for (const auto& head : kMoodHeads) {
            const QString name = QLatin1String(head.member);
            EXPECT_EQ(ArgumentsOf(QStringLiteral("IAr"), name), QLatin1String(head.arguments));
            for (const char* implementer : kMoodImplementers)
                EXPECT_EQ(ArgumentsOf(QLatin1String(implementer), QStringLiteral("IAr_") + name),
                          QLatin1String(head.copied))
                    << implementer;
        }
    }
};

TEST_F(ArrayValues, AreDeclaredAsVBDeclaresThem) {
    ASSERT_NO_FATAL_FAILURE(DesignArrays());
    const std::pair<const char*, std::vector<const char*>> wanted[] = {
        {"QNums",
         {"Public Function HeadFn(Item() As Long) As Boolean",
          "Public Function RemoveHeadFn(Item() As Long) As Boolean",
          "Public Function TailFn(Item() As Long) As Boolean",
          "Public Function RemoveTailFn(Item() As Long) As Boolean",
          "Public Function Add(Item() As Long, Optional ByVal Index As Long = 0) As Variant",
          // The Head and Tail Functions' bodies read the item by its bare name.
          "Item = DataArr(1).Item", "Item = DataArr(mCount).Item"}},
        {"INums", {"Public Function HeadFn(Item() As Long) As Boolean"}},
        {"KLRows",
         {"Private mBest() As Byte", "Erase mBest", "Public Property Let Best(Best() As Byte)",
          "Public Function BestFn(Best() As Byte) As Boolean",
          "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)"}},
        {"IRows",
         {"Public Property Let Best(Best() As Byte)",
          "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)"}},
        {"CShape",
         {"Private mRaw() As Long", "Erase mRaw", "Public Property Let Raw(Raw() As Long)",
          "Public Function RawFn(Raw() As Long) As Boolean"}},
        {"CUser",
         {"Private Function INums_HeadFn(INums_Item() As Long) As Boolean",
          "Private Property Let IRows_Best(IRows_Best() As Byte)",
          "Private Function IRows_BestFn(IRows_Best() As Byte) As Boolean",
          "Private Sub IRows_Check(dWhen() As Byte, ByVal nTimes As Long)"}},
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(messages->shown().empty());
        for (const auto& [module, lines] : wanted) {
            const QStringList text = Trimmed(ModuleText(QLatin1String(module)));
            for (const char* line : lines)
                EXPECT_TRUE(text.contains(QLatin1String(line))) << module << ": " << line;
        }
    };
    UpdateProject();
    check("written");
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    ForceUpdate();
    check("reopened and updated");
}

// An argument named after a property keeps its own array mark through a reopen: it stands for the
// property only where it is declared as the property is, so an OK and Update write its heads as they
// were, and a later edit of the arguments finds them.
TEST_F(ArrayValues, AnArgumentNamedAfterAPropertyKeepsItsOwnArrayMark) {
    struct Road {
        const char* module;
        const char* mood;      // the property's type
        const char* arguments; // Email's, as designed and as read back
    };
    const Road roads[] = {
        {"CPerson", "Boolean", "Amount As Byte, Mood() As Boolean"},
        {"CMirror", "Boolean()", "Amount As Byte, Mood As Boolean"},
    };
    const auto email = [&](const Road& road) {
        return model->Item(QString::fromLatin1(road.module))->Item(QStringLiteral("Email"));
    };
    const auto heads = [&](const Road& road) {
        QStringList found;
        for (const QString& line : Lines(ModuleText(QLatin1String(road.module)))) {
            if (line.contains(QStringLiteral(" Email(")))
                found << line;
        }
        return found;
    };
    const auto expectHeads = [&](const Road& road, const QString& arguments) {
        const QStringList found = heads(road);
        EXPECT_EQ(found.size(), 3) << found.join(u'\n').toStdString();
        for (const QString& head : found)
            EXPECT_TRUE(head.contains(u'(' + arguments)) << head.toStdString();
    };
    for (const Road& road : roads) {
        const auto person = Design(QLatin1String(road.module), 7);
        AddProperty(*person, QStringLiteral("Mood"), QStringLiteral("Class_Data"), QLatin1String(road.mood));
        AddMember(*person, QStringLiteral("Email"), QStringLiteral("Class_Data"), 2,
                  QLatin1String(road.arguments), QStringLiteral("Variant"));
        email(road)->HasMemberLet = 1;
        email(road)->HasMemberSet = 1;
    }
    UpdateProject();
    std::vector<QStringList> written;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.module);
        expectHeads(road, QLatin1String(road.arguments));
        written.push_back(heads(road));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    ForceUpdate();
    for (size_t i = 0; i < std::size(roads); ++i) {
        SCOPED_TRACE(roads[i].module);
        EXPECT_EQ(email(roads[i])->Arguments(), QLatin1String(roads[i].arguments));
        EXPECT_EQ(heads(roads[i]), written[i]);
        email(roads[i])->Arguments(email(roads[i])->Arguments() + QStringLiteral(", bAll As Boolean"));
        email(roads[i])->Changed(true);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    for (const Road& road : roads) {
        SCOPED_TRACE(road.module);
        expectHeads(road, QLatin1String(road.arguments) + QStringLiteral(", bAll As Boolean"));
    }
}

// The same in an interface's copies: an argument named after a property of the interface keeps its own
// type and array mark in every implementer's copy, under the copy's name, and one declared as the
// property is stands for the property's copy. Copies made as the class implements the interface, made
// again as the interface's member dialog is OK'd, and read back.
TEST_F(ArrayValues, AnInterfacesArgumentNamedAfterAPropertyKeepsItsOwnArrayMarkInTheCopies) {
    ASSERT_NO_FATAL_FAILURE(DesignMoods());
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(messages->shown().empty());
        ExpectMoodCopies();
    };
    UpdateProject();
    check("written");
    const auto made = model->Item(QStringLiteral("IAr"));
    for (const auto& head : kMoodHeads) {
        made->Item(QString::fromLatin1(head.member))->Changed(true);
        model->Interface_MemberChanged(*made, *made->Item(QString::fromLatin1(head.member)));
    }
    UpdateProject();
    check("the interface's members OK'd");
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    ForceUpdate();
    check("reopened and updated");
}

// The copies an earlier version wrote with the property's declaration in place of an argument named
// after it (heads VB refuses beside the interface's) are given the interface's arguments when their
// class is updated; a plain Update with nothing changed leaves them as they stand.
TEST_F(ArrayValues, CopiesWrittenWithAPropertysDeclarationAreMendedWhenTheirClassIsUpdated) {
    ASSERT_NO_FATAL_FAILURE(DesignMoods());
    UpdateProject();
    std::vector<Planted> rows;
    for (const char* implementer : kMoodImplementers) {
        rows.push_back({implementer,
                        "Private Property Get IAr_Email(Amount As Byte, IAr_Mood() As Boolean) As Variant",
                        "Private Property Get IAr_Email(Amount As Byte, IAr_Mood As Boolean) As Variant",
                        "Private Property Get IAr_Email(Amount As Byte, IAr_Mood() As Boolean) As Variant"});
        rows.push_back({implementer,
                        "Private Function IAr_Feel(IAr_Mood() As Boolean, ByVal n As Long) As Long",
                        "Private Function IAr_Feel(IAr_Mood As Boolean, ByVal n As Long) As Long",
                        "Private Function IAr_Feel(IAr_Mood() As Boolean, ByVal n As Long) As Long"});
        rows.push_back({implementer, "Private Sub IAr_Feel3(IAr_Moods As Boolean)",
                        "Private Sub IAr_Feel3(IAr_Moods() As Boolean)",
                        "Private Sub IAr_Feel3(IAr_Moods As Boolean)"});
    }
    ASSERT_NO_FATAL_FAILURE(PlantAndReopen(rows));
    const auto texts = [&] {
        QStringList all;
        for (const char* implementer : kMoodImplementers)
            all << ModuleText(QLatin1String(implementer));
        return all;
    };
    const QStringList planted = texts();
    UpdateProject();
    EXPECT_EQ(texts(), planted) << "a plain Update changed a module";
    ForceUpdate();
    EXPECT_TRUE(messages->shown().empty());
    ExpectUpdated(rows);
    ExpectMoodCopies();
    // Nothing else of the classes changes but leading blanks.
    for (qsizetype i = 0; i < planted.size(); ++i) {
        QString mended = planted[i];
        for (const Planted& row : rows) {
            if (QLatin1String(row.module) == QLatin1String(kMoodImplementers[i]))
                mended.replace(QLatin1String(row.earlier), QLatin1String(row.updated));
        }
        EXPECT_EQ(Trimmed(texts()[i]), Trimmed(mended)) << kMoodImplementers[i];
    }
}

// The heads earlier versions wrote with an array value in a form VB refuses are rewritten in VB's form
// when the class is updated, the implementers' copies with them, where only the array marks and a
// ByVal on an array differ; the return type and a comment after the head stay. A head that differs
// otherwise stays as it is. A plain Update with nothing changed touches none of them.
TEST_F(ArrayValues, HeadsWrittenInAFormVBRefusesAreMendedWhenTheClassIsUpdated) {
    ASSERT_NO_FATAL_FAILURE(DesignArrays());
    UpdateProject();
    const std::vector<Planted> rows = {
        // Edited after the reopen: given a third argument.
        {"KLRows", "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)",
         "Public Sub Check(dWhen As Byte(), ByVal nTimes As Long)",
         "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long, Optional bAll As Boolean = False)"},
        {"IRows", "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)",
         "Public Sub Check(ByVal dWhen() As Byte, ByVal nTimes As Long)",
         "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)"},
        // The array is the last argument.
        {"KLRows", "Public Sub Tally(ByVal nTimes As Long, dWhen() As Byte)",
         "Public Sub Tally(ByVal nTimes As Long, dWhen As Byte())",
         "Public Sub Tally(ByVal nTimes As Long, dWhen() As Byte)"},
        {"CUser", "Private Sub IRows_Check(dWhen() As Byte, ByVal nTimes As Long)",
         "Private Sub IRows_Check(ByVal dWhen() As Byte, ByVal nTimes As Long)",
         "Private Sub IRows_Check(dWhen() As Byte, ByVal nTimes As Long)"},
        {"QNums", "Public Function HeadFn(Item() As Long) As Boolean",
         "Public Function HeadFn(Item As Long()) As Boolean",
         "Public Function HeadFn(Item() As Long) As Boolean"},
        {"QNums", "Public Function RemoveHeadFn(Item() As Long) As Boolean",
         "Public Function RemoveHeadFn(Item As Long()) As Boolean ' the first",
         "Public Function RemoveHeadFn(Item() As Long) As Boolean ' the first"},
        {"INums", "Public Function HeadFn(Item() As Long) As Boolean",
         "Public Function HeadFn(Item As Long()) As Boolean",
         "Public Function HeadFn(Item() As Long) As Boolean"},
        {"CUser", "Private Function INums_HeadFn(INums_Item() As Long) As Boolean",
         "Private Function INums_HeadFn(INums_Item As Long()) As Boolean",
         "Private Function INums_HeadFn(INums_Item() As Long) As Boolean"},
        {"KLRows", "Public Property Let Best(Best() As Byte)", "Public Property Let Best(Best As Byte)",
         "Public Property Let Best(Best() As Byte)"},
        {"CUser", "Private Property Let IRows_Best(IRows_Best() As Byte)",
         "Private Property Let IRows_Best(IRows_Best As Byte)",
         "Private Property Let IRows_Best(IRows_Best() As Byte)"},
        {"CShape", "Public Function RawFn(Raw() As Long) As Boolean",
         "Public Function RawFn(Raw As Long) As Boolean", "Public Function RawFn(Raw() As Long) As Boolean"},
        // The field an earlier version declared beside them follows the model as the declarations do.
        {"KLRows", "Private mBest() As Byte", "Private mBest As Byte", "Private mBest() As Byte"},
        {"CShape", "Private mRaw() As Long", "Private mRaw As Long", "Private mRaw() As Long"},
        // Another name is more than an array mark.
        {"QNums", "Public Function TailFn(Item() As Long) As Boolean",
         "Public Function TailFn(Items As Long()) As Boolean",
         "Public Function TailFn(Items As Long()) As Boolean"},
        // So is an argument the user added.
        {"QNums", "Public Function RemoveTailFn(Item() As Long) As Boolean",
         "Public Function RemoveTailFn(Item As Long(), bAll As Boolean) As Boolean",
         "Public Function RemoveTailFn(Item As Long(), bAll As Boolean) As Boolean"},
    };
    const QStringList modules = {"QNums", "INums", "KLRows", "IRows", "CShape", "CUser"};
    const auto texts = [&] {
        QStringList all;
        for (const QString& module : modules)
            all << ModuleText(module);
        return all;
    };
    ASSERT_NO_FATAL_FAILURE(PlantAndReopen(rows));
    const QStringList planted = texts();
    UpdateProject();
    EXPECT_EQ(texts(), planted) << "a plain Update changed a module";
    const auto check = model->Item(QStringLiteral("KLRows"))->Item(QStringLiteral("Check"));
    check->Arguments(check->Arguments() + QStringLiteral(", Optional bAll As Boolean = False"));
    check->Changed(true);
    ForceUpdate();
    EXPECT_TRUE(messages->shown().empty());
    ExpectUpdated(rows);
    // A head left as it stands is named once the class's update would change it, and the Item its head
    // follows is left with it.
    model->Item(QStringLiteral("QNums"))
        ->Item(QStringLiteral("Item"))
        ->ReturnType(QStringLiteral("Integer()"));
    UpdateProject();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].Prompt.contains(QStringLiteral(
        "RemoveHead: line 576 of the module's file (in Function RemoveHeadFn) holds more than its declaration "
        "\"Public Function RemoveHeadFn(Item() As Long) As Boolean\".\r\n"
        "It should read \"Public Function RemoveHeadFn(Item() As Integer) As Boolean\".\r\n\r\n"
        "Item: left as it was, since the declaration of RemoveHead follows it.")))
        << messages->shown()[0].Prompt.toStdString();
    EXPECT_TRUE(Trimmed(ModuleText(QStringLiteral("QNums"))).contains(QLatin1String(rows.back().earlier)));
}

// A head edited while the add-in holds the design: its argument is still typed by the placeholder of an
// array property, which a reopen would read back as an array of its own.
TEST_F(ArrayValues, AnArgumentTypedByAnArrayPropertysPlaceholderIsMendedBeforeAReopen) {
    ASSERT_NO_FATAL_FAILURE(DesignArrays());
    UpdateProject();
    const std::vector<Planted> rows = {
        {"KLRows", "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)",
         "Public Sub Check(dWhen As Byte(), ByVal nTimes As Long)",
         "Public Sub Check(dWhen() As Byte, ByVal nTimes As Long)"},
    };
    ASSERT_NO_FATAL_FAILURE(Plant(rows));
    ForceUpdate();
    EXPECT_TRUE(messages->shown().empty());
    ExpectUpdated(rows);
}

// An interface OK'd alone is updated alone: the copies of its heads in the classes implementing it
// follow its own heads into VB's form, and nothing else of those classes changes.
TEST_F(ArrayValues, AnInterfacesUpdateMendsItsImplementersCopiesOfItsHeads) {
    ASSERT_NO_FATAL_FAILURE(DesignArrays());
    UpdateProject();
    const std::vector<Planted> rows = {
        {"INums", "Public Function HeadFn(Item() As Long) As Boolean",
         "Public Function HeadFn(Item As Long()) As Boolean",
         "Public Function HeadFn(Item() As Long) As Boolean"},
        {"CUser", "Private Function INums_HeadFn(INums_Item() As Long) As Boolean",
         "Private Function INums_HeadFn(INums_Item As Long()) As Boolean",
         "Private Function INums_HeadFn(INums_Item() As Long) As Boolean"},
        // A copy of another interface's head waits for its own interface's or its class's update.
        {"CUser", "Private Sub IRows_Check(dWhen() As Byte, ByVal nTimes As Long)",
         "Private Sub IRows_Check(ByVal dWhen() As Byte, ByVal nTimes As Long)",
         "Private Sub IRows_Check(ByVal dWhen() As Byte, ByVal nTimes As Long)"},
    };
    ASSERT_NO_FATAL_FAILURE(PlantAndReopen(rows));
    const QString user = ModuleText(QStringLiteral("CUser"));
    UpdateProject();
    EXPECT_EQ(ModuleText(QStringLiteral("CUser")), user) << "a plain Update changed a module";
    model->Item(QStringLiteral("INums"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(model->Item(QStringLiteral("CUser"))->Changed());
    ExpectUpdated(rows);
    QStringList mended = Trimmed(user);
    mended.replace(mended.indexOf(QLatin1String(rows[1].earlier)), QLatin1String(rows[1].updated));
    EXPECT_EQ(Trimmed(ModuleText(QStringLiteral("CUser"))), mended);
}

// A property's Function that an earlier version read back as a method, and let the user edit as one,
// is read back as the property's beside its Property procedures, which alone give the property its
// arguments and type: the class OK'd and updated keeps every line, and an edit of the property leaves
// the Function's head as it stands and names it.
TEST_F(ArrayValues, APropertysFunctionEditedAsAMethodGivesThePropertyNoType) {
    model->AddModVexlane(*vbe);
    const auto plain = Design(QStringLiteral("CPlain"), 7);
    AddProperty(*plain, QStringLiteral("X"), QStringLiteral("Class_Data"), QStringLiteral("Currency()"))
        ->HasMemberFn = 1;
    const auto rows = Design(QStringLiteral("KLRows"), 2);
    AddRecordProperty(*rows, QStringLiteral("Qt"), QStringLiteral("Long()"))->HasMemberFn = 1;
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(PlantAndReopen({
        {"CPlain", "Public Function XFn(X() As Currency) As Boolean",
         "Public Function XFn(ByVal aValues() As Single) As Long", nullptr},
        {"KLRows", "Public Function QtFn(vKeyIndex As Variant, Qt() As Long) As Boolean",
         "Public Function QtFn(vKeyIndex As Variant, oQt As Object) As Boolean", nullptr},
    }));
    EXPECT_EQ(model->Item(QStringLiteral("CPlain"))->Item(QStringLiteral("X"))->ReturnType(),
              QStringLiteral("Currency()"));
    EXPECT_EQ(model->Item(QStringLiteral("KLRows"))->Item(QStringLiteral("Qt"))->ReturnType(),
              QStringLiteral("Long()"));
    const QStringList modules = {"CPlain", "KLRows"};
    QStringList planted;
    for (const QString& module : modules)
        planted << ModuleText(module);
    // The OK rewrites the sections, whose lines may take other leading blanks.
    ForceUpdate();
    EXPECT_TRUE(messages->shown().empty());
    for (qsizetype i = 0; i < modules.size(); ++i)
        EXPECT_EQ(Trimmed(ModuleText(modules[i])), Trimmed(planted[i]))
            << "the OK changed a line of " << modules[i].toStdString();
    const QStringList list = Trimmed(ModuleText(QStringLiteral("KLRows")));
    EXPECT_TRUE(list.contains(QStringLiteral("Qt() As Long")));
    EXPECT_FALSE(list.contains(QStringLiteral("Set DataArr(Index).Qt = Nothing")));

    const QStringList beforeRetype = Trimmed(ModuleText(QStringLiteral("CPlain")));
    const auto x = model->Item(QStringLiteral("CPlain"))->Item(QStringLiteral("X"));
    x->ReturnType(QStringLiteral("Long()"));
    x->Changed(true);
    UpdateProject();
    // The refused Function keeps the whole member as it was: a Get of one type beside a field or Let of
    // another would not compile.
    EXPECT_EQ(Trimmed(ModuleText(QStringLiteral("CPlain"))), beforeRetype);
    EXPECT_EQ(model->Item(QStringLiteral("CPlain"))->Item(QStringLiteral("X"))->ReturnType(),
              QStringLiteral("Currency()"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].Prompt.contains(
        QStringLiteral("X: its declaration \"Public Function XFn(X() As Currency) As Boolean\" was not "
                       "found as it was written.")))
        << messages->shown()[0].Prompt.toStdString();
    EXPECT_TRUE(Trimmed(ModuleText(QStringLiteral("CPlain")))
                    .contains(QStringLiteral("Public Function XFn(ByVal aValues() As Single) As Long")));
}

// On a Greek machine a class with a Greek name is written, saved, reopened and read back; a name or a
// text the code page cannot hold is refused before anything is written, so the project still saves.
TEST_F(RealProject, TheProjectsCodePageDecidesWhatANameMayHold) {
    ASSERT_TRUE(vb::Machine::SetAnsiCodePageOverride(1253));
    Reopen();
    ASSERT_EQ(project->CodePage(), 1253);
    const QString greek = QStringLiteral("Πελάτης");
    const auto client = Design(greek, 7);
    AddProperty(*client, QStringLiteral("Όνομα"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    client->Description(QStringLiteral("Ένας πελάτης"));
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    const auto read = ReadBack();
    const auto back = read->Item(greek);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IsVexlane(), Origin::Generated);
    EXPECT_EQ(back->Description(), QStringLiteral("Ένας πελάτης"));
    EXPECT_EQ(back->Item(QStringLiteral("Όνομα"))->ReturnType().trimmed(), QStringLiteral("String"));

    const QString cyrillic = QStringLiteral("Клиент");
    EXPECT_EQ(model->AddItem(model->NewComponentObject(), cyrillic), 0);
    EXPECT_EQ(vb::Err().Description,
              QStringLiteral("The text \"Клиент\" cannot be used: the character U+041A cannot be written in "
                             "the code page of the project (Windows-1253)"));
    const QStringList before = Snapshot();
    const auto order = Design(QStringLiteral("COrder"), 7);
    order->Description(QStringLiteral("Заказ"));
    EXPECT_FALSE(order->UpDateProject(*vbe, *model));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].Prompt.startsWith(
        QStringLiteral("Error Creating Class Object COrder\r\nThe text \"Заказ\" cannot be used")));
    EXPECT_TRUE(order->Changed());
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RealProject, ABinaryProjectFileIsNotOpened) {
    QFile file(ProjectFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x01\x02MZ\x90\x00", 7));
    file.close();
    QString error;
    EXPECT_FALSE(VBIDE::VBE::Create()->OpenProject(ProjectFile(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Project1.vbp"))) << error.toStdString();
}

// Types are known by their whole names: a class whose name holds a type word is an object, an enum of
// the project a Long, a record type of the project a record that is neither Set nor cleared with 0.
TEST_F(RealProject, TheProjectsTypesAreKnownByName) {
    AddSharedModuleAndForm();
    AddClassFile(QStringLiteral("CWebStringBase"), {"Option Explicit"});
    AddClassFile(QStringLiteral("LongHash"), {"Option Explicit"});
    model = ReadBack();
    model->AddModVexlane(*vbe);
    const auto shape = Design(QStringLiteral("CShape"), 7);
    auto web = AddProperty(*shape, QStringLiteral("Web"), QStringLiteral("Class_Data"),
                           QStringLiteral("CWebStringBase"));
    web->HasMemberSet = 1;
    auto hash =
        AddProperty(*shape, QStringLiteral("Hash"), QStringLiteral("Class_Data"), QStringLiteral("LongHash"));
    hash->HasMemberSet = 1;
    AddProperty(*shape, QStringLiteral("Colour"), QStringLiteral("Class_Data"), QStringLiteral("eColour"));
    AddProperty(*shape, QStringLiteral("Origin"), QStringLiteral("Class_Data"), QStringLiteral("tPoint"));
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList lines = Trimmed(ModuleText(QStringLiteral("CShape")));
    for (const char* line :
         {"Set mWeb = Nothing", "Set mHash = Nothing", "mColour = 0",
          "'mOrigin holds a record: its fields keep their values",
          "Public Property Set Web(Web As CWebStringBase)", "Set mWeb = Web", "Set Web = mWeb",
          "Set Hash = mHash", "Public Property Let Colour(Colour As eColour)", "mColour = Colour",
          "Friend Property Let Origin(Origin As tPoint)", "mOrigin = Origin", "Origin = mOrigin",
          "'mOrigin holds a record, which is not copied through a Variant"}) {
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    }
    for (const char* line : {"Public Property Let Web(Web As CWebStringBase)", "mWeb = vbNullString",
                             "mHash = 0", "Set mColour = Nothing", "Set mOrigin = Nothing", "mOrigin = 0"}) {
        EXPECT_FALSE(lines.contains(QLatin1String(line))) << line;
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_TRUE(MatchesGoldenModule(QStringLiteral("CShape.cls"),
                                    SavedFile(*project->VBComponents()->Item(QStringLiteral("CShape")))));
    // The checker learns the record and enum types from the standard module beside the golden.
    EXPECT_TRUE(MatchesGoldenModule(QStringLiteral("Shared.bas"),
                                    SavedFile(*project->VBComponents()->Item(QStringLiteral("modShared")))));
}

// An enum the user declares between two updates is known at the second, also when it took the place
// of other lines, so that the module kept its name and its length.
TEST_F(RealProject, AnEnumAddedBetweenUpdatesIsKnown) {
    AddProjectFile(QStringLiteral("Sizes.bas"), QStringLiteral("Module=modSizes; Sizes.bas"),
                   {"Attribute VB_Name = \"modSizes\"", "Option Explicit", "Public Enum eShade",
                    "    Light = 1", "End Enum", "' Sizes", "'   to come", "'"});
    model = ReadBack();
    model->AddModVexlane(*vbe);
    const auto shape = Design(QStringLiteral("CShape"), 7);
    AddProperty(*shape, QStringLiteral("Shade"), QStringLiteral("Class_Data"), QStringLiteral("eShade"));
    UpdateProject();
    ASSERT_TRUE(Trimmed(ModuleText(QStringLiteral("CShape"))).contains(QStringLiteral("mShade = 0")));
    const auto sizes = Module(QStringLiteral("modSizes"));
    const int32_t lines = sizes->CountOfLines();
    sizes->ReplaceLine(lines - 2, QStringLiteral("Public Enum eSize"));
    sizes->ReplaceLine(lines - 1, QStringLiteral("    Small = 1"));
    sizes->ReplaceLine(lines, QStringLiteral("End Enum"));
    ASSERT_EQ(sizes->CountOfLines(), lines);
    AddProperty(*shape, QStringLiteral("Size"), QStringLiteral("Class_Data"), QStringLiteral("eSize"));
    shape->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList text = Trimmed(ModuleText(QStringLiteral("CShape")));
    EXPECT_TRUE(text.contains(QStringLiteral("mSize = 0")));
    EXPECT_FALSE(text.contains(QStringLiteral("Set mSize = Nothing")));
}

// An enum the project declares after a class was written turns the kind of its members' type, not the
// type's text: read back, the next update comments the Set part out, adds a Let part and returns the
// field as a value, in a property with a Set part and in a read-only one alike.
TEST_F(RealProject, AnEnumDeclaredLaterTurnsAMemberIntoAValue) {
    model->AddModVexlane(*vbe);
    const auto shape = Design(QStringLiteral("CShape"), 7);
    AddProperty(*shape, QStringLiteral("Shade"), QStringLiteral("Class_Data"), QStringLiteral("eShade"),
                false)
        ->HasMemberSet = 1;
    AddProperty(*shape, QStringLiteral("Tint"), QStringLiteral("Class_Data"), QStringLiteral("eShade"),
                false);
    UpdateProject();
    ASSERT_TRUE(Trimmed(ModuleText(QStringLiteral("CShape"))).contains(QStringLiteral("Set Tint = mTint")));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    AddProjectFile(QStringLiteral("Shades.bas"), QStringLiteral("Module=modShades; Shades.bas"),
                   {"Attribute VB_Name = \"modShades\"", "Option Explicit", "Public Enum eShade",
                    "    Light = 1", "End Enum"});
    model = ReadBack();
    model->Item(QStringLiteral("CShape"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_TRUE(MatchesGoldenUpdate(QStringLiteral("enum_declared_later"), QStringLiteral("CShape.cls"),
                                    SavedFile(*project->VBComponents()->Item(QStringLiteral("CShape")))));
}

// An enum declared in a standard module while the project was closed reaches the classes written
// before it at the first Update Project after the open, with nothing else changed: the read-back knows
// what their lines were written with. A class whose types kept their kind stays as it was, and one of a
// type still known to nobody keeps what it was written with.
TEST_F(RealProject, AnEnumDeclaredWhileTheProjectWasClosedReachesTheFirstUpdate) {
    model->AddModVexlane(*vbe);
    const auto shape = Design(QStringLiteral("CShape"), 7);
    AddProperty(*shape, QStringLiteral("Shade_Of"), QStringLiteral("Class_Data"), QStringLiteral("eShade"),
                false);
    const auto plain = Design(QStringLiteral("CPlain"), 7);
    AddProperty(*plain, QStringLiteral("Hue_Of"), QStringLiteral("Class_Data"), QStringLiteral("eHue"),
                false);
    UpdateProject();
    const QStringList written = Trimmed(ModuleText(QStringLiteral("CShape")));
    const QStringList cases =
        written.filter(QRegularExpression(QStringLiteral("^Case \\d+: Set CopyItemValue = mShade_Of$")));
    ASSERT_EQ(cases.size(), 1);
    const QString number = cases.front().section(u':', 0, 0).mid(5);
    const std::pair<QString, QString> rows[] = {
        {"Set mShade_Of = Nothing", "mShade_Of = 0"},
        {"Set mShade_Of = .CopyItemValue(" + number + ")", "mShade_Of = .CopyItemValue(" + number + ")"},
        {"Case " + number + ": Set CopyItemValue = mShade_Of",
         "Case " + number + ": CopyItemValue = mShade_Of"},
        {"Set Shade_Of = mShade_Of", "Shade_Of = mShade_Of"},
    };
    for (const auto& [before, after] : rows) {
        ASSERT_TRUE(written.contains(before)) << before.toStdString();
        ASSERT_FALSE(written.contains(after)) << after.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    const QString plainWritten = ModuleText(QStringLiteral("CPlain"));
    AddProjectFile(QStringLiteral("Shades.bas"), QStringLiteral("Module=modShades; Shades.bas"),
                   {"Attribute VB_Name = \"modShades\"", "Option Explicit", "Public Enum eShade",
                    "    Light = 1", "End Enum"});
    model = ReadBack();
    ASSERT_FALSE(model->Item(QStringLiteral("CShape"))->Changed());
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList lines = Trimmed(ModuleText(QStringLiteral("CShape")));
    for (const auto& [before, after] : rows) {
        EXPECT_FALSE(lines.contains(before)) << before.toStdString();
        EXPECT_TRUE(lines.contains(after)) << after.toStdString();
    }
    EXPECT_EQ(ModuleText(QStringLiteral("CPlain")), plainWritten);
    EXPECT_FALSE(model->Item(QStringLiteral("CPlain"))->Changed());
}

// Types declared after a class was written (record types, an enum and a class under names that read
// as an object, a value or a text, some qualified by their module's or the project's name, as VB reads
// them), while the model still holds the class as written: each member takes the accessor its type's
// new kind takes, its old one commented out, and its body the lines of that kind; a record of a
// standard module makes its procedures Friend. A qualified type is written as it was typed.
TEST_F(RealProject, AMemberTakesTheKindItsTypeTookAfterItWasWritten) {
    struct KindCase {
        const char* member;
        const char* type;
        bool set; // designed with a Set part, else with a Let part
        std::vector<const char*> present;
        std::vector<const char*> absent;
        const char* arguments = nullptr; // a method's, which returns the type
    };
    const KindCase cases[] = {
        {"Spot",
         "tSpot",
         true,
         {"Friend Property Let Spot(Spot As tSpot)", "'Public Property Set Spot(Spot As tSpot)",
          "Spot = mSpot", "mSpot = Spot", "'mSpot holds a record: its fields keep their values"},
         {"Public Property Set Spot(Spot As tSpot)", "Public Property Let Spot(Spot As tSpot)",
          "Set Spot = mSpot"}},
        {"Total",
         "CLongTotal",
         false,
         {"Public Property Set Total(Total As CLongTotal)", "'Public Property Let Total(Total As CLongTotal)",
          "Set Total = mTotal", "Set mTotal = Total", "Set mTotal = Nothing"},
         {"Public Property Let Total(Total As CLongTotal)", "Total = mTotal", "mTotal = 0"}},
        {"Range",
         "tDateRange",
         false,
         {"Friend Property Let Range(Range As tDateRange)", "mRange = Range",
          "'mRange holds a record: its fields keep their values"},
         {"Public Property Let Range(Range As tDateRange)", "mRange = 0"}},
        {"Kind",
         "eStringKind",
         false,
         {"Public Property Let Kind(Kind As eStringKind)", "mKind = Kind", "mKind = 0"},
         {"mKind = vbNullString"}},
        {"QRec",
         "modSpots.tSpot",
         true,
         {"Friend Property Let QRec(QRec As modSpots.tSpot)",
          "'Public Property Set QRec(QRec As modSpots.tSpot)", "QRec = mQRec",
          "'mQRec holds a record: its fields keep their values"},
         {"Public Property Set QRec(QRec As modSpots.tSpot)", "Set mQRec = Nothing"}},
        {"QKind",
         "MODSPOTS.eKind",
         true,
         {"Public Property Let QKind(QKind As MODSPOTS.eKind)", "mQKind = QKind", "mQKind = 0"},
         {"Public Property Set QKind(QKind As MODSPOTS.eKind)", "Set mQKind = Nothing"}},
        {"QTotal",
         "project1.CLongTotal",
         false,
         {"Public Property Set QTotal(QTotal As project1.CLongTotal)", "Set mQTotal = Nothing"},
         {"Public Property Let QTotal(QTotal As project1.CLongTotal)", "mQTotal = 0"}},
        {"QTake",
         "Long",
         false,
         {"Friend Function QTake(t As modSpots.tSpot) As Long"},
         {"Public Function QTake(t As modSpots.tSpot) As Long"},
         "t As modSpots.tSpot"},
    };
    model->AddModVexlane(*vbe);
    const auto shape = Design(QStringLiteral("CShape"), 7);
    for (const KindCase& c : cases) {
        if (c.arguments) {
            AddMember(*shape, QLatin1String(c.member), QStringLiteral("Method"), 1,
                      QLatin1String(c.arguments), QLatin1String(c.type));
            continue;
        }
        auto member = AddProperty(*shape, QLatin1String(c.member), QStringLiteral("Class_Data"),
                                  QLatin1String(c.type), !c.set);
        member->HasMemberSet = c.set ? 1 : 0;
    }
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    AddProjectFile(QStringLiteral("Spots.bas"), QStringLiteral("Module=modSpots; Spots.bas"),
                   {"Attribute VB_Name = \"modSpots\"", "Option Explicit", "Public Type tSpot",
                    "    X As Long", "End Type", "Public Type tDateRange", "    First As Date", "End Type",
                    "Public Enum eStringKind", "    Plain = 1", "End Enum", "Public Enum eKind",
                    "    Round = 1", "End Enum"});
    Design(QStringLiteral("CLongTotal"), 7);
    shape->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList lines = Trimmed(ModuleText(QStringLiteral("CShape")));
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.member);
        for (const char* line : c.present)
            EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
        for (const char* line : c.absent)
            EXPECT_FALSE(lines.contains(QLatin1String(line))) << line;
    }
}

// The class's own description and the events of an interface are written and read back.
TEST_F(RealProject, WhatTheUserDesignedIsReadBack) {
    const auto person = Design(QStringLiteral("CPerson"), 7);
    person->Description(QStringLiteral("A person, as the user described it"));
    const auto shape = Design(QStringLiteral("IShape"), 6);
    while (shape->Count() > 0)
        shape->RemoveAt(1);
    AddMember(*shape, QStringLiteral("Area"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Double"));
    AddMember(*shape, QStringLiteral("Resized"), QStringLiteral("Event"), 4,
              QStringLiteral("ByVal Factor As Double"), QString());
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    EXPECT_TRUE(Trimmed(ModuleText(QStringLiteral("IShape")))
                    .contains(QStringLiteral("Public Event Resized(ByVal Factor As Double)")));
    const auto read = ReadBack();
    EXPECT_EQ(read->Item(QStringLiteral("CPerson"))->Description(),
              QStringLiteral("A person, as the user described it"));
    std::shared_ptr<VXMember> resized;
    ASSERT_TRUE(
        read->Item(QStringLiteral("IShape"))->ItemFn(vb::Variant(QStringLiteral("Resized")), resized));
    EXPECT_EQ(resized->MemberType(), MemberKind::Event);
    EXPECT_EQ(resized->Arguments(), QStringLiteral("ByVal Factor As Double"));

    // A second update of the interface keeps its event.
    read->Item(QStringLiteral("IShape"))->Changed(true);
    model = read;
    UpdateProject();
    EXPECT_TRUE(Trimmed(ModuleText(QStringLiteral("IShape")))
                    .contains(QStringLiteral("Public Event Resized(ByVal Factor As Double)")));
}

namespace {

// A change the user makes to the project between two components that one update writes, both with a
// read-only property of the type `type` (a Let would tell the kind of a type nobody declares), and the
// line that clears that property in each.
class TypesBetweenComponents;

struct TypeChangeCase {
    const char* name;
    const char* type;
    std::function<void(TypesBetweenComponents&)> before; // the project before the update
    std::function<void(TypesBetweenComponents&)> change;
    const char* first;
    const char* second;
};

void PrintTo(const TypeChangeCase& c, std::ostream* out) {
    *out << c.name;
}

const QStringList kKindsModule = {"Attribute VB_Name = \"modKinds\"", "Option Explicit"};
const QString kKindsEnum = QStringLiteral("Public Enum StringKind\r\n    Plain = 1\r\nEnd Enum");

class TypesBetweenComponents : public RealProject, public ::testing::WithParamInterface<TypeChangeCase> {
public:
    static std::vector<TypeChangeCase> Cases() {
        const auto kindsModule = [](TypesBetweenComponents& t) {
            t.AddProjectFile(QStringLiteral("Kinds.bas"), QStringLiteral("Module=modKinds; Kinds.bas"),
                             kKindsModule);
        };
        const auto kindsEnum = [](TypesBetweenComponents& t) {
            t.AddProjectFile(QStringLiteral("Kinds.bas"), QStringLiteral("Module=modKinds; Kinds.bas"),
                             kKindsModule + kKindsEnum.split(QStringLiteral("\r\n")));
        };
        // A keyed list written before the update: its module declares the record type of its data.
        const auto otherList = [](TypesBetweenComponents& t) {
            const auto other = t.Design(QStringLiteral("KLOther"), 2);
            ASSERT_TRUE(other->UpDateProject(*t.vbe, *t.model));
        };
        return {
            {"enum_added_to_a_standard_module", "StringKind", kindsModule,
             [](TypesBetweenComponents& t) {
                 t.Module(QStringLiteral("modKinds"))->InsertLines(2, kKindsEnum);
             },
             "Set mKind = Nothing", "mKind = 0"},
            {"enum_taken_out_of_a_standard_module", "StringKind", kindsEnum,
             [](TypesBetweenComponents& t) { t.Module(QStringLiteral("modKinds"))->DeleteLines(2, 3); },
             "mKind = 0", "Set mKind = Nothing"},
            {"class_module_added", "StringKind", [](TypesBetweenComponents&) {},
             [](TypesBetweenComponents& t) {
                 const auto added = t.project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
                 added->setName(QStringLiteral("CKinds"));
                 added->CodeModule()->AddFromString(kKindsEnum);
             },
             "Set mKind = Nothing", "mKind = 0"},
            {"written_class_renamed", "KLOtherUdt", otherList,
             [](TypesBetweenComponents& t) {
                 t.project->VBComponents()
                     ->Item(QStringLiteral("KLOther"))
                     ->setName(QStringLiteral("KLKept"));
             },
             "Set mKind = Nothing", "mKind = vxEmpty_KLOtherUdt"},
            {"written_class_taken_out_of_the_model", "KLOtherUdt", otherList,
             [](TypesBetweenComponents& t) { t.model->Remove(QStringLiteral("KLOther")); },
             "Set mKind = Nothing", "mKind = vxEmpty_KLOtherUdt"},
        };
    }
};

} // namespace

// The types the project declares are read again for the second component when the user changed a
// module that is not the model's own, or which modules are the model's, after the first was written.
TEST_P(TypesBetweenComponents, AreSeenByTheSecondAsTheyAreThen) {
    const TypeChangeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.before(*this));
    model->AddModVexlane(*vbe);
    std::vector<std::shared_ptr<VXComponent>> written;
    for (const char* name : {"CFirst", "CSecond"}) {
        written.push_back(Design(QLatin1String(name), 7));
        AddProperty(*written.back(), QStringLiteral("Kind"), QStringLiteral("Class_Data"),
                    QLatin1String(c.type), false);
    }
    ASSERT_TRUE(written[0]->UpDateProject(*vbe, *model));
    c.change(*this);
    ASSERT_TRUE(written[1]->UpDateProject(*vbe, *model));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(Trimmed(ModuleText(QStringLiteral("CFirst"))).contains(QLatin1String(c.first)));
    EXPECT_TRUE(Trimmed(ModuleText(QStringLiteral("CSecond"))).contains(QLatin1String(c.second)));
}

INSTANTIATE_TEST_SUITE_P(Changes, TypesBetweenComponents,
                         ::testing::ValuesIn(TypesBetweenComponents::Cases()),
                         [](const ::testing::TestParamInfo<TypeChangeCase>& info) {
                             return std::string(info.param.name);
                         });
