// Reading the class modules of the open project back into the model, and adding the support module
// that generated classes call. A class is recognised as the add-in's own by its class marker; its
// members come from the module's member list, their roles from the member markers inside them.
#include "addin/model/design/VXComponents.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "addin/model/writing/VXModuleText.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Compare.h"

#include <QHash>
#include <QSet>

#include <vector>

using VBIDE::ProcKind;

namespace {

const QString kClassMarker = QLatin1String(modVXCode::kClassMarkerText);

QStringList MarkerFields(const QString& line) {
    QStringList fields;
    modVexlaneUtility::SplitText(line, QStringLiteral(":"), fields, true);
    return fields;
}

// The scope its leading keyword gives a declaration; a name that merely holds "Private" counts not.
Scope ScopeFromDeclaration(const QString& line) {
    const QStringView trimmed = QStringView(line).trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QStringView word = blank < 0 ? trimmed : trimmed.first(blank);
    if (word.compare(QLatin1String("Private"), Qt::CaseInsensitive) == 0)
        return Scope::Private;
    if (word.compare(QLatin1String("Friend"), Qt::CaseInsensitive) == 0)
        return Scope::Friend;
    return Scope::Public;
}

// The argument list ends at the parenthesis that closes the first one, so that an array argument
// ("dWhen() As Variant") or a default in parentheses is no end of it; the word As after it, with any
// blanks or tabs around it as VB reads them, gives the return type. A comment after the declaration is
// no part of it, nor are the statements after it on its line (a procedure of one line).
void SplitProcedureSignature(const QString& sLine, QString& sArguments, QString& sReturnType) {
    sArguments.clear();
    sReturnType.clear();
    const QString code = sLine.left(modVexlaneUtility::CodeLength(sLine));
    const QString line = code.left(modVexlaneUtility::StatementEnd(code, 0)).trimmed();
    const qsizetype open = line.indexOf(u'(');
    if (line.isEmpty() || open < 0)
        return;
    const qsizetype close = modVexlaneUtility::ClosingParenthesis(line, open);
    if (close < 0) {
        sArguments = line.mid(open + 1, line.size() - open - 2);
        return;
    }
    sArguments = line.mid(open + 1, close - open - 1);
    const QStringView rest = QStringView(line).sliced(close + 1).trimmed();
    if (rest.size() > 2 && rest.first(2).compare(QLatin1String("As"), Qt::CaseInsensitive) == 0 &&
        rest[2].isSpace())
        sReturnType = rest.sliced(3).trimmed().toString();
}

// The Boolean function of a property: its name is the property's with "Fn" appended; anything after
// it (ItemFnX) makes a method of its own.
bool EndsInFn(const QString& name) {
    return name.size() > 2 && name.endsWith(QStringLiteral("Fn"), Qt::CaseInsensitive);
}

// Without the add-in's markers to tell it, a name of two letters or fewer before "Fn" (IsFn) is taken
// for a method of its own.
bool IsFnName(const QString& name) {
    return name.size() > 4 && EndsInFn(name);
}

// The statement that starts at line nLine, its continuation lines joined by one blank each.
QString StatementAt(const VBIDE::CodeModule& oCode, int32_t nLine) {
    QString statement = oCode.Lines(nLine, 1);
    while (VBIDE::ContinuesOnNextLine(statement) && nLine < oCode.CountOfLines()) {
        statement = statement.trimmed();
        statement.chop(1);
        statement = statement.trimmed() + u' ' + oCode.Lines(++nLine, 1).trimmed();
    }
    return statement;
}

// The declaration of that procedure, read whole as VB reads it over its line continuations; nothing
// when the module has none. Most properties lack one of their parts, so the absence is asked about
// rather than caught as an error. Most heads stand on one line, which is read as it is.
std::optional<QString> ProcedureLine(const VBIDE::CodeModule& oCode, const QString& sName, ProcKind kind) {
    const VBIDE::Declaration* procedure = oCode.FindProcedure(sName, kind);
    if (!procedure)
        return std::nullopt;
    if (procedure->lastLine > procedure->line)
        return StatementAt(oCode, procedure->line);
    return oCode.Lines(procedure->line, 1);
}

// The name of the last argument of a list, without an array's "()"; nothing for an empty list.
QString LastArgumentName(const QString& sArguments) {
    VXArguments arguments;
    arguments.Arguments(sArguments);
    return arguments.Count() > 0 ? arguments.Key(arguments.Count()) : QString();
}

// Whether a procedure's marker says the add-in wrote it as a method, whatever its name.
bool MarkedAsMethod(const VBIDE::CodeModule& oCode, const QString& sName) {
    const auto line = VXModuleText::MemberMarkerIn(oCode, sName, ProcKind::Proc);
    if (!line)
        return false;
    const QStringList fields = MarkerFields(*line);
    if (fields.size() < 3)
        return false;
    const QString& base = fields[2];
    return vb::TextEqual(base, QStringLiteral("Method")) ||
           vb::TextEqual(base, QStringLiteral("List_Method"));
}

// A marker that gives the member no role (a damaged one) leaves it as one the add-in did not make, as
// if the marker were not there.
void ApplyMemberMarker(VXMember& oMember, const modVXCode::MemberMarker& marker) {
    oMember.IsVexlane(marker.IsVexlane);
    oMember.BaseOn(marker.BaseOn);
    if (!marker.ReferredTo.isEmpty())
        oMember.ReturnType(marker.ReferredTo + u'?');
}

// Whether procedure sName of its kind holds a marker that gives it a role.
bool CarriesMemberMarker(const VBIDE::CodeModule& oCode, const QString& sName, ProcKind kind) {
    const auto line = VXModuleText::MemberMarkerIn(oCode, sName, kind);
    return line && modVXCode::ParseMemberMarker(*line);
}

// Whether the module declares a Get, Let or Set of the property.
bool DeclaresPropertyProcedure(const VBIDE::CodeModule& oCode, const QString& sProperty) {
    for (const ProcKind kind : {ProcKind::Get, ProcKind::Let, ProcKind::Set}) {
        if (oCode.FindProcedure(sProperty, kind))
            return true;
    }
    return false;
}

// A Sub returns nothing, so it is no property's Function, whatever its name.
bool IsSub(const VBIDE::CodeModule& oCode, const QString& sName) {
    const VBIDE::Declaration* procedure = oCode.FindProcedure(sName, ProcKind::Proc);
    return procedure && procedure->kind == VBIDE::DeclarationKind::Sub;
}

// A method named as a property's Function is that Function only where it is a Function, and where the
// module declares a Property procedure of the property's name, or where it has the form a Function is
// written in: returning Boolean, the property's value its last argument (after a list's key), which the
// Head, Tail, RemoveHead and RemoveTail of a list kind name Item. Beside a Property procedure the add-in
// marked, only a Function it marked too is the property's, as every Function it writes is, however short
// the property's name: one the user typed there leaves the property the add-in's, with its lines. Any
// other is a method of the user's own that merely ends in "Fn", and is read as the method it is, with its
// arguments; so is one the add-in wrote as a method, beside a property of the name whose Function is not
// ticked.
bool IsPropertyFunction(const VXComponent& oComponent, const VBIDE::CodeModule& oCode, const QString& sName) {
    if (!EndsInFn(sName) || IsSub(oCode, sName) || MarkedAsMethod(oCode, sName))
        return false;
    const QString property = sName.left(sName.size() - 2);
    for (const ProcKind kind : {ProcKind::Get, ProcKind::Let, ProcKind::Set}) {
        if (CarriesMemberMarker(oCode, property, kind))
            return CarriesMemberMarker(oCode, sName, ProcKind::Proc);
    }
    if (!IsFnName(sName))
        return false;
    if (DeclaresPropertyProcedure(oCode, property))
        return true;
    const auto line = ProcedureLine(oCode, sName, ProcKind::Proc);
    if (!line)
        return false;
    QString arguments;
    QString returnType;
    SplitProcedureSignature(*line, arguments, returnType);
    if (!vb::TextEqual(returnType, QStringLiteral("Boolean")))
        return false;
    const QString value = LastArgumentName(arguments);
    if (vb::TextEqual(value, property))
        return true;
    static const QStringList kItemEnds{QStringLiteral("Head"), QStringLiteral("Tail"),
                                       QStringLiteral("RemoveHead"), QStringLiteral("RemoveTail")};
    return IsListKind(oComponent.ClassType()) && vb::TextEqual(value, QStringLiteral("Item")) &&
           kItemEnds.contains(property, Qt::CaseInsensitive);
}

// The member markers of one entry's procedures, each looked for once: the question whether the entry is
// an internal routine and the reading of its member ask for the same procedures, whose bodies a marker
// search may read to their End.
class EntryMarkers {
public:
    explicit EntryMarkers(const VBIDE::CodeModule& oCode) : mCode(oCode) {}

