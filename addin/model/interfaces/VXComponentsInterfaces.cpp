// The project model's side of implemented interfaces: changes to an interface reach every component
// that implements it, and through implementers that are interfaces themselves, theirs in turn.
#include "addin/model/design/VXComponents.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/VXTypeFit.h"
#include "addin/model/design/modVexlaneMain.h"

namespace {

// Pairs a built-in base name with the ClassType a new interface component built on that base is
// initialized to.
struct BaseKind {
    const char* Name;
    ClassType Kind;
};

// BaseForInterface checks sBaseOn against these names with vb::TextEqual. A name not listed here
// is looked up as a component of the project instead.
constexpr BaseKind kBaseKinds[] = {
    {"IVXPropertyBag", ClassType::IVXPropertyBag},
    {"VXCollection", ClassType::VXCollection},
    {"VXKeyedList", ClassType::VXKeyedList},
    {"VXList", ClassType::VXList},
    {"VXQueue", ClassType::VXQueue},
    {"VXPropertyBag", ClassType::VXPropertyBag},
};

// Returns a copy of path with name appended. The caller's list is left unchanged, so sibling
// branches of a walk each see only their own ancestors.
QStringList WithName(const QStringList& path, const QString& name) {
    QStringList extended = path;
    extended << name;
    return extended;
}

// Required and Status of an interface component's member, by the component's kind and the member's role.
std::pair<Requirement, int32_t> InterfaceMemberMarks(ClassType kind, const QString& baseOn) {
    const bool isItem = vb::TextEqual(baseOn, QStringLiteral("Item"));
    const bool isKey = vb::TextEqual(baseOn, QStringLiteral("Key"));
    bool required = false;
    // Keyed kinds require both their Item and Key members, positional list kinds only Item, and
    // IVXPropertyBag every member. Any other kind requires none.
    if (TakesKeyIndex(kind))
        required = isItem || isKey;
    else if (IsPositionalListKind(kind))
        required = isItem;
    else if (kind == ClassType::IVXPropertyBag)
        required = true;
    // A required member is marked Required with Status 2; any other member Standard with Status 1.
    return required ? std::pair{Requirement::Required, 2} : std::pair{Requirement::Standard, 1};
}

} // namespace

// Returns true as soon as a component that is itself an interface lists sInterface among the
// interfaces it implements. Ordinary classes that implement sInterface do not count. Positions run
// from 1 to mCount.
bool VXComponents::Interface_InUse(const QString& sInterface) {
    for (int32_t i = 1; i <= mCount; ++i) {
        const VXComponent& component = *RecordAt(i).Item;
        if (component.IsVexlane() == Origin::Interface && component.ImplementedList()->Exists(sInterface))
            return true;
    }
    return false;
}

// Resolves an interface's base. A name in kBaseKinds gives a fresh component of that kind, already
// named sClassName and marked as an interface. Any other name is looked up among the project's
// components through ItemFn. bRefused is set only when that lookup finds the component and its
// origin is Origin::Not_Vexlane.
std::shared_ptr<VXComponent> VXComponents::BaseForInterface(const QString& sBaseOn, const QString& sClassName,
                                                            bool& bRefused) {
    // Cleared first, so a built-in match, or a failed lookup, returns with bRefused false.
    bRefused = false;
    for (const BaseKind& base : kBaseKinds) {
        if (!vb::TextEqual(sBaseOn, QLatin1String(base.Name)))
            continue;
        auto component = NewComponentObject();
        component->ClassTypeInitialize(base.Kind);
        component->ComponentName(sClassName);
        component->IsVexlane(Origin::Interface);
        return component;
    }
    std::shared_ptr<VXComponent> component;
    if (ItemFn(vb::Variant(sBaseOn), component))
        bRefused = component->IsVexlane() == Origin::Not_Vexlane;
    return component;
}

bool VXComponents::Interface_AddComponent(const std::shared_ptr<VXComponent>& oVXComponent,
                                          const QString& sBaseOn, const QString& sClassName) {
    bool bRefused = false;
    // A name already in the collection is rejected before any base is resolved or built, so a
    // duplicate adds nothing.
    if (Exists(sClassName))
        return false;
    const auto base = BaseForInterface(sBaseOn, sClassName, bRefused);
    // The dialog names a base's members that VB would refuse in an interface.
    if (bRefused || (base && (!base->UnderscoredInterfaceMembers().isEmpty() ||
                              !base->ModuleRecordInterfaceMembers(TypeLookup()).isEmpty())))
        return false;
    // With no base (a name that is neither built in nor found), the component starts empty instead
    // of as a copy.
    if (base)
        oVXComponent->CopyFrom(*base, true);
    else
        oVXComponent->Clear();
    // These settings come after CopyFrom because the copy brought the base's own name, origin and
    // list settings; the interface's values must overwrite them.
    oVXComponent->BaseOn(sBaseOn);
    oVXComponent->NewComponent(true);
    oVXComponent->mListOf.clear();
    oVXComponent->IsVexlane(Origin::Interface);
    oVXComponent->ComponentName(sClassName);
    const ClassType kind = oVXComponent->ClassType();
    // Walks down from the last position because RemoveAt moves later members up. Removing position
    // 3 of 5 moves 4 and 5 to 3 and 4, which were already visited.
    for (int32_t i = oVXComponent->Count(); i >= 1; --i) {
        const auto member = oVXComponent->RecordAt(i).Item;
        if (oVXComponent->IsInternalRoutine(*member)) {
            oVXComponent->RemoveAt(i);
        } else if (modVexlaneMain::IsImplementedProc(*oVXComponent, member->MemberName())) {
            member->Required(Requirement::Required);
            member->Status(2);
        } else {
            member->IsVexlane(Origin::Interface);
            const auto [required, status] = InterfaceMemberMarks(kind, member->BaseOn());
            member->Required(required);
            member->Status(status);
        }
    }
    // A Friend the class's records asked for would leave the interface.
    oVXComponent->FitToProjectTypes(*this);
    // Success is judged by AddItem's result being above zero.
    return AddItem(oVXComponent, sClassName) > 0;
}

