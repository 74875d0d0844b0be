/*
 * Exercises the VXComponents model through gtest. Each test of the Model fixture gets a fresh
 * VXComponents from SetUp and fills it through helpers that create components and members with the
 * model's own factory methods. It then checks one area: kind-name checking, project class lookup,
 * StopRecursion pruning, support components, back-ups and copies, the listener, interface members
 * passed along chains of implementers, and reading the enums and record types a VBIDE project
 * declares. Process state built on a scripted message box service, and a RecordingListener
 * attached through setEventListener, surround the model.
 */
#include "addin/model/design/VXComponents.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Event sink for the model: it records, in call order, the name of each component passed to
// UpDatefrmMain, and answers every version request with "6.00", which lets tests see both the
// announcements and the version a component reads through the model.
class RecordingListener : public IVXComponentsEvents {
public:
    void UpDatefrmMain(const std::shared_ptr<VXComponent>& oVXComponent) override {
        updated << oVXComponent->ComponentName();
    }
    void GetVBVersion(QString& VBVersion) override { VBVersion = QStringLiteral("6.00"); }
    QStringList updated;
};

class Model : public ::testing::Test {
protected:
    // A new model per test, so components, back-ups and the listener link never carry over from
    // one test to the next.
    void SetUp() override { model = std::make_shared<VXComponents>(); }

    // A negative isVexlane, the default, leaves the origin as the new component set it; zero or
    // more is cast to Origin. The component goes in under its own name as key, and later lookups
    // such as "customer" for "Customer" show keys match apart from case.
    std::shared_ptr<VXComponent> AddComponent(const QString& name, int32_t kind, int32_t isVexlane = -1) {
        // NewComponentObject rather than make_shared, so the component is made by the model it
        // joins.
        auto added = model->NewComponentObject();
        added->ClassTypeInitialize(ClassType(kind));
        added->ComponentName(name);
        if (isVexlane >= 0)
            added->IsVexlane(static_cast<Origin>(isVexlane));
        model->AddItem(added, name);
        return added;
    }

    // An interface (IsVexlane 2) with plain methods of the given names.
    std::shared_ptr<VXComponent> AddInterface(const QString& name, const QStringList& members) {
        auto added = AddComponent(name, 7, 2);
        // Clear empties whatever members the new component started with, so the interface holds
        // only the methods named here; name, kind and origin are set again after it.
        added->Clear();
        added->ComponentName(name);
        added->ClassType(ClassType(7));
        added->IsVexlane(Origin::Interface);
        for (const QString& member : members)
            AddMethod(*added, member);
        return added;
    }

    // Every member made here is a public Method with a ByVal Long parameter returning Long, Free
    // requirement and Interface origin; the copy of Area in another test is declared "Private
    // Function IShape_Area(ByVal x As Long) As Long" from these values.
    static std::shared_ptr<VXMember> AddMethod(VXComponent& owner, const QString& name) {
        auto member = owner.NewMemberObject();
        member->NewMemberInit(name, QString(), Requirement::Free, 1, MemberKind::Method,
                              QStringLiteral("ByVal x As Long"), QStringLiteral("Long"), 0, 1, Scope::Public,
                              true, 0, Scope::Private, false, 0, Scope::Private, false, 0, Scope::Private,
                              false, false, Origin::Interface);
        owner.AddItem(member, name);
        return member;
    }

    // Keys in collection order; the index runs from 1 through Count inclusive.
    static QStringList MemberNames(VXComponent& owner) {
        QStringList names;
        for (int32_t i = 1; i <= owner.Count(); ++i)
            names << owner.Key(i);
        return names;
    }

    // Declared before state because members are initialized in declaration order and state is
    // built from boxes.
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.boxes = boxes}};
    std::shared_ptr<VXComponents> model;
    RecordingListener listener;
};

// A name equal, apart from case and outer spaces, to a list kind name gets that kind's spelling
// plus an "X", so "  vxlist " becomes "VXListX"; property bag names only get their own spelling
// back ("VxPropertyBag" becomes "VXPropertyBag"); other names are only trimmed, and "VXListX" is
// left alone.
TEST_F(Model, CheckVXClassNameKeepsNamesClearOfKindNames) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"  vxlist ", "VXListX"},
        {"VXClass", "VXClassX"},
        {"vxcollection", "VXCollectionX"},
        {"VXKEYEDLIST", "VXKeyedListX"},
        {"vxqueue", "VXQueueX"},
        {"propertybag", "PropertyBag"},
        {"ivxpropertybag", "IVXPropertyBag"},
        {"VxPropertyBag", "VXPropertyBag"},
        {"VXListX", "VXListX"},
        {" MyList ", "MyList"},
    };
    for (const Case& c : cases) {
        // Names the input in any failure from the loop.
        SCOPED_TRACE(c.input);
        EXPECT_EQ(model->CheckVXClassName(QLatin1String(c.input)), QLatin1String(c.expected));
    }
}

