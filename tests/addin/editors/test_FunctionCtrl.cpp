/*
 * Drives FunctionCtrl, the member panel, through Update in two ways. With a type list and true it
 * loads a member into the controls; with nullptr and false it writes the controls back into the
 * member, and the tests then read the member's fields. The fixture keeps a shown window and one
 * control at a time: Control() replaces the previous control and lays it out for a member kind
 * before showing it. The type list holds near-miss names on purpose. "Dat" begins "Date",
 * "Nonesuch" is no known type, and "Key?" is a placeholder. Tests check offered bases, return
 * types, which accessor boxes are enabled, argument-list editing, prompts and tab order.
 */
#include "addin/editors/FunctionCtrl.h"
#include "addin/editors/frmArgument.h"

#include "MemberEditorTest.h"

#include <QTest>

#include <vector>

namespace {

using membertest::Entries;

// The shared setup for every test. The window must be shown so that visibility checks, focus and
// mouse clicks on child widgets behave as on screen.
class FunctionCtrlTest : public membertest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        window.resize(560, 400);
        window.show();
        // The order matters for the key tests: None is row 0, Variant row 1, Long row 2, String
        // row 3.
        types = Types({"None", "Variant", "Long", "String", "Date", "Dat", "Collection", "Nonesuch", "Key?"});
    }

    // Each call destroys the previous control through the unique_ptr. A reference returned earlier
    // is dangling once Control is called again, so each test takes a fresh one per member.
    FunctionCtrl& Control(MemberKind memberType) {
        ctrl = std::make_unique<FunctionCtrl>(&window);
        // The member type is set before sizing and showing, so the control is already laid out for
        // that kind when it first appears.
        ctrl->setMemberType(memberType);
        ctrl->resize(window.size());
        ctrl->show();
        return *ctrl;
    }

    // A member as the member dialog makes a new one.
    static std::shared_ptr<VXMember> NewMember(VXComponent& owner, MemberKind memberType) {
        // Builds a new member as the member dialog does. A property starts with Let, Set and Fn
        // all set to 1, which the accessor tests rely on.
        auto member = owner.NewMemberObject();
        member->NewComponent(true);
        member->MemberType(memberType);
        if (memberType == MemberKind::Property) {
            member->HasMemberLet = 1;
            member->HasMemberSet = 1;
            member->HasMemberFn = 1;
        }
        return member;
    }

    static QString Selected(const vb::forms::ListBox* list) {
        // Returns an empty string when nothing is selected (ListIndex below 0) rather than reading
        // row -1.
        return list->ListIndex() < 0 ? QString() : list->List(list->ListIndex());
    }

    QWidget window;
    std::unique_ptr<FunctionCtrl> ctrl;
    std::shared_ptr<VXKeyListGeneral> types;
};

