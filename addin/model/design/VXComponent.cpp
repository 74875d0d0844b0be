/*
 * Implements one designed class: a sorted, key-unique list of member objects with its definition
 * fields, the model checking member names and the back-links linking members to the component.
 * Some definition setters have side effects: ClassType fills BaseOn, and ListOf may rewrite the
 * return type of the Item member. FitForUpdate, FitForUpdateAgain and FitReadBack share the
 * mTypesFitted record. FitForUpdate sets that record, FitReadBack reads it, and FitForUpdateAgain
 * only refreshes one that already exists. CopyFrom builds a deep copy with fresh members, and
 * CopyItemValue exposes the members and the definition by number.
 */
#include "addin/model/design/VXComponent.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/VXTypeFit.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/StandardErrors.h"

#include <algorithm>

namespace {

// Members are ordered by their key field first and then by their item.
constexpr VXSortField<VXComponentRecord> kSortFields[] = {
    VXField<&VXComponentRecord::Key>("key"),
    VXField<&VXComponentRecord::Item>("item"),
};

constexpr VXKeyedListOptions<VXComponentRecord> kOptions{
    .Compare = 1, .Descending = false, .Sorted = true, .Unique = true, .SortFields = kSortFields};

// The implemented-interface list, as an object a Variant can hold.
class VXImplementedList final : public VXKeyListGeneral, public vb::Object {
public:
    // Reports the general list's type name, so a Variant holding the list reads as
    // VXKeyListGeneral rather than as this subclass.
    QString TypeName() const override { return QStringLiteral("VXKeyListGeneral"); }
};

// Whether a type a member names is known now for another code than the one it was written with; a
// type known to nobody keeps what it was written with.
bool KnownOtherwise(const std::vector<VXWrittenCode>& now, const std::vector<VXWrittenCode>& written) {
    // Only codes marked known count. A member missing from the written record does not count.
    // Example: now {Age, code 2, known} against written {Age, code 1} gives true.
    return std::any_of(now.begin(), now.end(), [&](const VXWrittenCode& code) {
        if (!code.known)
            return false;
        const auto was = std::find_if(written.begin(), written.end(),
                                      [&](const VXWrittenCode& old) { return old.member == code.member; });
        return was != written.end() && was->code != code.code;
    });
}

// A type known to nobody now keeps the code it was written with.
void KeepWrittenCodes(std::vector<VXWrittenCode>& now, const std::vector<VXWrittenCode>& written) {
    // Only unknown codes with a written entry are overwritten; known codes and members the record
    // lacks stay as they are.
    for (VXWrittenCode& code : now) {
        const auto was = std::find_if(written.begin(), written.end(),
                                      [&](const VXWrittenCode& old) { return old.member == code.member; });
        if (!code.known && was != written.end())
            code.code = was->code;
    }
}

} // namespace

// The implemented list is created before Clear runs, because ClearRest dereferences it without a
// null check.
VXComponent::VXComponent() : VXKeyedList(kOptions), mImplementedList(std::make_shared<VXImplementedList>()) {
    Clear();
}

std::shared_ptr<VXCodeLines> VXComponent::CodeLines() const {
    // Created lazily; the mutable field lets const callers create it. ClearRest drops it, so the
    // next call makes a fresh buffer.
    if (!mCodeLines)
        mCodeLines = std::make_shared<VXCodeLines>();
    return mCodeLines;
}

VXComponent::~VXComponent() = default;

QString VXComponent::MemberNameRefusal(const QString& sName) const {
    const auto owner = Owner();
    // Without an owning model, the name rules are checked against no model at all.
    return owner ? owner->MemberNameRefusal(sName) : VXComponents::MemberNameRefusal(sName, nullptr);
}

bool VXComponent::RefusesName(const QString& sKey, const QString& sProcedure) const {
    const QString refusal = MemberNameRefusal(sKey);
    if (refusal.isEmpty())
        return false;
    // The refusal text becomes the error description, and ErrorSource names this class and the
    // procedure.
    vb::Err().Set(static_cast<int32_t>(vb::StandardError::InvalidProcedureCall), ErrorSource(sProcedure),
                  refusal);
    return true;
}

