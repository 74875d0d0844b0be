#pragma once
// The platform's text box with its key events. For each key press: KeyDown(KeyCode, Shift), then,
// for a typed character, KeyPress(KeyAscii), then the edit. KeyPress takes the character by
// reference: 0 swallows the key, another value inserts that character instead.
// A change that no typed character makes (Delete, a key without text, a paste by Ctrl+V,
// Shift+Insert or the context menu, cut, undo, composed input-method text) raises no KeyPress: its
// Change arrives un-keyed.
// A character key pressed with Alt is an access key: the window's control with that key takes it;
// when none has it, the box raises KeyDown and beeps, with no KeyPress and no edit, as every text
// field does (TextFields.h). Characters that a layout types with Alt held (AltGr) are typed.
// Change follows every change of the text, by the user or by code, once and after it is stored;
// setting the text it already has raises nothing. A text set by code leaves the caret at the start,
// as the platform does, before Change is raised.
// MaxLength (0: no limit) stops the user's typing and pasting at that many characters; a text set by
// code is never cut. DataChanged turns True at every change of the text.
#include <QLineEdit>
#include <cstdint>

namespace vb::forms {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString& Text);
    int32_t SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    // A negative start or length raises 380; one past the end stops at the end.
    void setSelStart(int32_t SelStart);
    int32_t SelLength() const { return selectionLength(); }
    void setSelLength(int32_t SelLength);
    QString SelText() const { return selectedText(); }
    void setSelText(const QString& SelText) { insert(SelText); }
    int32_t MaxLength() const { return maxLength_; }
    void setMaxLength(int32_t MaxLength);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool Locked) { setReadOnly(Locked); }
    bool DataChanged() const { return dataChanged_; }
    void setDataChanged(bool DataChanged) { dataChanged_ = DataChanged; }

signals:
    void Change();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    class Limit;

    bool settingText_ = false;
    bool dataChanged_ = false;
    int32_t maxLength_ = 0;
    // The length before the edit being checked: an edit may not make a text grow past MaxLength.
    qsizetype length_ = 0;
};

} // namespace vb::forms