TEST_F(FunctionCtrlTest, LoadingOffersBasesAndReturnTypesByMember) {
    // One case per kind of member. The class type picks the component kind, isNew says whether the
    // member is being created, and the expected lists are compared entry by entry.
    const struct {
        const char* what;
        int32_t classType;
        std::function<std::shared_ptr<VXMember>(VXComponent&)> member;
        bool isNew;
        QStringList bases;
        bool baseEnabled;
        QStringList returnTypes; // empty: the offered list
        const char* selected;
        QStringList arguments;
    } cases[] = {
        {"new keyed-list property",
         2,
         [](VXComponent& c) { return NewMember(c, MemberKind::Property); },
         true,
         {"List_Data", "Class_Data", "StdProperty"},
         true,
         {},
         "Variant",
         {"vKeyIndex As Variant"}},
        {"new class method",
         7,
         [](VXComponent& c) { return NewMember(c, MemberKind::Method); },
         true,
         {"Method"},
         true,
         {},
         "None",
         {}},
        {"member with a base",
         7,
         [](VXComponent& c) {
             auto m = AddMember(c, QStringLiteral("Total"), QStringLiteral("Long"));
             m->NewComponent(false);
             m->BaseOn(QStringLiteral("Class_Data"));
             return m;
         },
         false,
         {"Class_Data"},
         false,
         {},
         "Long",
         {}},
        {"key of a hashed collection",
         1,
         [](VXComponent& c) {
             auto m = AddMember(c, QStringLiteral("KeyName"), QStringLiteral("String"));
             // AsKeyDef(1) makes this the key member. The case expects the only base "Key", a
             // disabled base box, and a return list narrowed to String.
             m->AsKeyDef(1);
             m->NewComponent(false);
             return m;
         },
         false,
         {"Key"},
         false,
         {"String"},
         "String",
         {}},
        {"key of a keyed list",
         2,
         [](VXComponent& c) {
             auto m = AddMember(c, QStringLiteral("KeyName"), QStringLiteral("Long"));
             m->AsKeyDef(1);
             m->NewComponent(false);
             return m;
         },
         false,
         {"Key"},
         false,
         {"Currency", "Date", "Double", "Long", "Single", "String"},
         "Long",
         {}},
        {"project class beside a type it begins",
         7,
         [](VXComponent& c) { return AddMember(c, QStringLiteral("Stamp"), QStringLiteral("Dat")); },
         false,
         {"Class_Data", "StdProperty"},
         true,
         {},
         "Dat",
         {}},
        {"placeholder",
         7,
         [](VXComponent& c) { return AddMember(c, QStringLiteral("Copy"), QStringLiteral("Key?")); },
         false,
         {"Class_Data", "StdProperty"},
         true,
         {},
         "Key?",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For example, with two components already in the model, the new one is "C3". Each case
        // gets a fresh component with a name that is not taken.
        auto component = AddComponent(QStringLiteral("C%1").arg(model->Count() + 1), c.classType);
        auto member = c.member(*component);
        FunctionCtrl& f = Control(member->MemberType());
        f.Update(component, member, types, true, c.isNew);
        QStringList bases;
        for (int32_t i = 0; i < f.cboBaseOn->ListCount(); ++i)
            bases << f.cboBaseOn->List(i);
        EXPECT_EQ(bases, c.bases);
        EXPECT_EQ(f.cboBaseOn->isEnabled(), c.baseEnabled);
        // An empty expected list makes this comparison pass against itself. The count check below
        // then stands in, requiring every type of the fixture to be offered.
        EXPECT_EQ(Entries(f.lstRetType), c.returnTypes.isEmpty() ? Entries(f.lstRetType) : c.returnTypes);
        if (c.returnTypes.isEmpty()) {
            EXPECT_EQ(f.lstRetType->ListCount(), types->Count());
        }
        EXPECT_EQ(Selected(f.lstRetType), QString::fromLatin1(c.selected));
        EXPECT_EQ(Entries(f.lstArgs), c.arguments);
        // Only a new member's name can be typed.
        EXPECT_EQ(f.TxtName->isEnabled(), c.isNew);
    }
}

// A key property loaded with Set and Fn ticked saves with only Let, and with the base "Key",
// whatever it held before.
TEST_F(FunctionCtrlTest, AKeyMemberSavesItsFixedAccessors) {
    auto component = AddComponent(QStringLiteral("Hash"), 1);
    auto member = AddMember(*component, QStringLiteral("KeyName"), QStringLiteral("String"));
    member->AsKeyDef(1);
    member->NewComponent(false);
    member->HasMemberSet = 1;
    member->HasMemberFn = 1;
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, member, types, true, false);
    EXPECT_FALSE(f.TxtName->isEnabled());
    // The save pass: no type list and false. It writes the control's state into the member.
    f.Update(component, member, nullptr, false, false);
    EXPECT_EQ(member->HasMemberLet, 1);
    EXPECT_EQ(member->HasMemberSet, 0);
    EXPECT_EQ(member->HasMemberFn, 0);
    EXPECT_EQ(member->BaseOn(), QStringLiteral("Key"));
}

// Rows 1 Get, 2 Let, 3 Set, 4 Function of a property, by the chosen return type.
TEST_F(FunctionCtrlTest, TheReturnTypeDecidesTheAccessorRows) {
    const struct {
        const char* type;
        bool get, let, set, fn;
    } cases[] = {
        {"Variant", true, true, true, true},
        {"Long", true, true, false, true},
        {"Collection", true, false, true, true},
        {"None", true, false, true, true},
        // A type nobody knows may be either kind: only the user knows which.
        {"Nonesuch", true, true, true, true},
        {"DataLib.eDateStyle", true, true, true, true},
        // A class of the project is an object whatever words its name holds.
        {"LongList", true, false, true, true},
    };
    // "LongList" is both a project class and an entry in the type list. It is treated as an
    // object, so its Let is disabled and its Set enabled, although its name begins with "Long".
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    AddComponent(QStringLiteral("LongList"), 7);
    types->AddItem(QStringLiteral("LongList"));
    types->AddItem(QStringLiteral("DataLib.eDateStyle"));
    auto member = NewMember(*component, MemberKind::Property);
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, member, types, true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Selecting by index, without mouse or keys, is enough to re-enable the accessor rows for
        // the type.
        f.lstRetType->setListIndex(f.lstRetType->FindStringExact(QString::fromLatin1(c.type)));
        EXPECT_EQ(f.CkGet[0]->isEnabled(), c.get);
        EXPECT_EQ(f.CkGet[1]->isEnabled(), c.let);
        EXPECT_EQ(f.CkGet[2]->isEnabled(), c.set);
        EXPECT_EQ(f.CkGet[3]->isEnabled(), c.fn);
        // FramePFP[2] follows the Let row and OptPFP[9] follows the Set row, so a disabled
        // accessor takes its scope controls with it.
        EXPECT_EQ(f.FramePFP[2]->isEnabled(), c.let);
        EXPECT_EQ(f.OptPFP[9]->isEnabled(), c.set);
    }
    // None is a property's Variant; a class whose name begins with the letters keeps its own type.
    f.lstRetType->setListIndex(f.lstRetType->FindStringExact(QStringLiteral("None")));
    // None saves a property as Variant. "Nonesuch", although it begins with "None", keeps its own
    // name.
    EXPECT_EQ(f.ReturnType(), QStringLiteral("Variant"));
    f.lstRetType->setListIndex(f.lstRetType->FindStringExact(QStringLiteral("Nonesuch")));
    EXPECT_EQ(f.ReturnType(), QStringLiteral("Nonesuch"));
}

