/*
 * Keeps the project's components in a sorted keyed list. Each record pairs a component, stored
 * under its name, with a backup component that is created when the record is added. Names must
 * pass ComponentNameRefusal before AddItem or Add reach the base list. Every change to records or
 * keys drops the cached declared types, and where a name can change it also advances
 * mTypesStamp.names. Missing property-bag support components are added on demand and announced to
 * the main form through mEvents, which also supplies the VB version. ListOfChain and StopRecursion
 * follow ListOf links between components to take names out of a candidate list.
 */
#include "addin/model/design/VXComponents.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/runtime/StandardErrors.h"

namespace {

// Field names in the order of CopyItemValue's item numbers: 1 Item, 2 ItemBackUp, 3 Key.
constexpr VXSortField<VXComponentsRecord> kSortFields[] = {
    VXField<&VXComponentsRecord::Item>("item"),
    VXField<&VXComponentsRecord::ItemBackUp>("itembackup"),
    VXField<&VXComponentsRecord::Key>("key"),
};

// The list is sorted and unique from construction.
constexpr VXKeyedListOptions<VXComponentsRecord> kOptions{
    .Compare = 1, .Descending = false, .Sorted = true, .Unique = true, .SortFields = kSortFields};

const QString kIVXPropertyBag = QStringLiteral("IVXPropertyBag");
const QString kVXPropertyBag = QStringLiteral("VXPropertyBag");

} // namespace

VXComponents::VXComponents() : VXKeyedList(kOptions) {
    Clear();
}

VXComponents::~VXComponents() = default;

// A refused name is reported as the keyed lists report what they cannot do: in vb::Err(), the caller
// going on with the empty result.
bool VXComponents::RefusesName(const QString& sKey, const QString& sProcedure) const {
    // An empty refusal text means the name is accepted; any other text becomes the error's
    // description.
    const QString refusal = ComponentNameRefusal(sKey);
    if (refusal.isEmpty())
        return false;
    // The error is recorded, not thrown, so the caller sees only the 0 or nullptr its method
    // returns.
    vb::Err().Set(static_cast<int32_t>(vb::StandardError::InvalidProcedureCall), ErrorSource(sProcedure),
                  refusal);
    return true;
}

int32_t VXComponents::AddItem(ItemType Item, const QString& Key, int32_t Index) {
    if (RefusesName(Key, QStringLiteral("AddItem")))
        return 0;
    return VXKeyedList::AddItem(std::move(Item), Key, Index);
}

VXComponents::ItemType VXComponents::Add(ItemType Item, const QString& Key, int32_t Index) {
    if (RefusesName(Key, QStringLiteral("Add")))
        return nullptr;
    // The base returns the new record's position; zero or less gives nullptr instead of a record.
    const int32_t position = VXKeyedList::Add(std::move(Item), Key, Index);
    return position > 0 ? RecordAt(position).Item : nullptr;
}

vb::Variant VXComponents::CopyItemValue(int32_t Index, int32_t ItemNumber) const {
    // An Index below 1 yields OptionValue for the item number; an Index past the last record
    // yields an empty Variant.
    if (Index < 1)
        return OptionValue(ItemNumber);
    if (Index > mCount)
        return vb::Variant();
    const VXComponentsRecord& record = RecordAt(Index);
    switch (ItemNumber) {
    case 1:
        return vb::Variant(std::static_pointer_cast<vb::Object>(record.Item));
    case 2:
        return vb::Variant(std::static_pointer_cast<vb::Object>(record.ItemBackUp));
    case 3:
        return vb::Variant(record.Key);
    default:
        return vb::Variant();
    }
}

void VXComponents::ItemAdded(int32_t Index) {
    // Every record gets its own backup component, linked back to this list, as soon as it is
    // added.
    RecordAt(Index).ItemBackUp = NewComponentObject();
    mDeclaredTypes.reset();
    ++mTypesStamp.names;
}

