/*
 * Implements the container label control by delegating to the shared label engine. Its Ctrl*
 * members forward one-to-one to the engine's txt* members, so the caption layout treats the
 * attached control like a text box. Resize, and Show while designing, attach the first contained
 * control, and focus entering the container goes to the attached control. Each attach or focus
 * step runs under ResumeNext, so an error there does not stop the rest of the handler.
 */
#include "labels/Glyphtag.h"

#include "labels/EngineSupport.h"
#include "labels/LabelClass.h"
#include "platform/forms/ControlRef.h"
#include "platform/runtime/Rounding.h"

using vb::ResumeNext;

Glyphtag::Glyphtag(QWidget* parent) : LabelControl(nullptr, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void Glyphtag::attachFirstContained() {
    const QList<QWidget*> contained = ContainedControls();
    if (!contained.isEmpty())
        Engine().SetControl(contained.first());
}

void Glyphtag::UserControl_Resize() {
    // Re-attaches at every resize, so a control dropped into the container is picked up the next
    // time the container is resized. This happens before the base class's own resize handling
    // runs.
    ResumeNext([this] { attachFirstContained(); });
    LabelControl::UserControl_Resize();
}

void Glyphtag::UserControl_Show() {
    if (!Ambient().UserMode)
        ResumeNext([this] { attachFirstContained(); });
    LabelControl::UserControl_Show();
}

void Glyphtag::UserControl_EnterFocus() {
    // The check is only on whether anything is contained, but focus goes to whatever the engine
    // holds. That can be a form control attached through setControl rather than the contained one.
    if (!ContainedControls().isEmpty())
        ResumeNext([this] { vb::forms::ControlRef(Engine().Control()).SetFocus(); });
}

int32_t Glyphtag::lpControl() const {
    return vb::forms::ControlRef(Engine().Control()).DefaultValue().toLong();
}

void Glyphtag::setControl(QWidget* nControl) {
    Engine().SetControl(nControl);
}

// Each Ctrl* accessor from here on is a plain pass-through to the engine's txt* counterpart, with
// no checks of its own.
zelAppearance Glyphtag::CtrlAppearance() const {
    return Engine().txtAppearance();
}
void Glyphtag::setCtrlAppearance(zelAppearance nAppearance) {
    Engine().setTxtAppearance(nAppearance);
}
int32_t Glyphtag::CtrlHeightEX(int32_t nTrueHeight) const {
    return Engine().txtHeightEX(nTrueHeight);
}
int32_t Glyphtag::CtrlHeight() const {
    return Engine().txtHeight();
}
void Glyphtag::setCtrlHeight(int32_t nHeight) {
    Engine().setTxtHeight(nHeight);
}
bool Glyphtag::CtrlVisible() const {
    return Engine().txtVisible();
}
void Glyphtag::setCtrlVisible(bool bVisible) {
    Engine().setTxtVisible(bVisible);
}
int32_t Glyphtag::CtrlWidthEx(int32_t nTrueWidth) const {
    return Engine().txtWidthEx(nTrueWidth);
}
int32_t Glyphtag::CtrlWidth() const {
    return Engine().txtWidth();
}
void Glyphtag::setCtrlWidth(int32_t nWidth) {
    Engine().setTxtWidth(nWidth);
}
