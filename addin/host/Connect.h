#pragma once
// The add-in's entry point for the development environment: it keeps the model's and generators'
// module data for as long as it lives, puts the command "&Vexlane - Class Code Generator" on the
// "Add-Ins" bar, opens the main window on a click, and remembers whether that window was open when
// the add-in was disconnected, to open it again at the next start.
#include "platform/ide/AddIn.h"
#include "platform/ide/CommandBars.h"
#include "platform/runtime/Object.h"

#include <QString>

#include <cstdint>
#include <memory>

class frmMain;

class Connect : public vb::Object,
                public VBIDE::IDTExtensibility,
                public std::enable_shared_from_this<Connect> {
public:
    // The add-in's title, the title of its boxes and the application name of its setting.
    static const QString Title;

    Connect();
    // The environment released the add-in: the main window closes (offering to update first) and the
    // module data this object started is released.
    ~Connect() override;
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    QString TypeName() const override { return QStringLiteral("Connect"); }

    void OnConnection(std::shared_ptr<VBIDE::VBE> VBInst, VBIDE::ConnectMode ConnectMode,
                      std::shared_ptr<VBIDE::AddIn> AddInInst, std::vector<vb::Variant>& custom) override;
    void OnDisconnection(VBIDE::DisconnectMode RemoveMode, std::vector<vb::Variant>& custom) override;
    void OnStartupComplete(std::vector<vb::Variant>& custom) override;
    void OnAddInsUpdate(std::vector<vb::Variant>& custom) override;

    // Hands the environment and this object to the window and shows it (modal 0: modeless). A loaded
    // window only takes the two references again.
    void Show(frmMain& frm, int16_t modal = 0);
    // Unloads the window.
    void Hide(frmMain& frm);
    void CreateMenuItems();
    void DestroyMenuItems();

    frmMain* MainWindow() const { return mfrmMain.get(); }
    std::shared_ptr<VBIDE::CommandBarControl> MenuControl() const { return mMenuControl; }

private:
    void MenuHandler1_Click();
    frmMain& MainWindowMade();

    std::shared_ptr<VBIDE::VBE> VBInstance;
    std::shared_ptr<VBIDE::AddIn> AddInInstance;
    std::shared_ptr<VBIDE::CommandBarControl> mMenuControl;
    std::shared_ptr<VBIDE::CommandBarEvents> MenuHandler1;
    std::unique_ptr<frmMain> mfrmMain;
    // The module data is started once by an object and released once by it, however often the
    // environment connects it again.
    bool mModuleDataStarted = false;
};
