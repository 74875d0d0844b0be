#include "platform/forms/MultiLineTextBox.h"

#include "platform/forms/Keys.h"
#include "platform/forms/TextFields.h"
#include "platform/runtime/VBError.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <limits>

namespace vb::forms {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

[[noreturn]] void invalidPropertyValue(const QString& property) {
    throw vb::Error(380, property, QStringLiteral("Invalid property value"));
}

// CR LF is replaced first: "a\r\nb\rc" gives "a\nb\nc", while a lone CR first would turn each CR
// LF into two breaks.
QString toDocument(QString text) {
    text.replace(kLineBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString toPlatform(QString text) {
    // selectedText gives breaks as U+2029 paragraph separators, which also become CR LF.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), kLineBreak);
    return text;
}

bool isEditingChord(const QKeyEvent& event) {
    for (auto chord : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (event.matches(chord))
            return true;
    return false;
}

// The character a key types, as KeyAscii; 0 for a key that types none.
int16_t typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return 13;
    const QString text = event.text();
    // Keys typing nothing, several characters or DEL, and the paste, cut, undo and redo chords
    // give 0, and the base widget handles them.
    if (text.size() != 1 || text[0] == QChar(0x7f) || isEditingChord(event))
        return 0;
    return static_cast<int16_t>(text[0].unicode());
}

bool isInsertion(int16_t KeyAscii) {
    // Only Enter (13) and printable codes are inserted. Other control codes are left to the
    // widget.
    return KeyAscii == 13 || KeyAscii >= 32;
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // settingText_ silences the document's own change during setText, which then emits Change
    // once.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            emit Change();
    });
    connect(this, &MultiLineTextBox::Change, this, [this] { dataChanged_ = true; });
}

QString MultiLineTextBox::Text() const {
    return toPlatform(toPlainText());
}

void MultiLineTextBox::setText(const QString& Text) {
    // Setting the same text raises no Change and leaves the cursor in place.
    if (Text == this->Text())
        return;
    settingText_ = true;
    setPlainText(toDocument(Text));
    settingText_ = false;
    moveCursor(QTextCursor::Start);
    emit Change();
}

int32_t MultiLineTextBox::platformPosition(int documentPosition) const {
    const QString text = toPlainText().left(documentPosition);
    // In "ab\nc|d", document position 4 takes "ab\nc": 4 characters and 1 break, so 5, matching
    // "ab\r\nc".
    return int32_t(text.size() + text.count(QLatin1Char('\n')));
}

int MultiLineTextBox::documentPosition(int32_t platformPosition) const {
    const QString text = toPlainText();
    int32_t counted = 0;
    int position = 0;
    // The inverse: in "ab\ncd", platform 3 (between CR and LF) passes the break and gives 3,
    // before 'c'. Positions past the end stop at the text's size.
    while (position < text.size() && counted < platformPosition) {
        counted += text[position] == QLatin1Char('\n') ? 2 : 1;
        ++position;
    }
    return position;
}

int32_t MultiLineTextBox::SelStart() const {
    return platformPosition(textCursor().selectionStart());
}

void MultiLineTextBox::setSelStart(int32_t SelStart) {
    if (SelStart < 0)
        invalidPropertyValue(QStringLiteral("SelStart"));
    QTextCursor cursor = textCursor();
    cursor.setPosition(documentPosition(SelStart));
    setTextCursor(cursor);
}

int32_t MultiLineTextBox::SelLength() const {
    return int32_t(SelText().size());
}

void MultiLineTextBox::setSelLength(int32_t SelLength) {
    if (SelLength < 0)
        invalidPropertyValue(QStringLiteral("SelLength"));
    const int32_t start = SelStart();
    // Capping keeps SelStart + SelLength within int32; an end beyond the text stops at its end.
    const int64_t end = std::min<int64_t>(int64_t(start) + SelLength, std::numeric_limits<int32_t>::max());
    QTextCursor cursor = textCursor();
    cursor.setPosition(documentPosition(start));
    cursor.setPosition(documentPosition(int32_t(end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString MultiLineTextBox::SelText() const {
    return toPlatform(textCursor().selectedText());
}

void MultiLineTextBox::setSelText(const QString& SelText) {
    textCursor().insertText(toDocument(SelText));
}

void MultiLineTextBox::setMaxLength(int32_t MaxLength) {
    if (MaxLength < 0)
        invalidPropertyValue(QStringLiteral("MaxLength"));
    maxLength_ = MaxLength;
}

qsizetype MultiLineTextBox::room() const {
    if (maxLength_ == 0)
        return std::numeric_limits<qsizetype>::max();
    // The selection is subtracted because the insertion replaces it. With MaxLength 10 and 8
    // characters, 3 of them selected, 10 - 5 = 5 fit.
    return std::max<qsizetype>(0, maxLength_ - (Text().size() - SelLength()));
}

// Whole line breaks only: a break that does not fit is left out with the rest.
void MultiLineTextBox::insertLimited(const QString& platformText) {
    QString text = platformText;
    const qsizetype fits = room();
    if (text.size() > fits) {
        text.truncate(fits);
        // With room for 3, "ab\r\n" truncates to "ab\r" and loses the CR too.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
    }
    if (!text.isEmpty())
        textCursor().insertText(toDocument(text));
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    emit KeyDown(KeyCode, ShiftStateOf(*event));
    if (RefuseAltChord(*event))
        return;
    const int16_t typed = typedCharacter(*event);
    // Arrows, Delete and editing chords reach the widget without KeyPress.
    if (typed == 0) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    int16_t KeyAscii = typed;
    // A handler may change KeyAscii: 0 swallows the key, and another value is inserted in its
    // place.
    emit KeyPress(KeyAscii);
    event->accept();
    if (KeyAscii == 0 || isReadOnly())
        return;
    if (!isInsertion(KeyAscii)) {
        // A control code left as typed gets the widget's own handling; one a handler substituted
        // is dropped.
        if (KeyAscii == typed)
            QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Enter inserts CR LF, two characters against MaxLength, as one break in the document.
    insertLimited(KeyAscii == 13 ? kLineBreak : QString(QChar(char16_t(KeyAscii))));
}

void MultiLineTextBox::keyReleaseEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    emit KeyUp(KeyCode, ShiftStateOf(*event));
    QPlainTextEdit::keyReleaseEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
    // Pasted text is brought to CR LF so MaxLength counts its breaks as two. When the box is
    // locked, or the source has no text, nothing is inserted.
    if (source->hasText() && !isReadOnly())
        insertLimited(toPlatform(toDocument(source->text())));
}

} // namespace vb::forms
