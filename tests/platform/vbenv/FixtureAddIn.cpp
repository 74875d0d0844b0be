// An add-in library for the environment's tests: it puts one command on the "Add-Ins" bar, whose click
// shows a box and a window, and records every call the environment makes.
#include "FixtureProbe.h"
#include "platform/com/Server.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// A plain window that the click shows. Its `refuse` flag lets the tests make it turn down a close,
// as a user's add-in window might.
class FixtureWindow : public QWidget {
public:
    FixtureWindow() {
        setWindowTitle(QStringLiteral("Fixture Add-In"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("The fixture add-in's window")));
    }
    // Read at each close. Tests change it through setRefuseClose, which only reaches a window that
    // already exists.
    bool refuse = false;

protected:
    // Declining the event keeps the window open. The tests use this to check that a refusing
    // add-in window stops the environment's exit before any save offer.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
};

// Whether the environment's own window is on screen.
bool hostWindowUp() {
    // True when any top-level QMainWindow is visible. OnStartupComplete records this, so the tests
    // can tell whether the environment's window was already up when it was called.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->inherits("QMainWindow") && w->isVisible(); });
}

// The add-in's connection object. OnConnection keeps the VBE, OnStartupComplete adds the button
// and hooks its click, and OnDisconnection removes both. Every call is appended to calls_ for the
// tests to read through FixtureProbe.
class FixtureConnect : public vb::Object, public VBIDE::IDTExtensibility, public FixtureProbe {
public:
    // window_ is a QPointer, so a window already destroyed elsewhere reads as null here and the
    // delete does nothing.
    ~FixtureConnect() override { delete window_; }
    QString TypeName() const override { return QStringLiteral("FixtureConnect"); }

    void OnConnection(std::shared_ptr<VBIDE::VBE> VBInst, VBIDE::ConnectMode ConnectMode,
                      std::shared_ptr<VBIDE::AddIn>, std::vector<vb::Variant>& custom) override {
        // The mode is written as its integer value. The tests expect "OnConnection 1" for an
        // add-in enabled at start and "OnConnection 0" for one connected from the Add-In Manager.
        calls_.append(QStringLiteral("OnConnection %1").arg(static_cast<int>(ConnectMode)));
        vbe_ = std::move(VBInst);
        // When connected at startup, the environment calls OnStartupComplete later itself. Any
        // later connection runs it here, so the button is added either way. That is why the
        // manager case records OnConnection and OnStartupComplete back to back.
        if (ConnectMode != VBIDE::ConnectMode::Startup)
            OnStartupComplete(custom);
    }
    void OnDisconnection(VBIDE::DisconnectMode RemoveMode, std::vector<vb::Variant>&) override {
        calls_.append(QStringLiteral("OnDisconnection %1").arg(static_cast<int>(RemoveMode)));
        // Deleting the control takes the button off the Add-Ins bar, so its menu command
        // disappears after disconnection.
        if (control_)
            control_->Delete();
        control_.reset();
        // Dropping events_ ends the click handler, which captures a raw `this`.
        events_.reset();
    }
    void OnStartupComplete(std::vector<vb::Variant>&) override {
        calls_.append(hostWindowUp() ? QStringLiteral("OnStartupComplete, window up")
                                     : QStringLiteral("OnStartupComplete"));
        // Needs vbe_ from OnConnection, so this must not run before it. It also needs the
        // environment to have a bar named "Add-Ins".
        control_ =
            vbe_->CommandBars()->Item(QStringLiteral("Add-Ins"))->Controls()->Add(VBIDE::ControlType::Button);
        control_->setCaption(QStringLiteral(VX_FIXTURE_ADDIN_CAPTION));
        // events_ must stay held for clicks to arrive. It lives until OnDisconnection resets it.
        events_ = vbe_->Events()->CommandBarEvents(control_);
        events_->setClickHandler([this](const auto&, bool&, bool&) { click(); });
    }
    void OnAddInsUpdate(std::vector<vb::Variant>&) override {
        calls_.append(QStringLiteral("OnAddInsUpdate"));
    }

    QStringList Calls() const override { return calls_; }
    QWidget* Window() const override { return window_; }
    void setRefuseClose(bool refuse) override {
        if (window_)
            window_->refuse = refuse;
    }

private:
    // "Click" is recorded before the box is shown. The box goes through vb::MsgBox, so the
    // environment's message box service sees its prompt. The window is made on the first click and
    // reused afterwards; a new one is made only if the QPointer has gone null.
    void click() {
        calls_.append(QStringLiteral("Click"));
        vb::MsgBox(QStringLiteral("The fixture add-in was clicked in version %1").arg(vbe_->Version()));
        if (!window_)
            window_ = new FixtureWindow;
        window_->show();
    }

    QStringList calls_;
    std::shared_ptr<VBIDE::VBE> vbe_;
    std::shared_ptr<VBIDE::CommandBarControl> control_;
    std::shared_ptr<VBIDE::CommandBarEvents> events_;
    QPointer<FixtureWindow> window_;
};

// An add-in that fails to connect.
class ThrowingConnect : public vb::Object, public VBIDE::IDTExtensibility {
public:
    QString TypeName() const override { return QStringLiteral("ThrowingConnect"); }
    void OnConnection(std::shared_ptr<VBIDE::VBE>, VBIDE::ConnectMode, std::shared_ptr<VBIDE::AddIn>,
                      std::vector<vb::Variant>&) override {
        // The message text surfaces in the environment's report of a failure in OnConnection.
        throw vb::Error(vb::ObjectErrorBase + 1, QStringLiteral("Fixture"),
                        QStringLiteral(VX_FIXTURE_THROWING_TEXT));
    }
    void OnDisconnection(VBIDE::DisconnectMode, std::vector<vb::Variant>&) override {}
    void OnStartupComplete(std::vector<vb::Variant>&) override {}
    void OnAddInsUpdate(std::vector<vb::Variant>&) override {}
};

// Maps each ProgID and CLSID to a description and a factory, and each factory call makes a fresh
// object. The description is the text the Add-In Manager lists, as "Fixture add-in
// (Fixture.AddIn)".
vb::com::Server server({
    {QStringLiteral(VX_FIXTURE_ADDIN_PROGID), QStringLiteral(VX_FIXTURE_ADDIN_CLSID),
     QStringLiteral("Fixture add-in"), [] { return std::make_shared<FixtureConnect>(); }},
    {QStringLiteral(VX_FIXTURE_THROWING_PROGID), QStringLiteral(VX_FIXTURE_THROWING_CLSID),
     QStringLiteral("Throwing add-in"), [] { return std::make_shared<ThrowingConnect>(); }},
});

} // namespace

// Exports `server` as this library's COM entry points, which is what the test's registration call
// finds.
VX_COM_SERVER_EXPORTS(server)
