#pragma once
// The filtering text box behind every name and value field of the editor dialogs. It filters what
// the user types by the kind of text the field holds (TypeOfText): a refused key beeps and is
// dropped. A change that no typed key made (set by code, pasted, deleted) is checked whole and
// emptied with a beep when refused.
//
// Kinds: -2 identifier that may end in the placeholder mark "?", -1 identifier, 2 Integer, 3 Long,
// 4 Single, 5 Double, 6 Currency, 7 Date, 8 String (the default; 0, 1 and 17 act alike), 9 Object,
// 11 Boolean, 12 Variant.
//
// The rules are pure functions of the kind, the text, the caret, the key and the flags, so they are
// tested as a table; the control applies them to the text box.
#include "platform/forms/TextBox.h"
#include "platform/runtime/StdFont.h"

#include <QWidget>
#include <cstdint>

class TextBoxHookCtrl : public QWidget {
    Q_OBJECT
public:
    // What a rule decides about the text after a key: accept it, refuse it, or accept it cut to the
    // 31 characters an identifier may have.
    enum class Verdict { Accept, Refuse, Cut };

    struct Field {
        int32_t TypeOfText = 8;
        bool PositiveOnly = false;
        bool NegativeOnly = false;
        bool OverWrite = false;
    };

    static constexpr int32_t kIdentifierLength = 31;

    // 10, 13 to 16, below -2 and above 17 become 12; every other code stays.
    static int32_t NormaliseTypeOfText(int32_t nType);
    // The text after the key sKey at caret nCaret (0 before the first character): inserted, or with
    // OverWrite replacing the character after the caret.
    static QString TextAfterInsert(const QString& sText, int32_t nCaret, const QString& sKey,
                                   bool bOverWrite);
    // A typed character at the caret.
    static Verdict FilterKeyAscii(const Field& field, const QString& sText, int32_t nCaret, QChar cKey);
    // A text that changed without a typed key, checked whole (the caret as it is now).
    static Verdict CheckWholeText(const Field& field, const QString& sText, int32_t nCaret);

    explicit TextBoxHookCtrl(QWidget* parent = nullptr);

    bool PositiveOnly = false;
    bool NegativeOnly = false;
    // Typed characters replace the character after the caret; the Insert key toggles it.
    bool OverWrite = false;

    int32_t TypeOfText() const { return typeOfText_; }
    void setTypeOfText(int32_t nType);
    QString Text() const { return Txt->Text(); }
    void setText(const QString& sText);
    // For the owner that fills in a text it made itself (a placeholder such as "Key?"): the text is
    // not checked and the caret goes to its end, where the next key is typed.
    void SetTextUnchecked(const QString& sText);
    int32_t SelStart() const { return Txt->SelStart(); }
    void setSelStart(int32_t nStart);
    // The number at the start of the text, 0 when there is none.
    double Value() const;

    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool bEnabled);
    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t nColor);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t nColor);
    vb::StdFont Font() const;
    void setFont(const vb::StdFont& oFont);
    int16_t Appearance() const { return 1; }
    int16_t BorderStyle() const { return 1; }
    int16_t BackStyle() const { return BorderStyle(); }

    vb::forms::TextBox* const Txt;

signals:
    // Before a whole-text check; setting Cancel skips it.
    void Change(bool& Cancel);
    // Before the key filter; the container may change the key or set it to 0.
    void KeyPress(int16_t& KeyAscii);
    void KeyDown(int16_t KeyCode, int16_t Shift);
    void KeyUp(int16_t KeyCode, int16_t Shift);
    void MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void MouseUp(int16_t Button, int16_t Shift, float x, float y);
    void PropertyChanged(const QString& PropertyName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class HookTextBox;
    friend class HookTextBox;

    Field field() const;
    void Txt_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Txt_KeyPress(int16_t& KeyAscii);
    void Txt_Change();
    void KeyProcessed() { busy_ = false; }

    int32_t typeOfText_ = 8;
    int32_t backColor_;
    int32_t foreColor_;
    bool busy_ = false;
};
