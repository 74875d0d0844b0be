/*
 * Exercises frmMethod, the dialog that adds or edits one member of a component, together with its
 * kind chooser DecideCtrl and the argument dialog frmArgument it opens. The fixture builds the
 * component Orders holding the property Total and the method Recalc, plus a list of type names.
 * Each test loads the dialog with InitForm(owner, member name or empty for a new one, types,
 * kind), fills the shown FunctionCtrl page and presses cmdAction[0] (OK). A stored member closes
 * the dialog with Cancel false; a refused one leaves it open with Cancel true and one prompt. The
 * interface tests also check the copies written into implementing classes.
 */
#include "addin/editors/DecideCtrl.h"
#include "addin/editors/frmArgument.h"
#include "addin/editors/frmMethod.h"
#include "platform/ide/VBIDE.h"

#include "EditorTest.h"
#include "MemberEditorTest.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using membertest::Entries;

class frmMethodTest : public membertest::EditorTest {
protected:
    // Total is added as a Long property and Recalc with kind 1, which later tests treat as a
    // method. types holds the names the return list is built from.
    void SetUp() override {
        EditorTest::SetUp();
        component = AddComponent(QStringLiteral("Orders"), 7);
        AddMember(*component, QStringLiteral("Total"), QStringLiteral("Long"));
        AddMember(*component, QStringLiteral("Recalc"), QString(), 1);
        types = Types({"Long", "String", "Variant", "Orders", "Customer"});
    }

    // The page of the kind now shown: CurrentPage is 0 for a property and 1 for a method, as
    // KeysAndTabs checks.
    FunctionCtrl& Page() { return *dialog.FunctionCtrl1[dialog.CurrentPage()]; }

    // A class or interface implementing another, with its copies of the members that one has now.
    std::shared_ptr<VXComponent> Implementer(const char* name, Origin origin, const char* implemented) {
        // The name goes into ImplementedList before Interface_Add, which writes copies of the
        // members the implemented component holds at that moment.
        auto added = AddComponent(QLatin1String(name), 7);
        added->IsVexlane(origin);
        added->ImplementedList()->AddItem(QLatin1String(implemented), QLatin1String(implemented));
        added->Interface_Add(QLatin1String(implemented));
        return added;
    }

    // Origin::Generated marks the member as the class's own rather than an interface copy, so the
    // dialogs must refuse to write over it.
    static void AddOwnMember(VXComponent& owner, const char* name, int32_t memberType) {
        AddMember(owner, QLatin1String(name), QStringLiteral("Long"), memberType)
            ->IsVexlane(Origin::Generated);
    }

    // Builds the prompt refusing a member of I_Orders, with owned listing the clashing members as
    // Class.Member.
    static QString CopyRefusal(const char* owned) {
        return QStringLiteral("Member Name CANNOT be used in Interface I_Orders\r\n\r\n") +
               QLatin1String(owned) +
               QStringLiteral("\r\n\r\nThese Classes have Members of their own with the Names the "
                              "Member's copies would take");
    }

    std::shared_ptr<VXComponent> component;
    std::shared_ptr<VXKeyListGeneral> types;
    frmMethod dialog;
};

TEST_F(frmMethodTest, TheKindControlLoadsQuietlyAndClicksWhenChosen) {
    // DecideCtrl chooses the member's kind. Loading it from a member must raise no Click, while
    // choosing an option must.
    DecideCtrl decide;
    QSignalSpy clicks(&decide, &DecideCtrl::Click);
    auto variable = component->NewMemberObject();
    variable->MemberType(MemberKind::Variable);
    variable->Description(QStringLiteral("Running total"));
    variable->HelpContextID(42);
    // Loaded from a variable, the control selects option 0 whatever kind was set before.
    decide.setMemberType(MemberKind::Event);
    decide.Update(*variable, true);
    EXPECT_EQ(decide.Selected(), 0);
    EXPECT_EQ(clicks.count(), 1); // the Let above, not the load
    EXPECT_EQ(decide.Description(), QStringLiteral("Running total"));
    // Writing back turns the variable into a property, the kind of option 0, and keeps its help
    // context.
    decide.Update(*variable);
    EXPECT_EQ(variable->MemberType(), MemberKind::Property);
    EXPECT_EQ(variable->HelpContextID(), 42);

    // A click on option 2 reports its index and sets the kind to Event.
    decide.OptSelect[2]->click();
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.last().at(0).toInt(), 2);
    EXPECT_EQ(decide.Selected(), 2);
    EXPECT_EQ(decide.MemberType(), MemberKind::Event);
    // After setPropertyOnly, the attributes control reports that the help file name cannot be
    // edited.
    decide.setPropertyOnly(true);
    EXPECT_TRUE(decide.PropertyOnly());
    EXPECT_FALSE(decide.AttributesCtrl1->HelpFileNameEdit());
    // Clearing option 2 falls back to option 0, a property.
    decide.OptSelect[2]->setValue(false);
    EXPECT_EQ(decide.Selected(), 0);
    EXPECT_EQ(decide.MemberType(), MemberKind::Property);
}

