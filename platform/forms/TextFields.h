#pragma once
// One key rule for every text field the system shows: the platform's text boxes, the plain Qt line
// and text edits of the editors, spin boxes, editable combo boxes and the fields of Qt's own dialogs
// (the input box among them). An Alt chord (IsAltChord) never types: the window's access keys and
// menus take it before the field sees it, and a chord that reaches the field beeps and is dropped.
// A character a layout types with Alt held (AltGr) is typed.
// The rule is installed for the whole application as it starts, so a field added later keeps it with
// no code of its own. The platform's boxes raise KeyDown first and then apply the rule themselves.

class QKeyEvent;

namespace vb::forms {

// True for an Alt chord, which it beeps at and accepts: the caller types nothing.
bool RefuseAltChord(QKeyEvent& event);

} // namespace vb::forms
