// The component's writing members, each a writer made for the one call, and what a writer saves of the
// component and its module so that a failed write can be undone.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "platform/ide/VBIDE.h"

// Each of these component members builds a writer on the stack, so no writer state such as mWalk,
// mFitted or mMarkers outlives the call.
bool VXComponent::UpDateProject(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject) {
    return VXComponentWriter(*this).UpDateProject(VBInstance, oVXComponentsObject);
}

void VXComponents::LeaveRefusedCopies(VBIDE::VBE& VBInstance) {
    // Records are numbered from 1 to mCount. Empty slots are skipped, and each filled one gets its
    // own writer, sharing this collection.
    for (int32_t i = 1; i <= mCount; ++i) {
        if (const auto component = RecordAt(i).Item)
            VXComponentWriter(*component).LeaveRefusedCopies(VBInstance, *this);
    }
}

bool VXComponent::UpDateComponentCode(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    return VXComponentWriter(*this).UpDateComponentCode(oCode, oVXComponentsObject);
}

void VXComponent::DeleteProcDecl(VXKeyListGeneral& DeleteProcs, VXMember& oOldMember, VXMember& oNewMember) {
    VXComponentWriter(*this).DeleteProcDecl(DeleteProcs, oOldMember, oNewMember);
}

void VXComponent::UpDateProcedureDeclaration(VXComponent& oOldVXComponent, VXKeyListGeneral& oMemberDeclare) {
    VXComponentWriter(*this).UpDateProcedureDeclaration(oOldVXComponent, oMemberDeclare);
}

QString VXComponent::VirtualInterfaceCode() {
    return VXComponentWriter(*this).VirtualInterfaceCode();
}

bool VXComponent::UpDateInterfaceComponent(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject) {
    return VXComponentWriter(*this).UpDateInterfaceComponent(oCode, oVXComponentsObject);
}

// The function-local static is built once and shared by every writer, so callers can always call
// through the result without checking for a listener.
IVXComponentEvents& VXComponentWriter::Events() const {
    static IVXComponentEvents silent;
    return mComponent.mEvents ? *mComponent.mEvents : silent;
}

VXComponentWriter::FlagState VXComponentWriter::FlagState::Of(VXComponent& oComponent) {
    // Pair k-1 holds member k's (Changed, NewComponent) flags, in Item order.
    FlagState state{oComponent.Changed(), oComponent.NewComponent(), {}};
    for (int32_t i = 1; i <= oComponent.Count(); ++i) {
        const auto member = oComponent.Item(i);
        state.members.emplace_back(member->Changed(), member->NewComponent());
    }
    return state;
}

void VXComponentWriter::FlagState::RestoreTo(VXComponent& oComponent) const {
    // The loop stops at the shorter of the current and the saved member counts. With 3 pairs saved
    // and 5 members now, members 4 and 5 keep their present flags.
    for (int32_t i = 1; i <= oComponent.Count() && i <= static_cast<int32_t>(members.size()); ++i) {
        const auto member = oComponent.Item(i);
        member->Changed(members[i - 1].first);
        member->NewComponent(members[i - 1].second);
    }
    oComponent.NewComponent(isNew);
    oComponent.Changed(changed);
}

VXComponentWriter::DesignState VXComponentWriter::DesignState::Of(VXComponent& oComponent) {
    DesignState state;
    for (int32_t i = 1; i <= oComponent.mCount; ++i) {
        const std::shared_ptr<VXMember>& member = oComponent.RecordAt(i).Item;
        // Unchanged members get no copy, so RestoreTo leaves them as they are now.
        if (!member->Changed())
            continue;
        auto copy = std::make_shared<VXMember>();
        copy->CopyFrom(*member);
        // Storing the live pointer lets RestoreTo write back into the very object the component
        // holds, not a replacement.
        state.members.emplace_back(member, std::move(copy));
    }
    return state;
}

void VXComponentWriter::DesignState::RestoreTo() const {
    // Only the members listed at save time are reset; a member changed after the save but not
    // listed keeps its new design.
    for (const auto& [member, copy] : members)
        member->CopyFrom(*copy);
}

VXComponentWriter::ModuleState VXComponentWriter::ModuleState::Of(VBIDE::CodeModule& oCode) {
    ModuleState state;
    const int32_t count = oCode.CountOfLines();
    state.lines.reserve(size_t(count));
    for (int32_t i = 1; i <= count; ++i)
        state.lines.push_back(oCode.Lines(i, 1));
    const auto entries = oCode.Members();
    for (int32_t i = 1; i <= entries->Count(); ++i) {
        const auto entry = entries->Item(i);
        state.members.push_back({entry->Name(), entry->Description(), entry->HelpContextID(),
                                 entry->ProcedureID(), entry->Hidden()});
    }
    return state;
}

void VXComponentWriter::ModuleState::RestoreTo(VBIDE::CodeModule& oCode) const {
    // The module is emptied first, only when it holds lines, so the rebuilt text does not mix with
    // what the failed write left.
    if (oCode.CountOfLines() > 0)
        oCode.DeleteLines(1, oCode.CountOfLines());
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += lines[i];
    }
    // With no saved lines, or a single empty one, nothing is inserted and the module stays empty.
    if (!text.isEmpty())
        oCode.InsertLines(1, text);
    const auto entries = oCode.Members();
    // Attributes are set after the text is back, since each entry is looked up by name among the
    // members of the rebuilt module.
    for (const MemberAttributes& saved : members) {
        const auto entry = entries->Item(saved.name);
        entry->setDescription(saved.description);
        entry->setHelpContextID(saved.helpContextID);
        if (saved.procedureID)
            entry->setProcedureID(*saved.procedureID);
        else
            entry->clearProcedureID();
        entry->setHidden(saved.hidden);
    }
}
