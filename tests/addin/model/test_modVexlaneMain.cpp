#include "addin/model/modVexlaneMain.h"

#include "addin/model/VXKeyListGeneral.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

namespace {

using namespace modVexlaneMain;

// Every test leaves the module data as it found it (not started) and answers message boxes by script.
class ModuleData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ModuleDataUseCount(), 0); }
    void TearDown() override {
        while (ModuleDataUseCount() > 0)
            ReleaseModuleData();
    }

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
    EXPECT_EQ(ItemsOf(*AllTypes), std + objects);
    EXPECT_EQ(ItemsOf(*KeyTypes), (QStringList{"Currency", "Date", "Double", "Long", "Single", "String"}));
    for (const auto* list : {&StdTypes, &ObjectTypes, &AllTypes, &KeyTypes})
        EXPECT_FALSE((*list)->Sorted());

    // Lookups ignore case and the lists refuse a second spelling of a name.
    EXPECT_TRUE(AllTypes->Exists(QStringLiteral("stdpicture")));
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
    EXPECT_EQ(AllTypes->Count(), 16) << "and only the first start fills them";

    ReleaseModuleData();
    EXPECT_EQ(ModuleDataUseCount(), 0);
    EXPECT_FALSE(StdTypes || ObjectTypes || AllTypes || KeyTypes);
    EXPECT_EQ(ScopeNames[2], QStringLiteral("Public ")) << "the name tables outlive a release";

    InitModuleData();
    ASSERT_TRUE(AllTypes);
    EXPECT_EQ(AllTypes->Count(), 15);
    EXPECT_EQ(AllTypes->Item(1), QStringLiteral("Boolean"));
    EXPECT_EQ(AllTypes->Item(15), QStringLiteral("StdPicture"));
}

TEST_F(ModuleData, ReleaseWithoutStartChangesNothing) {
    ReleaseModuleData();
    ReleaseModuleData();
    EXPECT_EQ(ModuleDataUseCount(), 0);
    InitModuleData();
    EXPECT_EQ(ModuleDataUseCount(), 1);
    ASSERT_TRUE(StdTypes) << "the next start still builds the shared objects";
    EXPECT_EQ(StdTypes->Count(), 10);
}

TEST_F(ModuleData, ImplementedProcNames) {
    VXKeyListGeneral implemented;
    implemented.AddItem(QStringLiteral("IFoo"), QString());
    implemented.AddItem(QStringLiteral("IVXPropertyBag"), QString());
    struct Case {
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"IFoo_Bar", true},          {"ifoo_Bar", true},     {"ivxpropertybag_Contents", true},
        {"IFoox_Bar", false},        {"Bar", false},         {"IFoo", false},
        {"Class_Initialize", false}, {"IFoo_Bar_Baz", true}, {"_IFoo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsImplementedProc(implemented, QString::fromUtf8(c.name)), c.expected);
    }
    EXPECT_FALSE(IsImplementedProc(VXKeyListGeneral(), QStringLiteral("IFoo_Bar")));
}

TEST(IsInterfaceProcName, PrefixUnderscoreRest) {
    struct Case {
        const char* prefix;
        const char* name;
        bool expected;
    };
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
    EXPECT_EQ(ComponentFromPtr(std::weak_ptr<VXComponent>()), nullptr);
    EXPECT_EQ(ComponentsFromPtr(std::weak_ptr<VXComponents>()), nullptr);
}

class TypeCodes : public ::testing::Test {
protected:
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.moduleData = false, .boxes = boxes}};
};

TEST_F(TypeCodes, ModVarTypeByContainedWord) {
    struct Case {
        const char* type;
        int32_t code;
    };
    const Case cases[] = {
        {"variant", 12},
        {"Boolean", 11},
        {"Object", 9},
        {"String", 8},
        {"Double", 5},
        {"Single", 4},
        {"Long()", 3},
        {"INTEGER", 2},
        {"Date", 7},
        {"Byte", 17},
        {"Currency", 6},
        {"Collection", 22001},
        {"StdPicture", 22002},
        {"StdFont", 22003},
        {"Form", 20007},
        {"Control", 20008},
        // The first word of the list that a text contains decides, wherever it stands.
        {"StringList", 8},
        {"LongQueue", 3},
        {"VariantObject", 12},
        {"ObjectString", 9},
        {"frmFormEx", 20007},
        {"Key As String", 8},
        {"*Item?", 9},
        // No type word: a record type when exactly one of "as " and "udt" is there, else an object.
        {"MyClass", 9},
        {"PersonUdt", 21000},
        {"x As Thing", 21000},
        {"x As ThingUdt", 9},
        {"has x", 21000},
        {"As", 9},
        {"Thing ", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(modVarType(QString::fromUtf8(c.type)), TypeCode(c.code));
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(TypeCodes, ModVarTypeOfBlankTextReportsAndGivesObject) {
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("[") + blank + "]");
        boxes->clear();
        EXPECT_EQ(modVarType(QString::fromUtf8(blank)), TypeCode::Object);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Function modVarType - Member cannot be NULL"));
        EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbOKOnly);
    }
}

