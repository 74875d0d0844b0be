#pragma once
// Access keys that several controls of a window share. Qt hands such a key to one of them in an order
// of its own; the platform moves on, at each press, to the next control that has the key in tab
// order, wrapping round, and a button reached so only takes the focus. Menu titles of the window's
// menu bar and tabs of its tab strips take part as well; a control that keeps no focus of its own
// (a menu, a tab) is remembered, so that the next press moves on from it.
#include <QKeySequence>

class QWidget;

namespace vb::forms {

// Once per application; every form calls it.
void InstallAccessKeyCycling();

// The next control of the window that the access key reaches (a menu title, a tab or a control)
// is activated; false when no control of the window has the key.
bool CycleAccessKey(QWidget* window, const QKeySequence& key);

} // namespace vb::forms
