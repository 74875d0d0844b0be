// The add-in's connection: connect modes against the stored setting, the menu command, the window it
// opens, the setting stored at disconnection, module data started once per object, and a window
// closed by the user read afresh at the next click.
#include "HostTest.h"

#include "addin/host/Connect.h"
#include "platform/forms/Settings.h"

#include <QDir>
#include <QFile>

namespace {

// Section and key of the stored display setting, kept in the settings file named by
// Connect::Title; StoreSetting and StoredSetting both go through them.
const QString kSection = QStringLiteral("Microsoft Visual Basic AddIns");
const QString kKey = QStringLiteral("DisplayOnConnect mfrmMain");

// Fixture for the connection tests; every test connects to the environment the base fixture
// provides, through ConnectIn.
class ConnectTest : public hosttest::HostTest {
protected:
    // Controls of the "Add-Ins" command bar; the tests count them to see whether the add-in's
    // single menu command exists: 0 before connection and after disconnection, 1 while connected.
    std::shared_ptr<VBIDE::CommandBarControls> AddInsControls() const {
        return vbe->CommandBars()->Item(QStringLiteral("Add-Ins"))->Controls();
    }

    // Deletes the settings file first, so each case starts with nothing stored; a null value
    // leaves the setting missing.
    void StoreSetting(const char* value) {
        QFile::remove(vb::forms::SettingsFile(Connect::Title));
        if (value)
            vb::forms::SaveSetting(Connect::Title, kSection, kKey, QLatin1String(value));
    }

    // Gives "missing" when nothing is stored, so a test can tell a setting never written from a
    // stored "0".
    QString StoredSetting() const {
        return vb::forms::GetSetting(Connect::Title, kSection, kKey, QStringLiteral("missing"));
    }

    // Each connection is handed a fresh AddIn object and the fixture's empty custom vector.
    void ConnectIn(Connect& connect, VBIDE::ConnectMode mode) {
        connect.OnConnection(
            vbe, mode, std::make_shared<VBIDE::AddIn>(QStringLiteral("Vexlane.Connect"), QString()), custom);
    }

    // Checks both Qt's visibility and the window's own IsVisible flag, so a window counts as shown
    // only when the two agree.
    static bool Shown(const Connect& connect) {
        return connect.MainWindow() && connect.MainWindow()->isVisible() && connect.MainWindow()->IsVisible;
    }

