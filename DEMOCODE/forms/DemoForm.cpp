/*
 * Gives the forms their shared setup: window flags for a fixed border with an optional close box,
 * a load wrapper that shows a vb::Error in a critical message box and returns false, and centring
 * on the screen's available area when a form is shown.
 */
#include "DEMOCODE/forms/DemoForm.h"

#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"

#include <QScreen>

namespace vxdemo {

Qt::WindowFlags FixedDialogFlags(bool closeBox) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

DemoForm::DemoForm(bool centred, Qt::WindowFlags flags) : Dialog(nullptr, flags), centred_(centred) {}

bool DemoForm::LoadReporting() {
    try {
        Load();
        return true;
    } catch (const vb::Error& error) {
        vb::MsgBox(error.description(), vb::vbCritical);
        return false;
    }
}

void DemoForm::showEvent(QShowEvent* event) {
    if (centred_) {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    Dialog::showEvent(event);
}

} // namespace vxdemo