// Lookup ignores case, so "customer" finds the Customer component.
TEST_F(Model, IsProjectClass) {
    AddComponent(QStringLiteral("Customer"), 7);
    EXPECT_TRUE(model->IsProjectClass(QStringLiteral("customer")));
    // With the second argument true, "form" is a project class before any Form component exists;
    // without it, it is not until one is added below.
    EXPECT_TRUE(model->IsProjectClass(QStringLiteral("form"), true));
    EXPECT_FALSE(model->IsProjectClass(QStringLiteral("form")));
    // Blank text and the built-in "Long" are refused even with the flag.
    EXPECT_FALSE(model->IsProjectClass(QStringLiteral("   "), true));
    EXPECT_FALSE(model->IsProjectClass(QStringLiteral("Long"), true));
    AddComponent(QStringLiteral("Form"), 7);
    EXPECT_TRUE(model->IsProjectClass(QStringLiteral("form")));
}

// ListOf keeps a name only when the class exists, so chains are built in dependency order.
TEST_F(Model, StopRecursionRemovesEveryChainThroughTheComponent) {
    // Chain A lists B, B lists T; C asks for D, which does not exist.
    auto t = AddComponent(QStringLiteral("T"), 7);
    auto b = AddComponent(QStringLiteral("B"), 2);
    b->ListOf(QStringLiteral("T"));
    auto a = AddComponent(QStringLiteral("A"), 2);
    a->ListOf(QStringLiteral("B"));
    auto c = AddComponent(QStringLiteral("C"), 2);
    c->ListOf(QStringLiteral("D"));
    ASSERT_EQ(a->ListOf(), QStringLiteral("B"));
    // The missing D leaves C with "List_Data" instead.
    ASSERT_EQ(c->ListOf(), QStringLiteral("List_Data"));

    VXKeyListGeneral candidates;
    candidates.Sorted(false);
    for (const char* name : {"T", "C", "Form", "B", "A"})
        candidates.AddItem(QLatin1String(name));
    // Removes each candidate whose list chain reaches T: T itself, B (lists T) and A (lists B,
    // which lists T). C, whose chain ends at List_Data, and Form, which is no component, stay: 5 -
    // 3 = 2. The list comes back sorted, so C precedes Form.
    model->StopRecursion(QStringLiteral("T"), candidates);
    EXPECT_TRUE(candidates.Sorted());
    EXPECT_EQ(candidates.Count(), 2) << "found although the list is not in key order";
    EXPECT_TRUE(candidates.Exists(QStringLiteral("C")));
    EXPECT_EQ(candidates.Key(1), QStringLiteral("C"));
    EXPECT_EQ(candidates.Key(2), QStringLiteral("Form"));
}

// The name is matched as part of a longer one: "Tre" takes Tree, and Forest goes too because it
// lists Tree, leaving nothing.
TEST_F(Model, StopRecursionMatchesInsideLongerNames) {
    AddComponent(QStringLiteral("Tree"), 7);
    auto forest = AddComponent(QStringLiteral("Forest"), 3);
    forest->ListOf(QStringLiteral("Tree"));
    VXKeyListGeneral candidates;
    candidates.AddItem(QStringLiteral("Forest"));
    candidates.AddItem(QStringLiteral("Tree"));
    model->StopRecursion(QStringLiteral("Tre"), candidates);
    EXPECT_EQ(candidates.Count(), 0);
}

// X and Y list each other, so walking a chain loops unless the walk stops where it started.
TEST_F(Model, StopRecursionEndsOnItemClassesThatHoldEachOther) {
    auto x = AddComponent(QStringLiteral("X"), 2);
    auto y = AddComponent(QStringLiteral("Y"), 2);
    AddComponent(QStringLiteral("Q"), 7);
    x->ListOf(QStringLiteral("Y"));
    y->ListOf(QStringLiteral("X"));
    ASSERT_EQ(x->ListOf(), QStringLiteral("Y"));
    ASSERT_EQ(y->ListOf(), QStringLiteral("X"));
    VXKeyListGeneral candidates;
    for (const char* name : {"Q", "X", "Y"})
        candidates.AddItem(QLatin1String(name));
    // Only Q goes; X and Y stay, and the call returns despite their loop.
    model->StopRecursion(QStringLiteral("Q"), candidates);
    EXPECT_EQ(candidates.Count(), 2) << "only Q's own chain names Q";
    // Y goes, and X with it because it lists Y, so 2 - 2 = 0.
    model->StopRecursion(QStringLiteral("Y"), candidates);
    EXPECT_EQ(candidates.Count(), 0);
}

// Without the second argument nothing is added, as Settings does not use the interface.
TEST_F(Model, SupportComponentsAreAddedOnceAndAnnounced) {
    model->setEventListener(&listener);
    auto base = AddComponent(QStringLiteral("Settings"), 7);
    model->CheckIVXPropertyBagIncluded(*base);
    EXPECT_EQ(model->Count(), 1) << "the component does not use the interface";
    // With true, IVXPropertyBag and VXPropertyBag are added and announced to the listener in that
    // order.
    model->CheckIVXPropertyBagIncluded(*base, true);
    EXPECT_EQ(listener.updated, (QStringList{"IVXPropertyBag", "VXPropertyBag"}));
    const auto bag = model->Item(QStringLiteral("VXPropertyBag"));
    EXPECT_EQ(KindNumber(bag->ClassType()), 5);
    EXPECT_TRUE(bag->NewComponent());
    EXPECT_EQ(model->Item(QStringLiteral("IVXPropertyBag"))->IsVexlane(), Origin::Interface);
    // A second call finds both present: the count stays at 3 and no further names reach the
    // listener.
    model->CheckIVXPropertyBagIncluded(*base, true);
    EXPECT_EQ(model->Count(), 3);
    EXPECT_EQ(listener.updated.size(), 2);
}

