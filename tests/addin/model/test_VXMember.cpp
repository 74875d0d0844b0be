/*
 * Tests VXMember against a model holding one keyed-list component named Orders. Each test adds
 * members through the fixture's Add and reads them back either from the returned pointer or by
 * name through the component. The tests cover declaration text from ProcedureDeclaration for each
 * access code, clamping of out-of-range codes, the BaseOn value derived from class type and name,
 * the role predicates read from BaseOn, change flags passed to the component and model, and the
 * copying of arguments and array flags.
 */
#include "addin/model/design/VXMember.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

namespace {

// The fixture gives each test a fresh model, component and scripted message box service, so
// members added in one test never reach another.
class Member : public ::testing::Test {
protected:
    // The component's name is set before AddItem because that name is also the key it is stored
    // under in the model.
    void SetUp() override {
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("Orders"));
        component->ClassType(ClassType::VXKeyedList);
        model->AddItem(component, component->ComponentName());
    }

    // The member kind arrives as a plain number and is cast unchecked to MemberKind, so the tests
    // can write raw codes. Out-of-range codes are settled by MemberType itself, as
    // WrittenCodesAreKeptInRange shows.
    std::shared_ptr<VXMember> Add(const QString& name, int32_t memberType, const QString& arguments,
                                  const QString& returnType, const QString& baseOn = QString()) {
        auto member = component->NewMemberObject();
        // Every member starts Public in each scope group, Requirement::Free and Origin::Generated.
        // The tests that expect Public declarations depend on these defaults.
        member->NewMemberInit(name, baseOn, Requirement::Free, 1, static_cast<MemberKind>(memberType),
                              arguments, returnType, 0, 1, Scope::Public, true, 1, Scope::Public, true, 1,
                              Scope::Public, true, 1, Scope::Public, true, false, Origin::Generated);
        // Members are keyed by name, so names must be unique within a test; DerivedBaseOn removes
        // each Extra member before it adds the next one.
        component->AddItem(member, name);
        return member;
    }

    // boxes is declared before state so that it is already built when state's initializer reads
    // it, because C++ initializes members in declaration order.
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.boxes = boxes}};
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
};