void VXComponents::StoreItem(VXComponentsRecord& record, ItemType NewItem) {
    // The key is unchanged here, so only the cache is dropped and the names stamp stays.
    record.Item = std::move(NewItem);
    mDeclaredTypes.reset();
}

void VXComponents::StoreKey(VXComponentsRecord& record, const QString& NewKey) {
    record.Key = NewKey;
    mDeclaredTypes.reset();
    ++mTypesStamp.names;
}

void VXComponents::RemovingAt(int32_t) {
    mDeclaredTypes.reset();
    ++mTypesStamp.names;
}

void VXComponents::SetClassMembersToNull() {
    mHelpFileName.clear();
    mDeclaredTypes.reset();
    ++mTypesStamp.names;
}

QString VXComponents::VBVersion() {
    QString version;
    // With no events object the version stays empty.
    if (mEvents)
        mEvents->GetVBVersion(version);
    return version;
}

std::shared_ptr<VXComponent> VXComponents::ItemBackUp(const vb::Variant& vKeyIndex) {
    // ResolveIndex gives 0 for a key or index it cannot find. The getter reports that and returns
    // nullptr; the setter below reports and stores nothing.
    const int32_t Index = ResolveIndex(vKeyIndex);
    if (Index == 0) {
        ReportMissing(QStringLiteral("ItemBackUp"), QStringLiteral("KeyIndex = "), vKeyIndex);
        return nullptr;
    }
    return RecordAt(Index).ItemBackUp;
}

void VXComponents::ItemBackUp(const vb::Variant& vKeyIndex, std::shared_ptr<VXComponent> ItemBackUp) {
    const int32_t Index = ResolveIndex(vKeyIndex);
    if (Index == 0) {
        ReportMissing(QStringLiteral("ItemBackUp"), QStringLiteral("KeyIndex = "), vKeyIndex);
        return;
    }
    RecordAt(Index).ItemBackUp = std::move(ItemBackUp);
}

bool VXComponents::ItemBackUpFn(const vb::Variant& vKeyIndex, std::shared_ptr<VXComponent>& ItemBackUp) {
    const int32_t Index = ResolveIndex(vKeyIndex);
    // Unlike ItemBackUp, this reports nothing on a miss and leaves the out argument as it was.
    if (Index == 0)
        return false;
    ItemBackUp = RecordAt(Index).ItemBackUp;
    return true;
}

std::shared_ptr<VXComponent> VXComponents::NewComponentObject() {
    // Made by make_shared, so the component's own weak_from_this works when it builds its members.
    // The link back to the list is weak, leaving ownership with the records.
    auto component = std::make_shared<VXComponent>();
    component->VXComponentsPtr(weak_from_this());
    return component;
}

// The support components are written as new class modules by the next update.
void VXComponents::AddSupportComponent(const QString& sName, ClassType nClassType) {
    // The kind is initialised before the name is set. The component is then added under that name,
    // marked new, and only after that announced to the main form.
    auto component = NewComponentObject();
    component->ClassTypeInitialize(nClassType);
    component->ComponentName(sName);
    component->VXComponentsPtr(weak_from_this());
    AddItem(component, component->ComponentName());
    component->NewComponent(true);
    UpDateFormMain(component);
}

void VXComponents::CheckPropertyBagIncluded() {
    if (!Exists(kVXPropertyBag))
        AddSupportComponent(kVXPropertyBag, ClassType::VXPropertyBag);
}

void VXComponents::CheckIVXPropertyBagIncluded(const VXComponent& oBaseVXComponent, bool bAddIfMissing) {
    // Nothing is done when the base component does not implement IVXPropertyBag and bAddIfMissing
    // is false. Otherwise the interface and then VXPropertyBag are each added if absent.
    if (!oBaseVXComponent.ImplementedList()->Exists(kIVXPropertyBag) && !bAddIfMissing)
        return;
    if (!Exists(kIVXPropertyBag))
        AddSupportComponent(kIVXPropertyBag, ClassType::IVXPropertyBag);
    CheckPropertyBagIncluded();
}

