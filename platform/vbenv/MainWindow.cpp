/*
 * The main window of the environment: components of the active project in a tree, the selected
 * component's code read-only beside it, and its load problems in a pane shown only when there are
 * any. refresh rebuilds all of this from the VBE and runs after an open, a save, on activation
 * and, queued, after add-ins change the project. The Add-Ins menu mirrors the Add-Ins command bar
 * and is rebuilt whenever the bar changes. Closing first asks other top-level windows to close,
 * then offers to save, then disconnects the add-ins; the destructor removes the handlers the
 * window registered.
 */
#include "platform/vbenv/MainWindow.h"

#include "platform/ide/CodeModule.h"
#include "platform/ide/CommandBars.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/ide/VBProject.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"
#include "platform/vbenv/AddInManager.h"
#include "platform/vbenv/Title.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace vbenv {

namespace {

// Any component type not named here is shown as "Designer".
QString kindText(VBIDE::ComponentType type) {
    using VBIDE::ComponentType;
    switch (type) {
    case ComponentType::StdModule:
        return QStringLiteral("Module");
    case ComponentType::ClassModule:
        return QStringLiteral("Class Module");
    case ComponentType::VBForm:
        return QStringLiteral("Form");
    case ComponentType::VBMDIForm:
        return QStringLiteral("MDI Form");
    case ComponentType::UserControl:
        return QStringLiteral("User Control");
    case ComponentType::PropPage:
        return QStringLiteral("Property Page");
    case ComponentType::DocObject:
        return QStringLiteral("User Document");
    default:
        return QStringLiteral("Designer");
    }
}

// Walks the parent chain, so dialogs parented to the window count as its own and are not asked to
// close as add-in windows.
bool ownedBy(const QWidget* widget, const QWidget* owner) {
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (parent == owner)
            return true;
    return false;
}

std::shared_ptr<VBIDE::CommandBar> addInsBar(const VBIDE::VBE& vbe) {
    return vbe.CommandBars()->Item(QStringLiteral("Add-Ins"));
}

} // namespace

MainWindow::MainWindow(std::shared_ptr<VBIDE::VBE> vbe)
    : vbe_(std::move(vbe)), host_(std::make_unique<AddInHost>(vbe_)) {
    components_ = new QTreeWidget;
    components_->setHeaderLabels(
        {QStringLiteral("Component"), QStringLiteral("Type"), QStringLiteral("File")});
    components_->setRootIsDecorated(false);
    components_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    code_ = new QPlainTextEdit;
    code_->setReadOnly(true);
    code_->setLineWrapMode(QPlainTextEdit::NoWrap);
    code_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Generated code is indented with tabs, one per level.
    code_->setTabStopDistance(QFontMetricsF(code_->font()).horizontalAdvance(QLatin1Char(' ')) * 4);
    problems_ = new QListWidget;
    problemPane_ = new QWidget;
    auto* problemLayout = new QVBoxLayout(problemPane_);
    problemLayout->setContentsMargins(0, 0, 0, 0);
    problemLayout->addWidget(new QLabel(QStringLiteral("Load problems")));
    problemLayout->addWidget(problems_);
    // Hidden until refresh finds a load problem.
    problemPane_->hide();

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(components_);
    top->addWidget(code_);
    top->setSizes({340, 560});
    auto* all = new QSplitter(Qt::Vertical);
    all->addWidget(top);
    all->addWidget(problemPane_);
    all->setSizes({480, 120});
    setCentralWidget(all);

    connect(components_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showComponent(item ? item->text(0) : QString()); });
    buildMenus();
    refresh();
    resize(900, 600);
    // A save or an open waits for another program's save of the same project; the window says so
    // meanwhile, instead of freezing without a sign. The status bar is made with the window: one made
    // during the wait would be shown only once events are handled again, after it.
    statusBar();
    // The listener captures the window, so the destructor removes it before anything else.
    vb::SetLockWaitListener([this](const QString& lockFile, int milliseconds, bool waiting, bool ownLock) {
        showLockWait(lockFile, milliseconds, waiting, ownLock);
    });
}

