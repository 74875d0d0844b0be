#include "platform/forms/Dialog.h"

#include "platform/forms/Keys.h"

#include <QKeyEvent>

namespace vb::forms {

Dialog::Dialog(QWidget* parent, Qt::WindowFlags flags) : Form<QDialog>(parent, flags) {}

void Dialog::SetDefaultButton(QPushButton* button) {
    for (QPushButton* other : findChildren<QPushButton*>())
        other->setDefault(false);
    button->setDefault(true);
}

void Dialog::SetCancelButton(QPushButton* button) {
    cancelButton_ = button;
}

void Dialog::SetCloseAction(CloseAction action, QPushButton* button) {
    closeAction_ = action;
    closeButton_ = button;
}

void Dialog::SetKeyPreview(bool KeyPreview) {
    if (KeyPreview == keyPreview_)
        return;
    keyPreview_ = KeyPreview;
    if (KeyPreview)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Dialog::runCloseAction() {
    switch (closeAction_) {
    case CloseAction::CancelHandler:
        if (cancelButton_)
            cancelButton_->click();
        else
            CancelHandler();
        break;
    case CloseAction::Button:
        if (closeButton_)
            closeButton_->click();
        break;
    case CloseAction::Nothing:
        break;
    }
}

// QDialog's Escape.
void Dialog::reject() {
    runCloseAction();
}

// The system's own code closes a dialog by hiding or unloading it, so a close event is the user's
// close from the window manager.
void Dialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    runCloseAction();
}

// The form sees the key first. A key it leaves is sent on as a fresh event to the control it was
// meant for, so the form is not shown it again while it passes up to the control's parents. A key
// the platform has no code for (punctuation, "_") is no key the form can name, so it goes on to the
// control untouched, with the character it types.
bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (forwarding_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int16_t KeyCode = KeyCodeOf(*key);
    if (KeyCode == 0)
        return false;
    Form_KeyDown(KeyCode, ShiftStateOf(*key));
    if (KeyCode != 0) {
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        forwarding_ = true;
        QApplication::sendEvent(widget, &copy);
        forwarding_ = false;
    }
    return true;
}

} // namespace vb::forms
