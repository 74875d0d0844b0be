// Writing one designed class into the open project: a new class module in one piece, or the module
// that is there updated in place; then the member attributes, the cleared flags and the backup copy of
// what was written. A write that fails leaves the project and the model as they were, so that the next
// Update Project does the whole work once.
#include "addin/model/VXComponent.h"

#include "addin/model/IVXList.h"
#include "addin/model/VXCodeLines.h"
#include "addin/model/VXComponents.h"
#include "addin/model/VXGeneratorRegistry.h"
#include "addin/model/VXMember.h"
#include "addin/model/modVXCodeComponent.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/StandardErrors.h"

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

// The refusal of the first line of a module text that the project's code page cannot hold, or empty.
QString UnwritableLine(const VXComponents& oVXComponentsObject, const QString& sText) {
    if (oVXComponentsObject.TextRefusal(sText).isEmpty())
        return QString();
    for (const QString& line : sText.split(kCrLf)) {
        if (QString refusal = oVXComponentsObject.TextRefusal(line); !refusal.isEmpty())
            return refusal;
    }
    return QString();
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

// A changed generated class is written in one of two ways: a new module from the generator's whole
// text, or the existing module updated in place. Either way nothing is written when a check refuses
// the design first, and a failure leaves the module and the change flags as they were.
bool VXComponent::UpDateProject(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject) {
    if (mIsVexlane == Origin::Not_Vexlane || !Changed())
        return false;
    if (mComponentName.isEmpty()) {
        Report(QStringLiteral("No ComponentName Supplied"));
        return false;
    }
    const auto generator = VXGeneratorRegistry::CreateGenerator(mClassType);
    if (!generator)
        return false;
    int32_t position = 0;
    if (!oVXComponentsObject.Exists(mComponentName, position)) {
        Report(CreatingMessage());
        return false;
    }
    const auto backup = oVXComponentsObject.ItemBackUp(vb::Variant(position));
    const ProjectModules modules = FindProjectModules(VBInstance);
    if (!modules.components || !backup) {
        Report(CreatingMessage());
        return false;
    }
    oVXComponentsObject.VBProjectPtr(modules.project);
    oVXComponentsObject.ForgetDeclaredTypes();
    const modVexlaneMain::ProjectTypeScope types(
        [&](const QString& sName) { return oVXComponentsObject.ProjectTypeCode(sName); });
    std::shared_ptr<VBIDE::VBComponent> module = modules.existing;
    if (const QString refusal = WriteRefusal(oVXComponentsObject, module.get()); !refusal.isEmpty()) {
        Report((module ? UpdatingMessage() : CreatingMessage()) + kCrLf + refusal);
        return false;
    }
    const bool written =
        module ? UpdateExistingModule(*module, oVXComponentsObject)
               : WriteNewModule(*modules.components, *generator, *backup, oVXComponentsObject, module);
    if (!written)
        return false;
    FinishUpDate(*backup);
    module->setIsDirty(true);
    return true;
}

QString VXComponent::CreatingMessage() const {
    return QStringLiteral("Error Creating Class Object ") + mComponentName;
}

QString VXComponent::UpdatingMessage() const {
    return QStringLiteral("Error UpDating Class Object ") + mComponentName;
}

// The active project, its modules and the one named like the component; what the environment cannot
// give stays null.
VXComponent::ProjectModules VXComponent::FindProjectModules(VBIDE::VBE& VBInstance) const {
    ProjectModules modules;
    try {
        modules.project = VBInstance.ActiveVBProject();
        modules.components = modules.project->VBComponents();
        modules.existing = modules.components->Item(mComponentName);
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
    return modules;
}

// The whole text is made and checked before the module is added, so a failure leaves no module.
bool VXComponent::WriteNewModule(VBIDE::VBComponents& oComponents, IVXClass& oGenerator, VXComponent& oBackUp,
                                 VXComponents& oVXComponentsObject,
                                 std::shared_ptr<VBIDE::VBComponent>& oModule) {
    const FlagState flags = FlagState::Of(*this);
    try {
        mNewComponent = true;
        Events().StatusLabelText(QStringLiteral("Writing Class: ") + mComponentName);
        Events().StatusRefresh();
        Events().StatusItemText(QString());
        LoadKeyDefault();
        oBackUp.LoadKeyDefault();
        const QString text = NewClassText(oGenerator);
        if (const QString refusal = UnwritableLine(oVXComponentsObject, text); !refusal.isEmpty()) {
            flags.RestoreTo(*this);
            Report(CreatingMessage() + kCrLf + refusal);
            return false;
        }
        Events().StatusItemText(QStringLiteral("Adding Code to Project - Please Wait"));
        oModule = oComponents.Add(VBIDE::ComponentType::ClassModule);
        oModule->setName(mComponentName);
        oModule->CodeModule()->CodePane()->Window()->Close();
        oModule->CodeModule()->AddFromString(text);
        oModule->setDescription(mDescription);
        UpDateMemberAttributes(*oModule->CodeModule());
        return true;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        flags.RestoreTo(*this);
        Report(CreatingMessage());
        return false;
    }
}

// A module with a damaged section is left alone; any failure of the update puts the module back.
bool VXComponent::UpdateExistingModule(VBIDE::VBComponent& oModule, VXComponents& oVXComponentsObject) {
    const auto code = oModule.CodeModule();
    const QStringList damaged = DamagedSections(*code);
    if (!damaged.isEmpty()) {
        Report(UpdatingMessage() + kCrLf + damaged.join(kCrLf));
        return false;
    }
    Events().StatusClear(0);
    Events().StatusLabelText(QStringLiteral("UpDating Class: ") + mComponentName);
    Events().StatusItemText(QString());
    Events().StatusRefresh();
    const FlagState flags = FlagState::Of(*this);
    const ModuleState saved = ModuleState::Of(*code);
    // Nothing when the module was brought up to date; else what follows the message's first line.
    std::optional<QString> failure;
    try {
        if (mIsVexlane == Origin::Interface)
            UpdateInterfaceModule(*code, oVXComponentsObject);
        else
            UpdateClassModule(*code, oVXComponentsObject);
        const QString text = code->CountOfLines() > 0 ? code->Lines(1, code->CountOfLines()) : QString();
        if (const QString refusal = UnwritableLine(oVXComponentsObject, text); !refusal.isEmpty())
            failure = kCrLf + refusal;
        else
            oModule.setDescription(mDescription);
    } catch (const vb::Error&) {
        vb::Err().Clear();
        failure = QString();
    }
    if (!failure)
        return true;
    saved.RestoreTo(*code);
    flags.RestoreTo(*this);
    Report(UpdatingMessage() + *failure);
    return false;
}

// What stops the component from being written before anything is: a name Visual Basic or the project's
// code page refuses, a module of its name that is not its own, or a text of the design the project's
// files cannot hold.
QString VXComponent::WriteRefusal(VXComponents& oVXComponentsObject, VBIDE::VBComponent* oModule) {
    if (!oModule) {
        if (QString refusal = oVXComponentsObject.ComponentNameRefusal(mComponentName); !refusal.isEmpty())
            return refusal;
    } else if (oModule->Type() != VBIDE::ComponentType::ClassModule || mNewComponent) {
        return QStringLiteral("The project has a module named \"") + oModule->Name() +
               QStringLiteral("\" already");
    } else if (!VXComponents::IsVexlaneModule(*oModule->CodeModule())) {
        return QStringLiteral("The class module \"") + oModule->Name() +
               QStringLiteral("\" was not written by the add-in and is left as it is");
    }
    for (int32_t i = 1; i <= mCount; ++i) {
        const VXMember& member = *RecordAt(i).Item;
        if (member.Status() <= 0 || !member.Changed())
            continue;
        if (QString refusal = oVXComponentsObject.MemberNameRefusal(member.MemberName()); !refusal.isEmpty())
            return refusal;
        for (const QString& text : {member.Description(), member.ReturnType(), member.Arguments()}) {
            if (QString refusal = oVXComponentsObject.TextRefusal(text); !refusal.isEmpty())
                return refusal;
        }
    }
    return oVXComponentsObject.TextRefusal(mDescription);
}

// The whole text of a new class module. It is built before the module is added, so that a failure
// leaves nothing behind.
QString VXComponent::NewClassText(IVXClass& oGenerator) {
    mCodeLines->Clear();
    oGenerator.ClassHeader(*this);
    if (mIsVexlane == Origin::Interface) {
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
