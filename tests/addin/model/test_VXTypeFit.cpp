#include "addin/model/design/VXTypeFit.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/MsgBox.h"
#include "tests/support/AddInProcessState.h"

#include <gtest/gtest.h>

using modVexlaneMain::TypeCode;

namespace {

// A project with a standard module's record TRec, a public class's record TPub, the model's class
// CShape and, once declared, the enum eShade.
class TypeFit : public ::testing::Test {
protected:
    void SetUp() override {
        model = std::make_shared<VXComponents>();
        shape = AddComponent(QStringLiteral("CShape"), Origin::Generated);
        paint = AddComponent(QStringLiteral("IPaint"), Origin::Interface);
        shape->ImplementedList()->AddItem(QStringLiteral("IPaint"), QString());
        types.Names = [this](const QString& name) -> std::optional<TypeCode> {
            if (name.compare(QLatin1String("TRec"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("TPub"), Qt::CaseInsensitive) == 0)
                return TypeCode::ProjectRecord;
            if (enumDeclared && name.compare(QLatin1String("eShade"), Qt::CaseInsensitive) == 0)
                return TypeCode::Long;
            if (model->Exists(name))
                return TypeCode::Object;
            return std::nullopt;
        };
        types.ModuleRecord = [](const QString& name) {
            return name.compare(QLatin1String("TRec"), Qt::CaseInsensitive) == 0;
        };
    }

    std::shared_ptr<VXComponent> AddComponent(const QString& name, Origin origin) {
        auto added = model->NewComponentObject();
        added->ClassTypeInitialize(ClassType(7));
        added->Clear();
        added->ComponentName(name);
        added->ClassType(ClassType(7));
        added->IsVexlane(origin);
        model->AddItem(added, name);
        return added;
    }

    // Every accessor asked for is Public, as the member dialog offers them.
    static std::shared_ptr<VXMember> Add(VXComponent& owner, const QString& name, MemberKind kind,
                                         const QString& arguments, const QString& returnType, int32_t let,
                                         int32_t set, Origin origin = Origin::Generated) {
        auto member = owner.NewMemberObject();
        member->NewMemberInit(name, QString(), Requirement::Free, 1, kind, arguments, returnType, 0, 1,
                              Scope::Public, true, let, Scope::Public, true, set, Scope::Public, true, 1,
                              Scope::Public, true, false, origin);
        owner.AddItem(member, name);
        member->Changed(false);
        return member;
    }

    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.boxes = boxes}};
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> shape;
    std::shared_ptr<VXComponent> paint;
    VXTypeLookup types;
    bool enumDeclared = false;
};

