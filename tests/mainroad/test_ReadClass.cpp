// Reading class modules back into a model: what a written and saved class gives back, what a module
// written by hand gives, and the classes the add-in did not make.
#include "Designs.h"

#include <QRegularExpression>
#include <set>

using namespace mainroad;

namespace {

// What the reader rebuilds of a member, in one line.
QString MemberSummary(VXMember& m) {
    QStringList parts = {m.MemberName(), QStringLiteral("base=") + m.BaseOn(),
                         QStringLiteral("mark=%1 type=%2")
                             .arg(OriginNumber(m.IsVexlane()))
                             .arg(MemberKindNumber(m.MemberType())),
                         QStringLiteral("has=%1%2%3%4")
                             .arg(m.HasMemberGet)
                             .arg(m.HasMemberLet)
                             .arg(m.HasMemberSet)
                             .arg(m.HasMemberFn)};
    if (m.MemberType() == MemberKind::Property) {
        for (const auto& [has, code] :
             {std::pair{m.HasMemberGet, 3}, {m.HasMemberLet, 1}, {m.HasMemberSet, 2}, {m.HasMemberFn, 0}}) {
            if (has > 0)
                parts << m.ProcedureDeclaration(code);
        }
    } else {
        parts << m.ProcedureDeclaration(0);
    }
    if (m.MemberType() != MemberKind::Event)
        parts << QStringLiteral("desc=%1 help=%2").arg(m.Description()).arg(m.HelpContextID());
    return parts.join(QStringLiteral(" | "));
}

QString ComponentSummary(VXComponent& c) {
    QStringList implemented;
    for (int32_t i = 1; i <= c.ImplementedList()->Count(); ++i)
        implemented << c.ImplementedList()->Item(i);
    return QStringLiteral("%1 kind=%2 mark=%3 listOf=%4 implements=%5")
        .arg(c.ComponentName())
        .arg(KindNumber(c.ClassType()))
        .arg(OriginNumber(c.IsVexlane()))
        .arg(c.ListOf(), implemented.join(u','));
}

// Every field of every member, for comparing two readings.
QStringList FullSummary(VXComponent& c) {
    QStringList lines = {ComponentSummary(c), c.Description(), QString::number(c.HelpContextID())};
    for (int32_t i = 1; i <= c.Count(); ++i) {
        VXMember& m = *c.Item(i);
        lines << MemberSummary(m) +
                     QStringLiteral(" status=%1 req=%2 args=%3 ret=%4 scopes=%5%6%7%8 new=%9 changed=%10")
                         .arg(m.Status())
                         .arg(RequirementNumber(m.Required()))
                         .arg(m.Arguments(), m.ReturnType())
                         .arg(ScopeNumber(m.ScopeGet))
                         .arg(ScopeNumber(m.ScopeLet))
                         .arg(ScopeNumber(m.ScopeSet))
                         .arg(ScopeNumber(m.ScopeFn))
                         .arg(m.NewComponent())
                         .arg(m.Changed());
    }
    return lines;
}

// Standard members whose code does not follow the design's table: the two event procedures of a class
// are always Private, Contents has no Set part, and the enumerator carries no member marker, so it is
// read back as a member the add-in did not make.
bool WrittenOtherwise(const QString& name) {
    return name == QLatin1String("Class_Initialize") || name == QLatin1String("Class_Terminate") ||
           name == QLatin1String("Contents") || name == QLatin1String("NewEnum");
}

} // namespace

// The reader gives back the kind and options of the marker, the members with their markers, their
// declarations (scopes, arguments, return types), their descriptions and help ids, and the interfaces.
TEST_F(DesignedProject, AWrittenClassReadsBackAsDesigned) {
    DesignAll();
    UpdateProject();
    SaveAndReopen();
    const auto read = ReadBack();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        const auto designed = model->Item(name);
        const auto back = read->Item(name);
        ASSERT_TRUE(back);
        if (c.kind == 8) {
            EXPECT_EQ(ComponentSummary(*back),
                      QStringLiteral("PropertyBag kind=0 mark=0 listOf= implements="));
            EXPECT_EQ(back->Count(), 0);
            continue;
        }
        EXPECT_EQ(ComponentSummary(*back), ComponentSummary(*designed));
        std::set<QString> readNames;
        for (int32_t i = 1; i <= back->Count(); ++i) {
            VXMember& member = *back->Item(i);
            if (member.Status() == 0)
                continue;
            EXPECT_FALSE(member.Changed()) << member.MemberName().toStdString();
            EXPECT_FALSE(member.NewComponent()) << member.MemberName().toStdString();
            if (member.IsVexlane() == Origin::Not_Vexlane || WrittenOtherwise(member.MemberName()))
                continue;
            readNames.insert(member.MemberName());
            std::shared_ptr<VXMember> original;
            ASSERT_TRUE(designed->ItemFn(vb::Variant(member.MemberName()), original))
                << member.MemberName().toStdString();
            EXPECT_EQ(MemberSummary(member), MemberSummary(*original));
            // The key property declares its Get with the position alone, whatever its design holds.
            const bool key = member.BaseOn() == QLatin1String("Key");
            if (!key && (member.MemberType() == MemberKind::Method ||
                         (member.MemberType() == MemberKind::Property && member.HasMemberGet > 0))) {
                EXPECT_EQ(member.Arguments(), original->Arguments().remove(u'*'))
                    << member.MemberName().toStdString();
                EXPECT_EQ(member.ReturnType(), original->ReturnType().remove(u'*'))
                    << member.MemberName().toStdString();
            }
        }
        for (int32_t i = 1; i <= designed->Count(); ++i) {
            VXMember& member = *designed->Item(i);
            if (member.Status() > 0 && !IsInternal(member.Required()) &&
                !WrittenOtherwise(member.MemberName())) {
                EXPECT_TRUE(readNames.count(member.MemberName())) << member.MemberName().toStdString();
            }
        }
        EXPECT_FALSE(back->Changed());
        EXPECT_FALSE(back->NewComponent());
    }
    EXPECT_FALSE(read->Changed());
}

// The kind text the member lists show: the scope and the procedures, as the user designed them.
static QString KindText(const VXMember& m) {
    QString text =
        QStringLiteral("%1 type=%2 ").arg(ScopeNumber(m.ScopeGet)).arg(MemberKindNumber(m.MemberType()));
    for (const auto& [has, word] : {std::pair{m.HasMemberGet, "Get"},
                                    {m.HasMemberLet, "Let"},
                                    {m.HasMemberSet, "Set"},
                                    {m.HasMemberFn, "Fn"}}) {
        if (has > 0)
            text += QLatin1String(word);
    }
    return text;
}

