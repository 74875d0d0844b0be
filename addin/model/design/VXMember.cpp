/*
 * Holds one class member's state and forwards most of it to the member's own argument list, which
 * keeps the arguments, the return type, the array flag and whether a return record exists. The
 * owning component is held by a weak pointer and looked up on each use, so BaseOn, Changed,
 * HelpFileName and AccessorsSay fall back to empty or None results once it is gone. BaseOn gives a
 * role text from the component's class kind when none is stored, and the role tests match on that
 * text. CopyFrom, NewMemberInit and ReadClass_InitMember set the state in bulk; in NewMemberInit,
 * MemberType runs after the return type so that it decides the return record last.
 */
#include "addin/model/design/VXMember.h"

#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Compare.h"

VXMember::VXMember() {
    // The component pointer is still empty here, so the list starts unbound; VXComponentPtr binds
    // both later.
    mArgumentList = NewArgumentObject();
}

std::shared_ptr<VXCodeLines> VXMember::CodeLines() const {
    // The method is const but fills the mutable buffer on first use. After ReleaseCodeLines the
    // next call makes a fresh, empty buffer.
    if (!mCodeLines)
        mCodeLines = std::make_shared<VXCodeLines>();
    return mCodeLines;
}

VXMember::~VXMember() = default;

std::shared_ptr<VXComponent> VXMember::Component() const {
    return modVexlaneMain::ComponentFromPtr(mVXComponentPtr);
}

std::shared_ptr<VXArguments> VXMember::NewArgumentObject() const {
    auto list = std::make_shared<VXArguments>();
    list->VXComponentPtr(mVXComponentPtr);
    return list;
}

void VXMember::ArgumentList(const std::shared_ptr<VXArguments>& oArgumentList) {
    // The copy goes into a new list bound to this member's component, so the caller's list is
    // never shared, and the copy is marked changed.
    auto list = NewArgumentObject();
    list->CopyFrom(*oArgumentList, true);
    mArgumentList = std::move(list);
}

QString VXMember::Arguments() const {
    return mArgumentList->Arguments();
}
void VXMember::Arguments(const QString& sNewArgs) {
    mArgumentList->Arguments(sNewArgs);
}
QString VXMember::ArgumentsEx() const {
    return mArgumentList->ArgumentsEx();
}

// Without a return record the last record is the last argument, whose array mark is its own.
int16_t VXMember::AsArray() const {
    const int32_t last = mArgumentList->Count();
    // Record indexes run from 1 to Count, so Count is the last record: with three records and a
    // return record, record 3 holds the flag. With no records or no return record the getter reads
    // 0 and the setter ignores its value.
    return last > 0 && mArgumentList->HasReturn() ? mArgumentList->AsArray(vb::Variant(last)) : int16_t(0);
}

void VXMember::AsArray(int16_t vData) {
    const int32_t last = mArgumentList->Count();
    if (last > 0 && mArgumentList->HasReturn())
        mArgumentList->AsArray(vb::Variant(last), vData);
}

QString VXMember::BaseOn() const {
    // A stored text always wins. A member of no Vexlane origin reports its stored text even when
    // that text is empty.
    if (!mBaseOn.isEmpty() || mIsVexlane == Origin::Not_Vexlane)
        return mBaseOn;
    const auto component = Component();
    if (!component)
        return QString();
    // The derived role is computed on every call and never stored: list kinds give "List_Data",
    // property bags and VXClass give none, and every other kind gives "StdProperty".
    const ClassType kind = component->ClassTypeEx(*this);
    if (IsListKind(kind))
        return QStringLiteral("List_Data");
    if (kind == ClassType::IVXPropertyBag || kind == ClassType::VXClass || kind == ClassType::PropertyBag)
        return QString();
    return QStringLiteral("StdProperty");
}

void VXMember::Changed(bool bChanged) {
    mChanged = bChanged;
    // Both true and false go on to the component, so clearing one member also clears the
    // component's mark.
    if (const auto component = Component())
        component->Changed(bChanged);
}

QString VXMember::HelpFileName() const {
    const auto component = Component();
    return component ? component->HelpFileName() : QString();
}

void VXMember::MemberName(const QString& sMemberName) {
    mMemberName = sMemberName;
    mArgumentList->MemberName(sMemberName);
}

