// A component's implemented interfaces: each member of an interface is copied into the component under
// the interface's name and "_", and the copies follow the interface when it changes.
#include "addin/model/design/VXComponent.h"

#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/VXTypeFit.h"
#include "addin/model/design/modVexlaneMain.h"

namespace {

// The two interface names that can be implemented without the model holding them:
// GetInterfaceComponent builds a fresh component of the matching class type for each.
const QString kIVXPropertyBag = QStringLiteral("IVXPropertyBag");
const QString kPropertyBag = QStringLiteral("PropertyBag");

// A copy read back from a module has lost the internal mark of the routine it copies, and one an
// earlier version wrote may copy a copy its interface does not hold: the name tells it, through the
// interfaces the component implements.
bool CopiesInternalRoutine(const VXComponent& oComponent, const QString& sName) {
    // Without a model no interface can be looked up, so no name counts as a copy of an internal
    // routine.
    const auto model = modVexlaneMain::ComponentsFromPtr(oComponent.VXComponentsPtr());
    if (!model)
        return false;
    // Only interfaces both listed here and held by the model are tried. For each, the rest of the
    // name after the interface's name and "_" is checked against that interface's members.
    const VXKeyListGeneral& implemented = *oComponent.ImplementedList();
    for (int32_t i = 1; i <= implemented.Count(); ++i) {
        const QString interfaceName = implemented.Key(i);
        std::shared_ptr<VXComponent> held;
        if (!modVexlaneMain::IsNamedUnder(interfaceName, sName) ||
            !model->ItemFn(vb::Variant(interfaceName), held) || !held)
            continue;
        // Example: a component implementing IA with name IA_IB_Foo gives rest IB_Foo. If IA does
        // not hold IB_Foo marked internal, the recursive call asks whether IB_Foo copies an
        // internal routine of an interface IA implements.
        const QString rest = sName.mid(interfaceName.size() + 1);
        std::shared_ptr<VXMember> copied;
        if ((held->ItemFn(vb::Variant(rest), copied) && copied && IsInternal(copied->Required())) ||
            CopiesInternalRoutine(*held, rest))
            return true;
    }
    return false;
}

// What every copy of an interface member carries: a declaration only, fixed when generated, private,
// with the accessors the project's types give it, as the class will be written.
void MarkInterfaceCopy(VXMember& member, int32_t nSourceStatus, VXComponents* oModel) {
    // Callers pass the source member's status; in Interface_Add that is the member's own status
    // after its CopyFrom.
    member.IsVexlane(Origin::Interface);
    // A status of zero stays as it is, so a copy of a source that Interface_MemberRemove set to 0
    // keeps 0; any status above zero becomes 2.
    if (nSourceStatus > 0)
        member.Status(2);
    member.Changed(true);
    // Every accessor scope and the Function scope become Private before the fit, so FitMember
    // works from Private scopes.
    member.ScopeGet = member.ScopeLet = member.ScopeSet = member.ScopeFn = Scope::Private;
    // With a null model the accessors keep the kinds copied from the source.
    if (oModel)
        VXTypeFit::FitMember(member, oModel->TypeLookup());
}

} // namespace

bool VXComponent::GetInterfaceComponent(VXComponents& oModel, std::shared_ptr<VXComponent>& oCopy,
                                        const QString& sInterface, bool& bPropertyBag) {
    // Cleared first so a false return never leaves a stale true from an earlier call.
    bPropertyBag = false;
    std::shared_ptr<VXComponent> taken;
    if (oModel.Exists(sInterface)) {
        taken = oModel.Item(sInterface);
        if (!taken)
            return false;
    } else if (vb::TextEqual(sInterface, kIVXPropertyBag)) {
        taken = oModel.NewComponentObject();
        taken->ClassTypeInitialize(ClassType::IVXPropertyBag);
    } else if (vb::TextEqual(sInterface, kPropertyBag)) {
        taken = oModel.NewComponentObject();
        taken->ClassTypeInitialize(ClassType::PropertyBag);
        bPropertyBag = true;
    } else {
        return false;
    }
    // The caller renames oCopy's members with the prefix, so it works on this new component rather
    // than on the one taken from the model.
    oCopy = std::make_shared<VXComponent>();
    oCopy->CopyFrom(*taken, true);
    return true;
}

