// The environment offscreen: a project opened, its components listed, and an add-in library
// registered and enabled in a machine folder of the test's own, loaded, connected, clicked and
// disconnected. The program itself on a virtual X server with a window manager, where the machine
// has them.
#include "FixtureProbe.h"
#include "platform/com/ClassRegistry.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/TextFile.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/ide/VBProject.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"
#include "platform/vbenv/AddInManager.h"
#include "platform/vbenv/CodePage.h"
#include "platform/vbenv/Startup.h"
#include "tests/support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a comparison against expected bytes
// fails rather than throws.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. If the file cannot be opened nothing is written and nothing is
// reported.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Creates the picture folder on every call so that any test can save first. Each file is named
// after `name`, for example "vbenv_sample.png".
void savePng(QWidget* window, const QString& name) {
    QDir().mkpath(QStringLiteral(VX_PNG_DIR));
    window->grab().save(QStringLiteral(VX_PNG_DIR "/") + name + QStringLiteral(".png"));
}

// Only top-level items are read, which is enough for the flat component list.
QStringList columnTexts(const QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(column));
    return texts;
}

// Matches the text exactly, ampersand included, so the caption macro is looked up as written.
// Returns null when absent, which the tests use to check that a command was removed.
QAction* menuAction(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The messages a status bar shows when it is painted: what a user sees of it, which a status bar in
// a window not shown yet never is. `seen` hears each as it is painted.
class PaintedStatus : public QObject {
public:
    explicit PaintedStatus(std::function<void()> seen) : seen_(std::move(seen)) {}

    QStringList messages;

    // Returning false lets the status bar paint as usual. A message is taken only when the bar
    // paints with a non-empty message, so a bar that is never shown never records one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (const auto* bar = qobject_cast<QStatusBar*>(watched);
                bar && !bar->currentMessage().isEmpty()) {
                messages.append(bar->currentMessage());
                seen_();
            }
        return false;
    }

private:
    std::function<void()> seen_;
};

// Until a byte comes on `fd` or `bound` passes.
void awaitByte(int fd, const QDeadlineTimer& bound) {
    // Waits once on the read end. It returns on a byte, on timeout, or on any poll error other
    // than an interruption.
    pollfd ready{fd, POLLIN, 0};
    // An interrupted poll is retried with the time still left on `bound`. Once `bound` has
    // expired, the remaining time is 0 and poll returns at once.
    while (::poll(&ready, 1, int(bound.remainingTime())) < 0 && errno == EINTR) {
    }
}