// A type nobody knows chosen in the list has the type words' guess tick its accessor (the Set of what
// they take for an object, the Let of a value), which the user may change; a type known, or a member
// loaded with its type, keeps the ticks it has.
TEST_F(FunctionCtrlTest, ATypeNobodyKnowsChosenIsTickedAsTheWordsGuess) {
    // Three dotted names unknown to the panel. The test expects the Set guess for the first two
    // and the Let guess for the third.
    for (const char* type : {"DataLib.eDateStyle", "ADODB.Recordset", "DataLib.Long"})
        types->AddItem(QString::fromLatin1(type));
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, NewMember(*component, MemberKind::Property), types, true, true);
    // Scrolls the row into view first so its center lies inside the viewport, then clicks it as a
    // user would. A plain setListIndex would not go through the mouse path.
    const auto choose = [&f](const char* type) {
        const QListWidgetItem* row =
            f.lstRetType->item(f.lstRetType->FindStringExact(QString::fromLatin1(type)));
        f.lstRetType->scrollToItem(row);
        QTest::mouseClick(f.lstRetType->viewport(), Qt::LeftButton, {},
                          f.lstRetType->visualItemRect(row).center());
    };
    const struct {
        const char* type;
        int16_t let, set;
    } chosen[] = {
        {"DataLib.eDateStyle", 0, 1},
        {"DataLib.Long", 1, 0},
        {"ADODB.Recordset", 0, 1},
        // A type known leaves the ticks as they were.
        {"Long", 0, 1},
    };
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.type);
        choose(c.type);
        EXPECT_EQ(f.CkGet[1]->Value(), c.let);
        EXPECT_EQ(f.CkGet[2]->Value(), c.set);
    }
    // After the guess for eDateStyle (Let 0, Set 1), the user clicks both boxes. Saving must keep
    // the user's Let 1 and Set 0, not the guess.
    choose("DataLib.eDateStyle");
    QTest::mouseClick(f.CkGet[1], Qt::LeftButton);
    QTest::mouseClick(f.CkGet[2], Qt::LeftButton);
    auto made = NewMember(*component, MemberKind::Property);
    f.Update(component, made, nullptr, false, true);
    EXPECT_EQ(made->HasMemberLet, 1);
    EXPECT_EQ(made->HasMemberSet, 0);

    // A member loaded keeps its writers; chosen again after another type, its type gives them back with
    // their scopes as the user left them there, while the other ticks stay as the user left them on
    // the way; a property loaded without a writer gains none from the guess.
    const auto walk = [&f](const char* type) {
        f.lstRetType->setFocus();
        const int32_t row = f.lstRetType->FindStringExact(QString::fromLatin1(type));
        while (f.lstRetType->ListIndex() != row)
            QTest::keyClick(f.lstRetType, f.lstRetType->ListIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    };
    enum By { Mouse, Keys };
    // Each case loads a member with the given type and writers, reaches the route's types by mouse
    // or keys, saves, and then checks the writers. For example, a Long loaded with Let 0 and Set 0
    // that passes eDateStyle, Recordset and DataLib.Long still saves with no writer.
    const struct {
        const char* type;
        int32_t let, set;
        By by;
        std::vector<const char*> route;
        int32_t wantLet, wantSet;
        // Before choosing another type, the user unticks the Let on the loaded one.
        bool unticksLetFirst = false;
    } loaded[] = {
        {"DataLib.eDateStyle", 1, 0, Mouse, {}, 1, 0},
        {"DataLib.eDateStyle", 0, 1, Mouse, {}, 0, 1},
        {"DataLib.eDateStyle", 1, 1, Mouse, {}, 1, 1},
        {"DataLib.eDateStyle", 1, 0, Mouse, {"ADODB.Recordset", "DataLib.eDateStyle"}, 1, 0},
        {"DataLib.eDateStyle", 1, 0, Keys, {"ADODB.Recordset", "DataLib.eDateStyle"}, 1, 0},
        {"DataLib.eDateStyle", 1, 0, Keys, {"Long", "ADODB.Recordset", "DataLib.eDateStyle"}, 1, 0},
        {"DataLib.eDateStyle", 0, 1, Mouse, {"DataLib.Long", "DataLib.eDateStyle"}, 0, 1},
        {"DataLib.eDateStyle()", 1, 0, Mouse, {"ADODB.Recordset", "DataLib.eDateStyle"}, 1, 0},
        {"Long", 1, 0, Mouse, {"ADODB.Recordset", "Long"}, 1, 0},
        {"Long", 0, 0, Mouse, {"ADODB.Recordset"}, 0, 0},
        {"Long", 0, 0, Keys, {"DataLib.eDateStyle", "ADODB.Recordset", "DataLib.Long"}, 0, 0},
        {"DataLib.eDateStyle", 1, 0, Mouse, {"ADODB.Recordset", "DataLib.eDateStyle"}, 0, 0, true},
        {"DataLib.eDateStyle", 1, 1, Keys, {"ADODB.Recordset", "DataLib.eDateStyle"}, 0, 1, true},
    };
    for (size_t i = 0; i < std::size(loaded); ++i) {
        const auto& c = loaded[i];
        SCOPED_TRACE(i);
        // The index makes each member's name distinct, for example "Style_Of3", since all of them
        // are added to one component.
        auto member = AddMember(*component, QStringLiteral("Style_Of%1").arg(i), QString::fromLatin1(c.type));
        member->HasMemberLet = c.let;
        member->HasMemberSet = c.set;
        member->HasMemberFn = 1;
        // Three distinct scopes, so the checks after saving can tell which scope each accessor
        // kept.
        member->ScopeGet = Scope::Public;
        member->ScopeLet = Scope::Friend;
        member->ScopeSet = Scope::Private;
        f.Update(component, member, types, true, false);
        EXPECT_TRUE(f.CkGet[1]->isEnabled());
        // A loaded member's Set row is enabled for every type in these cases except Long.
        EXPECT_EQ(f.CkGet[2]->isEnabled(), QString::fromLatin1(c.type) != QStringLiteral("Long"));
        if (c.unticksLetFirst)
            QTest::mouseClick(f.CkGet[1], Qt::LeftButton);
        for (size_t step = 0; step < c.route.size(); ++step) {
            if (c.by == Mouse)
                choose(c.route[step]);
            else
                walk(c.route[step]);
            // On the way the user makes the Get Friend and unticks the Fn.
            if (step == 0 && c.route.size() > 1) {
                // On the first type of a route of two or more, the Get goes to Friend through
                // OptPFP[5], and the Fn loaded as 1 is unticked. The checks below expect both
                // changes to survive the return to the loaded type.
                QTest::mouseClick(f.OptPFP[5], Qt::LeftButton);
                QTest::mouseClick(f.CkGet[3], Qt::LeftButton);
            }
        }
        // The last type in the route, or the loaded type when there is no route, must be the row
        // chosen before saving.
        ASSERT_EQ(Selected(f.lstRetType), QString::fromLatin1(c.route.empty() ? c.type : c.route.back()));
        f.Update(component, member, nullptr, false, false);
        EXPECT_EQ(member->HasMemberLet, c.wantLet);
        EXPECT_EQ(member->HasMemberSet, c.wantSet);
        // Only routes that passed through a second type made the Friend and Fn changes on the way.
        if (c.route.size() > 1) {
            EXPECT_EQ(member->ScopeLet, Scope::Friend);
            EXPECT_EQ(member->ScopeSet, Scope::Private);
            EXPECT_EQ(member->ScopeGet, Scope::Friend);
            EXPECT_EQ(member->HasMemberFn, 0);
        }
    }
}

