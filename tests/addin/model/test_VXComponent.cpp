/*
 * Checks VXComponent, the model of one class: a keyed list of VXMember objects that belongs to a
 * VXComponents model, with a numeric class kind that decides its standard members, BaseOn, origin
 * and list settings. The fixture builds components through the model's NewComponentObject and
 * members through the owner's NewMemberObject, so each links back to its parent. Kinds are written
 * as plain numbers converted with ClassType. The tables pair each kind with the members, counts
 * and field values ClassTypeInitialize must produce. Message boxes go to a scripted service so
 * notices can be counted, and FailingComponent throws from inside to show how the update helpers
 * re-raise errors.
 */
#include "addin/model/design/VXComponent.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Component : public ::testing::Test {
protected:
    // Each test gets a fresh model with "Orders", a kind 0 component, already registered in it.
    void SetUp() override {
        model = std::make_shared<VXComponents>();
        component = AddComponent(QStringLiteral("Orders"), 0);
    }

    // Creating through the model gives the component its link back to the model. Registering it
    // under its name lets model lookups, such as those behind ListOf and ClassTypeEx, find it.
    std::shared_ptr<VXComponent> AddComponent(const QString& name, int32_t kind) {
        auto added = model->NewComponentObject();
        added->ClassTypeInitialize(ClassType(kind));
        added->ComponentName(name);
        model->AddItem(added, name);
        return added;
    }

    // The default memberType 2 is a kind ClassMember accepts as a property, as
    // MemberTestsAndStandardInterface shows. The member is added under its name so Item and Exists
    // can find it.
    std::shared_ptr<VXMember> AddMember(VXComponent& owner, const QString& name, const QString& returnType,
                                        int32_t memberType = 2) {
        auto member = owner.NewMemberObject();
        member->MemberName(name);
        member->ReturnType(returnType);
        member->MemberType(static_cast<MemberKind>(memberType));
        owner.AddItem(member, name);
        return member;
    }

    static QStringList MemberNames(VXComponent& owner) {
        QStringList names;
        for (int32_t i = 1; i <= owner.Count(); ++i)
            names << owner.Key(i);
        return names;
    }

    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    // Declared after boxes because its initializer reads boxes, and members are initialized in
    // declaration order.
    testsupport::AddInProcessState state{{.boxes = boxes}};
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
};

TEST_F(Component, ClearSetsTheDefaultsAndKeepsNameAndOwner) {
    // Kind 1 fills in standard members, and the lines below set values for Clear to wipe.
    component->ClassTypeInitialize(ClassType(1));
    component->Description(QStringLiteral("d"));
    component->Comment(true);
    component->ImplementedList()->AddItem(QStringLiteral("IFoo"));
    component->CodeLines()->pTxt(0, QStringLiteral("x"));
    component->Clear();
    EXPECT_EQ(component->Count(), 0);
    // Clear puts the kind back to 0 and empties members, the implemented list and the code lines,
    // but keeps the name and the weak link to the model.
    EXPECT_EQ(KindNumber(component->ClassType()), 0);
    EXPECT_EQ(component->BaseOn(), QString());
    EXPECT_EQ(component->Description(), QString());
    EXPECT_FALSE(component->Comment());
    EXPECT_TRUE(component->ListCompare());
    EXPECT_FALSE(component->ListDescending());
    EXPECT_TRUE(component->ListSorted());
    EXPECT_TRUE(component->ListUnique());
    EXPECT_TRUE(component->NewComponent());
    EXPECT_EQ(component->ListDef(), QStringLiteral("Item"));
    EXPECT_EQ(component->ListDefAs(), QStringLiteral("Item As Variant"));
    EXPECT_EQ(component->ListKey(), QStringLiteral("Key"));
    EXPECT_EQ(component->ListKeyAs(), QStringLiteral("Key As String"));
    EXPECT_EQ(component->ListOf(), QString());
    EXPECT_EQ(component->ImplementedList()->Count(), 0);
    EXPECT_EQ(component->CodeLines()->Count(), 0);
    EXPECT_EQ(component->ComponentName(), QStringLiteral("Orders"));
    EXPECT_EQ(component->VXComponentsPtr().lock(), model);
    EXPECT_FALSE(component->Changed());
    EXPECT_TRUE(component->Sorted());
    EXPECT_TRUE(component->Unique());
    // Unlike VXCodeLines, the component's own member list is sorted and unique with Compare 1.
    // Under that comparison "zeta" and "Zeta" collide in CopyFromIsDeepAndKeepsOwnLinks.
    EXPECT_EQ(component->Compare(), 1);
}

