#include "platform/forms/TextBox.h"

#include "platform/forms/Keys.h"

#include <QKeyEvent>

namespace vb::forms {

namespace {

// Chords whose edit is not the typing of their character, though they carry one.
bool isEditingChord(const QKeyEvent& event) {
    for (auto chord : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (event.matches(chord))
            return true;
    return false;
}

bool isTypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return text.size() == 1 && text[0] != QChar(0x7f) && !isEditingChord(event);
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!settingText_)
            emit Change();
    });
}

void TextBox::setText(const QString& Text) {
    if (Text == text())
        return;
    settingText_ = true;
    QLineEdit::setText(Text);
    settingText_ = false;
    setCursorPosition(0);
    emit Change();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    emit KeyDown(KeyCode, ShiftStateOf(*event));
    if (!isTypedCharacter(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto typed = static_cast<int16_t>(event->text()[0].unicode());
    int16_t KeyAscii = typed;
    emit KeyPress(KeyAscii);
    if (KeyAscii == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (KeyAscii != 0)
        insert(QString(QChar(char16_t(KeyAscii))));
    event->accept();
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    emit KeyUp(KeyCode, ShiftStateOf(*event));
    QLineEdit::keyReleaseEvent(event);
}

} // namespace vb::forms
