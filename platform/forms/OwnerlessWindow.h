#pragma once
// X11 keeps a dialog or tool window without an owner above the program's hidden group leader, and a
// window manager may take such a window as modal over every window of the program: it hands the
// focus back to it from the modal windows it opens, which are then never painted and take no key
// while Qt hands the focus on to them again. So a form without an owner is shown as a window of its
// own; a former tool window is still of the utility kind, and stays within the task switcher's reach.
class QWidget;

namespace vb::forms {

// Called as the form is about to be shown.
void StandAloneWithoutOwner(QWidget& form);

} // namespace vb::forms