TEST_F(Component, KindAndOriginRules) {
    struct Case {
        int32_t kind;
        const char* baseOn;
    };
    // BaseOn follows from the kind alone: for example kind 3 gives "VXList", and kind 9 gives an
    // empty string.
    const Case kinds[] = {
        {0, "Not_Vexlane"}, {3, "VXList"}, {6, "IVXPropertyBag"}, {8, "PropertyBag"}, {9, ""}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.kind);
        component->ClassType(ClassType(c.kind));
        EXPECT_EQ(component->BaseOn(), QLatin1String(c.baseOn));
    }
    // IsVexlane keeps only 1 and 2. Any other written value, such as 5 or -1, is stored as 0.
    for (const auto& [written, stored] : {std::pair{5, 0}, {-1, 0}, {2, 2}, {1, 1}}) {
        component->IsVexlane(static_cast<Origin>(written));
        EXPECT_EQ(OriginNumber(component->IsVexlane()), stored);
    }
}

TEST_F(Component, ChangedWrittenEitherWayMarksTheModel) {
    model->Changed(false);
    // Even writing false marks the model as changed, so any write to the component's Changed sets
    // the model's flag.
    component->Changed(false);
    EXPECT_FALSE(component->Changed());
    EXPECT_TRUE(model->Changed());
}

TEST_F(Component, ListOfRules) {
    // Registers Customer as a kind 7 class in the model, so ListOf can resolve that name.
    AddComponent(QStringLiteral("Customer"), 7);
    struct Case {
        const char* name;
        int32_t kind;
        bool withOwner;
        const char* itemType;
        const char* written;
        const char* listOf;
        const char* itemAfter;
    };
    // Kinds 7 and 6 clear ListOf whatever is written, and kind 8 keeps any text. For list kinds,
    // an accepted name becomes the Item member's return type. Without a model, without an Item
    // member, or with "Nothing", ListOf falls back to List_Data. "Nothing" resets an Item typed as
    // a class to Variant but leaves a Long alone.
    const Case cases[] = {
        {"class kind keeps none", 7, true, nullptr, "Customer", "", nullptr},
        {"property-bag interface keeps any", 8, true, nullptr, "Anything", "Anything", nullptr},
        {"interface kind keeps none", 6, true, nullptr, "Customer", "", nullptr},
        {"list without model", 2, false, "Variant", "Customer", "List_Data", "Variant"},
        {"project class", 2, true, "Variant", "Customer", "Customer", "Customer"},
        {"object type", 3, true, "Variant", "form", "form", "form"},
        {"project class, no Item", 2, true, nullptr, "Customer", "List_Data", nullptr},
        {"no class resets a class item", 9, true, "Customer", "Nothing", "List_Data", "Variant"},
        {"no class keeps a value item", 2, true, "Long", "Nothing", "List_Data", "Long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // withOwner false builds a component with no model to look names up in.
        auto target = c.withOwner ? model->NewComponentObject() : std::make_shared<VXComponent>();
        target->ClassType(ClassType(c.kind));
        if (c.itemType)
            AddMember(*target, QStringLiteral("Item"), QLatin1String(c.itemType));
        target->ListOf(QLatin1String(c.written));
        EXPECT_EQ(target->ListOf(), QLatin1String(c.listOf));
        if (c.itemAfter) {
            // The lookup by "item" finds the member "Item", so member names are matched regardless
            // of case.
            EXPECT_EQ(target->Item(QStringLiteral("item"))->ReturnType(), QLatin1String(c.itemAfter));
        }
    }
}

TEST_F(Component, ClassTypeExOfMembers) {
    // Shape is a kind 6 component whose only member is Area. That lets Shape_Area resolve while
    // Shape_Note does not.
    AddMember(*AddComponent(QStringLiteral("Shape"), 6), QStringLiteral("Area"), QStringLiteral("Double"));
    component->ClassType(ClassType(2));
    component->ImplementedList()->AddItem(QStringLiteral("Shape"));
    component->ImplementedList()->AddItem(QStringLiteral("Missing"));
    struct Case {
        const char* member;
        int32_t kind;
    };
    // Shape has an Area and no Note: Shape_Note is the list's own member, named like a copy.
    const Case cases[] = {
        {"ivxpropertybag_ClassName", 6}, {"PropertyBagData", 8}, {"Class_ReadProperties", 8},
        {"Class_InitProperties", 8},     {"Shape_Area", 6},      {"Shape_Note", 2},
        {"ShapeArea_X", 2},              {"Missing_Member", 2},  {"Other_Member", 2},
        {"Plain", 2},
    };
    // A loose member used only to carry the name being classified.
    VXMember probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        probe.MemberName(QLatin1String(c.member));
        EXPECT_EQ(KindNumber(component->ClassTypeEx(probe)), c.kind);
    }
    // Without a model, Shape cannot be looked up, so Shape_Area gets the component's own kind 4.
    auto loose = std::make_shared<VXComponent>();
    loose->ClassType(ClassType(4));
    loose->ImplementedList()->AddItem(QStringLiteral("Shape"));
    probe.MemberName(QStringLiteral("Shape_Area"));
    EXPECT_EQ(loose->ClassTypeEx(probe), ClassType::VXQueue) << "without a model the component's own kind";
}