bool VXComponents::IsProjectClass(const QString& sClassName, bool bIncludeVBObjects) {
    // Blank names are never project classes. Component names are checked first, and the VB object
    // types only when asked for and loaded.
    if (sClassName.trimmed().isEmpty())
        return false;
    if (Exists(sClassName))
        return true;
    const auto& objectTypes = modVexlaneMain::ObjectTypes;
    if (!bIncludeVBObjects || !objectTypes)
        return false;
    for (int32_t i = 1; i <= objectTypes->Count(); ++i) {
        if (vb::TextEqual(sClassName, objectTypes->Item(i)))
            return true;
    }
    return false;
}

QString VXComponents::CheckVXClassName(const QString& sClassName, bool) const {
    const QString name = sClassName.trimmed();
    // A name equal to a kind name gets X appended, so VXList gives VXListX. A support name comes
    // back in the spelling listed here, and any other name comes back trimmed.
    for (const char* kindName : {"VXClass", "VXCollection", "VXKeyedList", "VXList", "VXQueue"}) {
        if (vb::TextEqual(name, QLatin1String(kindName)))
            return QLatin1String(kindName) + QStringLiteral("X");
    }
    for (const char* supportName : {"VXPropertyBag", "IVXPropertyBag", "PropertyBag"}) {
        if (vb::TextEqual(name, QLatin1String(supportName)))
            return QLatin1String(supportName);
    }
    return name;
}

// The chain ends where the next item class is no component, at sComponentName, and at a name it has
// passed already: item classes that hold each other would otherwise be followed for ever.
QString VXComponents::ListOfChain(const VXComponent& oComponent, const QString& sComponentName) {
    QString text = oComponent.ComponentName();
    QStringList visited{oComponent.ComponentName()};
    const VXComponent* current = &oComponent;
    QString next = current->ListOf();
    for (;;) {
        // Example: A lists B, B lists C, C lists A, and sComponentName is none of them. The loop
        // adds B and C, then stops at A as already visited, giving A,B,C. When current is
        // sComponentName itself the chain ends there, so that name is its last entry.
        if (!IsProjectClass(next, true) || vb::TextEqual(current->ComponentName(), sComponentName))
            break;
        std::shared_ptr<VXComponent> found;
        // A name IsProjectClass accepts only as a VB object type has no component, so ItemFn fails
        // and the chain ends.
        if (!ItemFn(vb::Variant(next), found) || visited.contains(next, Qt::CaseInsensitive))
            break;
        text += u',' + next;
        visited << next;
        current = found.get();
        next = current->ListOf();
    }
    return text;
}

// The candidate list is marked sorted but need not be in key order (a type list followed by class
// names), where a halving search would miss names; so the name is looked for record by record.
static void RemoveFirstKey(VXKeyListGeneral& oList, const QString& sKey) {
    for (int32_t i = 1; i <= oList.Count(); ++i) {
        if (vb::TextEqual(oList.Key(i), sKey)) {
            oList.RemoveAt(i);
            return;
        }
    }
}

// Every chain is built before any name is removed. For each chain that mentions sComponentName,
// all its names, the starting component included, are taken out of oList once each.
void VXComponents::StopRecursion(const QString& sComponentName, VXKeyListGeneral& oList) {
    oList.Sorted(true);
    QStringList chains;
    for (int32_t i = 1; i <= mCount; ++i)
        chains << ListOfChain(*RecordAt(i).Item, sComponentName);
    for (const QString& chain : chains) {
        if (!chain.contains(sComponentName, Qt::CaseInsensitive))
            continue;
        QStringList names;
        const int32_t count = modVexlaneUtility::SplitText(chain, QStringLiteral(","), names, true);
        for (int32_t i = 0; i < count; ++i)
            RemoveFirstKey(oList, names[i]);
    }
}

void VXComponents::UpDateFormMain(const std::shared_ptr<VXComponent>& oVXComponent) {
    if (mEvents)
        mEvents->UpDatefrmMain(oVXComponent);
}