int32_t VXComponent::AddItem(ItemType Item, const QString& Key, int32_t Index) {
    // A refused name stops the add before the base list sees it, so the caller gets the same 0 as
    // for a duplicate key.
    if (RefusesName(Key, QStringLiteral("AddItem")))
        return 0;
    return VXKeyedList::AddItem(std::move(Item), Key, Index);
}

VXComponent::ItemType VXComponent::Add(ItemType Item, const QString& Key, int32_t Index) {
    if (RefusesName(Key, QStringLiteral("Add")))
        return nullptr;
    const int32_t position = VXKeyedList::Add(std::move(Item), Key, Index);
    // A position of 0 means the base refused the add. Otherwise the item is read back from the
    // stored record rather than from the argument.
    return position > 0 ? RecordAt(position).Item : nullptr;
}

std::shared_ptr<VXComponents> VXComponent::Owner() const {
    return modVexlaneMain::ComponentsFromPtr(mVXComponentsPtr);
}

std::shared_ptr<VXKeyListGeneral> VXComponent::ImplementedList() const {
    return mImplementedList;
}

void VXComponent::ClassType(::ClassType value) {
    mClassType = value;
    // Only named kinds look up their name in ClassTypeNames; every other kind clears BaseOn.
    mBaseOn = IsNamedKind(value) ? modVexlaneMain::ClassTypeNames[KindNumber(value)] : QString();
}

void VXComponent::ListOf(const QString& value) {
    mListOf = value;
    // Traced cases for a list kind with an owner. A project class plus an existing Item member
    // keeps the value and sets it as Item's return type. Any other value becomes "List_Data", and
    // an Item member that returns a project class is set back to Variant. A project class with no
    // Item member also becomes "List_Data".
    if (IsListKind(mClassType)) {
        const auto owner = Owner();
        if (!owner) {
            mListOf = QStringLiteral("List_Data");
            return;
        }
        const QString item = QStringLiteral("Item");
        if (owner->IsProjectClass(mListOf, true) && Exists(item)) {
            Item(item)->ReturnType(mListOf);
            return;
        }
        mListOf = QStringLiteral("List_Data");
        if (Exists(item) && owner->IsProjectClass(Item(item)->ReturnTypeEx(), true))
            Item(item)->ReturnType(QStringLiteral("Variant"));
    } else if (mClassType != ::ClassType::PropertyBag) {
        mListOf.clear();
    }
}

QString VXComponent::HelpFileName() const {
    const auto owner = Owner();
    return owner ? owner->HelpFileName() : QString();
}

QString VXComponent::VBVersion() const {
    const auto owner = Owner();
    return owner ? owner->VBVersion() : QString();
}

::ClassType VXComponent::ClassTypeEx(const VXMember& oVXMember) const {
    const QString name = oVXMember.MemberName();
    const auto beginsWith = [&](const QString& text) { return name.startsWith(text, Qt::CaseInsensitive); };
    // Names are matched as prefixes regardless of case. For example, "Class_ReadProperties_Fix" is
    // also PropertyBag.
    if (beginsWith(QStringLiteral("IVXPropertyBag")))
        return ::ClassType::IVXPropertyBag;
    for (const char* prefix :
         {"PropertyBag", "Class_InitProperties", "Class_ReadProperties", "Class_WriteProperties"}) {
        if (beginsWith(QLatin1String(prefix)))
            return ::ClassType::PropertyBag;
    }
    const auto owner = Owner();
    // A name without "_" can never be an interface copy, so the lookup is skipped.
    if (!owner || !name.contains(u'_'))
        return mClassType;
    // The copies of an interface's members are named for it, "_" and the member; a member of the
    // component's own whose name merely begins so (the interface having no such member) keeps the
    // component's kind, and is written and read back as one.
    const QString interfaceName = modVexlaneMain::ImplementedInterfaceOf(*this, name);
    std::shared_ptr<VXComponent> implemented;
    // If the interface name is unknown to the model, or its lookup fails, the member keeps the
    // component's own kind.
    if (interfaceName.isEmpty() || !owner->ItemFn(vb::Variant(interfaceName), implemented) || !implemented)
        return mClassType;
    return implemented->ClassType();
}

