#pragma once
// The environment's window: the open project's components, a module's code, the problems met while
// loading, and the menus File and Add-Ins. The Add-Ins menu mirrors the environment's "Add-Ins"
// command bar, where add-ins put their commands.
#include "platform/vbenv/AddInHost.h"

#include <QMainWindow>
#include <memory>

class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;

namespace VBIDE {
class VBE;
class VBProject;
} // namespace VBIDE

namespace vbenv {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(std::shared_ptr<VBIDE::VBE> vbe);
    ~MainWindow() override;

    std::shared_ptr<VBIDE::VBE> VBE() const { return vbe_; }
    AddInHost& AddIns() { return *host_; }

    // Opens the project file and makes it the active project; a box says why when it cannot.
    bool openProject(const QString& fileName);
    bool saveProject();
    // Shows the components of the active project again, keeping the selected one.
    void refresh();
    void showComponent(const QString& name);

    QTreeWidget* componentList() const { return components_; }
    QPlainTextEdit* codeView() const { return code_; }
    QListWidget* problemList() const { return problems_; }
    QMenu* addInsMenu() const { return addInsMenu_; }

protected:
    // Exit: the add-ins' windows close first (any of them may refuse), then the project may be
    // saved, then the add-ins are disconnected and released.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void rebuildAddInsMenu();
    void openAddInManager();
    void chooseProject();
    bool closeAddInWindows();
    bool offerToSave();
    void watchProject();
    void projectChanged();
    void showLockWait(const QString& lockFile, int milliseconds, bool waiting, bool ownLock);

    std::shared_ptr<VBIDE::VBE> vbe_;
    std::unique_ptr<AddInHost> host_;
    QTreeWidget* components_ = nullptr;
    QPlainTextEdit* code_ = nullptr;
    QListWidget* problems_ = nullptr;
    QWidget* problemPane_ = nullptr;
    QMenu* addInsMenu_ = nullptr;
    QList<QAction*> commandActions_;
    bool refreshPending_ = false;
};

} // namespace vbenv