QString VXMember::MemberNameEx() const {
    return modVexlaneUtility::StripTypeMarks(mMemberName);
}

// Methods and constants keep whatever return record the list has; a property or variable always takes
// its last record as return type, an event never has one.
void VXMember::MemberType(MemberKind vData) {
    // The round trip through the number stores any value outside the five kinds as Property.
    vData = MemberKindFromNumber(MemberKindNumber(vData));
    mMemberType = vData;
    if (vData == MemberKind::Property || vData == MemberKind::Variable)
        mArgumentList->HasReturn(true);
    else if (vData == MemberKind::Event)
        mArgumentList->HasReturn(false);
}

bool VXMember::HasArguments() const {
    return mArgumentList->HasArguments();
}
bool VXMember::HasReturn() const {
    return mArgumentList->HasReturn();
}
void VXMember::HasReturn(bool bHasReturn) {
    mArgumentList->HasReturn(bHasReturn);
}

QString VXMember::ReturnType() const {
    // Though the method is const, asking a property for its type forces a return record into the
    // pointed-to list.
    if (mMemberType == MemberKind::Property)
        mArgumentList->HasReturn(true);
    return mArgumentList->ReturnType();
}

// "()" after the type makes the return an array, as a declaration "As Long()" reads: the flag is what
// the code follows, so the type text keeps no mark of its own.
void VXMember::ReturnType(const QString& vData) {
    QString type = vData.trimmed();
    const bool array = type.endsWith(QStringLiteral("()"));
    if (!array) {
        mArgumentList->ReturnType(vData);
    } else {
        type.chop(2);
        mArgumentList->ReturnType(type);
        // For "Long()" the list gets "Long", and the flag is set to 1 only where a return record
        // exists. A type without "()" leaves the flag as it was.
        if (HasReturn())
            AsArray(1);
    }
}

QString VXMember::ReturnTypeEx() const {
    if (mMemberType == MemberKind::Property)
        mArgumentList->HasReturn(true);
    return mArgumentList->ReturnTypeEx(false);
}

modVexlaneMain::AccessorKind VXMember::AccessorsSay() const {
    const VXMember* said = this;
    std::shared_ptr<VXMember> named;
    const auto component = Component();
    // A chain of placeholders ends where a name is no other member, or after as many steps as the
    // class has members, where the names go round.
    for (int32_t step = 0; component && step <= component->Count(); ++step) {
        // A placeholder type such as "Total?" sends the search on to the member named Total.
        const QString type = said->ReturnType();
        if (!type.contains(u'?'))
            break;
        const QString name = modVexlaneUtility::StripTypeMarks(type);
        // A member that names itself ends the chain, and so does a name the component does not
        // hold.
        if (vb::TextEqual(name, said->MemberName()) || !component->Exists(name))
            break;
        named = component->Item(name);
        said = named.get();
    }
    if (said->MemberType() != MemberKind::Property)
        return modVexlaneMain::AccessorKind::None;
    // A Let or Set accessor counts once its flag is above 0.
    const auto says = modVexlaneMain::KindOfAccessors(said->HasMemberLet > 0, said->HasMemberSet > 0);
    if (says != modVexlaneMain::AccessorKind::None || !said->mWritten)
        return says;
    // A kept code counts only if it was written for the type text the member has now.
    const auto written = said->WrittenCode(said->ReturnTypeEx());
    if (!written)
        return says;
    // A text or a Variant is no kind the accessors could say: the type words are asked again.
    switch (modVXCode::TypeClassOf(*written)) {
    case modVXCode::TypeClass::Object:
        return modVexlaneMain::AccessorKind::Object;
    case modVXCode::TypeClass::Value:
        return modVexlaneMain::AccessorKind::Value;
    case modVXCode::TypeClass::String:
    case modVXCode::TypeClass::Variant:
        break;
    }
    return modVexlaneMain::AccessorKind::None;
}

modVexlaneMain::TypeCode VXMember::WrittenTypeCode() const {
    // With no kept code, or with one kept for another type text, the code comes from the type
    // words and the accessors.
    if (const auto written = mWritten ? WrittenCode(ReturnTypeEx()) : std::nullopt)
        return *written;
    return ReturnTypeCode();
}

std::optional<modVexlaneMain::TypeCode> VXMember::WrittenCode(const QString& sType) const {
    // A code kept for "Long" is no longer given once the type reads "String".
    if (!mWritten || mWritten->type != sType)
        return std::nullopt;
    return mWritten->code;
}