// Member tests.

bool VXComponent::IsPropertyWith(int32_t Index, bool (VXMember::*test)() const) const {
    // An index outside 1..Count gives false. Only Property members reach the test.
    if (Index < 1 || Index > mCount)
        return false;
    const VXMember& member = *RecordAt(Index).Item;
    return member.MemberType() == MemberKind::Property && (member.*test)();
}

bool VXComponent::ClassMember(int32_t Index) const {
    return IsPropertyWith(Index, &VXMember::ClassMember);
}
bool VXComponent::ClassProperty(int32_t Index) const {
    return IsPropertyWith(Index, &VXMember::StdProperty);
}
bool VXComponent::ListDataMember(int32_t Index) const {
    return IsPropertyWith(Index, &VXMember::ListDataMember);
}
bool VXComponent::ListDataMemberEx(int32_t Index) const {
    return IsPropertyWith(Index, &VXMember::ListDataMemberEx);
}
bool VXComponent::StdClassMember(int32_t Index) const {
    return IsPropertyWith(Index, &VXMember::StdClassMember);
}
bool VXComponent::StdListMember(int32_t Index) const {
    return IsPropertyWith(Index, &VXMember::StdListMember);
}

bool VXComponent::Has_StdInterface(::ClassType nClassType) {
    QStringList names;
    // Only these two kinds have required names. Any other kind leaves the list empty and returns
    // true.
    if (nClassType == ::ClassType::IVXPropertyBag)
        names = {"IVXPropertyBag_ClassName", "IVXPropertyBag_InitProperties", "IVXPropertyBag_ParentObject",
                 "IVXPropertyBag_ReadProperties", "IVXPropertyBag_WriteProperties"};
    else if (nClassType == ::ClassType::PropertyBag)
        names = {"IVXPropertyBag_InitProperties", "IVXPropertyBag_ReadProperties",
                 "IVXPropertyBag_WriteProperties"};
    for (const QString& name : names) {
        if (!Exists(name))
            return false;
    }
    return true;
}

// Factories and copies.

std::shared_ptr<VXMember> VXComponent::NewMemberObject() {
    auto member = std::make_shared<VXMember>();
    // weak_from_this is empty unless the component is owned by a shared_ptr, so a stack-built
    // component gives members with no back-link.
    member->VXComponentPtr(weak_from_this());
    member->NewComponent(true);
    return member;
}

std::shared_ptr<VXArguments> VXComponent::NewArgumentObject() {
    auto list = std::make_shared<VXArguments>();
    list->VXComponentPtr(weak_from_this());
    return list;
}

bool VXComponent::FitToProjectTypes(VXComponents& oModel, std::vector<VXWrittenCode>* pWritten) {
    const VXTypeLookup types = oModel.TypeLookup();
    bool changed = false;
    for (int32_t i = 1; i <= mCount; ++i)
        changed = VXTypeFit::FitMember(*RecordAt(i).Item, types, false, pWritten) || changed;
    return changed;
}

// A class not yet written is taken as written against the types as they are now; a class read back as
// written with the codes its lines show. The record is kept for a class to be written as well:
// whatever its write leaves undone, the class is still changed and fitted again.
bool VXComponent::FitForUpdate(VXComponents& oModel) {
    const VXTypesStamp stamp = oModel.TypesNow();
    // The record's stamp is compared with the model's current types; an unchanged class fitted
    // against the same stamp is skipped.
    if (!Changed() && mTypesFitted && mTypesFitted->stamp == stamp)
        return false;
    VXTypesFitted now{stamp, {}, {}};
    // A record with an empty stamp marks a class that was read back. This branch also guarantees
    // mTypesFitted exists, which FitReadBack dereferences.
    if (!Changed() && mTypesFitted && !mTypesFitted->stamp)
        FitReadBack(oModel, now.codes);
    else
        FitToProjectTypes(oModel, &now.codes);
    // Computed before the record is replaced, so the comparison is made against the codes the
    // class was last written or fitted with.
    const bool joins = !Changed() && mTypesFitted && KnownOtherwise(now.codes, mTypesFitted->codes);
    mTypesFitted = std::move(now);
    if (joins)
        Changed(true);
    return Changed();
}

