/*
 * Implements the frame shared by the label controls. The constructor sets the user control's
 * defaults before it creates the engine. The life-cycle handlers pass each stage to the engine,
 * and most of them ignore its errors. The property members mostly forward to the engine, while
 * several getters read the user control directly. Events arrive two ways: from the user control's
 * own handlers, which emit the matching signal, and from DoRaiseEvent, which the engine calls by
 * name with variant arguments that are converted before emitting. CallByName and Invoke look
 * members up in GlyphMembers and raise ObjectDoesNotSupport when nothing matches.
 */
#include "labels/LabelControl.h"

#include "labels/EngineSupport.h"
#include "labels/GlyphMembers.h"
#include "labels/LabelClass.h"
#include "platform/forms/OleColors.h"
#include "platform/runtime/StandardErrors.h"

using vb::ResumeNext;
using vb::Variant;

namespace {

// An argument DoRaiseEvent was not given reads as Empty.
Variant argument(const std::vector<Variant>& Args, size_t i) {
    // Args is read by const reference and the element is returned by value, so reading an argument
    // never changes the caller's vector.
    return i < Args.size() ? Args[i] : Variant();
}

} // namespace

LabelControl::LabelControl(QWidget* ctrl, QWidget* parent) : UserControl(parent) {
    // The base setter is called directly because engine_ is still null here; this class's
    // setBackColor would dereference it.
    UserControl::setBackColor(vb::forms::vbWindowBackground);
    // The base setter is used rather than this class's setAutoRedraw, so no PropertyChanged
    // notification fires during construction.
    UserControl::setAutoRedraw(true);
    setFillStyle(vb::forms::vbFSSolid);
    setFillColor(0xC0C0C0);
    // The default size is 4800 by 1125 twips, converted to pixels for resize.
    resize(vb::forms::Twips::ToPixelsX(4800), vb::forms::Twips::ToPixelsY(1125));
    // The engine is created last, once the defaults above are in place. It receives this control
    // twice: as the user control and as the LabelHost it raises events through.
    engine_ = std::make_unique<LabelClass>(*this, *this, ctrl);
}

LabelControl::~LabelControl() {
    // Terminate runs in the destructor body while engine_ and both base parts still exist. The
    // unique_ptr then destroys the engine with the other members.
    engine_->Terminate();
}

void LabelControl::UserControl_InitProperties() {
    // The ambient font is set through the base setter, so the engine is not involved. If reading
    // the ambient font fails, the default font stays.
    ResumeNext([this] { UserControl::setFont(Ambient().Font); });
    // InitOwnProperties is not wrapped. An error from a subclass's defaults therefore leaves this
    // handler before the engine's InitProperties runs.
    InitOwnProperties();
    ResumeNext([this] { engine_->InitProperties(); });
}

void LabelControl::UserControl_ReadProperties(const vb::forms::PropertyBag& PropBag) {
    // The engine reads its properties first, with errors ignored. The subclass's ReadOwnProperties
    // then runs unwrapped, so its errors reach the caller.
    ResumeNext([&] { engine_->ReadProperties(PropBag); });
    ReadOwnProperties(PropBag);
}

void LabelControl::UserControl_WriteProperties(vb::forms::PropertyBag& PropBag) {
    // The engine writes first and the subclass's own properties follow, in the same order
    // ReadProperties reads them.
    ResumeNext([&] { engine_->WriteProperties(PropBag); });
    WriteOwnProperties(PropBag);
}

void LabelControl::UserControl_Resize() {
    ResumeNext([this] { engine_->Resize(); });
}

void LabelControl::UserControl_Show() {
    ResumeNext([this] { engine_->Show(); });
}

void LabelControl::UserControl_Paint() {
    // Errors while drawing are ignored, so a paint never raises out of this handler.
    ResumeNext([this] { engine_->Draw(false); });
}

void LabelControl::UserControl_ExitFocus() {
    // Of the handlers that forward to the engine, this is the only one not wrapped in ResumeNext,
    // so an error from LostFocus reaches the caller.
    engine_->LostFocus();
}

void LabelControl::UserControl_MouseDown(vb::forms::MouseArgs& Args) {
    emit MouseDown(Args.Button, Args.Shift, Args.X, Args.Y);
}

void LabelControl::UserControl_MouseMove(vb::forms::MouseArgs& Args) {
    emit MouseMove(Args.Button, Args.Shift, Args.X, Args.Y);
}

void LabelControl::UserControl_MouseUp(vb::forms::MouseArgs& Args) {
    emit MouseUp(Args.Button, Args.Shift, Args.X, Args.Y);
}

// Down, move and up go through the virtual UserControl_Mouse handlers, so a subclass override of
// those also sees a constituent control's mouse. Click and DblClick emit directly and ignore Args.
void LabelControl::RaiseMouse(vb::forms::MouseEvents::Kind Event, vb::forms::MouseArgs& Args) {
    using Kind = vb::forms::MouseEvents::Kind;
    switch (Event) {
    case Kind::MouseDown:
        UserControl_MouseDown(Args);
        break;
    case Kind::MouseMove:
        UserControl_MouseMove(Args);
        break;
    case Kind::MouseUp:
        UserControl_MouseUp(Args);
        break;
    case Kind::Click:
        emit Click();
        break;
    case Kind::DblClick:
        emit DblClick();
        break;
    }
}

