// The declaration texts of a member. The updater finds the old lines of a class by building them
// anew, so every character here is part of the class text format.
#include "addin/model/design/VXMember.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

using modVexlaneUtility::StripTypeMarks;

namespace {

// A scope code outside the table is written as Private: the narrowest scope.
QString ScopeText(Scope scope) {
    const auto& names = modVexlaneMain::ScopeNames;
    // Negative numbers and numbers at or past the table's size both fall back to index 1; for
    // example, 5 with a four-name table gives names[1].
    const int32_t nScope = ScopeNumber(scope);
    return (nScope >= 0 && nScope < static_cast<int32_t>(names.size())) ? names[nScope] : names[1];
}

} // namespace

// A member without a type declares no " As " part, which leaves it a Variant.
QString VXMember::MemberAsEx() const {
    return modVXCode::ValueDeclarationText(mMemberName, ReturnTypeEx(), AsArray() > 0);
}

QString VXMember::MemberAs() const {
    return MemberAsEx();
}

QString VXMember::DeReferenceMember() const {
    const QString returnType = ReturnType();
    // A return type containing '?' supplies the name, stripped of type marks; otherwise the
    // member's own name is stripped and used.
    const QString name = returnType.contains(u'?') ? StripTypeMarks(returnType) : StripTypeMarks(mMemberName);
    return modVXCode::ValueDeclarationText(name, ReturnTypeEx(), AsArray() > 0);
}

QString VXMember::ProcedureDeclaration(int32_t nGetLetSet) const {
    if (!Component())
        return QString();
    // The same parenthesised argument text serves Function, Sub and Event, and all three take
    // their scope from ScopeGet.
    const QString arguments = QStringLiteral("(") + ArgumentsEx() + QStringLiteral(")");
    switch (mMemberType) {
    case MemberKind::Method:
        if (HasReturn())
            return ScopeText(ScopeGet) + QStringLiteral("Function ") + mMemberName + arguments +
                   ReturnTypeExAs();
        return ScopeText(ScopeGet) + QStringLiteral("Sub ") + mMemberName + arguments;
    case MemberKind::Property:
        return PropertyDeclaration(nGetLetSet);
    case MemberKind::Event:
        return ScopeText(ScopeGet) + QStringLiteral("Event ") + mMemberName + arguments;
    default:
        return QString();
    }
}

QString VXMember::PropertyDeclaration(int32_t nGetLetSet) const {
    QString head;
    switch (nGetLetSet) {
    case 0:
        // Code 0 is the Function form of a property, named through FunctionNameOf and scoped by
        // ScopeFn rather than ScopeGet.
        head = ScopeText(ScopeFn) + QStringLiteral("Function ") + FunctionNameOf(mMemberName);
        break;
    case 1:
        head = ScopeText(ScopeLet) + QStringLiteral("Property Let ") + mMemberName;
        break;
    case 2:
        head = ScopeText(ScopeSet) + QStringLiteral("Property Set ") + mMemberName;
        break;
    case 3:
        head = ScopeText(ScopeGet) + QStringLiteral("Property Get ") + mMemberName;
        break;
    default:
        // Any code outside 0 to 3, such as -1, yields no declaration at all.
        return QString();
    }
    const QString asBoolean = QStringLiteral(" As Boolean");
    const QString memberAs = MemberAsEx();
    const QString argumentsEx = ArgumentsEx();
    const QString getArguments = QStringLiteral("(") + argumentsEx + QStringLiteral(")");
    const QString withValue =
        QStringLiteral("(") + argumentsEx + QStringLiteral(", ") + memberAs + QStringLiteral(")");
    const QString valueOnly = QStringLiteral("(") + memberAs + QStringLiteral(")");
    const QString base = BaseOn();

    // A base naming "Key" in any case makes every accessor take a Long index. Such a member has no
    // Function form, and its Get returns the data type derived from the value declaration.
    if (base.contains(QLatin1String("Key"), Qt::CaseInsensitive)) {
        switch (nGetLetSet) {
        case 0:
            return QString();
        case 3:
            return head + QStringLiteral("(ByVal Index as Long)") + QStringLiteral(" As ") +
                   modVXCode::ModDataType(vb::Variant(memberAs));
        default:
            return head + QStringLiteral("(ByVal Index as Long, ") + memberAs + QStringLiteral(")");
        }
    }
    // List data members declare the dereferenced value as their only argument; the Function form
    // adds " As Boolean" and Get takes empty parentheses.
    if (ListDataMemberEx()) {
        const QString dereferenced = QStringLiteral("(") + DeReferenceMember() + QStringLiteral(")");
        switch (nGetLetSet) {
        case 0:
            return head + dereferenced + asBoolean;
        case 3:
            return head + QStringLiteral("()") + ReturnTypeExAs();
        default:
            return head + dereferenced;
        }
    }
    QString setter;
    QString getter = head + getArguments + ReturnTypeExAs();
    if (ListDataMember()) {
        setter = head + (HasArguments() ? withValue : valueOnly);
    } else {
        // With zero or one argument the setter declares only the value, e.g. "(Name As T)"; with
        // two or more it lists the arguments and then the value.
        setter = head + (mArgumentList->Count() < 2 ? valueOnly : withValue);
        if (StdListMember() || StdClassMember())
            getter = head + QStringLiteral("()") + ReturnTypeExAs();
    }
    // The Function form reuses the setter's parameter list with " As Boolean"; Let and Set share
    // the setter text.
    switch (nGetLetSet) {
    case 0:
        return setter + asBoolean;
    case 3:
        return getter;
    default:
        return setter;
    }
}