// The record is of the members as written: those the update put back are recorded again as they now
// stand. A type known to nobody keeps the code the record gave it.
void VXComponent::FitForUpdateAgain(VXComponents& oModel) {
    std::vector<VXWrittenCode> codes;
    // The members are fitted even when there is no record, but their codes are then discarded.
    FitToProjectTypes(oModel, &codes);
    if (!mTypesFitted)
        return;
    KeepWrittenCodes(codes, mTypesFitted->codes);
    mTypesFitted->codes = std::move(codes);
}

// Of a class read back only the members that name a type the project alone may declare can change;
// a type unknown now is taken as its lines were written.
void VXComponent::FitReadBack(VXComponents& oModel, std::vector<VXWrittenCode>& now) {
    // Assumes a record exists; FitForUpdate calls this only when one does.
    if (mTypesFitted->readBackToFit.empty())
        return;
    const VXTypeLookup types = oModel.TypeLookup();
    // Indices beyond the current count belong to members removed since the read and are skipped.
    for (const int32_t i : mTypesFitted->readBackToFit)
        if (i <= mCount)
            VXTypeFit::FitMember(*RecordAt(i).Item, types, false, &now);
    KeepWrittenCodes(now, mTypesFitted->codes);
}

void VXComponent::CopyFrom(const VXComponent& oOriginal, bool bChanged) {
    // Clear runs first, so members from an earlier state never mix with the copy.
    Clear();
    mDescription = oOriginal.mDescription;
    mChanged = oOriginal.mChanged;
    mComponentName = oOriginal.mComponentName;
    mClassType = oOriginal.mClassType;
    mComment = oOriginal.mComment;
    mCompare = oOriginal.mCompare;
    mBaseOn = oOriginal.mBaseOn;
    mDescending = oOriginal.mDescending;
    mHelpContextID = oOriginal.mHelpContextID;
    mIsVexlane = oOriginal.mIsVexlane;
    // Goes through the setter after the kind is copied, since the setter reads mClassType, this
    // component's owner and its Item member.
    ListOf(oOriginal.mListOf);
    mNewComponent = oOriginal.mNewComponent;
    mSorted = oOriginal.mSorted;
    mUnique = oOriginal.mUnique;
    mListDef = oOriginal.mListDef;
    mListDefAs = oOriginal.mListDefAs;
    mListKey = oOriginal.mListKey;
    mListKeyAs = oOriginal.mListKeyAs;
    // Sorting by key is set before the members are added.
    SortBy(QStringLiteral("Key"), true);
    mIncludeVXDebugMode = oOriginal.mIncludeVXDebugMode;
    mListCompare = oOriginal.mListCompare;
    mListDescending = oOriginal.mListDescending;
    mListSorted = oOriginal.mListSorted;
    mListUnique = oOriginal.mListUnique;
    mImplementedList->CopyFrom(*oOriginal.mImplementedList, bChanged);
    const bool unique = mUnique;
    // Uniqueness is switched off during the copy so that every member of the original is added,
    // even one with a duplicate key. The original setting is restored afterwards.
    mUnique = false;
    for (int32_t i = 1; i <= oOriginal.Count(); ++i) {
        auto member = NewMemberObject();
        member->CopyFrom(*oOriginal.RecordAt(i).Item, bChanged);
        // Set again after CopyFrom, because copying the member may replace the link that
        // NewMemberObject gave it.
        member->VXComponentPtr(weak_from_this());
        // A copy holds what its original holds, names read from a module included.
        VXKeyedList::AddItem(member, member->MemberName());
    }
    mUnique = unique;
    // bChanged can only raise the flag; false leaves the copied mChanged value.
    if (bChanged)
        Changed(true);
}