TEST_F(Component, CopyItemValueNumbers) {
    // Kind 2 supplies standard members, so index 1 exists. NoSuchClass is not in the model, so
    // ListOf falls back to List_Data, which ItemNumber 16 then reports.
    component->ClassTypeInitialize(ClassType(2));
    component->Description(QStringLiteral("desc"));
    component->ListOf(QStringLiteral("NoSuchClass"));
    // At index 0, ItemNumber picks a component field: 1 is Description, 4 is the kind as a number,
    // 16 is ListOf, and 22 is the implemented-list object itself. 23 gives Empty.
    EXPECT_EQ(component->CopyItemValue(0, 1).toString(), QStringLiteral("desc"));
    EXPECT_EQ(component->CopyItemValue(0, 4).toLong(), 2);
    EXPECT_EQ(component->CopyItemValue(0, 16).toString(), QStringLiteral("List_Data"));
    EXPECT_EQ(component->CopyItemValue(0, 22).asObject(),
              std::dynamic_pointer_cast<vb::Object>(component->ImplementedList()));
    EXPECT_TRUE(component->CopyItemValue(0, 23).isEmpty());
    // At a member index, 2 gives the key, 1 the member object and 3 Empty. An index past Count
    // gives Empty.
    EXPECT_EQ(component->CopyItemValue(1, 2).toString(), component->Key(1));
    EXPECT_EQ(component->CopyItemValue(1, 1).asObject(),
              std::static_pointer_cast<vb::Object>(component->Item(1)));
    EXPECT_TRUE(component->CopyItemValue(1, 3).isEmpty());
    EXPECT_TRUE(component->CopyItemValue(component->Count() + 1, 1).isEmpty());
}

TEST_F(Component, CopyFromIsDeepAndKeepsOwnLinks) {
    component->ClassTypeInitialize(ClassType(2));
    component->ListOf(QStringLiteral("Orders"));
    component->ImplementedList()->AddItem(QStringLiteral("IFoo"));
    auto twin = AddMember(*component, QStringLiteral("zeta"), QStringLiteral("Long"));
    // Unique is turned off so that "Zeta", which differs from "zeta" only in case, can be added
    // beside it.
    component->Unique(false);
    AddMember(*component, QStringLiteral("Zeta"), QStringLiteral("Date"));
    component->Unique(true);

    auto copy = std::make_shared<VXComponent>();
    // This code line shows that CopyFrom clears the copy's code lines rather than keeping or
    // copying them.
    copy->CodeLines()->pTxt(0, QStringLiteral("kept?"));
    copy->CopyFrom(*component);
    EXPECT_EQ(copy->Count(), component->Count()) << "members of equal names are all copied";
    EXPECT_TRUE(copy->Changed());
    EXPECT_EQ(copy->ComponentName(), QStringLiteral("Orders"));
    EXPECT_EQ(copy->ListOf(), QStringLiteral("List_Data")) << "callers set the item class afterwards";
    // The copy has no model, which is also why its ListOf falls back to List_Data.
    EXPECT_TRUE(copy->VXComponentsPtr().expired());
    EXPECT_EQ(copy->CodeLines()->Count(), 0);
    EXPECT_TRUE(copy->IsImplemented(QStringLiteral("ifoo")));
    EXPECT_NE(copy->Item(QStringLiteral("Item")), component->Item(QStringLiteral("Item")));
    EXPECT_EQ(copy->Item(QStringLiteral("Item"))->VXComponentPtr().lock(), copy);
    // Changing the source's member after the copy shows the members were cloned, not shared.
    twin->ReturnType(QStringLiteral("Double"));
    for (int32_t i = 1; i <= copy->Count(); ++i)
        EXPECT_NE(copy->Item(i)->ReturnType(), QStringLiteral("Double")) << "the copy's members are its own";
}