// Each component added carries its own back-up object under the same key, found here with a
// lower-case key.
TEST_F(Model, RecordsCarryASeparateBackUp) {
    auto added = AddComponent(QStringLiteral("Orders"), 2);
    const auto backUp = model->ItemBackUp(vb::Variant(QStringLiteral("orders")));
    ASSERT_TRUE(backUp);
    // A distinct object that points back to this model and starts with no members.
    EXPECT_NE(backUp, added);
    EXPECT_EQ(backUp->VXComponentsPtr().lock(), model);
    EXPECT_EQ(backUp->Count(), 0);

    // Err is cleared first so the checks below see only this call's error.
    vb::Err().Clear();
    // An int16_t index finds nothing, although the int32_t index 1 below does; the failure sets
    // Err to ObjectErrorBase + 28500 with source "ItemBackUp".
    EXPECT_FALSE(model->ItemBackUp(vb::Variant(int16_t(1))));
    EXPECT_EQ(vb::Err().Number, vb::ObjectErrorBase + 28500);
    EXPECT_EQ(vb::Err().Description,
              QStringLiteral("There is no item with the vKeyIndex specified.KeyIndex = 1"));
    EXPECT_EQ(vb::Err().Source, QStringLiteral("ItemBackUp"));

    auto replacement = model->NewComponentObject();
    // The two-argument form replaces the back-up at index 1.
    model->ItemBackUp(vb::Variant(int32_t(1)), replacement);
    std::shared_ptr<VXComponent> read;
    // ItemBackUpFn reports success through its result and writes the back-up into read; index 2 is
    // beyond the single item and gives false.
    EXPECT_TRUE(model->ItemBackUpFn(vb::Variant(int32_t(1)), read));
    EXPECT_EQ(read, replacement);
    EXPECT_FALSE(model->ItemBackUpFn(vb::Variant(int32_t(2)), read));
    // CopyItemValue(1, 2) gives the replaced back-up and CopyItemValue(1, 3) the key.
    EXPECT_EQ(model->CopyItemValue(1, 2).asObject(), std::static_pointer_cast<vb::Object>(replacement));
    EXPECT_EQ(model->CopyItemValue(1, 3).toString(), QStringLiteral("Orders"));
}

TEST_F(Model, CopyFromSharesTheComponents) {
    auto added = AddComponent(QStringLiteral("Orders"), 2);
    auto copy = std::make_shared<VXComponents>();
    // CopyFrom shares the component objects and their back-ups rather than making new ones, as the
    // pointer comparisons show.
    copy->CopyFrom(*model);
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_EQ(copy->Item(1), added);
    EXPECT_EQ(copy->ItemBackUp(vb::Variant(int32_t(1))), model->ItemBackUp(vb::Variant(int32_t(1))));
}

TEST_F(Model, VersionComesFromTheListener) {
    auto added = AddComponent(QStringLiteral("Orders"), 7);
    // Without a listener the version is empty.
    EXPECT_EQ(model->VBVersion(), QString());
    model->setEventListener(&listener);
    // The component's version is asked of the model, which asks the listener.
    EXPECT_EQ(added->VBVersion(), QStringLiteral("6.00"));
    // UpDateFormMain is passed on to the listener's UpDatefrmMain.
    model->UpDateFormMain(added);
    EXPECT_EQ(listener.updated, QStringList{"Orders"});
}

// Implemented interfaces.

TEST_F(Model, AddingThePropertyBagInterfaceCopiesItsMembersWithoutPrefix) {
    auto settings = AddComponent(QStringLiteral("Settings"), 7);
    // The PropertyBag interface is copied without a prefix, so its members keep names such as
    // Class_ReadProperties.
    settings->Interface_Add(QStringLiteral("PropertyBag"));
    EXPECT_TRUE(settings->IsImplemented(QStringLiteral("PropertyBag")));
    const auto read = settings->Item(QStringLiteral("Class_ReadProperties"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->IsVexlane(), Origin::Interface);
    // The copy has Interface origin, status 2, a Private Get, is marked new and points back to
    // Settings.
    EXPECT_EQ(read->Status(), 2);
    EXPECT_EQ(read->ScopeGet, Scope::Private);
    EXPECT_TRUE(read->NewComponent());
    EXPECT_EQ(read->VXComponentPtr().lock(), settings);
}

TEST_F(Model, AddingAnInterfacePrefixesItsMembersAndLeavesInternalOnesOut) {
    auto shape = AddInterface(QStringLiteral("IShape"), {"Area", "Name"});
    // Internal members are not handed to implementers.
    shape->Item(QStringLiteral("Name"))->Required(Requirement::Internal);
    auto circle = AddComponent(QStringLiteral("Circle"), 7);
    const int32_t before = circle->Count();
    // Only Area arrives, as IShape_Area; Name is Internal, so the count grows by one.
    circle->Interface_Add(QStringLiteral("IShape"));
    EXPECT_EQ(circle->Count(), before + 1);
    const auto area = circle->Item(QStringLiteral("IShape_Area"));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->ProcedureDeclaration(3),
              QStringLiteral("Private Function IShape_Area(ByVal x As Long) As Long"));
}