MainWindow::~MainWindow() {
    vb::SetLockWaitListener(nullptr);
    // While the menu still exists: the add-ins take their commands away as they disconnect.
    host_->DisconnectAll();
    // Cleared after DisconnectAll, so the menu still follows the commands the add-ins remove while
    // disconnecting, but no later bar change calls into the destroyed window.
    addInsBar(*vbe_)->setChangedHandler(nullptr);
    if (vbe_->HasActiveVBProject())
        vbe_->ActiveVBProject()->setChangedHandler(nullptr);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open Project..."), QKeySequence::Open, this, &MainWindow::chooseProject);
    file->addAction(QStringLiteral("&Save Project"), QKeySequence::Save, this, [this] { saveProject(); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    addInsMenu_ = menuBar()->addMenu(QStringLiteral("&Add-Ins"));
    addInsMenu_->addAction(QStringLiteral("&Add-In Manager..."), this, &MainWindow::openAddInManager);
    // Only commandActions_ are removed on a rebuild, so the manager entry and this separator stay
    // at the top.
    addInsMenu_->addSeparator();
    addInsBar(*vbe_)->setChangedHandler([this] { rebuildAddInsMenu(); });
    rebuildAddInsMenu();
}

void MainWindow::rebuildAddInsMenu() {
    // A command may take itself away while it runs: its action goes once control is back in the loop.
    for (QAction* action : commandActions_) {
        addInsMenu_->removeAction(action);
        action->deleteLater();
    }
    commandActions_.clear();
    // The controls are numbered from 1 to Count inclusive.
    const auto controls = addInsBar(*vbe_)->Controls();
    for (int32_t i = 1; i <= controls->Count(); ++i) {
        // Held weakly so the action keeps no removed control alive; after removal lock() gives
        // null and a click does nothing.
        const std::weak_ptr<VBIDE::CommandBarControl> control = controls->Item(i);
        QAction* action = addInsMenu_->addAction(controls->Item(i)->Caption());
        connect(action, &QAction::triggered, this, [control] {
            const auto clicked = control.lock();
            // A failing command is reported in a box instead of leaving the slot with an
            // exception.
            try {
                if (clicked)
                    clicked->Execute();
            } catch (const vb::Error& e) {
                vb::MsgBox(e.description(), vb::vbCritical, Title());
            } catch (const std::exception& e) {
                vb::MsgBox(QString::fromLocal8Bit(e.what()), vb::vbCritical, Title());
            }
        });
        commandActions_.append(action);
    }
}

void MainWindow::openAddInManager() {
    AddInManager manager(*host_, this);
    // Modal: the host is changed only through the dialog's accept, before exec returns.
    manager.exec();
}

void MainWindow::chooseProject() {
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open Project"), QString(),
                                                          QStringLiteral("Projects (*.vbp);;All files (*)"));
    // An empty name means the dialog was cancelled.
    if (!fileName.isEmpty())
        openProject(fileName);
}

bool MainWindow::openProject(const QString& fileName) {
    // Unsaved changes are offered first; Cancel or a failed save stops the open.
    if (!offerToSave())
        return false;
    QString error;
    if (!vbe_->OpenProject(fileName, &error)) {
        vb::MsgBox(QStringLiteral("The project \"%1\" could not be opened:\n\n%2").arg(fileName, error),
                   vb::vbCritical, Title());
        return false;
    }
    // Cleared before refresh so no selection from the old project is looked for in the new one.
    components_->clear();
    refresh();
    return true;
}

bool MainWindow::saveProject() {
    // With no project there is nothing to save, which counts as success for offerToSave and
    // closing.
    if (!vbe_->HasActiveVBProject())
        return true;
    const auto project = vbe_->ActiveVBProject();
    QString error;
    if (!project->Save(&error)) {
        vb::MsgBox(QStringLiteral("The project \"%1\" could not be saved:\n\n%2").arg(project->Name(), error),
                   vb::vbCritical, Title());
        return false;
    }
    // Messages from a successful save come as a warning, all in one box.
    if (!project->SaveMessages().isEmpty())
        vb::MsgBox(QStringLiteral("The project \"%1\" was saved:\n\n%2")
                       .arg(project->Name(), project->SaveMessages().join(QStringLiteral("\n\n"))),
                   vb::vbExclamation, Title());
    refresh();
    return true;
}

// The wait holds the event loop, so the status bar is painted at once. A lock this program itself
// holds is not told as another program's.
void MainWindow::showLockWait(const QString& lockFile, int milliseconds, bool waiting, bool ownLock) {
    if (waiting)
        statusBar()->showMessage(
            QStringLiteral("Waiting up to %1 seconds for %2 to finish with %3")
                .arg(milliseconds / 1000.0)
                .arg(ownLock ? QStringLiteral("this program") : QStringLiteral("another program"),
                     QDir::toNativeSeparators(lockFile)));
    else
        statusBar()->clearMessage();
    statusBar()->repaint();
}

void MainWindow::refresh() {
    // The selected component's name is kept so the same component is shown again after the tree is
    // rebuilt.
    const QString current = components_->currentItem() ? components_->currentItem()->text(0) : QString();
    components_->clear();
    problems_->clear();
    if (!vbe_->HasActiveVBProject()) {
        setWindowTitle(Title() + QLatin1Char(' ') + vbe_->Version());
        problemPane_->hide();
        return;
    }
    // Installed on every refresh, so a project opened since the last one is watched too.
    watchProject();
    const auto project = vbe_->ActiveVBProject();
    setWindowTitle(QStringLiteral("%1 - %2 %3").arg(project->Name(), Title(), vbe_->Version()));
    for (const auto& component : project->VBComponents()->items())
        new QTreeWidgetItem(components_, {component->Name(), kindText(component->Type()),
                                          QFileInfo(component->FileName()).fileName()});
    for (const auto& problem : project->LoadProblems())
        problems_->addItem(problem.text());
    problemPane_->setVisible(problems_->count() > 0);
    showComponent(current);
}

void MainWindow::showComponent(const QString& name) {
    // MatchFixedString without MatchCaseSensitive compares without regard to case.
    const auto found = components_->findItems(name, Qt::MatchFixedString);
    QTreeWidgetItem* item = name.isEmpty() || found.isEmpty() ? nullptr : found.first();
    // Selecting the item emits currentItemChanged, which calls this method again; on that second
    // call the item is current and the code below runs once.
    if (components_->currentItem() != item) {
        components_->setCurrentItem(item); // comes back here through the list's signal
        return;
    }
    QString text;
    if (item) {
        for (const auto& component : vbe_->ActiveVBProject()->VBComponents()->items()) {
            if (component->Name() != item->text(0))
                continue;
            const auto module = component->CodeModule();
            // Lines are numbered from 1; a module with no lines leaves the text empty.
            if (module->CountOfLines() > 0)
                text = module->Lines(1, module->CountOfLines());
        }
    }
    // The module text uses CRLF; turned into LF so it compares equal to what the editor returns.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Unchanged text is left alone, so a refresh does not reset the cursor and scroll position.
    if (code_->toPlainText() != text)
        code_->setPlainText(text);
}

// Add-ins change the project behind the window's back (Update Project writes modules from the add-in's
// own window): the list and the code shown follow once the change is done, as control comes back to
// the event loop, so a run of many line edits is shown once.
void MainWindow::watchProject() {
    // A QPointer, since the project may hold the handler after the window is gone.
    vbe_->ActiveVBProject()->setChangedHandler([window = QPointer<MainWindow>(this)] {
        if (window)
            window->projectChanged();
    });
}

void MainWindow::projectChanged() {
    // exchange returns the earlier flag: while a refresh is already queued, further changes only
    // join it, so many edits give one refresh.
    if (std::exchange(refreshPending_, true))
        return;
    // Queued, so the refresh runs once control is back in the event loop, after the add-in's
    // change is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshPending_ = false;
            refresh();
        },
        Qt::QueuedConnection);
}

