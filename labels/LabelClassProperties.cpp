/*
 * Exposes the label's public properties. Label-side properties read and write the host, text-side
 * ones the attached control, and layout flags are kept in members. Most setters check their range,
 * store the value, report it by notify under a property name and redraw. They use Draw(true) where
 * the layout may change (frame, position, font, appearance) and Draw(false) where only the
 * painting changes. Most font-part and attached-control setters notify without redrawing.
 * changeFont and changeTxtFont share one path for the bold, italic, underline and strikethrough
 * switches by taking a StdFont setter as a member pointer.
 */
#include "labels/LabelClass.h"

#include "labels/EngineSupport.h"

using vb::ResumeNext;

namespace {

bool isAppearance(zelAppearance value) {
    // Appearance values are accepted only from 0 to 5; setFrmAppearance and setTxtAppearance
    // ignore anything else.
    return int32_t(value) >= 0 && int32_t(value) <= 5;
}

} // namespace

void LabelClass::setAppearance(zelAppearance Appearance) {
    // setFrmAppearance already notifies and redraws for a valid value; the Draw here runs even for
    // a value it rejected.
    setFrmAppearance(Appearance);
    Draw(true);
}

bool LabelClass::AutoRedraw() const {
    return host_.AutoRedraw();
}

void LabelClass::setAutoRedraw(bool AutoRedraw) {
    host_.setAutoRedraw(AutoRedraw);
    notify(QStringLiteral("AutoRedraw"));
}

int32_t LabelClass::BackColor() const {
    return host_.BackColor();
}

void LabelClass::setBackColor(int32_t BackColor) {
    host_.setBackColor(BackColor);
    notify(QStringLiteral("LblBackColor"));
    Draw(false);
}

zelBackStyleEnum LabelClass::BackStyle() const {
    return zelBackStyleEnum(host_.BackStyle());
}

void LabelClass::setBackStyle(zelBackStyleEnum BackStyle) {
    // Only the two named back styles are stored; any other value leaves the property and the
    // drawing unchanged.
    if (BackStyle != zelBackStyleEnum::zelTransparent && BackStyle != zelBackStyleEnum::zelOpaque)
        return;
    host_.setBackStyle(int16_t(BackStyle));
    notify(QStringLiteral("BackStyle"));
    Draw(false);
}

QString LabelClass::Caption() const {
    return host_.Tag();
}

void LabelClass::setCaption(const QString& Caption) {
    // The caption is stored in the host's Tag after SetAccessKey, and Draw and the layout code
    // read it from there.
    host_.setTag(SetAccessKey(Caption));
    notify(QStringLiteral("LblCaption"));
    Draw(false);
}

void LabelClass::setColorDisabled(int32_t ColorDisabled) {
    colorDisabled_ = ColorDisabled;
    notify(QStringLiteral("LblColorDisabled"));
    Draw(false);
}

bool LabelClass::Enabled() const {
    return host_.Enabled();
}

void LabelClass::setEnabled(bool Enabled) {
    // The attached control follows the host's enabled state; when disabled, Draw paints the
    // caption in colorDisabled_.
    ResumeNext([&] { host_.setEnabled(Enabled); });
    ResumeNext([&] {
        if (!attached_.IsNothing())
            attached_.setEnabled(Enabled);
    });
    notify(QStringLiteral("Enabled"));
    Draw(false);
}

vb::StdFont LabelClass::Font() const {
    return host_.Font();
}

void LabelClass::setFont(const vb::StdFont& Font) {
    host_.setFont(Font);
    notify(QStringLiteral("LblFont"));
    Draw(true);
}

void LabelClass::changeFont(void (vb::StdFont::*set)(bool), bool value) {
    // Reads the host font, sets one switch through the member pointer, and passes the result back
    // to the host with setFont.
    vb::StdFont font = host_.Font();
    (font.*set)(value);
    host_.setFont(font);
    notify(QStringLiteral("LblFont"));
}

void LabelClass::setFontBold(bool FontBold) {
    changeFont(&vb::StdFont::setBold, FontBold);
}

void LabelClass::setFontItalic(bool FontItalic) {
    changeFont(&vb::StdFont::setItalic, FontItalic);
}

void LabelClass::setFontUnderline(bool FontUnderline) {
    changeFont(&vb::StdFont::setUnderline, FontUnderline);
}

void LabelClass::setFontStrikeThru(bool FontStrikeThru) {
    changeFont(&vb::StdFont::setStrikethrough, FontStrikeThru);
}

void LabelClass::setFontName(const QString& FontName) {
    vb::StdFont font = host_.Font();
    font.setName(FontName);
    host_.setFont(font);
    notify(QStringLiteral("LblFont"));
}

int16_t LabelClass::FontSize() const {
    // Size().scaled holds the size times 10000; dividing and rounding gives whole points, so
    // 120000 gives 12.
    return static_cast<int16_t>(engine::Round(double(host_.Font().Size().scaled) / 10000.0));
}

void LabelClass::setFontSize(int16_t FontSize) {
    vb::StdFont font = host_.Font();
    font.setSize(FontSize);
    host_.setFont(font);
    notify(QStringLiteral("LblFont"));
}

bool LabelClass::FontTransparent() const {
    return host_.FontTransparent();
}

void LabelClass::setFontTransparent(bool FontTransparent) {
    host_.setFontTransparent(FontTransparent);
    notify(QStringLiteral("LblFont"));
}

int32_t LabelClass::ForeColor() const {
    return host_.ForeColor();
}

void LabelClass::setForeColor(int32_t ForeColor) {
    host_.setForeColor(ForeColor);
    notify(QStringLiteral("LblFont"));
    Draw(false);
}