TEST_F(Component, MemberTestsAndStandardInterface) {
    component->ClassTypeInitialize(ClassType(7));
    int32_t classMemberIndex = 0;
    // BaseOn "Class_Data" on a property makes the member count as a class member.
    auto data = AddMember(*component, QStringLiteral("Name"), QStringLiteral("String"));
    data->BaseOn(QStringLiteral("Class_Data"));
    component->Exists(QStringLiteral("Name"), classMemberIndex);
    EXPECT_TRUE(component->ClassMember(classMemberIndex));
    data->MemberType(MemberKind::Method);
    EXPECT_FALSE(component->ClassMember(classMemberIndex)) << "properties only";
    int32_t changedIndex = 0;
    component->Exists(QStringLiteral("Changed"), changedIndex);
    EXPECT_TRUE(component->StdClassMember(changedIndex));
    // 0 is not a member position, so the test is false.
    EXPECT_FALSE(component->StdClassMember(0));
    EXPECT_FALSE(component->ListDataMember(component->Count() + 1));
    EXPECT_TRUE(component->Has_StdInterface(ClassType(7)));
    EXPECT_FALSE(component->Has_StdInterface(ClassType(6)));
    // Adding the three IVXPropertyBag methods as member type 1 is what makes Has_StdInterface
    // report kind 8.
    for (const char* name :
         {"IVXPropertyBag_InitProperties", "IVXPropertyBag_ReadProperties", "IVXPropertyBag_WriteProperties"})
        AddMember(*component, QLatin1String(name), QString(), 1);
    EXPECT_TRUE(component->Has_StdInterface(ClassType(8)));
    EXPECT_FALSE(component->Has_StdInterface(ClassType(6)));
}

TEST_F(Component, ClearFlagsAndHelpTexts) {
    // Kind 3 supplies standard members, so Item(1) exists for the flag test.
    component->ClassTypeInitialize(ClassType(3));
    component->Item(1)->Flag(true);
    component->ClearFlags();
    EXPECT_FALSE(component->Item(1)->Flag());
    // A help file name set on the model is read through both the component and its members. A
    // component without a model reports an empty name.
    model->HelpFileName(QStringLiteral("help.hlp"));
    EXPECT_EQ(component->HelpFileName(), QStringLiteral("help.hlp"));
    EXPECT_EQ(component->Item(1)->HelpFileName(), QStringLiteral("help.hlp"));
    VXComponent loose;
    EXPECT_EQ(loose.HelpFileName(), QString());
    EXPECT_EQ(loose.VBVersion(), QString());
}

// Standard members.

struct KindRow {
    // The numeric class kind passed to ClassTypeInitialize.
    int32_t kind;
    // The kind's own standard members, excluding the shared ones added by the flags below.
    std::vector<const char*> own; // in the order they are created
    // When set, the kind also gets every kClassMembers name plus CopyItemValue.
    bool classMembers;
    // When set, the kind also gets SetDataMembersToNull.
    bool listMembers;
    // Total member count, asserted against the names built from the other fields.
    int32_t count;
    // Expected origin number for the component and each of its members.
    int32_t isVexlane;
    // Expected value of both ListSorted and ListUnique for the kind.
    bool listSorted;
};

// The ten members shared by every kind whose classMembers flag is set.
const std::vector<const char*> kClassMembers = {
    "Changed",  "ClassName",    "Class_Initialize", "Class_Terminate", "Clear",
    "CopyFrom", "ClassDebugID", "DoRaiseError",     "DoVariantNull",   "SetClassMembersToNull"};

