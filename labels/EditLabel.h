#pragma once
// The edit-label controls: a caption and a text box of their own (Ctrl) inside the frame's border.
// EditLabel has a single-line text box, EditLabelM a multi-line one; otherwise they are the same
// control. The text box's events are the control's events, with the text box's own arguments, and a
// change of its text marks "CtrlText" as changed.
#include "labels/LabelControl.h"

class EditLabel : public LabelControl {
    Q_OBJECT
public:
    explicit EditLabel(QWidget* parent = nullptr);

    // The text box: a vb::forms::TextBox, or a vb::forms::MultiLineTextBox in an EditLabelM.
    QWidget* const Ctrl;

    QString CtrlName() const override { return QStringLiteral("EditLabel"); }

    zelAppearance txtAppearance() const;
    void setTxtAppearance(zelAppearance txtAppearance);
    // Only when the container lets "Text" change (a bound field may refuse); txtText never asks.
    QString Text() const;
    void setText(const QString& Text);
    QString txtText() const;
    void setTxtText(const QString& txtText);
    int32_t txtBackColor() const;
    void setTxtBackColor(int32_t txtBackColor);
    vb::StdFont txtFont() const;
    void setTxtFont(const vb::StdFont& txtFont);
    QString txtFontName() const;
    void setTxtFontName(const QString& txtFontName);
    float txtFontSize() const;
    void setTxtFontSize(float txtFontSize);
    bool txtFontBold() const;
    void setTxtFontBold(bool txtFontBold);
    bool txtFontItalic() const;
    void setTxtFontItalic(bool txtFontItalic);
    bool txtFontStrikethru() const;
    void setTxtFontStrikethru(bool txtFontStrikethru);
    bool txtFontUnderline() const;
    void setTxtFontUnderline(bool txtFontUnderline);
    int32_t txtForeColor() const;
    void setTxtForeColor(int32_t txtForeColor);
    int32_t txtHeightEX(int32_t nTrueHeight) const;
    // Below 0 or above 32000: the control's own height less the border allowance.
    int32_t txtHeight() const;
    void setTxtHeight(int32_t txtHeight);
    bool txtLocked() const;
    void setTxtLocked(bool txtLocked);
    int32_t txtMaxLength() const;
    void setTxtMaxLength(int32_t txtMaxLength);
    // A negative start or length raises 380.
    int32_t txtSelStart() const;
    void setTxtSelStart(int32_t txtSelStart);
    int32_t txtSelLength() const;
    void setTxtSelLength(int32_t txtSelLength);
    QString txtSelText() const;
    void setTxtSelText(const QString& txtSelText);
    bool txtVisible() const;
    void setTxtVisible(bool txtVisible);
    int32_t txtWidthEx(int32_t nTrueWidth) const;
    int32_t txtWidth() const;
    void setTxtWidth(int32_t txtWidth);
    // At run time only: while the control is being designed both raise 31013.
    bool DataChanged() const;
    void setDataChanged(bool DataChanged);

signals:
    // Raised when the focus leaves the control; a handler that sets Cancel makes BadData True until
    // the next time. The focus moves on either way.
    void Validate(QString& sText, int16_t& Cancel);

protected:
    EditLabel(bool MultiLine, QWidget* parent);

    void InitOwnProperties() override;
    void ReadOwnProperties(const vb::forms::PropertyBag& PropBag) override;
    void WriteOwnProperties(vb::forms::PropertyBag& PropBag) override;
    void RaiseValidate(std::vector<vb::Variant>& Args) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Box> void wire(Box* box);
    int32_t defaultMaxLength() const;
    void requireRunTime() const;

    vb::forms::MouseEvents boxMouse_;
};

class EditLabelM : public EditLabel {
    Q_OBJECT
public:
    explicit EditLabelM(QWidget* parent = nullptr);

    bool txtMultiLine() const;
};