TEST_F(frmMethodTest, TheReturnTypesOfferTheOtherPropertiesAsPlaceholders) {
    // For a new property, the return list is None, then the types in order, then each property of
    // the owner with "?" appended as a placeholder: Total? is offered, Recalc? is not.
    ASSERT_TRUE(dialog.InitForm(component, QString(), types, MemberKind::Property));
    QStringList keys;
    for (int32_t i = 1; i <= dialog.ReturnTypes()->Count(); ++i)
        keys << dialog.ReturnTypes()->Key(i);
    QStringList expected{"None", "Long", "String", "Variant", "Orders", "Customer"};
    for (int32_t i = 1; i <= component->Count(); ++i) {
        if (component->Item(i)->MemberType() == MemberKind::Property)
            expected << component->Key(i) + u'?';
    }
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(keys.contains(QStringLiteral("Total?")));
    EXPECT_FALSE(keys.contains(QStringLiteral("Recalc?")));

    auto key = AddMember(*component, QStringLiteral("Code"), QStringLiteral("String"));
    // A key property, marked with AsKeyDef, gets no placeholders: its list is just one entry
    // longer than the types.
    key->AsKeyDef(1);
    ASSERT_TRUE(dialog.InitForm(component, QStringLiteral("Code"), types));
    EXPECT_EQ(dialog.ReturnTypes()->Count(), types->Count() + 1);

    // A list's Item cannot hold the list itself.
    auto list = AddComponent(QStringLiteral("OrderList"), 3);
    // The types offered include OrderList itself, and the list's Item must drop it.
    ASSERT_TRUE(dialog.InitForm(list, QStringLiteral("Item"), Types({"Long", "OrderList", "Orders"})));
    QStringList itemTypes;
    for (int32_t i = 1; i <= dialog.ReturnTypes()->Count(); ++i)
        itemTypes << dialog.ReturnTypes()->Key(i);
    EXPECT_FALSE(itemTypes.contains(QStringLiteral("OrderList")));
    EXPECT_TRUE(itemTypes.contains(QStringLiteral("Long")));

    // A stale row: the dialog loads nothing and stays cancelled.
    EXPECT_FALSE(dialog.InitForm(component, QStringLiteral("Gone"), types));
    EXPECT_TRUE(dialog.Cancel());
}

// A placeholder names only a property the members' window lists: a list read back from its module holds
// its hidden debug property as a property, which names no type.
TEST_F(frmMethodTest, AReopenedListOffersNoHiddenPropertyAsAType) {
    // A class module is built in a project and read back through ReadClass, so ClassDebugID comes
    // from code inside a conditional block rather than from AddMember.
    const auto project = VBIDE::VBProject::New();
    const auto module = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
    module->setName(QStringLiteral("LItems"));
    const QStringList code = {
        "Option Explicit",
        "'//Warning - DO NOT Remove - Vexlane Class:3:1:",
        "#If VXDebugMode Then",
        "Public Property Get ClassDebugID()",
        "    'if we are in debug mode, surface this property that users can query",
        "    ClassDebugID = mlClassDebugID",
        "End Property",
        "#End If",
    };
    module->CodeModule()->AddFromString(code.join(QStringLiteral("\r\n")));
    model->ReadClass(*module);
    const auto list = model->Item(QStringLiteral("LItems"));
    // The precondition: the read-back member counts as a property, so its exclusion below does not
    // come from its kind.
    ASSERT_EQ(list->Item(QStringLiteral("ClassDebugID"))->MemberType(), MemberKind::Property);
    // Size, added the usual way, shows that ordinary properties are still offered as placeholders.
    AddMember(*list, QStringLiteral("Size"), QStringLiteral("Long"));
    ASSERT_TRUE(dialog.InitForm(list, QStringLiteral("Item"), types));
    QStringList keys;
    for (int32_t i = 1; i <= dialog.ReturnTypes()->Count(); ++i)
        keys << dialog.ReturnTypes()->Key(i);
    EXPECT_FALSE(keys.contains(QStringLiteral("ClassDebugID?"))) << keys.join(u' ').toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("Size?"))) << keys.join(u' ').toStdString();
}

