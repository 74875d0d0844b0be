// Writing one designed class into the open project: a new class module in one piece, or the module
// that is there updated in place; then the member attributes, the cleared flags and the backup copy of
// what was written. A write that fails leaves the project and the model as they were, so that the next
// Update Project does the whole work once.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/IVXList.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/VXGeneratorRegistry.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/StandardErrors.h"

#include <algorithm>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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

// The same for the lines of a module, each looked at where it stands: every code page holds a line of
// ASCII characters, so only the others ask the project's code page.
QString UnwritableLine(const VXComponents& oVXComponentsObject, const VBIDE::CodeModule& oCode) {
    const int32_t count = oCode.CountOfLines();
    for (int32_t i = 1; i <= count; ++i) {
        const QString line = oCode.Lines(i, 1);
        if (std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; }))
            continue;
        if (QString refusal = oVXComponentsObject.TextRefusal(line); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

// The project the classes are written into, or none where the environment cannot give it.
std::shared_ptr<VBIDE::VBProject> ActiveProject(VBIDE::VBE& VBInstance) {
    try {
        return VBInstance.ActiveVBProject();
    } catch (const vb::Error&) {
        vb::Err().Clear();
        return nullptr;
    }
}

} // namespace

// A changed generated class is written in one of two ways: a new module from the generator's whole
// text, or the existing module updated in place. Either way nothing is written when a check refuses
// the design first, and a failure leaves the module, the change flags and the changed designs as they
// were.
bool VXComponentWriter::UpDateProject(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject) {
    if (mComponent.mIsVexlane == Origin::Not_Vexlane)
        return false;
    // Every class meets the project's types as they are now, changed by the user or not: one whose
    // members no longer fit them, or whose written lines took a type for another kind, is written as
    // well.
    if (const auto project = ActiveProject(VBInstance))
        oVXComponentsObject.VBProjectPtr(project);
    if (!mComponent.FitForUpdate(oVXComponentsObject))
        return false;
    const ProjectModules modules = FindProjectModules(VBInstance);
    mFitted = true;
    const std::unique_ptr<bool, void (*)(bool*)> fitted(&mFitted, [](bool* flag) { *flag = false; });
    if (mComponent.mComponentName.isEmpty()) {
        Report(QStringLiteral("No ComponentName Supplied"));
        return false;
    }
    const auto generator = VXGeneratorRegistry::CreateGenerator(mComponent.mClassType);
    if (!generator)
        return false;
    int32_t position = 0;
    if (!oVXComponentsObject.Exists(mComponent.mComponentName, position)) {
        Report(CreatingMessage());
        return false;
    }
    const auto backup = oVXComponentsObject.ItemBackUp(vb::Variant(position));
    if (!modules.components || !backup) {
        Report(CreatingMessage());
        return false;
    }
    const VXComponents::OwnModuleWrite ownWrite(oVXComponentsObject);
    const modVexlaneMain::ProjectTypeScope types(oVXComponentsObject.TypeNames());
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
    if (modules.existing && mComponent.mIsVexlane == Origin::Interface)
        MendImplementersArrayHeads(*modules.components, oVXComponentsObject);
    return true;
}

// A property of a type nobody knows keeps the code it was just written with: its accessors may later
// say nothing, or the type be declared, and its lines still show that code.
void VXComponentWriter::NoteWrittenCode(VXMember& oMember) {
    if (oMember.MemberType() != MemberKind::Property || !oMember.HasReturn())
        return;
    const QString type = oMember.ReturnTypeEx();
    if (type.trimmed().isEmpty() || modVexlaneMain::KnownTypeCode(type))
        return;
    oMember.WrittenCode(oMember.ReturnTypeCode());
}

QString VXComponentWriter::CreatingMessage() const {
    return QStringLiteral("Error Creating Class Object ") + mComponent.mComponentName;
}

QString VXComponentWriter::UpdatingMessage() const {
    return QStringLiteral("Error UpDating Class Object ") + mComponent.mComponentName;
}