// The row the keys or the mouse choose is the row shown, and the next key moves on from it; None
// stays chosen and still saves a property as Variant.
TEST_F(FunctionCtrlTest, TheReturnTypeChosenIsTheRowShown) {
    const struct {
        std::vector<int> keys;
        const char* shown;
    } cases[] = {
        {{Qt::Key_Home}, "None"},
        {{Qt::Key_Home, Qt::Key_Down}, "Variant"},
        {{Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}, "Long"},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, "Variant"},
    };
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    auto member = NewMember(*component, MemberKind::Property);
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, member, types, true, true);
    // Returns the row of the only selected item, or -1 when the selection is empty or holds more
    // than one item.
    const auto shownRow = [&f] {
        const auto selected = f.lstRetType->selectedItems();
        return selected.size() == 1 ? f.lstRetType->row(selected.first()) : -1;
    };
    // The chosen text, the highlighted row, the current row and ListIndex must all agree.
    const auto expectAgreement = [&](const char* shown) {
        EXPECT_EQ(Selected(f.lstRetType), QLatin1String(shown));
        EXPECT_EQ(shownRow(), f.lstRetType->ListIndex());
        EXPECT_EQ(f.lstRetType->currentRow(), f.lstRetType->ListIndex());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case starts on String, row 3. For example, three Ups reach None at row 0, and one
        // Down then lands on Variant.
        f.lstRetType->setListIndex(f.lstRetType->FindStringExact(QStringLiteral("String")));
        f.lstRetType->setFocus();
        for (int key : c.keys)
            QTest::keyClick(f.lstRetType, Qt::Key(key));
        expectAgreement(c.shown);
    }
    // A mouse click on None, row 0, must choose it just as the keys do.
    const QRect none = f.lstRetType->visualItemRect(f.lstRetType->item(0));
    QTest::mouseClick(f.lstRetType->viewport(), Qt::LeftButton, {}, none.center());
    expectAgreement("None");
    EXPECT_EQ(f.ReturnType(), QStringLiteral("Variant"));
}

