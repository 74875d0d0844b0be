/*
 * Wraps one text box that fills the control, re-raising its key, change and mouse events as the
 * control's own signals and announcing each property set through PropertyChanged. Each typed key
 * is checked by FilterKeyAscii against the field settings before it lands, and each change is
 * checked by CheckWholeText. A refused key beeps and is dropped, and a Cut verdict truncates the
 * text to kIdentifierLength. The busy_ flag, shared by Txt_KeyPress, Txt_Change and
 * SetTextUnchecked, marks text the control sets itself, so the change this causes is not checked
 * again.
 */
#include "addin/editors/TextBoxHookCtrl.h"

#include "platform/forms/Beep.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Keys.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Conversion.h"

#include <QKeyEvent>
#include <QMouseEvent>

// The text box clears the control's busy flag once it has acted on a key, so a key that changes
// nothing (Enter, Escape) cannot leave the flag set for the next key to pass unchecked.
class TextBoxHookCtrl::HookTextBox : public vb::forms::TextBox {
public:
    HookTextBox(TextBoxHookCtrl* owner) : TextBox(owner), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        TextBox::keyPressEvent(event);
        owner_->KeyProcessed();
    }

private:
    TextBoxHookCtrl* owner_;
};

namespace {

// Left, right and middle map to bits 1, 2 and 4, so left and right held together give 3.
int16_t buttonOf(Qt::MouseButtons buttons) {
    return int16_t((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                   (buttons & Qt::MiddleButton ? 4 : 0));
}

} // namespace

TextBoxHookCtrl::TextBoxHookCtrl(QWidget* parent)
    : QWidget(parent), Txt(new HookTextBox(this)), backColor_(vb::forms::vbWindowBackground),
      foreColor_(vb::forms::vbWindowText) {
    Txt->setToolTip(QStringLiteral("TextBox Hook"));
    setProperty("Tag", QStringLiteral("Text Box Hook Control"));
    // A label's access key reaches only a buddy that takes the focus; the box hands it on to Txt.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(Txt);
    // Lets the filter see Txt's mouse events so it can re-raise them.
    Txt->installEventFilter(this);
    connect(Txt, &vb::forms::TextBox::KeyDown, this, &TextBoxHookCtrl::Txt_KeyDown);
    connect(Txt, &vb::forms::TextBox::KeyPress, this, &TextBoxHookCtrl::Txt_KeyPress);
    connect(Txt, &vb::forms::TextBox::KeyUp, this,
            [this](int16_t& KeyCode, int16_t Shift) { emit KeyUp(KeyCode, Shift); });
    connect(Txt, &vb::forms::TextBox::Change, this, &TextBoxHookCtrl::Txt_Change);
}

TextBoxHookCtrl::Field TextBoxHookCtrl::field() const {
    // Bundles the current settings for the key and text checks.
    return Field{typeOfText_, PositiveOnly, NegativeOnly, OverWrite};
}

void TextBoxHookCtrl::setTypeOfText(int32_t nType) {
    typeOfText_ = NormaliseTypeOfText(nType);
    emit PropertyChanged(QStringLiteral("TypeOfText"));
}

void TextBoxHookCtrl::setText(const QString& sText) {
    // Unlike SetTextUnchecked, this text goes through the Change check.
    Txt->setText(sText);
    emit PropertyChanged(QStringLiteral("Text"));
}

void TextBoxHookCtrl::SetTextUnchecked(const QString& sText) {
    // Any Change raised while busy_ is set skips the check. The caret then goes to the end, e.g.
    // to 3 for "abc".
    busy_ = true;
    Txt->setText(sText);
    busy_ = false;
    Txt->setSelStart(int32_t(sText.size()));
    emit PropertyChanged(QStringLiteral("Text"));
}

void TextBoxHookCtrl::setSelStart(int32_t nStart) {
    Txt->setSelStart(nStart);
    emit PropertyChanged(QStringLiteral("SelStart"));
}

double TextBoxHookCtrl::Value() const {
    // Val reads the leading number, so "12abc" gives 12, and text with no leading number gives 0.
    return vb::Val(Txt->Text());
}

void TextBoxHookCtrl::setEnabled(bool bEnabled) {
    QWidget::setEnabled(bEnabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void TextBoxHookCtrl::setBackColor(int32_t nColor) {
    backColor_ = nColor;
    vb::forms::SetBackColor(Txt, nColor);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void TextBoxHookCtrl::setForeColor(int32_t nColor) {
    foreColor_ = nColor;
    vb::forms::SetForeColor(Txt, nColor);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

vb::StdFont TextBoxHookCtrl::Font() const {
    return vb::forms::ToStdFont(Txt->font());
}

void TextBoxHookCtrl::setFont(const vb::StdFont& oFont) {
    Txt->setFont(vb::forms::ToQFont(oFont));
    emit PropertyChanged(QStringLiteral("Font"));
}

void TextBoxHookCtrl::resizeEvent(QResizeEvent*) {
    Txt->setGeometry(0, 0, width(), height());
}

bool TextBoxHookCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Txt)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A move reports every button held, while a press or release reports only the one that
    // changed.
    const int16_t button = buttonOf(type == QEvent::MouseMove ? mouse->buttons() : mouse->button());
    const int16_t shift = vb::forms::ShiftStateOf(mouse->modifiers());
    // Positions are converted from pixels to twips.
    const auto x = float(vb::forms::Twips::FromPixelsX(mouse->position().toPoint().x()));
    const auto y = float(vb::forms::Twips::FromPixelsY(mouse->position().toPoint().y()));
    if (type == QEvent::MouseButtonPress)
        emit MouseDown(button, shift, x, y);
    else if (type == QEvent::MouseMove)
        emit MouseMove(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
    // Returns false, so Txt still handles every mouse event.
    return false;
}

void TextBoxHookCtrl::Txt_KeyDown(int16_t& KeyCode, int16_t Shift) {
    emit KeyDown(KeyCode, Shift);
    // Handlers run first and may change KeyCode, so Insert toggles overwrite mode only if it is
    // still Insert afterwards.
    if (KeyCode == vb::forms::vbKeyInsert)
        OverWrite = !OverWrite;
}

// The key is checked against the text the box will hold after it: a selection is replaced by the
// key, and with OverWrite the box overwrites the character after the caret, as the check assumed.
void TextBoxHookCtrl::Txt_KeyPress(int16_t& KeyAscii) {
    emit KeyPress(KeyAscii);
    // A key zeroed by a handler, or one arriving while the control is busy, is left unchecked.
    if (KeyAscii == 0 || busy_)
        return;
    // Cleared again on refusal, by KeyProcessed after the box acts, or by the next Change.
    busy_ = true;
    QString text = Txt->Text();
    int32_t caret = Txt->SelStart();
    // Only a printable key replaces the selection; below 32, such as Backspace at 8, the text is
    // checked as it stands.
    if (Txt->hasSelectedText() && KeyAscii >= 32) {
        caret = int32_t(Txt->selectionStart());
        text.remove(caret, Txt->selectedText().size());
    }
    const QChar key{char16_t(KeyAscii)};
    const Verdict verdict = FilterKeyAscii(field(), text, caret, key);
    if (verdict == Verdict::Refuse) {
        vb::forms::Beep();
        KeyAscii = 0;
        busy_ = false;
        return;
    }
    if (verdict == Verdict::Cut) {
        // The key is inserted here, the result is cut to kIdentifierLength and the caret is put at
        // its end. busy_ stays set, so the Change from this text is not checked, and the key is
        // swallowed.
        Txt->setText(TextAfterInsert(text, caret, QString(key), OverWrite).left(kIdentifierLength));
        Txt->setSelStart(kIdentifierLength);
        KeyAscii = 0;
        return;
    }
    // In overwrite mode the character after the caret is selected so the key replaces it; at the
    // end of the text nothing is selected.
    if (KeyAscii >= 32 && OverWrite && !Txt->hasSelectedText() && caret < text.size())
        Txt->setSelection(caret, 1);
}

void TextBoxHookCtrl::Txt_Change() {
    // A change the control made itself clears the flag and is not checked.
    if (busy_) {
        busy_ = false;
        return;
    }
    bool Cancel = false;
    // Handlers can set Cancel to skip the check.
    emit Change(Cancel);
    if (Cancel)
        return;
    // Set so the text written below is not checked again.
    busy_ = true;
    const QString text = Txt->Text();
    // Empty text is never refused. A refused text is emptied, and a Cut one keeps its first
    // kIdentifierLength characters.
    if (!text.isEmpty()) {
        const Verdict verdict = CheckWholeText(field(), text, Txt->SelStart());
        if (verdict == Verdict::Refuse) {
            vb::forms::Beep();
            Txt->setText(QString());
        } else if (verdict == Verdict::Cut) {
            Txt->setText(text.left(kIdentifierLength));
        }
    }
    busy_ = false;
}
