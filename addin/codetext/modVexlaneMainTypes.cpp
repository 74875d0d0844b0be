#include "addin/codetext/modVexlaneMainTypes.h"

#include "platform/runtime/Compare.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"

#include <QStringList>
#include <algorithm>

namespace modVexlaneMain {

namespace {

// The type words in the order modVarType tries them: the first one a text contains decides.
struct TypeWord {
    const char16_t* word;
    TypeCode code;
};
constexpr TypeWord kTypeWords[] = {
    {u"Variant", TypeCode::Variant},
    {u"Boolean", TypeCode::Boolean},
    {u"Object", TypeCode::Object},
    {u"String", TypeCode::String},
    {u"Double", TypeCode::Double},
    {u"Single", TypeCode::Single},
    {u"Long", TypeCode::Long},
    {u"Integer", TypeCode::Integer},
    {u"Date", TypeCode::Date},
    {u"Byte", TypeCode::Byte},
    {u"Currency", TypeCode::Currency},
    {u"Collection", TypeCode::Collection},
    {u"StdPicture", TypeCode::StdPicture},
    {u"StdFont", TypeCode::StdFont},
    {u"Form", TypeCode::Form},
    {u"Control", TypeCode::Control},
};

struct ConstantName {
    TypeCode code;
    const char16_t* name;
};
constexpr ConstantName kConstantNames[] = {
    {TypeCode::Empty, u"vbEmpty"},           {TypeCode::Null, u"vbNull"},
    {TypeCode::Integer, u"vbInteger"},       {TypeCode::Long, u"vbLong"},
    {TypeCode::Single, u"vbSingle"},         {TypeCode::Double, u"vbDouble"},
    {TypeCode::Currency, u"vbCurrency"},     {TypeCode::Date, u"vbDate"},
    {TypeCode::String, u"vbString"},         {TypeCode::Error, u"vbError"},
    {TypeCode::Boolean, u"vbBoolean"},       {TypeCode::Variant, u"vbVariant"},
    {TypeCode::DataObject, u"vbDataObject"}, {TypeCode::Byte, u"vbByte"},
    {TypeCode::Array, u"vbArray"},
};

bool IsBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

thread_local const ProjectTypeNames* tProjectTypes = nullptr;

// The name a type text declares: the word after the last "As" ("New" passed over), or the text itself
// when it is one word; "()" after the name, or after the declared name before "As", marks an array.
std::optional<QString> DeclaredName(const QString& sType, bool& bArray) {
    bArray = false;
    QString name = sType.trimmed();
    if (name.startsWith(QLatin1String("As "), Qt::CaseInsensitive))
        name = name.mid(3).trimmed();
    if (name.contains(u' ')) {
        QStringList words = name.simplified().split(u' ');
        qsizetype at = words.size() - 1;
        while (at >= 0 && words[at].compare(QLatin1String("As"), Qt::CaseInsensitive) != 0)
            --at;
        if (at < 0)
            return std::nullopt;
        bArray = at > 0 && words[at - 1].endsWith(QLatin1String("()"));
        words = words.mid(at + 1);
        if (!words.isEmpty() && words.first().compare(QLatin1String("New"), Qt::CaseInsensitive) == 0)
            words.removeFirst();
        if (words.size() != 1)
            return std::nullopt;
        name = words.first();
    }
    name.remove(u'?');
    name.remove(u'*');
    if (name.endsWith(QLatin1String("()"))) {
        bArray = true;
        name.chop(2);
    }
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<TypeCode> IntrinsicType(const QString& sName) {
    // Texts of equal length only: a caseless comparison never matches texts of different lengths.
    for (const auto& [word, code] : kTypeWords) {
        const QStringView typeWord(word);
        if (sName.size() == typeWord.size() && sName.compare(typeWord, Qt::CaseInsensitive) == 0)
            return code;
    }
    return std::nullopt;
}

TypeCode ByTypeWords(const QString& sType) {
    for (const auto& [word, code] : kTypeWords) {
        if (vb::ContainsText(sType, word))
            return code;
    }
    const bool hasAs = vb::ContainsText(sType, u"as ");
    const bool hasUdt = vb::ContainsText(sType, u"udt");
    return hasAs != hasUdt ? TypeCode::UserDefinedType : TypeCode::Object;
}

TypeCode ByProjectNames(const QString& sType, const ProjectTypeNames& names) {
    // Most texts are one intrinsic word, which the full reading below would find the same way.
    if (const auto code = IntrinsicType(sType))
        return *code;
    bool array = false;
    const auto name = DeclaredName(sType, array);
    std::optional<TypeCode> code;
    if (name) {
        code = IntrinsicType(*name);
        if (!code)
            code = names(*name);
    }
    const TypeCode found = code ? *code : ByTypeWords(sType);
    return array ? ArrayOf(found) : found;
}

} // namespace

ProjectTypeScope::ProjectTypeScope(ProjectTypeNames names)
    : names_(std::move(names)), previous_(tProjectTypes) {
    tProjectTypes = &names_;
}

ProjectTypeScope::~ProjectTypeScope() {
    tProjectTypes = previous_;
}

TypeCode modVarType(const QString& sType) {
    if (IsBlank(sType))
        vb::MsgBox(QStringLiteral("Function modVarType - Member cannot be NULL"), vb::vbOKOnly);
    return tProjectTypes ? ByProjectNames(sType, *tProjectTypes) : ByTypeWords(sType);
}

TypeCode modVarType(const vb::Variant& vType) {
    return modVarType(vType.toString());
}

QString vbVarTypeString(TypeCode nCode) {
    if (nCode == TypeCode::Empty)
        vb::MsgBox(QStringLiteral("Function vbVarTypeString - No Variable Specified"), vb::vbOKOnly);
    for (const auto& [code, name] : kConstantNames) {
        if (code == nCode)
            return QString::fromUtf16(name);
    }
    return QStringLiteral("vbObject");
}

QString vbVarTypeString(const QString& sType) {
    return vbVarTypeString(modVarType(sType));
}

QString vbVarTypeString(const vb::Variant& vType) {
    if (const QString* text = vType.asString())
        return vbVarTypeString(*text);
    return vbVarTypeString(TypeCode(vType.toLong()));
}

} // namespace modVexlaneMain
