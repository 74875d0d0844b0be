/*
 * Connects the add-in to the development environment. OnConnection keeps the environment and
 * add-in references and starts the module data once per object. For any mode but Startup it calls
 * OnStartupComplete at once; that adds the Add-Ins button and reopens the main window if the saved
 * setting says it was open. A click on the button shows the main window, which is made on first
 * need and then kept. OnDisconnection removes the button and saves whether the window was visible,
 * and the destructor closes the window before it lets go of the environment.
 */
#include "addin/host/Connect.h"

#include "addin/host/frmMain.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/Settings.h"
#include "platform/ide/VBE.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/StandardErrors.h"

using vb::SkipFailure;

namespace {

const QString kSection = QStringLiteral("Microsoft Visual Basic AddIns");
const QString kDisplayOnConnect = QStringLiteral("DisplayOnConnect mfrmMain");

} // namespace

const QString Connect::Title = QStringLiteral("Vexlane Code Generator");

Connect::Connect() {
    vb::App::SetTitle(Title);
}

Connect::~Connect() {
    // The window closes while it still has the environment, so that a Yes to the offer to update can
    // still write the project.
    if (mfrmMain) {
        // A failing unload is skipped, so the window's references are still dropped and the window
        // is still destroyed.
        SkipFailure([&] { mfrmMain->UnloadUnconditionally(); });
        mfrmMain->VBInstance.reset();
        mfrmMain->Connect.reset();
        mfrmMain.reset();
    }
    // The module data is released only by the object that started it.
    if (mModuleDataStarted)
        modVexlaneMain::ReleaseModuleData();
    VBInstance.reset();
}

void Connect::OnConnection(std::shared_ptr<VBIDE::VBE> VBInst, VBIDE::ConnectMode ConnectMode,
                           std::shared_ptr<VBIDE::AddIn> AddInInst, std::vector<vb::Variant>& custom) {
    // A second connection while AddInInstance is set does nothing; OnDisconnection clears it, so a
    // later reconnect runs again.
    if (AddInInstance)
        return;
    // A failure in any step ends the steps that follow it, and the critical box is shown; steps
    // already done stay done.
    const bool connected = SkipFailure([&] {
        if (!mModuleDataStarted) {
            modVexlaneMain::InitModuleData();
            mModuleDataStarted = true;
        }
        VBInstance = std::move(VBInst);
        AddInInstance = std::move(AddInInst);
        // At Startup the environment calls OnStartupComplete itself later; in the other modes it
        // is called here, so the menu button still gets made.
        if (ConnectMode != VBIDE::ConnectMode::Startup)
            OnStartupComplete(custom);
        // An external connection shows the window whatever the saved setting says.
        if (ConnectMode == VBIDE::ConnectMode::External)
            Show(MainWindowMade(), 0);
    });
    if (!connected)
        vb::MsgBox(QStringLiteral("Unable to correctly connect the add-in"), vb::vbCritical);
}

void Connect::OnDisconnection(VBIDE::DisconnectMode, std::vector<vb::Variant>&) {
    // The menu step is skipped on failure so that the setting is still saved and AddInInstance is
    // still cleared.
    SkipFailure([&] { DestroyMenuItems(); });
    if (mfrmMain) {
        SkipFailure([&] {
            // OnStartupComplete reads this "1" or "0" at the next start.
            vb::forms::SaveSetting(Title, kSection, kDisplayOnConnect,
                                   mfrmMain->IsVisible ? QStringLiteral("1") : QStringLiteral("0"));
        });
    }
    AddInInstance.reset();
}

void Connect::OnStartupComplete(std::vector<vb::Variant>&) {
    CreateMenuItems();
    frmMain& window = MainWindowMade();
    // The default "0" keeps the window hidden at the first start, before any setting has been
    // saved.
    if (vb::forms::GetSetting(Title, kSection, kDisplayOnConnect, QStringLiteral("0")) == QLatin1String("1"))
        Show(window, 0);
}

void Connect::OnAddInsUpdate(std::vector<vb::Variant>&) {}

frmMain& Connect::MainWindowMade() {
    // The one window object serves every show, so its IsVisible survives an unload.
    if (!mfrmMain)
        mfrmMain = std::make_unique<frmMain>();
    return *mfrmMain;
}

void Connect::Show(frmMain& frm, int16_t modal) {
    frm.VBInstance = VBInstance;
    frm.Connect = weak_from_this();
    // A modal of 0 is modeless; any other value is application-modal.
    frm.setWindowModality(modal == 0 ? Qt::NonModal : Qt::ApplicationModal);
    frm.show();
    // The window may be open already, under the environment's window that the user clicked last.
    frm.raise();
    frm.activateWindow();
}

void Connect::Hide(frmMain& frm) {
    frm.Unload();
}

void Connect::CreateMenuItems() {
    const bool created = SkipFailure([&] {
        // Raising here sends control to the failure path, so the box below reports a missing
        // environment.
        if (!VBInstance)
            vb::RaiseStandardError(vb::StandardError::ObjectVariableNotSet,
                                   QStringLiteral("CreateMenuItems"));
        auto controls = VBInstance->CommandBars()->Item(QStringLiteral("Add-Ins"))->Controls();
        mMenuControl = controls->Add(VBIDE::ControlType::Button);
        mMenuControl->setCaption(QStringLiteral("&Vexlane - Class Code Generator"));
        // The events object is kept in MenuHandler1; DestroyMenuItems drops it together with the
        // button.
        MenuHandler1 = VBInstance->Events()->CommandBarEvents(mMenuControl);
        MenuHandler1->setClickHandler([this](const auto&, bool&, bool&) { MenuHandler1_Click(); });
    });
    if (!created)
        vb::MsgBox(QStringLiteral("Unable to create necessary menu items"), vb::vbCritical);
}

void Connect::DestroyMenuItems() {
    // Both references are cleared in either case, so a second call finds nothing to delete.
    if (mMenuControl)
        mMenuControl->Delete();
    mMenuControl.reset();
    MenuHandler1.reset();
}

void Connect::MenuHandler1_Click() {
    Show(MainWindowMade(), 0);
}