    // Empty custom-argument vector passed to every connection and disconnection call.
    std::vector<vb::Variant> custom;
};

TEST_F(ConnectTest, ModesAgainstTheSettingGiveTheMenuCommandAndTheWindow) {
    // In AfterStartup and Startup modes only the exact text "1" shows the window: "0", a missing
    // setting and "01" do not. External mode shows it whatever is stored.
    const struct {
        VBIDE::ConnectMode mode;
        const char* setting;
        bool shown;
    } cases[] = {
        {VBIDE::ConnectMode::AfterStartup, "0", false},     {VBIDE::ConnectMode::AfterStartup, "1", true},
        {VBIDE::ConnectMode::AfterStartup, nullptr, false}, {VBIDE::ConnectMode::AfterStartup, "01", false},
        {VBIDE::ConnectMode::Startup, "0", false},          {VBIDE::ConnectMode::Startup, "1", true},
        {VBIDE::ConnectMode::Startup, nullptr, false},      {VBIDE::ConnectMode::Startup, "01", false},
        {VBIDE::ConnectMode::External, "0", true},          {VBIDE::ConnectMode::External, "1", true},
        {VBIDE::ConnectMode::External, nullptr, true},      {VBIDE::ConnectMode::External, "01", true},
    };
    // Use count before any connection; a connected object adds one and its destruction takes it
    // back off, which the checks after the inner block rely on.
    const int32_t base = modVexlaneMain::ModuleDataUseCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1, setting %2")
                         .arg(static_cast<int>(c.mode))
                         .arg(c.setting ? QLatin1String(c.setting) : QLatin1String("missing"))
                         .toStdString());
        // Stored before connecting, because the connection reads the setting.
        StoreSetting(c.setting);
        {
            // Made inside an inner block so that its destruction at the block's end can be checked
            // against the base count.
            auto connect = std::make_shared<Connect>();
            ConnectIn(*connect, c.mode);
            EXPECT_EQ(modVexlaneMain::ModuleDataUseCount(), base + 1);
            // Startup mode leaves the menu and the window for OnStartupComplete, which the test
            // then calls so the rest of the checks run the same as in the other modes.
            if (c.mode == VBIDE::ConnectMode::Startup) {
                // The environment is still starting: nothing on the menu, no window yet.
                EXPECT_EQ(AddInsControls()->Count(), 0);
                EXPECT_EQ(connect->MainWindow(), nullptr);
                connect->OnStartupComplete(custom);
            }
            ASSERT_EQ(AddInsControls()->Count(), 1);
            EXPECT_EQ(AddInsControls()->Item(1)->Caption(),
                      QStringLiteral("&Vexlane - Class Code Generator"));
            EXPECT_EQ(Shown(*connect), c.shown);

            // Connecting an object that is already connected must add neither a second use of the
            // module data nor a second menu control.
            ConnectIn(*connect, c.mode);
            EXPECT_EQ(modVexlaneMain::ModuleDataUseCount(), base + 1)
                << "a second connection changes nothing";
            EXPECT_EQ(AddInsControls()->Count(), 1);
            connect->OnDisconnection(VBIDE::DisconnectMode::UserClosed, custom);
            EXPECT_EQ(AddInsControls()->Count(), 0);
        }
        // The count returns to base only once the object is gone, so the module data lives as long
        // as the object, not as long as its connection.
        EXPECT_EQ(modVexlaneMain::ModuleDataUseCount(), base);
    }
    // None of the twelve cases shows a message box.
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectTest, DisconnectionStoresWhetherTheWindowWasOpen) {
    // Starts with no stored setting, connects in the given mode, runs act on the connection,
    // disconnects as at host shutdown, and returns what was stored.
    const auto disconnectAfter = [&](VBIDE::ConnectMode mode, const std::function<void(Connect&)>& act) {
        StoreSetting(nullptr);
        auto connect = std::make_shared<Connect>();
        ConnectIn(*connect, mode);
        act(*connect);
        connect->OnDisconnection(VBIDE::DisconnectMode::HostShutdown, custom);
        return StoredSetting();
    };
    // External shows the window, so "1" is stored; closing it first stores "0"; AfterStartup with
    // no setting keeps it hidden, so "0"; Startup without OnStartupComplete makes no window and
    // stores nothing.
    EXPECT_EQ(disconnectAfter(VBIDE::ConnectMode::External, [](Connect&) {}), QStringLiteral("1"));
    EXPECT_EQ(disconnectAfter(VBIDE::ConnectMode::External, [](Connect& c) { c.MainWindow()->close(); }),
              QStringLiteral("0"));
    EXPECT_EQ(disconnectAfter(VBIDE::ConnectMode::AfterStartup, [](Connect&) {}), QStringLiteral("0"));
    EXPECT_EQ(disconnectAfter(VBIDE::ConnectMode::Startup, [](Connect&) {}), QStringLiteral("missing"))
        << "no window was ever made";
}

// Storing the setting is the last step of disconnecting and may fail (here a folder stands where
// the settings file goes): the failure is ignored and the add-in is disconnected all the same.
TEST_F(ConnectTest, DisconnectionIgnoresASettingThatCannotBeStored) {
    StoreSetting(nullptr);
    // A folder at the settings file's path makes the save at disconnection fail.
    ASSERT_TRUE(QDir().mkdir(vb::forms::SettingsFile(Connect::Title)));
    auto connect = std::make_shared<Connect>();
    ConnectIn(*connect, VBIDE::ConnectMode::External);
    // Disconnection must complete without throwing and without a message box, leaving no menu
    // control.
    EXPECT_NO_THROW(connect->OnDisconnection(VBIDE::DisconnectMode::HostShutdown, custom));
    EXPECT_FALSE(connect->MenuControl());
    EXPECT_TRUE(boxes->shown().empty());
    // A later connection on the same object must work again, which shows the failed save did not
    // leave it half-connected.
    ConnectIn(*connect, VBIDE::ConnectMode::AfterStartup);
    EXPECT_TRUE(connect->MenuControl()) << "the add-in was released, so it connects again";
    // The folder is removed so later tests can write the settings file.
    QDir().rmdir(vb::forms::SettingsFile(Connect::Title));
}

