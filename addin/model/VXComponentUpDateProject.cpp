// Writing one designed class into the open project: a new class module in one piece, or the module
// that is there updated in place; then the member attributes, the cleared flags and the backup copy of
// what was written. A write that fails leaves the project and the model as they were, so that the next
// Update Project does the whole work once.
#include "addin/model/VXComponent.h"

#include "addin/model/IVXList.h"
#include "addin/model/VXGeneratorRegistry.h"
#include "addin/model/modVXCodeComponent.h"
#include "platform/runtime/StandardErrors.h"
#include "addin/model/VXCodeLines.h"
#include "addin/model/VXComponents.h"
#include "addin/model/VXMember.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"

#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The change flags of a component and its members, to be put back after a failed write.
struct FlagState {
    bool changed = false;
    bool isNew = false;
    std::vector<std::pair<bool, bool>> members;

    static FlagState Of(VXComponent& oComponent) {
        FlagState state{oComponent.Changed(), oComponent.NewComponent(), {}};
        for (int32_t i = 1; i <= oComponent.Count(); ++i) {
            const auto member = oComponent.Item(i);
            state.members.emplace_back(member->Changed(), member->NewComponent());
        }
        return state;
    }

    void RestoreTo(VXComponent& oComponent) const {
        for (int32_t i = 1; i <= oComponent.Count() && i <= static_cast<int32_t>(members.size()); ++i) {
            const auto member = oComponent.Item(i);
            member->Changed(members[i - 1].first);
            member->NewComponent(members[i - 1].second);
        }
        oComponent.NewComponent(isNew);
        oComponent.Changed(changed);
    }
};

// A module's lines and the attributes of its members, saved through the member list.
struct ModuleState {
    struct MemberAttributes {
        QString name;
        QString description;
        int32_t helpContextID = 0;
        std::optional<int32_t> procedureID;
        bool hidden = false;
    };
    QString text;
    std::vector<MemberAttributes> members;

    static ModuleState Of(VBIDE::CodeModule& oCode) {
        ModuleState state;
        if (oCode.CountOfLines() > 0)
            state.text = oCode.Lines(1, oCode.CountOfLines());
        const auto entries = oCode.Members();
        for (int32_t i = 1; i <= entries->Count(); ++i) {
            const auto entry = entries->Item(i);
            state.members.push_back({entry->Name(), entry->Description(), entry->HelpContextID(),
                                     entry->ProcedureID(), entry->Hidden()});
        }
        return state;
    }

    void RestoreTo(VBIDE::CodeModule& oCode) const {
        if (oCode.CountOfLines() > 0)
            oCode.DeleteLines(1, oCode.CountOfLines());
        if (!text.isEmpty())
            oCode.InsertLines(1, text);
        const auto entries = oCode.Members();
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
};

void Report(const QString& sText) {
    vb::MsgBox(sText, vb::vbOKOnly);
}

// One statement run with errors ignored: false when it failed.
template <class Statement> bool Ignoring(Statement&& statement) {
    try {
        statement();
        return true;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return false;
    }
}

} // namespace

IVXComponentEvents& VXComponent::Events() const {
    static IVXComponentEvents silent;
    return mEvents ? *mEvents : silent;
}