// Writes a new method and a new property, then reads back the stored definition.
TEST_F(FunctionCtrlTest, SavingStoresTheDefinition) {
    auto component = AddComponent(QStringLiteral("Orders"), 7);

    // A method with None returns nothing; with Return as Array it hands on "()".
    auto method = NewMember(*component, MemberKind::Method);
    FunctionCtrl& m = Control(MemberKind::Method);
    m.Update(component, method, types, true, true);
    m.TxtName->setText(QStringLiteral("Recalc"));
    // OptPFP[2] on a method saves its Get scope as Friend, as checked below.
    m.OptPFP[2]->setValue(true);
    m.Update(component, method, nullptr, false, true);
    EXPECT_EQ(method->MemberName(), QStringLiteral("Recalc"));
    EXPECT_FALSE(method->HasReturn());
    EXPECT_EQ(method->ScopeGet, Scope::Friend);
    EXPECT_EQ(method->HasMemberGet, 1);
    // A method with a name saves with Status 1, is marked as generated and changed, and takes the
    // base "Method".
    EXPECT_EQ(method->Status(), 1);
    EXPECT_EQ(method->IsVexlane(), Origin::Generated);
    EXPECT_TRUE(method->Changed());
    EXPECT_EQ(m.BaseOn(), QStringLiteral("Method"));

    // A property without any accessor is not written.
    auto property = NewMember(*component, MemberKind::Property);
    FunctionCtrl& p = Control(MemberKind::Property);
    p.Update(component, property, types, true, true);
    p.TxtName->setText(QStringLiteral("Total"));
    p.lstRetType->setListIndex(p.lstRetType->FindStringExact(QStringLiteral("Long")));
    // Unticks all four accessor rows, so the property has no accessor at all.
    for (vb::forms::CheckBox* box : p.CkGet)
        box->setValue(0);
    p.OptPFP[5]->setValue(true);
    p.Update(component, property, nullptr, false, true);
    EXPECT_EQ(property->ReturnType(), QStringLiteral("Long"));
    EXPECT_EQ(
        property->HasMemberGet + property->HasMemberLet + property->HasMemberSet + property->HasMemberFn, 0);
    EXPECT_EQ(property->ScopeGet, Scope::Friend);
    // With no accessor the property is not written: Status stays 0, although its return type and
    // Get scope are still stored.
    EXPECT_EQ(property->Status(), 0);
}

TEST_F(FunctionCtrlTest, AListDataBaseKeepsOneIndexArgumentOnTop) {
    // On this component (class type 3), a new property's list starts with the index argument. The
    // base Class_Data then empties it.
    auto component = AddComponent(QStringLiteral("Queue1"), 3);
    auto member = NewMember(*component, MemberKind::Property);
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, member, types, true, true);
    EXPECT_EQ(Entries(f.lstArgs), QStringList{"ByVal Index As Long"});
    f.cboBaseOn->setListIndex(f.cboBaseOn->FindStringExact(QStringLiteral("Class_Data")));
    EXPECT_EQ(Entries(f.lstArgs), QStringList{});

    // A method's list, with the index argument moved down by the user, gets it back on top once.
    auto method = NewMember(*component, MemberKind::Method);
    FunctionCtrl& m = Control(MemberKind::Method);
    m.Update(component, method, types, true, true);
    // AddItem with row 0 inserts the user's argument above the index argument.
    m.lstArgs->AddItem(QStringLiteral("ByVal Count As Long"), 0);
    EXPECT_EQ(Entries(m.lstArgs), (QStringList{"ByVal Count As Long", "ByVal Index As Long"}));
    // Passing through Method and then back to List_Method must leave one index argument, on top,
    // ahead of the user's one.
    m.cboBaseOn->setListIndex(m.cboBaseOn->FindStringExact(QStringLiteral("Method")));
    m.cboBaseOn->setListIndex(m.cboBaseOn->FindStringExact(QStringLiteral("List_Method")));
    EXPECT_EQ(Entries(m.lstArgs), (QStringList{"ByVal Index As Long", "ByVal Count As Long"}));
    m.TxtName->setText(QStringLiteral("Shift"));
    m.Update(component, method, nullptr, false, true);
    // The saved arguments are the list rows joined with ", ", in the order shown.
    EXPECT_EQ(method->Arguments(), QStringLiteral("ByVal Index As Long, ByVal Count As Long"));
}

TEST_F(FunctionCtrlTest, AVersionFiveEnvironmentHidesReturnAsArray) {
    // With this environment version, the Return as Array box is hidden and stays unticked, and the
    // saved member has AsArray 0.
    version.Version = QStringLiteral("5.0");
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    auto member = AddMember(*component, QStringLiteral("Total"), QStringLiteral("Long"));
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, member, types, true, false);
    EXPECT_TRUE(f.CkArray->isHidden());
    EXPECT_EQ(f.CkArray->Value(), 0);
    f.Update(component, member, nullptr, false, false);
    EXPECT_EQ(member->AsArray(), 0);
}