// Every member the lists show reads back with the kind text it was designed with, those the module
// does not hold too (a standard member left out keeps the accessors of its kind, and its arguments and
// type as designed, the mark of a required placeholder included). The module's own form
// wins for the two standard members it writes otherwise: NewEnum, a Function without a member marker,
// and Contents, without a Set procedure. The class's own procedures (required 4 and above) are not in
// the lists, and read back as the module writes them.
TEST_F(DesignedProject, EveryMemberReadsBackWithItsDesignedKindText) {
    DesignAll();
    UpdateProject();
    SaveAndReopen();
    const auto read = ReadBack();
    int32_t unwritten = 0;
    for (const KindCase& c : kKinds) {
        if (c.kind == 8)
            continue;
        const auto designed = model->Item(QString::fromLatin1(c.name));
        const auto back = read->Item(QString::fromLatin1(c.name));
        ASSERT_TRUE(back);
        for (int32_t i = 1; i <= designed->Count(); ++i) {
            const auto member = designed->Item(i);
            if (IsInternal(member->Required()))
                continue;
            SCOPED_TRACE(
                QStringLiteral("%1.%2").arg(QLatin1String(c.name), member->MemberName()).toStdString());
            std::shared_ptr<VXMember> again;
            ASSERT_TRUE(back->ItemFn(vb::Variant(member->MemberName()), again));
            if (member->Status() == 0) {
                ++unwritten;
                EXPECT_EQ(again->Arguments(), member->Arguments());
                EXPECT_EQ(again->ReturnType(), member->ReturnType());
            }
            if (member->MemberName() == QLatin1String("NewEnum")) {
                EXPECT_EQ(KindText(*again), QStringLiteral("2 type=1 Get"));
                EXPECT_EQ(again->IsVexlane(), Origin::Not_Vexlane);
            } else if (member->MemberName() == QLatin1String("Contents")) {
                EXPECT_EQ(KindText(*member), QStringLiteral("2 type=2 GetLetSet"));
                EXPECT_EQ(KindText(*again), QStringLiteral("2 type=2 GetLet"));
            } else {
                EXPECT_EQ(KindText(*again), KindText(*member));
            }
        }
    }
    EXPECT_GT(unwritten, 0) << "the designs leave standard members out";
    for (const char* name : {"Head", "Tail", "RemoveHead", "RemoveTail"}) {
        const auto member = read->Item(QStringLiteral("HCTags"))->Item(QString::fromLatin1(name));
        EXPECT_EQ(member->Status(), 0) << name;
        EXPECT_EQ(member->ReturnType(), QStringLiteral("*Item?")) << name;
    }
    EXPECT_EQ(KindText(*read->Item(QStringLiteral("LNames"))->Item(QStringLiteral("Head"))),
              QStringLiteral("2 type=2 GetFn"));
}

TEST_F(DesignedProject, ReadingTwiceGivesEqualModelsAndAnEqualBackUp) {
    DesignAll();
    UpdateProject();
    SaveAndReopen();
    const auto first = ReadBack();
    const auto second = ReadBack();
    ASSERT_EQ(first->Count(), model->Count()) << "two empty readings are equal too";
    ASSERT_EQ(first->Count(), second->Count());
    for (int32_t i = 1; i <= first->Count(); ++i) {
        SCOPED_TRACE(first->Item(i)->ComponentName().toStdString());
        EXPECT_EQ(FullSummary(*first->Item(i)), FullSummary(*second->Item(i)));
        // The backup clears the flags of every member (the members the class does not contain keep
        // theirs in the component) and takes the item class through its checks.
        const QRegularExpression flags(QStringLiteral(" new=. changed=.$"));
        if (IsVexlaneMade(first->Item(i)->IsVexlane())) {
            EXPECT_EQ(
                FullSummary(*first->ItemBackUp(vb::Variant(i))).mid(1).replaceInStrings(flags, QString()),
                FullSummary(*first->Item(i)).mid(1).replaceInStrings(flags, QString()));
        }
    }
    EXPECT_EQ(first->ReadClass(*project->VBComponents()->Item(QStringLiteral("CPerson"))), -1);
}

TEST_F(DesignedProject, WhatTheReaderDoesNotRebuildTakesTheKindsDefaults) {
    DesignAll();
    UpdateProject();
    SaveAndReopen();
    const auto read = ReadBack();
    const auto person = read->Item(QStringLiteral("CPerson"));
    EXPECT_FALSE(person->Comment());
    const auto fresh = model->NewComponentObject();
    fresh->ClassTypeInitialize(ClassType(2));
    const auto people = read->Item(QStringLiteral("KLPeople"));
    EXPECT_EQ(people->ListSorted(), fresh->ListSorted());
    EXPECT_EQ(people->ListUnique(), fresh->ListUnique());
    EXPECT_EQ(people->ListCompare(), fresh->ListCompare());
    // Members the class does not contain are not part of it.
    EXPECT_EQ(person->Item(QStringLiteral("Renamed"))->BaseOn(), QStringLiteral("Event"));
    const auto kl = read->Item(QStringLiteral("KLPeople"));
    EXPECT_EQ(kl->Item(QStringLiteral("Touched"))->BaseOn(), QStringLiteral("List_Event"));
}

