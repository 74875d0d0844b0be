#include "platform/forms/OwnerlessWindow.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace vb::forms {

namespace {

const char* const kToolWindow = "vbToolWindowWithoutOwner";

#if QT_CONFIG(xcb)
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}
#endif

// A window manager reads the type as the window is mapped. Qt writes a plain window's type as it makes
// the window, and carries no type asked of the form after its flags changed, so the type is written
// here, at every show. The utility type keeps the window in the window manager's task switcher, where
// the skip-taskbar state would take it out, and not modal over the program, as the dialog type is.
void ShowAsUtility(QWidget& form) {
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto window = xcb_window_t(form.winId());
    const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t utility = Atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY");
    if (type == XCB_ATOM_NONE || utility == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32, 1, &utility);
    xcb_flush(connection);
#else
    (void)form;
#endif
}

} // namespace

void StandAloneWithoutOwner(QWidget& form) {
    const Qt::WindowType type = form.windowType();
    if (!form.parentWidget() && (type == Qt::Dialog || type == Qt::Tool)) {
        form.setProperty(kToolWindow, type == Qt::Tool);
        form.setWindowFlags((form.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    }
    if (!form.parentWidget() && form.property(kToolWindow).toBool())
        ShowAsUtility(form);
}

} // namespace vb::forms