void LabelControl::DoRaiseEvent(const QString& EventName, std::vector<Variant>& Args) {
    // Change, Click and DblClick take no arguments, so whatever Args holds is ignored for them.
    if (EventName == QLatin1String("Change")) {
        emit Change();
    } else if (EventName == QLatin1String("Click")) {
        emit Click();
    } else if (EventName == QLatin1String("DblClick")) {
        emit DblClick();
    } else if (EventName == QLatin1String("KeyDown") || EventName == QLatin1String("KeyUp")) {
        // The values are copied into locals, so a handler that changes KeyCode or Shift changes
        // only these locals. For Args {13, 2}, KeyDown gets 13 and 2, and Args[0] stays 13
        // whatever the handler does.
        int16_t KeyCode = argument(Args, 0).toInteger();
        int16_t Shift = argument(Args, 1).toInteger();
        if (EventName == QLatin1String("KeyDown"))
            emit KeyDown(KeyCode, Shift);
        else
            emit KeyUp(KeyCode, Shift);
    } else if (EventName == QLatin1String("KeyPress")) {
        // Like the key codes, KeyAscii is a local copy, and a handler's change is not written back
        // into Args.
        int16_t KeyAscii = argument(Args, 0).toInteger();
        emit KeyPress(KeyAscii);
    } else if (EventName == QLatin1String("MouseDown") || EventName == QLatin1String("MouseMove") ||
               EventName == QLatin1String("MouseUp")) {
        // X and Y pass through toLong before becoming float, so they always arrive as whole
        // numbers. A missing argument converts from Empty.
        vb::forms::MouseArgs mouse{argument(Args, 0).toInteger(), argument(Args, 1).toInteger(),
                                   float(argument(Args, 2).toLong()), float(argument(Args, 3).toLong())};
        using Kind = vb::forms::MouseEvents::Kind;
        // The name is tested again to choose the kind. Any name that reached this branch but is
        // not MouseDown or MouseMove is treated as MouseUp.
        RaiseMouse(EventName == QLatin1String("MouseDown")   ? Kind::MouseDown
                   : EventName == QLatin1String("MouseMove") ? Kind::MouseMove
                                                             : Kind::MouseUp,
                   mouse);
    } else if (EventName == QLatin1String("Validate")) {
        // Validate is the only event that receives the caller's own vector, so the subclass can
        // write Cancel back into it.
        RaiseValidate(Args);
    }
}

zelAppearance LabelControl::Appearance() const {
    return engine_->Appearance();
}

void LabelControl::setAppearance(zelAppearance Appearance) {
    engine_->setAppearance(Appearance);
}

// This is the only setter in the class that does not go through the engine. It stores the value in
// the user control and reports the change itself.
void LabelControl::setAutoRedraw(bool AutoRedraw) {
    UserControl::setAutoRedraw(AutoRedraw);
    PropertyChanged(QStringLiteral("AutoRedraw"));
}

// BackColor() reads the user control, not the engine. A value set here is therefore visible
// through the getter only once the engine has stored it there.
void LabelControl::setBackColor(int32_t BackColor) {
    engine_->setBackColor(BackColor);
}

void LabelControl::setBackStyle(zelBackStyleEnum BackStyle) {
    engine_->setBackStyle(BackStyle);
}

bool LabelControl::BadData() const {
    return engine_->BadData();
}

// Caption() reads the user control's Tag. The caption set through the engine shows in the getter
// only if the engine keeps it in Tag.
void LabelControl::setCaption(const QString& Caption) {
    engine_->setCaption(Caption);
}

int32_t LabelControl::ColorDisabled() const {
    return engine_->ColorDisabled();
}

void LabelControl::setColorDisabled(int32_t ColorDisabled) {
    engine_->setColorDisabled(ColorDisabled);
}

void LabelControl::setEnabled(bool Enabled) {
    engine_->setEnabled(Enabled);
}

// The font getters (FontBold, FontName and the rest) read the user control's Font, while every
// font setter goes through the engine.
void LabelControl::setFont(const vb::StdFont& Font) {
    engine_->setFont(Font);
}

void LabelControl::setFontBold(bool FontBold) {
    engine_->setFontBold(FontBold);
}

void LabelControl::setFontItalic(bool FontItalic) {
    engine_->setFontItalic(FontItalic);
}

void LabelControl::setFontUnderline(bool FontUnderline) {
    engine_->setFontUnderline(FontUnderline);
}

void LabelControl::setFontStrikeThru(bool FontStrikeThru) {
    engine_->setFontStrikeThru(FontStrikeThru);
}

void LabelControl::setFontName(const QString& FontName) {
    engine_->setFontName(FontName);
}