// Visible, enabled, tab stop and tab index of each child after the layout of a kind.
TEST_F(FunctionCtrlTest, EachKindShowsItsControlsInItsTabOrder) {
    // One expectation per child. enabled means the child was not itself disabled, whatever its
    // parent is.
    struct Row {
        QWidget* control;
        // 2 is a property, 4 an event, and 1 the remaining kind, which the Text check below names
        // Method.
        int kind; // 2, 1 or 4
        bool visible, enabled, tabStop;
        int tabIndex; // -1: not looked at
    };
    for (int kind : {2, 1, 4}) {
        SCOPED_TRACE(kind);
        FunctionCtrl& f = Control(static_cast<MemberKind>(kind));
        const bool property = kind == 2;
        const bool event = kind == 4;
        std::vector<Row> rows{
            {f.TxtName, kind, true, true, true, 1},
            {f.FrameProperty, kind, property, property, property, property ? 2 : -1},
            {f.FramePFP[1], kind, property, property, property, property ? 3 : -1},
            {f.CkGet[0], kind, property, property, property, property ? 4 : -1},
            {f.OptPFP[5], kind, property, property, property, property ? 7 : -1},
            {f.CkGet[3], kind, property, property, property, property ? 19 : -1},
            {f.OptPFP[14], kind, property, property, property, property ? 22 : -1},
            {f.FramePFP[5], kind, property, property, property, property ? 23 : -1},
            {f.CkAsKey, kind, property, false, property, property ? 24 : -1},
            {f.OptPFP[16], kind, property, false, property, property ? 26 : -1},
            {f.cboBaseOn, kind, true, true, true, property ? 28 : 15},
            {f.lstRetType, kind, !event, !event, !event, property ? 30 : (event ? -1 : 17)},
            {f.CkArray, kind, !event, !event, !event, property ? 31 : (event ? -1 : 18)},
            {f.lstArgs, kind, !property, !property, !property, property ? -1 : 4},
            {f.btns, kind, !property, !property, !property, property ? -1 : 5},
            {f.btn[3], kind, !property, true, !property, property ? -1 : 9},
            {f.FramePFP[0], kind, !property, kind == 1, kind == 1, property ? -1 : 10},
            {f.OptPFP[2], kind, !property, kind == 1, !property, property ? -1 : 13},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.tabIndex);
            EXPECT_EQ(row.control->isVisibleTo(&f), row.visible);
            // WA_ForceDisabled is set only when the widget itself was disabled. A hidden or
            // disabled parent does not count, so this checks each child's own state.
            EXPECT_EQ(!row.control->testAttribute(Qt::WA_ForceDisabled), row.enabled);
            // TabStop and TabIndex are dynamic properties on the widgets, so they are read with
            // property() rather than from Qt's focus policy.
            EXPECT_EQ(row.control->property("TabStop").toBool(), row.tabStop);
            if (row.tabIndex >= 0) {
                EXPECT_EQ(row.control->property("TabIndex").toInt(), row.tabIndex);
            }
        }
        EXPECT_EQ(f.Text(), property ? QStringLiteral("Property")
                                     : (event ? QStringLiteral("Event") : QStringLiteral("Method")));
    }
    FunctionCtrl& f = Control(MemberKind::Method);
    EXPECT_EQ(f.Label1[2]->buddy(), f.lstRetType);
    EXPECT_EQ(f.Label1[3]->buddy(), f.cboBaseOn);
    EXPECT_EQ(f.Label1[2]->text(), QStringLiteral("&Return Data Type:"));
    // Tab goes name, arguments, the buttons, the scopes, base, return types.
    std::vector<QWidget*> order;
    // Walks the focus chain from the name box's proxy for at most 40 steps, recording the eight
    // widgets of interest. One met twice in a cycle would make the list longer than eight and fail
    // the comparison.
    QWidget* at = f.TxtName->focusProxy();
    for (int i = 0; i < 40 && order.size() < 9; ++i, at = at->nextInFocusChain()) {
        for (QWidget* w : {static_cast<QWidget*>(f.lstArgs), static_cast<QWidget*>(f.btn[0]),
                           static_cast<QWidget*>(f.btn[3]), static_cast<QWidget*>(f.OptPFP[0]),
                           static_cast<QWidget*>(f.OptPFP[2]), static_cast<QWidget*>(f.cboBaseOn),
                           static_cast<QWidget*>(f.lstRetType), static_cast<QWidget*>(f.CkArray)})
            if (at == w)
                order.push_back(w);
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{f.lstArgs, f.btn[0], f.btn[3], f.OptPFP[0], f.OptPFP[2],
                                            f.cboBaseOn, f.lstRetType, f.CkArray}));
    // The four argument buttons stand 22 pixels square in a column.
    for (QPushButton* button : f.btn)
        EXPECT_EQ(button->size(), QSize(22, 22));
    // The four argument buttons stand in one column: the first above the second, and the first and
    // last at the same x.
    EXPECT_LT(f.btn[0]->y(), f.btn[1]->y());
    EXPECT_EQ(f.btn[0]->x(), f.btn[3]->x());
}