// clang-format off
const KindRow kKinds[] = {
    {0, {}, false, false, 0, 0, true},
    {1,
     {"Add", "Compare", "Count", "Descending", "BinaryExists", "Exists", "Granularity", "Head", "Item", "Key", "NewEnum",
      "Remove", "RemoveHead", "RemoveTail", "Sort", "SortBy", "Sorted", "Tail", "Unique", "HashCodeCalc",
      "HashTableIndex", "HashTableReBuild", "HashIndex", "HashCode"},
     true, true, 36, 1, false},
    {2,
     {"Add", "Compare", "Count", "Descending", "Exists", "Granularity", "Head", "Item", "Key", "NewEnum", "Remove",
      "RemoveHead", "RemoveTail", "Sort", "SortBy", "Sorted", "Tail", "Unique"},
     true, true, 30, 1, true},
    {3,
     {"Add", "Compare", "Count", "Descending", "Exists", "Granularity", "Head", "Item", "Remove", "RemoveHead",
      "RemoveTail", "Sort", "SortBy", "Sorted", "Tail", "Unique"},
     true, true, 28, 1, true},
    {4,
     {"Add", "Compare", "Count", "Descending", "Head", "Granularity", "Item", "Remove", "RemoveHead", "RemoveTail", "Sort",
      "SortBy", "Sorted", "Tail"},
     true, true, 26, 1, false},
    {5,
     {"Add", "Count", "Exists", "Granularity", "Item", "Key", "NewEnum", "Remove", "Sorted", "Unique", "Contents",
      "ObjName", "PropIsObject", "GetIVXPropertyBag", "ReadProperty", "WriteProperty"},
     true, true, 28, 1, true},
    {6, {"ClassName", "InitProperties", "ParentObject", "ReadProperties", "WriteProperties"}, false, false, 5, 2, true},
    {7, {}, true, false, 11, 1, true},
    {8, {"Class_ReadProperties", "Class_WriteProperties"}, false, false, 2, 2, true},
    {9, {}, true, true, 12, 1, true},
    {12, {}, false, false, 0, 0, true},
};
// clang-format on

TEST_F(Component, StandardMembersOfEveryKind) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.kind);
        // Clearing the model's flag first proves that each re-initialization marks the model as
        // changed again.
        model->Changed(false);
        // The same component is re-initialized for every row. The exact member comparison shows
        // the previous kind's members are replaced.
        component->ClassTypeInitialize(ClassType(row.kind));
        QStringList expected;
        for (const char* name : row.own)
            expected << QLatin1String(name);
        if (row.classMembers)
            for (const char* name : kClassMembers)
                expected << QLatin1String(name);
        if (row.listMembers)
            expected << QStringLiteral("SetDataMembersToNull");
        if (row.classMembers)
            expected << QStringLiteral("CopyItemValue");
        // Keeps the table consistent: kind 2 has 18 own members, plus 10 class members,
        // SetDataMembersToNull and CopyItemValue, which makes 30.
        ASSERT_EQ(expected.size(), row.count);
        // Members are kept in name order regardless of case, so the expected list is sorted the
        // same way.
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(MemberNames(*component), expected) << "kept in name order";
        EXPECT_EQ(OriginNumber(component->IsVexlane()), row.isVexlane);
        EXPECT_EQ(component->ListSorted(), row.listSorted);
        EXPECT_EQ(component->ListUnique(), row.listSorted);
        EXPECT_TRUE(component->Changed());
        EXPECT_TRUE(model->Changed());
        EXPECT_TRUE(component->NewComponent());
        for (int32_t i = 1; i <= component->Count(); ++i) {
            // Every standard member carries the component's origin and links back to this
            // component.
            EXPECT_EQ(OriginNumber(component->Item(i)->IsVexlane()), row.isVexlane);
            EXPECT_EQ(component->Item(i)->VXComponentPtr().lock(), component);
        }
    }
}