bool MainWindow::closeAddInWindows() {
    // Collected first, since closing a window changes the top-level list; QPointer because closing
    // one window may delete another.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != this && !ownedBy(widget, this))
            windows.append(widget);
    for (const QPointer<QWidget>& window : windows)
        if (window && window->isVisible() && !window->close())
            return false;
    return true;
}

bool MainWindow::offerToSave() {
    if (!vbe_->HasActiveVBProject() || !vbe_->ActiveVBProject()->IsDirty())
        return true;
    const auto project = vbe_->ActiveVBProject();
    switch (vb::MsgBox(QStringLiteral("Save the changes to the project \"%1\"?").arg(project->Name()),
                       vb::vbYesNoCancel | vb::vbExclamation, Title())) {
    case vb::vbYes:
        // The save's result decides, so a failed save keeps the project open and the window up.
        return saveProject();
    case vb::vbNo:
        return true;
    default:
        // Cancel, or any other answer, stops the action.
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Add-in windows close before the save offer; ignoring the event keeps the main window open.
    if (!closeAddInWindows() || !offerToSave()) {
        event->ignore();
        return;
    }
    // Disconnected here while the menus exist; the destructor's second DisconnectAll then finds
    // nothing connected.
    host_->DisconnectAll();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    // What the window shows is read again whenever the user comes back to it as well.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refresh();
    QMainWindow::changeEvent(event);
}

} // namespace vbenv