// Plain exists but is no interface: nothing is copied or recorded, yet the class is still marked
// changed. An unknown name leaves the class unchanged.
TEST_F(Model, AddingWhatIsNoInterface) {
    AddComponent(QStringLiteral("Plain"), 7);
    auto circle = AddComponent(QStringLiteral("Circle"), 7);
    const int32_t before = circle->Count();
    circle->Changed(false);
    circle->Interface_Add(QStringLiteral("Plain"));
    EXPECT_EQ(circle->Count(), before);
    EXPECT_FALSE(circle->IsImplemented(QStringLiteral("Plain")));
    EXPECT_TRUE(circle->Changed());
    circle->Changed(false);
    circle->Interface_Add(QStringLiteral("Unknown"));
    EXPECT_FALSE(circle->Changed());
}

TEST_F(Model, MemberChangesReachImplementersOfImplementers) {
    // A (member m0) is implemented by the interface B, which is implemented by the class C, so
    // prefixes stack: C holds B_A_m0.
    auto a = AddInterface(QStringLiteral("A"), {"m0"});
    auto b = AddInterface(QStringLiteral("B"), {});
    b->Interface_Add(QStringLiteral("A"));
    auto c = AddComponent(QStringLiteral("C"), 7);
    c->Interface_Add(QStringLiteral("B"));
    ASSERT_TRUE(c->Exists(QStringLiteral("B_A_m0")));

    auto m = AddMethod(*a, QStringLiteral("m"));
    // A new member of A reaches B as A_m and, through B, reaches C as B_A_m.
    model->Interface_MemberChanged(*a, *m);
    EXPECT_TRUE(b->Exists(QStringLiteral("A_m")));
    EXPECT_TRUE(c->Exists(QStringLiteral("B_A_m")));
    // B's only implementer C is no interface, so B is not in use; A, implemented by the interface
    // B, is.
    EXPECT_FALSE(model->Interface_InUse(QStringLiteral("B"))) << "C is no interface";
    EXPECT_TRUE(model->Interface_InUse(QStringLiteral("A")));

    // Removing m from A removes A_m from B and B_A_m from C, while B_A_m0 stays.
    model->Interface_MemberRemove(QStringLiteral("A"), QStringLiteral("m"));
    EXPECT_FALSE(b->Exists(QStringLiteral("A_m")));
    EXPECT_FALSE(c->Exists(QStringLiteral("B_A_m"))) << "the removal passes through the interface B";
    EXPECT_TRUE(c->Exists(QStringLiteral("B_A_m0")));
}

TEST_F(Model, AnInterfaceTakingANewInterfaceHandsItsMembersOn) {
    AddInterface(QStringLiteral("A"), {"m0"});
    auto b = AddInterface(QStringLiteral("B"), {"n0"});
    auto c = AddComponent(QStringLiteral("C"), 7);
    c->Interface_Add(QStringLiteral("B"));
    ASSERT_TRUE(c->Exists(QStringLiteral("B_n0")));
    // B, already implemented by C, taking A passes A's member on to C as B_A_m0, with Interface
    // origin and a Private Get.
    b->Interface_Add(QStringLiteral("A"));
    EXPECT_TRUE(c->Exists(QStringLiteral("B_A_m0")));
    EXPECT_EQ(c->Item(QStringLiteral("B_A_m0"))->IsVexlane(), Origin::Interface);
    EXPECT_EQ(c->Item(QStringLiteral("B_A_m0"))->ScopeGet, Scope::Private);
}

TEST_F(Model, EachPathDeliversItsOwnCopy) {
    // A reaches C along two paths, through B1 and through B2.
    auto a = AddInterface(QStringLiteral("A"), {});
    auto b1 = AddInterface(QStringLiteral("B1"), {});
    auto b2 = AddInterface(QStringLiteral("B2"), {});
    b1->Interface_Add(QStringLiteral("A"));
    b2->Interface_Add(QStringLiteral("A"));
    auto c = AddComponent(QStringLiteral("C"), 7);
    c->Interface_Add(QStringLiteral("B1"));
    c->Interface_Add(QStringLiteral("B2"));
    auto m = AddMethod(*a, QStringLiteral("m"));
    // Each path yields its own copy, named by its own chain of prefixes: B1_A_m and B2_A_m.
    model->Interface_MemberChanged(*a, *m);
    EXPECT_TRUE(c->Exists(QStringLiteral("B1_A_m")));
    EXPECT_TRUE(c->Exists(QStringLiteral("B2_A_m")));
}

