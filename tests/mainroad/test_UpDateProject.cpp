// Writing designed classes into a project as new modules: the saved files of every kind, the member
// attributes, the flags and backup copies left behind, the status events, and the failures.
#include "Designs.h"
#include "GoldenModule.h"

#include "addin/generators/VXmodVexlaneCode.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/VXGeneratorRegistry.h"

using namespace mainroad;

namespace {

// What the main window checks before it adds the support module.
bool HasSupportModule(const VBIDE::VBProject& project) {
    // A component counts only if it is a standard module and its description matches through
    // vb::TextEqual; a class, or a module with another description, does not.
    for (const auto& component : project.VBComponents()->items()) {
        if (component->Type() == VBIDE::ComponentType::StdModule &&
            vb::TextEqual(component->Description(), QStringLiteral("modVexlane..created by Vexlane Add-in")))
            return true;
    }
    return false;
}

} // namespace

// Every kind is designed and written with no message box shown; after save and reopen, each kind's
// saved file must match its golden module.
TEST_F(DesignedProject, EveryKindIsWrittenAsTheGoldenModule) {
    DesignAll();
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    SaveAndReopen();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        // The module is looked up by the kind's name, so each kKinds entry names both the designed
        // class and its golden file.
        const auto component = project->VBComponents()->Item(QLatin1String(c.name));
        EXPECT_TRUE(
            MatchesGoldenModule(QLatin1String(c.name) + QStringLiteral(".cls"), SavedFile(*component)));
    }
}

TEST_F(DesignedProject, WritingClearsTheFlagsAndKeepsABackUpOfWhatWasWritten) {
    DesignAll();
    UpdateProject();
    for (int32_t i = 1; i <= model->Count(); ++i) {
        const auto component = model->Item(i);
        SCOPED_TRACE(component->ComponentName().toStdString());
        EXPECT_FALSE(component->Changed());
        EXPECT_FALSE(component->NewComponent());
        // ItemBackUp takes the same 1-based index as Item, wrapped in a Variant. The backup must
        // mirror what was written: the same member count and class type, the same member names in
        // order, and its own flags cleared.
        const auto backup = model->ItemBackUp(vb::Variant(i));
        ASSERT_EQ(backup->Count(), component->Count());
        EXPECT_FALSE(backup->Changed());
        EXPECT_EQ(backup->ClassType(), component->ClassType());
        for (int32_t j = 1; j <= component->Count(); ++j) {
            const auto member = component->Item(j);
            const auto copy = backup->Item(j);
            EXPECT_EQ(copy->MemberName(), member->MemberName());
            EXPECT_FALSE(copy->Changed());
            EXPECT_FALSE(copy->NewComponent());
            // Only members with a positive Status are required to have their flags cleared; a
            // member switched off keeps its flags, as a later test shows.
            if (member->Status() > 0) {
                EXPECT_FALSE(member->Changed()) << member->MemberName().toStdString();
                EXPECT_FALSE(member->NewComponent()) << member->MemberName().toStdString();
            }
        }
        // Writing leaves the module dirty, because nothing has been saved yet.
        EXPECT_TRUE(project->VBComponents()->Item(component->ComponentName())->IsDirty());
    }
}

// Once written, the generated lines are in the modules only: neither a class nor a member keeps them,
// after a first write, and after an update that adds a member.
TEST_F(DesignedProject, TheGeneratedLinesAreKeptInTheModulesOnly) {
    // Checks that no component's CodeLines buffer and no member's CodeLines buffer holds any line;
    // `after` labels the trace.
    const auto expectNoneKept = [&](const char* after) {
        for (int32_t i = 1; i <= model->Count(); ++i) {
            const auto component = model->Item(i);
            // The parentheses make the right-hand part a std::string first; a const char* added to
            // a string literal would not compile.
            SCOPED_TRACE(after + (" " + component->ComponentName().toStdString()));
            EXPECT_EQ(component->CodeLines()->Count(), 0);
            for (int32_t j = 1; j <= component->Count(); ++j)
                EXPECT_EQ(component->Item(j)->CodeLines()->Count(), 0)
                    << component->Item(j)->MemberName().toStdString();
        }
    };
    DesignAll();
    UpdateProject();
    expectNoneKept("after a first write");
    const auto person = model->Item(QStringLiteral("CPerson"));
    AddMember(*person, QStringLiteral("Added"), QStringLiteral("Method"), 1, QString(), QString());
    // The class is marked changed so that the second UpdateProject writes CPerson again.
    person->Changed(true);
    UpdateProject();
    // This confirms the second update really wrote the module, so empty buffers afterwards do not
    // just mean nothing was written.
    EXPECT_TRUE(ModuleText(QStringLiteral("CPerson")).contains(QLatin1String("Sub Added(")));
    expectNoneKept("after an update");
}