TEST_F(DesignedProject, AnUpdateRightAfterAReadRewritesNothing) {
    DesignAll();
    model->AddModVexlane(*vbe);
    UpdateProject();
    SaveAndReopen();
    const auto read = ReadBack();
    ASSERT_EQ(read->Count(), model->Count()) << "an empty reading rewrites nothing either";
    for (int32_t i = 1; i <= read->Count(); ++i) {
        const auto component = read->Item(i);
        EXPECT_FALSE(component->UpDateProject(*vbe, *read)) << component->ComponentName().toStdString();
    }
    EXPECT_FALSE(project->IsDirty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(MainRoadTest, AClassNotMadeByTheAddInIsReadOnly) {
    AddClassFile(QStringLiteral("CUser"), {"Option Explicit", "Public Name As String",
                                           "Public Function Greet() As String", "End Function"});
    const auto read = ReadBack();
    const auto user = read->Item(QStringLiteral("CUser"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->IsVexlane(), Origin::Not_Vexlane);
    EXPECT_EQ(KindNumber(user->ClassType()), 0);
    EXPECT_EQ(user->Count(), 0);
    EXPECT_EQ(user->ComponentName(), QStringLiteral("CUser"));
    EXPECT_EQ(read->ItemBackUp(vb::Variant(QStringLiteral("CUser")))->Count(), 0);
}

TEST_F(MainRoadTest, ClassMarkersThatAreNotAcceptedMakeTheClassReadOnly) {
    struct Case {
        const char* marker;
        int32_t kind;
        int32_t isVexlane;
        const char* listOf;
    };
    const Case cases[] = {
        {"'//Warning - DO NOT Remove - Vexlane Class:8:2", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:0:1", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:10:1", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:x:1", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:2:y", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:7:1:CItem", 7, 1, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:2", 2, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:9:1:CItem", 9, 1, "CItem"},
        {"'//warning - do not remove - vexlane class:3:1:CItem", 3, 1, "CItem"},
        // Numbers beyond a whole number, a mode that is none, a marker cut short.
        {"'//Warning - DO NOT Remove - Vexlane Class:2:1e10:CItem", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:99999999999:1", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:2:7:CItem", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:2:-1:CItem", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class:", 0, 0, ""},
        {"'//Warning - DO NOT Remove - Vexlane Class", 0, 0, ""},
    };
    int n = 0;
    for (const Case& c : cases)
        AddClassFile(QStringLiteral("C%1").arg(++n), {QLatin1String(c.marker)});
    const auto read = ReadBack();
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        const auto component = read->Item(QStringLiteral("C%1").arg(++n));
        EXPECT_EQ(KindNumber(component->ClassType()), c.kind);
        EXPECT_EQ(OriginNumber(component->IsVexlane()), c.isVexlane);
        EXPECT_EQ(component->ListOf(), QLatin1String(c.listOf));
    }
}

// A marked module written by hand: the reader's rules for names, scopes and signatures.
TEST_F(MainRoadTest, DeclarationsOfAHandWrittenModule) {
    AddClassFile(QStringLiteral("CHand"),
                 {"'//Warning - DO NOT Remove - Vexlane Class:9:1:CItem",
                  "'//Warning - DO NOT Remove - Vexlane ImplementStart",
                  "Implements IVXPropertyBag",
                  "'//Implements VBPropertyBag",
                  "'//Warning - DO NOT Remove - Vexlane ImplementEnd",
                  "Public Event Moved(ByVal vKeyIndex As Variant)",
                  "Private Event Hidden(X As Long)",
                  "Public Property Get PrivateKey() As String",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:List_Data",
                  "End Property",
                  "Public Property Get Item(vKeyIndex As Variant) As VXMember",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:List_Data",
                  "End Property",
                  "Public Function ItemFn(vKeyIndex As Variant, Item As VXMember) As Boolean",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:List_Data",
                  "End Function",
                  "Public Function ItemFnX() As Long",
                  "End Function",
                  "Public Function IsFn() As Boolean",
                  "End Function",
                  "Friend Function MakeFnList(ByVal n As Long) As String()",
                  "End Function",
                  "Public Function NoteFn(ByVal n As Long) As Boolean",
                  "End Function",
                  "Public Property Get Note() As String",
                  "End Property",
                  "Public Function TallyFn(ByVal Index As Long, tally() As Long) As Boolean",
                  "End Function",
                  "Public Property Get Shade() As Long",
                  "End Property",
                  "Public Sub ShadeFn(ByVal n As Long)",
                  "End Sub",
                  "Public Property Let Pace(ByVal vData As Long)",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data",
                  "End Property",
                  "Public Function PaceFn(ByVal n As Long) As Boolean",
                  "End Function",
                  "Public Property Get Tone() As Long",
                  "End Property",
                  "Public Property Let Tone(ByVal vData As Long)",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data",
                  "End Property",
                  "Public Function ToneFn(ByVal n As Long) As Boolean",
                  "End Function",
                  "Public Property Get Hue() As Long",
                  "'//Warning - DO NOT Remove - VexlaneMap:7:Class_Data",
                  "End Property",
                  "Public Function HueFn(ByVal n As Long) As Boolean",
                  "End Function",
                  "Public Property Get Id() As Long",
                  "End Property",
                  "Public Function IdFn(ByVal n As Long) As Boolean",
                  "End Function",
                  "Public Property Let Ok(ByVal vData As Boolean)",
                  "End Property",
                  "Public Function OkFn() As Boolean",
                  "End Function",
                  "Public Function Count() As Long",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Count",
                  "End Function",
                  "Public Sub Reset()",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:",
                  "End Sub",
                  "Public Function Total() As Long ' how many, it's said",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Method",
                  "End Function",
                  "Public Sub Say(Optional s As String = \"it's (here)\") ' no return type",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Method",
                  "End Sub",
                  "Public Sub Resize(ByVal Index As Long, dWhen() As Variant, Optional n As Boolean = False)",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Method",
                  "End Sub",
                  "Public Function Pick(nAt() As Long, Optional s As String = \") As \") As String",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Method",
                  "End Function",
                  "Public Event Renamed(oOwner() As Variant)",
                  "Private Property Let Level(ByVal vData As Long)",
                  "'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data:Count",
                  "End Property",
                  "Private Sub IVXPropertyBag_InitProperties()",
                  "End Sub",
                  "Public Sub Class_ReadProperties(PropBag As PropertyBag)",
                  "End Sub"});
    const auto read = ReadBack();
    const auto hand = read->Item(QStringLiteral("CHand"));
    ASSERT_TRUE(hand);
    EXPECT_EQ(KindNumber(hand->ClassType()), 9);
    struct Expect {
        const char* name;
        int32_t type;
        const char* has;
        int32_t scope;
        const char* arguments;
        const char* returnType;
        const char* base;
    };
    const Expect expected[] = {
        {"Moved", 4, "1000", 2, "ByVal vKeyIndex As Variant", "", "List_Event"},
        {"Hidden", 4, "1000", 1, "X As Long", "", "Event"},
        {"PrivateKey", 2, "1000", 2, "", "String", "List_Data"},
        {"Item", 2, "1001", 2, "vKeyIndex As Variant", "VXMember", "List_Data"},
        {"ItemFnX", 1, "1000", 2, "", "Long", ""},
        {"IsFn", 1, "1000", 2, "", "Boolean", ""},
        {"MakeFnList", 1, "1000", 3, "ByVal n As Long", "String()", ""},
        // A Function of another form is the property's where the module declares the property, wherever
        // it stands; the form's value argument is named without letter case or an array's "()".
        {"Note", 2, "1001", 2, "", "String", ""},
        {"Tally", 2, "0001", 1, "", "Long()", ""},
        // A Sub returns nothing: it is no property's Function, whatever the module declares.
        {"Shade", 2, "1000", 2, "", "Long", ""},
        {"ShadeFn", 1, "1000", 2, "ByVal n As Long", "", ""},
        // Beside a property any of whose procedures carries the add-in's marker, a Function without one
        // is the user's; a damaged marker is none. The property's marker is that of the first of its
        // procedures that carries one.
        {"Pace", 2, "0100", 2, "", "Long", "Class_Data"},
        {"PaceFn", 1, "1000", 2, "ByVal n As Long", "Boolean", ""},
        {"Tone", 2, "1100", 2, "", "Long", "Class_Data"},
        {"ToneFn", 1, "1000", 2, "ByVal n As Long", "Boolean", ""},
        {"Hue", 2, "1001", 2, "", "Long", ""},
        // Without a marker to say otherwise, a name of two letters or fewer before "Fn" is a method's,
        // beside a property of that name too.
        {"Id", 2, "1000", 2, "", "Long", ""},
        {"IdFn", 1, "1000", 2, "ByVal n As Long", "Boolean", ""},
        {"Ok", 2, "0100", 2, "", "Boolean", ""},
        {"OkFn", 1, "1000", 2, "", "Boolean", ""},
        {"Count", 1, "1000", 2, "", "Long", "Count"},
        {"Reset", 1, "1000", 2, "", "", ""},
        {"Total", 1, "1000", 2, "", "Long", "Method"},
        {"Say", 1, "1000", 2, "Optional s As String = \"it's (here)\"", "", "Method"},
        // An array argument, or a default that holds ") As", is no end of the argument list.
        {"Resize", 1, "1000", 2, "ByVal Index As Long, dWhen() As Variant, Optional n As Boolean = False", "",
         "Method"},
        {"Pick", 1, "1000", 2, "nAt() As Long, Optional s As String = \") As \"", "String", "Method"},
        {"Renamed", 4, "1000", 2, "oOwner() As Variant", "", "Event"},
        {"Level", 2, "0100", 1, "", "Count?", "Class_Data"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        std::shared_ptr<VXMember> member;
        ASSERT_TRUE(hand->ItemFn(vb::Variant(QLatin1String(e.name)), member));
        EXPECT_EQ(MemberKindNumber(member->MemberType()), e.type);
        EXPECT_EQ(QStringLiteral("%1%2%3%4")
                      .arg(member->HasMemberGet)
                      .arg(member->HasMemberLet)
                      .arg(member->HasMemberSet)
                      .arg(member->HasMemberFn),
                  QLatin1String(e.has));
        EXPECT_EQ(ScopeNumber(member->HasMemberLet ? member->ScopeLet : member->ScopeGet), e.scope);
        if (e.type != 2 || member->HasMemberGet) {
            EXPECT_EQ(member->Arguments(), QLatin1String(e.arguments));
        }
        EXPECT_EQ(member->ReturnType(), QLatin1String(e.returnType));
        EXPECT_EQ(member->AsArray() > 0, QLatin1String(e.returnType).endsWith(QLatin1String("()")));
        EXPECT_EQ(member->BaseOn(), QLatin1String(e.base));
    }
    EXPECT_EQ(hand->Item(QStringLiteral("Reset"))->IsVexlane(), Origin::Not_Vexlane);
    EXPECT_EQ(hand->Item(QStringLiteral("Item"))->ScopeFn, Scope::Public);
    EXPECT_TRUE(hand->ImplementedList()->Exists(QStringLiteral("IVXPropertyBag")));
    EXPECT_TRUE(hand->ImplementedList()->Exists(QStringLiteral("PropertyBag")));
    for (const char* name : {"IVXPropertyBag_InitProperties", "Class_ReadProperties"}) {
        SCOPED_TRACE(name);
        const auto member = hand->Item(QString::fromLatin1(name));
        EXPECT_EQ(member->Status(), 2);
        EXPECT_EQ(member->Required(), Requirement::Required);
        EXPECT_EQ(member->IsVexlane(), Origin::Interface);
    }
}

// The colons of a time in a date default part no statement: the heads the add-in wrote and the one the
// user typed read back whole after a reopen, each of its kind, and so does a user's procedure of one
// line whose "#" mark a file number and a type. An interface made from the class then copies them whole,
// and the property renamed keeps its argument and its type.
TEST_F(MainRoadTest, HeadsWithATimeInADateDefaultReadBackWhole) {
    const auto dated = Design(QStringLiteral("CD"), 7);
    AddMember(*dated, QStringLiteral("Remind"), QStringLiteral("Method"), 1,
              QStringLiteral("Optional ByVal dAt As Date = #10:30:00 AM#"), QStringLiteral("Long"));
    AddMember(*dated, QStringLiteral("Alarm"), QStringLiteral("Method"), 1,
              QStringLiteral("ByVal n As Long, Optional ByVal dAt As Date = #1/2/2003 4:05:06 PM#"),
              QString());
    AddMember(*dated, QStringLiteral("Due"), QStringLiteral("Class_Data"), 2,
              QStringLiteral("Optional dWhen As Date = #12/31/1999 10:00:00 AM#"), QStringLiteral("Variant"))
        ->HasMemberLet = 1;
    model->AddModVexlane(*vbe);
    UpdateProject();
    const struct {
        const char* name;
        int32_t code; // the procedure whose head is read: 0 a method's, 3 a property's Get
        const char* head;
        Origin origin;
    } heads[] = {
        {"Remind", 0, "Public Function Remind(Optional ByVal dAt As Date = #10:30:00 AM#) As Long",
         Origin::Generated},
        {"Alarm", 0, "Public Sub Alarm(ByVal n As Long, Optional ByVal dAt As Date = #1/2/2003 4:05:06 PM#)",
         Origin::Generated},
        {"Due", 3, "Public Property Get Due(Optional dWhen As Date = #12/31/1999 10:00:00 AM#) As Variant",
         Origin::Generated},
        {"UserDate", 0, "Public Function UserDate(Optional d As Date = #1/1/2000 10:30:00 AM#) As Long",
         Origin::Not_Vexlane},
        {"UserLog", 0, "Public Sub UserLog(ByVal n#)", Origin::Not_Vexlane},
    };
    const auto code = Module(QStringLiteral("CD"));
    code->InsertLines(code->CountOfLines() + 1,
                      QStringLiteral("\r\n%1\r\nEnd Function").arg(QLatin1String(heads[3].head)));
    // The procedure of one line right above a head of the add-in's: its End closes it on its line.
    const qsizetype remind =
        ModuleText(QStringLiteral("CD")).split(QStringLiteral("\r\n")).indexOf(QLatin1String(heads[0].head));
    ASSERT_GE(remind, 0);
    code->InsertLines(static_cast<int32_t>(remind) + 1,
                      QLatin1String(heads[4].head) + QStringLiteral(": Print #1, n#: End Sub"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto read = model->Item(QStringLiteral("CD"));
    for (const auto& h : heads) {
        SCOPED_TRACE(h.name);
        std::shared_ptr<VXMember> member;
        ASSERT_TRUE(read->ItemFn(vb::Variant(QLatin1String(h.name)), member));
        EXPECT_EQ(member->MemberType(), h.code == 0 ? MemberKind::Method : MemberKind::Property);
        EXPECT_EQ(member->IsVexlane(), h.origin);
        EXPECT_EQ(member->ProcedureDeclaration(h.code), QLatin1String(h.head));
    }
    const auto made = model->NewComponentObject();
    ASSERT_TRUE(model->Interface_AddComponent(made, QStringLiteral("CD"), QStringLiteral("IDt")));
    made->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList lines = ModuleText(QStringLiteral("IDt")).split(QStringLiteral("\r\n"));
    for (const auto& h : heads) {
        if (h.code == 0) {
            EXPECT_TRUE(lines.contains(QLatin1String(h.head))) << h.head;
        }
    }
    // Renamed: the member taken out of the class under its old name and put back under its new one.
    const auto due = read->Remove(QStringLiteral("Due"));
    ASSERT_TRUE(due);
    ASSERT_GT(read->AddItem(due, QStringLiteral("DueAt")), 0);
    due->MemberName(QStringLiteral("DueAt"));
    due->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QStringList renamed = ModuleText(QStringLiteral("CD")).split(QStringLiteral("\r\n"));
    for (const char* line :
         {"Private mDueAt As Variant",
          "Public Property Get DueAt(Optional dWhen As Date = #12/31/1999 10:00:00 AM#) As Variant",
          "Public Property Let DueAt(Optional dWhen As Date = #12/31/1999 10:00:00 AM#, DueAt As Variant)"})
        EXPECT_TRUE(renamed.contains(QLatin1String(line))) << line;
}

// A head the user continued over lines, or gave blanks or a tab of its own before its As, is one
// statement to VB, and reads back whole, with its arguments and its type, beside its Function or not:
// the classes OK'd keep every line, a retype the update cannot write names the declaration the module
// holds, and an interface made from the class declares the property with its index.
TEST_F(MainRoadTest, HeadsContinuedOverLinesReadBackWhole) {
    const auto keyed = Design(QStringLiteral("RK"), 2);
    AddRecordProperty(*keyed, QStringLiteral("Size"), QStringLiteral("Long"))->HasMemberFn = 1;
    AddRecordProperty(*keyed, QStringLiteral("Span"), QStringLiteral("Long"));
    const auto queue = Design(QStringLiteral("RQ"), 4);
    AddRecordProperty(*queue, QStringLiteral("Age"), QStringLiteral("Long"))->HasMemberFn = 1;
    AddRecordProperty(*queue, QStringLiteral("Wait"), QStringLiteral("Long"));
    const auto plain = Design(QStringLiteral("RC"), 7);
    AddMember(*plain, QStringLiteral("Calc"), QStringLiteral("Method"), 1, QStringLiteral("ByVal n As Long"),
              QStringLiteral("Long"));
    AddMember(*plain, QStringLiteral("Twice"), QStringLiteral("Method"), 1, QStringLiteral("ByVal n As Long"),
              QStringLiteral("Long"));
    AddProperty(*plain, QStringLiteral("Due"), QStringLiteral("Class_Data"), QStringLiteral("Variant"));
    model->AddModVexlane(*vbe);
    UpdateProject();
    const struct {
        const char* component;
        const char* member;
        int32_t code; // the procedure whose head is read: 0 a method's, 3 a property's Get
        const char* head;
        const char* edited;
    } heads[] = {
        {"RK", "Size", 3, "Public Property Get Size(vKeyIndex As Variant) As Long",
         "Public Property Get Size( _\r\n    vKeyIndex As Variant) As Long"},
        {"RK", "Span", 3, "Public Property Get Span(vKeyIndex As Variant) As Long",
         "Public Property Get Span( _\r\n    vKeyIndex As Variant) As Long"},
        {"RQ", "Age", 3, "Public Property Get Age(ByVal Index As Long) As Long",
         "Public Property Get Age(ByVal Index As Long) _\r\n    As Long"},
        {"RQ", "Wait", 3, "Public Property Get Wait(ByVal Index As Long) As Long",
         "Public Property Get Wait(ByVal Index As Long) _\r\n    As Long"},
        {"RC", "Calc", 0, "Public Function Calc(ByVal n As Long) As Long",
         "Public Function Calc(ByVal n As Long) _\r\n    As Long"},
        {"RC", "Twice", 0, "Public Function Twice(ByVal n As Long) As Long",
         "Public Function Twice(ByVal n As Long)  As Long"},
        {"RC", "Due", 3, "Public Property Get Due() As Variant", "Public Property Get Due()\tAs Variant"},
    };
    for (const auto& h : heads) {
        const auto code = Module(QLatin1String(h.component));
        int32_t line = 1;
        while (line <= code->CountOfLines() && code->Lines(line, 1) != QLatin1String(h.head))
            ++line;
        ASSERT_LE(line, code->CountOfLines()) << h.head;
        code->ReplaceLine(line, QLatin1String(h.edited));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    for (const auto& h : heads) {
        SCOPED_TRACE(h.member);
        const auto member = model->Item(QString::fromLatin1(h.component))->Item(QString::fromLatin1(h.member));
        EXPECT_EQ(member->ProcedureDeclaration(h.code), QLatin1String(h.head));
        EXPECT_EQ(member->IsVexlane(), Origin::Generated);
    }

    const auto trimmed = [&](const QString& component) {
        QStringList lines = ModuleText(component).split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    };
    const QStringList components = {"RK", "RQ", "RC"};
    QStringList before[3];
    for (qsizetype i = 0; i < components.size(); ++i)
        before[i] = trimmed(components[i]);
    ForceUpdate();
    EXPECT_TRUE(messages->shown().empty());
    for (qsizetype i = 0; i < components.size(); ++i)
        EXPECT_EQ(trimmed(components[i]), before[i]) << components[i].toStdString();

    // The head continued is no line the update can replace: the member stays as the module holds it.
    const auto age = model->Item(QStringLiteral("RQ"))->Item(QStringLiteral("Age"));
    age->ReturnType(QStringLiteral("Integer"));
    age->Changed(true);
    UpdateProject();
    EXPECT_EQ(trimmed(QStringLiteral("RQ")), before[1]);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].Prompt.contains(
        QStringLiteral("\"Public Property Get Age(ByVal Index As Long) As Long\"")))
        << messages->shown()[0].Prompt.toStdString();

    const auto made = model->NewComponentObject();
    ASSERT_TRUE(model->Interface_AddComponent(made, QStringLiteral("RK"), QStringLiteral("IRK")));
    made->Changed(true);
    UpdateProject();
    EXPECT_TRUE(ModuleText(QStringLiteral("IRK"))
                    .split(QStringLiteral("\r\n"))
                    .contains(QStringLiteral("Public Property Get Size(vKeyIndex As Variant) As Long")));
}

TEST_F(DesignedProject, ReadingReportsItsProgress) {
    struct Progress : IVXComponentsEvents {
        void ProgressBarText(const QString& Text) override { lines << Text; }
        QStringList lines;
    } progress;
    Design(QStringLiteral("CNote"), 7);
    UpdateProject();
    const auto read = std::make_shared<VXComponents>();
    read->setEventListener(&progress);
    EXPECT_EQ(read->ReadClass(*project->VBComponents()->Item(QStringLiteral("CNote"))), 0);
    ASSERT_GE(progress.lines.size(), 3);
    EXPECT_TRUE(progress.lines.contains(QStringLiteral("Class: CNote..Reading Member: ClassName")));
    EXPECT_EQ(progress.lines.at(progress.lines.size() - 2),
              QStringLiteral("Class: CNote..UpDating Implemented Interfaces"));
    EXPECT_EQ(progress.lines.last(), QStringLiteral("Class: CNote..Reading of Members completed"));
}

// Member markers damaged, cut short or edited by hand: the reader never fails on them. A marker whose
// mode is no mode (0 to 2) or that has no base leaves its member as one the add-in did not make.
TEST_F(MainRoadTest, DamagedMemberMarkersLeaveTheMemberUnmarked) {
    struct Case {
        const char* marker;
        int32_t isVexlane;
        const char* base;
        const char* returnType;
    };
    const Case cases[] = {
        {"'//Warning - DO NOT Remove - VexlaneMap:1e10:Method", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:99999999999:Method", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:-1:Method", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:3:Method", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:1e10:Class_Data:Count", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:1", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:", 0, "", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMa", 0, "", "Long"},
        // The mode is the number its field starts with, rounded half to even.
        {"'//Warning - DO NOT Remove - VexlaneMap:1.5:Method", 2, "Method", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:2abc:Method", 2, "Method", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:x:Method", 0, "Method", "Long"},
        {"'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data:Count", 1, "Class_Data", "Count?"},
    };
    QStringList code = {"'//Warning - DO NOT Remove - Vexlane Class:7:1"};
    int n = 0;
    for (const Case& c : cases) {
        code << QStringLiteral("Public Function F%1() As Long").arg(++n) << QLatin1String(c.marker)
             << QStringLiteral("End Function");
    }
    AddClassFile(QStringLiteral("CDamaged"), code);
    const auto read = std::make_shared<VXComponents>();
    EXPECT_EQ(read->ReadClass(*project->VBComponents()->Item(QStringLiteral("CDamaged"))), 0);
    const auto damaged = read->Item(QStringLiteral("CDamaged"));
    ASSERT_TRUE(damaged);
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        std::shared_ptr<VXMember> member;
        ASSERT_TRUE(damaged->ItemFn(vb::Variant(QStringLiteral("F%1").arg(++n)), member));
        EXPECT_EQ(OriginNumber(member->IsVexlane()), c.isVexlane);
        EXPECT_EQ(member->BaseOn(), QLatin1String(c.base));
        EXPECT_EQ(member->ReturnType(), QLatin1String(c.returnType));
    }
}

// A Friend header holds "end Property", "end Function" or "end Sub" in its first word; the marker on
// the line after it is still the member's.
TEST_F(MainRoadTest, FriendProceduresKeepTheirMemberMarkers) {
    const char* headers[] = {"Friend Property Get P1() As Long", "Friend Function P2() As Long",
                             "Friend Sub P3()"};
    const char* ends[] = {"End Property", "End Function", "End Sub"};
    QStringList code = {"'//Warning - DO NOT Remove - Vexlane Class:7:1"};
    for (size_t i = 0; i < std::size(headers); ++i) {
        code << QLatin1String(headers[i]) << QStringLiteral("'//Warning - DO NOT Remove - VexlaneMap:1:Method")
             << QLatin1String(ends[i]);
    }
    AddClassFile(QStringLiteral("CFriends"), code);
    const auto read = std::make_shared<VXComponents>();
    EXPECT_EQ(read->ReadClass(*project->VBComponents()->Item(QStringLiteral("CFriends"))), 0);
    const auto friends = read->Item(QStringLiteral("CFriends"));
    ASSERT_TRUE(friends);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(headers[n - 1]);
        std::shared_ptr<VXMember> member;
        ASSERT_TRUE(friends->ItemFn(vb::Variant(QStringLiteral("P%1").arg(n)), member));
        EXPECT_EQ(member->IsVexlane(), Origin::Generated);
        EXPECT_EQ(member->BaseOn(), QStringLiteral("Method"));
    }
}

// An own member whose name begins with an implemented interface's name and "_", the interface having
// no member of the rest's name, is the list's: written with its property procedures, and read back.
TEST_F(MainRoadTest, AListsOwnMembersNamedLikeAnInterfacesCopiesAreWrittenAndReadBack) {
    const auto implemented = Design(QStringLiteral("I_A"), static_cast<int32_t>(ClassType::IVXPropertyBag));
    while (implemented->Count() > 0)
        implemented->RemoveAt(1);
    AddMember(*implemented, QStringLiteral("Run"), QStringLiteral("Method"), 1, QString(),
              QStringLiteral("Long"));
    const auto list = Design(QStringLiteral("KLA"), 2);
    list->Interface_Add(QStringLiteral("I_A"));
    AddProperty(*list, QStringLiteral("I_A_Note"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    AddRecordProperty(*list, QStringLiteral("I_A_Tag"), QStringLiteral("String"));
    model->AddModVexlane(*vbe);
    UpdateProject();
    const QStringList lines = ModuleText(QStringLiteral("KLA")).split(QStringLiteral("\r\n"));
    for (const char* declaration :
         {"Public Property Get I_A_Note() As Long", "Public Property Let I_A_Note(I_A_Note As Long)",
          "Public Property Get I_A_Tag(vKeyIndex As Variant) As String",
          "Public Property Let I_A_Tag(vKeyIndex As Variant, I_A_Tag As String)"})
        EXPECT_EQ(lines.count(QLatin1String(declaration)), 1) << declaration;
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    const auto read = ReadBack()->Item(QStringLiteral("KLA"));
    ASSERT_TRUE(read);
    for (const char* name : {"I_A_Note", "I_A_Tag"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<VXMember> member;
        ASSERT_TRUE(read->ItemFn(vb::Variant(QString::fromLatin1(name)), member));
        EXPECT_EQ(member->IsVexlane(), Origin::Generated);
        EXPECT_EQ(member->HasMemberLet, 1);
    }
}

// A method whose name merely ends in "Fn" is read back as the method it is, with its arguments; a
// property's Function, in the form it is written in, is read back as the property's, with the
// property's Get or without it, and however short the property's name.
TEST_F(MainRoadTest, MethodsNamedLikeAPropertysFunctionAreReadBackAsMethods) {
    const auto tally = Design(QStringLiteral("CTally"), 7);
    const struct Method {
        const char* name;
        const char* arguments;
        const char* returnType;
        const char* declaration;
    } methods[] = {
        {"TotalFn", "ByVal n As Long", "Boolean", "Public Function TotalFn(ByVal n As Long) As Boolean"},
        {"SaveFn", "sPath As String, Optional ByVal bForce As Boolean = False", "Long",
         "Public Function SaveFn(sPath As String, Optional ByVal bForce As Boolean = False) As Long"},
        {"CheckFn", "ByVal n As Long", "", "Public Sub CheckFn(ByVal n As Long)"},
    };
    for (const Method& m : methods)
        AddMember(*tally, QLatin1String(m.name), QStringLiteral("Method"), 1, QLatin1String(m.arguments),
                  QLatin1String(m.returnType));
    // Properties with their Function ticked, however short their names.
    const char* const ticked[] = {"Label", "Id", "X"};
    for (const char* name : ticked)
        AddProperty(*tally, QLatin1String(name), QStringLiteral("Class_Data"), QStringLiteral("String"))
            ->HasMemberFn = 1;
    // Methods the add-in made beside a property of the name without its Function.
    const struct Beside {
        const char* component;
        const char* property;
        const char* method;
        const char* base;
    } besides[] = {{"CTally", "Note", "NoteFn", "Method"}, {"LMarks", "Mark", "MarkFn", "List_Method"}};
    Design(QStringLiteral("LMarks"), 3);
    for (const Beside& b : besides) {
        const auto component = model->Item(QString::fromLatin1(b.component));
        AddProperty(*component, QLatin1String(b.property), QStringLiteral("Class_Data"),
                    QStringLiteral("Long"));
        AddMember(*component, QLatin1String(b.method), QLatin1String(b.base), 1,
                  QStringLiteral("ByVal n As Long"), QStringLiteral("Boolean"));
    }
    const struct Queue {
        const char* name;
        int32_t get;
    } queues[] = {{"QWithGet", 1}, {"QWithoutGet", 0}};
    for (const Queue& q : queues) {
        const auto head = Design(QLatin1String(q.name), 4)->Item(QStringLiteral("Head"));
        head->HasMemberGet = q.get;
        head->HasMemberFn = 1;
    }
    model->AddModVexlane(*vbe);
    UpdateProject();
    for (const Method& m : methods)
        EXPECT_TRUE(ModuleText(QStringLiteral("CTally")).contains(QLatin1String(m.declaration))) << m.name;
    for (const Queue& q : queues) {
        const QString text = ModuleText(QLatin1String(q.name));
        EXPECT_TRUE(text.contains(QStringLiteral("Public Function HeadFn(Item As Variant) As Boolean")))
            << q.name;
        EXPECT_EQ(text.contains(QStringLiteral("Public Property Get Head()")), q.get > 0) << q.name;
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    const auto read = ReadBack();
    const auto tallyRead = read->Item(QStringLiteral("CTally"));
    ASSERT_TRUE(tallyRead);
    for (const Method& m : methods) {
        SCOPED_TRACE(m.name);
        EXPECT_FALSE(tallyRead->Exists(QString::fromLatin1(m.name).chopped(2)));
        std::shared_ptr<VXMember> member;
        if (!tallyRead->ItemFn(vb::Variant(QLatin1String(m.name)), member)) {
            ADD_FAILURE() << "not read back as a method";
            continue;
        }
        EXPECT_EQ(member->MemberType(), MemberKind::Method);
        EXPECT_EQ(member->Arguments(), QLatin1String(m.arguments));
        EXPECT_EQ(member->ReturnType(), QLatin1String(m.returnType));
        EXPECT_EQ(member->HasMemberFn, 0);
    }
    for (const char* name : ticked) {
        SCOPED_TRACE(name);
        const auto property = tallyRead->Item(QString::fromLatin1(name));
        EXPECT_EQ(QStringLiteral("%1%2").arg(property->HasMemberGet).arg(property->HasMemberFn),
                  QStringLiteral("11"));
        EXPECT_FALSE(tallyRead->Exists(QLatin1String(name) + QStringLiteral("Fn")));
    }
    for (const Beside& b : besides) {
        SCOPED_TRACE(b.method);
        const auto component = read->Item(QString::fromLatin1(b.component));
        const auto property = component->Item(QString::fromLatin1(b.property));
        EXPECT_EQ(QStringLiteral("%1%2%3")
                      .arg(property->HasMemberGet)
                      .arg(property->HasMemberLet)
                      .arg(property->HasMemberFn),
                  QStringLiteral("110"));
        EXPECT_EQ(property->ReturnType(), QStringLiteral("Long"));
        EXPECT_EQ(property->BaseOn(), QStringLiteral("Class_Data"));
        std::shared_ptr<VXMember> method;
        if (!component->ItemFn(vb::Variant(QString::fromLatin1(b.method)), method)) {
            ADD_FAILURE() << "taken for the property's Function";
            continue;
        }
        EXPECT_EQ(method->MemberType(), MemberKind::Method);
        EXPECT_EQ(method->Arguments(), QStringLiteral("ByVal n As Long"));
    }
    for (const Queue& q : queues) {
        SCOPED_TRACE(q.name);
        const auto queue = read->Item(QString::fromLatin1(q.name));
        const auto head = queue->Item(QStringLiteral("Head"));
        EXPECT_EQ(head->MemberType(), MemberKind::Property);
        EXPECT_EQ(QStringLiteral("%1%2").arg(head->HasMemberGet).arg(head->HasMemberFn),
                  QStringLiteral("%1%2").arg(q.get).arg(1));
        EXPECT_FALSE(queue->Exists(QStringLiteral("HeadFn")));
    }
    // Switched off, a property's Function is commented out with its other procedures and its field.
    model = read;
    for (const char* name : {"Id", "X"}) {
        const auto property = tallyRead->Item(QString::fromLatin1(name));
        property->Status(0);
        property->Changed(true);
    }
    UpdateProject();
    const QStringList lines = ModuleText(QStringLiteral("CTally")).split(QStringLiteral("\r\n"));
    for (const char* name : {"Id", "X"}) {
        SCOPED_TRACE(name);
        const QRegularExpression named(QStringLiteral("\\b(m?%1|%1Fn)\\b").arg(QLatin1String(name)));
        EXPECT_EQ(lines.filter(named).filter(QRegularExpression(QStringLiteral("^[^']"))), QStringList());
        const QString function = QStringLiteral("'Public Function %1Fn(%1 As String) As Boolean");
        EXPECT_EQ(lines.count(function.arg(QLatin1String(name))), 1);
    }
}

// A method the user typed beside a property of the add-in's, named as the property's Function but
// without the add-in's marker, or a Sub, is the user's own, whether it stands before the property or
// after it: the property reads back as it was written, and the class OK'd with nothing changed keeps
// every line the property had (its field, a record's field, its clear, copy and bag lines).
TEST_F(MainRoadTest, AUsersMethodNamedAsAPropertysFunctionLeavesThePropertyTheAddIns) {
    Design(QStringLiteral("IVXPropertyBag"), 6);
    const auto plain = Design(QStringLiteral("CPlain"), 7);
    for (const char* name : {"Valid", "Age", "Reset"})
        AddProperty(*plain, QLatin1String(name), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    plain->Interface_Add(QStringLiteral("IVXPropertyBag"));
    Design(QStringLiteral("KLPlain"), 2);
    model->AddModVexlane(*vbe);
    UpdateProject();
    // The first update after a write indents the sections as every later one leaves them.
    ForceUpdate();
    const struct Typed {
        const char* component;
        const char* property;
        const char* method;
        const char* declaration;
        bool first; // typed above the property's procedures
    } typed[] = {
        {"CPlain", "Valid", "ValidFn", "Public Function ValidFn(ByVal n As Long) As Boolean", false},
        {"CPlain", "Reset", "ResetFn", "Public Sub ResetFn()", false},
        {"CPlain", "Age", "AgeFN", "Public Function AgeFN(ByVal n As Long, Age As Long) As Boolean", false},
        {"KLPlain", "Key", "KeyFn", "Public Function KeyFn(ByVal n As Long) As Boolean", false},
        {"KLPlain", "Sorted", "SortedFn", "Public Sub SortedFn()", false},
        {"KLPlain", "Unique", "UniqueFn", "Public Function UniqueFn(Unique As Boolean) As Boolean", true},
    };
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    const auto written = ReadBack();
    for (const Typed& t : typed) {
        const auto code = Module(QString::fromLatin1(t.component));
        const QString declaration = QString::fromLatin1(t.declaration);
        const QString end = declaration.contains(QLatin1String(" Sub ")) ? QStringLiteral("End Sub")
                                                                         : QStringLiteral("End Function");
        const int32_t at = t.first ? code->Members()->Item(QString::fromLatin1(t.property))->CodeLocation()
                                   : code->CountOfLines() + 1;
        code->InsertLines(at, declaration + QStringLiteral("\r\n") + end + QStringLiteral("\r\n"));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.method);
        const QString component = QString::fromLatin1(t.component);
        const QString property = QString::fromLatin1(t.property);
        EXPECT_EQ(MemberSummary(*model->Item(component)->Item(property)),
                  MemberSummary(*written->Item(component)->Item(property)));
        std::shared_ptr<VXMember> method;
        if (!model->Item(component)->ItemFn(vb::Variant(QString::fromLatin1(t.method)), method)) {
            ADD_FAILURE() << "taken for the property's Function";
            continue;
        }
        EXPECT_EQ(method->MemberType(), MemberKind::Method);
        EXPECT_EQ(method->IsVexlane(), Origin::Not_Vexlane);
        EXPECT_EQ(method->ProcedureDeclaration(0), QLatin1String(t.declaration));
    }
    const QStringList texts = {ModuleText(QStringLiteral("CPlain")), ModuleText(QStringLiteral("KLPlain"))};
    ForceUpdate();
    EXPECT_EQ(ModuleText(QStringLiteral("CPlain")), texts[0]);
    EXPECT_EQ(ModuleText(QStringLiteral("KLPlain")), texts[1]);
    EXPECT_TRUE(messages->shown().empty());
}

namespace {

// The names of the procedures a module declares, each once, sorted.
QStringList ProcedureNames(const QString& text) {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:Public|Private|Friend) (?:Sub|Function|Property (?:Get|Let|Set)) (\w+)\()"),
        QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = declaration.globalMatch(text); match.hasNext();)
        names << match.next().captured(1);
    names.removeDuplicates();
    names.sort();
    return names;
}

// The members a class with the property Age hands on to an interface made from it, under each prefix.
QStringList PetMembers(const QStringList& prefixes) {
    QStringList names;
    for (const QString& prefix : prefixes) {
        for (const char* member : {"Age", "Changed", "ClassName", "Clear", "CopyFrom"})
            names << prefix + QLatin1String(member);
    }
    names.sort();
    return names;
}

// A procedure an earlier version wrote into a module: a copy of an internal routine, with its marker.
struct EarlierCopy {
    const char* module;
    const char* declaration;
    const char* base;
};

struct InternalRoad {
    const char* name;
    std::vector<EarlierCopy> earlier;
};

void PrintTo(const InternalRoad& road, std::ostream* out) {
    *out << road.name;
}

class InterfaceMadeAfterAReopen : public MainRoadTest, public ::testing::WithParamInterface<InternalRoad> {
protected:
    void NewInterface(const QString& name) {
        const auto made = model->NewComponentObject();
        ASSERT_TRUE(model->Interface_AddComponent(made, QStringLiteral("CPet"), name));
        made->Changed(true);
    }

    // The road's earlier copies in the modules named, each after the module's last line.
    void WriteEarlier(const QStringList& modules) {
        for (const EarlierCopy& copy : GetParam().earlier) {
            if (!modules.contains(QLatin1String(copy.module)))
                continue;
            const QString declaration = QLatin1String(copy.declaration);
            const auto code = Module(QLatin1String(copy.module));
            code->InsertLines(
                code->CountOfLines() + 1,
                QStringLiteral("\r\n%1\r\n'//Warning - DO NOT Remove - VexlaneMap:2:%2\r\nEnd %3")
                    .arg(declaration, QLatin1String(copy.base), declaration.section(u' ', 1, 1)));
        }
    }
};

} // namespace

// An interface read back holds the internal routines of the kind it was made from. Neither they nor
// the copies of them an earlier version wrote are copied into an interface made after a reopen, nor
// into a class implementing one: such a copy would be a public member named with "_" of an interface
// that no class could implement.
TEST_P(InterfaceMadeAfterAReopen, TakesNoCopyOfAnInternalRoutine) {
    const auto pet = Design(QStringLiteral("CPet"), 7);
    AddProperty(*pet, QStringLiteral("Age"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    Design(QStringLiteral("CPet3"), 7);
    ASSERT_NO_FATAL_FAILURE(NewInterface(QStringLiteral("IA")));
    pet->Interface_Add(QStringLiteral("IA"));
    ASSERT_NO_FATAL_FAILURE(NewInterface(QStringLiteral("IB")));
    pet->Interface_Add(QStringLiteral("IB"));
    model->AddModVexlane(*vbe);
    UpdateProject();
    WriteEarlier({"IB", "CPet"});
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto implementersProcedures = [&] {
        return ProcedureNames(ModuleText(QStringLiteral("IB"))) +
               ProcedureNames(ModuleText(QStringLiteral("CPet")));
    };
    const QStringList implementers = implementersProcedures();
    // The Implements dialog on IA, OK with no change.
    model->Interface_UpDateAll(*model->Item(QStringLiteral("IA")));
    ASSERT_NO_FATAL_FAILURE(NewInterface(QStringLiteral("IC")));
    UpdateProject();
    EXPECT_EQ(implementersProcedures(), implementers) << "the OK wrote procedures into IA's implementers";
    EXPECT_EQ(ProcedureNames(ModuleText(QStringLiteral("IC"))),
              PetMembers({QString(), "IA_", "IB_", "IB_IA_"}));
    WriteEarlier({"IC"});
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto pet3 = model->Item(QStringLiteral("CPet3"));
    for (const char* name : {"IB", "IC"}) {
        pet3->Interface_Add(QLatin1String(name));
        EXPECT_TRUE(pet3->IsImplemented(QLatin1String(name))) << name;
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(ProcedureNames(ModuleText(QStringLiteral("CPet3")))
                  .filter(QRegularExpression(QStringLiteral("^I[BC]_"))),
              PetMembers({"IB_", "IB_IA_", "IC_", "IC_IA_", "IC_IB_", "IC_IB_IA_"}));
}

// The copies an earlier version wrote: in the interface and the class the OK on IA updated, and in the
// interface made after it, which held them as required members or as members of its own.
INSTANTIATE_TEST_SUITE_P(
    Roads, InterfaceMadeAfterAReopen,
    ::testing::Values(InternalRoad{"as_written_now", {}},
                      InternalRoad{
                          "as_an_earlier_version_left_it",
                          {{"IB", "Private Sub IA_Class_Initialize()", "Class_Initialize"},
                           {"CPet", "Private Sub IA_Class_Initialize()", "Class_Initialize"},
                           {"CPet", "Private Sub IB_IA_Class_Initialize()", "Class_Initialize"},
                           {"IC", "Private Sub IA_ClassDebugID()", "ClassDebugID"},
                           {"IC", "Private Sub IB_IA_ClassDebugID()", "ClassDebugID"},
                           {"IC", "Private Function IB_IA_CopyItemValue(ByVal ItemNumber As Long) As Variant",
                            "CopyItemValue"}}}),
    [](const ::testing::TestParamInfo<InternalRoad>& info) { return std::string(info.param.name); });

// A hashed collection's own HashCode and HashIndex are written with the marker of a list's data, not
// with their own names: after a reopen they are still its internal routines, and an interface made from
// it takes neither.
TEST_F(MainRoadTest, AHashedCollectionsOwnRoutinesReadBackAsItsInternalRoutines) {
    Design(QStringLiteral("HCTags"), 1);
    model->AddModVexlane(*vbe);
    UpdateProject();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto made = model->NewComponentObject();
    ASSERT_TRUE(model->Interface_AddComponent(made, QStringLiteral("HCTags"), QStringLiteral("IHashed")));
    made->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const auto tags = model->Item(QStringLiteral("HCTags"));
    const QStringList written = ProcedureNames(ModuleText(QStringLiteral("IHashed")));
    for (const char* name : {"HashCode", "HashIndex"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<VXMember> routine;
        ASSERT_TRUE(tags->ItemFn(vb::Variant(QLatin1String(name)), routine));
        EXPECT_TRUE(tags->IsInternalRoutine(*routine));
        EXPECT_FALSE(made->Exists(QLatin1String(name)));
        EXPECT_FALSE(written.contains(QLatin1String(name)));
    }
}

// A procedure the user wrote under the name a copy of an interface's internal routine would take is
// the user's: taking the interface off leaves it live and as it was, and takes off the add-in's copies.
TEST_F(MainRoadTest, AnInterfaceTakenOffLeavesTheUsersProcedureNamedAsACopy) {
    const struct {
        const char* implementer;
        int32_t kind;
        const char* interfaceName;
        const char* procedure;
    } cases[] = {
        {"CPet", 7, "IA", "Public Sub IA_DoRaiseError()"},
        {"KLPets", 2, "IK", "Public Sub IK_SetClassMembersToNull()"},
    };
    for (const auto& c : cases) {
        const auto implementer = Design(QLatin1String(c.implementer), c.kind);
        if (c.kind == 7)
            AddProperty(*implementer, QStringLiteral("Age"), QStringLiteral("Class_Data"),
                        QStringLiteral("Long"));
        const auto made = model->NewComponentObject();
        ASSERT_TRUE(model->Interface_AddComponent(made, QString::fromLatin1(c.implementer),
                                                  QLatin1String(c.interfaceName)));
        made->Changed(true);
        implementer->Interface_Add(QString::fromLatin1(c.interfaceName));
    }
    model->AddModVexlane(*vbe);
    UpdateProject();
    const auto body = [](const char* procedure) {
        return QStringList{QLatin1String(procedure), QStringLiteral("\tDebug.Print \"mine\""),
                           QStringLiteral("End Sub")};
    };
    for (const auto& c : cases) {
        const auto code = Module(QLatin1String(c.implementer));
        code->InsertLines(code->CountOfLines() + 1,
                          QStringLiteral("\r\n") + body(c.procedure).join(QStringLiteral("\r\n")));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.implementer);
        const auto implementer = model->Item(QString::fromLatin1(c.implementer));
        const QString name = QString::fromLatin1(c.procedure).section(u' ', 2).section(u'(', 0, 0);
        ASSERT_TRUE(implementer->Exists(name));
        implementer->Interface_Remove(QString::fromLatin1(c.interfaceName));
        EXPECT_FALSE(implementer->IsImplemented(QString::fromLatin1(c.interfaceName)));
    }
    UpdateProject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.implementer);
        const QStringList lines = ModuleText(QLatin1String(c.implementer)).split(QStringLiteral("\r\n"));
        const qsizetype at = lines.indexOf(QLatin1String(c.procedure));
        EXPECT_GE(at, 0) << "the user's procedure is live";
        if (at >= 0) {
            EXPECT_EQ(lines.mid(at, 3), body(c.procedure));
        }
        EXPECT_FALSE(lines.contains(QStringLiteral("Implements ") + QLatin1String(c.interfaceName)));
    }
    EXPECT_TRUE(messages->shown().empty());
}
