// Classes written where the project's types decide their accessors and scopes: the first write into a
// project whose standard module declares records, an interface with an Enum property and the class
// that implements it, and an ActiveX DLL class that takes a public class's record. The modules are
// checked against golden files under tests/golden/classes, which the structural checker reads as well;
// the updates show a class meeting a type declared, dropped or given up after it was written, and a
// class of its type's name added to the model.
#include "tests/mainroad/GoldenModuleTest.h"

#include <algorithm>
#include <utility>

namespace {

class TypeFitGolden : public mainroad::GoldenModuleTest {
protected:
    // The standard module of the project's enum and record, as the goldens' Shared.bas holds it.
    void AddSharedModule() {
        AddProjectFile(QStringLiteral("Shared.bas"), QStringLiteral("Module=modShared; Shared.bas"),
                       {"Attribute VB_Name = \"modShared\"", "Option Explicit", "Public Enum eColour",
                        "    Red = 1", "End Enum", "Public Type tPoint", "    X As Long", "    Y As Long",
                        "End Type"});
    }

    static QStringList FriendProcedures(const QStringList& lines) {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("Friend ")))
                found << line;
        }
        return found;
    }

    // The module's lines without their indent.
    QStringList Lines(const QString& module) const {
        QStringList lines;
        for (const QString& line : ModuleText(module).split(QStringLiteral("\r\n")))
            lines << line.trimmed();
        return lines;
    }
};

// A class builder is first used in a project that has a standard module of types and no class: the
// model has read nothing, so it knows no project until Update Project gives it one, and the first write
// still makes the record's procedures Friend.
TEST_F(TypeFitGolden, TheFirstWriteIntoAProjectWithoutAClassKnowsItsRecords) {
    AddSharedModule();
    model = ReadBack();
    ASSERT_TRUE(model->VBProjectPtr().expired());
    model->AddModVexlane(*vbe);
    const auto place = Design(QStringLiteral("CPlace"), 7);
    AddProperty(*place, QStringLiteral("Origin"), QStringLiteral("Class_Data"), QStringLiteral("tPoint"));
    AddProperty(*place, QStringLiteral("Colour"), QStringLiteral("Class_Data"), QStringLiteral("eColour"));
    AddMember(*place, QStringLiteral("MoveBy"), QStringLiteral("Method"), 1,
              QStringLiteral("ByRef p As tPoint"), QStringLiteral("Boolean"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("CPlace")));
    const QStringList lines = Lines(QStringLiteral("CPlace"));
    for (const char* line :
         {"Friend Property Let Origin(Origin As tPoint)", "Friend Property Get Origin() As tPoint",
          "Friend Function MoveBy(p As tPoint) As Boolean", "Public Property Let Colour(Colour As eColour)"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

// An interface made from a class, with a property of the project's Enum, and a plain class that
// implements it: the implementer's copy keeps the Let that the interface declares.
TEST_F(TypeFitGolden, AnInterfaceWithAnEnumPropertyAndItsImplementer) {
    AddSharedModule();
    model->AddModVexlane(*vbe);
    const auto base = Design(QStringLiteral("CPaintBase"), 7);
    AddProperty(*base, QStringLiteral("Colour"), QStringLiteral("Class_Data"), QStringLiteral("eColour"));
    ASSERT_TRUE(model->Interface_AddComponent(model->NewComponentObject(), QStringLiteral("CPaintBase"),
                                              QStringLiteral("IPaint")));
    const auto brush = Design(QStringLiteral("CBrush"), 7);
    brush->Interface_Add(QStringLiteral("IPaint"));
    // The member list shows what will be written.
    const auto copy = brush->Item(QStringLiteral("IPaint_Colour"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->HasMemberLet, 1);
    EXPECT_EQ(copy->HasMemberSet, 0);
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("IPaint")));
    EXPECT_TRUE(Golden(QStringLiteral("CBrush")));
    EXPECT_TRUE(Lines(QStringLiteral("IPaint"))
                    .contains(QStringLiteral("Public Property Let Colour(Colour As eColour)")));
    const QStringList lines = Lines(QStringLiteral("CBrush"));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Private Property Let IPaint_Colour(IPaint_Colour As eColour)")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Property Set IPaint_Colour")));
}