// Every field of a few rows, as the member table gives them.
TEST_F(Component, StandardMemberFields) {
    // Each of get, let, set and fn holds {Has flag, scope number, enabled} for that procedure
    // form, in the order compared below.
    struct Case {
        int32_t kind;
        const char* name;
        const char* baseOn;
        int32_t required, status, memberType;
        const char* arguments;
        const char* returnType;
        int32_t keyDef;
        int32_t get[3], let[3], set[3], fn[3];
        bool cannotEditRet;
    };
    // clang-format off
    const Case cases[] = {
        {1, "Add", "Add", 2, 2, 1,
         "*Item?, Optional *Key?, Optional Before As Variant, Optional After As Variant, "
         "Optional ByVal Index As Long = 0, Optional bvbError As Boolean = False",
         "Variant", 0, {1, 2, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, true},
        {1, "Exists", "HashExists", 3, 2, 1, "ByVal vKeyIndex As Variant, Optional Index As Long", "*Boolean", 0,
         {1, 2, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, true},
        {1, "Key", "Key", 3, 2, 2, "ByVal Index As Long", "String", 1, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}, {0, 1, 0}, false},
        {2, "Exists", "BinaryExists", 3, 2, 1, "ByVal *Key?, Optional Index As Long", "*Boolean", 0, {1, 2, 1},
         {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, true},
        {3, "Granularity", "Granularity", 2, 2, 2, "", "Long", 0, {1, 2, 1}, {1, 2, 1}, {0, 1, 0}, {0, 1, 0}, true},
        {4, "Item", "List_Data", 1, 2, 2, "ByVal Index As Long", "Variant", 2, {1, 2, 1}, {0, 2, 1}, {0, 2, 1},
         {1, 2, 1}, false},
        {4, "Head", "Head", 0, 1, 2, "", "*Item?", 0, {1, 2, 1}, {0, 1, 0}, {0, 1, 0}, {1, 2, 1}, true},
        {5, "Key", "Key", 3, 2, 2, "ByVal Index As Long, *Key?", "String", 1, {1, 2, 1}, {1, 1, 0}, {0, 1, 0},
         {0, 1, 0}, false},
        {5, "ObjName", "List_Data", 3, 2, 2, "*vKeyIndex As Variant", "String", 0, {1, 2, 1}, {1, 1, 1}, {1, 2, 0},
         {0, 2, 0}, true},
        {6, "WriteProperties", "WriteProperties", 1, 2, 1, "PropBag As VxPropertyBag", "", 0, {1, 2, 1}, {0, 1, 0},
         {0, 1, 0}, {0, 1, 0}, false},
        {7, "CopyItemValue", "CopyItemValue", 5, 1, 1, "ByVal ItemNumber As Long", "Variant", 0, {1, 2, 1}, {0, 1, 0},
         {0, 1, 0}, {0, 1, 0}, true},
        {9, "CopyItemValue", "CopyItemValue", 5, 1, 1, "ByVal Index As Long, ByVal ItemNumber As Long", "Variant", 0,
         {1, 2, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, true},
        {7, "Changed", "Changed", 3, 2, 2, "", "Boolean", 0, {1, 2, 1}, {1, 2, 1}, {0, 1, 0}, {0, 1, 0}, true},
        {8, "Class_ReadProperties", "ReadProperties", 1, 2, 1, "PropBag As PropertyBag", "", 0, {1, 2, 1}, {0, 1, 0},
         {0, 1, 0}, {0, 1, 0}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        component->ClassTypeInitialize(ClassType(c.kind));
        // Looked up by name after each re-initialization, since the member set depends on the
        // kind.
        const auto member = component->Item(QString(QLatin1String(c.name)));
        ASSERT_TRUE(member);
        EXPECT_EQ(member->MemberName(), QLatin1String(c.name));
        EXPECT_EQ(member->BaseOn(), QLatin1String(c.baseOn));
        EXPECT_EQ(RequirementNumber(member->Required()), c.required);
        EXPECT_EQ(member->Status(), c.status);
        EXPECT_EQ(MemberKindNumber(member->MemberType()), c.memberType);
        EXPECT_EQ(member->Arguments(), QLatin1String(c.arguments));
        EXPECT_EQ(member->ReturnType(), QLatin1String(c.returnType));
        // In these rows, AsKeyDef is 1 for Key, 2 for the kind 4 Item, and 0 for every other
        // member.
        EXPECT_EQ(member->AsKeyDef(), c.keyDef);
        EXPECT_EQ((std::array{member->HasMemberGet, ScopeNumber(member->ScopeGet),
                              int32_t(member->MemberGetEnabled)}),
                  (std::array{c.get[0], c.get[1], c.get[2]}));
        EXPECT_EQ((std::array{member->HasMemberLet, ScopeNumber(member->ScopeLet),
                              int32_t(member->MemberLetEnabled)}),
                  (std::array{c.let[0], c.let[1], c.let[2]}));
        EXPECT_EQ((std::array{member->HasMemberSet, ScopeNumber(member->ScopeSet),
                              int32_t(member->MemberSetEnabled)}),
                  (std::array{c.set[0], c.set[1], c.set[2]}));
        EXPECT_EQ(
            (std::array{member->HasMemberFn, ScopeNumber(member->ScopeFn), int32_t(member->MemberFnEnabled)}),
            (std::array{c.fn[0], c.fn[1], c.fn[2]}));
        EXPECT_EQ(member->CannotEditRet(), c.cannotEditRet);
        EXPECT_EQ(member->HelpContextID(), 0);
        EXPECT_EQ(member->Description(), QString());
    }
}

TEST_F(Component, StandardDeclarationsResolveTheListPlaceholders) {
    // For kind 2 the declarations replace placeholders: "*Item?" becomes "Item As Variant",
    // "*Key?" becomes "Key As String", and "*Boolean" becomes "Boolean". These match the ListDefAs
    // and ListKeyAs defaults.
    component->ClassTypeInitialize(ClassType(2));
    struct Case {
        const char* member;
        int32_t code;
        const char* line;
    };
    const Case cases[] = {
        {"Add", 3,
         "Public Function Add(Item As Variant, Optional Key As String, Optional Before As Variant, Optional "
         "After As "
         "Variant, Optional ByVal Index As Long = 0, Optional bvbError As Boolean = False) As Variant"},
        {"Exists", 3, "Public Function Exists(ByVal Key As String, Optional Index As Long) As Boolean"},
        {"Key", 3, "Public Property Get Key(ByVal Index as Long) As String"},
        {"Key", 1, "Public Property Let Key(ByVal Index as Long, Key As String)"},
        {"Item", 3, "Public Property Get Item(vKeyIndex As Variant) As Variant"},
        {"Head", 0, "Public Function HeadFn(Item As Variant) As Boolean"},
        {"Count", 3, "Public Function Count() As Long"},
        {"Compare", 1, "Public Property Let Compare(Compare As Long)"},
        {"SortBy", 3,
         "Public Function SortBy(sSortBy As String, Optional bSort As Boolean = False) As Boolean"},
        {"NewEnum", 3, "Public Property Get NewEnum() As IUnknown"},
        {"Class_Initialize", 3, "Public Sub Class_Initialize()"},
        {"ClassDebugID", 3, "Private Sub ClassDebugID()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.code));
        // The code picks the procedure form: Key with 3 gives its Property Get, and with 1 its
        // Property Let. Head with 0 gives a function named HeadFn.
        EXPECT_EQ(component->Item(QString(QLatin1String(c.member)))->ProcedureDeclaration(c.code),
                  QLatin1String(c.line));
    }
}

TEST_F(Component, LoadKeyDefault) {
    // After a fresh kind 2 setup, LoadKeyDefault keeps the default declarations and hands them to
    // every member.
    component->ClassTypeInitialize(ClassType(2));
    component->LoadKeyDefault();
    EXPECT_EQ(component->ListKey(), QStringLiteral("Key"));
    EXPECT_EQ(component->ListKeyAs(), QStringLiteral("Key As String"));
    EXPECT_EQ(component->ListDef(), QStringLiteral("Item"));
    EXPECT_EQ(component->ListDefAs(), QStringLiteral("Item As Variant"));
    for (int32_t i = 1; i <= component->Count(); ++i) {
        EXPECT_EQ(component->Item(i)->KeyAs(), QStringLiteral("Key As String"));
        EXPECT_EQ(component->Item(i)->ItemAs(), QStringLiteral("Item As Variant"));
    }

    // Kind 3 has no Key member, so the key falls back to the item: ListKey becomes "Item" and
    // ListKeyAs copies "Item As Double".
    component->ClassTypeInitialize(ClassType(3));
    component->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("Double"));
    component->LoadKeyDefault();
    EXPECT_EQ(component->ListDefAs(), QStringLiteral("Item As Double"));
    EXPECT_EQ(component->ListKeyAs(), component->ListDefAs());
    EXPECT_EQ(component->ListKey(), QStringLiteral("Item"));

    // With the Key member removed, a preset ListKeyAs is kept. The placeholder "Item?" return type
    // gives the Variant default, and the cleared HasMemberFn is restored to 1.
    component->ClassTypeInitialize(ClassType(2));
    component->Remove(QStringLiteral("Key"));
    component->ListKeyAs(QStringLiteral("Code As Long"));
    component->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("Item?"));
    component->Item(QStringLiteral("Item"))->HasMemberFn = 0;
    component->LoadKeyDefault();
    EXPECT_EQ(component->ListKeyAs(), QStringLiteral("Code As Long"));
    EXPECT_EQ(component->ListDefAs(), QStringLiteral("Item As Variant"));
    EXPECT_EQ(component->Item(QStringLiteral("Item"))->HasMemberFn, 1);

    // Kind 7 is not a list kind, so its members' KeyAs stays empty whatever ListKeyAs holds.
    component->ClassTypeInitialize(ClassType(7));
    component->ListKeyAs(QStringLiteral("Untouched"));
    component->LoadKeyDefault();
    EXPECT_EQ(component->Item(1)->KeyAs(), QString()) << "a plain class hands nothing to its members";
}

// Members take the declarations without parsing them, except a blank one, whose notice each member gives.
TEST_F(Component, LoadKeyDefaultGivesABlankKeysNoticePerMember) {
    // With no Key member and a blank ListKeyAs, each member shows its own notice, so the box count
    // equals Count.
    component->ClassTypeInitialize(ClassType(2));
    component->Remove(QStringLiteral("Key"));
    component->ListKeyAs(QString());
    boxes->clear();
    component->LoadKeyDefault();
    EXPECT_EQ(boxes->shown().size(), size_t(component->Count()));
    for (int32_t i = 1; i <= component->Count(); ++i) {
        EXPECT_EQ(component->Item(i)->KeyAs(), QString());
        EXPECT_EQ(component->Item(i)->ItemAs(), QStringLiteral("Item As Variant"));
    }
}

TEST_F(Component, LoadKeyDefaultFallsBackForAPlaceholderKey) {
    // Kind 5 has a Key member. Its placeholder return type "*Key?" yields the default key
    // declaration, and the access flags are reset, clearing the Set written below.
    component->ClassTypeInitialize(ClassType(5));
    auto key = component->Item(QStringLiteral("Key"));
    key->ReturnType(QStringLiteral("*Key?"));
    key->HasMemberSet = 1;
    component->LoadKeyDefault();
    EXPECT_EQ(component->ListKeyAs(), QStringLiteral("Key As String"));
    EXPECT_EQ((std::array{key->HasMemberGet, key->HasMemberLet, key->HasMemberSet, key->HasMemberFn}),
              (std::array{1, 1, 0, 0}));
}

// A component that, once set to fail, can neither hand out its members nor pass its change on: a
// run-time error inside whatever reaches it.
class FailingComponent : public VXComponent {
public:
    // Stays false during setup, so ClassTypeInitialize and AddMember run normally.
    bool failing = false;

protected:
    // Throws error 5 when failing is set, otherwise defers to the base class. ChangedWritten below
    // behaves the same way.
    ItemType ItemOf(const VXComponentRecord& record) const override {
        Fail();
        return VXComponent::ItemOf(record);
    }
    void ChangedWritten() override {
        Fail();
        VXComponent::ChangedWritten();
    }

private:
    void Fail() const {
        if (failing)
            throw vb::Error(5, QStringLiteral("VXComponent"),
                            QStringLiteral("Invalid procedure call or argument"));
    }
};

// Whatever fails inside them, the update helpers report the component's 28502 under their own name.
TEST_F(Component, UpdateHelpersReportAnyFailureAsUnknownError) {
    // Built without a model and filled with standard members before failing is switched on.
    const auto failing = std::make_shared<FailingComponent>();
    failing->ClassTypeInitialize(ClassType::VXClass);
    const auto written = AddMember(*component, QStringLiteral("Total"), QStringLiteral("Long"));
    const auto edited = AddMember(*failing, QStringLiteral("Total"), QStringLiteral("Long"));
    for (const auto& member : {written, edited}) {
        member->BaseOn(QStringLiteral("Class_Data"));
        member->Status(1);
        member->NewComponent(false);
    }
    written->HasMemberGet = 1;
    // The two members differ only in HasMemberGet, giving DeleteProcDecl a written and an edited
    // version to compare.
    edited->HasMemberGet = 0;
    VXKeyListGeneral list;
    struct Case {
        const char* procedure;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"DeleteProcDecl", [&] { component->DeleteProcDecl(list, *written, *edited); }},
        {"UpDateProcedureDeclaration", [&] { component->UpDateProcedureDeclaration(*failing, list); }},
    };
    // Switched on only after setup, so only the helper calls below meet the failure.
    failing->failing = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28502);
            // The source joins the called component's class name and the helper name with "::",
            // even though the inner error 5 came from the failing component.
            EXPECT_EQ(error.source(),
                      component->ClassName() + QStringLiteral("::") + QLatin1String(c.procedure));
            EXPECT_EQ(error.description(), QStringLiteral("Unknown error"));
        }
    }
}

} // namespace
