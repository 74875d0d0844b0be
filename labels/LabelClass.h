#pragma once
// The engine the three label controls share, one per control: the caption, frame and attached-control
// state, its persistence under the 27 shared property-bag keys, the layout of the three rectangles
// (frame, label, control) and the drawing of background, borders and caption on the host's persistent
// image. The controls forward their shared members to it.
//
// Sizes are twips; the rectangles and all drawing are pixels of the host, whose scale mode the engine
// switches to pixels around arranging, drawing and Layout. Whole numbers are rounded half to even.
// A setter checks or clamps its value first, then notifies the host under the property-bag key that
// stores it, then redraws (Draw, with or without arrangement). While Freeze is True a redraw arranges
// when asked to but paints nothing.
//
// The attached control is reached by its property names: an error of a control that is missing or
// lacks the property reaches the caller of a member that has no error handling of its own, and is
// skipped where a routine ignores errors step by step.
#include "labels/GlyphEnums.h"
#include "platform/forms/ControlRef.h"
#include "platform/forms/Gdi.h"
#include "platform/forms/PropertyBag.h"
#include "platform/runtime/StdFont.h"

#include <QString>
#include <QWidget>
#include <cstdint>

class LabelHost;
namespace vb::forms {
class UserControl;
}

class LabelClass {
public:
    // Init: the host (not owned) and the control beside the caption, if any.
    LabelClass(vb::forms::UserControl& host, LabelHost& events, QWidget* ctrl);

    void InitProperties();
    void ReadProperties(const vb::forms::PropertyBag& PropBag);
    void WriteProperties(vb::forms::PropertyBag& PropBag);
    // Focus-loss validation: asks the host to raise Validate for a text box of its own and keeps the
    // outcome in BadData.
    void LostFocus();
    void Resize() { Draw(true); }
    void Show() { Draw(false); }
    void Terminate() { attached_ = vb::forms::ControlRef(); }
    // Sets the host's access key from the character after the first "&" and returns the caption.
    QString SetAccessKey(const QString& sCaption);
    // The character height of a window's font, in pixels.
    static int32_t FontHeightOf(QWidget* hWnd);

    void Draw(bool bArrange);
    void ArrangeParts();
    void Layout(int32_t nCtrlWidth, int32_t nCtrlHeight, zelPosEnum nLblPosition, zelAlignEnum nLblAlignment,
                int32_t nLblWidth, int32_t nLblHeight, const QString& sLblText, int32_t nTextWidth,
                int32_t nTextHeight, const QString& sText);
    // 1: the stored value; 2: the label area's; anything else: what the caption needs.
    int32_t LblHeightEX(int32_t nTrueHeight) const;
    int32_t LblWidthEX(int32_t nTrueWidth) const;
    // Not 0: the stored value; 0: the attached control's own size, or the stored value less the
    // border allowance when none is attached.
    int32_t txtHeightEX(int32_t nTrueHeight) const;
    int32_t txtWidthEx(int32_t nTrueWidth) const;
    void Refresh() { Draw(true); }
    // The About box, modal, owned by the host; a new box for every call.
    void ShowAboutBox();

    QWidget* Control() const { return attached_.get(); }
    // Attaches a control as external (moved in twips, never validated), or detaches with null.
    void SetControl(QWidget* ctrl);
    bool External() const { return external_; }

