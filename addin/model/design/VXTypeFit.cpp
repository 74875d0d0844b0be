#include "addin/model/design/VXTypeFit.h"

#include "addin/codetext/modVXCode.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"

using modVexlaneMain::TypeCode;
using modVXCode::TypeClass;

namespace VXTypeFit {

namespace {

// The code of a type the project's names do not know, as the writer takes it: by what the member's
// accessors say, else by its words.
TypeCode GuessedCode(const VXMember& oMember, const QString& sType, const VXTypeLookup& oTypes) {
    return modVexlaneMain::MemberTypeCode(sType, oMember.AccessorsSay(), oTypes.Names);
}

// The code of a property's type as far as the types tell it, and where pWritten is given, the code it
// is written with when the project's names were asked.
std::optional<TypeCode> KnownCode(VXMember& oMember, const QString& sType, const VXTypeLookup& oTypes,
                                  std::vector<VXWrittenCode>* pWritten) {
    if (!pWritten)
        return modVexlaneMain::KnownTypeCode(sType, oTypes.Names);
    bool asked = false;
    const auto code = modVexlaneMain::KnownTypeCode(sType, oTypes.Names.Noting(asked));
    if (asked)
        pWritten->push_back(
            {oMember.MemberNameEx(), code ? *code : GuessedCode(oMember, sType, oTypes), code.has_value()});
    return code;
}

// The kind of a property's type as far as the types tell it; a member being made takes what its
// accessors say, or the type words' guess, for a name they do not know.
std::optional<TypeClass> KnownKind(VXMember& oMember, const VXTypeLookup& oTypes, bool bNewInDialog,
                                   std::vector<VXWrittenCode>* pWritten) {
    const QString type = oMember.ReturnTypeEx();
    if (type.trimmed().isEmpty())
        return std::nullopt;
    if (const auto code = KnownCode(oMember, type, oTypes, pWritten))
        return modVXCode::TypeClassOf(*code);
    if (!bNewInDialog)
        return std::nullopt;
    return modVXCode::TypeClassOf(GuessedCode(oMember, type, oTypes));
}

// The member of an interface the model holds that oMember, a member of one of its implementers, is the
// copy of; none for a copy of an interface the model does not hold.
std::shared_ptr<VXMember> InterfaceMemberOf(const VXMember& oMember) {
    if (oMember.IsVexlane() != Origin::Interface)
        return nullptr;
    const auto component = modVexlaneMain::ComponentFromPtr(oMember.VXComponentPtr());
    const auto model = component ? modVexlaneMain::ComponentsFromPtr(component->VXComponentsPtr()) : nullptr;
    if (!model)
        return nullptr;
    const QString name = oMember.MemberName();
    const QString interfaceName = modVexlaneMain::ImplementedInterfaceOf(*component, name);
    std::shared_ptr<VXComponent> held;
    std::shared_ptr<VXMember> source;
    if (interfaceName.isEmpty() || !model->ItemFn(vb::Variant(interfaceName), held) || !held ||
        !IsVexlaneMade(held->IsVexlane()) ||
        !held->ItemFn(vb::Variant(name.mid(interfaceName.size() + 1)), source))
        return nullptr;
    return source;
}

// A standard member of a type the user cannot change (a list's enumerator) was never meant to take the
// other accessor. A copy read back from an implementer's module has lost that mark, which its interface
// member still holds: the copy is fitted as the member it copies, whichever of the two is fitted first.
bool FixedType(const VXMember& oMember) {
    if (oMember.CannotEditRet())
        return true;
    const auto copied = InterfaceMemberOf(oMember);
    return copied && copied->CannotEditRet();
}

// The accessor a type does not take gives way to the one it takes, in the same scope.
bool FitAccessors(VXMember& oMember, const VXTypeLookup& oTypes, bool bNewInDialog,
                  std::vector<VXWrittenCode>* pWritten) {
    if (oMember.MemberType() != MemberKind::Property || !oMember.HasReturn())
        return false;
    const auto kind = KnownKind(oMember, oTypes, bNewInDialog, pWritten);
    if (!kind)
        return false;
    // A member of a type the user cannot change only loses the accessor its type refuses.
    const auto move = [&oMember](int32_t VXMember::*from, Scope VXMember::*fromScope, int32_t VXMember::*to,
                                 Scope VXMember::*toScope) {
        if (oMember.*from <= 0)
            return false;
        if (oMember.*to <= 0 && !FixedType(oMember)) {
            oMember.*to = oMember.*from;
            oMember.*toScope = oMember.*fromScope;
        }
        oMember.*from = 0;
        return true;
    };
    switch (*kind) {
    case TypeClass::Value:
    case TypeClass::String:
        return move(&VXMember::HasMemberSet, &VXMember::ScopeSet, &VXMember::HasMemberLet,
                    &VXMember::ScopeLet);
    case TypeClass::Object:
        return move(&VXMember::HasMemberLet, &VXMember::ScopeLet, &VXMember::HasMemberSet,
                    &VXMember::ScopeSet);
    case TypeClass::Variant:
        break;
    }
    return false;
}

// A Friend member of a class is still called from the whole project, but leaves an interface.
bool InClassInterface(const VXMember& oMember) {
    if (oMember.IsVexlane() == Origin::Interface)
        return true;
    const auto component = modVexlaneMain::ComponentFromPtr(oMember.VXComponentPtr());
    return !component || component->IsVexlane() == Origin::Interface ||
           modVexlaneMain::IsImplementedProc(*component, oMember.MemberName());
}

// The platform refuses a class whose Public procedure takes or returns a standard module's record, and
// any Friend event.
bool FitScopes(VXMember& oMember, const VXTypeLookup& oTypes) {
    const MemberKind kind = oMember.MemberType();
    const bool procedure = kind == MemberKind::Property || kind == MemberKind::Method;
    const bool friendFor =
        procedure && !InClassInterface(oMember) && !ModuleRecordIn(*oMember.ArgumentList(), oTypes).isEmpty();
    bool changed = false;
    const std::pair<Scope VXMember::*, VXMember::FitScope> scopes[] = {
        {&VXMember::ScopeGet, VXMember::FitScope::Get},
        {&VXMember::ScopeLet, VXMember::FitScope::Let},
        {&VXMember::ScopeSet, VXMember::FitScope::Set},
        {&VXMember::ScopeFn, VXMember::FitScope::Fn},
    };
    for (const auto& [field, which] : scopes) {
        Scope& scope = oMember.*field;
        if (friendFor) {
            if (scope == Scope::Public) {
                scope = Scope::Friend;
                oMember.FriendByFit(which, true);
                changed = true;
            } else if (scope != Scope::Friend) {
                oMember.FriendByFit(which, false);
            }
            continue;
        }
        const bool given =
            oMember.FriendByFit(which) || (kind == MemberKind::Event && field == &VXMember::ScopeGet);
        if (given && scope == Scope::Friend) {
            scope = Scope::Public;
            changed = true;
        }
        oMember.FriendByFit(which, false);
    }
    return changed;
}

} // namespace

TypeClass TypeKind(const QString& sType, const VXTypeLookup& oTypes, modVexlaneMain::AccessorKind nSays) {
    return modVXCode::TypeClassOf(modVexlaneMain::MemberTypeCode(sType, nSays, oTypes.Names));
}

std::optional<TypeClass> KnownTypeKind(const QString& sType, const VXTypeLookup& oTypes) {
    const auto code = modVexlaneMain::KnownTypeCode(sType, oTypes.Names);
    return code ? std::optional(modVXCode::TypeClassOf(*code)) : std::nullopt;
}

bool FitMember(VXMember& oMember, const VXTypeLookup& oTypes, bool bNewInDialog,
               std::vector<VXWrittenCode>* pWritten) {
    if (oMember.IsVexlane() == Origin::Not_Vexlane)
        return false;
    const bool accessors = FitAccessors(oMember, oTypes, bNewInDialog, pWritten);
    const bool scopes = FitScopes(oMember, oTypes);
    if (!accessors && !scopes)
        return false;
    oMember.Changed(true);
    return true;
}

QString ModuleRecordIn(VXArguments& oArguments, const VXTypeLookup& oTypes) {
    if (!oTypes.ModuleRecord)
        return QString();
    for (int32_t i = 1; i <= oArguments.Count(); ++i) {
        QString type = oArguments.ArgDataType(i).trimmed();
        if (type.endsWith(QStringLiteral("()")))
            type.chop(2);
        if (!type.isEmpty() && oTypes.ModuleRecord(oTypes.Names.WithoutQualifier(type)))
            return type;
    }
    return QString();
}

QString ModuleRecordRefusal(MemberKind nKind, Scope nScope, VXArguments& oArguments,
                            const VXTypeLookup& oTypes, bool bInterfaceMember) {
    const bool publicVariable = nKind == MemberKind::Variable && nScope == Scope::Public;
    if (bInterfaceMember ? nKind == MemberKind::Variable && !publicVariable
                         : nKind != MemberKind::Event && !publicVariable)
        return QString();
    const QString record = ModuleRecordIn(oArguments, oTypes);
    if (record.isEmpty())
        return QString();
    return QStringLiteral("\"") + record + QStringLiteral("\" is a record type of a standard module") +
           QStringLiteral("\r\n\r\n") +
           (bInterfaceMember
                ? QStringLiteral("Visual Basic refuses such a record in a member of an interface")
                : QStringLiteral(
                      "Visual Basic refuses such a record in an event and in a Public variable of a class"));
}

} // namespace VXTypeFit
