/*
 * Writes the component model back into the project and takes the window down on close.
 * UpDateProject wraps WriteComponents, turning a thrown error into one critical box after closing
 * the status window the write opened. WriteComponents adds the support module if it is missing,
 * then writes each component with it as current, and restores the earlier current component even
 * on a throw. The Status methods forward to the status window only while a write has it open.
 * Closing asks whether to update a changed model, and UnloadUnconditionally makes a Cancel answer
 * unable to stop the close.
 */
#include "addin/host/frmMain.h"

#include "addin/common/ContextIDs.h"
#include "addin/common/frmSplash.h"
#include "addin/common/frmStatus.h"
#include "addin/host/vxcontrol.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "platform/forms/MousePointer.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/ide/VBProject.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/StandardErrors.h"

using vb::SkipFailure;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSupportModuleDescription = QStringLiteral("modVexlane..created by Vexlane Add-in");

// True when any standard module's description equals the marker, ignoring case; it scans every
// component rather than stopping at the first match.
bool HasSupportModule(const VBIDE::VBProject& project) {
    bool found = false;
    for (const auto& component : project.VBComponents()->items()) {
        if (component->Type() == VBIDE::ComponentType::StdModule &&
            component->Description().toLower() == kSupportModuleDescription.toLower())
            found = true;
    }
    return found;
}

} // namespace

void frmMain::SetCurrentComponent(std::shared_ptr<VXComponent> oVXComponent) {
    // The same pointer changes nothing, so its listener is not dropped and set again.
    if (oVXComponent == mVXComponent)
        return;
    // Detaches only when this window is the listener, so a listener set elsewhere is left in
    // place.
    if (mVXComponent && mVXComponent->eventListener() == static_cast<IVXComponentEvents*>(this))
        mVXComponent->setEventListener(nullptr);
    mVXComponent = std::move(oVXComponent);
    if (mVXComponent)
        mVXComponent->setEventListener(this);
}