TEST_F(TypeCodes, ModVarTypeOfValues) {
    EXPECT_EQ(modVarType(vb::Variant(QStringLiteral("Key As Long"))), TypeCode::Long);
    EXPECT_EQ(modVarType(vb::Variant(int32_t(8))), TypeCode::Object) << "a number is read as its text";
    EXPECT_THROW(modVarType(vb::Variant::Null()), vb::Error);
}

// Inside a project's scope a type is known by its whole name: the intrinsic types, then the names the
// project knows; the type words decide only for a name known to neither, and "()" gives an array.
TEST_F(TypeCodes, ModVarTypeInsideAProjectScope) {
    const auto projectNames = [](const QString& sName) -> std::optional<TypeCode> {
        if (sName.compare(QLatin1String("CWebStringBase"), Qt::CaseInsensitive) == 0)
            return TypeCode::Object;
        if (sName == QLatin1String("eColour"))
            return TypeCode::Long;
        if (sName == QLatin1String("tPoint"))
            return TypeCode::ProjectRecord;
        return std::nullopt;
    };
    struct Case {
        const char* type;
        int32_t code;
    };
    const Case cases[] = {
        {"CWebStringBase", 9},
        {" As cwebstringbase", 9},
        {"Item As CWebStringBase", 9},
        {"x As New CWebStringBase", 9},
        {"eColour", 3},
        {"tPoint", 21001},
        {"LongHash", 3},
        {"Long()", 8195},
        {"Scores() As Long", 8195},
        {"CWebStringBase()", 8201},
        {" As Variant()", 8204},
        {"ADODB.Recordset", 9},
        {" As ADODB.Recordset", 21000},
        {"string", 8},
        {"Key?", 9},
    };
    {
        const ProjectTypeScope scope(projectNames);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            EXPECT_EQ(modVarType(QString::fromUtf8(c.type)), TypeCode(c.code));
        }
        {
            const ProjectTypeScope inner([](const QString&) { return std::optional<TypeCode>(); });
            EXPECT_EQ(modVarType(QStringLiteral("CWebStringBase")), TypeCode::String);
        }
        EXPECT_EQ(modVarType(QStringLiteral("CWebStringBase")), TypeCode::Object);
    }
    EXPECT_EQ(modVarType(QStringLiteral("CWebStringBase")), TypeCode::String);
    EXPECT_EQ(modVarType(QStringLiteral("Long()")), TypeCode::Long);
}

TEST_F(TypeCodes, ConstantNames) {
    struct Case {
        int32_t code;
        const char* name;
    };
    const Case cases[] = {
        {1, "vbNull"},        {2, "vbInteger"},    {3, "vbLong"},       {4, "vbSingle"},
        {5, "vbDouble"},      {6, "vbCurrency"},   {7, "vbDate"},       {8, "vbString"},
        {9, "vbObject"},      {10, "vbError"},     {11, "vbBoolean"},   {12, "vbVariant"},
        {13, "vbDataObject"}, {14, "vbObject"},    {17, "vbByte"},      {8192, "vbArray"},
        {8200, "vbObject"},   {20007, "vbObject"}, {20008, "vbObject"}, {21000, "vbObject"},
        {22001, "vbObject"},  {22002, "vbObject"}, {22003, "vbObject"}, {-1, "vbObject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vbVarTypeString(TypeCode(c.code)), QString::fromUtf8(c.name));
        EXPECT_EQ(vbVarTypeString(vb::Variant(c.code)), QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(TypeCodes, ConstantNamesOfTypeTexts) {
    EXPECT_EQ(vbVarTypeString(QStringLiteral("Integer")), QStringLiteral("vbInteger"));
    EXPECT_EQ(vbVarTypeString(vb::Variant(QStringLiteral("Key As String"))), QStringLiteral("vbString"));
    EXPECT_EQ(vbVarTypeString(QStringLiteral("PersonUdt")), QStringLiteral("vbObject"));
    EXPECT_EQ(vbVarTypeString(vb::Variant(int16_t(3))), QStringLiteral("vbLong"));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(TypeCodes, CodeZeroReportsAndGivesEmpty) {
    EXPECT_EQ(vbVarTypeString(vb::Variant()), QStringLiteral("vbEmpty"));
    EXPECT_EQ(vbVarTypeString(TypeCode::Empty), QStringLiteral("vbEmpty"));
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Function vbVarTypeString - No Variable Specified"));
    EXPECT_THROW(vbVarTypeString(vb::Variant::Null()), vb::Error);
}

} // namespace