TEST_F(DesignedProject, MemberAttributesFollowTheDesign) {
    DesignAll();
    UpdateProject();
    const auto person = Module(QStringLiteral("CPerson"))->Members();
    EXPECT_EQ(person->Item(QStringLiteral("FullName"))->Description(), QStringLiteral("The person's name"));
    EXPECT_EQ(person->Item(QStringLiteral("FullName"))->HelpContextID(), 101);
    EXPECT_EQ(person->Item(QStringLiteral("Greet"))->Description(), QStringLiteral("Says hello"));
    EXPECT_EQ(person->Item(QStringLiteral("Greet"))->HelpContextID(), 102);
    EXPECT_FALSE(person->Item(QStringLiteral("ClassName"))->ProcedureID().has_value());
    // In each of these list-like kinds, Item is the default member: procedure ID 0, not hidden.
    for (const char* name : {"KLPeople", "HCTags", "LNames", "QJobs", "VXPropertyBag"}) {
        SCOPED_TRACE(name);
        const auto members = Module(QLatin1String(name))->Members();
        EXPECT_EQ(members->Item(QStringLiteral("Item"))->ProcedureID(), 0);
        EXPECT_FALSE(members->Item(QStringLiteral("Item"))->Hidden());
    }
    // Only these three kinds have a NewEnum member; it gets procedure ID -4 and is hidden.
    for (const char* name : {"KLPeople", "HCTags", "VXPropertyBag"}) {
        SCOPED_TRACE(name);
        const auto newEnum = Module(QLatin1String(name))->Members()->Item(QStringLiteral("NewEnum"));
        EXPECT_EQ(newEnum->ProcedureID(), -4);
        EXPECT_TRUE(newEnum->Hidden());
    }
}