// Runs a table of names, kinds and return types through OK in order. The cases share the
// component, so a member stored by one case is present for the later ones.
TEST_F(frmMethodTest, OKChecksTheNameAndTheReturnValue) {
    // The taken-name check ignores case: "total" clashes with Total, and the prompt quotes the
    // name as typed.
    const QString taken =
        QStringLiteral("Member - \"total\"\r\n\r\nCannot be the same as an existing Member Name");
    // A property with its Function, and a method named as a property's Function would be: the module
    // would hold two procedures of one name.
    AddMember(*component, QStringLiteral("Age_Years"), QStringLiteral("Long"))->HasMemberFn = 1;
    AddMember(*component, QStringLiteral("TotalFn"), QString(), 1);
    // The prompt for a name equal to the Function of an existing property, e.g. Age_YearsFn for
    // Age_Years; the lowercase age_yearsfn case shows this check ignores case too.
    const auto function = [](const char* name, const char* property) {
        return QStringLiteral("Member - \"%1\"\r\n\r\nCannot be the same as the Function of Member \"%2\"")
            .arg(QLatin1String(name), QLatin1String(property));
    };
    const QString functionTaken = QStringLiteral(
        "Member - \"Total\"\r\n\r\nCannot have a Function of the same Name as Member \"TotalFn\"");
    // Total is edited twice, first to String and then back to Long. Age_Years_Of is stored, since
    // sharing a prefix with the Function name is no clash. Select is refused with the model's own
    // reason for that name.
    const struct {
        const char* existing; // empty: a new member of kind
        MemberKind kind;      // read for a new member only
        const char* name;
        const char* type; // null: no return type selected
        QString message;  // empty: stored
    } cases[] = {
        {"", MemberKind::Property, "Ab", "Long", "Member Name CANNOT have less than 3 Characters"},
        {"", MemberKind::Property, "Abc", "Long", QString()},
        {"", MemberKind::Method, "Ab cd", "None", "Member Name CANNOT contain Spaces"},
        {"", MemberKind::Property, "Amount", nullptr,
         "Properties always have Return Values\r\n\r\nSelect a Return Value from the List"},
        {"", MemberKind::Method, "Run", nullptr, QString()},
        {"", MemberKind::Event, "Saved", nullptr, QString()},
        {"", MemberKind::Property, "total", "Long", taken},
        {"Total", MemberKind::Property, "Total", "String", QString()},
        {"", MemberKind::Method, "Select", "None", model->MemberNameRefusal(QStringLiteral("Select"))},
        {"", MemberKind::Property, "Age_YearsFn", "Long", function("Age_YearsFn", "Age_Years")},
        {"", MemberKind::Method, "age_yearsfn", "None", function("age_yearsfn", "Age_Years")},
        {"", MemberKind::Property, "Age_Years_Of", "Long", QString()},
        {"Total", MemberKind::Property, "Total", "Long", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts reads the message boxes shown since the last clear, so each case sees only its
        // own.
        boxes->clear();
        const int32_t before = component->Count();
        ASSERT_TRUE(dialog.InitForm(component, QString::fromLatin1(c.existing), types, c.kind));
        dialog.open();
        FunctionCtrl& page = Page();
        // The name is typed only for a new member; an edited member keeps its name.
        if (QString::fromLatin1(c.existing).isEmpty())
            page.TxtName->SetTextUnchecked(QString::fromLatin1(c.name));
        // A null type clears the selection with index -1, the state in which a property is
        // refused.
        if (c.type)
            page.lstRetType->setListIndex(page.lstRetType->FindStringExact(QString::fromLatin1(c.type)));
        else
            page.lstRetType->setListIndex(-1);
        dialog.cmdAction[0]->click();
        // When stored: no prompt, the dialog closed, one more member only when new, the return
        // type as chosen unless None, and the member marked changed.
        if (c.message.isEmpty()) {
            EXPECT_EQ(Prompts(), QStringList{});
            EXPECT_FALSE(dialog.Cancel());
            EXPECT_FALSE(dialog.isVisible());
            const auto stored = component->Item(QString::fromLatin1(c.name));
            ASSERT_TRUE(stored);
            EXPECT_EQ(component->Count(), before + (QString::fromLatin1(c.existing).isEmpty() ? 1 : 0));
            if (c.type && QString::fromLatin1(c.type) != QStringLiteral("None")) {
                EXPECT_EQ(stored->ReturnType(), QString::fromLatin1(c.type));
            }
            EXPECT_TRUE(stored->Changed());
        } else {
            // When refused: one prompt, the dialog still open for correction and the member count
            // unchanged; hide readies it for the next case.
            EXPECT_EQ(Prompts(), QStringList{c.message});
            EXPECT_TRUE(dialog.Cancel());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(component->Count(), before);
            dialog.hide();
        }
    }
    // Total's Function, ticked, would take the name of the method TotalFn.
    boxes->clear();
    // Ticking Total's Function (CkGet[3]) would create TotalFn, the method's name. The tick is
    // refused, and Total keeps no Function.
    ASSERT_TRUE(dialog.InitForm(component, QStringLiteral("Total"), types));
    dialog.open();
    QTest::mouseClick(Page().CkGet[3], Qt::LeftButton);
    dialog.cmdAction[0]->click();
    EXPECT_EQ(Prompts(), QStringList{functionTaken});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(component->Item(QStringLiteral("Total"))->HasMemberFn, 0);
    dialog.hide();
}

// An interface declares its members Public, and VB refuses to implement one with a method or property
// named with "_": the member dialog of an interface refuses such a name, with the reason. Events are not
// implemented, and a class takes the name. A class implementing the interface names its copy of a member
// by the interface's name, "_" and the member's name, so a member of any kind is refused too while a
// class holds a member of its own under the name a copy would take, directly or through an interface
// that implements the interface; the class's member stays its own.
TEST_F(frmMethodTest, AnInterfaceRefusesAMemberNameThatWouldBeMisread) {
    // I_Orders is implemented by CWidget directly and by CBox through the interface IBox. Copies
    // are therefore named I_Orders_X in CWidget and IBox_I_Orders_X in CBox.
    auto orders = AddComponent(QStringLiteral("I_Orders"), 7);
    orders->IsVexlane(Origin::Interface);
    const auto widget = Implementer("CWidget", Origin::Generated, "I_Orders");
    // CWidget already owns I_Orders_Extra and CBox owns IBox_I_Orders_Spare: the names the copies
    // of Extra and Spare would take.
    AddOwnMember(*widget, "I_Orders_Extra", 2);
    Implementer("IBox", Origin::Interface, "I_Orders");
    AddOwnMember(*Implementer("CBox", Origin::Generated, "IBox"), "IBox_I_Orders_Spare", 2);
    // The prompt refusing an underscored name in an interface, quoting the name.
    const auto refusal = [](const char* name) {
        return QStringLiteral("Member Name CANNOT contain \"_\" in an Interface\r\n\r\n") +
               QLatin1String(name) +
               QStringLiteral(
                   "\r\n\r\nA Class cannot Implement an Interface whose Public Members have \"_\" in "
                   "their Names");
    };
    // The cases in the plain component Orders store the same names, so both checks are made for
    // interfaces only.
    const struct {
        bool inInterface;
        MemberKind kind;
        const char* name;
        const char* type;
        QString message; // empty: stored
    } cases[] = {
        {true, MemberKind::Property, "Net_Total", "Long", refusal("Net_Total")},
        {true, MemberKind::Method, "Re_Calc", "None", refusal("Re_Calc")},
        {true, MemberKind::Event, "Was_Saved", nullptr, QString()},
        {true, MemberKind::Property, "NetTotal", "Long", QString()},
        {false, MemberKind::Property, "Net_Total", "Long", QString()},
        {true, MemberKind::Property, "Extra", "Long", CopyRefusal("CWidget.I_Orders_Extra")},
        {true, MemberKind::Event, "Extra", nullptr, CopyRefusal("CWidget.I_Orders_Extra")},
        {true, MemberKind::Method, "Spare", "None", CopyRefusal("CBox.IBox_I_Orders_Spare")},
        {false, MemberKind::Property, "Extra", "Long", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        const auto owner = c.inInterface ? orders : component;
        ASSERT_TRUE(dialog.InitForm(owner, QString(), types, c.kind));
        dialog.open();
        FunctionCtrl& page = Page();
        page.TxtName->SetTextUnchecked(QString::fromLatin1(c.name));
        page.lstRetType->setListIndex(c.type ? page.lstRetType->FindStringExact(QString::fromLatin1(c.type))
                                             : -1);
        // The scope is set to Private wherever the kind has one, and the underscore is still
        // refused, so the chosen scope does not lift the check.
        if (c.kind != MemberKind::Event)
            page.setScopeGet(Scope::Private);
        dialog.cmdAction[0]->click();
        EXPECT_EQ(Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // A refused member never reaches its owner; a stored one exists under the typed name.
        EXPECT_EQ(owner->Exists(QString::fromLatin1(c.name)), c.message.isEmpty());
        EXPECT_EQ(dialog.isVisible(), !c.message.isEmpty());
        dialog.hide();
    }
    // NetTotal was stored, so CWidget received its copy, while I_Orders_Extra remains CWidget's
    // own Long member.
    EXPECT_TRUE(widget->Exists(QStringLiteral("I_Orders_NetTotal"))) << "a copy was written";
    const auto own = widget->Item(QStringLiteral("I_Orders_Extra"));
    EXPECT_EQ(own->IsVexlane(), Origin::Generated);
    EXPECT_EQ(own->ReturnType(), QStringLiteral("Long"));
}

// A class implementing the interface writes its copy of a property with the property's Function beside
// it, named with "Fn": a property of the interface, new or existing, whose Function is ticked is refused
// while a class holds a member of its own under that name, directly or through an interface that
// implements the interface; the class's member stays its own. Without its Function it is stored.
TEST_F(frmMethodTest, AnInterfacePropertysFunctionIsRefusedWhileAClassOwnsItsCopysName) {
    auto orders = AddComponent(QStringLiteral("I_Orders"), 7);
    orders->IsVexlane(Origin::Interface);
    // Label is already in I_Orders and copied into CWidget as I_Orders_Label, so the first case
    // edits a member whose copy exists. CWidget owns the Fn names of Label and Tally, and CBox
    // owns that of Note through IBox.
    AddMember(*orders, QStringLiteral("Label"), QStringLiteral("String"))->IsVexlane(Origin::Interface);
    const auto widget = Implementer("CWidget", Origin::Generated, "I_Orders");
    AddOwnMember(*widget, "I_Orders_LabelFn", 1);
    AddOwnMember(*widget, "I_Orders_TallyFn", 1);
    Implementer("IBox", Origin::Interface, "I_Orders");
    AddOwnMember(*Implementer("CBox", Origin::Generated, "IBox"), "IBox_I_Orders_NoteFn", 1);
    ASSERT_TRUE(widget->Exists(QStringLiteral("I_Orders_Label")));
    const struct {
        const char* existing; // empty: a new property
        const char* name;
        bool fn;
        QString message; // empty: stored
    } cases[] = {
        {"Label", "Label", true, CopyRefusal("CWidget.I_Orders_LabelFn")},
        {"", "Tally", true, CopyRefusal("CWidget.I_Orders_TallyFn")},
        {"", "Note", true, CopyRefusal("CBox.IBox_I_Orders_NoteFn")},
        {"Label", "Label", false, QString()},
        {"", "Tally", false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fn ? " with its Function" : ""));
        boxes->clear();
        // An empty existing means a new property, typed in and given the type String.
        const bool existing = *c.existing != 0;
        ASSERT_TRUE(dialog.InitForm(orders, QLatin1String(c.existing), types, MemberKind::Property));
        dialog.open();
        FunctionCtrl& page = Page();
        if (!existing) {
            page.TxtName->SetTextUnchecked(QLatin1String(c.name));
            page.lstRetType->setListIndex(page.lstRetType->FindStringExact(QStringLiteral("String")));
        }
        // A new property comes with its Function ticked; a loaded one as it was read.
        if ((page.HasMemberFn() > 0) != c.fn)
            QTest::mouseClick(page.CkGet[3], Qt::LeftButton);
        // The tick state is asserted before OK, so a missed click cannot pass as a refusal.
        ASSERT_EQ(page.HasMemberFn() > 0, c.fn);
        dialog.cmdAction[0]->click();
        EXPECT_EQ(Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(dialog.isVisible(), !c.message.isEmpty());
        // An existing Label stays whatever the outcome; a new property exists only if stored.
        EXPECT_EQ(orders->Exists(QString::fromLatin1(c.name)), existing || c.message.isEmpty());
        // Label never ends up with its Function: either it is refused, or it is stored with the
        // Function unticked.
        if (existing) {
            EXPECT_EQ(orders->Item(QString::fromLatin1(c.name))->HasMemberFn, 0);
        }
        dialog.hide();
    }
    // The class's own Fn members keep Origin::Generated, and storing Tally without its Function
    // wrote the copy I_Orders_Tally.
    for (const char* name : {"I_Orders_LabelFn", "I_Orders_TallyFn"})
        EXPECT_EQ(widget->Item(QString::fromLatin1(name))->IsVexlane(), Origin::Generated) << name;
    EXPECT_TRUE(widget->Exists(QStringLiteral("I_Orders_Tally"))) << "a copy was written";
}

// Reopened and OKed unchanged, twice, a member keeps every declaration the generators write of it:
// array return types of any type, and defaults the module held where VB takes none.
TEST_F(frmMethodTest, AnUnchangedOKKeepsTheDeclarations) {
    // Kinds 1, 2 and 4 here yield the Sub or Function, Property Get and Event declarations listed.
    // Scale has no type and so is a Sub, while Spread's quoted default keeps its space.
    const struct {
        const char* name;
        int kind;
        const char* type;
        const char* arguments;
        const char* declaration; // the Function, or the Property Get
    } cases[] = {
        {"Values", 1, "Variant()", "", "Public Function Values() As Variant()"},
        {"Batches", 1, "Customer()", "", "Public Function Batches() As Customer()"},
        {"Bytes", 1, "Byte()", "", "Public Function Bytes() As Byte()"},
        {"Stamp", 2, "Date", "", "Public Property Get Stamp() As Date"},
        {"Items", 2, "Variant()", "", "Public Property Get Items() As Variant()"},
        {"Names", 2, "String()", "ByVal n As Long", "Public Property Get Names(ByVal n As Long) As String()"},
        {"Scale", 1, "", "ByVal Count As Long = 5, xs() As Long = 5",
         "Public Sub Scale(ByVal Count As Long = 5, xs() As Long = 5)"},
        {"Spread", 1, "Long", "Optional s As String = \"a b\", ParamArray rest() As Variant = 5",
         "Public Function Spread(Optional s As String = \"a b\", ParamArray rest() As Variant = 5) As Long"},
        // An event read back with an Optional argument, which the argument dialog never makes, stays as
        // the user wrote it.
        {"AgeChanged", 4, "", "ByVal NewAge As Integer, Optional Reason As Single",
         "Public Event AgeChanged(ByVal NewAge As Integer, Optional Reason As Single)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        auto member = AddMember(*component, name, QString::fromLatin1(c.type), c.kind);
        member->Arguments(QString::fromLatin1(c.arguments));
        member->NewComponent(false);
        // The part read from ProcedureDeclaration differs for properties, whose declaration
        // checked is the Property Get.
        const int32_t part = c.kind == 2 ? 3 : 0;
        ASSERT_EQ(member->ProcedureDeclaration(part), QString::fromLatin1(c.declaration));
        // Each case is checked once as added, then after each of two OKs with nothing changed. The
        // second round reloads what the first stored, so a declaration that drifts on reading back
        // fails there.
        for (int round = 0; round < 2; ++round) {
            boxes->clear();
            ASSERT_TRUE(dialog.InitForm(component, name, types));
            dialog.open();
            dialog.cmdAction[0]->click();
            EXPECT_EQ(Prompts(), QStringList{});
            EXPECT_FALSE(dialog.Cancel());
            EXPECT_EQ(member->ProcedureDeclaration(part), QString::fromLatin1(c.declaration));
        }
    }
}

// VB refuses an event's argument that is Optional or a ParamArray: the argument dialog of an event offers
// neither, that of a method both.
TEST_F(frmMethodTest, AnEventsArgumentIsNeverOptionalNorAParamArray) {
    // Event cases must find Optional and ParamArray disabled; method cases must find them enabled.
    const struct {
        MemberKind kind;
        bool offered;
        const char* argument;
    } cases[] = {
        {MemberKind::Event, false, "Reason As Variant"},
        {MemberKind::Method, true, "Optional Reason As Variant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        ASSERT_TRUE(dialog.InitForm(component, QString(), types, c.kind));
        dialog.open();
        // Both flags start at the wrong answer, so the expectations fail if the argument dialog
        // never opens and the callback never runs.
        bool optional = !c.offered;
        bool paramArray = !c.offered;
        // The callback receives the modal argument dialog opened by the Add Argument click below.
        // It records whether Optional and ParamArray can be ticked, names the argument Reason,
        // clicks Optional and presses OK.
        membertest::WhenModal([&](QWidget* modal) {
            ArgumentCtrl& argument = *static_cast<frmArgument*>(modal)->ArgumentCtrl1;
            optional = argument.Check1[ArgumentCtrl::Optional]->isEnabled();
            paramArray = argument.Check1[ArgumentCtrl::ParamArray]->isEnabled();
            argument.TxtName->setText(QStringLiteral("Reason"));
            QTest::mouseClick(argument.Check1[ArgumentCtrl::Optional], Qt::LeftButton);
            argument.cmdAction[0]->click();
        });
        QTest::mouseClick(Page().btn[FunctionCtrl::AddArgument], Qt::LeftButton);
        EXPECT_EQ(optional, c.offered);
        EXPECT_EQ(paramArray, c.offered);
        // For an event, the click on the disabled Optional box does nothing, so the argument is
        // stored without it.
        EXPECT_EQ(Entries(Page().lstArgs), QStringList{QString::fromLatin1(c.argument)});
        dialog.hide();
    }
}

// VB declares the value a property's Let, Set or Function takes after its other arguments, and a
// ParamArray only last: the member dialog refuses a ParamArray on such a property, with the rule, where
// the argument is added and at OK where the Let was ticked after it.
TEST_F(frmMethodTest, APropertyWithALetSetOrFunctionTakesNoParamArray) {
    const QString refusal = QStringLiteral(
        "\"ParamArray Argument\"\r\n\r\nCannot be taken by a Property with a Let, Set or Function:\r\n"
        "its value would follow the ParamArray, which can only be the last Parameter.");
    // Rate has a Get and a Let, Gauge a Get without a Let, Share its Function and Owner a Set; the
    // list's Item is taken as the list makes it.
    const auto rate = AddMember(*component, QStringLiteral("Rate"), QStringLiteral("Long"));
    rate->HasMemberGet = 1;
    rate->HasMemberLet = 1;
    const auto gauge = AddMember(*component, QStringLiteral("Gauge"), QStringLiteral("Long"));
    gauge->HasMemberGet = 1;
    gauge->HasMemberLet = 0;
    const auto share = AddMember(*component, QStringLiteral("Share"), QStringLiteral("Long"));
    share->HasMemberFn = 1;
    const auto owner = AddMember(*component, QStringLiteral("Owner"), QStringLiteral("Customer"));
    owner->HasMemberSet = 1;
    const auto list = AddComponent(QStringLiteral("OrderList"), 3);
    const struct {
        const char* name;
        std::shared_ptr<VXComponent> owner;
        const char* member;
        bool letTickedAfter;
    } cases[] = {
        {"a list's Item", list, "Item", false},
        {"a plain class's property with a Let", component, "Rate", false},
        {"a Let ticked after the ParamArray", component, "Gauge", true},
        {"a property with a Get and its Function only", component, "Share", false},
        {"a property with a Get and a Set", component, "Owner", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        const auto member = c.owner->Item(QString::fromLatin1(c.member));
        // The model's arguments before the attempt; a refusal must leave them unchanged.
        const QString arguments = member->ArgumentList()->Arguments();
        ASSERT_TRUE(dialog.InitForm(c.owner, QLatin1String(c.member), types));
        dialog.open();
        // The rows shown before the add, to compare with those after it.
        const QStringList listed = Entries(Page().lstArgs);
        // Types the name vRest keystroke by keystroke, ticks ParamArray and presses OK on the
        // argument dialog.
        membertest::WhenModal([](QWidget* modal) {
            ArgumentCtrl& argument = *static_cast<frmArgument*>(modal)->ArgumentCtrl1;
            QTest::keyClicks(argument.TxtName->Txt, QStringLiteral("vRest"));
            QTest::mouseClick(argument.Check1[ArgumentCtrl::ParamArray], Qt::LeftButton);
            QTest::mouseClick(argument.cmdAction[0], Qt::LeftButton);
        });
        QTest::mouseClick(Page().btn[FunctionCtrl::AddArgument], Qt::LeftButton);
        // Gauge has no Let yet, so the ParamArray is accepted. Ticking the Let (CkGet[1])
        // afterwards makes OK refuse and keep the dialog open.
        if (c.letTickedAfter) {
            EXPECT_EQ(Prompts(), QStringList{});
            ASSERT_EQ(Entries(Page().lstArgs),
                      listed + QStringList{QStringLiteral("ParamArray vRest() As Variant")});
            QTest::mouseClick(Page().CkGet[1], Qt::LeftButton);
            ASSERT_EQ(Page().HasMemberLet(), 1);
            dialog.cmdAction[0]->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.Cancel());
        } else {
            // Otherwise the argument is refused as it is added and never listed.
            EXPECT_EQ(Entries(Page().lstArgs), listed);
        }
        // Either path shows exactly the one refusal.
        EXPECT_EQ(Prompts(), QStringList{refusal});
        EXPECT_EQ(member->ArgumentList()->Arguments(), arguments);
        dialog.hide();
    }
}

// A list finds and sorts its items by value, which VB cannot do with arrays: the member dialog refuses
// a list's Item that would be one, as the array is ticked or as the property its placeholder names is
// typed or retyped; a queue goes by index and takes it.
TEST_F(frmMethodTest, AListTakesNoArrayItem) {
    const QString refusal = QStringLiteral("\"Array Item\"\r\n\r\nCannot be taken by a List:\r\na List "
                                           "finds and sorts its Items by value, and cannot hold Arrays.");
    // Byte is added to the types so a property can be retyped to it.
    types->AddItem(QStringLiteral("Byte"));
    const auto plain = AddComponent(QStringLiteral("OrderList"), 3);
    // ScoreList's Scores is an array, so choosing it as Item's placeholder makes Item an array.
    // MarkList's Item already names Scores?, so retyping Scores to an array reaches Item.
    const auto scored = AddComponent(QStringLiteral("ScoreList"), 3);
    AddMember(*scored, QStringLiteral("Scores"), QStringLiteral("Byte()"));
    const auto marked = AddComponent(QStringLiteral("MarkList"), 3);
    AddMember(*marked, QStringLiteral("Scores"), QStringLiteral("Long"));
    marked->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("Scores?"));
    const auto queue = AddComponent(QStringLiteral("OrderQueue"), 4);
    // As an earlier version saved it.
    const auto held = AddComponent(QStringLiteral("HeldList"), 3);
    held->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("Long()"));
    AddMember(*held, QStringLiteral("Scores"), QStringLiteral("Long"));
    const struct {
        const char* name;
        std::shared_ptr<VXComponent> owner;
        const char* member;
        const char* chosen;
        bool arrayTicked;
        const char* stored; // nullptr where refused
    } cases[] = {
        {"a list's Item with Return as Array ticked", plain, "Item", "Long", true, nullptr},
        {"a list's Item typed by an array property", scored, "Item", "Scores?", false, nullptr},
        {"the property the Item names retyped an array", marked, "Scores", "Byte", true, nullptr},
        {"a queue's Item with Return as Array ticked", queue, "Item", "Long", true, "Long()"},
        {"another member of a list that holds an array Item", held, "Scores", "String", false, "String"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        const auto member = c.owner->Item(QString::fromLatin1(c.member));
        const QString before = member->ReturnType();
        ASSERT_TRUE(dialog.InitForm(c.owner, QLatin1String(c.member), types));
        dialog.open();
        vb::forms::ListBox* offered = Page().lstRetType;
        // The type is picked by a mouse click on its row, scrolled into view first, so the list's
        // selection handling runs as it would for a user.
        const QListWidgetItem* row = offered->item(offered->FindStringExact(QString::fromLatin1(c.chosen)));
        ASSERT_TRUE(row);
        offered->scrollToItem(row);
        QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(row).center());
        if (c.arrayTicked)
            QTest::mouseClick(Page().CkArray, Qt::LeftButton);
        // Space on the button presses OK as a key would.
        QTest::keyClick(dialog.cmdAction[0], Qt::Key_Space);
        // Refused cases prompt and keep the old return type. The stored ones give the queue's Item
        // Long() and HeldList's Scores String, HeldList's array Item not standing in the way.
        EXPECT_EQ(Prompts(), c.stored ? QStringList{} : QStringList{refusal});
        EXPECT_EQ(dialog.Cancel(), !c.stored);
        EXPECT_EQ(member->ReturnType(), c.stored ? QString::fromLatin1(c.stored) : before);
        dialog.hide();
    }
}

// A member added to an interface reaches the classes implementing it, and through an interface that
// implements it, the classes implementing that one.
TEST_F(frmMethodTest, AMemberAddedToAnInterfaceReachesEveryClassThatImplementsIt) {
    // Makes a component and, when implemented is given, implements it at once, so its copies exist
    // before Colour is added.
    const auto add = [&](const QString& name, int32_t isVexlane, const QString& implemented) {
        auto added = AddComponent(name, 7);
        added->IsVexlane(static_cast<Origin>(isVexlane));
        if (!implemented.isEmpty()) {
            added->ImplementedList()->AddItem(implemented, implemented);
            added->Interface_Add(implemented);
        }
        return added;
    };
    // CBox and CRound implement IShape, ISolid implements IShape, CCube implements ISolid, and
    // CPlain implements nothing.
    auto shape = add(QStringLiteral("IShape"), 2, QString());
    add(QStringLiteral("CBox"), 1, QStringLiteral("IShape"));
    add(QStringLiteral("CRound"), 1, QStringLiteral("IShape"));
    add(QStringLiteral("ISolid"), 2, QStringLiteral("IShape"));
    add(QStringLiteral("CCube"), 1, QStringLiteral("ISolid"));
    add(QStringLiteral("CPlain"), 1, QString());

    ASSERT_TRUE(dialog.InitForm(shape, QString(), types, MemberKind::Property));
    dialog.open();
    Page().TxtName->SetTextUnchecked(QStringLiteral("Colour"));
    Page().lstRetType->setListIndex(Page().lstRetType->FindStringExact(QStringLiteral("Long")));
    // One OK on the new property Colour of IShape must write every copy down the chain.
    dialog.cmdAction[0]->click();
    ASSERT_FALSE(dialog.Cancel());
    ASSERT_TRUE(shape->Exists(QStringLiteral("Colour")));
    const struct {
        const char* component;
        const char* copy;
    } copies[] = {
        {"CBox", "IShape_Colour"},
        {"CRound", "IShape_Colour"},
        {"ISolid", "IShape_Colour"},
        {"CCube", "ISolid_IShape_Colour"},
    };
    for (const auto& c : copies) {
        SCOPED_TRACE(c.component);
        const auto component = model->Item(QString::fromLatin1(c.component));
        ASSERT_TRUE(component->Exists(QString::fromLatin1(c.copy)));
        const auto copy = component->Item(QString::fromLatin1(c.copy));
        EXPECT_EQ(copy->ReturnType(), QStringLiteral("Long"));
        // Each copy is typed Long, marked Origin::Interface and changed.
        EXPECT_EQ(copy->IsVexlane(), Origin::Interface);
        EXPECT_TRUE(copy->Changed());
    }
    const auto plain = model->Item(QStringLiteral("CPlain"));
    // No member of CPlain mentions Colour.
    for (int32_t i = 1; i <= plain->Count(); ++i)
        EXPECT_FALSE(plain->Item(i)->MemberName().contains(QStringLiteral("Colour")));
    EXPECT_EQ(Prompts(), QStringList{});
}

// A project whose standard module declares TRec: an event refuses it as an argument, with the reason,
// and stays open; a method takes it and is Friend at once, so the member list shows what is written.
TEST_F(frmMethodTest, AnEventRefusesAStandardModulesRecordAndAMethodIsFriend) {
    // UseProjectWithRecord gives the model a project whose standard module declares TRec; the
    // returned value is held for the whole test.
    const auto project = editortest::UseProjectWithRecord(*model);
    // Adds a new member of the given kind with None as its return type. Its arguments are put
    // straight into lstArgs, bypassing the argument dialog.
    const auto enter = [&](MemberKind kind, const QString& name) {
        boxes->clear();
        EXPECT_TRUE(dialog.InitForm(component, QString(), types, kind));
        dialog.open();
        Page().TxtName->SetTextUnchecked(name);
        Page().lstArgs->AddItem(QStringLiteral("ByVal n As Long"));
        Page().lstArgs->AddItem(QStringLiteral("r As TRec"));
        Page().lstRetType->setListIndex(Page().lstRetType->FindStringExact(QStringLiteral("None")));
        dialog.cmdAction[0]->click();
    };
    const int32_t before = component->Count();
    // The event is refused and nothing is added.
    enter(MemberKind::Event, QStringLiteral("Moved"));
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("\"TRec\" is a record type of a standard module\r\n\r\n"
                                                    "Visual Basic refuses such a record in an event and in a "
                                                    "Public variable of a class")});
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(component->Count(), before);
    dialog.hide();

    // The method takes TRec, is stored as Friend, and its declaration reads Friend Sub.
    enter(MemberKind::Method, QStringLiteral("MoveTo"));
    EXPECT_EQ(Prompts(), QStringList{});
    ASSERT_FALSE(dialog.Cancel());
    const auto method = component->Item(QStringLiteral("MoveTo"));
    ASSERT_TRUE(method);
    EXPECT_EQ(method->ScopeGet, Scope::Friend);
    EXPECT_EQ(method->ProcedureDeclaration(3),
              QStringLiteral("Friend Sub MoveTo(ByVal n As Long, r As TRec)"));
}

// An interface declares its members Public and leaves out a Friend one, so none of its members can take
// a standard module's record, as an argument or as the type it returns; a public class's record it takes.
TEST_F(frmMethodTest, AnInterfaceMemberRefusesAStandardModulesRecord) {
    const auto project = editortest::UseProjectWithRecord(*model);
    // TRec is added to the type list so it can be chosen as a return type.
    types->AddItem(QStringLiteral("TRec"), QStringLiteral("TRec"));
    auto place = AddComponent(QStringLiteral("IPlace"), 7);
    place->IsVexlane(Origin::Interface);
    const QString refusal = QStringLiteral("\"TRec\" is a record type of a standard module\r\n\r\n"
                                           "Visual Basic refuses such a record in a member of an interface");
    const struct {
        MemberKind kind;
        const char* name;
        const char* argument;
        const char* type;
        bool refused;
    } cases[] = {
        {MemberKind::Property, "Origin", nullptr, "TRec", true},
        {MemberKind::Method, "MoveBy", "r As TRec", "None", true},
        {MemberKind::Property, "Total", "ByVal n As Long", "Long", false},
    };
    // Both an argument and a return type of TRec are refused; Total, with a plain argument and
    // type, is stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        ASSERT_TRUE(dialog.InitForm(place, QString(), types, c.kind));
        dialog.open();
        FunctionCtrl& page = Page();
        page.TxtName->SetTextUnchecked(QString::fromLatin1(c.name));
        if (c.argument)
            page.lstArgs->AddItem(QString::fromLatin1(c.argument));
        const int32_t index = page.lstRetType->FindStringExact(QString::fromLatin1(c.type));
        ASSERT_GE(index, 0);
        page.lstRetType->setListIndex(index);
        dialog.cmdAction[0]->click();
        EXPECT_EQ(Prompts(), c.refused ? QStringList{refusal} : QStringList{});
        EXPECT_EQ(place->Exists(QString::fromLatin1(c.name)), !c.refused);
        dialog.hide();
    }
}

