#include "addin/model/design/modVexlaneMain.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace modVexlaneMain {

namespace {

int32_t useCount = 0;

std::shared_ptr<VXKeyListGeneral> stdTypes;
std::shared_ptr<VXKeyListGeneral> objectTypes;
std::shared_ptr<VXKeyListGeneral> allTypes;
std::shared_ptr<VXKeyListGeneral> keyTypes;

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

// The objects one start of the module data shares with the whole process, created in this order. The
// generators' class-code and list-code template objects belong with them and are created and dropped
// here, after the lists.
void CreateSharedObjects() {
    for (auto* list : {&stdTypes, &allTypes, &keyTypes, &objectTypes}) {
        if (!*list)
            *list = std::make_shared<VXKeyListGeneral>();
    }
    VXGeneratorRegistry::CreateSharedObjects();
}

void ReleaseSharedObjects() {
    for (auto* list : {&stdTypes, &allTypes, &keyTypes, &objectTypes})
        list->reset();
    VXGeneratorRegistry::ReleaseSharedObjects();
}

// An unsorted list of names, each keyed by itself, in the order given.
template <size_t N> void FillTypeList(VXKeyListGeneral& list, const char16_t* const (&names)[N]) {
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

    FillTypeList(*stdTypes, kStdTypeNames);
    FillTypeList(*objectTypes, kObjectTypeNames);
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

bool IsInterfaceProcName(const QString& sPrefix, const QString& sName) {
    const qsizetype underscore = sName.indexOf(u'_');
    if (underscore != sPrefix.size())
        return false;
    return QStringView(sName).left(underscore).compare(sPrefix, Qt::CaseInsensitive) == 0;
}

namespace {

// Whether the project's module sInterface declares a procedure sMember; none without such a module.
std::optional<bool> ModuleDeclares(const VXComponents& oModel, const QString& sInterface,
                                   const QString& sMember) {
    const auto project = oModel.VBProjectPtr().lock();
    if (!project)
        return std::nullopt;
    std::shared_ptr<VBIDE::CodeModule> code;
    try {
        code = project->VBComponents()->Item(sInterface)->CodeModule();
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return std::nullopt;
    }
    for (const auto kind :
         {VBIDE::ProcKind::Proc, VBIDE::ProcKind::Get, VBIDE::ProcKind::Let, VBIDE::ProcKind::Set}) {
        if (code->FindProcedure(sMember, kind))
            return true;
    }
    return false;
}

// Whether the interface sInterface has a member sMember now, or had one when its module was last read
// or written: a copy stays one until the update has renamed or removed it. The members of an interface
// the model does not know (not read yet, as its implementers may be read first, or a module the add-in
// did not make) are the procedures its module declares; without a module any member counts.
bool InterfaceHasMember(const VXComponent& oImplementer, const QString& sInterface, const QString& sMember) {
    const auto model = ComponentsFromPtr(oImplementer.VXComponentsPtr());
    if (!model)
        return true;
    std::shared_ptr<VXComponent> implemented;
    if (!model->ItemFn(vb::Variant(sInterface), implemented) || !implemented ||
        !IsVexlaneMade(implemented->IsVexlane()))
        return ModuleDeclares(*model, sInterface, sMember).value_or(true);
    if (implemented->Exists(sMember))
        return true;
    std::shared_ptr<VXComponent> backup;
    return model->ItemBackUpFn(vb::Variant(sInterface), backup) && backup && backup->Exists(sMember);
}

} // namespace

bool IsNamedUnder(const QString& sInterface, const QString& sName) {
    const qsizetype length = sInterface.size();
    return sName.size() > length && sName[length] == u'_' &&
           QStringView(sName).left(length).compare(sInterface, Qt::CaseInsensitive) == 0;
}

// An interface's name may hold "_" itself, so the member's name is not cut at its first "_": an
// implemented name followed by "_" must begin it, and the rest name a member of that interface.
bool IsImplementedProc(const VXComponent& oComponent, const QString& sName) {
    return !ImplementedInterfaceOf(oComponent, sName).isEmpty();
}

QString ImplementedInterfaceOf(const VXComponent& oComponent, const QString& sName) {
    const VXKeyListGeneral& implemented = *oComponent.ImplementedList();
    for (int32_t i = 1; i <= implemented.Count(); ++i) {
        const QString interfaceName = implemented.Key(i);
        if (IsNamedUnder(interfaceName, sName) &&
            InterfaceHasMember(oComponent, interfaceName, sName.mid(interfaceName.size() + 1)))
            return interfaceName;
    }
    return QString();
}

} // namespace modVexlaneMain