TEST_F(DesignedProject, StatusEventsOfANewModule) {
    auto component = Design(QStringLiteral("CNote"), 7);
    // Every designed member is switched off, so the status trace holds only the lines for Text.
    for (int32_t i = 1; i <= component->Count(); ++i)
        component->Item(i)->Status(0);
    AddProperty(*component, QStringLiteral("Text"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    int32_t text = 0;
    // Exists fills `text` with Text's index in the component, and the expected lines quote it. For
    // example, with three designed members Text is 4 and the line reads "UpDate 4 Writing Member:
    // ...".
    ASSERT_TRUE(component->Exists(QStringLiteral("Text"), text));
    // The listener is attached just before the write, so only this call's events are recorded.
    component->setEventListener(&status);
    ASSERT_TRUE(component->UpDateProject(*vbe, *model));
    const QString n = QString::number(component->Count());
    const QString at = QString::number(text);
    // The expected order: the class label, the member written, the code added to the project, the
    // member description updated, then a final clear and a reset of label and item.
    const QStringList expected = {
        "Label Writing Class: CNote",
        "Refresh",
        "Item ",
        "Clear " + n,
        "UpDate " + at + " Writing Member: \r\n\r\nText",
        "Item Adding Code to Project - Please Wait",
        "Clear " + n,
        "UpDate " + at + " Updating Member Description: \r\n\r\nText",
        "Clear 1",
        "Label ",
        "Item ",
        "Refresh",
    };
    EXPECT_EQ(status.lines, expected);
}

// A new member switched off is not written and keeps Changed and NewComponent, so switching it on
// later still writes it as new.
TEST_F(DesignedProject, MembersSwitchedOffAreNotWrittenAndKeepTheirFlags) {
    auto component = Design(QStringLiteral("CNote"), 7);
    for (int32_t i = 1; i <= component->Count(); ++i)
        component->Item(i)->Status(0);
    auto text = AddProperty(*component, QStringLiteral("Text"), QStringLiteral("Class_Data"),
                            QStringLiteral("String"));
    text->Status(0);
    ASSERT_TRUE(component->UpDateProject(*vbe, *model));
    EXPECT_FALSE(ModuleText(QStringLiteral("CNote")).contains(QStringLiteral("Property Get Text")));
    EXPECT_TRUE(text->Changed());
    EXPECT_TRUE(text->NewComponent());
}

// Three designs are refused: one not of the add-in's origin, one of kind 9, and one not marked
// changed. None of them adds a module or shows a message.
TEST_F(DesignedProject, WhatIsNotWrittenReturnsFalseWithoutTouchingTheProject) {
    auto unmarked = Design(QStringLiteral("CUser"), 7);
    unmarked->IsVexlane(Origin::Not_Vexlane);
    auto unnamed = Design(QStringLiteral("CUnnamed"), 9);
    auto unchanged = Design(QStringLiteral("CUnchanged"), 7);
    unchanged->Changed(false);
    for (const auto& component : {unmarked, unnamed, unchanged}) {
        SCOPED_TRACE(component->ComponentName().toStdString());
        EXPECT_FALSE(component->UpDateProject(*vbe, *model));
    }
    EXPECT_EQ(project->VBComponents()->Count(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

// A kind-8 class that is not an interface cannot be generated: the text fails before the module is
// added, so the project keeps no empty module and the component stays to be written.
TEST_F(DesignedProject, AFailedNewModuleLeavesNoModuleAndTheFlagsAsTheyWere) {
    auto component = Design(QStringLiteral("CBag"), 8);
    component->IsVexlane(Origin::Generated);
    // NewComponent is cleared first so the test can see that the failed write leaves the flag as
    // it found it.
    component->NewComponent(false);
    EXPECT_FALSE(component->UpDateProject(*vbe, *model));
    EXPECT_EQ(project->VBComponents()->Count(), 0);
    EXPECT_TRUE(component->Changed());
    EXPECT_FALSE(component->NewComponent());
    for (int32_t i = 1; i <= component->Count(); ++i)
        EXPECT_TRUE(component->Item(i)->Changed());
    // The failure shows exactly one OK-only box that names the class.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt, QStringLiteral("Error Creating Class Object CBag"));
    EXPECT_EQ(messages->shown()[0].Buttons, vb::vbOKOnly);
}

TEST_F(DesignedProject, AComponentOutsideTheModelAndOneWithoutNameAreReported) {
    // `stray` is made by the model but never added to it, and its write is reported as an error
    // creating the class. `nameless` has no ComponentName and gets its own message. The boxes
    // appear in call order.
    auto stray = model->NewComponentObject();
    stray->ClassTypeInitialize(ClassType(7));
    stray->ComponentName(QStringLiteral("CStray"));
    stray->Changed(true);
    EXPECT_FALSE(stray->UpDateProject(*vbe, *model));
    auto nameless = model->NewComponentObject();
    nameless->ClassTypeInitialize(ClassType(7));
    nameless->Changed(true);
    EXPECT_FALSE(nameless->UpDateProject(*vbe, *model));
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].Prompt, QStringLiteral("Error Creating Class Object CStray"));
    EXPECT_EQ(messages->shown()[1].Prompt, QStringLiteral("No ComponentName Supplied"));
    EXPECT_EQ(project->VBComponents()->Count(), 0);
}

// A new design never takes over the module of another design, not even when the user renamed that
// module to the new design's name after it was added: the write is refused and the module kept.
TEST_F(DesignedProject, ANewDesignNeverTakesOverAnotherDesignsModule) {
    DesignAll();
    UpdateProject();
    const auto late = Design(QStringLiteral("CLate"), 7);
    // Renaming QJobs's written module to CLate makes the project hold a module with the new
    // design's name, which did not come from that design.
    project->VBComponents()->Item(QStringLiteral("QJobs"))->setName(QStringLiteral("CLate"));
    const QString module = ModuleText(QStringLiteral("CLate"));
    // Messages are cleared so only the refusal's box is counted.
    messages->clear();
    EXPECT_FALSE(late->UpDateProject(*vbe, *model));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].Prompt,
              QStringLiteral("Error UpDating Class Object CLate\r\n"
                             "The project has a module named \"CLate\" already"));
    // The refusal leaves the renamed module's text untouched, and `late` keeps both flags so it is
    // still written as new later.
    EXPECT_EQ(ModuleText(QStringLiteral("CLate")), module);
    EXPECT_TRUE(late->Changed());
    EXPECT_TRUE(late->NewComponent());
}

TEST_F(DesignedProject, TheSupportModuleIsAddedWithItsDescriptionAndText) {
    // The clock is fixed before the module is generated, so the text compared with the golden file
    // does not depend on when the test runs.
    vb::SetClock(std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))));
    ASSERT_FALSE(HasSupportModule(*project));
    model->AddModVexlane(*vbe);
    EXPECT_TRUE(HasSupportModule(*project));
    const auto module = project->VBComponents()->Item(QStringLiteral("modVexlane"));
    EXPECT_EQ(module->Type(), VBIDE::ComponentType::StdModule);
    EXPECT_TRUE(module->IsDirty());
    // The support module is added with its code window hidden.
    EXPECT_FALSE(module->CodeModule()->CodePane()->Window()->Visible());
    QFile golden(QStringLiteral(VX_SOURCE_DIR "/tests/golden/modVexlane.bas"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The golden file is read as Latin-1 and must equal the whole module text.
    EXPECT_EQ(ModuleText(QStringLiteral("modVexlane")), QString::fromLatin1(golden.readAll()));
    // After a reopen the module is still recognised by its type and description.
    SaveAndReopen();
    EXPECT_TRUE(HasSupportModule(*project));
}

// A second add is refused by the environment with vb::Error instead of adding a duplicate module.
TEST_F(DesignedProject, AddingTheSupportModuleAgainIsRefusedByTheEnvironment) {
    model->AddModVexlane(*vbe);
    EXPECT_THROW(model->AddModVexlane(*vbe), vb::Error);
}

TEST_F(DesignedProject, ANewClassWithoutMembersIsTheClassLevelCodeAlone) {
    auto component = Design(QStringLiteral("CEmpty"), 7);
    // RemoveAt(1) is repeated until Count is 0, because the members move down one index after each
    // removal.
    while (component->Count() > 0)
        component->RemoveAt(1);
    component->Changed(true);
    component->setEventListener(&status);
    ASSERT_TRUE(component->UpDateProject(*vbe, *model));
    // "Clear 0" is the status event for a class with zero members.
    EXPECT_TRUE(status.lines.contains(QStringLiteral("Clear 0")));
    // The class-level code, as the class's generator writes it into the class's buffer.
    const auto generator = VXGeneratorRegistry::CreateGenerator(component->ClassType());
    ASSERT_TRUE(generator);
    VXCodeLines& lines = *component->CodeLines();
    generator->ClassHeader(*component);
    generator->DebugVar(lines, component->ComponentName());
    generator->ClassData(*component);
    generator->DebugProperty(lines);
    generator->DoRaiseError(*component, lines);
    EXPECT_EQ(ModuleText(QStringLiteral("CEmpty")), lines.ClassCodeText());
}

TEST_F(DesignedProject, ANewInterfaceWithoutMembersHoldsItsTwoSections) {
    auto component = Design(QStringLiteral("IEmpty"), 6);
    while (component->Count() > 0)
        component->RemoveAt(1);
    component->Changed(true);
    ASSERT_TRUE(component->UpDateProject(*vbe, *model));
    // The module text ends in two CRLFs after EventEnd, so split gives the two trailing empty
    // strings at the end of the expected list.
    const QStringList lines = ModuleText(QStringLiteral("IEmpty")).split(QStringLiteral("\r\n"));
    const qsizetype start =
        lines.indexOf(QStringLiteral("'//Warning - DO NOT Remove - Vexlane ImplementStart"));
    // Start must be above 0 so that start - 1 names the blank line before the first marker.
    ASSERT_GT(start, 0);
    EXPECT_EQ(lines.mid(start - 1), QStringList({"", "'//Warning - DO NOT Remove - Vexlane ImplementStart",
                                                 "'//Warning - DO NOT Remove - Vexlane ImplementEnd", "",
                                                 "'//Warning - DO NOT Remove - Vexlane EventStart",
                                                 "'//Warning - DO NOT Remove - Vexlane EventEnd", "", ""}));
}

// Members an interface takes from the interfaces it implements are Private, its own are Public; a
// class writes the members of an implemented interface as declarations only, except those of the
// property-bag interface, and so it does with members named PropertyBag..., but not with its own
// members whose names merely begin with an implemented interface's.
TEST_F(DesignedProject, WhichMembersAreDeclarationsOnlyAndWithWhatScope) {
    // IVXPropertyBag is designed as an interface so that CCube can implement it.
    Design(QStringLiteral("IVXPropertyBag"), 6);
    auto shape = Design(QStringLiteral("IShape"), 6);
    while (shape->Count() > 0)
        shape->RemoveAt(1);
    AddMember(*shape, QStringLiteral("Area"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Double"));
    auto solid = Design(QStringLiteral("ISolid"), 6);
    while (solid->Count() > 0)
        solid->RemoveAt(1);
    // ISolid implements IShape, so it writes IShape_Area as Private and its own Volume as Public.
    solid->ImplementedList()->AddItem(QStringLiteral("IShape"));
    AddMember(*solid, QStringLiteral("IShape_Area"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Double"));
    AddMember(*solid, QStringLiteral("Volume"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Double"));
    auto cube = Design(QStringLiteral("CCube"), 7);
    cube->Interface_Add(QStringLiteral("IShape"));
    cube->Interface_Add(QStringLiteral("IVXPropertyBag"));
    // PropertyBagSize begins with "PropertyBag" and is written as a declaration only: its head,
    // its marker, then End Function.
    AddMember(*cube, QStringLiteral("PropertyBagSize"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Long"));
    // IShape_Extra only begins with an implemented interface's name; it is CCube's own member and
    // gets a full body.
    AddProperty(*cube, QStringLiteral("IShape_Extra"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    UpdateProject();
    const QStringList solidLines = ModuleText(QStringLiteral("ISolid")).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(solidLines.contains(QStringLiteral("Private Function IShape_Area() As Double")));
    EXPECT_TRUE(solidLines.contains(QStringLiteral("Public Function Volume() As Double")));
    EXPECT_TRUE(solidLines.contains(QStringLiteral("Implements IShape")));
    const QStringList cubeLines = ModuleText(QStringLiteral("CCube")).split(QStringLiteral("\r\n"));
    // Returns the declaration line and the two lines after it, or an empty list when the
    // declaration is absent.
    const auto body = [&](const QString& declaration) {
        const qsizetype at = cubeLines.indexOf(declaration);
        return at < 0 ? QStringList() : cubeLines.mid(at, 3);
    };
    // ProcedureDeclaration(0) gives the head as the member writes it, so the expectation does not
    // spell out its scope.
    const QString area = cube->Item(QStringLiteral("IShape_Area"))->ProcedureDeclaration(0);
    EXPECT_EQ(body(area),
              QStringList({area, "'//Warning - DO NOT Remove - VexlaneMap:2:Method", "End Function"}));
    EXPECT_EQ(body(QStringLiteral("Public Function PropertyBagSize() As Long")),
              QStringList({"Public Function PropertyBagSize() As Long",
                           "'//Warning - DO NOT Remove - VexlaneMap:1:Method", "End Function"}));
    EXPECT_EQ(body(QStringLiteral("Public Property Get IShape_Extra() As Long")),
              QStringList({"Public Property Get IShape_Extra() As Long",
                           "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data", "On Error Resume Next"}));
    EXPECT_EQ(body(QStringLiteral("Public Property Let IShape_Extra(IShape_Extra As Long)")),
              QStringList({"Public Property Let IShape_Extra(IShape_Extra As Long)",
                           "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data", "\tmIShape_Extra = 0"}));
    const qsizetype bagName =
        cubeLines.indexOf(QStringLiteral("Private Function IVXPropertyBag_ClassName() As String"));
    ASSERT_GT(bagName, 0);
    // A member of the property-bag interface gets a body: the line two below its head is not End
    // Function.
    EXPECT_NE(cubeLines[bagName + 2], QStringLiteral("End Function"));
}

// An existing PropertyBag interface module gets its two sections and nothing else.
TEST_F(DesignedProject, AnExistingPropertyBagModuleGetsItsSectionsOnly) {
    // A kind-8 module named PropertyBag is written once. A member is then added and another
    // switched off, and the update still succeeds without changing the module text.
    auto bag = DesignKind(QStringLiteral("PropertyBag"), 8);
    UpdateProject();
    const QString before = ModuleText(QStringLiteral("PropertyBag"));
    AddMember(*bag, QStringLiteral("Extra"), QStringLiteral("Method"), 1, QString(), QStringLiteral("Long"));
    bag->Item(QStringLiteral("Class_ReadProperties"))->Status(0);
    ASSERT_TRUE(bag->UpDateProject(*vbe, *model));
    EXPECT_EQ(ModuleText(QStringLiteral("PropertyBag")), before);
}