void frmMain::UpDateProject() {
    vb::forms::SetMousePointer(vb::forms::MousePointer::Hourglass);
    // Stays null when the write succeeds; a vb::Error or std::exception is reported only after the
    // status window is closed and the pointer restored.
    QString failure;
    try {
        WriteComponents();
    } catch (const vb::Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (mfrmStatus) {
        mfrmStatus->Unload();
        mfrmStatus.reset();
    }
    vb::forms::SetMousePointer(vb::forms::MousePointer::Arrow);
    if (!failure.isNull())
        vb::MsgBox(failure, vb::vbCritical);
}

// A failure of the environment (no project, a support module that cannot be added) ends the run
// before any class is written; the caller reports it.
void frmMain::WriteComponents() {
    if (!VBInstance || !mVXComponents)
        vb::RaiseStandardError(vb::StandardError::ObjectVariableNotSet, QStringLiteral("UpDateProject"));
    // Checked before the status window opens, so a missing project raises before anything is
    // shown.
    const bool supportModule = HasSupportModule(*VBInstance->ActiveVBProject());
    mfrmStatus = std::make_unique<frmStatus>(this);
    mfrmStatus->show();
    mfrmStatus->LabelText(QStringLiteral("Preparing to Write Vexlane Code:"));
    mfrmStatus->Refresh();
    mfrmStatus->ItemText(QString());
    if (!supportModule) {
        mfrmStatus->ItemText(QStringLiteral("Adding Module:") + kCrLf + kCrLf +
                             QStringLiteral("     'modVexlane' to Project"));
        mfrmStatus->Refresh();
        mVXComponents->AddModVexlane(*VBInstance);
    }
    const auto remembered = mVXComponent;
    // A write may change the accessors of a member (a type that turned out a value type loses its
    // Set), so the rows of the class shown are filled again once it is written.
    const auto shown = VXControl1->Component();
    bool shownWritten = false;
    // Shared by the normal end and the throw path, so the earlier current component comes back
    // either way.
    const auto restore = [&] {
        SetCurrentComponent(remembered);
        if (shownWritten)
            VXControl1->RefreshRows();
    };
    // The model stays changed while a component it could write is still changed: closing then
    // offers to update again instead of dropping what failed to reach the project.
    bool stillChanged = false;
    try {
        mVXComponents->LeaveRefusedCopies(*VBInstance);
        // The count is taken once, before the loop.
        const int32_t count = mVXComponents->Count();
        for (int32_t i = 1; i <= count; ++i) {
            const auto component = mVXComponents->Item(i);
            if (!component)
                continue;
            // Each component is current while it writes, so the events it raises reach this window
            // as listener.
            SetCurrentComponent(component);
            const bool written = component->UpDateProject(*VBInstance, *mVXComponents);
            if (written && component == shown)
                shownWritten = true;
            // Foreign classes never keep the model changed.
            if (!written && IsVexlaneMade(component->IsVexlane()) && component->Changed())
                stillChanged = true;
            SetCurrentComponent(nullptr);
        }
    } catch (...) {
        // Restores the earlier state and rethrows for UpDateProject to report; the model's changed
        // flag is left as it was.
        restore();
        throw;
    }
    restore();
    mVXComponents->Changed(stillChanged);
}

void frmMain::ProgressBarText(const QString& Text) {
    // Only while the splash exists, which is from Form_Load's start until its end.
    if (mVXComponents && mfrmSplash)
        mfrmSplash->ProgressBarText(Text);
}

void frmMain::UpDatefrmMain(const std::shared_ptr<VXComponent>& oVXComponent) {
    AddNode(oVXComponent);
}

void frmMain::GetVBVersion(QString& VBVersion) {
    SkipFailure([&] {
        if (VBInstance)
            VBVersion = VBInstance->Version();
    });
}

// The status window exists only from WriteComponents opening it until UpDateProject closes it;
// outside a write, this and the other status methods do nothing.
void frmMain::Status(int32_t nstatus) {
    if (mfrmStatus)
        mfrmStatus->Status(nstatus);
}

void frmMain::StatusClear(int32_t Count) {
    if (mfrmStatus)
        mfrmStatus->Clear(Count);
}

void frmMain::StatusLabelText(const QString& Text) {
    if (mfrmStatus)
        mfrmStatus->LabelText(Text);
}

void frmMain::StatusRefresh() {
    if (mfrmStatus)
        mfrmStatus->Refresh();
}

void frmMain::StatusItemText(const QString& Text) {
    if (mfrmStatus)
        mfrmStatus->ItemText(Text);
}

void frmMain::StatusUpDate(int32_t Count, const QString& Text) {
    if (mfrmStatus)
        mfrmStatus->Update(Count, Text);
}

void frmMain::Form_QueryUnload(int16_t& Cancel) {
    // An unchanged model, or none, closes without asking.
    if (!mVXComponents || !mVXComponents->Changed())
        return;
    const int32_t answer = vb::MsgBox(QStringLiteral("One or more Vexlane Components has been changed.") +
                                          kCrLf + kCrLf + QStringLiteral("Do you want to Update the Project"),
                                      vb::vbYesNoCancel);
    // Yes writes and then lets the close go ahead even if the write reported a failure. No closes
    // without writing. Cancel keeps the window open unless a forced close is under way.
    if (answer == vb::vbYes)
        UpDateProject();
    else if (answer == vb::vbCancel && !mMustClose)
        Cancel = 1;
}

void frmMain::Form_Unload(int16_t& Cancel) {
    // Gives the user a chance to update or cancel before anything is released.
    Form_QueryUnload(Cancel);
    if (Cancel != 0)
        return;
    SkipFailure([&] { Help().HelpQuit(); });
    SkipFailure([&] { VXControl1->Unload(); });
    UnloadDialogs();
    mTypeList.reset();
    // Detaches this window from the current class before the model goes, then releases the model
    // and the environment references last.
    SetCurrentComponent(nullptr);
    if (mVXComponents) {
        mVXComponents->setEventListener(nullptr);
        mVXComponents.reset();
    }
    VBInstance.reset();
    Connect.reset();
    IsVisible = false;
    vb::forms::SetMousePointer(vb::forms::MousePointer::Arrow);
}

void frmMain::UnloadUnconditionally() {
    // Set only for the length of Unload: the update prompt still appears, but Cancel cannot keep
    // the window open.
    mMustClose = true;
    Unload();
    mMustClose = false;
}