// A lock held by another program (a child, which ends once it lets it go) or, `here`, by this program
// itself (another of its locks) until the test has seen the wait it causes and lets it go, however
// long the program took to begin that wait. A wait never seen is let go well within the longest wait,
// so that the waiter still takes the lock and the test says what it saw instead.
class HeldUntilSeen {
public:
    // If either pipe cannot be made, `held` stays false and the test's QVERIFY fails rather than
    // waiting. The `seen_` pipe is made before the fork so the parent's letGo reaches the child.
    explicit HeldUntilSeen(const QString& lockFile, bool here = false) {
        if (::pipe2(seen_, O_CLOEXEC) != 0)
            return;
        // Four fifths of the save's longest wait; for example, a wait of 10000 ms gives 8000. The
        // lock is therefore let go before the waiter gives up.
        const QDeadlineTimer bound(VBIDE::kSaveLockWait * 4 / 5);
        if (here) {
            // The lock is taken through a second FileLock in this process, so the program sees a
            // lock held by itself. A thread releases it when letGo writes or when `bound` passes.
            lock_ = std::make_unique<vb::FileLock>(lockFile);
            held = lock_->Take(0);
            release_ = std::thread([this, bound] {
                awaitByte(seen_[0], bound);
                lock_.reset();
            });
            return;
        }
        // The child reports through `ready` whether it took the lock. The parent's blocking read
        // means `held` is settled, and the lock is already held, before the constructor returns.
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            {
                // The child's lock is freed when `other` leaves this scope, which happens before
                // _exit. _exit ends the child without running the parent's exit handlers or static
                // destructors.
                vb::FileLock other(lockFile);
                const char taken = other.Take(0) ? 'h' : 'n';
                (void)!::write(ready[1], &taken, 1);
                awaitByte(seen_[0], bound);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char taken = 0;
        // A failed fork gives -1, so `held` stays false and no thread is started.
        held = child > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'h';
        ::close(ready[0]);
        if (child > 0)
            release_ = std::thread([child] { ::waitpid(child, nullptr, 0); });
    }
    HeldUntilSeen(const HeldUntilSeen&) = delete;
    HeldUntilSeen& operator=(const HeldUntilSeen&) = delete;
    ~HeldUntilSeen() {
        // letGo comes first so that a holder still waiting stops at once instead of running out
        // its bound before the join.
        letGo();
        if (release_.joinable())
            release_.join();
        for (const int end : seen_)
            if (end >= 0)
                ::close(end);
    }

    // Writes at most one byte, so repeated calls from a status-message slot are harmless.
    void letGo() {
        if (seen_[1] >= 0 && !letGo_)
            letGo_ = ::write(seen_[1], "s", 1) == 1;
    }

    bool held = false;

private:
    int seen_[2] = {-1, -1};
    bool letGo_ = false;
    std::unique_ptr<vb::FileLock> lock_;
    std::thread release_;
};

// What a screen with a black root shows of the windows on it, within the bounds of all that is not
// black: a window shown but never painted is black inside its frame; one painted is light, with text
// in shades of grey (the frame's title is drawn on a colour), its status bar's along its foot.
struct Shades {
    explicit Shades(const QImage& screen) {
        // First pass: the smallest rectangle covering every non-black pixel, which spans all the
        // windows on the black root.
        QRect drawn;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if ((screen.pixel(x, y) & 0xFFFFFF) != 0)
                    drawn |= QRect(x, y, 1, 1);
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x) {
                const QRgb pixel = screen.pixel(x, y);
                black += (pixel & 0xFFFFFF) == 0;
                // Grey means equal red, green and blue in 1..127. Pure black and the light window
                // background are excluded.
                const bool grey = qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) &&
                                  qRed(pixel) > 0 && qRed(pixel) < 128;
                text += grey;
                // The foot is the bottom 40 rows of that rectangle, where the status bar's text
                // lies.
                statusText += grey && y > drawn.bottom() - 40;
            }
        // Stays 0 when the screen is all black, because `drawn` is then empty.
        all = qsizetype(drawn.width()) * drawn.height();
    }
    // For example, a 400×300 rectangle has 120000 pixels, so it counts as painted only with fewer
    // than 12000 black pixels, over 200 grey ones and over 100 of those in the foot.
    bool painted() const { return all > 0 && black < all / 10 && text > 200 && statusText > 100; }
    QString describe() const {
        return QStringLiteral("%1 of the %2 pixels of the windows black, %3 of grey text, %4 of them along "
                              "the foot")
            .arg(black)
            .arg(all)
            .arg(text)
            .arg(statusText);
    }

    qsizetype black = 0;
    qsizetype text = 0;
    qsizetype statusText = 0;
    qsizetype all = 0;
};

} // namespace

class TestVbenv : public QObject {
    Q_OBJECT

private:
    // A fresh temporary folder per test: init makes it and cleanup removes it.
    std::unique_ptr<QTemporaryDir> folder_;
    std::shared_ptr<vb::ScriptedMessageBoxService> boxes_;

    QString path(const QString& relative) const { return folder_->filePath(relative); }
    QString sample() const { return path(QStringLiteral("Sample/Sample.vbp")); }

    // Writes an add-in list that enables or disables the fixture by `value`. For example, "1"
    // gives "Fixture.AddIn=1".
    void enableFixture(const char* value) {
        writeBytes(path(QStringLiteral("machine/VBADDIN.INI")),
                   QByteArray("[Add-Ins32]\r\n" VX_FIXTURE_ADDIN_PROGID "=") + value + "\r\n");
    }

    // Logs the reason for a failed start so that a failing QVERIFY(window) shows it.
    std::unique_ptr<vbenv::MainWindow> start(const QStringList& arguments) {
        QString error;
        auto window = vbenv::Start(arguments, &error);
        if (!window)
            qWarning("%s", qPrintable(error));
        return window;
    }

    // Null when the fixture is not connected, or when the object found does not implement
    // FixtureProbe.
    static std::shared_ptr<FixtureProbe> probe(vbenv::MainWindow& window) {
        return std::dynamic_pointer_cast<FixtureProbe>(
            window.AddIns().Object(QStringLiteral(VX_FIXTURE_ADDIN_PROGID)));
    }