// The active project, its modules and the one named like the component; what the environment cannot
// give stays null.
VXComponentWriter::ProjectModules VXComponentWriter::FindProjectModules(VBIDE::VBE& VBInstance) const {
    ProjectModules modules;
    try {
        modules.project = VBInstance.ActiveVBProject();
        modules.components = modules.project->VBComponents();
        modules.existing = modules.components->Item(mComponent.mComponentName);
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
    return modules;
}

// The whole text is made and checked before the module is added, so a failure leaves no module.
bool VXComponentWriter::WriteNewModule(VBIDE::VBComponents& oComponents, IVXClass& oGenerator,
                                       VXComponent& oBackUp, VXComponents& oVXComponentsObject,
                                       std::shared_ptr<VBIDE::VBComponent>& oModule) {
    const FlagState flags = FlagState::Of(mComponent);
    try {
        mComponent.mNewComponent = true;
        Events().StatusLabelText(QStringLiteral("Writing Class: ") + mComponent.mComponentName);
        Events().StatusRefresh();
        Events().StatusItemText(QString());
        mComponent.LoadKeyDefault();
        oBackUp.LoadKeyDefault();
        const QString text = NewClassText(oGenerator);
        if (const QString refusal = UnwritableLine(oVXComponentsObject, text); !refusal.isEmpty()) {
            flags.RestoreTo(mComponent);
            Report(CreatingMessage() + kCrLf + refusal);
            return false;
        }
        Events().StatusItemText(QStringLiteral("Adding Code to Project - Please Wait"));
        oModule = oComponents.Add(VBIDE::ComponentType::ClassModule);
        oModule->setName(mComponent.mComponentName);
        oModule->CodeModule()->CodePane()->Window()->Close();
        oModule->CodeModule()->AddFromString(text);
        oModule->setDescription(mComponent.mDescription);
        UpDateMemberAttributes(*oModule->CodeModule());
        return true;
    } catch (const vb::Error&) {
        vb::Err().Clear();
        flags.RestoreTo(mComponent);
        Report(CreatingMessage());
        return false;
    }
}

// A module with a damaged section is left alone; any failure of the update puts the module back.
bool VXComponentWriter::UpdateExistingModule(VBIDE::VBComponent& oModule, VXComponents& oVXComponentsObject) {
    const auto code = oModule.CodeModule();
    const QStringList damaged = DamagedSections(*code);
    if (!damaged.isEmpty()) {
        Report(UpdatingMessage() + kCrLf + damaged.join(kCrLf));
        return false;
    }
    Events().StatusClear(0);
    Events().StatusLabelText(QStringLiteral("UpDating Class: ") + mComponent.mComponentName);
    Events().StatusItemText(QString());
    Events().StatusRefresh();
    const FlagState flags = FlagState::Of(mComponent);
    const DesignState designs = DesignState::Of(mComponent);
    const ModuleState saved = ModuleState::Of(*code);
    // Nothing when the module was brought up to date; else what follows the message's first line.
    std::optional<QString> failure;
    try {
        if (mComponent.mIsVexlane == Origin::Interface)
            UpdateInterfaceModule(*code, oVXComponentsObject);
        else
            UpdateClassModule(*code, oVXComponentsObject);
        if (const QString refusal = UnwritableLine(oVXComponentsObject, *code); !refusal.isEmpty())
            failure = kCrLf + refusal;
        else
            oModule.setDescription(mComponent.mDescription);
    } catch (const vb::Error&) {
        vb::Err().Clear();
        failure = QString();
    }
    if (!failure)
        return true;
    saved.RestoreTo(*code);
    designs.RestoreTo();
    // Update Project put back the implementers' copies of the interface's members its update would
    // leave: they follow the members given back, as they followed them at the member dialog's OK.
    if (mComponent.mIsVexlane == Origin::Interface) {
        for (const auto& [member, copy] : designs.members)
            oVXComponentsObject.Interface_MemberChanged(mComponent, *member);
    }
    flags.RestoreTo(mComponent);
    Report(UpdatingMessage() + *failure);
    return false;
}

// What stops the component from being written before anything is: a name Visual Basic or the project's
// code page refuses, a module of its name that is not its own, or a text of the design the project's
// files cannot hold.
QString VXComponentWriter::WriteRefusal(VXComponents& oVXComponentsObject, VBIDE::VBComponent* oModule) {
    if (!oModule) {
        if (QString refusal = oVXComponentsObject.ComponentNameRefusal(mComponent.mComponentName);
            !refusal.isEmpty())
            return refusal;
    } else if (oModule->Type() != VBIDE::ComponentType::ClassModule || mComponent.mNewComponent) {
        return QStringLiteral("The project has a module named \"") + oModule->Name() +
               QStringLiteral("\" already");
    } else if (!VXComponents::IsVexlaneModule(*oModule->CodeModule())) {
        return QStringLiteral("The class module \"") + oModule->Name() +
               QStringLiteral("\" was not written by the add-in and is left as it is");
    }
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        const VXMember& member = *mComponent.RecordAt(i).Item;
        if (member.Status() <= 0 || !member.Changed())
            continue;
        if (QString refusal = oVXComponentsObject.MemberNameRefusal(member.MemberName()); !refusal.isEmpty())
            return refusal;
        for (const QString& text : {member.Description(), member.ReturnType(), member.Arguments()}) {
            if (QString refusal = oVXComponentsObject.TextRefusal(text); !refusal.isEmpty())
                return refusal;
        }
    }
    return oVXComponentsObject.TextRefusal(mComponent.mDescription);
}