TEST_F(Member, DeclarationLinesForEveryKindAndAccessor) {
    Add(QStringLiteral("Item"), 2, QStringLiteral("vKeyIndex As Variant"), QStringLiteral("Variant"),
        QStringLiteral("List_Data"));
    Add(QStringLiteral("Key"), 2, QString(), QStringLiteral("String"), QStringLiteral("Key"));
    // In the expected lines a "*Item?" return shows up as Variant, both in Head's Get and in the
    // argument of HeadFn.
    Add(QStringLiteral("Head"), 2, QString(), QStringLiteral("*Item?"), QStringLiteral("Head"));
    Add(QStringLiteral("Find"), 1, QStringLiteral("ByVal Name As String, Optional Start As Long = 1"),
        QStringLiteral("Long"), QStringLiteral("Method"));
    Add(QStringLiteral("Reset"), 1, QStringLiteral("ByVal Hard As Boolean"), QString(),
        QStringLiteral("Method"));
    Add(QStringLiteral("Done"), 4, QStringLiteral("ByVal Count As Long"), QString());
    Add(QStringLiteral("mTotal"), 3, QString(), QStringLiteral("Long"));
    Add(QStringLiteral("Limit"), 5, QString(), QStringLiteral("Long"));
    // The starred argument becomes the property's value: the table expects Get Compare() As Long
    // and Let Compare(Compare As Long), and ByVal is gone from both.
    Add(QStringLiteral("Compare"), 2, QStringLiteral("*ByVal Compare As Long"), QString(),
        QStringLiteral("Compare"));
    Add(QStringLiteral("Changed"), 2, QStringLiteral("bChanged As Boolean"), QString(),
        QStringLiteral("Changed"));
    Add(QStringLiteral("Price"), 2, QString(), QStringLiteral("Currency"), QStringLiteral("StdProperty"));
    Add(QStringLiteral("Rate"), 2, QStringLiteral("ByVal Year As Long"), QStringLiteral("Double"),
        QStringLiteral("StdProperty"));
    Add(QStringLiteral("Tail"), 2, QString(), QStringLiteral("*Item?"), QStringLiteral("Tail"));
    // AsArray(1) is the only reason Get Values ends in "As Double()" and Let takes "Values() As
    // Double".
    Add(QStringLiteral("Values"), 2, QString(), QStringLiteral("Double"), QStringLiteral("StdProperty"))
        ->AsArray(1);
    Add(QStringLiteral("Sum"), 1, QStringLiteral("Values() As Double"), QStringLiteral("Double"));
    // Both placeholders are expanded in the event line, giving Item As Variant and ByVal Key As
    // String.
    Add(QStringLiteral("Added"), 4, QStringLiteral("*Item?, ByVal *Key?"), QString());
    component->Item(QStringLiteral("Price"))->ScopeLet = Scope::Friend;
    component->Item(QStringLiteral("Rate"))->ScopeGet = Scope::Private;
    // 7 is outside the named scopes; the table expects RateFn to begin with Private.
    component->Item(QStringLiteral("Rate"))->ScopeFn = static_cast<Scope>(7);

    struct Case {
        const char* member;
        int32_t code;
        const char* line;
    };
    // In this table code 3 means Get, 1 Let, 2 Set and 0 the helper Function named with an Fn
    // suffix. An empty line means no declaration exists, for example Fn for Key, any code for the
    // variable mTotal or kind 5, and codes 5 and -1 for Rate.
    const Case cases[] = {
        {"Item", 3, "Public Property Get Item(vKeyIndex As Variant) As Variant"},
        {"Item", 1, "Public Property Let Item(vKeyIndex As Variant, Item As Variant)"},
        {"Item", 2, "Public Property Set Item(vKeyIndex As Variant, Item As Variant)"},
        {"Item", 0, "Public Function ItemFn(vKeyIndex As Variant, Item As Variant) As Boolean"},
        {"Key", 3, "Public Property Get Key(ByVal Index as Long) As String"},
        {"Key", 1, "Public Property Let Key(ByVal Index as Long, Key As String)"},
        {"Key", 2, "Public Property Set Key(ByVal Index as Long, Key As String)"},
        {"Key", 0, ""},
        {"Head", 3, "Public Property Get Head() As Variant"},
        {"Head", 0, "Public Function HeadFn(Item As Variant) As Boolean"},
        {"Head", 1, "Public Property Let Head(Item As Variant)"},
        {"Tail", 3, "Public Property Get Tail() As Variant"},
        {"Find", 0, "Public Function Find(ByVal Name As String, Optional Start As Long = 1) As Long"},
        {"Find", 3, "Public Function Find(ByVal Name As String, Optional Start As Long = 1) As Long"},
        {"Reset", 2, "Public Sub Reset(ByVal Hard As Boolean)"},
        {"Done", 1, "Public Event Done(ByVal Count As Long)"},
        {"mTotal", 3, ""},
        {"Limit", 0, ""},
        {"Compare", 3, "Public Property Get Compare() As Long"},
        {"Compare", 1, "Public Property Let Compare(Compare As Long)"},
        {"Compare", 0, "Public Function CompareFn(Compare As Long) As Boolean"},
        {"Changed", 3, "Public Property Get Changed() As Boolean"},
        {"Changed", 1, "Public Property Let Changed(Changed As Boolean)"},
        {"Price", 3, "Public Property Get Price() As Currency"},
        {"Price", 1, "Friend Property Let Price(Price As Currency)"},
        {"Rate", 3, "Private Property Get Rate(ByVal Year As Long) As Double"},
        {"Rate", 1, "Public Property Let Rate(ByVal Year As Long, Rate As Double)"},
        {"Rate", 0, "Private Function RateFn(ByVal Year As Long, Rate As Double) As Boolean"},
        {"Rate", 5, ""},
        {"Values", 3, "Public Property Get Values() As Double()"},
        {"Values", 1, "Public Property Let Values(Values() As Double)"},
        {"Sum", 3, "Public Function Sum(Values() As Double) As Double"},
        {"Added", 3, "Public Event Added(Item As Variant, ByVal Key As String)"},
        {"Rate", -1, ""},
    };
    for (const Case& c : cases) {
        // The member name and code go into the trace, so a failing row can be told apart from the
        // other rows for the same member.
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.code));
        EXPECT_EQ(component->Item(QString(QLatin1String(c.member)))->ProcedureDeclaration(c.code),
                  QLatin1String(c.line));
    }
}

