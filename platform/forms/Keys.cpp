/*
 * Translates Qt keys and modifiers into the platform's key codes and shift bits. Letters, digits
 * and F1 to F16 map by range; other keys are looked up in a table, and a key with no code gives 0.
 * The event overloads pass their key and modifiers to the plain versions, and ShiftStateOf also
 * adds Shift when Qt reports Backtab. IsAltChord compares the event's text, upper-cased, with its
 * key.
 */
#include "platform/forms/Keys.h"

#include <QKeyEvent>
#include <array>

namespace vb::forms {

namespace {

struct KeyRow {
    int qtKey;
    int16_t code;
};

// Keys whose code is not their character; letters, digits and F1 to F16 follow from their ranges.
constexpr std::array<KeyRow, 30> kKeys = {{
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9},   {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},  {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},         {Qt::Key_Pause, 19},  {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},        {Qt::Key_Left, 37},   {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},        {Qt::Key_Select, 41}, {Qt::Key_Print, 42},    {Qt::Key_Execute, 43},
    {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46}, {Qt::Key_Help, 47},     {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Menu, 93},
}};

} // namespace

int16_t KeyCodeOf(int qtKey) {
    // Qt's values for A to Z and 0 to 9 are their upper-case character codes, so each key's value
    // is its platform code as it stands.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<int16_t>(qtKey);
    // F1 to F16 run from 112 upwards: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return static_cast<int16_t>(112 + (qtKey - Qt::Key_F1));
    // A linear search through the table. Tab and Backtab both give 9, so Shift+Tab keeps the code
    // of Tab.
    for (const KeyRow& row : kKeys) {
        if (row.qtKey == qtKey)
            return row.code;
    }
    return 0;
}

int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    int16_t state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        state |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        state |= vbAltMask;
    return state;
}

int16_t KeyCodeOf(const QKeyEvent& event) {
    return KeyCodeOf(event.key());
}

int16_t ShiftStateOf(const QKeyEvent& event) {
    int16_t state = ShiftStateOf(event.modifiers());
    // Qt reports Shift+Tab as its own key; the platform sees Tab with Shift.
    if (event.key() == Qt::Key_Backtab)
        state |= vbShiftMask;
    return state;
}

bool IsAltChord(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::AltModifier))
        return false;
    const QString text = event.text();
    // Alt+V with the text "v" upper-cases to 'V', which equals Qt::Key_V, so it is a chord. An
    // AltGr character differs from its key's value, and empty text fails the size test, so neither
    // is a chord.
    return text.size() == 1 && int(text[0].toUpper().unicode()) == event.key();
}

} // namespace vb::forms