// In an ActiveX DLL a public class's record is part of the component's interface: the members that
// take it stay Public.
TEST_F(TypeFitGolden, AnActiveXDllClassTakesAPublicClasssRecord) {
    QFile vbp(ProjectFile());
    ASSERT_TRUE(vbp.open(QIODevice::WriteOnly));
    vbp.write("Type=OleDll\r\nName=\"Project1\"\r\n");
    vbp.close();
    AddProjectFile(QStringLiteral("CTypes.cls"), QStringLiteral("Class=CTypes; CTypes.cls"),
                   {"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                    "Attribute VB_Name = \"CTypes\"", "Attribute VB_GlobalNameSpace = False",
                    "Attribute VB_Creatable = True", "Attribute VB_PredeclaredId = False",
                    "Attribute VB_Exposed = True", "Option Explicit", "Public Type TPub", "    Code As Long",
                    "End Type"});
    model = ReadBack();
    model->AddModVexlane(*vbe);
    const auto order = Design(QStringLiteral("COrder"), 7);
    AddProperty(*order, QStringLiteral("Head"), QStringLiteral("Class_Data"), QStringLiteral("TPub"));
    AddMember(*order, QStringLiteral("Merge"), QStringLiteral("Method"), 1, QStringLiteral("ByRef p As TPub"),
              QString());
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("COrder")));
    const QStringList lines = Lines(QStringLiteral("COrder"));
    for (const char* line : {"Public Property Let Head(Head As TPub)", "Public Property Get Head() As TPub",
                             "Public Sub Merge(p As TPub)"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_EQ(FriendProcedures(lines), QStringList{});
}

// An enum declared after a class was written brings the class into the next update although the user
// did not touch it; an enum the project then drops changes nothing, not even when the class is updated
// for another member.
TEST_F(TypeFitGolden, ATypeDeclaredLaterBringsItsClassIntoTheUpdate) {
    model->AddModVexlane(*vbe);
    const auto person = Design(QStringLiteral("C_Person"), 7);
    AddProperty(*person, QStringLiteral("Shade_Of"), QStringLiteral("Class_Data"), QStringLiteral("e_Shade"),
                false)
        ->HasMemberSet = 1;
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    ASSERT_TRUE(Lines(QStringLiteral("C_Person"))
                    .contains(QStringLiteral("Public Property Set Shade_Of(Shade_Of As e_Shade)")));
    AddProjectFile(QStringLiteral("Shades.bas"), QStringLiteral("Module=modShades; Shades.bas"),
                   {"Attribute VB_Name = \"modShades\"", "Option Explicit", "Public Enum e_Shade",
                    "    Light = 1", "End Enum"});
    ASSERT_FALSE(person->Changed());
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QStringList lines = Lines(QStringLiteral("C_Person"));
    for (const char* line : {"Public Property Let Shade_Of(Shade_Of As e_Shade)",
                             "'Public Property Set Shade_Of(Shade_Of As e_Shade)", "Shade_Of = mShade_Of"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(person->Changed());

    const QString written = ModuleText(QStringLiteral("C_Person"));
    const auto shades = Module(QStringLiteral("modShades"));
    int32_t line = 1;
    while (line <= shades->CountOfLines() && shades->Lines(line, 1) != QLatin1String("Public Enum e_Shade"))
        ++line;
    ASSERT_LE(line + 2, shades->CountOfLines());
    shades->DeleteLines(line, 3);
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_EQ(ModuleText(QStringLiteral("C_Person")), written);
    AddProperty(*person, QStringLiteral("Nick"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QStringList kept = Lines(QStringLiteral("C_Person"));
    EXPECT_TRUE(kept.contains(QStringLiteral("Public Property Let Shade_Of(Shade_Of As e_Shade)")));
    EXPECT_TRUE(kept.contains(QStringLiteral("Public Property Let Nick(Nick As String)")));
    EXPECT_FALSE(kept.contains(QStringLiteral("Public Property Set Shade_Of(Shade_Of As e_Shade)")));
}

// A property whose type nobody declared was written for an object; once the project declares the type
// an enum, its Get already fits and the fit changes nothing in the member, yet the class joins the next
// update: the lines that took the type for an object are written for a value, and no other line
// changes but in its indent.
TEST_F(TypeFitGolden, AnEnumDeclaredLaterRewritesTheLinesWrittenForAnObject) {
    model->AddModVexlane(*vbe);
    const auto person = Design(QStringLiteral("C_Person"), 7);
    for (const char* name : {"Name", "Age"})
        AddProperty(*person, QLatin1String(name), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    AddProperty(*person, QStringLiteral("Tone_Of"), QStringLiteral("Class_Data"), QStringLiteral("e_Tone"),
                false);
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const std::pair<const char*, const char*> rows[] = {
        {"Set mTone_Of = Nothing", "mTone_Of = 0"},
        {"Set mTone_Of = .CopyItemValue(4)", "mTone_Of = .CopyItemValue(4)"},
        {"Case 4: Set CopyItemValue = mTone_Of", "Case 4: CopyItemValue = mTone_Of"},
        {"Set Tone_Of = mTone_Of", "Tone_Of = mTone_Of"},
    };
    QStringList expected = Lines(QStringLiteral("C_Person"));
    for (const auto& [before, after] : rows) {
        const auto line = std::find_if(expected.begin(), expected.end(),
                                       [&](const QString& l) { return l == QLatin1String(before); });
        ASSERT_NE(line, expected.end()) << before;
        *line = QLatin1String(after);
    }
    AddProjectFile(QStringLiteral("Tones.bas"), QStringLiteral("Module=modTones; Tones.bas"),
                   {"Attribute VB_Name = \"modTones\"", "Option Explicit", "Public Enum e_Tone",
                    "    Warm = 1", "End Enum"});
    ASSERT_FALSE(person->Changed());
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_EQ(Lines(QStringLiteral("C_Person")), expected);
    EXPECT_FALSE(person->Changed());
}

// A property with both Let and Set of a type nobody declared was written for an object, in a class and
// in a keyed list's records, and so was a queue's item; the project, closed, then declares the type an
// Enum. After the reopen every line the add-in wrote for the object is written for a value: the
// clearing lines, the Let and Get bodies, and the queue's Head and RemoveHead with its Add and Tail.
TEST_F(TypeFitGolden, AnEnumDeclaredWhileClosedRewritesEveryBodyWrittenForAnObject) {
    model->AddModVexlane(*vbe);
    const auto paint = Design(QStringLiteral("C_Paint"), 7);
    AddProperty(*paint, QStringLiteral("Tone"), QStringLiteral("Class_Data"), QStringLiteral("EShade"))
        ->HasMemberSet = 1;
    const auto keyed = Design(QStringLiteral("KL_Paint"), 2);
    AddRecordProperty(*keyed, QStringLiteral("Shade"), QStringLiteral("EShade"))->HasMemberSet = 1;
    const auto queue = Design(QStringLiteral("Q_Paint"), 4);
    queue->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("EShade"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const std::pair<const char*, const char*> written[] = {
        {"C_Paint", "Set mTone = Tone"},
        {"C_Paint", "Set Tone = mTone"},
        {"KL_Paint", "Set DataArr(Index).Shade = Shade"},
        {"Q_Paint", "Set Head = DataArr(1).Item"},
        {"Q_Paint", "Set RemoveHead = DataArr(1).Item"},
    };
    for (const auto& [module, line] : written)
        ASSERT_TRUE(Lines(QLatin1String(module)).contains(QLatin1String(line))) << line;
    AddProjectFile(QStringLiteral("Shades.bas"), QStringLiteral("Module=modShades; Shades.bas"),
                   {"Attribute VB_Name = \"modShades\"", "Option Explicit", "Public Enum EShade",
                    "    Light = 1", "End Enum"});
    Reopen();
    model = ReadBack();
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const std::pair<const char*, const char*> values[] = {
        {"C_Paint", "mTone = 0"},
        {"C_Paint", "mTone = Tone"},
        {"C_Paint", "Tone = mTone"},
        {"KL_Paint", "DataArr(Index).Shade = Shade"},
        {"Q_Paint", "Head = DataArr(1).Item"},
        {"Q_Paint", "RemoveHead = DataArr(1).Item"},
        {"Q_Paint", "Tail = DataArr(mCount).Item"},
    };
    for (const auto& [module, line] : values)
        EXPECT_TRUE(Lines(QLatin1String(module)).contains(QLatin1String(line))) << line;
    for (const char* module : {"C_Paint", "KL_Paint", "Q_Paint"}) {
        for (const QString& line : Lines(QLatin1String(module))) {
            EXPECT_FALSE(line.startsWith(QLatin1String("Set ")) &&
                         (line.contains(QLatin1String("Tone")) || line.contains(QLatin1String(".Shade")) ||
                          line.contains(QLatin1String(".Item"))))
                << module << ": " << line.toStdString();
        }
    }
}

// A class added to the model is known by its name before it is written: a class written earlier with
// a property of that name, which its words took for a value, joins the same update with a Set.
TEST_F(TypeFitGolden, AClassAddedLaterBringsAClassOfItsTypeIntoTheUpdate) {
    model->AddModVexlane(*vbe);
    const auto owner = Design(QStringLiteral("C_Owner"), 7);
    AddProperty(*owner, QStringLiteral("Hash_Of"), QStringLiteral("Class_Data"), QStringLiteral("LongHash"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    ASSERT_TRUE(Lines(QStringLiteral("C_Owner"))
                    .contains(QStringLiteral("Public Property Let Hash_Of(Hash_Of As LongHash)")));
    Design(QStringLiteral("LongHash"), 7);
    ASSERT_FALSE(owner->Changed());
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QStringList lines = Lines(QStringLiteral("C_Owner"));
    for (const char* line : {"'Public Property Let Hash_Of(Hash_Of As LongHash)",
                             "Public Property Set Hash_Of(Hash_Of As LongHash)", "Set Hash_Of = mHash_Of",
                             "Set mHash_Of = .CopyItemValue(2)"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(owner->Changed());
}

// Friend that the fit gave a record's procedures goes when the record does: retyped to a value, the
// property is Public again.
TEST_F(TypeFitGolden, AProcedureRetypedFromARecordIsPublicAgain) {
    AddSharedModule();
    model->AddModVexlane(*vbe);
    const auto span = Design(QStringLiteral("CSpan"), 7);
    const auto range =
        AddProperty(*span, QStringLiteral("Range"), QStringLiteral("Class_Data"), QStringLiteral("tPoint"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    ASSERT_TRUE(Lines(QStringLiteral("CSpan"))
                    .contains(QStringLiteral("Friend Property Let Range(Range As tPoint)")));
    range->ReturnType(QStringLiteral("Long"));
    range->Changed(true);
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QStringList lines = Lines(QStringLiteral("CSpan"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Let Range(Range As Long)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Get Range() As Long")));
    EXPECT_EQ(FriendProcedures(lines), QStringList{});
}

} // namespace