TEST_F(Member, StandardKeyPropertyTakesItsLastArgumentAsReturnType) {
    // Both arguments are starred, and the table's results show the last one becoming the return
    // type while the first loses its star and stays an argument.
    auto key = Add(QStringLiteral("Key"), 2, QStringLiteral("*ByVal Index As Long, *Key? As String"),
                   QString(), QStringLiteral("Key"));
    EXPECT_EQ(key->Arguments(), QStringLiteral("ByVal Index As Long"));
    EXPECT_EQ(key->ReturnType(), QStringLiteral("String"));
    // MemberAsEx joins the name and the return type into an "As" clause.
    EXPECT_EQ(key->MemberAsEx(), QStringLiteral("Key As String"));
    EXPECT_EQ(key->ProcedureDeclaration(3),
              QStringLiteral("Public Property Get Key(ByVal Index as Long) As String"));
}

TEST_F(Member, WrittenCodesAreKeptInRange) {
    auto member = Add(QStringLiteral("Total"), 1, QString(), QStringLiteral("Long"));
    struct Case {
        int32_t written;
        int32_t memberType;
        int32_t asKeyDef;
        int32_t isVexlane;
    };
    // A written 7, 0 or -1 gives kind 2 and 0 for the other two fields. A 1 or 2 is kept by all
    // three fields, while 3 and 5 are kept only as kinds.
    const Case cases[] = {{7, 2, 0, 0}, {0, 2, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2},
                          {3, 3, 0, 0}, {5, 5, 0, 0}, {-1, 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // The same number goes into all three setters before any of them is read back, and each
        // pass overwrites what the previous case left.
        member->MemberType(static_cast<MemberKind>(c.written));
        member->AsKeyDef(c.written);
        member->IsVexlane(static_cast<Origin>(c.written));
        EXPECT_EQ(MemberKindNumber(member->MemberType()), c.memberType);
        EXPECT_EQ(member->AsKeyDef(), c.asKeyDef);
        EXPECT_EQ(OriginNumber(member->IsVexlane()), c.isVexlane);
    }
}

// A member with no return holds no return record: an event takes it out, arguments stay, and a kind
// that returns takes the last argument as its return only where the list holds one.
TEST_F(Member, AnEventHoldsNoReturnRecord) {
    auto member = Add(QStringLiteral("Total"), 2, QString(), QStringLiteral("Long"));
    // A count of zero shows that the Long return was held in the argument list and was dropped
    // when the kind changed.
    member->MemberType(MemberKind::Event);
    EXPECT_FALSE(member->HasReturn());
    EXPECT_EQ(member->ArgumentList()->Count(), 0);
    // Switching back to a kind that is not an event does not bring the dropped return back.
    member->MemberType(MemberKind::Variable);
    EXPECT_FALSE(member->HasReturn());
    // A method with one real argument shows that the event switch removes only the return and
    // leaves the arguments in place.
    auto method =
        Add(QStringLiteral("Salute"), 1, QStringLiteral("ByVal nTimes As Long"), QStringLiteral("Long"));
    method->MemberType(MemberKind::Event);
    EXPECT_EQ(method->Arguments(), QStringLiteral("ByVal nTimes As Long"));
    EXPECT_FALSE(method->HasReturn());
}

TEST_F(Member, DerivedBaseOnByKind) {
    struct Case {
        int32_t kind;
        const char* name;
        const char* baseOn;
    };
    // Kinds 2 and 9 derive List_Data, 0 derives StdProperty, and 6 and 7 derive nothing. The last
    // two names derive nothing even under kind 2.
    const Case cases[] = {
        {2, "Extra", "List_Data"},      {9, "Extra", "List_Data"}, {7, "Extra", ""},
        {0, "Extra", "StdProperty"},    {6, "Extra", ""},          {2, "IVXPropertyBag_ClassName", ""},
        {2, "Class_ReadProperties", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The class type is changed before Add, so the derivation for each new member sees the new
        // kind.
        component->ClassType(ClassType(c.kind));
        auto member = Add(QLatin1String(c.name), 2, QString(), QStringLiteral("Long"));
        EXPECT_EQ(member->BaseOn(), QLatin1String(c.baseOn));
        component->Remove(QLatin1String(c.name));
    }
    auto stored =
        Add(QStringLiteral("Stored"), 2, QString(), QStringLiteral("Long"), QStringLiteral("Count"));
    EXPECT_EQ(stored->BaseOn(), QStringLiteral("Count"));
    // The loop leaves class type 2, which gave a plain member List_Data above; empty is expected
    // here once the origin is Not_Vexlane.
    stored->BaseOn(QString());
    stored->IsVexlane(Origin::Not_Vexlane);
    EXPECT_EQ(stored->BaseOn(), QString()) << "a member the add-in did not make takes no role";
}

TEST_F(Member, RolesByBaseOn) {
    struct Case {
        const char* baseOn;
        bool classMember, stdProperty, stdClass, stdList, listData, listDataEx;
    };
    // Matching ignores case ("stdproperty", "tail") and accepts the role word inside a longer
    // string ("My List_Data", "XRemoveHeadX"). Each row sets at most one role, and "Items" sets
    // none.
    const Case cases[] = {
        {"Class_Data", true, false, false, false, false, false},
        {"stdproperty", false, true, false, false, false, false},
        {"Changed", false, false, true, false, false, false},
        {"granularity", false, false, false, true, false, false},
        {"Key", false, false, false, false, true, false},
        {"My List_Data", false, false, false, false, true, false},
        {"tail", false, false, false, false, false, true},
        {"XRemoveHeadX", false, false, false, false, false, true},
        {"Add", false, false, false, false, false, true},
        {"Items", false, false, false, false, false, false},
    };
    auto member = Add(QStringLiteral("M"), 2, QString(), QStringLiteral("Long"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseOn);
        member->BaseOn(QLatin1String(c.baseOn));
        EXPECT_EQ(member->ClassMember(), c.classMember);
        EXPECT_EQ(member->StdProperty(), c.stdProperty);
        EXPECT_EQ(member->StdClassMember(), c.stdClass);
        EXPECT_EQ(member->StdListMember(), c.stdList);
        EXPECT_EQ(member->ListDataMember(), c.listData);
        EXPECT_EQ(member->ListDataMemberEx(), c.listDataEx);
    }
}

TEST_F(Member, ChangesReachTheComponentAndTheModel) {
    auto member = Add(QStringLiteral("Total"), 2, QString(), QStringLiteral("Long"));
    // Component, model and member are all reset, yet afterwards only the component reads unchanged
    // and the model reads changed.
    component->Changed(false);
    model->Changed(false);
    member->Changed(false);
    EXPECT_FALSE(component->Changed()) << "the member passes its own value on";
    EXPECT_TRUE(model->Changed());

    auto copy = component->NewMemberObject();
    component->Changed(false);
    // Copying with the flag set marks both the copy and the component changed, and it carries the
    // name and return type across.
    copy->CopyFrom(*member, true);
    EXPECT_TRUE(copy->Changed());
    EXPECT_TRUE(component->Changed());
    EXPECT_EQ(copy->MemberName(), QStringLiteral("Total"));
    EXPECT_EQ(copy->ReturnType(), QStringLiteral("Long"));
}

TEST_F(Member, UpDateChangeFindsReferencesInArgumentsAndReturnType) {
    // Only starred placeholders count as references. A matches through "*Item?" in its arguments
    // and B through "*item?" in its return, the latter in other case, but C's plain "Item As Long"
    // does not match.
    auto byArgument = Add(QStringLiteral("A"), 1, QStringLiteral("x As Long, *Item?"), QString());
    auto byReturn = Add(QStringLiteral("B"), 2, QString(), QStringLiteral("*item?"));
    auto unrelated = Add(QStringLiteral("C"), 1, QStringLiteral("Item As Long"), QString());
    for (const auto& member : {byArgument, byReturn, unrelated})
        member->Changed(false);
    for (const auto& member : {byArgument, byReturn, unrelated})
        member->UpDateChange(QStringLiteral("Item"));
    EXPECT_TRUE(byArgument->Changed());
    EXPECT_TRUE(byReturn->Changed());
    EXPECT_FALSE(unrelated->Changed());
}

TEST_F(Member, ScopesAndReadClassInit) {
    auto member = Add(QStringLiteral("Total"), 2, QString(), QStringLiteral("Long"));
    // A Long property has no Set, so UpdateScope leaves HasMemberSet at 0 whatever scope it is
    // given.
    member->UpdateScope(Scope::Private);
    EXPECT_EQ(member->HasMemberSet, 0) << "a value type has no Set";
    EXPECT_EQ(ScopeNumber(member->ScopeGet) + ScopeNumber(member->ScopeLet) + ScopeNumber(member->ScopeSet) +
                  ScopeNumber(member->ScopeFn),
              4);
    // ReadClass_InitMember leaves the member with no members and status 0.
    member->ReadClass_InitMember();
    EXPECT_TRUE(member->NoMembers());
    EXPECT_EQ(member->Status(), 0);
}

TEST_F(Member, SetKeyItemTakesTheNameWords) {
    auto member = Add(QStringLiteral("Total"), 2, QString(), QStringLiteral("Long"));
    QString key, item;
    // Each declaration gives up its name word ("sKey" from "ByVal sKey As String", "Item" from
    // "Item As Variant"), and the whole key declaration is kept in KeyAs.
    member->SetKeyItem(QStringLiteral("ByVal sKey As String"), key, QStringLiteral("Item As Variant"), item);
    EXPECT_EQ(key, QStringLiteral("sKey"));
    EXPECT_EQ(item, QStringLiteral("Item"));
    EXPECT_EQ(member->KeyAs(), QStringLiteral("ByVal sKey As String"));
}

TEST_F(Member, WithoutAComponent) {
    // A default-built member starts changed and new, of kind Property with a Get, and it has no
    // link to a model.
    VXMember member;
    EXPECT_TRUE(member.Changed());
    EXPECT_TRUE(member.NewComponent());
    EXPECT_EQ(member.MemberType(), MemberKind::Property);
    EXPECT_EQ(member.HasMemberGet, 1);
    member.MemberName(QStringLiteral("Total"));
    member.ReturnType(QStringLiteral("Long"));
    // With no component, the declaration and the extended return type are empty, and MemberAsEx
    // gives the bare name even though a return type of Long is set.
    EXPECT_EQ(member.ProcedureDeclaration(3), QString());
    EXPECT_EQ(member.ReturnTypeEx(), QString());
    EXPECT_EQ(member.MemberAsEx(), QStringLiteral("Total"));
    EXPECT_EQ(member.HelpFileName(), QString());
    EXPECT_TRUE(member.VXComponentsPtr().expired());
    member.Changed(false);
    EXPECT_FALSE(member.Changed());
}

// "()" after a return type makes the member an array, as the reader finds it in "As Long()".
TEST_F(Member, AReturnTypeWithBracketsIsAnArray) {
    // The leading space is trimmed and the brackets are kept on the stored type. MemberAsEx moves
    // them after the name, while ReturnTypeExAs keeps them on the type.
    auto scores = Add(QStringLiteral("Scores"), 2, QString(), QStringLiteral(" Long()"));
    EXPECT_EQ(scores->AsArray(), 1);
    EXPECT_EQ(scores->ReturnType(), QStringLiteral("Long()"));
    EXPECT_EQ(scores->MemberAsEx(), QStringLiteral("Scores() As Long"));
    EXPECT_EQ(scores->ReturnTypeExAs(), QStringLiteral(" As Long()"));
    // Setting a plain type clears the array flag again.
    scores->ReturnType(QStringLiteral("Long"));
    EXPECT_EQ(scores->AsArray(), 0);
    EXPECT_EQ(scores->MemberAsEx(), QStringLiteral("Scores As Long"));
}

// Without a return the last record is an argument: the member's array flag is none of its business.
TEST_F(Member, ASubsArrayFlagLeavesItsLastArgumentAlone) {
    auto scale = Add(QStringLiteral("Scale"), 1, QStringLiteral("ByVal n As Long, xs() As Long"), QString());
    EXPECT_EQ(scale->AsArray(), 0);
    scale->AsArray(0);
    EXPECT_EQ(scale->ProcedureDeclaration(0),
              QStringLiteral("Public Sub Scale(ByVal n As Long, xs() As Long)"));
    // Setting the flag on a Sub does not alter its arguments. Only the later array return type
    // makes it a Function with the flag read as 1.
    scale->AsArray(1);
    EXPECT_EQ(scale->Arguments(), QStringLiteral("ByVal n As Long, xs() As Long"));
    scale->ReturnType(QStringLiteral("Long()"));
    EXPECT_EQ(scale->AsArray(), 1);
    EXPECT_EQ(scale->ProcedureDeclaration(0),
              QStringLiteral("Public Function Scale(ByVal n As Long, xs() As Long) As Long()"));
}

TEST_F(Member, ArgumentListIsCopiedNotShared) {
    auto member = Add(QStringLiteral("Total"), 1, QString(), QString());
    auto given = component->NewArgumentObject();
    given->Arguments(QStringLiteral("a As Long"));
    // The setter copies the given list, so the member's list is a different object, is marked
    // changed, and later edits to the given list do not reach it.
    member->ArgumentList(given);
    EXPECT_NE(member->ArgumentList(), given);
    EXPECT_TRUE(member->ArgumentList()->Changed());
    given->Arguments(QStringLiteral("b As Long"));
    // Key(1) is the name word of the first argument, "a" from "a As Long".
    EXPECT_EQ(member->ArgumentList()->Key(1), QStringLiteral("a"));
}

} // namespace