void LabelClass::setFreeze(bool Freeze) {
    // The change is reported before it takes effect. Freezing only stops painting; unfreezing
    // redraws with a full arrangement.
    notify(QStringLiteral("Freeze"));
    freeze_ = Freeze;
    if (!Freeze)
        Draw(true);
}

void LabelClass::setFrmAppearance(zelAppearance FrmAppearance) {
    if (!isAppearance(FrmAppearance))
        return;
    frmAppearance_ = FrmAppearance;
    notify(QStringLiteral("FrmAppearance"));
    Draw(true);
}

void LabelClass::setLblAlignment(zelAlignEnum LblAlignment) {
    // Nine alignments, 0 to 8, matching drawCaption's split into column (value / 3) and row (value
    // % 3).
    if (int32_t(LblAlignment) < 0 || int32_t(LblAlignment) > 8)
        return;
    lblAlignment_ = LblAlignment;
    notify(QStringLiteral("LblAlignment"));
    Draw(false);
}

void LabelClass::setLblPosition(zelPosEnum LblPosition) {
    // Positions 0 to 4 only; out-of-range values are ignored without a notify.
    if (int32_t(LblPosition) < 0 || int32_t(LblPosition) > 4)
        return;
    lblPosition_ = LblPosition;
    notify(QStringLiteral("LblPosition"));
    Draw(true);
}

void LabelClass::setLblVisible(bool LblVisible) {
    lblVisible_ = LblVisible;
    notify(QStringLiteral("LblVisible"));
    Draw(false);
}

void LabelClass::setWordWrap(bool WordWrap) {
    wordWrap_ = WordWrap;
    notify(QStringLiteral("LblWordWrap"));
    Draw(false);
}

void LabelClass::setText(const QString& Text) {
    // Unlike setTxtText, this first asks the host whether Text may change and does nothing if it
    // may not.
    if (!host_.CanPropertyChange(QStringLiteral("Text")))
        return;
    attached_.setText(Text);
    notify(QStringLiteral("CtrlText"));
}

void LabelClass::setTxtText(const QString& txtText) {
    attached_.setText(txtText);
    notify(QStringLiteral("CtrlText"));
}

void LabelClass::setTxtAppearance(zelAppearance txtAppearance) {
    if (!isAppearance(txtAppearance))
        return;
    txtAppearance_ = txtAppearance;
    notify(QStringLiteral("CtrlAppearance"));
    Draw(true);
}

void LabelClass::setTxtBackColor(int32_t txtBackColor) {
    attached_.setBackColor(txtBackColor);
    notify(QStringLiteral("CtrlBackColor"));
}

void LabelClass::setTxtFont(const vb::StdFont& txtFont) {
    attached_.setFont(txtFont);
    notify(QStringLiteral("CtrlFont"));
}

void LabelClass::changeTxtFont(void (vb::StdFont::*set)(bool), bool value, const QString& PropertyName) {
    vb::StdFont font = attached_.Font();
    (font.*set)(value);
    attached_.setFont(font);
    notify(PropertyName);
}

void LabelClass::setTxtFontName(const QString& txtFontName) {
    vb::StdFont font = attached_.Font();
    font.setName(txtFontName);
    attached_.setFont(font);
    notify(QStringLiteral("CtrlFont"));
}

float LabelClass::txtFontSize() const {
    // Unlike FontSize, this keeps the fraction: 85000 gives 8.5.
    return float(double(txtFont().Size().scaled) / 10000.0);
}

void LabelClass::setTxtFontSize(float txtFontSize) {
    vb::StdFont font = attached_.Font();
    font.setSize(txtFontSize);
    attached_.setFont(font);
    notify(QStringLiteral("CtrlFont"));
}

void LabelClass::setTxtFontBold(bool txtFontBold) {
    changeTxtFont(&vb::StdFont::setBold, txtFontBold, QStringLiteral("CtrlFont"));
}

void LabelClass::setTxtFontItalic(bool txtFontItalic) {
    changeTxtFont(&vb::StdFont::setItalic, txtFontItalic, QStringLiteral("CtrlFont"));
}

void LabelClass::setTxtFontStrikethru(bool txtFontStrikethru) {
    changeTxtFont(&vb::StdFont::setStrikethrough, txtFontStrikethru, QStringLiteral("CtrlFont"));
}

void LabelClass::setTxtFontUnderline(bool txtFontUnderline) {
    changeTxtFont(&vb::StdFont::setUnderline, txtFontUnderline, QStringLiteral("CtrlFontUnderline"));
}

void LabelClass::setTxtForeColor(int32_t txtForeColor) {
    attached_.setForeColor(txtForeColor);
    notify(QStringLiteral("CtrlForeColor"));
}

void LabelClass::setTxtMaxLength(int32_t txtMaxLength) {
    attached_.setMaxLength(txtMaxLength);
    notify(QStringLiteral("CtrlMaxLength"));
}

void LabelClass::setTxtSelStart(int32_t txtSelStart) {
    attached_.setSelStart(txtSelStart);
    notify(QStringLiteral("CtrlSelStart"));
}

void LabelClass::setTxtSelLength(int32_t txtSelLength) {
    attached_.setSelLength(txtSelLength);
    notify(QStringLiteral("CtrlSelLength"));
}

void LabelClass::setTxtSelText(const QString& txtSelText) {
    attached_.setSelText(txtSelText);
    notify(QStringLiteral("CtrlSelText"));
}

void LabelClass::setTxtVisible(bool txtVisible) {
    txtVisible_ = txtVisible;
    // The attached control is shown or hidden at once; Draw also applies txtVisible_ to it on
    // every paint.
    if (!attached_.IsNothing())
        attached_.setVisible(txtVisible);
    notify(QStringLiteral("CtrlVisible"));
    Draw(false);
}
