#pragma once
// Keys as the forms' KeyDown and KeyUp events give them: the platform's key codes and a shift state
// of bits (1 Shift, 2 Ctrl, 4 Alt).
#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace vb::forms {

inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

inline constexpr int16_t vbKeyBack = 8;
inline constexpr int16_t vbKeyTab = 9;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyEscape = 27;
inline constexpr int16_t vbKeyInsert = 45;
inline constexpr int16_t vbKeyDelete = 46;

// The key code of a Qt key; 0 for a key the platform has no code for. Shift+Tab (Qt's Backtab) is
// the Tab key with Shift held.
int16_t KeyCodeOf(int qtKey);
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

// Both, from an event.
int16_t KeyCodeOf(const QKeyEvent& event);
int16_t ShiftStateOf(const QKeyEvent& event);

// A key pressed with Alt that carries its own character (Alt+V comes with the text "v"): an access
// key, which no text field types. A character that a layout types with Alt held (AltGr) is not one.
bool IsAltChord(const QKeyEvent& event);

} // namespace vb::forms