void VXComponent::Interface_Add(const QString& sInterface) {
    const auto owner = Owner();
    if (sInterface.trimmed().isEmpty() || !owner)
        return;
    // The dialog names the members; the model never writes an Implements that VB refuses, nor a copy
    // over a member of the class's own.
    if (std::shared_ptr<VXComponent> implemented; owner->ItemFn(vb::Variant(sInterface), implemented) &&
                                                  !implemented->UnderscoredInterfaceMembers().isEmpty())
        return;
    // A member of the class's own under a copy's name also blocks the add, before anything is
    // listed.
    if (!OwnMembersNamedAsCopies(sInterface).isEmpty())
        return;
    try {
        std::shared_ptr<VXComponent> copy;
        bool bPropertyBag = false;
        if (!GetInterfaceComponent(*owner, copy, sInterface, bPropertyBag))
            return;
        // A taken component whose origin is not Interface is not listed and gives no copies, yet
        // Changed(true) below still marks this component.
        if (copy->IsVexlane() == Origin::Interface) {
            mImplementedList->AddItem(sInterface, QString());
            // PropertyBag handlers keep their bare names; every other interface's members are
            // renamed with the interface name and "_".
            if (!bPropertyBag)
                copy->Interface_AddPrefix(sInterface);
            for (int32_t i = 1; i <= copy->Count(); ++i) {
                const VXMember& source = *copy->RecordAt(i).Item;
                std::shared_ptr<VXMember> member;
                // A member already here under the copy's name is overwritten from the source and
                // relinked to this component; unlike a new one, it is copied even when the source
                // is internal.
                if (Exists(source.MemberName())) {
                    member = Item(source.MemberName());
                    member->CopyFrom(source, true);
                    member->VXComponentPtr(weak_from_this());
                } else if (!IsInternalRoutine(source)) {
                    member = copy->NewMemberObject();
                    member->CopyFrom(source, true);
                    member->VXComponentPtr(weak_from_this());
                    member->NewComponent(true);
                    AddItem(member, member->MemberName());
                    member->IsVexlane(Origin::Interface);
                } else {
                    continue;
                }
                MarkInterfaceCopy(*member, member->Status(), owner.get());
            }
        }
        // When this component is itself an interface, the owner passes its members, copies
        // included, on to the components implementing it, starting with an empty path.
        if (mIsVexlane == Origin::Interface)
            owner->Interface_UpDateAll(*this, QStringList());
    } catch (const vb::Error&) {
        // A failure is cleared, and whatever copies were made before it stay.
        vb::Err().Clear();
    }
    Changed(true);
}

