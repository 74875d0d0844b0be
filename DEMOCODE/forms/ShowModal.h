#pragma once
// Every form of the program is shown modally through one routine, so a test can take the user's
// part: its hook receives the form already shown (without a nested event loop) and acts on it; the
// show returns when the hook does, as the platform's modal show returns once the form has closed.
#include <functional>

class QDialog;
class QWidget;

namespace vxdemo {

using ModalHook = std::function<void(QDialog& form)>;

// Null restores the platform's own modal show.
void SetModalHook(ModalHook hook);

// Shows `form` modally with `owner` as its owner (none when null) and returns when it has closed.
void ShowModal(QDialog& form, QWidget* owner);

} // namespace vxdemo