// The whole text of a new class module. It is built before the module is added, so that a failure
// leaves nothing behind.
QString VXComponentWriter::NewClassText(IVXClass& oGenerator) {
    mComponent.CodeLines()->Clear();
    oGenerator.ClassHeader(mComponent);
    if (mComponent.mIsVexlane == Origin::Interface) {
        const QString declarations = VirtualInterfaceCode();
        if (declarations.isEmpty())
            mComponent.RaiseError(28502, QStringLiteral("VirtualInterfaceCode"),
                                  modVexlane::VXErrorText(modVexlane::err28502));
        const QString header = mComponent.CodeLines()->ClassCodeText();
        mComponent.mCodeLines.reset();
        return kCrLf + header + kCrLf + kCrLf + declarations;
    }
    oGenerator.DebugVar(*mComponent.CodeLines(), mComponent.mComponentName);
    oGenerator.ClassData(mComponent);
    oGenerator.DebugProperty(*mComponent.CodeLines());
    oGenerator.DoRaiseError(mComponent, *mComponent.CodeLines());
    if (IsListKind(mComponent.mClassType) && mComponent.mClassType != ::ClassType::UnnamedList) {
        auto* list = dynamic_cast<IVXList*>(&oGenerator);
        if (!list)
            vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport,
                                   mComponent.ErrorSource(QStringLiteral("UpDateProject")),
                                   QStringLiteral("IVXList"));
        list->DataNull(mComponent, *mComponent.CodeLines());
    } else if (mComponent.mClassType == ::ClassType::PropertyBag) {
        throw vb::Error(1234, mComponent.ErrorSource(QStringLiteral("UpDateProject")),
                        QStringLiteral("A PropertyBag class is written as an interface only"));
    }
    QString text = mComponent.CodeLines()->ClassCodeText();
    // The text holds the lines; the component keeps none of them after the write.
    mComponent.mCodeLines.reset();
    const int32_t count = mComponent.mCount;
    if (count > 0)
        text += kCrLf;
    Events().StatusClear(count);
    for (int32_t i = 1; i <= count; ++i) {
        VXMember& member = *mComponent.RecordAt(i).Item;
        if (member.Status() < 1 || !member.Changed())
            continue;
        Events().StatusUpDate(i, QStringLiteral("Writing Member: ") + kCrLf + kCrLf + member.MemberName());
        member.CreateProcedure(-1, IsInterfaceStub(member), true);
        text += member.ClassCodeText();
        text += kCrLf;
    }
    return text;
}

void VXComponentWriter::FinishUpDate(VXComponent& oBackUp) {
    for (int32_t i = 1; i <= mComponent.mCount; ++i) {
        VXMember& member = *mComponent.RecordAt(i).Item;
        if (member.Status() > 0) {
            NoteWrittenCode(member);
            member.Changed(false);
            member.NewComponent(false);
        }
    }
    mComponent.mNewComponent = false;
    mComponent.Changed(false);
    oBackUp.CopyFrom(mComponent, true);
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

void VXComponentWriter::UpDateMemberAttributes(VBIDE::CodeModule& oCode) {
    const int32_t count = mComponent.mCount;
    Events().StatusClear(count);
    std::shared_ptr<VBIDE::Members> entries;
    if (!vb::Ignoring([&] { entries = oCode.Members(); }))
        return;
    for (int32_t i = 1; i <= count; ++i) {
        const VXMember& member = *mComponent.RecordAt(i).Item;
        if (member.Status() <= 0)
            continue;
        Events().StatusUpDate(i, QStringLiteral("Updating Member Description: ") + kCrLf + kCrLf +
                                     member.MemberName());
        std::shared_ptr<VBIDE::Member> entry;
        if (!vb::Ignoring([&] { entry = entries->Item(member.MemberName()); }))
            continue;
        vb::Ignoring([&] { entry->setDescription(member.Description()); });
        vb::Ignoring([&] { entry->setHelpContextID(member.HelpContextID()); });
        if (!IsListKind(mComponent.mClassType))
            continue;
        if (vb::TextEqual(member.MemberName(), QStringLiteral("Item"))) {
            vb::Ignoring([&] { entry->setProcedureID(0); });
        } else if (vb::TextEqual(member.MemberName(), QStringLiteral("NewEnum"))) {
            vb::Ignoring([&] { entry->setProcedureID(-4); });
            vb::Ignoring([&] { entry->setHidden(true); });
        }
    }
}
