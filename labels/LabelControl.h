#pragma once
// The frame the three controls of the library share: a user control around one engine (LabelClass),
// with the common public members, the common events and the life-cycle handlers that forward to the
// engine. Each life-cycle handler runs its steps with errors ignored; the public members add no error
// handling, so what the engine raises reaches the caller.
//
// The members shadow the user control's own properties of the same names (BackColor, Font,
// Enabled...): through the control they are the control's public properties, which notify and redraw;
// the engine reaches the host's own through the user control.
//
// Events carry their arguments by reference: a handler's change (KeyAscii set to 0) acts as if made in
// the control's own handler. Connect them directly (the default within one thread).
#include "labels/GlyphEnums.h"
#include "labels/LabelHost.h"
#include "platform/forms/UserControl.h"

#include <memory>

class LabelClass;

class LabelControl : public vb::forms::UserControl, public LabelHost {
    Q_OBJECT
public:
    ~LabelControl() override;

    zelAppearance Appearance() const;
    void setAppearance(zelAppearance Appearance);
    bool AutoRedraw() const { return UserControl::AutoRedraw(); }
    void setAutoRedraw(bool AutoRedraw);
    int32_t BackColor() const { return UserControl::BackColor(); }
    void setBackColor(int32_t BackColor);
    zelBackStyleEnum BackStyle() const { return zelBackStyleEnum(UserControl::BackStyle()); }
    void setBackStyle(zelBackStyleEnum BackStyle);
    bool BadData() const;
    QString Caption() const { return Tag(); }
    void setCaption(const QString& Caption);
    int32_t ColorDisabled() const;
    void setColorDisabled(int32_t ColorDisabled);
    bool Enabled() const { return UserControl::Enabled(); }
    void setEnabled(bool Enabled);
    const vb::StdFont& Font() const { return UserControl::Font(); }
    void setFont(const vb::StdFont& Font);
    bool FontBold() const { return Font().Bold(); }
    void setFontBold(bool FontBold);
    bool FontItalic() const { return Font().Italic(); }
    void setFontItalic(bool FontItalic);
    bool FontUnderline() const { return Font().Underline(); }
    void setFontUnderline(bool FontUnderline);
    bool FontStrikeThru() const { return Font().Strikethrough(); }
    void setFontStrikeThru(bool FontStrikeThru);
    QString FontName() const { return Font().Name(); }
    void setFontName(const QString& FontName);
    // Whole points, halves to the even neighbour.
    int16_t FontSize() const;
    void setFontSize(int16_t FontSize);
    bool FontTransparent() const { return UserControl::FontTransparent(); }
    void setFontTransparent(bool FontTransparent);
    int32_t ForeColor() const { return UserControl::ForeColor(); }
    void setForeColor(int32_t ForeColor);
    bool Freeze() const;
    void setFreeze(bool Freeze);
    zelAppearance FrmAppearance() const;
    void setFrmAppearance(zelAppearance FrmAppearance);
    int32_t FrmBottom() const;
    void setFrmBottom(int32_t FrmBottom);
    int32_t FrmLeft() const;
    void setFrmLeft(int32_t FrmLeft);
    int32_t FrmRight() const;
    void setFrmRight(int32_t FrmRight);
    int32_t FrmTop() const;
    void setFrmTop(int32_t FrmTop);
    void Refresh();
    void ShowAboutBox();
    int32_t Version() const;
    zelAlignEnum LblAlignment() const;
    void setLblAlignment(zelAlignEnum LblAlignment);
    int32_t LblHeight() const;
    int32_t LblHeightEX(int32_t nTrueHeight) const;
    zelPosEnum LblPosition() const;
    void setLblPosition(zelPosEnum LblPosition);
    bool LblVisible() const;
    void setLblVisible(bool LblVisible);
    int32_t LblWidth() const;
    void setLblWidth(int32_t LblWidth);
    int32_t LblWidthEX(int32_t nTrueWidth) const;
    // "EditLabel" for both edit-label controls, "Glyphtag" for the container.
    virtual QString CtrlName() const = 0;
    bool WordWrap() const;
    void setWordWrap(bool WordWrap);
    // Sizes the whole control, its caption and its attached control from a handful of numbers (twips;
    // 0 takes a size from the text, negative values are shares) and redraws. The caption's access key
    // takes the focus to the text box, as the Caption property's does.
    void Layout(int32_t nCtrlWidth, int32_t nCtrlHeight, zelPosEnum nLblPosition, zelAlignEnum nLblAlignment,
                int32_t nLblWidth, int32_t nLblHeight, const QString& sLblText, int32_t nTextWidth,
                int32_t nTextHeight, const QString& sText);

    // Late binding by member name (ignoring case) and by dispatch identifier, as containers built
    // against the type library call the controls.
    vb::Variant CallByName(const QString& ProcName, vb::forms::CallType Kind,
                           std::vector<vb::Variant>& Args) override;
    vb::Variant Invoke(int32_t DispId, vb::forms::CallType Kind, std::vector<vb::Variant>& Args);

    // The engine: the controls' own members reach it, and its rectangles show where the parts stand.
    LabelClass& Engine() const { return *engine_; }

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void MouseDown(int16_t& Button, int16_t& Shift, float& x, float& Y);
    void MouseMove(int16_t& Button, int16_t& Shift, float& x, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& x, float& Y);

protected:
    // Initialize: the engine with its attached control (none for null); the frame's settings.
    LabelControl(QWidget* ctrl, QWidget* parent);

    virtual void InitOwnProperties() {}
    virtual void ReadOwnProperties(const vb::forms::PropertyBag& PropBag) { (void)PropBag; }
    virtual void WriteOwnProperties(vb::forms::PropertyBag& PropBag) { (void)PropBag; }
    // Raises Validate with the arguments DoRaiseEvent was given; a control without a text box raises
    // nothing.
    virtual void RaiseValidate(std::vector<vb::Variant>& Args) { (void)Args; }

    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const vb::forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(vb::forms::PropertyBag& PropBag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void UserControl_Paint() override;
    void UserControl_ExitFocus() override;
    void UserControl_Click() override { emit Click(); }
    void UserControl_DblClick() override { emit DblClick(); }
    void UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift) override { emit KeyDown(KeyCode, Shift); }
    void UserControl_KeyPress(int16_t& KeyAscii) override { emit KeyPress(KeyAscii); }
    void UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift) override { emit KeyUp(KeyCode, Shift); }
    void UserControl_MouseDown(vb::forms::MouseArgs& Args) override;
    void UserControl_MouseMove(vb::forms::MouseArgs& Args) override;
    void UserControl_MouseUp(vb::forms::MouseArgs& Args) override;

    // The mouse of a constituent control raised as the control's own events.
    void RaiseMouse(vb::forms::MouseEvents::Kind Event, vb::forms::MouseArgs& Args);

private:
    void DoRaiseEvent(const QString& EventName, std::vector<vb::Variant>& Args) override;

    std::unique_ptr<LabelClass> engine_;
};