vb::Variant VXComponent::CopyItemValue(int32_t Index, int32_t ItemNumber) const {
    // An index of 1 or more reads a member record (1 is the member object, 2 its key). An index
    // below 1 reads definition fields numbered 1 to 22. For example, (0, 4) gives
    // KindNumber(mClassType).
    if (Index >= 1) {
        if (Index > mCount)
            return vb::Variant();
        if (ItemNumber == 1)
            return vb::Variant(std::static_pointer_cast<vb::Object>(RecordAt(Index).Item));
        return ItemNumber == 2 ? vb::Variant(RecordAt(Index).Key) : vb::Variant();
    }
    switch (ItemNumber) {
    case 1:
        return vb::Variant(mDescription);
    case 2:
        return vb::Variant(mBaseOn);
    case 3:
        return vb::Variant(mChanged);
    case 4:
        return vb::Variant(KindNumber(mClassType));
    case 5:
        return vb::Variant(mComment);
    case 6:
        return vb::Variant(mCompare);
    case 7:
        return vb::Variant(mDescending);
    case 8:
        return vb::Variant(mHelpContextID);
    case 9:
        return vb::Variant(OriginNumber(mIsVexlane));
    case 10:
        return vb::Variant(mListCompare);
    case 11:
        return vb::Variant(mListDef);
    case 12:
        return vb::Variant(mListDefAs);
    case 13:
        return vb::Variant(mListDescending);
    case 14:
        return vb::Variant(mListKey);
    case 15:
        return vb::Variant(mListKeyAs);
    case 16:
        return vb::Variant(mListOf);
    case 17:
        return vb::Variant(mListSorted);
    case 18:
        return vb::Variant(mListUnique);
    case 19:
        return vb::Variant(mNewComponent);
    case 20:
        return vb::Variant(mSorted);
    case 21:
        return vb::Variant(mUnique);
    case 22:
        // The cast succeeds because the constructor makes the list a VXImplementedList, which is a
        // vb::Object.
        return vb::Variant(std::dynamic_pointer_cast<vb::Object>(mImplementedList));
    default:
        return vb::Variant();
    }
}

void VXComponent::ClearFlags() {
    // Clears the flag on every member, with no exceptions.
    for (int32_t i = 1; i <= mCount; ++i)
        RecordAt(i).Item->Flag(false);
}

// How the member list differs from the shared design.

void VXComponent::ItemAdded(int32_t Index) {
    // Every member added through the base list is linked back to this component, which must be
    // owned by a shared_ptr.
    RecordAt(Index).Item->VXComponentPtr(weak_from_this());
}

// Any write, False included, tells the owner that something changed.
void VXComponent::ChangedWritten() {
    if (const auto owner = Owner())
        owner->Changed(true);
}

// Leaves the name, the member list's own options (mCompare, mDescending, mSorted, mUnique) and
// mChanged as they are.
void VXComponent::SetClassMembersToNull() {
    mDescription.clear();
    mBaseOn.clear();
    mListDef.clear();
    mListDefAs.clear();
    mListKey.clear();
    mListKeyAs.clear();
    mListOf.clear();
    mClassType = ::ClassType::Not_Vexlane;
    mHelpContextID = 0;
    mIncludeVXDebugMode = 0;
    mIsVexlane = Origin::Not_Vexlane;
    mComment = false;
    mListCompare = false;
    mListDescending = false;
    mListSorted = false;
    mListUnique = false;
    mNewComponent = false;
}

// Puts back the defaults of a generated list: an "Item" field of Variant and a "Key" field of
// String, sorted, unique and compared.
void VXComponent::ClearRest() {
    mCodeLines.reset();
    mImplementedList->Clear();
    mListCompare = true;
    mListDef = QStringLiteral("Item");
    mListDefAs = QStringLiteral("Item As Variant");
    mListKey = QStringLiteral("Key");
    mListKeyAs = QStringLiteral("Key As String");
    mListSorted = true;
    mListUnique = true;
    mNewComponent = true;
}