bool VXComponent::UpDateProject(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject) {
    if (mIsVexlane == 0 || !Changed())
        return false;
    if (mComponentName.isEmpty()) {
        Report(QStringLiteral("No ComponentName Supplied"));
        return false;
    }
    const auto generator = VXGeneratorRegistry::CreateGenerator(mClassType);
    if (!generator)
        return false;
    const QString creating = QStringLiteral("Error Creating Class Object ") + mComponentName;
    int32_t position = 0;
    if (!oVXComponentsObject.Exists(mComponentName, position)) {
        Report(creating);
        return false;
    }
    const auto backup = oVXComponentsObject.ItemBackUp(vb::Variant(position));
    std::shared_ptr<VBIDE::VBComponents> components;
    std::shared_ptr<VBIDE::VBComponent> existing;
    try {
        components = VBInstance.ActiveVBProject()->VBComponents();
        existing = components->Item(mComponentName);
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
    if (!components || !backup) {
        Report(creating);
        return false;
    }
    const FlagState flags = FlagState::Of(*this);
    if (!existing) {
        try {
            mNewComponent = true;
            Events().StatusLabelText(QStringLiteral("Writing Class: ") + mComponentName);
            Events().StatusRefresh();
            Events().StatusItemText(QString());
            LoadKeyDefault();
            backup->LoadKeyDefault();
            const QString text = NewClassText(*generator);
            Events().StatusItemText(QStringLiteral("Adding Code to Project - Please Wait"));
            existing = components->Add(VBIDE::ComponentType::ClassModule);
            existing->setName(mComponentName);
            existing->CodeModule()->CodePane()->Window()->Close();
            existing->CodeModule()->AddFromString(text);
            UpDateMemberAttributes(*existing->CodeModule());
        } catch (const vb::Error&) {
            vb::Err().Clear();
            flags.RestoreTo(*this);
            Report(creating);
            return false;
        }
    } else {
        const auto code = existing->CodeModule();
        Events().StatusClear(0);
        Events().StatusLabelText(QStringLiteral("UpDating Class: ") + mComponentName);
        Events().StatusItemText(QString());
        Events().StatusRefresh();
        const ModuleState saved = ModuleState::Of(*code);
        try {
            if (mIsVexlane == 2)
                UpdateInterfaceModule(*code, oVXComponentsObject);
            else
                UpdateClassModule(*code, oVXComponentsObject);
        } catch (const vb::Error&) {
            vb::Err().Clear();
            saved.RestoreTo(*code);
            flags.RestoreTo(*this);
            Report(QStringLiteral("Error UpDating Class Object ") + mComponentName);
            return false;
        }
    }
    FinishUpDate(*backup);
    existing->setIsDirty(true);
    return true;
}

// The whole text of a new class module. It is built before the module is added, so that a failure
// leaves nothing behind.
QString VXComponent::NewClassText(IVXClass& oGenerator) {
    mCodeLines->Clear();
    oGenerator.ClassHeader(*this);
    if (mIsVexlane == 2) {
        const QString declarations = VirtualInterfaceCode();
        if (declarations.isEmpty())
            RaiseError(28502, QStringLiteral("VirtualInterfaceCode"),
                       modVexlane::VXErrorText(modVexlane::err28502));
        return kCrLf + mCodeLines->ClassCodeText() + kCrLf + kCrLf + declarations;
    }
    oGenerator.DebugVar(*mCodeLines, mComponentName);
    oGenerator.ClassData(*this);
    oGenerator.DebugProperty(*mCodeLines);
    oGenerator.DoRaiseError(*this, *mCodeLines);
    if (IsListKind(mClassType) && mClassType != ::ClassType::UnnamedList) {
        auto* list = dynamic_cast<IVXList*>(&oGenerator);
        if (!list)
            vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport,
                                   ErrorSource(QStringLiteral("UpDateProject")), QStringLiteral("IVXList"));
        list->DataNull(*this, *mCodeLines);
    } else if (mClassType == ::ClassType::PropertyBag) {
        throw vb::Error(1234, ErrorSource(QStringLiteral("UpDateProject")),
                        QStringLiteral("A PropertyBag class is written as an interface only"));
    }
    QString text = mCodeLines->ClassCodeText();
    const int32_t count = mCount;
    if (count > 0)
        text += kCrLf;
    Events().StatusClear(count);
    for (int32_t i = 1; i <= count; ++i) {
        VXMember& member = *RecordAt(i).Item;
        if (member.Status() < 1 || !member.Changed())
            continue;
        Events().StatusUpDate(i, QStringLiteral("Writing Member: ") + kCrLf + kCrLf + member.MemberName());
        member.CreateProcedure(-1, IsInterfaceStub(member), true);
        text += member.ClassCodeText();
        text += kCrLf;
    }
    return text;
}

void VXComponent::FinishUpDate(VXComponent& oBackUp) {
    for (int32_t i = 1; i <= mCount; ++i) {
        VXMember& member = *RecordAt(i).Item;
        if (member.Status() > 0) {
            member.Changed(false);
            member.NewComponent(false);
        }
    }
    mNewComponent = false;
    Changed(false);
    oBackUp.CopyFrom(*this, true);
    for (int32_t i = 1; i <= oBackUp.Count(); ++i) {
        oBackUp.RecordAt(i).Item->NewComponent(false);
        oBackUp.RecordAt(i).Item->Changed(false);
    }
    oBackUp.NewComponent(false);
    oBackUp.Changed(false);
    Events().StatusClear(1);
    Events().StatusLabelText(QString());
    Events().StatusItemText(QString());
    Events().StatusRefresh();
}

void VXComponent::UpDateMemberAttributes(VBIDE::CodeModule& oCode) {
    const int32_t count = mCount;
    Events().StatusClear(count);
    std::shared_ptr<VBIDE::Members> entries;
    if (!Ignoring([&] { entries = oCode.Members(); }))
        return;
    for (int32_t i = 1; i <= count; ++i) {
        const VXMember& member = *RecordAt(i).Item;
        if (member.Status() <= 0)
            continue;
        Events().StatusUpDate(i, QStringLiteral("Updating Member Description: ") + kCrLf + kCrLf +
                                     member.MemberName());
        std::shared_ptr<VBIDE::Member> entry;
        if (!Ignoring([&] { entry = entries->Item(member.MemberName()); }))
            continue;
        Ignoring([&] { entry->setDescription(member.Description()); });
        Ignoring([&] { entry->setHelpContextID(member.HelpContextID()); });
        if (!IsListKind(mClassType))
            continue;
        if (vb::TextEqual(member.MemberName(), QStringLiteral("Item"))) {
            Ignoring([&] { entry->setProcedureID(0); });
        } else if (vb::TextEqual(member.MemberName(), QStringLiteral("NewEnum"))) {
            Ignoring([&] { entry->setProcedureID(-4); });
            Ignoring([&] { entry->setHidden(true); });
        }
    }
}