TEST_F(frmMethodTest, ItemSetsTheListsItemClass) {
    // Customer is made a component so that choosing it as Item's type names a class.
    AddComponent(QStringLiteral("Customer"), 7);
    auto list = AddComponent(QStringLiteral("Customers"), 3);
    // Customer comes first and Long second: ListOf follows the current Item type and stops being
    // Customer once Long is chosen.
    for (const char* type : {"Customer", "Long"}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(dialog.InitForm(list, QStringLiteral("Item"), types));
        dialog.open();
        Page().lstRetType->setListIndex(Page().lstRetType->FindStringExact(QString::fromLatin1(type)));
        dialog.cmdAction[0]->click();
        EXPECT_FALSE(dialog.Cancel());
        EXPECT_EQ(list->ListOf() == QStringLiteral("Customer"), QString::fromLatin1(type) == "Customer");
    }
}

TEST_F(frmMethodTest, KeysAndTabs) {
    // A new method opens on the second tab, captioned Method, with the method page
    // FunctionCtrl1[1] shown.
    ASSERT_TRUE(dialog.InitForm(component, QString(), types, MemberKind::Method));
    dialog.open();
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 2);
    EXPECT_EQ(dialog.TabStrip1->tabText(1), QStringLiteral("Method"));
    EXPECT_TRUE(dialog.FunctionCtrl1[1]->isVisible());
    widgettest::SaveShot(&dialog, QStringLiteral("frmMethod_method"));

    // Ctrl+Tab from the second tab moves to the first, where DecideCtrl sits. Ctrl+Shift+Tab there
    // stays on the first, and Ctrl+Tab returns to the second.
    QTest::keyClick(Page().lstArgs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 1);
    EXPECT_TRUE(dialog.DecideCtrl1->isVisible());
    widgettest::SaveShot(&dialog, QStringLiteral("frmMethod_decide"));
    QTest::keyClick(dialog.DecideCtrl1->OptSelect[0], Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 1);
    QTest::keyClick(dialog.DecideCtrl1->OptSelect[0], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 2);

    // Choosing a kind on the first page brings its page forward.
    dialog.TabStrip1->setSelectedItem(1);
    // Option 0 is a property: the second tab comes forward showing page 0, now captioned Property.
    dialog.DecideCtrl1->OptSelect[0]->click();
    EXPECT_EQ(dialog.TabStrip1->SelectedItem(), 2);
    EXPECT_EQ(dialog.CurrentPage(), 0);
    EXPECT_EQ(dialog.TabStrip1->tabText(1), QStringLiteral("Property"));

    // Enter and Escape cancel.
    QTest::keyClick(Page().lstRetType, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Cancel());

    // The second tab is current already; the entry still brings the member's page forward.
    const int32_t count = component->Count();
    // Editing Total opens on the property page with its name locked; Escape on the dialog closes
    // it without adding a member.
    ASSERT_TRUE(dialog.InitForm(component, QStringLiteral("Total"), types));
    dialog.open();
    EXPECT_EQ(dialog.CurrentPage(), 0);
    EXPECT_TRUE(dialog.FunctionCtrl1[0]->isVisible());
    EXPECT_FALSE(Page().TxtName->isEnabled());
    widgettest::SaveShot(&dialog, QStringLiteral("frmMethod_property"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(component->Count(), count);
}

} // namespace