// Disconnecting and connecting the same object again must start the module data only once: the
// count stays at base + 1 and ends at base when the object is destroyed.
TEST_F(ConnectTest, AReconnectedObjectStartsTheModuleDataOnce) {
    const int32_t base = modVexlaneMain::ModuleDataUseCount();
    {
        auto connect = std::make_shared<Connect>();
        ConnectIn(*connect, VBIDE::ConnectMode::AfterStartup);
        connect->OnDisconnection(VBIDE::DisconnectMode::UserClosed, custom);
        ConnectIn(*connect, VBIDE::ConnectMode::AfterStartup);
        EXPECT_EQ(modVexlaneMain::ModuleDataUseCount(), base + 1);
        EXPECT_EQ(AddInsControls()->Count(), 1);
    }
    EXPECT_EQ(modVexlaneMain::ModuleDataUseCount(), base);
}

TEST_F(ConnectTest, TheCommandOpensTheWindowAndAfterTheUserClosedItReadsTheProjectAgain) {
    auto connect = std::make_shared<Connect>();
    ConnectIn(*connect, VBIDE::ConnectMode::AfterStartup);
    // AfterStartup with no stored "1" makes the window but leaves it hidden until the command
    // runs.
    frmMain* window = connect->MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    // Execute's result is the CancelDefault value, which the command does not set.
    EXPECT_FALSE(AddInsControls()->Item(1)->Execute()) << "CancelDefault is left as it was";
    EXPECT_TRUE(Shown(*connect));
    // The command hands the window the environment and a weak reference back to its Connect.
    EXPECT_EQ(window->VBInstance, vbe);
    EXPECT_EQ(window->Connect.lock(), connect);
    // Kept to check that a click on a window already open does not replace the model.
    const auto model = window->Components();

    // A click on a window that is open loads nothing again.
    AddInsControls()->Item(1)->Execute();
    EXPECT_EQ(window->Components(), model);

    // Closing clears IsVisible and drops VBInstance, which is why the next click must set the
    // window up again.
    window->close();
    EXPECT_FALSE(window->IsVisible);
    EXPECT_EQ(window->VBInstance, nullptr);
    // A class added in the environment while the window is closed must show up after the next
    // click, under the Not_Vexlane top node, as its only child.
    auto added = vbe->ActiveVBProject()->VBComponents()->Add(VBIDE::ComponentType::ClassModule);
    added->setName(QStringLiteral("CLater"));
    AddInsControls()->Item(1)->Execute();
    EXPECT_EQ(connect->MainWindow(), window) << "the window object outlives its loads";
    EXPECT_TRUE(Shown(*connect));
    EXPECT_EQ(hosttest::ChildTexts(hosttest::TopNode(window->TreeView1, QStringLiteral("Not_Vexlane"))),
              QStringList{QStringLiteral("CLater")});
    // Exactly one message box appears over the whole test, with the title checked below.
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Title, QStringLiteral("Vexlane Code Generator"));
}

// The window open under the environment's, which the user clicked last, comes back at the command.
TEST_F(ConnectTest, TheCommandBringsAnOpenWindowBackToTheFront) {
    auto connect = std::make_shared<Connect>();
    ConnectIn(*connect, VBIDE::ConnectMode::AfterStartup);
    AddInsControls()->Item(1)->Execute();
    frmMain* window = connect->MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A plain widget takes the active window away from the add-in's window before the second
    // click.
    QWidget environment;
    environment.show();
    environment.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&environment));
    // The command on an open but inactive window must make it the active window again.
    AddInsControls()->Item(1)->Execute();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::activeWindow(), window);
}

TEST_F(ConnectTest, MenuItemsThatCannotBeMadeAreReportedAndStartUpGoesOn) {
    StoreSetting("1");
    auto connect = std::make_shared<Connect>();
    // With no environment and no AddIn object, the menu items cannot be made; a critical box
    // reports it and the stored "1" still shows the window.
    connect->OnConnection(nullptr, VBIDE::ConnectMode::AfterStartup, nullptr, custom);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Unable to create necessary menu items"));
    EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbCritical);
    EXPECT_TRUE(Shown(*connect));
}

} // namespace
