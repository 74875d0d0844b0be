/*
 * Tests the start and release of modVexlaneMain's shared module data and its checks on names of
 * procedures that implement an interface. InitModuleData and ReleaseModuleData are counted: only
 * the first start builds and fills the four type lists, and only the release that brings the count
 * to zero drops them. The fixture releases whatever a test left started. IsImplementedProc is
 * checked on a component outside any model, where an implemented name and an underscore are
 * enough, and inside a model, where the rest must name a member the interface holds or held.
 */
#include "addin/model/design/modVexlaneMain.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

namespace {

using namespace modVexlaneMain;

// Every test leaves the module data as it found it (not started) and answers message boxes by script.
class ModuleData : public ::testing::Test {
protected:
    // Each test begins with nothing started, so a count left behind by an earlier test fails here
    // and does not skew the counts below.
    void SetUp() override { ASSERT_EQ(ModuleDataUseCount(), 0); }
    void TearDown() override {
        // Releases once for each outstanding start, so a test that fails between its starts and
        // releases still leaves the count at zero.
        while (ModuleDataUseCount() > 0)
            ReleaseModuleData();
    }

    // Reads a list in its 1-based order into a QStringList, to compare it with an expected order.
    static QStringList ItemsOf(VXKeyListGeneral& list) {
        QStringList items;
        for (int32_t i = 1; i <= list.Count(); ++i) {
            EXPECT_EQ(list.Key(i), list.Item(i)) << "each type is keyed by its own name";
            items.append(list.Item(i));
        }
        return items;
    }

    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    // The module data is what these tests start and release themselves.
    testsupport::AddInProcessState state{{.moduleData = false, .boxes = boxes}};
};

TEST_F(ModuleData, FirstStartFillsTablesAndLists) {
    InitModuleData();
    // Index 0 and 1 both hold Private.
    EXPECT_EQ(ScopeNames, (std::array<QString, 4>{"Private ", "Private ", "Public ", "Friend "}));
    EXPECT_EQ(ClassTypeNames,
              (std::array<QString, 9>{"Not_Vexlane", "VXCollection", "VXKeyedList", "VXList", "VXQueue",
                                      "VXPropertyBag", "IVXPropertyBag", "VXClass", "PropertyBag"}));
    EXPECT_EQ(ProcEndKeywords, (std::array<QString, 3>{"end function", "end sub", "end property"}));
    EXPECT_EQ(QuoteChar, QStringLiteral("\""));
    EXPECT_EQ(AmpChar, QStringLiteral("&"));
    EXPECT_EQ(AmpQuote, QStringLiteral("& \""));
    EXPECT_EQ(QuoteAmp, QStringLiteral("\" &"));

    const QStringList std{"Boolean", "Currency", "Date",   "Double", "Integer",
                          "Long",    "Object",   "Single", "String", "Variant"};
    const QStringList objects{"Collection", "Control", "Form", "StdFont", "StdPicture"};
    ASSERT_TRUE(StdTypes && ObjectTypes && AllTypes && KeyTypes);
    EXPECT_EQ(ItemsOf(*StdTypes), std);
    EXPECT_EQ(ItemsOf(*ObjectTypes), objects);
    // AllTypes is the 10 standard names followed by the 5 object names, 15 items in that order.
    EXPECT_EQ(ItemsOf(*AllTypes), std + objects);
    EXPECT_EQ(ItemsOf(*KeyTypes), (QStringList{"Currency", "Date", "Double", "Long", "Single", "String"}));
    // None of the lists is sorted: the orders above are the order in which they were filled.
    for (const auto* list : {&StdTypes, &ObjectTypes, &AllTypes, &KeyTypes})
        EXPECT_FALSE((*list)->Sorted());

    // Lookups ignore case and the lists refuse a second spelling of a name.
    EXPECT_TRUE(AllTypes->Exists(QStringLiteral("stdpicture")));
    // A zero from AddItem marks the refusal of LONG, which is already present as Long.
    EXPECT_EQ(StdTypes->AddItem(QStringLiteral("LONG"), QString()), 0);
}

TEST_F(ModuleData, StartsAndReleasesArePaired) {
    InitModuleData();
    InitModuleData();
    const auto first = AllTypes;
    first->AddItem(QStringLiteral("Thing"), QString());
    EXPECT_EQ(ModuleDataUseCount(), 2);

    ReleaseModuleData();
    EXPECT_EQ(AllTypes, first) << "an inner release keeps the shared objects";
    // The 15 filled items plus Thing make 16: the second start neither rebuilt nor refilled the
    // list.
    EXPECT_EQ(AllTypes->Count(), 16) << "and only the first start fills them";

    ReleaseModuleData();
    EXPECT_EQ(ModuleDataUseCount(), 0);
    EXPECT_FALSE(StdTypes || ObjectTypes || AllTypes || KeyTypes);
    EXPECT_EQ(ScopeNames[2], QStringLiteral("Public ")) << "the name tables outlive a release";

    InitModuleData();
    ASSERT_TRUE(AllTypes);
    // A fresh start builds new lists, so Thing is gone and the count is back to 15, running from
    // Boolean to StdPicture.
    EXPECT_EQ(AllTypes->Count(), 15);
    EXPECT_EQ(AllTypes->Item(1), QStringLiteral("Boolean"));
    EXPECT_EQ(AllTypes->Item(15), QStringLiteral("StdPicture"));
}

TEST_F(ModuleData, ReleaseWithoutStartChangesNothing) {
    // Releases with nothing started do not drive the count below zero.
    ReleaseModuleData();
    ReleaseModuleData();
    EXPECT_EQ(ModuleDataUseCount(), 0);
    InitModuleData();
    EXPECT_EQ(ModuleDataUseCount(), 1);
    ASSERT_TRUE(StdTypes) << "the next start still builds the shared objects";
    EXPECT_EQ(StdTypes->Count(), 10);
}

// Outside a model no interface's members are known: any rest after an implemented name counts.
TEST_F(ModuleData, ImplementedProcNames) {
    InitModuleData();
    VXComponent component;
    VXKeyListGeneral& implemented = *component.ImplementedList();
    implemented.AddItem(QStringLiteral("IFoo"), QString());
    implemented.AddItem(QStringLiteral("IVXPropertyBag"), QString());
    implemented.AddItem(QStringLiteral("I_Person"), QString());
    struct Case {
        const char* name;
        bool expected;
    };
    // An implemented name must be followed by an underscore, so IFoo alone and IFoox_Bar fail. The
    // match ignores case, and the rest may hold more underscores, as in IFoo_Bar_Baz and
    // I_Person_Age_Years. I_Other_Age fails because only I_Person is implemented.
    const Case cases[] = {
        {"IFoo_Bar", true},          {"ifoo_Bar", true},     {"ivxpropertybag_Contents", true},
        {"IFoox_Bar", false},        {"Bar", false},         {"IFoo", false},
        {"Class_Initialize", false}, {"IFoo_Bar_Baz", true}, {"_IFoo", false},
        {"I_Person_Age_Years", true}, {"i_person_Changed", true}, {"I_PersonX_Age", false},
        {"I_Other_Age", false},       {"I_Person", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsImplementedProc(component, QString::fromUtf8(c.name)), c.expected);
    }
    // A component whose implemented list is empty accepts no name.
    EXPECT_FALSE(IsImplementedProc(VXComponent(), QStringLiteral("IFoo_Bar")));
}

// In a model the rest must name a member the interface has, or had when it was last read or written;
// an interface whose members the model does not know (a module the add-in did not make, or none at
// all) takes any rest.
TEST_F(ModuleData, ImplementedProcNamesOfTheModelsInterfaces) {
    InitModuleData();
    const auto model = std::make_shared<VXComponents>();
    const auto add = [&](const QString& name, Origin origin) {
        auto component = model->NewComponentObject();
        component->ComponentName(name);
        component->IsVexlane(origin);
        EXPECT_GT(model->AddItem(component, name), 0);
        return component;
    };
    const auto addMember = [](VXComponent& component, const QString& name) {
        auto member = component.NewMemberObject();
        member->MemberName(name);
        EXPECT_GT(component.AddItem(member, name), 0);
    };
    // I_A is an interface with the member Run, and its backup copy holds Walk. IHand is a module
    // the add-in did not make, and IGone is not in the model at all.
    const auto face = add(QStringLiteral("I_A"), Origin::Interface);
    addMember(*face, QStringLiteral("Run"));
    addMember(*model->ItemBackUp(vb::Variant(QStringLiteral("I_A"))), QStringLiteral("Walk"));
    add(QStringLiteral("IHand"), Origin::Not_Vexlane);
    const auto user = add(QStringLiteral("CUser"), Origin::Generated);
    for (const char* name : {"I_A", "IHand", "IGone"})
        user->ImplementedList()->AddItem(QLatin1String(name), QString());
    struct Case {
        const char* name;
        bool expected;
    };
    // I_A_Extra and I_A_Run_Fast fail because the rest has to be a whole member name of I_A,
    // either current or backup. Any rest after IHand or IGone is accepted.
    const Case cases[] = {
        {"I_A_Run", true},       {"i_a_RUN", true},        {"I_A_Walk", true},       {"I_A_Extra", false},
        {"I_A_Run_Fast", false}, {"IHand_Anything", true}, {"IGone_Anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsImplementedProc(*user, QString::fromUtf8(c.name)), c.expected);
    }
}

TEST(IsInterfaceProcName, PrefixUnderscoreRest) {
    struct Case {
        const char* prefix;
        const char* name;
        bool expected;
    };
    // Unlike IsImplementedProc, this check fails on a prefix that holds an underscore: I_Foo_Bar
    // is refused for I_Foo. An empty rest, as in IFoo_, is accepted, and an empty prefix accepts a
    // name that starts with an underscore.
    const Case cases[] = {
        {"IFoo", "IFoo_Bar", true},     {"IFoo", "ifoo_Bar", true},
        {"IFoo", "IFoox_Bar", false},   {"IFoo", "Bar", false},
        {"IFoo", "IFoo", false},        {"IFoo", "IFo_oBar", false},
        {"I_Foo", "I_Foo_Bar", false},  {"IFoo", "IFoo_", true},
        {"IFoo", "IFoo_Bar_Baz", true}, {"", "_Bar", true},
        {"IFoo", "IBar_Foo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " / " + c.name);
        EXPECT_EQ(IsInterfaceProcName(QString::fromUtf8(c.prefix), QString::fromUtf8(c.name)), c.expected);
    }
}

TEST(ComponentFromPtr, NoOwnerGivesNull) {
    // An empty weak_ptr gives nullptr from both helpers.
    EXPECT_EQ(ComponentFromPtr(std::weak_ptr<VXComponent>()), nullptr);
    EXPECT_EQ(ComponentsFromPtr(std::weak_ptr<VXComponents>()), nullptr);
}

} // namespace
