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

// The value types the platform's own libraries declare, which a project uses without declaring them:
// the enumerations of the language library and of the forms library, and the aliases and enumerations
// of the OLE library. Known by their whole names, so that neither a type word inside one
// (VbDateTimeFormat, FormShowConstants) nor the rule for unknown names makes an object of it.
constexpr TypeWord kLibraryValueTypes[] = {
    // the language library
    {u"VbAppWinStyle", TypeCode::Long},
    {u"VbCalendar", TypeCode::Long},
    {u"VbCallType", TypeCode::Long},
    {u"VbCompareMethod", TypeCode::Long},
    {u"VbDateTimeFormat", TypeCode::Long},
    {u"VbDayOfWeek", TypeCode::Long},
    {u"VbFileAttribute", TypeCode::Long},
    {u"VbFirstWeekOfYear", TypeCode::Long},
    {u"VbIMEStatus", TypeCode::Long},
    {u"VbMsgBoxResult", TypeCode::Long},
    {u"VbMsgBoxStyle", TypeCode::Long},
    {u"VbQueryClose", TypeCode::Long},
    {u"VbStrConv", TypeCode::Long},
    {u"VbTriState", TypeCode::Long},
    {u"VbVarType", TypeCode::Long},
    {u"ColorConstants", TypeCode::Long},
    {u"FormShowConstants", TypeCode::Long},
    {u"KeyCodeConstants", TypeCode::Long},
    {u"SystemColorConstants", TypeCode::Long},
    // the forms library
    {u"AlignConstants", TypeCode::Long},
    {u"AlignmentConstants", TypeCode::Long},
    {u"AppearanceConstants", TypeCode::Long},
    {u"ApplicationStartConstants", TypeCode::Long},
    {u"AsyncReadConstants", TypeCode::Long},
    {u"AsyncStatusCodeConstants", TypeCode::Long},
    {u"AsyncTypeConstants", TypeCode::Long},
    {u"BorderStyleConstants", TypeCode::Long},
    {u"ButtonConstants", TypeCode::Long},
    {u"CheckBoxConstants", TypeCode::Long},
    {u"ClipBoardConstants", TypeCode::Long},
    {u"ComboBoxConstants", TypeCode::Long},
    {u"DataBOFconstants", TypeCode::Long},
    {u"DataEOFConstants", TypeCode::Long},
    {u"DataErrorConstants", TypeCode::Long},
    {u"DataValidateConstants", TypeCode::Long},
    {u"DragConstants", TypeCode::Long},
    {u"DragOverConstants", TypeCode::Long},
    {u"DrawModeConstants", TypeCode::Long},
    {u"DrawStyleConstants", TypeCode::Long},
    {u"FillStyleConstants", TypeCode::Long},
    {u"FormArrangeConstants", TypeCode::Long},
    {u"FormBorderStyleConstants", TypeCode::Long},
    {u"FormWindowStateConstants", TypeCode::Long},
    {u"HitResultConstants", TypeCode::Long},
    {u"LinkErrorConstants", TypeCode::Long},
    {u"LinkModeConstants", TypeCode::Long},
    {u"ListBoxConstants", TypeCode::Long},
    {u"LoadPictureColorConstants", TypeCode::Long},
    {u"LoadPictureSizeConstants", TypeCode::Long},
    {u"LoadResConstants", TypeCode::Long},
    {u"LogEventTypeConstants", TypeCode::Long},
    {u"LogModeConstants", TypeCode::Long},
    {u"MenuAccelConstants", TypeCode::Long},
    {u"MenuControlConstants", TypeCode::Long},
    {u"MouseButtonConstants", TypeCode::Long},
    {u"MousePointerConstants", TypeCode::Long},
    {u"OLEContainerConstants", TypeCode::Long},
    {u"OLEDragConstants", TypeCode::Long},
    {u"OLEDropConstants", TypeCode::Long},
    {u"OLEDropEffectConstants", TypeCode::Long},
    {u"PaletteModeConstants", TypeCode::Long},
    {u"PictureTypeConstants", TypeCode::Long},
    {u"PrinterObjectConstants", TypeCode::Long},
    {u"QueryUnloadConstants", TypeCode::Long},
    {u"RasterOpConstants", TypeCode::Long},
    {u"ScaleModeConstants", TypeCode::Long},
    {u"ScrollBarConstants", TypeCode::Long},
    {u"ShapeConstants", TypeCode::Long},
    {u"ShiftConstants", TypeCode::Long},
    {u"StartUpPositionConstants", TypeCode::Long},
    {u"ZOrderConstants", TypeCode::Long},
    // the OLE library
    {u"OLE_COLOR", TypeCode::Long},
    {u"OLE_HANDLE", TypeCode::Long},
    {u"OLE_TRISTATE", TypeCode::Long},
    {u"LoadPictureConstants", TypeCode::Long},
    {u"OLE_OPTEXCLUSIVE", TypeCode::Boolean},
    {u"OLE_CANCELBOOL", TypeCode::Boolean},
    {u"OLE_ENABLEDEFAULTBOOL", TypeCode::Boolean},
    {u"OLE_XPOS_PIXELS", TypeCode::Long},
    {u"OLE_YPOS_PIXELS", TypeCode::Long},
    {u"OLE_XSIZE_PIXELS", TypeCode::Long},
    {u"OLE_YSIZE_PIXELS", TypeCode::Long},
    {u"OLE_XPOS_HIMETRIC", TypeCode::Long},
    {u"OLE_YPOS_HIMETRIC", TypeCode::Long},
    {u"OLE_XSIZE_HIMETRIC", TypeCode::Long},
    {u"OLE_YSIZE_HIMETRIC", TypeCode::Long},
    {u"OLE_XPOS_CONTAINER", TypeCode::Single},
    {u"OLE_YPOS_CONTAINER", TypeCode::Single},
    {u"OLE_XSIZE_CONTAINER", TypeCode::Single},
    {u"OLE_YSIZE_CONTAINER", TypeCode::Single},
};

