/*
 * Tests the type helpers of modVXCode against a model holding one component, "Orders", into which
 * each test adds members. ModDataType names a type from a number or a declaration text.
 * modMemberName takes the argument name from a declaration. FixPropertyAccessors drops the
 * accessor a return type cannot take. ResolveTypeText and ArgumentDeclarationText follow "?"
 * references from one member's type to another member's return type. Reported errors go to a
 * scripted message box service, so each test can check which prompts were shown, if any.
 */
#include "addin/codetext/modVXCode.h"
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

namespace {

class TypeHelpers : public ::testing::Test {
protected:
    // The model is rebuilt for every test. The component is added under its own name, so the
    // helpers can find it and its members by name.
    void SetUp() override {
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ComponentName(QStringLiteral("Orders"));
        model->AddItem(component, component->ComponentName());
    }
    // Tests pass 2 as the member type for members whose accessors or return types they check, and
    // keep the default 1 for the method "Run".
    std::shared_ptr<VXMember> AddMember(const QString& name, const QString& returnType,
                                        int32_t memberType = 1, const QString& arguments = QString()) {
        auto member = component->NewMemberObject();
        member->MemberName(name);
        member->Arguments(arguments);
        member->ReturnType(returnType);
        member->MemberType(static_cast<MemberKind>(memberType));
        // Members are keyed by their name. A reference such as "Key?" reaches the member added
        // here under "Key".
        component->AddItem(member, name);
        return member;
    }