// Each row: a member as it was made, and what the fit leaves of its accessors and scopes. The Fn form
// takes the record as the Let does, so its scope follows the others.
TEST_F(TypeFit, AMemberTakesWhatItsTypesAllow) {
    const Scope P = Scope::Public, F = Scope::Friend, X = Scope::Private;
    struct Row {
        const char* name;
        bool interface; // a member of IPaint, else of CShape
        MemberKind kind;
        const char* arguments;
        const char* returnType;
        int32_t let, set;
        Origin origin;
        // after the fit
        int32_t wantLet, wantSet;
        Scope get, letScope, fn;
        bool changed;
        Scope made = Scope::Public; // the Get's (an event's) scope as the member was made
    };
    const Row rows[] = {
        {"Move", false, MemberKind::Method, "ByRef p As TRec", "", 0, 0, Origin::Generated, 0, 0, F, F, F,
         true},
        {"Stamp", false, MemberKind::Property, "", "TRec", 1, 1, Origin::Generated, 1, 0, F, F, F, true},
        {"Days", false, MemberKind::Method, "ByVal n As Long", "TRec()", 0, 0, Origin::Generated, 0, 0, F, F,
         F, true},
        {"Spread", false, MemberKind::Method, "ps() As TRec", "", 0, 0, Origin::Generated, 0, 0, F, F, F,
         true},
        {"Total", false, MemberKind::Property, "", "Long", 1, 1, Origin::Generated, 1, 0, P, P, P, true},
        {"Owner", false, MemberKind::Property, "", "CShape", 1, 1, Origin::Generated, 0, 1, P, P, P, true},
        {"Colour", false, MemberKind::Property, "", "OLE_COLOR", 0, 1, Origin::Generated, 1, 0, P, P, P,
         true},
        {"Pub", false, MemberKind::Property, "", "TPub", 1, 0, Origin::Generated, 1, 0, P, P, P, false},
        {"Widget", false, MemberKind::Property, "", "TWidget", 1, 1, Origin::Generated, 1, 1, P, P, P, false},
        {"Shade", false, MemberKind::Property, "", "eShade", 0, 1, Origin::Generated, 0, 1, P, P, P, false},
        {"Caption", false, MemberKind::Property, "", "String", 0, 1, Origin::Generated, 1, 0, P, P, P, true},
        {"Moved", false, MemberKind::Event, "ByVal r As TRec", "", 0, 0, Origin::Generated, 0, 0, P, P, P,
         false},
        {"Touched", false, MemberKind::Event, "ByVal n As Long", "", 0, 0, Origin::Generated, 0, 0, P, P, P,
         true, F},
        {"Mark", true, MemberKind::Property, "", "TRec", 1, 1, Origin::Generated, 1, 0, P, P, P, true},
        {"IPaint_Mark", false, MemberKind::Property, "", "TRec", 1, 1, Origin::Interface, 1, 0, P, P, P,
         true},
        {"Hand", false, MemberKind::Property, "", "TRec", 1, 1, Origin::Not_Vexlane, 1, 1, P, P, P, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto member =
            Add(row.interface ? *paint : *shape, QLatin1String(row.name), row.kind,
                QLatin1String(row.arguments), QLatin1String(row.returnType), row.let, row.set, row.origin);
        member->ScopeGet = row.made;
        EXPECT_EQ(VXTypeFit::FitMember(*member, types), row.changed);
        EXPECT_EQ(member->Changed(), row.changed);
        EXPECT_EQ(member->HasMemberLet, row.wantLet);
        EXPECT_EQ(member->HasMemberSet, row.wantSet);
        EXPECT_EQ(member->ScopeGet, row.get);
        EXPECT_EQ(member->ScopeLet, row.letScope);
        EXPECT_EQ(member->ScopeFn, row.fn);
        // A second fit finds nothing left to do.
        EXPECT_FALSE(VXTypeFit::FitMember(*member, types));
    }
    // The implementer's copy is private: the fit gives it the accessors of its type, not a scope.
    auto copy = Add(*shape, QStringLiteral("IPaint_Shade"), MemberKind::Property, QString(),
                    QStringLiteral("eShade"), 0, 1, Origin::Interface);
    copy->ScopeGet = copy->ScopeLet = copy->ScopeSet = copy->ScopeFn = X;
    enumDeclared = true;
    EXPECT_TRUE(VXTypeFit::FitMember(*copy, types));
    EXPECT_EQ(copy->HasMemberLet, 1);
    EXPECT_EQ(copy->HasMemberSet, 0);
    EXPECT_EQ(copy->ScopeLet, X);
    // A copy of the interface's enumerator, read back without the mark of a type the user cannot edit,
    // is fitted as the enumerator is: its Let goes and no Set comes. A copy of an interface the model
    // does not hold has no member to ask.
    Add(*paint, QStringLiteral("NewEnum"), MemberKind::Property, QString(), QStringLiteral("*IUnknown"), 1, 0,
        Origin::Interface)
        ->CannotEditRet(true);
    shape->ImplementedList()->AddItem(QStringLiteral("IGone"), QString());
    for (const auto& [name, set] : {std::pair{"IPaint_NewEnum", 0}, std::pair{"IGone_NewEnum", 1}}) {
        SCOPED_TRACE(name);
        auto enumerator = Add(*shape, QLatin1String(name), MemberKind::Property, QString(),
                              QStringLiteral("IUnknown"), 1, 0, Origin::Interface);
        EXPECT_TRUE(VXTypeFit::FitMember(*enumerator, types));
        EXPECT_EQ(enumerator->HasMemberLet, 0);
        EXPECT_EQ(enumerator->HasMemberSet, set);
    }
}

// A type the project declares later changes its members' kind at the next fit; a Set becomes the Let in
// its own scope.
TEST_F(TypeFit, AnEnumDeclaredLaterTurnsTheSetIntoALet) {
    auto shade =
        Add(*shape, QStringLiteral("Shade"), MemberKind::Property, QString(), QStringLiteral("eShade"), 0, 1);
    shade->ScopeSet = Scope::Friend;
    EXPECT_FALSE(VXTypeFit::FitMember(*shade, types));
    enumDeclared = true;
    EXPECT_TRUE(VXTypeFit::FitMember(*shade, types));
    EXPECT_EQ(shade->HasMemberLet, 1);
    EXPECT_EQ(shade->ScopeLet, Scope::Friend);
    EXPECT_EQ(shade->HasMemberSet, 0);
    EXPECT_TRUE(shape->Changed());
}

// A member being made in the dialog takes the object default for a name nobody knows where its
// accessors say nothing (a type word counting only as a whole word), and the kind they say where they
// do; the same name on a member that exists leaves its accessors. A placeholder takes the kind the
// property it names says.
TEST_F(TypeFit, OnlyAMemberBeingMadeTakesTheObjectDefault) {
    auto made = Add(*shape, QStringLiteral("Widget"), MemberKind::Property, QString(),
                    QStringLiteral("TWidget"), 1, 1);
    EXPECT_TRUE(VXTypeFit::FitMember(*made, types, true));
    EXPECT_EQ(made->HasMemberLet, 0);
    EXPECT_EQ(made->HasMemberSet, 1);
    auto counted = Add(*shape, QStringLiteral("Count2"), MemberKind::Property, QString(),
                       QStringLiteral("TLongCount"), 1, 1);
    EXPECT_TRUE(VXTypeFit::FitMember(*counted, types, true));
    EXPECT_EQ(counted->HasMemberLet, 0) << "Long inside a name is no type word";
    EXPECT_EQ(counted->HasMemberSet, 1);
    auto cursor = Add(*shape, QStringLiteral("Cursor_Of"), MemberKind::Property, QString(),
                      QStringLiteral("DataLib.eCursorKind"), 1, 0);
    EXPECT_FALSE(VXTypeFit::FitMember(*cursor, types, true)) << "its Let says it is a value";
    EXPECT_EQ(cursor->HasMemberLet, 1);
    EXPECT_EQ(cursor->ReturnTypeCode(), TypeCode::Long);
    auto named = Add(*shape, QStringLiteral("Cursor_Copy"), MemberKind::Property, QString(),
                     QStringLiteral("Cursor_Of?"), 0, 0);
    EXPECT_EQ(named->ReturnTypeCode(), TypeCode::Long);
    EXPECT_EQ(VXTypeFit::TypeKind(named->ReturnTypeEx(), types, named->AccessorsSay()),
              modVXCode::TypeClass::Value);
    // The enumerator a list hands out is an object whatever its accessors say, and so is a property
    // typed after it: a Let it was designed with gives way to a Set.
    Add(*shape, QStringLiteral("NewEnum"), MemberKind::Property, QString(), QStringLiteral("*IUnknown"), 1,
        0);
    auto owner = Add(*shape, QStringLiteral("Owner"), MemberKind::Property, QString(),
                     QStringLiteral("NewEnum?"), 1, 0);
    EXPECT_EQ(owner->ReturnTypeCode(), TypeCode::Object);
    EXPECT_TRUE(VXTypeFit::FitMember(*owner, types));
    EXPECT_EQ(owner->HasMemberLet, 0);
    EXPECT_EQ(owner->HasMemberSet, 1);
}

// Friend goes where the fit put it once the record goes; a Friend the user chose stays, and so does one
// the fit did not set (a member read back).
TEST_F(TypeFit, TheFriendTheFitSetIsGivenBackWhenTheRecordGoes) {
    auto range =
        Add(*shape, QStringLiteral("Range"), MemberKind::Property, QString(), QStringLiteral("TRec"), 1, 0);
    range->ScopeFn = Scope::Friend;
    ASSERT_TRUE(VXTypeFit::FitMember(*range, types));
    ASSERT_EQ(range->ScopeGet, Scope::Friend);
    range->ReturnType(QStringLiteral("Long"));
    EXPECT_TRUE(VXTypeFit::FitMember(*range, types));
    EXPECT_EQ(range->ScopeGet, Scope::Public);
    EXPECT_EQ(range->ScopeLet, Scope::Public);
    EXPECT_EQ(range->ScopeFn, Scope::Friend) << "the user's Friend";

    // A user who makes the fit's Friend Private keeps it.
    range->ReturnType(QStringLiteral("TRec"));
    ASSERT_TRUE(VXTypeFit::FitMember(*range, types));
    range->ScopeLet = Scope::Private;
    range->ReturnType(QStringLiteral("Long"));
    VXTypeFit::FitMember(*range, types);
    EXPECT_EQ(range->ScopeLet, Scope::Private);

    auto read =
        Add(*shape, QStringLiteral("Kept"), MemberKind::Property, QString(), QStringLiteral("Long"), 1, 0);
    read->ReadClass_InitMember();
    read->HasMemberGet = read->HasMemberLet = 1;
    read->ScopeGet = read->ScopeLet = Scope::Friend;
    EXPECT_FALSE(VXTypeFit::FitMember(*read, types));
    EXPECT_EQ(read->ScopeGet, Scope::Friend);

    // A member that becomes an event loses the Friend it cannot have.
    auto moved = Add(*shape, QStringLiteral("Moved"), MemberKind::Method, QStringLiteral("r As TRec"),
                     QString(), 0, 0);
    ASSERT_TRUE(VXTypeFit::FitMember(*moved, types));
    moved->MemberType(MemberKind::Event);
    EXPECT_TRUE(VXTypeFit::FitMember(*moved, types));
    EXPECT_EQ(moved->ScopeGet, Scope::Public);
}

TEST_F(TypeFit, AnEventOrAPublicVariableRefusesAStandardModulesRecord) {
    struct Row {
        MemberKind kind;
        Scope scope;
        const char* arguments;
        bool refused;
        // A member of an interface: Public whatever its scope, and no part of it when Friend.
        bool interfaceMember = false;
    };
    const Row rows[] = {
        {MemberKind::Event, Scope::Public, "ByVal n As Long, r As TRec", true},
        {MemberKind::Event, Scope::Public, "rs() As TRec", true},
        {MemberKind::Event, Scope::Public, "r As TPub", false},
        {MemberKind::Variable, Scope::Public, "TRec", true},
        {MemberKind::Variable, Scope::Private, "TRec", false},
        {MemberKind::Method, Scope::Public, "r As TRec", false},
        {MemberKind::Method, Scope::Friend, "r As TRec", true, true},
        {MemberKind::Property, Scope::Public, "ByVal n As Long, rs() As TRec", true, true},
        {MemberKind::Variable, Scope::Public, "TRec", true, true},
        {MemberKind::Variable, Scope::Private, "TRec", false, true},
        {MemberKind::Method, Scope::Public, "r As TPub", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        auto arguments = shape->NewArgumentObject();
        arguments->MemberName(QStringLiteral("Moved"));
        if (row.kind == MemberKind::Variable)
            arguments->ReturnType(QLatin1String(row.arguments));
        else
            arguments->Arguments(QLatin1String(row.arguments));
        const QString refusal =
            VXTypeFit::ModuleRecordRefusal(row.kind, row.scope, *arguments, types, row.interfaceMember);
        EXPECT_EQ(!refusal.isEmpty(), row.refused) << refusal.toStdString();
        if (row.refused) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("\"TRec\" is a record type of a standard module")));
            EXPECT_EQ(refusal.endsWith(QStringLiteral("in a member of an interface")), row.interfaceMember);
        }
    }
}

} // namespace
