// The registration tool's main window on the display the probe runs on, brought back as a user brings
// it from behind another program's window: once the main window is shown, another window is shown
// and activated as a pager activates one, then Alt+Tab is pressed and released as a keyboard sends
// them, and the window manager's task switcher is left to choose. Exits 0 once the main window is
// active again at the size its form gives it; 1, with what was seen on standard error and a picture
// of the screen saved as the argument names, when ten seconds pass first; 2 on a wrong start.
#include "REGISTER/frmRegister.h"
#include "platform/forms/MachineServices.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// In the virtual server's keyboard map.
constexpr xcb_keycode_t kAltKey = 64; // Alt_L
constexpr xcb_keycode_t kTabKey = 23; // Tab

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Asks the window manager to activate `window`, as a pager or a click on it does.
void Activate(const QWidget& window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = Atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // from a pager, which a window manager does not hold back
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

// Through the server's input, where the window manager's grab of the keys sees them. Alt is let go
// while Tab is still down, so that the window manager's grab, taken as Tab goes down, holds every key
// to the end: let go after Tab, Alt could reach the window with the focus before the window manager
// takes the keyboard for its switcher, which would then wait for it.
void PressAltTab() {
    const std::pair<uint8_t, xcb_keycode_t> strokes[] = {{XCB_KEY_PRESS, kAltKey},
                                                         {XCB_KEY_PRESS, kTabKey},
                                                         {XCB_KEY_RELEASE, kAltKey},
                                                         {XCB_KEY_RELEASE, kTabKey}};
    for (const auto& [type, key] : strokes)
        xcb_test_fake_input(Connection(), type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(Connection());
}

// Goes on at each window shown and each activation: the main window shown, the other shown and
// activated, Alt+Tab once the other is active, the main window active again.
class TaskSwitch : public QObject {
public:
    TaskSwitch(frmRegister& form, QWidget& other, QString png)
        : form_(form), other_(other), size_(form.size()), png_(std::move(png)) {}

    void Start() {
        form_.show();
        other_.winId();
        for (QObject* watched :
             std::initializer_list<QObject*>{&form_, form_.windowHandle(), &other_, other_.windowHandle()})
            watched->installEventFilter(this);
    }

    bool reached = false;

    void Report() const {
        if (!reached)
            QGuiApplication::primaryScreen()->grabWindow(0).save(png_);
        std::fprintf(stderr,
                     "other window active %d, Alt+Tab sent %d, main window active again %d at %dx%d (its "
                     "form's %dx%d)\n",
                     otherActive_, sent_, backActive_, form_.width(), form_.height(), size_.width(),
                     size_.height());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            Exposed(watched);
        else if (event->type() == QEvent::WindowActivate)
            Activated(watched);
        return false;
    }

private:
    void Exposed(const QObject* watched) {
        if (watched == form_.windowHandle() && !otherShown_) {
            otherShown_ = true;
            other_.show();
        } else if (watched == other_.windowHandle() && !otherAsked_) {
            otherAsked_ = true;
            Activate(other_);
        }
    }

    void Activated(const QObject* watched) {
        if (watched == &other_ && !sent_) {
            otherActive_ = true;
            sent_ = true;
            PressAltTab();
        } else if (watched == &form_ && sent_) {
            backActive_ = true;
            reached = form_.size() == size_;
            QApplication::exit();
        }
    }

    frmRegister& form_;
    QWidget& other_;
    const QSize size_;
    const QString png_;
    bool otherShown_ = false;
    bool otherAsked_ = false;
    bool otherActive_ = false;
    bool sent_ = false;
    bool backActive_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return 2;
    vb::forms::InstallMachineServices();
    frmRegister form;
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(700, 600);
    TaskSwitch watch(form, other, QString::fromLocal8Bit(argv[1]));
    watch.Start();
    QTimer::singleShot(10000, [] { QApplication::exit(); });
    application.exec();
    watch.Report();
    return watch.reached ? 0 : 1;
}
