/*
 * Builds the platform's text box on QLineEdit. A key press raises KeyDown, then KeyPress for a
 * typed character, and the handler's KeyAscii decides whether QLineEdit edits, nothing happens, or
 * another character goes in. The textChanged connection keeps length_ current for the Limit
 * validator and raises Change unless setText is storing. Every Change sets DataChanged.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/Keys.h"
#include "platform/forms/TextFields.h"
#include "platform/runtime/VBError.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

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

[[noreturn]] void invalidPropertyValue(const QString& property) {
    throw vb::Error(380, property, QStringLiteral("Invalid property value"));
}

} // namespace

// QLineEdit's own maximum would cut a text set by code; this refuses only growth by the user.
class TextBox::Limit : public QValidator {
public:
    explicit Limit(TextBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int&) const override {
        const qsizetype limit = box_->maxLength_;
        // The edit is refused only when a limit is set and the text would exceed both the limit
        // and its old length. With MaxLength 5 and 8 characters set by code, deleting to 7 passes
        // and typing to 9 fails.
        return limit > 0 && input.size() > limit && input.size() > box_->length_ ? Invalid : Acceptable;
    }

private:
    TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        length_ = text().size();
        if (!settingText_)
            emit Change();
    });
    connect(this, &TextBox::Change, this, [this] { dataChanged_ = true; });
}

void TextBox::setSelStart(int32_t SelStart) {
    if (SelStart < 0)
        invalidPropertyValue(QStringLiteral("SelStart"));
    setCursorPosition(SelStart);
}

void TextBox::setSelLength(int32_t SelLength) {
    if (SelLength < 0)
        invalidPropertyValue(QStringLiteral("SelLength"));
    const int32_t start = SelStart();
    // The selection is cut to the text after the start: with 10 characters, start 7 and length 5,
    // 3 are selected.
    setSelection(start, std::min<int32_t>(SelLength, int32_t(text().size()) - start));
}

void TextBox::setMaxLength(int32_t MaxLength) {
    if (MaxLength < 0)
        invalidPropertyValue(QStringLiteral("MaxLength"));
    maxLength_ = MaxLength;
    // One validator serves every later limit, since it reads maxLength_ at each check.
    if (!validator())
        setValidator(new Limit(this));
}

void TextBox::setText(const QString& Text) {
    if (Text == text())
        return;
    length_ = Text.size();
    // settingText_ stops textChanged from raising Change, so the single Change comes after the
    // caret is at 0.
    settingText_ = true;
    QLineEdit::setText(Text);
    settingText_ = false;
    setCursorPosition(0);
    emit Change();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    emit KeyDown(KeyCode, ShiftStateOf(*event));
    // An Alt chord is refused only after KeyDown, so the handler still sees it.
    if (RefuseAltChord(*event))
        return;
    if (!isTypedCharacter(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto typed = static_cast<int16_t>(event->text()[0].unicode());
    int16_t KeyAscii = typed;
    emit KeyPress(KeyAscii);
    // An unchanged KeyAscii lets QLineEdit edit. Zero drops the key, and another value inserts
    // that character instead: 65 inserts "A".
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
