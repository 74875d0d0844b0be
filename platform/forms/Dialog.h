#pragma once
// The base of the system's dialogs: a loadable form (Form.h) with the outcome flag Cancel, default
// and cancel buttons, one rule for what Escape and a close by the window manager do, and an optional
// key preview that shows the form every key before its controls.
// Modal use: exec() with the owner as parent. Tests call open() instead, which shows the dialog
// modally and returns at once.
#include "platform/forms/Form.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

namespace vb::forms {

class Dialog : public Form<QDialog> {
    Q_OBJECT
public:
    // What Escape and the window manager's close do: run CancelHandler() (the cancel button's click
    // when there is one), nothing at all, or click a named button.
    enum class CloseAction { CancelHandler, Nothing, Button };

    explicit Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    bool Cancel() const { return cancel_; }
    void setCancel(bool Cancel) { cancel_ = Cancel; }

    // Enter clicks the default button (unless another button has the focus).
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);
    void SetCloseAction(CloseAction action, QPushButton* button = nullptr);

    // With key preview, Form_KeyDown sees each key press first; a KeyCode set to 0 consumes the key.
    void SetKeyPreview(bool KeyPreview);

    void reject() override;

protected:
    // The cancel button's work when the dialog has no cancel button of its own: hide.
    virtual void CancelHandler() { hide(); }
    virtual void Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
        (void)KeyCode;
        (void)Shift;
    }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCloseAction();

    bool cancel_ = true;
    bool keyPreview_ = false;
    bool forwarding_ = false;
    CloseAction closeAction_ = CloseAction::CancelHandler;
    QPointer<QPushButton> cancelButton_;
    QPointer<QPushButton> closeButton_;
};

} // namespace vb::forms
