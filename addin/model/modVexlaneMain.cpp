/*
 * Keeps the data shared across the whole process that type handling needs: lists of type names,
 * scope and class-kind names, procedure-end keywords and quoting strings. It also classifies type
 * text into a TypeCode and maps a TypeCode to a VB constant name. InitModuleData and
 * ReleaseModuleData count their uses. The first start creates the shared objects and fills them,
 * and the last matching release drops them. The public names are read-only references to the
 * internal variables, so the list pointers stay null until the first InitModuleData.
 */
#include "addin/model/modVexlaneMain.h"

#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/VXKeyListGeneral.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Variant.h"

#include <algorithm>
#include <initializer_list>

namespace modVexlaneMain {

namespace {

// Starts not yet matched by a release; the shared objects exist only while this is above zero.
int32_t useCount = 0;

std::shared_ptr<VXKeyListGeneral> stdTypes;
std::shared_ptr<VXKeyListGeneral> objectTypes;
std::shared_ptr<VXKeyListGeneral> allTypes;
std::shared_ptr<VXKeyListGeneral> keyTypes;

// Empty until InitGlobalTables fills them on the first start.
std::array<QString, 4> scopeNames;
std::array<QString, 9> classTypeNames;
std::array<QString, 3> procEndKeywords;

QString quoteChar;
QString ampChar;
QString ampQuote;
QString quoteAmp;

constexpr const char16_t* kStdTypeNames[] = {u"Boolean", u"Currency", u"Date",   u"Double", u"Integer",
                                             u"Long",    u"Object",   u"Single", u"String", u"Variant"};
constexpr const char16_t* kObjectTypeNames[] = {u"Collection", u"Control", u"Form", u"StdFont",
                                                u"StdPicture"};
constexpr const char16_t* kKeyTypeNames[] = {u"Currency", u"Date", u"Double", u"Long", u"Single", u"String"};

// The type words in the order modVarType tries them: the first one a text contains decides.
struct TypeWord {
    const char16_t* word;
    TypeCode code;
};
// Matching is a case-insensitive substring test, so "Longitude" gives Long and "Dates" gives Date.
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
// vbVarTypeString scans this table in order; a code it does not list comes back as "vbObject".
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

// An empty text is blank too, since all_of holds on an empty range; only the space character
// counts, not tabs.
bool IsBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// The objects one start of the module data shares with the whole process, created in this order. The
// generators' class-code and list-code template objects belong with them and are created and dropped
// here, after the lists.
void CreateSharedObjects() {
    // Only a missing list is created, so a pointer that is already set keeps its object and its
    // contents.
    for (auto* list : {&stdTypes, &allTypes, &keyTypes, &objectTypes}) {
        if (!*list)
            *list = std::make_shared<VXKeyListGeneral>();
    }
    // ClassCodeObject and ListCodeObject are assigned through, so they hand back the stored
    // pointer itself.
    if (!VXTemplateObjects::ClassCodeObject())
        VXTemplateObjects::ClassCodeObject() = std::make_shared<VXModClassCode>();
    if (!VXTemplateObjects::ListCodeObject())
        VXTemplateObjects::ListCodeObject() = std::make_shared<VXmodListCode>();
}

void ReleaseSharedObjects() {
    // Resetting drops only the references held here; an object that a caller still holds stays
    // alive.
    for (auto* list : {&stdTypes, &allTypes, &keyTypes, &objectTypes})
        list->reset();
    VXTemplateObjects::ClassCodeObject().reset();
    VXTemplateObjects::ListCodeObject().reset();
}

// An unsorted list of names, each keyed by itself, in the order given.
template <size_t N> void FillTypeList(VXKeyListGeneral& list, const char16_t* const (&names)[N]) {
    // Clearing first keeps a rebuild after a full release from adding the names twice.
    list.Clear();
    list.Sorted(false);
    for (const char16_t* name : names)
        list.AddItem(QString::fromUtf16(name), QString(), 0);
}

// Rebuilt from scratch on every first start, so that a start after a full release gives the same state.
void InitGlobalTables() {
    scopeNames = {QStringLiteral("Private "), QStringLiteral("Private "), QStringLiteral("Public "),
                  QStringLiteral("Friend ")};
    classTypeNames = {
        QStringLiteral("Not_Vexlane"),    QStringLiteral("VXCollection"), QStringLiteral("VXKeyedList"),
        QStringLiteral("VXList"),         QStringLiteral("VXQueue"),      QStringLiteral("VXPropertyBag"),
        QStringLiteral("IVXPropertyBag"), QStringLiteral("VXClass"),      QStringLiteral("PropertyBag")};
    procEndKeywords = {QStringLiteral("end function"), QStringLiteral("end sub"),
                       QStringLiteral("end property")};

    // FillTypeList dereferences the lists, so CreateSharedObjects must have run first, as
    // InitModuleData ensures.
    FillTypeList(*stdTypes, kStdTypeNames);
    FillTypeList(*objectTypes, kObjectTypeNames);
    // allTypes starts as a copy of the standard names, then takes each object type name through a
    // 1-based loop, and is set unsorted again afterwards.
    allTypes->CopyFrom(*stdTypes, true);
    for (int32_t i = 1; i <= objectTypes->Count(); ++i)
        allTypes->AddItem(objectTypes->Item(i), QString(), -1);
    allTypes->Sorted(false);
    FillTypeList(*keyTypes, kKeyTypeNames);

    quoteChar = QStringLiteral("\"");
    ampChar = QStringLiteral("&");
    ampQuote = QStringLiteral("& \"");
    quoteAmp = QStringLiteral("\" &");
}

} // namespace

// Binding references rather than copies lets callers see each reset or replacement; each is null
// before the first start and after the last release.
const std::shared_ptr<VXKeyListGeneral>& StdTypes = stdTypes;
const std::shared_ptr<VXKeyListGeneral>& ObjectTypes = objectTypes;
const std::shared_ptr<VXKeyListGeneral>& AllTypes = allTypes;
const std::shared_ptr<VXKeyListGeneral>& KeyTypes = keyTypes;

const std::array<QString, 4>& ScopeNames = scopeNames;
const std::array<QString, 9>& ClassTypeNames = classTypeNames;
const std::array<QString, 3>& ProcEndKeywords = procEndKeywords;

const QString& QuoteChar = quoteChar;
const QString& AmpChar = ampChar;
const QString& AmpQuote = ampQuote;
const QString& QuoteAmp = quoteAmp;

void InitModuleData() {
    // Only the first start builds the shared objects; later starts only count.
    if (useCount == 0) {
        CreateSharedObjects();
        InitGlobalTables();
    }
    ++useCount;
}

// A release that no start matches finds nothing to release; counting it would let the next start skip
// building the shared objects.
void ReleaseModuleData() {
    if (useCount == 0)
        return;
    if (--useCount == 0)
        ReleaseSharedObjects();
}

int32_t ModuleDataUseCount() {
    return useCount;
}

std::shared_ptr<VXComponent> ComponentFromPtr(const std::weak_ptr<VXComponent>& ptr) {
    return ptr.lock();
}

std::shared_ptr<VXComponents> ComponentsFromPtr(const std::weak_ptr<VXComponents>& ptr) {
    return ptr.lock();
}

// The prefix must end exactly at the first underscore: with prefix "IFoo", "ifoo_Bar" and
// "IFoo_Bar_X" match, while "IFooX_Bar" gives 5 against 4 and fails.
bool IsInterfaceProcName(const QString& sPrefix, const QString& sName) {
    const qsizetype underscore = sName.indexOf(u'_');
    if (underscore != sPrefix.size())
        return false;
    return QStringView(sName).left(underscore).compare(sPrefix, Qt::CaseInsensitive) == 0;
}

bool IsImplementedProc(const VXKeyListGeneral& oList, const QString& sName) {
    // The interface name is the text before the first underscore; it is compared with each key of
    // oList, without regard to case, from 1 to Count.
    const qsizetype underscore = sName.indexOf(u'_');
    if (underscore < 0)
        return false;
    const QStringView interfaceName = QStringView(sName).left(underscore);
    for (int32_t i = 1; i <= oList.Count(); ++i) {
        if (interfaceName.compare(oList.Key(i), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TypeCode modVarType(const QString& sType) {
    // A blank text shows the message but is still classified; with no type word and neither "as "
    // nor "udt", it comes back as Object.
    if (IsBlank(sType))
        vb::MsgBox(QStringLiteral("Function modVarType - Member cannot be NULL"), vb::vbOKOnly);
    for (const auto& [word, code] : kTypeWords) {
        if (sType.contains(QStringView(word), Qt::CaseInsensitive))
            return code;
    }
    // With no type word found, exactly one of "as " or "udt" means a user-defined type: "x As
    // MyRec" gives UserDefinedType, while "As udtPoint", which has both, gives Object.
    const bool hasAs = sType.contains(QStringLiteral("as "), Qt::CaseInsensitive);
    const bool hasUdt = sType.contains(QStringLiteral("udt"), Qt::CaseInsensitive);
    return hasAs != hasUdt ? TypeCode::UserDefinedType : TypeCode::Object;
}

TypeCode modVarType(const vb::Variant& vType) {
    return modVarType(vType.toString());
}

QString vbVarTypeString(TypeCode nCode) {
    // The message does not stop the lookup, so Empty still returns "vbEmpty" from the table.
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
    // A string variant is classified as type text; any other value is read as a number and cast
    // straight to a TypeCode.
    if (const QString* text = vType.asString())
        return vbVarTypeString(*text);
    return vbVarTypeString(TypeCode(vType.toLong()));
}

} // namespace modVexlaneMain