modVexlaneMain::TypeCode VXMember::ReturnTypeCode() const {
    return modVexlaneMain::MemberTypeCode(ReturnTypeEx(), AccessorsSay());
}

QString VXMember::ReturnTypeExAs() const {
    if (mMemberType == MemberKind::Property)
        mArgumentList->HasReturn(true);
    return mArgumentList->ReturnTypeEx(true);
}

void VXMember::VXComponentPtr(std::weak_ptr<VXComponent> vNewValue) {
    mVXComponentPtr = std::move(vNewValue);
    // The list keeps pointing at the same component as its member.
    mArgumentList->VXComponentPtr(mVXComponentPtr);
}

std::weak_ptr<VXComponents> VXMember::VXComponentsPtr() const {
    const auto component = Component();
    return component ? component->VXComponentsPtr() : std::weak_ptr<VXComponents>();
}

// Roles.

static bool BaseContains(const QString& base, const char* text) {
    return vb::ContainsText(base, QLatin1String(text));
}

static bool BaseIsOneOf(const QString& base, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A whole-name match that ignores case, whereas BaseContains matches any part of the text.
        if (base.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool VXMember::ClassMember() const {
    return BaseContains(BaseOn(), "Class_Data");
}
bool VXMember::StdProperty() const {
    return BaseContains(BaseOn(), "StdProperty");
}
bool VXMember::StdClassMember() const {
    return BaseIsOneOf(BaseOn(), {"Changed"});
}

bool VXMember::StdListMember() const {
    return BaseIsOneOf(BaseOn(), {"Compare", "Descending", "Granularity", "Sorted", "Unique"});
}

bool VXMember::ListDataMember() const {
    const QString base = BaseOn();
    // A list-kind member with no stored text derives "List_Data", so it counts here.
    return BaseIsOneOf(base, {"Item", "Key"}) || BaseContains(base, "List_Data");
}

bool VXMember::ListDataMemberEx() const {
    const QString base = BaseOn();
    return BaseIsOneOf(base, {"Add", "Head", "Tail"}) || BaseContains(base, "RemoveHead") ||
           BaseContains(base, "RemoveTail");
}

QString VXMember::FunctionName() const {
    // The name is empty unless this is a property with an Fn accessor that is not the key
    // (AsKeyDef 1). "Count" gives "CountFn", with type marks stripped first.
    if (mMemberType != MemberKind::Property || HasMemberFn <= 0 || mAsKeyDef == 1)
        return QString();
    return FunctionNameOf(modVexlaneUtility::StripTypeMarks(mMemberName));
}

bool VXMember::NoMembers() const {
    // True when no accessor flag is set, for example all four at 0.
    return HasMemberGet + HasMemberLet + HasMemberSet + HasMemberFn <= 0;
}

// Upkeep.

void VXMember::CopyFrom(const VXMember& oOriginal, bool bChanged) {
    mAsKeyDef = oOriginal.mAsKeyDef;
    mDescription = oOriginal.mDescription;
    // BaseOn() rather than the field, so a role the original only derives becomes fixed text in
    // the copy.
    mBaseOn = oOriginal.BaseOn();
    mCannotEditRet = oOriginal.mCannotEditRet;
    mChanged = oOriginal.mChanged;
    mNewComponent = oOriginal.mNewComponent;
    mHelpContextID = oOriginal.mHelpContextID;
    mIsVexlane = oOriginal.mIsVexlane;
    mMemberName = oOriginal.mMemberName;
    mMemberType = oOriginal.mMemberType;
    // The records are copied into this member's own list, so the two lists stay separate.
    mArgumentList->CopyFrom(*oOriginal.mArgumentList, bChanged);
    HasMemberGet = oOriginal.HasMemberGet;
    ScopeGet = oOriginal.ScopeGet;
    MemberGetEnabled = oOriginal.MemberGetEnabled;
    HasMemberLet = oOriginal.HasMemberLet;
    ScopeLet = oOriginal.ScopeLet;
    MemberLetEnabled = oOriginal.MemberLetEnabled;
    HasMemberSet = oOriginal.HasMemberSet;
    ScopeSet = oOriginal.ScopeSet;
    MemberSetEnabled = oOriginal.MemberSetEnabled;
    HasMemberFn = oOriginal.HasMemberFn;
    ScopeFn = oOriginal.ScopeFn;
    MemberFnEnabled = oOriginal.MemberFnEnabled;
    mFriendByFit = oOriginal.mFriendByFit;
    mWritten = oOriginal.mWritten;
    mRequired = oOriginal.mRequired;
    mStatus = oOriginal.mStatus;
    // Only a true bChanged reaches the component; otherwise the copied mChanged stays local to
    // this member.
    if (bChanged)
        Changed(true);
}

void VXMember::NewMemberInit(const QString& sMemberName, const QString& sBaseOn, Requirement nRequire,
                             int32_t nstatus, MemberKind nMemberType, const QString& sProcReqArgs,
                             const QString& sRetType, int32_t nAsKeyDef, int32_t nHasGet, Scope nScopeGet,
                             bool bMemberGetEnabled, int32_t nHasLet, Scope nScopeLet, bool bMemberLetEnabled,
                             int32_t nHasSet, Scope nScopeSet, bool bMemberSetEnabled, int32_t nHasFn,
                             Scope nScopeFn, bool bMemberFnEnabled, bool bCannotEditRet, Origin nIsVexlane,
                             int32_t nHelpContextID, const QString& sDescription) {
    mRequired = nRequire;
    mStatus = nstatus;
    MemberName(sMemberName);
    // The return type is cleared before the new arguments come in, then set from sRetType.
    ReturnType(QString());
    Arguments(sProcReqArgs);
    ReturnType(sRetType);
    // For a property or variable this forces a return record, and for an event it drops one, after
    // the return type is set.
    MemberType(nMemberType);
    mBaseOn = sBaseOn;
    // Values other than 1 or 2 are stored as 0.
    AsKeyDef(nAsKeyDef);
    HasMemberGet = nHasGet;
    ScopeGet = nScopeGet;
    MemberGetEnabled = bMemberGetEnabled;
    HasMemberLet = nHasLet;
    ScopeLet = nScopeLet;
    MemberLetEnabled = bMemberLetEnabled;
    HasMemberSet = nHasSet;
    ScopeSet = nScopeSet;
    MemberSetEnabled = bMemberSetEnabled;
    HasMemberFn = nHasFn;
    ScopeFn = nScopeFn;
    MemberFnEnabled = bMemberFnEnabled;
    mCannotEditRet = bCannotEditRet;
    IsVexlane(nIsVexlane);
    mHelpContextID = nHelpContextID;
    mDescription = sDescription;
}

void VXMember::SetKeyItem(const QString& sKeyAs, QString& mKey, const QString& sItemAs, QString& mItem) {
    mKeyAs = sKeyAs;
    mItemAs = sItemAs;
    // The name words go to the caller's strings; mKeyName and mItemName keep their values.
    mKey = modVXCode::modMemberName(mKeyAs);
    mItem = modVXCode::modMemberName(mItemAs);
}

void VXMember::SubstituteArguments() {
    mArgumentList->SubstituteArguments(BaseOn());
}

void VXMember::UpDateChange(const QString& sItem) {
    // Each record's key is searched, ignoring case, for "name?". For sItem "Item", a key holding
    // "Item?" marks the member changed, and the search stops at the first match.
    const QString reference = sItem + u'?';
    for (int32_t i = 1; i <= mArgumentList->Count(); ++i) {
        if (mArgumentList->Key(i).contains(reference, Qt::CaseInsensitive)) {
            Changed(true);
            return;
        }
    }
}

void VXMember::UpdateScope(Scope PublicOrPrivate) {
    // The accessors are fixed while the old scopes still stand, and then all four scopes take the
    // one value.
    modVXCode::FixPropertyAccessors(*this);
    ScopeGet = ScopeLet = ScopeSet = ScopeFn = PublicOrPrivate;
}

void VXMember::ReadClass_InitMember() {
    // A member about to be read back starts with no accessors, every scope Private, no kept
    // written code and no Friend marks from the fit. Its role is then derived again until a stored
    // text is read.
    mFriendByFit = 0;
    mWritten.reset();
    mBaseOn.clear();
    ScopeGet = ScopeLet = ScopeSet = ScopeFn = Scope::Private;
    HasMemberGet = HasMemberLet = HasMemberSet = HasMemberFn = 0;
    mStatus = 0;
}