// Unlike the other font getters, FontSize asks the engine rather than reading the user control's
// font.
int16_t LabelControl::FontSize() const {
    return engine_->FontSize();
}

void LabelControl::setFontSize(int16_t FontSize) {
    engine_->setFontSize(FontSize);
}

void LabelControl::setFontTransparent(bool FontTransparent) {
    engine_->setFontTransparent(FontTransparent);
}

void LabelControl::setForeColor(int32_t ForeColor) {
    engine_->setForeColor(ForeColor);
}

bool LabelControl::Freeze() const {
    return engine_->Freeze();
}

void LabelControl::setFreeze(bool Freeze) {
    engine_->setFreeze(Freeze);
}

zelAppearance LabelControl::FrmAppearance() const {
    return engine_->FrmAppearance();
}

void LabelControl::setFrmAppearance(zelAppearance FrmAppearance) {
    engine_->setFrmAppearance(FrmAppearance);
}

int32_t LabelControl::FrmBottom() const {
    return engine_->FrmBottom();
}

void LabelControl::setFrmBottom(int32_t FrmBottom) {
    engine_->setFrmBottom(FrmBottom);
}

int32_t LabelControl::FrmLeft() const {
    return engine_->FrmLeft();
}

void LabelControl::setFrmLeft(int32_t FrmLeft) {
    engine_->setFrmLeft(FrmLeft);
}

int32_t LabelControl::FrmRight() const {
    return engine_->FrmRight();
}

void LabelControl::setFrmRight(int32_t FrmRight) {
    engine_->setFrmRight(FrmRight);
}

int32_t LabelControl::FrmTop() const {
    return engine_->FrmTop();
}

void LabelControl::setFrmTop(int32_t FrmTop) {
    engine_->setFrmTop(FrmTop);
}

void LabelControl::Refresh() {
    engine_->Refresh();
}

void LabelControl::ShowAboutBox() {
    engine_->ShowAboutBox();
}

int32_t LabelControl::Version() const {
    return engine_->Version();
}

zelAlignEnum LabelControl::LblAlignment() const {
    return engine_->LblAlignment();
}

void LabelControl::setLblAlignment(zelAlignEnum LblAlignment) {
    engine_->setLblAlignment(LblAlignment);
}

int32_t LabelControl::LblHeight() const {
    return engine_->LblHeight();
}

int32_t LabelControl::LblHeightEX(int32_t nTrueHeight) const {
    return engine_->LblHeightEX(nTrueHeight);
}

zelPosEnum LabelControl::LblPosition() const {
    return engine_->LblPosition();
}

void LabelControl::setLblPosition(zelPosEnum LblPosition) {
    engine_->setLblPosition(LblPosition);
}

bool LabelControl::LblVisible() const {
    return engine_->LblVisible();
}

void LabelControl::setLblVisible(bool LblVisible) {
    engine_->setLblVisible(LblVisible);
}

int32_t LabelControl::LblWidth() const {
    return engine_->LblWidth();
}

void LabelControl::setLblWidth(int32_t LblWidth) {
    engine_->setLblWidth(LblWidth);
}

int32_t LabelControl::LblWidthEX(int32_t nTrueWidth) const {
    return engine_->LblWidthEX(nTrueWidth);
}

bool LabelControl::WordWrap() const {
    return engine_->WordWrap();
}

void LabelControl::setWordWrap(bool WordWrap) {
    engine_->setWordWrap(WordWrap);
}

void LabelControl::Layout(int32_t nCtrlWidth, int32_t nCtrlHeight, zelPosEnum nLblPosition,
                          zelAlignEnum nLblAlignment, int32_t nLblWidth, int32_t nLblHeight,
                          const QString& sLblText, int32_t nTextWidth, int32_t nTextHeight,
                          const QString& sText) {
    // All ten arguments are passed to the engine unchanged, in the same order.
    engine_->Layout(nCtrlWidth, nCtrlHeight, nLblPosition, nLblAlignment, nLblWidth, nLblHeight, sLblText,
                    nTextWidth, nTextHeight, sText);
}

// A name found through GlyphMembers is called with the same Kind and Args, which the member may
// write into. Otherwise ObjectDoesNotSupport is raised with this control's type name and the
// procedure name.
Variant LabelControl::CallByName(const QString& ProcName, vb::forms::CallType Kind,
                                 std::vector<Variant>& Args) {
    if (const GlyphMember* member = GlyphMembers::ByName(*this, ProcName))
        return GlyphMembers::Call(*member, *this, Kind, Args);
    vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, TypeName(), ProcName);
}

// This works like CallByName but is keyed by dispatch identifier. For DispId 7, the error names
// the member "DISPID 7".
Variant LabelControl::Invoke(int32_t DispId, vb::forms::CallType Kind, std::vector<Variant>& Args) {
    if (const GlyphMember* member = GlyphMembers::ByDispId(*this, DispId))
        return GlyphMembers::Call(*member, *this, Kind, Args);
    vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, TypeName(),
                           QStringLiteral("DISPID %1").arg(DispId));
}