TEST_F(Model, InterfacesThatImplementEachOtherEndTheWalk) {
    auto a = AddInterface(QStringLiteral("A"), {"x"});
    auto b = AddInterface(QStringLiteral("B"), {"y"});
    // The implemented lists are filled directly, so A and B implement each other and A also lists
    // itself.
    a->ImplementedList()->AddItem(QStringLiteral("B"));
    b->ImplementedList()->AddItem(QStringLiteral("A"));
    a->ImplementedList()->AddItem(QStringLiteral("A"));

    auto m = AddMethod(*a, QStringLiteral("m"));
    // The change reaches B as A_m but is not carried on from B back to A as B_A_m.
    model->Interface_MemberChanged(*a, *m);
    EXPECT_TRUE(b->Exists(QStringLiteral("A_m")));
    EXPECT_FALSE(a->Exists(QStringLiteral("B_A_m"))) << "the change does not come back to where it started";

    // Copies B's own member y into its implementer A as B_y.
    model->Interface_UpDateAll(*b);
    EXPECT_TRUE(a->Exists(QStringLiteral("B_y")));

    b->Interface_Add(QStringLiteral("A"));
    // Interface_Remove takes B out of A's implemented list.
    a->Interface_Remove(QStringLiteral("B"));
    EXPECT_FALSE(a->IsImplemented(QStringLiteral("B")));
    // Removing x from A leaves B without A_x.
    model->Interface_MemberRemove(QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_FALSE(b->Exists(QStringLiteral("A_x")));
}

TEST_F(Model, RemovingMembersAndInterfaces) {
    auto shape = AddInterface(QStringLiteral("IShape"), {"Area", "Size"});
    auto circle = AddComponent(QStringLiteral("Circle"), 7);
    circle->Interface_Add(QStringLiteral("IShape"));
    // Marks the Size copy as already written, unlike the Area copy.
    circle->Item(QStringLiteral("IShape_Size"))->NewComponent(false);

    // A copy never written is dropped at once.
    model->Interface_MemberRemove(QStringLiteral("IShape"), QStringLiteral("Area"));
    EXPECT_FALSE(circle->Exists(QStringLiteral("IShape_Area"))) << "never written: gone at once";

    circle->Changed(false);
    // The written copy is kept with status 0, the interface is no longer implemented, and the
    // class is marked changed.
    circle->Interface_Remove(QStringLiteral("IShape"));
    ASSERT_TRUE(circle->Exists(QStringLiteral("IShape_Size")));
    EXPECT_EQ(circle->Item(QStringLiteral("IShape_Size"))->Status(), 0) << "written: left for the updater";
    EXPECT_FALSE(circle->IsImplemented(QStringLiteral("IShape")));
    EXPECT_TRUE(circle->Changed());

    circle->Interface_Add(QStringLiteral("IShape"));
    // The model-wide removal detaches IShape from Circle, its implementer.
    model->Interface_Remove(QStringLiteral("IShape"));
    EXPECT_FALSE(circle->IsImplemented(QStringLiteral("IShape")));
}

// VB refuses to implement an interface with a public method or property named with "_", and an
// interface declares every member Public but the private copies of the interfaces it implements itself.
// The "_" in the interface's own name is fine.
TEST_F(Model, InterfaceMembersNamedWithAnUnderscoreAreNamedAndRefused) {
    AddInterface(QStringLiteral("I_Base"), {"Run"});
    auto person = AddComponent(QStringLiteral("C_Person"), 7);
    // The copy I_Base_Run is named with an interface prefix, which this check does not count
    // against the class.
    person->Interface_Add(QStringLiteral("I_Base"));
    ASSERT_TRUE(person->Exists(QStringLiteral("I_Base_Run")));
    person->Interface_Add(QStringLiteral("PropertyBag"));
    ASSERT_TRUE(person->Exists(QStringLiteral("Class_ReadProperties")));
    // Adds a member through AddMethod and then sets its kind, scope and status; status defaults to
    // 1.
    const auto add = [&](const char* name, MemberKind kind, Scope scope, int32_t status = 1) {
        auto member = AddMethod(*person, QString::fromLatin1(name));
        member->MemberType(kind);
        member->UpdateScope(scope);
        member->Status(status);
        return member;
    };
    add("Age_Years", MemberKind::Property, Scope::Public);
    add("Re_Count", MemberKind::Method, Scope::Private);
    add("Last_Seen", MemberKind::Variable, Scope::Friend);
    add("Was_Renamed", MemberKind::Event, Scope::Public);
    add("Old_Name", MemberKind::Property, Scope::Public, 0);
    add("FirstName", MemberKind::Property, Scope::Public);
    // Refused here: the public property, the private method, the Friend variable and the property
    // with status 0. Not refused: the Event, FirstName (no "_"), the Internal Class_Check, and the
    // copies I_Base_Run and Class_ReadProperties.
    add("Class_Check", MemberKind::Method, Scope::Private)->Required(Requirement::Internal);
    // A member switched off in the class is declared again in an interface made from it.
    const QStringList refused = {"Age_Years", "Last_Seen", "Old_Name", "Re_Count"};
    // The names come back in alphabetical order, not in the order they were added.
    EXPECT_EQ(person->UnderscoredInterfaceMembers(), refused);

    auto made = std::make_shared<VXComponent>();
    // Making an interface from the class fails while such names remain, and nothing is added to
    // the model.
    EXPECT_FALSE(model->Interface_AddComponent(made, QStringLiteral("C_Person"), QStringLiteral("I_Person")));
    EXPECT_FALSE(model->Exists(QStringLiteral("I_Person")));
    for (const QString& name : refused)
        person->Remove(name);
    // With them removed, I_Person is made.
    ASSERT_TRUE(model->Interface_AddComponent(made, QStringLiteral("C_Person"), QStringLiteral("I_Person")));
    EXPECT_TRUE(made->Exists(QStringLiteral("I_Base_Run"))) << "a private copy";
    EXPECT_TRUE(made->UnderscoredInterfaceMembers().isEmpty());

    // An interface read back, or made before names were checked, is not implemented, and stays as it is.
    auto earlier = AddInterface(QStringLiteral("I_Legacy"), {"Leg_Count", "Name"});
    // I_Legacy is built directly with Leg_Count, a public member named with "_", so implementing
    // it is refused.
    auto dog = AddComponent(QStringLiteral("Dog"), 7);
    const int32_t before = dog->Count();
    // Dog gains no members and does not record I_Legacy, and I_Legacy's own members stay as they
    // were.
    dog->Interface_Add(QStringLiteral("I_Legacy"));
    EXPECT_FALSE(dog->IsImplemented(QStringLiteral("I_Legacy")));
    EXPECT_EQ(dog->Count(), before);
    EXPECT_EQ(MemberNames(*earlier), (QStringList{"Leg_Count", "Name"}));
    // I_Person, which passed the check, is implemented: Dog gains I_Person_FirstName.
    dog->Interface_Add(QStringLiteral("I_Person"));
    EXPECT_TRUE(dog->Exists(QStringLiteral("I_Person_FirstName")));
}

TEST_F(Model, AddInterfaceComponents) {
    auto list = AddComponent(QStringLiteral("Orders"), 2);
    list->ListOf(QStringLiteral("Orders"));
    // Origin 0, used below as a base that is refused.
    auto plain = AddComponent(QStringLiteral("Foreign"), 7, 0);

    auto fromKind = std::make_shared<VXComponent>();
    // The base may be a kind name in any case; the interface joins the model under the new name.
    ASSERT_TRUE(model->Interface_AddComponent(fromKind, QStringLiteral("vxqueue"), QStringLiteral("IQueue")));
    EXPECT_EQ(model->Item(QStringLiteral("IQueue")), fromKind);
    // It gets kind 4 and Interface origin, keeps the base text as given, and has its ListOf
    // cleared.
    EXPECT_EQ(KindNumber(fromKind->ClassType()), 4);
    EXPECT_EQ(fromKind->IsVexlane(), Origin::Interface);
    EXPECT_EQ(fromKind->BaseOn(), QStringLiteral("vxqueue"));
    EXPECT_EQ(fromKind->ListOf(), QString());
    EXPECT_FALSE(fromKind->Exists(QStringLiteral("SortBy"))) << "internal members are dropped";
    // Add, like the other members kept, becomes Standard with status 1 and Interface origin.
    EXPECT_EQ(fromKind->Item(QStringLiteral("Add"))->Required(), Requirement::Standard);
    EXPECT_EQ(fromKind->Item(QStringLiteral("Add"))->Status(), 1);
    EXPECT_EQ(fromKind->Item(QStringLiteral("Add"))->IsVexlane(), Origin::Interface);

    auto fromClass = std::make_shared<VXComponent>();
    // A project list class as base keeps Required on its Key member and also loses its ListOf.
    ASSERT_TRUE(
        model->Interface_AddComponent(fromClass, QStringLiteral("Orders"), QStringLiteral("IOrders")));
    EXPECT_EQ(fromClass->Item(QStringLiteral("Key"))->Required(), Requirement::Required);
    EXPECT_EQ(fromClass->ListOf(), QString());

    auto refused = std::make_shared<VXComponent>();
    // Foreign is refused and is not added to the model.
    EXPECT_FALSE(
        model->Interface_AddComponent(refused, QStringLiteral("Foreign"), QStringLiteral("IForeign")));
    // Refused: "iorders" differs from the existing IOrders only in case.
    EXPECT_FALSE(model->Interface_AddComponent(refused, QStringLiteral("VXList"), QStringLiteral("iorders")));
    EXPECT_FALSE(model->Exists(QStringLiteral("IForeign")));
    (void)plain;
}

// A copy that Interface_Add makes and an interface made from a class take the accessors their types
// allow as they are made, so that their member lists show what is written: a property of a class of
// the model that was given a Let has a Set instead.
TEST_F(Model, InterfaceMembersAreFittedAsTheyAreMade) {
    // Circle is a class of the model with origin 1, the type of the Owner property added below.
    AddComponent(QStringLiteral("Circle"), 7, 1);
    // Adds an Owner property of type Circle with the given origin to the owner.
    const auto addOwner = [](VXComponent& owner, Origin origin) {
        auto member = owner.NewMemberObject();
        member->NewMemberInit(QStringLiteral("Owner"), QString(), Requirement::Free, 1, MemberKind::Property,
                              QString(), QStringLiteral("Circle"), 0, 1, Scope::Public, true, 1,
                              Scope::Public, true, 0, Scope::Public, true, 0, Scope::Public, true, false,
                              origin);
        owner.AddItem(member, member->MemberName());
    };
    addOwner(*AddInterface(QStringLiteral("IShape"), {}), Origin::Interface);
    addOwner(*AddComponent(QStringLiteral("Base"), 7, 1), Origin::Generated);
    // Two ways of making a member from Owner; each lambda returns the member made.
    const struct {
        const char* name;
        std::function<std::shared_ptr<VXMember>()> make;
    } rows[] = {
        {"a copy made by Interface_Add",
         [&] {
             const auto square = AddComponent(QStringLiteral("Square"), 7, 1);
             square->Interface_Add(QStringLiteral("IShape"));
             return square->Item(QStringLiteral("IShape_Owner"));
         }},
        {"an interface made from a class",
         [&] {
             const auto made = std::make_shared<VXComponent>();
             EXPECT_TRUE(
                 model->Interface_AddComponent(made, QStringLiteral("Base"), QStringLiteral("IBase")));
             return made->Item(QStringLiteral("Owner"));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row runs inside its trace, so a failure names the way it was made.
        const auto owner = row.make();
        ASSERT_TRUE(owner);
        // Both ways end with the Let turned into a Set.
        EXPECT_EQ(owner->HasMemberLet, 0);
        EXPECT_EQ(owner->HasMemberSet, 1);
    }
}

// The enums and record types the project declares are read again whenever they may have changed: a
// class module of the model's own comes to or leaves the model (the private record of a generated list
// is no project type), the project's modules change, or the model is linked to another project. The two
// projects are made alike, so that their change counts agree when the model moves from one to the other.
// The stamp an unchanged class is fitted against moves with each answer that changed (a record of a
// class module moved into a standard module among them, whose procedures become Friend), and with
// each name that may qualify a type, and stays where a change of the project left every answer as it
// was.
TEST_F(Model, DeclaredTypesAreReadAgainWheneverTheyMayHaveChanged) {
    using modVexlaneMain::TypeCode;
    // A project with a standard module declaring a Public record of the given name, a class
    // KLOther whose first line is the add-in's header followed by a private record, and a class
    // CMoved with a private record TMoved.
    const auto makeProject = [](const QString& record) {
        auto project = VBIDE::VBProject::New();
        auto types = project->VBComponents()->Add(VBIDE::ComponentType::StdModule);
        types->setName(QStringLiteral("modTypes"));
        types->CodeModule()->AddFromString(
            QStringLiteral("Public Type %1\r\n    Day As Long\r\nEnd Type").arg(record));
        auto list = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
        list->setName(QStringLiteral("KLOther"));
        list->CodeModule()->AddFromString(
            QStringLiteral("'//Warning - DO NOT Remove - Vexlane Class:2:1:\r\n"
                           "Private Type KLOtherUdt\r\n    Day As Long\r\nEnd Type"));
        auto users = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
        users->setName(QStringLiteral("CMoved"));
        users->CodeModule()->AddFromString(
            QStringLiteral("Private Type TMoved\r\n    Day As Long\r\nEnd Type"));
        return project;
    };
    const auto first = makeProject(QStringLiteral("TFirst"));
    const auto second = makeProject(QStringLiteral("TSecond"));
    // The model now reads its declared types from the first project.
    model->VBProjectPtr(first);
    // Gives the 1-based index of a key, or 0 when absent; re-keying below works by index.
    const auto position = [&](const QString& key) {
        for (int32_t i = 1; i <= model->Count(); ++i)
            if (model->Key(i) == key)
                return i;
        return 0;
    };
    // record is the record code; none, left empty, means the name is no project type.
    const std::optional<TypeCode> record = TypeCode::ProjectRecord, none;
    // Each step names a type, the code expected before and after its change, and whether the stamp
    // moves, which it does unless stampMoves is set false.
    const struct {
        const char* what;
        const char* name;
        std::optional<TypeCode> before, after;
        std::function<void()> change;
        bool stampMoves = true;
    } steps[] = {
        {"a generated list read into the model", "KLOtherUdt", record, none,
         [&] { model->ReadClass(*first->VBComponents()->Item(QStringLiteral("KLOther"))); }},
        {"that class re-keyed", "KLOtherUdt", none, record,
         [&] { model->Key(position(QStringLiteral("KLOther")), QStringLiteral("KLKept")); }},
        {"re-keyed back", "KLOtherUdt", record, none,
         [&] { model->Key(position(QStringLiteral("KLKept")), QStringLiteral("KLOther")); }},
        {"replaced by a class of the user's", "KLOtherUdt", none, record,
         [&] {
             // A class with Not_Vexlane origin replacing KLOther makes KLOtherUdt a project type
             // again.
             auto users = model->NewComponentObject();
             users->ClassTypeInitialize(ClassType(7));
             users->IsVexlane(Origin::Not_Vexlane);
             model->Item(vb::Variant(QStringLiteral("KLOther")), users);
         }},
        {"another project asked for", "TSecond", none, record,
         [&] {
             // The change counts agree before the switch, so only the switch itself can make the
             // model read again.
             ASSERT_EQ(first->Changes(), second->Changes());
             model->VBProjectPtr(second);
         }},
        {"an enum added to a module of that project", "eShade", none, TypeCode::Long,
         [&] {
             // An enum in modTypes is found with the Long code.
             second->VBComponents()
                 ->Item(QStringLiteral("modTypes"))
                 ->CodeModule()
                 ->InsertLines(1, QStringLiteral("Public Enum eShade\r\n    Light = 1\r\nEnd Enum"));
         }},
        {"a comment added to that module", "eShade", TypeCode::Long, TypeCode::Long,
         [&] {
             // Only a comment: eShade keeps its code, and this is the one step whose stamp stays
             // put.
             second->VBComponents()
                 ->Item(QStringLiteral("modTypes"))
                 ->CodeModule()
                 ->InsertLines(1, QStringLiteral("' shades of the page"));
         },
         false},
        {"a class of the user's added to the model", "CUsers", none, TypeCode::Object,
         [&] { model->AddItem(model->NewComponentObject(), QStringLiteral("CUsers")); }},
        {"that class renamed", "CUsers", TypeCode::Object, none,
         [&] { model->Key(position(QStringLiteral("CUsers")), QStringLiteral("CPeople")); }},
        {"that class removed", "CPeople", TypeCode::Object, none,
         [&] { model->Remove(QStringLiteral("CPeople")); }},
        {"a record type moved from a class module into a .bas", "TMoved", record, record,
         [&] {
             // TMoved is added to the standard module and the class module's code is deleted, so
             // the name stays a record throughout.
             const auto modules = second->VBComponents();
             modules->Item(QStringLiteral("modTypes"))
                 ->CodeModule()
                 ->InsertLines(1, QStringLiteral("Public Type TMoved\r\n    Day As Long\r\nEnd Type"));
             const auto code = modules->Item(QStringLiteral("CMoved"))->CodeModule();
             code->DeleteLines(1, code->CountOfLines());
         }},
        {"a module renamed", "modTypes.TSecond", none, none,
         [&] {
             // The qualified name is no type code before or after the rename.
             second->VBComponents()->Item(QStringLiteral("modTypes"))->setName(QStringLiteral("modDays"));
         }},
        {"a module added", "modDays.TSecond", none, none,
         [&] {
             // Adding a module gives no new type, but the stamp moves anyway.
             second->VBComponents()->Add(VBIDE::ComponentType::StdModule)->setName(QStringLiteral("modMore"));
         }},
        {"the model cleared", "KLOther", TypeCode::Object, none, [&] { model->Clear(); }},
    };
    // ASSERT on the starting value stops the sequence at the first wrong start, since each step
    // builds on the one before.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const QString name = QLatin1String(step.name);
        ASSERT_EQ(model->ProjectTypeCode(name), step.before);
        // The stamp is taken before the change and compared after it.
        const VXTypesStamp stamp = model->TypesNow();
        step.change();
        EXPECT_EQ(model->ProjectTypeCode(name), step.after);
        EXPECT_EQ(model->TypesNow() != stamp, step.stampMoves);
    }
    // The first project's record is no longer known, as the model reads only the project it is now
    // linked to.
    EXPECT_EQ(model->ProjectTypeCode(QStringLiteral("TFirst")), none);
}

// A block's head is found in each form VB takes, whatever its case and spacing, and nowhere else: not
// behind a longer first word, in a comment, or below the declarations section.
TEST_F(Model, DeclaredTypesAreFoundInEveryFormOfTheirHead) {
    using modVexlaneMain::TypeCode;
    // value and record are the codes for enums and records; none, left empty, means not found.
    const std::optional<TypeCode> value = TypeCode::Long, record = TypeCode::ProjectRecord, none;
    const struct {
        const char* line;
        const char* name;
        std::optional<TypeCode> code;
    } rows[] = {
        {"Enum eBare", "eBare", value},
        {"  Public   Enum eSpaced", "eSpaced", value},
        {"\tPrivate Type tTabbed", "tTabbed", record},
        {"Global Enum eGlobal", "eGlobal", value},
        {"friend type tLower", "tLower", record},
        {"PUBLIC ENUM eUpper", "eUpper", value},
        {"Publicity Enum eLonger", "eLonger", none},
        {"Dim Type_Of As Long", "Of", none},
        {"' Enum eComment", "eComment", none},
    };
    // Joins every row into one module text, closing each block expected to be found with End Type
    // or End Enum as its code shows.
    QString code;
    for (const auto& row : rows) {
        code += QString::fromUtf8(row.line) + QStringLiteral("\r\n");
        if (row.code)
            code += row.code == record ? QStringLiteral("End Type\r\n") : QStringLiteral("End Enum\r\n");
    }
    // eBelow comes after a Sub, below the declarations section, so it must not be found.
    code += QStringLiteral("Sub A()\r\nEnd Sub\r\nEnum eBelow\r\nEnd Enum");
    const auto project = VBIDE::VBProject::New();
    const auto module = project->VBComponents()->Add(VBIDE::ComponentType::StdModule);
    module->setName(QStringLiteral("modTypes"));
    module->CodeModule()->AddFromString(code);
    // The add-in's own list is its module whatever the case of its name, and declares no project type.
    const auto list = project->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
    list->setName(QStringLiteral("KLList"));
    list->CodeModule()->AddFromString(QStringLiteral("Private Type KLListUdt\r\n    Day As Long\r\nEnd Type"));
    // The model's component KLLIST differs from the module KLList only in case, and KLListUdt is
    // still no project type.
    AddComponent(QStringLiteral("KLLIST"), 2, 1);
    model->VBProjectPtr(project);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(model->ProjectTypeCode(QString::fromUtf8(row.name)), row.code);
    }
    EXPECT_EQ(model->ProjectTypeCode(QStringLiteral("eBelow")), none);
    EXPECT_EQ(model->ProjectTypeCode(QStringLiteral("KLListUdt")), none);
    // tTabbed was declared Private Type in a standard module, and the lookup ignores case.
    EXPECT_TRUE(model->IsModuleRecord(QStringLiteral("TTABBED"))) << "a record of a standard module in any case";
}

} // namespace