TEST_F(FunctionCtrlTest, TheArgumentButtonsEditTheList) {
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    auto member = NewMember(*component, MemberKind::Method);
    FunctionCtrl& f = Control(MemberKind::Method);
    f.Update(component, member, types, true, true);
    // Refills the list and selects a row. -1 leaves nothing selected.
    const auto fill = [&](const QStringList& entries, int selected) {
        f.lstArgs->Clear();
        for (const QString& entry : entries)
            f.lstArgs->AddItem(entry);
        f.lstArgs->setListIndex(selected);
    };
    const QStringList abc{"a", "b", "c"};
    const struct {
        QStringList before;
        int selected;
        int button;
        QStringList after;
        int selectedAfter;
    } cases[] = {
        {abc, 0, FunctionCtrl::MoveUp, {"b", "c", "a"}, 2},
        {abc, 2, FunctionCtrl::MoveDown, {"c", "a", "b"}, 0},
        {abc, 1, FunctionCtrl::MoveUp, {"b", "a", "c"}, 0},
        {{"a"}, 0, FunctionCtrl::MoveUp, {"a"}, 0},
        {{"a"}, 0, FunctionCtrl::MoveDown, {"a"}, 0},
        {abc, 0, FunctionCtrl::DeleteArgument, {"b", "c"}, -1},
        {abc, 2, FunctionCtrl::DeleteArgument, {"a", "b"}, 1},
        {abc, -1, FunctionCtrl::DeleteArgument, abc, -1},
        {{"a"}, 0, FunctionCtrl::DeleteArgument, {}, -1},
        {{"Key As String*", "b"}, 0, FunctionCtrl::DeleteArgument, {"Key As String*", "b"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.join(u',').toStdString());
        boxes->clear();
        fill(c.before, c.selected);
        f.btn[c.button]->click();
        EXPECT_EQ(Entries(f.lstArgs), c.after);
        EXPECT_EQ(f.lstArgs->ListIndex(), c.selectedAfter);
        // Only an argument containing '*' is refused on delete. Here that is the last case, which
        // keeps both rows and shows one prompt.
        const bool refused = c.before.value(0).contains(u'*');
        EXPECT_EQ(Prompts(), refused ? QStringList{"Cannot remove a required Argument"} : QStringList{});
    }

    // Add opens the argument dialog; Cancel there changes nothing, OK appends the declaration.
    fill(abc, 1);
    // The hook answers the argument dialog when it opens modally, here by pressing Cancel, so the
    // Add click returns with the list unchanged.
    membertest::WhenModal(
        [](QWidget* modal) { static_cast<frmArgument*>(modal)->ArgumentCtrl1->cmdAction[1]->click(); });
    f.btn[FunctionCtrl::AddArgument]->click();
    EXPECT_EQ(Entries(f.lstArgs), abc);
    // The name "Amount" with ByVal ticked and no type chosen is appended as "ByVal Amount As
    // Variant".
    membertest::WhenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmArgument*>(modal);
        dialog->ArgumentCtrl1->TxtName->setText(QStringLiteral("Amount"));
        dialog->ArgumentCtrl1->Check1[ArgumentCtrl::ByVal]->click();
        dialog->ArgumentCtrl1->cmdAction[0]->click();
    });
    f.btn[FunctionCtrl::AddArgument]->click();
    EXPECT_EQ(Entries(f.lstArgs), (QStringList{"a", "b", "c", "ByVal Amount As Variant"}));

    // A member whose return type is locked keeps its arguments too.
    auto locked = AddMember(*component, QStringLiteral("Fixed"), QStringLiteral("Long"), 1);
    // With the return type locked, the argument buttons and the return list are both disabled.
    locked->CannotEditRet(true);
    f.Update(component, locked, types, true, false);
    EXPECT_FALSE(f.btns->isEnabled());
    EXPECT_FALSE(f.lstRetType->isEnabled());
}

// Turning "Return as Array" on, and then any accessor box, keeps the type chosen, whatever it is.
TEST_F(FunctionCtrlTest, AnArrayKeepsItsTypeThroughTheAccessorBoxes) {
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    // Each type, whether a value, Variant, an object or unknown, must keep its name plus "()"
    // through the array box and the accessor clicks.
    for (const char* type : {"Long", "Variant", "Collection", "Nonesuch"}) {
        SCOPED_TRACE(type);
        auto member = NewMember(*component, MemberKind::Property);
        FunctionCtrl& f = Control(MemberKind::Property);
        f.Update(component, member, types, true, true);
        f.TxtName->setText(QStringLiteral("Values"));
        f.lstRetType->setListIndex(f.lstRetType->FindStringExact(QString::fromLatin1(type)));
        f.CkArray->click();
        // Fn, Get and Fn again. Changing accessors is where the chosen type must not be lost.
        for (int row : {3, 0, 3})
            f.CkGet[row]->click();
        EXPECT_EQ(f.ReturnType(), QString::fromLatin1(type) + QStringLiteral("()"));
        f.Update(component, member, nullptr, false, true);
        EXPECT_EQ(member->ReturnType(), QString::fromLatin1(type) + QStringLiteral("()"));
    }
}

