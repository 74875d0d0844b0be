// A modal window opened from a main window of one of the programs, on the display the probe runs on,
// as a user meets it: `register`, the registration tool's Browse from its chooser; `demo`, the
// demonstration's first demonstration from its menu. Once the nested window is up and active, keys
// are sent one by one to the window that holds the display's keyboard focus, as a keyboard sends
// them, each once the one before has come and the focus is on the nested window. Exits 0
// once the nested window has been painted and has taken every key; 1, with what was seen on standard
// error, when ten seconds pass first (if its loop gets to see that); 2 on a wrong argument.
#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/ShowModal.h"
#include "DEMOCODE/forms/frmDemo0.h"
#include "REGISTER/frmAction.h"
#include "REGISTER/frmRegister.h"
#include "platform/forms/MachineServices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kKeys = 6;
constexpr xcb_keycode_t kShiftKey = 50; // Shift_L in the virtual server's keyboard map

// Sends a press and a release to the window that has the keyboard focus of the display, as a keyboard
// does, once that is `window`: false, sending nothing, while it is another.
bool SendKeyToFocus(xcb_window_t window) {
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool there = focus && focus->focus == window;
    free(focus);
    if (!there)
        return false;
    for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = kShiftKey;
        key.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        key.event = window;
        key.same_screen = 1;
        xcb_send_event(connection, 0, XCB_SEND_EVENT_DEST_ITEM_FOCUS,
                       XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE, reinterpret_cast<const char*>(&key));
    }
    xcb_flush(connection);
    return true;
}

// Watches for the nested window: counts its paints and the keys it takes, and sends the keys one by
// one once it is active.
class NestedWatch : public QObject {
public:
    explicit NestedWatch(std::function<bool(QWidget*)> isNested) : isNested_(std::move(isNested)) {
        qApp->installEventFilter(this);
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
        poll_.start();
        deadline_.setRemainingTime(10000);
    }

    int paints = 0;
    int keys = 0;
    int sent = 0;
    bool active = false;
    bool done = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!nested_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != nested_)
            return false;
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::KeyPress &&
                 watched == (QApplication::focusWidget() ? QApplication::focusWidget() : nested_.data()))
            ++keys;
        return false;
    }

private:
    void Look() {
        if (!nested_) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || !isNested_(modal))
                return;
            nested_ = modal;
        }
        active = active || (nested_->windowHandle() && nested_->windowHandle()->isActive());
        done = paints > 0 && keys >= kKeys;
        if (done || deadline_.hasExpired()) {
            poll_.stop();
            nested_->close();
            QTimer::singleShot(0, [] { QApplication::exit(); });
            return;
        }
        // Each key once the one before has come and the focus is on the window.
        if (active && sent < kKeys && keys >= sent && SendKeyToFocus(xcb_window_t(nested_->winId())))
            ++sent;
    }

    std::function<bool(QWidget*)> isNested_;
    QPointer<QWidget> nested_;
    QTimer poll_;
    QDeadlineTimer deadline_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return 2;
    vb::forms::InstallMachineServices();
    const QByteArray which = argv[1];
    std::unique_ptr<NestedWatch> watch;
    if (which == "register") {
        watch = std::make_unique<NestedWatch>([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
        frmRegister form;
        form.show();
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (!form.Chooser()) {
                form.Command1[0]->click();
            } else if (form.Chooser()->isVisible()) {
                chooser.stop();
                form.Chooser()->Command1->click();
            }
        });
        chooser.start(20);
        application.exec();
    } else if (which == "demo") {
        watch = std::make_unique<NestedWatch>([](QWidget* w) { return qobject_cast<frmDemo0*>(w) != nullptr; });
        FrmMainDemo menu;
        if (!menu.LoadReporting())
            return 1;
        QTimer::singleShot(0, [&menu] { menu.Command1[0]->click(); });
        vxdemo::ShowModal(menu, nullptr);
    } else {
        return 2;
    }
    std::fprintf(stderr, "%s: nested window active %d, painted %d times, %d of %d keys taken (%d sent)\n",
                 which.constData(), watch->active, watch->paints, watch->keys, kKeys, watch->sent);
    return watch->done ? 0 : 1;
}