    // The same service object goes into the process state below, so shown() lists every prompt the
    // helpers raise during a test.
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    // The process state registers the generators through VXGeneratorFactory::Register and installs
    // the scripted boxes for the length of each test.
    testsupport::AddInProcessState state{
        {.registerGenerators = VXGeneratorFactory::Register, .boxes = boxes}};
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
};

TEST_F(TypeHelpers, ModDataTypeNamesCodesAndDeclarations) {
    struct Case {
        vb::Variant type;
        bool bAs;
        const char* expected;
    };
    // The numbers 2 to 8, 11, 12 and 17 map to their type names. Number 9 and large numbers such
    // as 22001 give "Object". A text declaration gives the word after "As", and a bare name like
    // "Customer" gives "Object". With bAs set, " As " is put in front.
    const Case cases[] = {
        {vb::Variant(int32_t(2)), false, "Integer"},
        {vb::Variant(int32_t(3)), false, "Long"},
        {vb::Variant(int32_t(4)), false, "Single"},
        {vb::Variant(int32_t(5)), false, "Double"},
        {vb::Variant(int32_t(6)), false, "Currency"},
        {vb::Variant(int32_t(7)), false, "Date"},
        {vb::Variant(int32_t(8)), false, "String"},
        {vb::Variant(int32_t(11)), false, "Boolean"},
        {vb::Variant(int32_t(12)), true, " As Variant"},
        {vb::Variant(int32_t(17)), false, "Byte"},
        {vb::Variant(int32_t(9)), false, "Object"},
        {vb::Variant(int32_t(22001)), false, "Object"},
        {vb::Variant(int32_t(20007)), false, "Object"},
        {vb::Variant(int32_t(21000)), false, "Object"},
        {vb::Variant(QStringLiteral("Key As String")), false, "String"},
        {vb::Variant(QStringLiteral("Index As Long")), true, " As Long"},
        {vb::Variant(QStringLiteral("Customer")), false, "Object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(modVXCode::ModDataType(c.type, c.bAs), QLatin1String(c.expected));
    }
    // None of these inputs is treated as an error.
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(TypeHelpers, ModDataTypeOfNoTypeReportsAndGivesForm) {
    // Type 0 is the one error case here. It shows exactly one OK-only prompt naming the function
    // and returns "Form".
    EXPECT_EQ(modVXCode::ModDataType(vb::Variant(int32_t(0))), QStringLiteral("Form"));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Function ModDataType - No VarType Specified"));
    EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbOKOnly);
}

TEST_F(TypeHelpers, ModMemberNameTakesTheWordAfterTheKeywords) {
    struct Case {
        const char* declaration;
        const char* expected;
    };
    // Leading keywords are skipped only in the order Optional, ByVal, ParamArray, matched without
    // regard to case. Surrounding blanks are trimmed, and a name keeps any "()" written after it.
    const Case cases[] = {
        {"ByVal Key As String", "Key"},
        {"Optional ByVal Index As Long", "Index"},
        {"ParamArray Args() As Variant", "Args()"},
        {"  Item As Variant  ", "Item"},
        {"optional byval Name", "Name"},
        {"ByVal Optional X", "Optional"}, // the keywords count only in their order
        {"ParamArray Optional ByVal", ""},
        {"ByVal   Key  As Long", "Key"}, // runs of blanks part words once
        {"\tKey As Long", "\tKey"},      // only blanks part words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        EXPECT_EQ(modVXCode::modMemberName(QLatin1String(c.declaration)), QLatin1String(c.expected));
    }
    EXPECT_TRUE(boxes->shown().empty());
    // A declaration of blanks only has no name. It returns an empty string and reports one prompt,
    // which is the first prompt of the test, since the table cases showed none.
    EXPECT_EQ(modVXCode::modMemberName(QStringLiteral("   ")), QString());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Function modMemberName - Member cannot be NULL"));
}

// A type nobody declares (Customer, which no project holds here) leaves both: only the member's
// accessors tell its kind.
TEST_F(TypeHelpers, FixPropertyAccessorsDropsTheAccessorTheTypeCannotTake) {
    struct Case {
        const char* returnType;
        int32_t let;
        int32_t set;
    };
    // Every member starts with both accessors set to 1, so each row shows what is dropped. Long
    // and String keep only Let, Collection keeps only Set, and Variant and the undeclared Customer
    // keep both.
    const Case cases[] = {
        {"Long", 1, 0}, {"String", 1, 0}, {"Collection", 0, 1}, {"Customer", 1, 1}, {"Variant", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnType);
        auto member =
            AddMember(QStringLiteral("P") + QLatin1String(c.returnType), QLatin1String(c.returnType), 2);
        member->HasMemberLet = 1;
        member->HasMemberSet = 1;
        modVXCode::FixPropertyAccessors(*member);
        EXPECT_EQ(member->HasMemberLet, c.let);
        EXPECT_EQ(member->HasMemberSet, c.set);
    }
    // "Run" gets the default member type and an empty return type. With no type to judge, neither
    // accessor is dropped.
    auto method = AddMember(QStringLiteral("Run"), QString());
    method->HasMemberLet = method->HasMemberSet = 1;
    modVXCode::FixPropertyAccessors(*method);
    EXPECT_EQ(method->HasMemberLet + method->HasMemberSet, 2) << "a member without a return type keeps both";
}

TEST_F(TypeHelpers, ResolveTypeTextFollowsReferencesToOtherMembers) {
    AddMember(QStringLiteral("Key"), QStringLiteral("String"), 2);
    AddMember(QStringLiteral("Item"), QStringLiteral("Customer"), 2);
    struct Case {
        const char* own;
        const char* type;
        int32_t array;
        bool bAs;
        const char* expected;
    };
    // A trailing "?" swaps in the named member's return type, such as "Key?" becoming "String". A
    // leading "*" and any "()" written in the type are dropped. The array argument alone adds
    // "()". A reference to no member leaves its bare name. An empty own name or an empty type
    // gives an empty result.
    const Case cases[] = {
        {"Add", "Key?", 1, true, " As String()"},
        {"Key", "Key?", 1, true, " As Key()"}, // a member's reference to itself is not followed
        {"Add", "*Item?", 0, false, "Customer"},
        {"Add", "Missing?", 0, false, "Missing"},
        {"Add", "*Long", 0, true, " As Long"},
        {"Add", "Long()", 0, false, "Long"},
        {"", "Key?", 0, true, ""},
        {"Add", "", 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " " + c.type);
        EXPECT_EQ(modVXCode::ResolveTypeText(*component, QLatin1String(c.own), QLatin1String(c.type), c.array,
                                             c.bAs),
                  QLatin1String(c.expected));
    }
}

TEST_F(TypeHelpers, ArgumentDeclarationTextDeclaresPlaceholdersLikeTheirMember) {
    // Items is a String array member, Key a Long, and Best takes its type from Items, so the cases
    // below can reach an array through one or two references.
    auto items = AddMember(QStringLiteral("Items"), QStringLiteral("String"), 2);
    items->AsArray(1);
    AddMember(QStringLiteral("Key"), QStringLiteral("Long"), 2);
    AddMember(QStringLiteral("Best"), QStringLiteral("Items?"), 2);
    struct Case {
        const char* name;
        const char* type;
        int32_t array;
        const char* expected;
    };
    // A name of the form "*Name?" with no type is declared as that member is, so "*Items?" gives
    // "Items() As String". A name ending in "?" that names the calling member "Add" stays bare. An
    // empty name gives an empty result.
    const Case cases[] = {
        {"*Items?", "", 0, "Items() As String"},
        {"Index", "Long", 0, "Index As Long"},
        {"Values", "Double", 1, "Values() As Double"},
        {"vKey", "Key?", 0, "vKey As Long"},
        // A type that resolves to an array marks the name, as VB declares array parameters, and once.
        {"vItems", "Items?", 0, "vItems() As String"},
        {"vLists", "Items?", 1, "vLists() As String"},
        {"*Best?", "", 0, "Best() As String"}, // a member typed as an array member's placeholder
        {"Add?", "", 0, "Add"},                // the member itself: no declaration to take
        {"Untyped", "", 0, "Untyped"},
        {"", "Long", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modVXCode::ArgumentDeclarationText(*component, QStringLiteral("Add"), QLatin1String(c.name),
                                                     QLatin1String(c.type), c.array),
                  QLatin1String(c.expected));
    }
}

TEST_F(TypeHelpers, MembersTypedByEachOtherEndInPlainText) {
    AddMember(QStringLiteral("Alpha"), QStringLiteral("Beta?"), 2);
    AddMember(QStringLiteral("Beta"), QStringLiteral("Alpha?"), 2);
    // Alpha and Beta point at each other, so the chain could go on forever. The result only has to
    // stop at one of the two names, not at a fixed one.
    const QString resolved =
        modVXCode::ResolveTypeText(*component, QStringLiteral("X"), QStringLiteral("Alpha?"), 0, true);
    EXPECT_TRUE(resolved == QStringLiteral(" As Alpha") || resolved == QStringLiteral(" As Beta"))
        << resolved.toStdString();
    // Building Gamma's argument text from "Alpha?" meets the same loop, and must still declare the
    // name "Alpha".
    auto argument = AddMember(QStringLiteral("Gamma"), QString(), 1, QStringLiteral("Alpha?"));
    EXPECT_TRUE(argument->ArgumentsEx().startsWith(QStringLiteral("Alpha As ")));
    // The guard leaves nothing behind: a later, ordinary chain resolves fully.
    AddMember(QStringLiteral("Delta"), QStringLiteral("Epsilon?"), 2);
    AddMember(QStringLiteral("Epsilon"), QStringLiteral("Date"), 2);
    EXPECT_EQ(modVXCode::ResolveTypeText(*component, QStringLiteral("X"), QStringLiteral("Delta?"), 0, false),
              QStringLiteral("Date"));
}

// Sixty members each point at the next, M0 to M59, and M60 ends the chain with Currency. The guard
// that stops the loop above must let a chain this long resolve to its last type.
TEST_F(TypeHelpers, AChainBelowTheGuardResolvesToItsEnd) {
    for (int i = 0; i < 60; ++i)
        AddMember(QStringLiteral("M%1").arg(i), QStringLiteral("M%1?").arg(i + 1), 2);
    AddMember(QStringLiteral("M60"), QStringLiteral("Currency"), 2);
    EXPECT_EQ(modVXCode::ResolveTypeText(*component, QStringLiteral("X"), QStringLiteral("M0?"), 0, false),
              QStringLiteral("Currency"));
}

} // namespace