// A ParamArray is declared only last: moving it, or moving another argument past it, is refused.
TEST_F(FunctionCtrlTest, AParamArrayStaysLast) {
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    const QString rest = QStringLiteral("ParamArray rest() As Variant");
    const QStringList start{"a As Long", "b As Long", rest};
    // Moves wrap around, so MoveUp on row 0 and MoveDown on row 2 would also carry a row past the
    // ParamArray. Those cases are refused with one prompt, as are moving the ParamArray itself and
    // moving b down onto it.
    const struct {
        int selected;
        int button;
        bool refused;
        QStringList after;
    } cases[] = {
        {2, FunctionCtrl::MoveUp, true, start},
        {2, FunctionCtrl::MoveDown, true, start},
        {1, FunctionCtrl::MoveDown, true, start},
        {0, FunctionCtrl::MoveUp, true, start},
        {1, FunctionCtrl::MoveUp, false, {"b As Long", "a As Long", rest}},
        {0, FunctionCtrl::MoveDown, false, {"b As Long", "a As Long", rest}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected * 10 + c.button);
        boxes->clear();
        auto member = NewMember(*component, MemberKind::Method);
        member->Arguments(start.join(QStringLiteral(", ")));
        FunctionCtrl& f = Control(MemberKind::Method);
        f.Update(component, member, types, true, true);
        ASSERT_EQ(Entries(f.lstArgs), start);
        f.lstArgs->setListIndex(c.selected);
        f.btn[c.button]->click();
        EXPECT_EQ(Entries(f.lstArgs), c.after);
        EXPECT_EQ(Prompts(),
                  c.refused ? QStringList{"\"ParamArray Argument\"\r\n\r\nCan only be the last Parameter."}
                            : QStringList{});
        f.TxtName->setText(QStringLiteral("Spread"));
        f.Update(component, member, nullptr, false, true);
        // The declaration built from the saved member lists the arguments in the order the list
        // shows after the move, or its refusal.
        EXPECT_EQ(member->ProcedureDeclaration(0),
                  QStringLiteral("Public Sub Spread(") + c.after.join(QStringLiteral(", ")) + u')');
    }
}

// The base of a list member puts its index argument on top; a user's own argument of that name would
// be dropped as a second declaration, so the base is refused and stays as it was.
TEST_F(FunctionCtrlTest, AListBaseIsRefusedWhileTheUserHasAnArgumentOfItsIndexName) {
    // A clash is found whatever the letter case ("index") and even with an array suffix
    // ("vKeyIndex()"). "Indexes" does not clash, and on class type 2, whose index is vKeyIndex,
    // "Index" does not clash either.
    const struct {
        int32_t classType;
        const char* own;
        bool refused;
        const char* index;
    } cases[] = {
        {3, "Index As Integer", true, "ByVal Index As Long"},
        {4, "Optional ByVal index As String", true, "ByVal Index As Long"},
        {2, "vKeyIndex() As Long", true, "vKeyIndex As Variant"},
        {3, "Indexes As Long", false, "ByVal Index As Long"},
        {2, "Index As Integer", false, "vKeyIndex As Variant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        boxes->clear();
        auto component = AddComponent(QStringLiteral("C%1").arg(model->Count() + 1), c.classType);
        auto member = NewMember(*component, MemberKind::Method);
        FunctionCtrl& f = Control(MemberKind::Method);
        f.Update(component, member, types, true, true);
        // A new method on each of these list components starts with the base List_Method.
        ASSERT_EQ(f.BaseOn(), QStringLiteral("List_Method"));
        // Switching to Method first empties the list, so the user's argument is the only row
        // before List_Method is chosen again.
        f.cboBaseOn->setListIndex(f.cboBaseOn->FindStringExact(QStringLiteral("Method")));
        ASSERT_EQ(Entries(f.lstArgs), QStringList{});
        f.lstArgs->AddItem(QString::fromLatin1(c.own));
        f.cboBaseOn->setListIndex(f.cboBaseOn->FindStringExact(QStringLiteral("List_Method")));
        const QString own = QString::fromLatin1(c.own);
        const QString index = QString::fromLatin1(c.index);
        if (c.refused) {
            EXPECT_EQ(Prompts(),
                      QStringList{"Argument - \"" + own + "\"\r\n\r\nHas the Name of the List Argument \"" +
                                  index + u'"'});
            EXPECT_EQ(f.BaseOn(), QStringLiteral("Method"));
            EXPECT_EQ(Entries(f.lstArgs), QStringList{own});
        } else {
            EXPECT_EQ(Prompts(), QStringList{});
            EXPECT_EQ(f.BaseOn(), QStringLiteral("List_Method"));
            EXPECT_EQ(Entries(f.lstArgs), (QStringList{index, own}));
        }
        f.TxtName->setText(QStringLiteral("Shift"));
        f.Update(component, member, nullptr, false, true);
        // Whether or not the base was refused, the saved arguments match the rows shown.
        EXPECT_EQ(member->Arguments(), Entries(f.lstArgs).join(QStringLiteral(", ")));
    }
}

TEST_F(FunctionCtrlTest, ClearResets) {
    auto component = AddComponent(QStringLiteral("Orders"), 7);
    auto member = AddMember(*component, QStringLiteral("Total"), QStringLiteral("Long"));
    FunctionCtrl& f = Control(MemberKind::Property);
    f.Update(component, member, types, true, false);
    // Clear empties the name and the base list, and resets the parent class type, the Let scope,
    // the Set box and the array box to the values checked below.
    f.Clear();
    EXPECT_EQ(f.MemberName(), QString());
    EXPECT_EQ(f.cboBaseOn->ListCount(), 0);
    EXPECT_EQ(f.ParentClassType(), ClassType::VXCollection);
    EXPECT_EQ(f.ScopeLet(), Scope::Public);
    EXPECT_EQ(f.CkGet[2]->Value(), 1);
    EXPECT_EQ(f.CkArray->Value(), 0);
}

} // namespace