void VXComponent::Interface_AddPrefix(const QString& sPrefix) {
    if (sPrefix.isEmpty())
        return;
    try {
        // "IFoo" becomes "IFoo_", while "IFoo_" is kept as it is.
        const QString prefix = sPrefix.endsWith(u'_') ? sPrefix : sPrefix + u'_';
        for (int32_t i = 1; i <= mCount; ++i) {
            VXComponentRecord& record = RecordAt(i);
            record.Item->MemberName(prefix + record.Item->MemberName());
            record.Key = prefix + record.Key;
        }
        // Keys changed, so the list is sorted again before the argument lists are handed the same
        // prefix.
        Sort();
        for (int32_t i = 1; i <= mCount; ++i)
            RecordAt(i).Item->ArgumentList()->Interface_AddPrefix(prefix);
    } catch (const vb::Error&) {
        RaiseError(28502, QStringLiteral("Interface_AddPrefix"),
                   modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXComponent::Interface_MemberChanged(const VXComponent& oParentInterface,
                                          const VXMember& oInterfaceMember) {
    // The path starts with the interface's own name and is handed on unchanged through each
    // forward.
    Interface_MemberChanged(oParentInterface, oInterfaceMember,
                            QStringList{oParentInterface.ComponentName()});
}

void VXComponent::Interface_MemberChanged(const VXComponent& oParentInterface,
                                          const VXMember& oInterfaceMember, const QStringList& path) {
    const QString parentName = oParentInterface.ComponentName();
    // Only components listing this interface take the change; internal routines are never copied.
    if (!mImplementedList->Exists(parentName) || oParentInterface.IsInternalRoutine(oInterfaceMember))
        return;
    const QString prefix = parentName + u'_';
    const QString name = prefix + oInterfaceMember.MemberName();
    // A member missing under the prefixed name is added empty and then filled from the interface
    // member.
    if (!Exists(name))
        AddItem(NewMemberObject(), name);
    const auto member = Item(name);
    member->CopyFrom(oInterfaceMember, true);
    member->VXComponentPtr(weak_from_this());
    // CopyFrom brought the interface member's own name, so the prefixed name is set again
    // afterwards.
    member->MemberName(name);
    member->ArgumentList()->Interface_AddPrefix(prefix);
    const auto owner = Owner();
    MarkInterfaceCopy(*member, oInterfaceMember.Status(), owner.get());
    // Where this component is an interface, the new copy is forwarded, so its implementers get a
    // name such as ThisName_IFoo_Bar.
    if (mIsVexlane == Origin::Interface && owner)
        owner->Interface_MemberChanged(*this, *member, path);
}

void VXComponent::Interface_MemberRemove(const QString& sInterface, const QString& sMemberName) {
    Interface_MemberRemove(sInterface, sMemberName, QStringList());
}

void VXComponent::Interface_MemberRemove(const QString& sInterface, const QString& sMemberName,
                                         const QStringList& path) {
    // An empty sInterface is the PropertyBag case, where copies carry no prefix.
    const QString name = sInterface.isEmpty() ? sMemberName : sInterface + u'_' + sMemberName;
    if (!Exists(name))
        return;
    // The implementers' copies, named with this component's name and "_", are removed first.
    if (mIsVexlane == Origin::Interface) {
        if (const auto owner = Owner())
            owner->Interface_MemberRemove(mComponentName, name, path);
    }
    int32_t Index = 0;
    if (Exists(name, Index)) {
        // Members added by the add-in are removed; others stay with status 0.
        if (RecordAt(Index).Item->NewComponent())
            RemoveAt(Index);
        else
            RecordAt(Index).Item->Status(0);
    }
    Changed(true);
}

// Only the copies the add-in wrote go with the interface: none of an internal routine, which it does
// not copy, and none the user wrote under a copy's name. The property bag's handlers are the bag's
// whoever wrote them.
bool VXComponent::IsCopyTakenOff(VXComponents& oModel, const QString& sInterface, const QString& sPrefix,
                                 const QString& sMemberName) {
    // PropertyBag handlers always go with the bag, whoever wrote them.
    if (sPrefix.isEmpty())
        return true;
    std::shared_ptr<VXComponent> implemented;
    std::shared_ptr<VXMember> source;
    if (oModel.ItemFn(vb::Variant(sInterface), implemented) && implemented &&
        implemented->ItemFn(vb::Variant(sMemberName), source) && source &&
        implemented->IsInternalRoutine(*source))
        return false;
    std::shared_ptr<VXMember> held;
    // A copy that is absent, or one the add-in wrote, is taken off; only a member whose origin is
    // Not_Vexlane stays.
    return !ItemFn(vb::Variant(sPrefix + u'_' + sMemberName), held) || !held ||
           held->IsVexlane() != Origin::Not_Vexlane;
}

void VXComponent::Interface_Remove(const QString& sInterface) {
    Interface_Remove(sInterface, QStringList());
}

void VXComponent::Interface_Remove(const QString& sInterface, const QStringList& path) {
    const auto owner = Owner();
    if (sInterface.isEmpty() || !mImplementedList->Exists(sInterface) || !owner)
        return;
    try {
        std::shared_ptr<VXComponent> copy;
        bool bPropertyBag = false;
        if (!GetInterfaceComponent(*owner, copy, sInterface, bPropertyBag))
            return;
        // The copy's member names are unprefixed here, and Interface_MemberRemove adds the prefix.
        const QString prefix = bPropertyBag ? QString() : sInterface;
        for (int32_t i = copy->Count(); i >= 1; --i) {
            const QString name = copy->RecordAt(i).Item->MemberName();
            if (!IsCopyTakenOff(*owner, sInterface, prefix, name))
                continue;
            Interface_MemberRemove(prefix, name, path);
        }
        int32_t Index = 0;
        // If GetInterfaceComponent fails above, the interface stays listed and nothing is removed.
        if (mImplementedList->Exists(sInterface, Index))
            mImplementedList->RemoveAt(Index);
        Changed(true);
    } catch (const vb::Error&) {
        RaiseError(28502, QStringLiteral("Interface_Remove"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}

void VXComponent::Interface_UpDateAll(const VXComponent& oParentInterface) {
    Interface_UpDateAll(oParentInterface, QStringList{oParentInterface.ComponentName()});
}

void VXComponent::Interface_UpDateAll(const VXComponent& oParentInterface, const QStringList& path) {
    if (!mImplementedList->Exists(oParentInterface.ComponentName()))
        return;
    // The parent may be this very component (an interface listed as its own): walk what it held.
    std::vector<std::shared_ptr<VXMember>> members;
    // The two-argument form starts the path with the parent's name.
    for (int32_t i = 1; i <= oParentInterface.Count(); ++i)
        members.push_back(oParentInterface.RecordAt(i).Item);
    for (const auto& member : members)
        Interface_MemberChanged(oParentInterface, *member, path);
}

bool VXComponent::IsImplemented(const QString& sImplemented) {
    return mImplementedList->Exists(sImplemented);
}

// The property bag's handlers are taken without the interface's name, and are the bag's whoever wrote
// them; an interface the model does not hold has no members to copy. A property's copy is written with
// its Function beside it, under the copy's name with "Fn".
QStringList VXComponent::OwnMembersNamedAsCopies(const QString& sInterface) {
    const auto owner = Owner();
    std::shared_ptr<VXComponent> implemented;
    // An empty list means no own member blocks Interface_Add.
    if (!owner || vb::TextEqual(sInterface, kPropertyBag) ||
        !owner->ItemFn(vb::Variant(sInterface), implemented) || !implemented)
        return {};
    QStringList names;
    const auto takeOwn = [&](const QString& sCopyName) {
        std::shared_ptr<VXMember> held;
        if (ItemFn(vb::Variant(sInterface + u'_' + sCopyName), held) && held &&
            held->IsVexlane() != Origin::Interface)
            names << held->MemberName();
    };
    for (int32_t i = 1; i <= implemented->Count(); ++i) {
        const VXMember& source = *implemented->RecordAt(i).Item;
        if (implemented->IsInternalRoutine(source))
            continue;
        takeOwn(source.MemberName());
        // For a property whose FunctionName is not empty, the name under that function is checked
        // as well.
        if (const QString function = source.FunctionName(); !function.isEmpty())
            takeOwn(function);
    }
    return names;
}

bool VXComponent::IsImplementedKind(MemberKind nMemberType) {
    // Events and every other kind are never copied into implementers.
    return nMemberType == MemberKind::Method || nMemberType == MemberKind::Property ||
           nMemberType == MemberKind::Variable;
}

bool VXComponent::IsInternalRoutine(const VXMember& oMember) const {
    // Either the member's own internal mark or, for a copy read back, its name through the
    // implemented interfaces.
    return IsInternal(oMember.Required()) || CopiesInternalRoutine(*this, oMember.MemberName());
}

QStringList VXComponent::ModuleRecordInterfaceMembers(const VXTypeLookup& oTypes) const {
    QStringList names;
    for (int32_t i = 1; i <= mCount; ++i) {
        VXMember& member = *RecordAt(i).Item;
        // Only the members this interface would have copied count; its own copies of other
        // interfaces are skipped.
        if (!IsImplementedKind(member.MemberType()) || IsInternalRoutine(member) ||
            modVexlaneMain::IsImplementedProc(*this, member.MemberName()))
            continue;
        // Any member that takes or returns a standard module's record is named, since VXTypeFit
        // refuses such types in an interface.
        if (!VXTypeFit::ModuleRecordIn(*member.ArgumentList(), oTypes).isEmpty())
            names << member.MemberName();
    }
    return names;
}

// The property bag's handlers (Class_ReadProperties and the others) are private copies as well, taken
// without the interface's name.
QStringList VXComponent::UnderscoredInterfaceMembers() const {
    QStringList names;
    for (int32_t i = 1; i <= mCount; ++i) {
        const VXMember& member = *RecordAt(i).Item;
        const QString name = member.MemberName();
        // Interface_Add refuses an interface when this list is not empty. Only members that would
        // be copied are checked.
        if (!name.contains(u'_') || !IsImplementedKind(member.MemberType()) || IsInternalRoutine(member) ||
            modVexlaneMain::IsImplementedProc(*this, name))
            continue;
        // Members whose ClassTypeEx is PropertyBag or IVXPropertyBag are bag handlers, so their
        // underscores do not count.
        const ::ClassType kind = ClassTypeEx(member);
        if (kind != ::ClassType::PropertyBag && kind != ::ClassType::IVXPropertyBag)
            names << name;
    }
    return names;
}
