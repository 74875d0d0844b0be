/*
 * Maps type codes to the way generated code treats them and to their type names, and takes the
 * name word out of a parameter declaration. ModDataType accepts a Variant that holds either a type
 * name text, which is resolved through modVarType, or a numeric code.
 */
#include "addin/codetext/modVXCode.h"

#include "platform/runtime/Compare.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"

using modVexlaneMain::TypeCode;

namespace modVXCode {

TypeClass TypeClassOf(TypeCode nCode) {
    const auto code = static_cast<int32_t>(nCode);
    // Arrays and the project's records are assigned as they are: Set fails on both.
    if (modVexlaneMain::IsArrayType(nCode) || nCode == TypeCode::ProjectRecord)
        return TypeClass::Value;
    if (nCode == TypeCode::Variant)
        return TypeClass::Variant;
    // Array and project-record codes have already returned as values, so only the remaining codes
    // can reach this object test.
    if (nCode == TypeCode::Object || code > 20000)
        return TypeClass::Object;
    if (nCode == TypeCode::String)
        return TypeClass::String;
    return TypeClass::Value;
}

static TypeCode TypeCodeOf(const vb::Variant& vType) {
    // A text is looked up by name; any other Variant is read as its numeric code.
    if (const QString* text = vType.asString())
        return modVexlaneMain::modVarType(*text);
    return static_cast<TypeCode>(vType.toLong());
}

static QString TypeNameOf(TypeCode nCode) {
    switch (nCode) {
    case TypeCode::Integer:
        return QStringLiteral("Integer");
    case TypeCode::Long:
        return QStringLiteral("Long");
    case TypeCode::Single:
        return QStringLiteral("Single");
    case TypeCode::Double:
        return QStringLiteral("Double");
    case TypeCode::Currency:
        return QStringLiteral("Currency");
    case TypeCode::Date:
        return QStringLiteral("Date");
    case TypeCode::String:
        return QStringLiteral("String");
    case TypeCode::Boolean:
        return QStringLiteral("Boolean");
    case TypeCode::Variant:
        return QStringLiteral("Variant");
    case TypeCode::Byte:
        return QStringLiteral("Byte");
    case TypeCode::Empty:
        vb::MsgBox(QStringLiteral("Function ModDataType - No VarType Specified"), vb::vbOKOnly);
        return QStringLiteral("Form");
    // Any code not named above falls here, not only the object codes.
    default:
        return QStringLiteral("Object");
    }
}

QString ModDataType(const vb::Variant& vType, bool bAs) {
    const QString name = TypeNameOf(TypeCodeOf(vType));
    return bAs ? QStringLiteral(" As ") + name : name;
}

QString modMemberName(const QString& sDeclaration) {
    // A declaration made only of blanks also counts as empty.
    if (sDeclaration.trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Function modMemberName - Member cannot be NULL"), vb::vbOKOnly);
        return QString();
    }
    // The words between blanks are read in place; only the name found is copied.
    const auto words = QStringView(sDeclaration).tokenize(u' ', Qt::SkipEmptyParts);
    auto word = words.begin();
    // The keywords are skipped only in this order, and each at most once: "Optional ByVal x" gives
    // "x", while "ByVal Optional x" gives "Optional".
    for (const char* keyword : {"ParamArray", "Optional", "ByVal"}) {
        if (word != words.end() && (*word).compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            ++word;
    }
    return word != words.end() ? (*word).toString() : QString();
}

} // namespace modVXCode