void VXComponents::Interface_MemberChanged(const VXComponent& oParentInterface,
                                           const VXMember& oInterfaceMember) {
    Interface_MemberChanged(oParentInterface, oInterfaceMember, QStringList());
}

// Sends a changed member to each component that implements oParentInterface. onPath holds every
// interface already passed on this walk, compared case-insensitively, and is handed on to the
// component. A component found on it is skipped, so an interface that reaches itself again, as in
// A implements B and B implements A, ends the walk instead of recursing forever.
void VXComponents::Interface_MemberChanged(const VXComponent& oParentInterface,
                                           const VXMember& oInterfaceMember, const QStringList& path) {
    const QStringList onPath = WithName(path, oParentInterface.ComponentName());
    for (int32_t i = 1; i <= mCount; ++i) {
        const auto component = RecordAt(i).Item;
        if (onPath.contains(component->ComponentName(), Qt::CaseInsensitive))
            continue;
        if (component->ImplementedList()->Exists(oParentInterface.ComponentName()))
            component->Interface_MemberChanged(oParentInterface, oInterfaceMember, onPath);
    }
}

QStringList VXComponents::Interface_OwnMembersNamed(const QString& sInterface, const QString& sMemberName) {
    QStringList found;
    Interface_OwnMembersNamed(sInterface, sMemberName, QStringList(), found);
    return found;
}

// The walk Interface_MemberChanged makes, each copy's name looked up before it is written over.
void VXComponents::Interface_OwnMembersNamed(const QString& sInterface, const QString& sMemberName,
                                             const QStringList& path, QStringList& found) {
    const QStringList onPath = WithName(path, sInterface);
    // The implementer's copy of a member is named interface, underscore, member. For example,
    // interface IShape and member Area give IShape_Area.
    const QString copyName = sInterface + u'_' + sMemberName;
    for (int32_t i = 1; i <= mCount; ++i) {
        const auto component = RecordAt(i).Item;
        if (onPath.contains(component->ComponentName(), Qt::CaseInsensitive) ||
            !component->ImplementedList()->Exists(sInterface))
            continue;
        std::shared_ptr<VXMember> held;
        // A copy held with an origin other than Interface is reported as Component.Member.
        // Otherwise, if the implementer is itself an interface, the walk goes on under its name
        // with the longer copy name. For example, if IMid implements IShape, its implementers are
        // searched for IMid_IShape_Area.
        if (component->ItemFn(vb::Variant(copyName), held) && held && held->IsVexlane() != Origin::Interface)
            found << component->ComponentName() + u'.' + held->MemberName();
        else if (component->IsVexlane() == Origin::Interface)
            Interface_OwnMembersNamed(component->ComponentName(), copyName, onPath, found);
    }
}

void VXComponents::Interface_MemberRemove(const QString& sParentInterface, const QString& sMemberName) {
    Interface_MemberRemove(sParentInterface, sMemberName, QStringList());
}

// Every component not on the path is asked to drop the member, not only the implementers. Each
// component decides for itself whether the name concerns it.
void VXComponents::Interface_MemberRemove(const QString& sParentInterface, const QString& sMemberName,
                                          const QStringList& path) {
    const QStringList onPath = WithName(path, sParentInterface);
    for (int32_t i = 1; i <= mCount; ++i) {
        const auto component = RecordAt(i).Item;
        if (!onPath.contains(component->ComponentName(), Qt::CaseInsensitive))
            component->Interface_MemberRemove(sParentInterface, sMemberName, onPath);
    }
}

// An empty name returns before any component is touched. Otherwise every component is asked to
// drop sInterface.
void VXComponents::Interface_Remove(const QString& sInterface) {
    if (sInterface.isEmpty())
        return;
    for (int32_t i = 1; i <= mCount; ++i)
        RecordAt(i).Item->Interface_Remove(sInterface);
}

void VXComponents::Interface_UpDateAll(const VXComponent& oParentInterface) {
    Interface_UpDateAll(oParentInterface, QStringList());
}

// Follows the same path rule as Interface_MemberChanged but offers the update to every component
// off the path, leaving it to each one to check whether it implements oParentInterface.
void VXComponents::Interface_UpDateAll(const VXComponent& oParentInterface, const QStringList& path) {
    const QStringList onPath = WithName(path, oParentInterface.ComponentName());
    for (int32_t i = 1; i <= mCount; ++i) {
        const auto component = RecordAt(i).Item;
        if (!onPath.contains(component->ComponentName(), Qt::CaseInsensitive))
            component->Interface_UpDateAll(oParentInterface, onPath);
    }
}