    const std::optional<modVXCode::MemberMarker>& Of(const QString& sName, ProcKind kind) {
        for (const Read& read : mRead) {
            if (read.kind == kind && read.name == sName)
                return read.marker;
        }
        const auto line = VXModuleText::MemberMarkerIn(mCode, sName, kind);
        mRead.push_back({sName, kind, line ? modVXCode::ParseMemberMarker(*line) : std::nullopt});
        return mRead.back().marker;
    }

private:
    struct Read {
        QString name;
        ProcKind kind;
        std::optional<modVXCode::MemberMarker> marker;
    };
    const VBIDE::CodeModule& mCode;
    std::vector<Read> mRead;
};

// Whether the procedures the module declares under the name of one of the kind's internal routines are
// that routine, as the add-in writes it: without a member marker or with the base the kind's table gives
// the routine, and never as a Public procedure of an interface. A member the user gave that name (an
// interface's own SortBy, a method marked with another base) is a member of its own, and takes none of
// the routine's marks: an interface's member taken for an internal routine would be left out of every
// class implementing it.
bool DeclaresInternalRoutine(const VXComponent& oComponent, const VBIDE::CodeModule& oCode,
                             EntryMarkers& markers, const QStringList& names, const VXMember& oRoutine) {
    const bool interfaceClass = oComponent.IsVexlane() == Origin::Interface;
    for (const QString& name : names) {
        for (const ProcKind kind : {ProcKind::Proc, ProcKind::Get, ProcKind::Let, ProcKind::Set}) {
            const auto line = ProcedureLine(oCode, name, kind);
            if (!line)
                continue;
            if (interfaceClass && ScopeFromDeclaration(*line) == Scope::Public)
                return false;
            const auto& marker = markers.Of(name, kind);
            if (marker && !vb::TextEqual(marker->BaseOn, oRoutine.BaseOn()))
                return false;
        }
    }
    return true;
}

void ReadMemberMarker(VXMember& oMember, const std::optional<modVXCode::MemberMarker>& marker) {
    oMember.IsVexlane(Origin::Not_Vexlane);
    oMember.BaseOn(QString());
    if (marker)
        ApplyMemberMarker(oMember, *marker);
}

void CopyAttributes(VXMember& oMember, const VBIDE::Member& entry) {
    const QString description = entry.Description();
    if (!description.isEmpty())
        oMember.Description(description);
    const int32_t helpContextID = entry.HelpContextID();
    if (helpContextID > 0)
        oMember.HelpContextID(helpContextID);
}

// What a method entry is: a method of its own, a property's Function whose head gives the property's
// arguments and type, or a property's Function beside the property's own procedures, which give them:
// the user may have edited such a Function's head as a method's, and the property is declared by its
// procedures whichever the module lists last.
enum class MethodRole { Method, PropertyFunction, FunctionBesideProperty };

MethodRole RoleOfMethod(const VXComponent& oComponent, const VBIDE::CodeModule& oCode, const QString& sName) {
    if (!IsPropertyFunction(oComponent, oCode, sName))
        return MethodRole::Method;
    return DeclaresPropertyProcedure(oCode, sName.left(sName.size() - 2)) ? MethodRole::FunctionBesideProperty
                                                                          : MethodRole::PropertyFunction;
}

// Each reader gives the return type its declaration names, when it is the member's.
QString ReadMethod(VXMember& oMember, const VBIDE::CodeModule& oCode, EntryMarkers& markers,
                   const QString& sName, MethodRole role) {
    QString declared;
    if (const auto line = ProcedureLine(oCode, sName, ProcKind::Proc)) {
        QString arguments;
        QString returnType;
        SplitProcedureSignature(*line, arguments, returnType);
        if (role != MethodRole::Method) {
            oMember.HasMemberFn = 1;
            oMember.ScopeFn = ScopeFromDeclaration(*line);
            if (role == MethodRole::FunctionBesideProperty)
                return declared;
            if (oMember.Arguments().isEmpty()) {
                oMember.Arguments(arguments);
                oMember.HasReturn(true);
            }
            oMember.MemberType(MemberKind::Property);
        } else {
            oMember.HasMemberGet = 1;
            oMember.ScopeGet = ScopeFromDeclaration(*line);
            oMember.Arguments(arguments);
            if (!returnType.isEmpty() && !oMember.HasReturn()) {
                oMember.ReturnType(returnType);
                declared = returnType;
            }
            oMember.MemberType(MemberKind::Method);
        }
        ReadMemberMarker(oMember, markers.Of(sName, ProcKind::Proc));
    }
    return declared;
}

struct Accessor {
    ProcKind kind;
    int32_t VXMember::*has;
    Scope VXMember::*scope;
};
constexpr Accessor kAccessors[] = {
    {ProcKind::Get, &VXMember::HasMemberGet, &VXMember::ScopeGet},
    {ProcKind::Let, &VXMember::HasMemberLet, &VXMember::ScopeLet},
    {ProcKind::Set, &VXMember::HasMemberSet, &VXMember::ScopeSet},
};

// A property's origin and base are those of the first of its procedures that carries a marker: its Get,
// Let and Set before its Function, wherever the module lists them. A user may delete one marker line
// (the Function may stand above the Get too); the property stays the add-in's, and its field with it.
std::optional<modVXCode::MemberMarker> PropertyMarker(const VXMember& oMember, const VXComponent& oComponent,
                                                      const VBIDE::CodeModule& oCode, EntryMarkers& markers,
                                                      const QString& sName) {
    for (const Accessor& accessor : kAccessors) {
        if (!(oMember.*accessor.has))
            continue;
        if (const auto& marker = markers.Of(sName, accessor.kind))
            return marker;
    }
    const QString function = VXMember::FunctionNameOf(sName);
    const auto& marker = markers.Of(function, ProcKind::Proc);
    if (marker && IsPropertyFunction(oComponent, oCode, function))
        return marker;
    return std::nullopt;
}

QString ReadProperty(VXMember& oMember, const VXComponent& oComponent, const VBIDE::CodeModule& oCode,
                     EntryMarkers& markers, const QString& sName) {
    QString declared;
    bool first = true;
    for (const Accessor& accessor : kAccessors) {
        const auto line = ProcedureLine(oCode, sName, accessor.kind);
        if (!line)
            continue;
        oMember.*accessor.has = 1;
        oMember.*accessor.scope = ScopeFromDeclaration(*line);
        if (!first)
            continue;
        first = false;
        QString arguments;
        QString returnType;
        SplitProcedureSignature(*line, arguments, returnType);
        oMember.Arguments(arguments);
        if (!returnType.isEmpty() && !oMember.HasReturn()) {
            oMember.ReturnType(returnType);
            declared = returnType;
        }
    }
    ReadMemberMarker(oMember, PropertyMarker(oMember, oComponent, oCode, markers, sName));
    oMember.MemberType(MemberKind::Property);
    return declared;
}

// A member marker names the member whose type a placeholder stands for; the declarations hold the type
// the module was written with. Earlier versions left the marker as it was when the type was replaced by
// one of its own: where the two disagree, the declaration is what the module compiles with.
void TakeDeclaredTypes(VXComponent& oComponent, const QHash<QString, QString>& declared) {
    for (auto it = declared.constBegin(); it != declared.constEnd(); ++it) {
        std::shared_ptr<VXMember> member;
        if (!oComponent.ItemFn(vb::Variant(it.key()), member) || !member->ReturnType().contains(u'?') ||
            member->BaseOn().contains(QLatin1String("Key"), Qt::CaseInsensitive))
            continue;
        // A placeholder that names no member of the class has no type to disagree with.
        if (!oComponent.Exists(modVexlaneUtility::StripTypeMarks(member->ReturnType())))
            continue;
        QString type = it.value().trimmed();
        if (type.endsWith(QStringLiteral("()")))
            type.chop(2);
        const QString placeholder = modVexlaneUtility::StripTypeMarks(member->ReturnTypeEx()).trimmed();
        if (placeholder.compare(type, Qt::CaseInsensitive) != 0)
            member->ReturnType(it.value());
    }
}

void ReadEvent(VXMember& oMember, VXComponent& oComponent, const VBIDE::CodeModule& oCode,
               const VBIDE::Member& entry) {
    oMember.MemberType(MemberKind::Event);
    oMember.HasMemberGet = 1;
    QString line;
    try {
        line = StatementAt(oCode, entry.CodeLocation());
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
    oMember.ScopeGet = ScopeFromDeclaration(line);
    QString arguments;
    QString returnType;
    SplitProcedureSignature(line, arguments, returnType);
    oMember.ReturnType(QString());
    oMember.Arguments(arguments);
    oMember.BaseOn(line.contains(QStringLiteral("vKeyIndex As Variant"), Qt::CaseInsensitive)
                       ? QStringLiteral("List_Event")
                       : QStringLiteral("Event"));
    const bool interfaceClass = oComponent.IsVexlane() == Origin::Interface;
    oMember.IsVexlane(interfaceClass ? Origin::Interface : Origin::Generated);
    oMember.Status(interfaceClass ? 2 : 1);
    oMember.Required(interfaceClass ? Requirement::Required : Requirement::Free);
}

} // namespace

int32_t VXComponents::ReadClass(VBIDE::VBComponent& oVBComponent) {
    const auto code = oVBComponent.CodeModule();
    const QString className = code->Name();
    if (const auto modules = oVBComponent.Collection())
        VBProjectPtr(modules->Parent());
    auto component = NewComponentObject();
    component->ComponentName(className);
    // The module read is the component's own: its name is no clash, whatever the project holds.
    const int32_t position = VXKeyedList::AddItem(component, className);
    if (position <= 0)
        return -1;
    const auto backup = RecordAt(position).ItemBackUp;

    const auto markerLine = VXModuleText::FindLine(*code, kClassMarker, 1, false);
    const auto marker = markerLine ? modVXCode::ParseClassMarker(code->Lines(*markerLine, 1))
                                   : std::optional<modVXCode::ClassMarker>();
    if (!marker || !modVXCode::IsReadableClassMarker(*marker)) {
        component->Clear();
        component->ComponentName(className);
        component->IsVexlane(Origin::Not_Vexlane);
        return -1;
    }
    component->InitExistingClass(className, marker->Kind, marker->ListOf, weak_from_this());
    component->IsVexlane(marker->IsVexlane);

    if (!oVBComponent.Description().isEmpty())
        component->Description(oVBComponent.Description());
    if (oVBComponent.HelpContextID() > 0)
        component->HelpContextID(oVBComponent.HelpContextID());

    if (!ReadMembers(*component, *code))
        return -1;

    ProgressText(QStringLiteral("Class: ") + className + QStringLiteral("..UpDating Implemented Interfaces"));
    component->ReadImplements(*code);
    for (int32_t i = 1; i <= component->Count(); ++i)
        component->Item(i)->SubstituteArguments();
    component->ReadWrittenCodes(*code);

    component->NewComponent(false);
    component->Changed(false);
    backup->CopyFrom(*component, true);
    for (int32_t i = 1; i <= backup->Count(); ++i) {
        backup->Item(i)->NewComponent(false);
        backup->Item(i)->Changed(false);
    }
    Changed(false);
    ProgressText(QStringLiteral("Class: ") + className + QStringLiteral("..Reading of Members completed"));
    return 0;
}

// The reader passes over the platform's PropertyBag interface (kind 8), which the add-in writes all the
// same; here it counts as the add-in's, so that the module it wrote may be written again.
bool VXComponents::IsVexlaneModule(const VBIDE::CodeModule& oCode) {
    const auto markerLine = VXModuleText::FindLine(oCode, kClassMarker, 1, false);
    if (!markerLine)
        return false;
    const auto marker = modVXCode::ParseClassMarker(oCode.Lines(*markerLine, 1));
    return marker && modVXCode::IsOwnModuleMarker(*marker);
}

// What the module holds of a member is read back; what it does not hold stays as designed. Two
// standard members are written otherwise than they are designed, and read back as written: the
// enumerator (NewEnum) is a Function without a member marker, so it comes back as a method the add-in
// did not make, and Contents has no Set procedure, so its Set comes back cleared.
bool VXComponents::ReadMembers(VXComponent& oComponent, VBIDE::CodeModule& oCode) {
    const QString className = oCode.Name();
    const auto entries = oCode.Members();
    // A property and its Fn function are two entries of one member: its accessors are cleared once.
    QSet<QString> found;
    QHash<QString, QString> declared;
    for (int32_t i = 1; i <= entries->Count(); ++i) {
        const auto entry = entries->Item(i);
        const VBIDE::MemberType type = entry->Type();
        if (type == VBIDE::MemberType::Variable || type == VBIDE::MemberType::Const)
            continue;
        const QString name = entry->Name();
        const MethodRole role =
            type == VBIDE::MemberType::Method ? RoleOfMethod(oComponent, oCode, name) : MethodRole::Method;
        const QString memberName = role != MethodRole::Method ? name.left(name.size() - 2) : name;

        std::shared_ptr<VXMember> member;
        EntryMarkers markers(oCode);
        const QString key = memberName.toLower();
        const bool firstEntry = !found.contains(key);
        int32_t position = 0;
        // The entry's name is the member's but for a property's Function.
        if (firstEntry && oComponent.Exists(memberName, position) &&
            IsInternal(oComponent.RecordAt(position).Item->Required()) &&
            !DeclaresInternalRoutine(oComponent, oCode, markers,
                                     role != MethodRole::Method ? QStringList{memberName, name} : QStringList{name},
                                     *oComponent.RecordAt(position).Item))
            oComponent.RemoveAt(position);
        if (oComponent.ItemFn(vb::Variant(memberName), member)) {
            if (role != MethodRole::FunctionBesideProperty)
                member->ArgumentList()->Clear();
            if (firstEntry)
                member->HasMemberGet = member->HasMemberLet = member->HasMemberSet = member->HasMemberFn = 0;
        } else {
            member = oComponent.NewMemberObject();
            member->MemberName(memberName);
            if (oComponent.VXKeyedList<VXComponentRecord>::AddItem(member, memberName) <= 0)
                return false;
            member->ReadClass_InitMember();
        }
        found.insert(key);
        vb::Err().Clear();
        ProgressText(QStringLiteral("Class: ") + className + QStringLiteral("..Reading Member: ") + name);
        QString declaredType;
        switch (type) {
        case VBIDE::MemberType::Method:
            declaredType = ReadMethod(*member, oCode, markers, name, role);
            CopyAttributes(*member, *entry);
            break;
        case VBIDE::MemberType::Property:
            declaredType = ReadProperty(*member, oComponent, oCode, markers, name);
            CopyAttributes(*member, *entry);
            break;
        default:
            ReadEvent(*member, oComponent, oCode, *entry);
            CopyAttributes(*member, *entry);
            break;
        }
        vb::Err().Clear();
        if (!declaredType.isEmpty() && member->ReturnType().contains(u'?'))
            declared.insert(memberName, declaredType);
        if (member->Status() <= 1)
            member->Status(1);
        member->NewComponent(false);
        member->Changed(false);
    }
    // A placeholder stands for the type of another member, which may be read after it.
    TakeDeclaredTypes(oComponent, declared);
    return true;
}

void VXComponents::ProgressText(const QString& sText) {
    if (mEvents)
        mEvents->ProgressBarText(sText);
}

void VXComponents::AddModVexlane(VBIDE::VBE& oVBInstance) {
    // The text is made before the module is added, so a failure leaves no empty module behind.
    const QString text = VXGeneratorRegistry::SupportModuleText(oVBInstance.Version());
    const auto module = oVBInstance.ActiveVBProject()->VBComponents()->Add(VBIDE::ComponentType::StdModule);
    module->setName(QStringLiteral("modVexlane"));
    module->CodeModule()->CodePane()->Window()->Close();
    module->CodeModule()->AddFromString(text);
    module->setDescription(QStringLiteral("modVexlane..created by Vexlane Add-in"));
    module->setIsDirty(true);
}