    QStringList prompts() const {
        QStringList texts;
        for (const auto& shown : boxes_->shown())
            texts.append(shown.Prompt);
        return texts;
    }

private slots:
    // Points VX_MACHINE at the test's own machine folder and copies the sample project into the
    // temporary folder. It registers the fixture library, then installs a scripted box service
    // that records each prompt instead of showing it.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        qputenv("VX_MACHINE", path(QStringLiteral("machine")).toLocal8Bit());
        QDir().mkpath(path(QStringLiteral("Sample")));
        const QDir source(QStringLiteral(VX_SOURCE_DIR "/examples/Sample"));
        for (const QString& file : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(file), path(QStringLiteral("Sample/")) + file));
        const auto registered = vb::com::ClassRegistry::Instance().CallRegistration(
            QStringLiteral(VX_FIXTURE_ADDIN_LIBRARY), false);
        QCOMPARE(registered.Outcome, vb::com::RegistrationOutcome::Done);
        boxes_ = std::make_shared<vb::ScriptedMessageBoxService>();
        vb::SetMessageBoxService(boxes_);
    }

    void cleanup() {
        // Undone in reverse order, so no later test sees this one's box service or machine folder.
        vb::SetMessageBoxService(nullptr);
        qunsetenv("VX_MACHINE");
        folder_.reset();
    }

    void opensTheProjectAndShowsAModulesCode() {
        auto window = start({sample()});
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sample - vbenv 6.00"));
        QCOMPARE(columnTexts(window->componentList(), 0),
                 (QStringList{QStringLiteral("frmCustomers"), QStringLiteral("modMain"),
                              QStringLiteral("CCustomer")}));
        QCOMPARE(
            columnTexts(window->componentList(), 1),
            (QStringList{QStringLiteral("Form"), QStringLiteral("Module"), QStringLiteral("Class Module")}));
        // A project that loads without problems keeps the problem list hidden.
        QVERIFY(!window->problemList()->isVisibleTo(window.get()));

        const QTreeWidgetItem* item = window->componentList()->topLevelItem(1);
        // Clicks the second row, modMain. Its code is shown without the Attribute lines that the
        // file on disk holds.
        QTest::mouseClick(window->componentList()->viewport(), Qt::LeftButton, {},
                          window->componentList()->visualItemRect(item).center());
        QVERIFY(window->codeView()->toPlainText().startsWith(
            QStringLiteral("Option Explicit\n\nPublic Customers")));
        QVERIFY(!window->codeView()->toPlainText().contains(QStringLiteral("Attribute VB_Name")));
        savePng(window.get(), QStringLiteral("vbenv_sample"));
        QVERIFY(boxes_->shown().empty());
    }

    void listsLoadProblemsAndReportsAProjectThatDoesNotOpen() {
        // Removing a file the project names produces exactly one load problem, and the list then
        // shows.
        QVERIFY(QFile::remove(path(QStringLiteral("Sample/CCustomer.cls"))));
        auto window = start({sample()});
        QVERIFY(window);
        QCOMPARE(window->problemList()->count(), 1);
        QVERIFY(window->problemList()->item(0)->text().contains(QStringLiteral("CCustomer.cls")));
        QVERIFY(window->problemList()->isVisibleTo(window.get()));
        savePng(window.get(), QStringLiteral("vbenv_load_problems"));

        // A project that does not exist still gives a window, with no project and one box naming
        // the path.
        auto none = start({path(QStringLiteral("Missing.vbp"))});
        QVERIFY(none);
        QVERIFY(!none->VBE()->HasActiveVBProject());
        QCOMPARE(none->windowTitle(), QStringLiteral("vbenv 6.00"));
        QCOMPARE(boxes_->shown().size(), size_t(1));
        QVERIFY(boxes_->shown()[0].Prompt.startsWith(QStringLiteral("The project \"%1\" could not be opened:")
                                                         .arg(path(QStringLiteral("Missing.vbp")))));
        QCOMPARE(boxes_->shown()[0].Title, QStringLiteral("vbenv"));
    }

    void commandLineOptions() {
        auto five = start({QStringLiteral("--vb5"), QStringLiteral("--codepage"), QStringLiteral("1253")});
        QVERIFY(five);
        QCOMPARE(five->VBE()->Version(), QStringLiteral("5.00"));
        QCOMPARE(vbenv::CodePageOverride(), std::optional<int32_t>(1253));
        QCOMPARE(vb::Machine::AnsiCodePage(), std::optional<int32_t>(1253));
        // The code page override persists across the process, so it is cleared before the next
        // start and the next test.
        vb::Machine::SetAnsiCodePageOverride(std::nullopt);
        QCOMPARE(start({})->VBE()->Version(), QStringLiteral("6.00"));

        // Each list must make Start fail with a message: a non-number, zero, 1200, a missing
        // value, an unknown option, or two projects.
        const QStringList wrong[] = {
            {QStringLiteral("--codepage"), QStringLiteral("greek")},
            {QStringLiteral("--codepage"), QStringLiteral("0")},
            {QStringLiteral("--codepage"), QStringLiteral("1200")},
            {QStringLiteral("--codepage")},
            {QStringLiteral("--vb4")},
            {sample(), sample()},
        };
        for (const QStringList& arguments : wrong) {
            QString error;
            QVERIFY2(!vbenv::Start(arguments, &error), qPrintable(arguments.join(' ')));
            QVERIFY(!error.isEmpty());
        }
    }

    void anEnabledAddInIsConnectedAtStartAndItsCommandReachesIt() {
        enableFixture("1");
        auto window = start({sample()});
        QVERIFY(window);
        const auto fixture = probe(*window);
        QVERIFY(fixture);
        // The mode for a connection at start, then OnStartupComplete once the main window is
        // shown.
        QCOMPARE(fixture->Calls(), (QStringList{QStringLiteral("OnConnection 1"),
                                                QStringLiteral("OnStartupComplete, window up")}));
        QAction* command = menuAction(window->addInsMenu(), QStringLiteral(VX_FIXTURE_ADDIN_CAPTION));
        QVERIFY(command);
        // The popup only serves the picture and is hidden before the command is triggered.
        window->addInsMenu()->popup(window->mapToGlobal(QPoint(40, 20)));
        savePng(window->addInsMenu(), QStringLiteral("vbenv_addins_menu"));
        window->addInsMenu()->hide();

        command->trigger();
        QCOMPARE(fixture->Calls().last(), QStringLiteral("Click"));
        // The box the add-in library raised went through this program's box service.
        QCOMPARE(prompts(), QStringList{QStringLiteral("The fixture add-in was clicked in version 6.00")});
        QVERIFY(fixture->Window() && fixture->Window()->isVisible());
        savePng(window.get(), QStringLiteral("vbenv_with_addin"));
    }

    void exitClosesTheAddInsWindowsOffersToSaveThenDisconnects() {
        enableFixture("1");
        auto window = start({sample()});
        QVERIFY(window);
        const auto fixture = probe(*window);
        QVERIFY(fixture);
        // Opens the add-in's window so that the exit has one to close. The click's box is then
        // cleared so that only the exit's prompts are counted.
        menuAction(window->addInsMenu(), QStringLiteral(VX_FIXTURE_ADDIN_CAPTION))->trigger();
        boxes_->clear();
        const QByteArray moduleBytes = readBytes(path(QStringLiteral("Sample/modMain.bas")));
        // The change makes the project dirty, so the exit offers to save.
        window->VBE()
            ->ActiveVBProject()
            ->VBComponents()
            ->Item(QStringLiteral("modMain"))
            ->CodeModule()
            ->InsertLines(1, QStringLiteral("' changed"));

        fixture->setRefuseClose(true);
        QVERIFY(!window->close());
        QVERIFY(fixture->Window()->isVisible());
        QVERIFY2(boxes_->shown().empty(), "a refusing add-in window stops the exit before the save offer");

        fixture->setRefuseClose(false);
        // Cancel at the save offer stops the exit after the add-in's window has already closed.
        // The add-in stays connected.
        boxes_->QueueAnswer(vb::vbCancel);
        QVERIFY(!window->close());
        QVERIFY(!fixture->Window()->isVisible());
        QCOMPARE(prompts(), QStringList{QStringLiteral("Save the changes to the project \"Sample\"?")});
        QVERIFY(!fixture->Calls().contains(QStringLiteral("OnDisconnection 0")));

        // No lets the exit finish without saving, so the module file keeps its old bytes.
        boxes_->QueueAnswer(vb::vbNo);
        QVERIFY(window->close());
        QCOMPARE(fixture->Calls().last(), QStringLiteral("OnDisconnection 0"));
        QVERIFY(!window->AddIns().Object(QStringLiteral(VX_FIXTURE_ADDIN_PROGID)));
        // A count of 1 means only the test's own pointer still holds the add-in.
        QCOMPARE(fixture.use_count(), 1L); // the environment released the add-in
        QVERIFY(!menuAction(window->addInsMenu(), QStringLiteral(VX_FIXTURE_ADDIN_CAPTION)));
        QCOMPARE(readBytes(path(QStringLiteral("Sample/modMain.bas"))), moduleBytes);
    }

    void theAddInManagerConnectsAndDisconnects() {
        enableFixture("0");
        auto window = start({sample()});
        QVERIFY(window);
        QVERIFY(!probe(*window));
        QVERIFY(!menuAction(window->addInsMenu(), QStringLiteral(VX_FIXTURE_ADDIN_CAPTION)));

        // Opens an Add-In Manager on the window's add-ins, sets the one row's check box and
        // presses `button`. The manager is destroyed when the lambda returns.
        auto choose = [&](Qt::CheckState state, QDialogButtonBox::StandardButton button) {
            vbenv::AddInManager manager(window->AddIns(), window.get());
            manager.show();
            QCOMPARE(manager.list()->count(), 1);
            QCOMPARE(manager.list()->item(0)->text(),
                     QStringLiteral("Fixture add-in  (" VX_FIXTURE_ADDIN_PROGID ")"));
            manager.list()->item(0)->setCheckState(state);
            savePng(&manager, QStringLiteral("vbenv_addin_manager"));
            QTest::mouseClick(manager.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
        };

        // Cancel discards the check, so nothing connects.
        choose(Qt::Checked, QDialogButtonBox::Cancel);
        QVERIFY(!probe(*window));
        choose(Qt::Checked, QDialogButtonBox::Ok);
        const auto fixture = probe(*window);
        QVERIFY(fixture);
        // Connected from the manager: mode 0, OnStartupComplete from inside OnConnection, then
        // OnAddInsUpdate.
        QCOMPARE(fixture->Calls(), (QStringList{QStringLiteral("OnConnection 0"),
                                                QStringLiteral("OnStartupComplete, window up"),
                                                QStringLiteral("OnAddInsUpdate")}));
        QVERIFY(menuAction(window->addInsMenu(), QStringLiteral(VX_FIXTURE_ADDIN_CAPTION)));

        choose(Qt::Unchecked, QDialogButtonBox::Ok);
        QCOMPARE(fixture->Calls().last(), QStringLiteral("OnDisconnection 1"));
        QVERIFY(!probe(*window));
        QVERIFY(!menuAction(window->addInsMenu(), QStringLiteral(VX_FIXTURE_ADDIN_CAPTION)));
        QVERIFY(boxes_->shown().empty());
    }

    void addInsThatFailAreReportedAndLeftUnconnected() {
        // One ProgID that is not registered and one add-in whose OnConnection throws.
        writeBytes(path(QStringLiteral("machine/VBADDIN.INI")),
                   "[Add-Ins32]\r\nMissing.AddIn=1\r\n" VX_FIXTURE_THROWING_PROGID "=1\r\n");
        auto window = start({sample()});
        QVERIFY(window);
        QCOMPARE(
            prompts(),
            (QStringList{
                QStringLiteral(
                    "The add-in \"Missing.AddIn\" could not be loaded:\n\nMissing.AddIn is not registered"),
                QStringLiteral("The add-in \"" VX_FIXTURE_THROWING_PROGID
                               "\" failed in OnConnection:\n\n" VX_FIXTURE_THROWING_TEXT)}));
        for (const auto& box : boxes_->shown())
            QCOMPARE(box.Title, QStringLiteral("vbenv"));
        QCOMPARE(window->AddIns().Entries().size(), size_t(2));
        // Neither entry is marked to connect or holds an object after its failure.
        for (const auto& entry : window->AddIns().Entries()) {
            QVERIFY(!entry.AddIn->Connect());
            QVERIFY(!entry.Object);
        }
        QVERIFY(window->close());
    }

    // An add-in changes the project from its own window, with the environment's window inactive: the
    // list and the code shown follow as soon as control is back in the event loop.
    void theWindowFollowsTheProjectsChangesAtOnce() {
        auto window = start({sample()});
        QVERIFY(window);
        // Lets the window finish its start-up events before the changes are made.
        QCoreApplication::processEvents();
        window->showComponent(QStringLiteral("modMain"));
        const auto project = window->VBE()->ActiveVBProject();
        const auto module = project->VBComponents()->Item(QStringLiteral("modMain"))->CodeModule();
        module->InsertLines(2, QStringLiteral("' written by an add-in"));
        project->VBComponents()->Add(VBIDE::ComponentType::StdModule)->setName(QStringLiteral("modAdded"));
        project->VBComponents()
            ->Item(QStringLiteral("CCustomer"))
            ->setDescription(QStringLiteral("Customers"));
        // The changes are made through the object model alone. A single turn of the event loop
        // must carry them to the list and the code view.
        QCoreApplication::processEvents();
        QCOMPARE(columnTexts(window->componentList(), 0),
                 (QStringList{QStringLiteral("frmCustomers"), QStringLiteral("modMain"),
                              QStringLiteral("CCustomer"), QStringLiteral("modAdded")}));
        // Adding a component keeps the current row on modMain.
        QCOMPARE(window->componentList()->currentItem()->text(0), QStringLiteral("modMain"));
        QVERIFY(window->codeView()->toPlainText().contains(QStringLiteral("\n' written by an add-in\n")));
        savePng(window.get(), QStringLiteral("vbenv_followed"));
    }

    void saveWritesTheChangedModule() {
        auto window = start({sample()});
        QVERIFY(window);
        window->VBE()
            ->ActiveVBProject()
            ->VBComponents()
            ->Item(QStringLiteral("modMain"))
            ->CodeModule()
            ->InsertLines(2, QStringLiteral("' saved by the test"));
        // Looks for the command in the menu bar's first menu.
        QAction* save =
            menuAction(window->menuBar()->actions().first()->menu(), QStringLiteral("&Save Project"));
        QVERIFY(save);
        save->trigger();
        QVERIFY(
            readBytes(path(QStringLiteral("Sample/modMain.bas")))
                .startsWith("Attribute VB_Name = \"modMain\"\r\nOption Explicit\r\n' saved by the test\r\n"));
        QVERIFY(!window->VBE()->ActiveVBProject()->IsDirty());
    }

    // Another program saved modMain since the window read it: the window's save writes its own text and
    // tells the user where the other program's text is kept.
    void aSaveOverAnotherProgramsSaveSaysWhereItsTextIsKept() {
        auto window = start({sample()});
        QVERIFY(window);
        QString error;
        // A second, independent VBProject on the same files. Its save changes modMain.bas behind
        // the window's back.
        const auto other = VBIDE::VBProject::Open(sample(), &error);
        QVERIFY2(other, qPrintable(error));
        other->VBComponents()
            ->Item(QStringLiteral("modMain"))
            ->CodeModule()
            ->InsertLines(2, QStringLiteral("' saved by another program"));
        QVERIFY2(other->Save(&error), qPrintable(error));
        const QByteArray othersText = readBytes(path(QStringLiteral("Sample/modMain.bas")));
        window->VBE()
            ->ActiveVBProject()
            ->VBComponents()
            ->Item(QStringLiteral("modMain"))
            ->CodeModule()
            ->InsertLines(2, QStringLiteral("' saved by the window"));
        QVERIFY(window->saveProject());
        const QString said =
            QStringLiteral("The project \"Sample\" was saved:\n\nmodMain.bas was changed since "
                           "this program read it (by another program); its text before this "
                           "save is kept in ");
        QCOMPARE(prompts().size(), qsizetype(1));
        QVERIFY2(prompts()[0].startsWith(said), qPrintable(prompts()[0]));
        // The prompt ends with a path relative to the Sample folder, and the file there must hold
        // the other program's text.
        QCOMPARE(readBytes(path(QStringLiteral("Sample/")) + prompts()[0].mid(said.size())), othersText);
    }

    // A save that must wait for another program's save of the project says so in the status bar, with
    // the lock it waits for, until it has the lock. A lock this program itself holds is told as its own.
    void aSaveWaitingForTheLockShowsWhatItWaitsFor_data() {
        QTest::addColumn<bool>("here");
        QTest::addColumn<QString>("waiting");
        QTest::newRow("held by another program")
            << false << QStringLiteral("Waiting up to 10 seconds for another program to finish with ");
        QTest::newRow("held by this program")
            << true << QStringLiteral("Waiting up to 10 seconds for this program to finish with ");
    }
    void aSaveWaitingForTheLockShowsWhatItWaitsFor() {
        QFETCH(bool, here);
        QFETCH(QString, waiting);
        auto window = start({sample()});
        QVERIFY(window);
        const QString lockFile = VBIDE::SaveLockFor(sample());
        // `here` selects whether a child process or this process holds the lock.
        HeldUntilSeen other(lockFile, here);
        QVERIFY(other.held);
        QStringList shown;
        // The first non-empty message releases the lock, so the save takes it at once. The
        // expected messages are the wait, then an empty one when it is cleared.
        connect(window->statusBar(), &QStatusBar::messageChanged, this,
                [&shown, &other](const QString& message) {
                    shown.append(message);
                    if (!message.isEmpty())
                        other.letGo();
                });
        window->VBE()
            ->ActiveVBProject()
            ->VBComponents()
            ->Item(QStringLiteral("modMain"))
            ->CodeModule()
            ->InsertLines(2, QStringLiteral("' saved after the wait"));
        QVERIFY(window->saveProject());
        QCOMPARE(shown, (QStringList{waiting + QDir::toNativeSeparators(lockFile), QString()}));
    }

    // A project named at start whose lock another program holds: the window is up while the open
    // waits, so the wait is painted in its status bar, and the project opens once the lock is free.
    void aProjectNamedAtStartShowsItsWaitInTheWindow() {
        const QString lockFile = VBIDE::SaveLockFor(sample());
        HeldUntilSeen other(lockFile);
        QVERIFY(other.held);
        // Installed across Start because the window is shown and painted inside Start, while the
        // open waits.
        PaintedStatus painted([&other] { other.letGo(); });
        qApp->installEventFilter(&painted);
        auto window = start({sample()});
        qApp->removeEventFilter(&painted);
        QVERIFY(window);
        QVERIFY(window->VBE()->HasActiveVBProject());
        QVERIFY2(painted.messages.contains(QStringLiteral("Waiting up to 10 seconds for another program to "
                                                          "finish with ") +
                                           QDir::toNativeSeparators(lockFile)),
                 qPrintable(painted.messages.join(QLatin1Char('|'))));
    }

    // The program on a display with a window manager, its project's lock held by another program: the
    // manager frames the window at once, and its inside, menu and status bar with the wait, is painted
    // while the open waits, instead of a black frame until the open gives up.
    void aProjectNamedAtStartIsWaitedForInAPaintedWindowOnADisplay() {
        // Skipped where the machine lacks a virtual X server or window manager.
        testsupport::VirtualDisplay display(QStringLiteral(VX_SCREEN_PROBE_PROGRAM));
        if (!display.missing.isEmpty())
            QSKIP(qPrintable(display.missing));
        QVERIFY2(display.failure.isEmpty(), qPrintable(display.failure));
        // Held by this test process, so the separately started program waits on it.
        vb::FileLock other(VBIDE::SaveLockFor(sample()));
        QVERIFY(other.Take(0));
        QProcess vbenv;
        vbenv.setProcessEnvironment(display.environment());
        vbenv.start(QStringLiteral(VX_VBENV_PROGRAM), {sample()});
        QVERIFY(vbenv.waitForStarted());
        // Well within the open's wait of ten seconds, which handles no events.
        const QDeadlineTimer deadline(7000);
        const QString png = QStringLiteral(VX_PNG_DIR "/vbenv-waiting-on-a-display.png");
        QDir().mkpath(QStringLiteral(VX_PNG_DIR));
        Shades shown{display.grab(png)};
        // Grabs the screen again until the window looks painted or the deadline passes.
        while (!shown.painted() && !deadline.hasExpired())
            shown = Shades(display.grab(png));
        // Killed rather than waited for, since it would otherwise open the project once its wait
        // ends.
        vbenv.kill();
        vbenv.waitForFinished();
        QVERIFY2(shown.painted(), qPrintable(shown.describe() + QStringLiteral(", in ") + png));
    }
};

// Creates the application and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TestVbenv)
#include "test_vbenv.moc"
