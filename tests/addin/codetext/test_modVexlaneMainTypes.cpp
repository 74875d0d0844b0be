#include "addin/codetext/modVexlaneMainTypes.h"

#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

namespace {

using namespace modVexlaneMain;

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
// project knows, also under the name of one of its modules or its own; the type words decide only for a
// name known to neither, and "()" gives an array.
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
        {"modShared.tPoint", 21001},
        {"x As MODSHARED.eColour()", 8195},
        {"Project1.CWebStringBase", 9},
        {"Other.eColour", 9},
    };
    const auto qualifier = [](QStringView sName) {
        return sName.compare(u"modShared", Qt::CaseInsensitive) == 0 ||
               sName.compare(u"Project1", Qt::CaseInsensitive) == 0;
    };
    {
        const ProjectTypeScope scope(ProjectTypeNames(projectNames, qualifier));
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

// A member's type known to nobody takes the kind its accessors say: a Let without Set a value written
// as an Enum, a Set without Let an object. Only where they say nothing do the type words guess, and
// then only as whole words; a known type keeps its code whatever the accessors.
TEST_F(TypeCodes, MemberTypeCodeOfATypeNobodyDeclares) {
    const auto projectNames = [](const QString& sName) -> std::optional<TypeCode> {
        return sName == QLatin1String("eColour") ? std::optional(TypeCode::Long) : std::nullopt;
    };
    using Says = AccessorKind;
    struct Case {
        const char* type;
        Says says;
        int32_t code;
    };
    const Case cases[] = {
        {"DataLib.eCursorKind", Says::Value, 3},
        {"DataLib.eCursorKind", Says::Object, 9},
        {"DataLib.eCursorKind", Says::None, 9},
        {"LongHash", Says::None, 9},
        {"LongHash", Says::Value, 3},
        {"BigLong", Says::None, 9},
        {"StringList()", Says::None, 8201},
        {"Key As String * 10", Says::None, 8},
        {"Long()", Says::Object, 8195},
        {"eColour", Says::Object, 3},
        {"OLE_COLOR", Says::Object, 3},
        // the enumerator a list hands out, whatever accessors it was designed with
        {"*IUnknown", Says::Value, 9},
        {"stdole.IUnknown", Says::Value, 9},
    };
    const ProjectTypeScope scope{ProjectTypeNames(projectNames)};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(int(c.says)));
        EXPECT_EQ(MemberTypeCode(QString::fromUtf8(c.type), c.says), TypeCode(c.code));
    }
    EXPECT_EQ(KindOfAccessors(true, false), Says::Value);
    EXPECT_EQ(KindOfAccessors(false, true), Says::Object);
    EXPECT_EQ(KindOfAccessors(true, true), Says::None);
}

// The value types of the platform's libraries are known by their whole names, inside a project's
// scope and outside it, whatever type word they hold, and with their library's name as well; a name the
// project declares itself still wins over an unqualified one, and a name no table knows keeps the type
// words.
TEST_F(TypeCodes, ModVarTypeOfTheLibrariesValueTypes) {
    struct Case {
        const char* type;
        int32_t outside;
        int32_t inside;
    };
    const Case cases[] = {
        {"OLE_COLOR", 3, 3},
        {"BackColor As ole_color", 3, 3},
        {"OLE_COLOR()", 3, 8195},
        {"VbCompareMethod", 3, 3},
        {"VbDateTimeFormat", 3, 3},
        {"FormShowConstants", 3, 3},
        {"PrinterObjectConstants", 3, 3},
        {"OLE_XPOS_CONTAINER", 4, 4},
        {"OLE_OPTEXCLUSIVE", 11, 11},
        {"VbStrConv", 3, 9},
        {"OLE_COLORS", 9, 9},
        {"x As OLE_COLOUR", 21000, 21000},
        // with the name of a library every project references, which no project type can shadow
        {"stdole.OLE_COLOR", 3, 3},
        {"BackColor As VBA.VbCompareMethod", 3, 3},
        {"VBRUN.AlignmentConstants()", 3, 8195},
        {"vba.VbStrConv", 3, 3},
        {"STDOLE.OLE_OPTEXCLUSIVE", 11, 11},
        {"stdole.StdFont", 22003, 22003},
        {"stdole.IFontDisp", 9, 9},
        {"Other.OLE_COLOR", 9, 9},
    };
    const ProjectTypeNames projectNames = [](const QString& sName) -> std::optional<TypeCode> {
        if (sName == QLatin1String("VbStrConv"))
            return TypeCode::Object;
        return std::nullopt;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(modVarType(QString::fromUtf8(c.type)), TypeCode(c.outside));
        const ProjectTypeScope scope(projectNames);
        EXPECT_EQ(modVarType(QString::fromUtf8(c.type)), TypeCode(c.inside));
    }
    EXPECT_EQ(vbVarTypeString(QStringLiteral("OLE_COLOR")), QStringLiteral("vbLong"));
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