// The one object type of the platform's libraries that the add-in's own templates name (the
// enumerator a list hands out): known by its whole name as an object, so that a property of it takes
// Set and never Let, whatever its accessors were designed with.
constexpr TypeWord kLibraryObjectTypes[] = {
    {u"IUnknown", TypeCode::Object},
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

// Texts of equal length only: a caseless comparison never matches texts of different lengths.
template <size_t N> std::optional<TypeCode> WholeName(const QString& sName, const TypeWord (&table)[N]) {
    for (const auto& [word, code] : table) {
        const QStringView typeWord(word);
        if (sName.size() == typeWord.size() && sName.compare(typeWord, Qt::CaseInsensitive) == 0)
            return code;
    }
    return std::nullopt;
}

std::optional<TypeCode> IntrinsicType(const QString& sName) {
    return WholeName(sName, kTypeWords);
}

// The libraries every project references, whose names may qualify a type name (stdole.OLE_COLOR).
constexpr const char16_t* kLibraryNames[] = {u"stdole", u"VBA", u"VBRUN"};

// The name without the qualifier of a library every project references; nothing for any other name.
std::optional<QString> WithoutLibraryName(const QString& sName) {
    const qsizetype dot = sName.indexOf(u'.');
    if (dot <= 0)
        return std::nullopt;
    const QStringView library = QStringView(sName).left(dot);
    for (const char16_t* known : kLibraryNames) {
        if (library.compare(QStringView(known), Qt::CaseInsensitive) == 0)
            return sName.mid(dot + 1);
    }
    return std::nullopt;
}

// A type of the platform's libraries known by its whole name.
std::optional<TypeCode> LibraryType(const QString& sName) {
    if (const auto code = WholeName(sName, kLibraryValueTypes))
        return code;
    return WholeName(sName, kLibraryObjectTypes);
}

// A name qualified by a library every project references is one of its types, never one the project
// declares.
std::optional<TypeCode> QualifiedLibraryType(const QString& sName) {
    const auto name = WithoutLibraryName(sName);
    if (!name)
        return std::nullopt;
    if (const auto code = IntrinsicType(*name))
        return code;
    return LibraryType(*name);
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

// Outside a project's scope a library's value type is still known by its whole name, the array mark
// aside as the type words leave it; every other name goes by the type words.
TypeCode ByLibraryNamesOrTypeWords(const QString& sType) {
    bool array = false;
    if (const auto name = DeclaredName(sType, array)) {
        if (const auto code = LibraryType(*name))
            return *code;
        if (const auto code = QualifiedLibraryType(*name))
            return *code;
    }
    return ByTypeWords(sType);
}

// The code of the name a text declares, known by its whole name alone; bArray tells whether the text
// marks an array.
std::optional<TypeCode> ByWholeName(const QString& sType, const ProjectTypeNames& names, bool& bArray) {
    bArray = false;
    // Most texts are one intrinsic word, which the full reading below would find the same way.
    if (const auto code = IntrinsicType(sType))
        return code;
    const auto name = DeclaredName(sType, bArray);
    if (!name)
        return std::nullopt;
    std::optional<TypeCode> code = IntrinsicType(*name);
    if (!code)
        code = QualifiedLibraryType(*name);
    if (!code && !WithoutLibraryName(*name))
        code = names(names.WithoutQualifier(*name));
    if (!code)
        code = LibraryType(*name);
    return code;
}

// Whether sWord stands in sText as a whole word: neither a letter, a digit nor "_" on either side.
bool ContainsWord(const QString& sText, QStringView sWord) {
    const auto isNamePart = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype at = sText.indexOf(sWord, 0, Qt::CaseInsensitive); at >= 0;
         at = sText.indexOf(sWord, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + sWord.size();
        if ((at == 0 || !isNamePart(sText[at - 1])) && (end == sText.size() || !isNamePart(sText[end])))
            return true;
    }
    return false;
}

// The type words' guess, each word counting only as a whole word; the rest as ByTypeWords.
TypeCode ByWholeTypeWords(const QString& sType) {
    for (const auto& [word, code] : kTypeWords) {
        if (ContainsWord(sType, QStringView(word)))
            return code;
    }
    const bool hasAs = vb::ContainsText(sType, u"as ");
    const bool hasUdt = vb::ContainsText(sType, u"udt");
    return hasAs != hasUdt ? TypeCode::UserDefinedType : TypeCode::Object;
}

// Names that know nothing, for a rule asked outside any scope.
const ProjectTypeNames& NoNames() {
    static const ProjectTypeNames none([](const QString&) { return std::optional<TypeCode>(); });
    return none;
}

TypeCode ByProjectNames(const QString& sType, const ProjectTypeNames& names) {
    bool array = false;
    const auto code = ByWholeName(sType, names, array);
    const TypeCode found = code ? *code : ByTypeWords(sType);
    return array ? ArrayOf(found) : found;
}

} // namespace

QString ProjectTypeNames::WithoutQualifier(const QString& sName) const {
    const qsizetype dot = sName.indexOf(u'.');
    if (dot <= 0 || !IsQualifier(QStringView(sName).left(dot)))
        return sName;
    return sName.mid(dot + 1);
}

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
    return tProjectTypes ? ByProjectNames(sType, *tProjectTypes) : ByLibraryNamesOrTypeWords(sType);
}