    zelAppearance Appearance() const { return frmAppearance_; }
    void setAppearance(zelAppearance Appearance);
    bool AutoRedraw() const;
    void setAutoRedraw(bool AutoRedraw);
    int32_t BackColor() const;
    void setBackColor(int32_t BackColor);
    zelBackStyleEnum BackStyle() const;
    void setBackStyle(zelBackStyleEnum BackStyle);
    bool BadData() const { return badData_; }
    QString Caption() const;
    void setCaption(const QString& Caption);
    int32_t ColorDisabled() const { return colorDisabled_; }
    void setColorDisabled(int32_t ColorDisabled);
    bool Enabled() const;
    void setEnabled(bool Enabled);
    vb::StdFont Font() const;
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
    int16_t FontSize() const;
    void setFontSize(int16_t FontSize);
    bool FontTransparent() const;
    void setFontTransparent(bool FontTransparent);
    int32_t ForeColor() const;
    void setForeColor(int32_t ForeColor);
    bool Freeze() const { return freeze_; }
    void setFreeze(bool Freeze);
    zelAppearance FrmAppearance() const { return frmAppearance_; }
    void setFrmAppearance(zelAppearance FrmAppearance);
    int32_t FrmBottom() const { return frmBottom_; }
    void setFrmBottom(int32_t FrmBottom);
    int32_t FrmLeft() const { return frmLeft_; }
    void setFrmLeft(int32_t FrmLeft);
    int32_t FrmRight() const { return frmRight_; }
    void setFrmRight(int32_t FrmRight);
    int32_t FrmTop() const { return frmTop_; }
    void setFrmTop(int32_t FrmTop);
    int32_t Version() const { return 100; }
    zelAlignEnum LblAlignment() const { return lblAlignment_; }
    void setLblAlignment(zelAlignEnum LblAlignment);
    int32_t LblHeight() const { return LblHeightEX(1); }
    zelPosEnum LblPosition() const { return lblPosition_; }
    void setLblPosition(zelPosEnum LblPosition);
    bool LblVisible() const { return lblVisible_; }
    void setLblVisible(bool LblVisible);
    int32_t LblWidth() const { return LblWidthEX(1); }
    void setLblWidth(int32_t LblWidth);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool WordWrap);

    // Asks the host whether "Text" may change; txtText never asks.
    QString Text() const { return attached_.Text(); }
    void setText(const QString& Text);
    QString txtText() const { return attached_.Text(); }
    void setTxtText(const QString& txtText);
    zelAppearance txtAppearance() const { return txtAppearance_; }
    void setTxtAppearance(zelAppearance txtAppearance);
    int32_t txtBackColor() const { return attached_.BackColor(); }
    void setTxtBackColor(int32_t txtBackColor);
    vb::StdFont txtFont() const { return attached_.Font(); }
    void setTxtFont(const vb::StdFont& txtFont);
    QString txtFontName() const { return txtFont().Name(); }
    void setTxtFontName(const QString& txtFontName);
    float txtFontSize() const;
    void setTxtFontSize(float txtFontSize);
    bool txtFontBold() const { return txtFont().Bold(); }
    void setTxtFontBold(bool txtFontBold);
    bool txtFontItalic() const { return txtFont().Italic(); }
    void setTxtFontItalic(bool txtFontItalic);
    bool txtFontStrikethru() const { return txtFont().Strikethrough(); }
    void setTxtFontStrikethru(bool txtFontStrikethru);
    bool txtFontUnderline() const { return txtFont().Underline(); }
    void setTxtFontUnderline(bool txtFontUnderline);
    int32_t txtForeColor() const { return attached_.ForeColor(); }
    void setTxtForeColor(int32_t txtForeColor);
    int32_t txtHeight() const { return txtHeightEX(1); }
    void setTxtHeight(int32_t txtHeight);
    int32_t txtMaxLength() const { return attached_.MaxLength(); }
    void setTxtMaxLength(int32_t txtMaxLength);
    int32_t txtSelStart() const { return attached_.SelStart(); }
    void setTxtSelStart(int32_t txtSelStart);
    int32_t txtSelLength() const { return attached_.SelLength(); }
    void setTxtSelLength(int32_t txtSelLength);
    QString txtSelText() const { return attached_.SelText(); }
    void setTxtSelText(const QString& txtSelText);
    bool txtVisible() const { return txtVisible_; }
    void setTxtVisible(bool txtVisible);
    int32_t txtWidth() const { return txtWidthEx(1); }
    void setTxtWidth(int32_t txtWidth);

    // The rectangles of the last arrangement, in pixels; all zero before the first.
    const vb::forms::RECT& FrameRect() const { return frame_; }
    const vb::forms::RECT& LabelRect() const { return label_; }
    const vb::forms::RECT& ControlRect() const { return control_; }

private:
    // The widest text box, in twips: the txtWidth setter keeps no wider one.
    static constexpr int32_t kWidestText = 32000;

    void notify(const QString& PropertyName);
    // The border allowance of the attached control in twips, by txtAppearance.
    int32_t allowance() const;
    int32_t roomForLetters(int32_t nTextWidth, int32_t px) const;
    void drawBorder(vb::forms::DeviceContext& dc, const vb::forms::RECT& rect, zelAppearance appearance);
    void drawCaption();
    void placeParts(const vb::forms::RECT& r, int32_t b);
    void moveAttached(int32_t b);
    void changeFont(void (vb::StdFont::*set)(bool), bool value);
    void changeTxtFont(void (vb::StdFont::*set)(bool), bool value, const QString& PropertyName);

    vb::forms::UserControl& host_;
    LabelHost& events_;
    vb::forms::ControlRef attached_;
    bool external_ = false;

    zelAppearance frmAppearance_{};
    int32_t frmBottom_ = 0;
    int32_t frmLeft_ = 0;
    int32_t frmRight_ = 0;
    int32_t frmTop_ = 0;
    zelAlignEnum lblAlignment_{};
    zelPosEnum lblPosition_{};
    int32_t lblWidth_ = 0;
    int32_t lblHeight_ = 0;
    bool lblVisible_ = false;
    bool wordWrap_ = false;
    int32_t colorDisabled_ = 0;
    zelAppearance txtAppearance_{};
    bool txtVisible_ = false;
    int32_t txtHeight_ = 0;
    int32_t txtWidth_ = 0;
    bool freeze_ = false;
    bool badData_ = false;
    vb::forms::RECT frame_;
    vb::forms::RECT label_;
    vb::forms::RECT control_;
};
