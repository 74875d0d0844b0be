#pragma once
// The platform's text box with its key events. For each key press: KeyDown(KeyCode, Shift), then,
// for a typed character, KeyPress(KeyAscii), then the edit. KeyPress takes the character by
// reference: 0 swallows the key, another value inserts that character instead.
// A change that no typed character makes (Delete, a key without text, a paste by Ctrl+V,
// Shift+Insert or the context menu, cut, undo, composed input-method text) raises no KeyPress: its
// Change arrives un-keyed.
// Change follows every change of the text, by the user or by code, once and after it is stored;
// setting the text it already has raises nothing. A text set by code leaves the caret at the start,
// as the platform does, before Change is raised.
#include <QLineEdit>
#include <cstdint>

namespace vb::forms {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString& Text);
    int32_t SelStart() const { return cursorPosition(); }
    void setSelStart(int32_t SelStart) { setCursorPosition(SelStart); }

signals:
    void Change();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool settingText_ = false;
};

} // namespace vb::forms