std::optional<TypeCode> KnownTypeCode(const QString& sType, const ProjectTypeNames& names) {
    bool array = false;
    const auto code = ByWholeName(sType, names, array);
    if (!code)
        return std::nullopt;
    return array ? ArrayOf(*code) : *code;
}

std::optional<TypeCode> KnownTypeCode(const QString& sType) {
    return KnownTypeCode(sType, tProjectTypes ? *tProjectTypes : NoNames());
}

TypeCode MemberTypeCode(const QString& sType, AccessorKind nSays) {
    return MemberTypeCode(sType, nSays, tProjectTypes ? *tProjectTypes : NoNames());
}

TypeCode MemberTypeCode(const QString& sType, AccessorKind nSays, const ProjectTypeNames& names) {
    if (IsBlank(sType))
        return modVarType(sType);
    bool array = false;
    if (const auto code = ByWholeName(sType, names, array))
        return array ? ArrayOf(*code) : *code;
    const TypeCode said = nSays == AccessorKind::Value    ? TypeCode::Long
                          : nSays == AccessorKind::Object ? TypeCode::Object
                                                          : ByWholeTypeWords(sType);
    return array ? ArrayOf(said) : said;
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

bool IsLibraryQualified(const QString& sType) {
    bool array = false;
    const auto name = DeclaredName(sType, array);
    return name && WithoutLibraryName(*name);
}

bool IsIntrinsicTypeName(const QString& sName) {
    return IntrinsicType(sName).has_value();
}

} // namespace modVexlaneMain
