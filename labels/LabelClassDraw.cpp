/*
 * Paints the label control. Draw can rearrange the parts first; unless frozen, it then fills the
 * frame, draws the frame border, the caption and the border around the attached control.
 * drawBorder turns an appearance into either a plain rectangle or a two-pass edge. drawCaption
 * measures the caption inside the label rectangle, places it by the nine-way alignment and clips
 * it to that rectangle. All three paint on device contexts taken from host_ and use frame_, label_
 * and control_ as ArrangeParts leaves them.
 */
#include "labels/LabelClass.h"

#include "labels/EngineSupport.h"

#include <algorithm>

using engine::Round;
using vb::ResumeNext;
using vb::forms::RECT;
namespace gdi = vb::forms;

namespace {

// The caption's inset within its area, by the frame's border.
int32_t captionInset(zelAppearance appearance) {
    switch (appearance) {
    case zelAppearance::zelFlat:
        return 2;
    case zelAppearance::zel3d:
    case zelAppearance::zelInsert:
    case zelAppearance::zelEtched:
    case zelAppearance::zelRaised:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void LabelClass::Draw(bool bArrange) {
    if (bArrange)
        ResumeNext([this] { ArrangeParts(); });
    // Arranging still happens while frozen, so the rectangles stay current; only the painting is
    // skipped.
    if (freeze_)
        return;
    engine::PixelScale scale(host_);
    const bool plain = frmAppearance_ == zelAppearance::zelFlat || frmAppearance_ == zelAppearance::zelnone;
    // Flat and borderless frames keep the host's own back colour; bordered frames are painted a
    // fixed colour, which is also stored back into the host.
    const int32_t background = plain ? host_.BackColor() : 0xC0C0C0;
    host_.setBackColor(background);
    host_.Line(frame_.left, frame_.top, frame_.right, frame_.bottom, background,
               vb::forms::UserControl::LineStyle::BoxFilled);
    gdi::DeviceContext dc = host_.hDC();
    drawBorder(dc, frame_, frmAppearance_);
    if (lblVisible_)
        drawCaption();
    // The attached control's visibility is applied on every paint, even when its border is not
    // drawn.
    ResumeNext([this] { attached_.setVisible(txtVisible_); });
    if (txtVisible_)
        drawBorder(dc, control_, txtAppearance_);
}

void LabelClass::drawBorder(gdi::DeviceContext& dc, const RECT& rect, zelAppearance appearance) {
    uint32_t edge = 0;
    switch (appearance) {
    case zelAppearance::zelFlat:
        gdi::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
        return;
    case zelAppearance::zel3d:
    case zelAppearance::zelRaised:
        edge = gdi::EDGE_RAISED;
        break;
    case zelAppearance::zelInsert:
        edge = gdi::EDGE_SUNKEN;
        break;
    case zelAppearance::zelEtched:
        edge = gdi::EDGE_ETCHED;
        break;
    default:
        return;
    }
    // Two passes, left-top then right-bottom, give the whole edge in the chosen style.
    gdi::DrawEdge(dc, rect, edge, gdi::BF_LEFT | gdi::BF_TOP);
    gdi::DrawEdge(dc, rect, edge, gdi::BF_RIGHT | gdi::BF_BOTTOM);
}

void LabelClass::drawCaption() {
    const int32_t e = captionInset(frmAppearance_);
    const QString caption = host_.Tag();
    RECT t = label_;
    gdi::InflateRect(t, -e, -e);
    uint32_t f = wordWrap_ ? gdi::DT_WORDBREAK : 0;
    gdi::DeviceContext measuring = host_.hDC();
    // DT_CALCRECT only measures: it resizes t to fit the caption at the inset width without
    // painting, so h below is the text height.
    gdi::DrawText(measuring, caption, -1, t, f | gdi::DT_CALCRECT);
    if (t.bottom > label_.bottom - e)
        t.bottom = label_.bottom - e;
    const int32_t h = std::max(0, t.bottom - t.top);
    // A measured width that differs from the label's is reset to the inset label width, so
    // alignment has the whole line to work in.
    if (t.right != label_.right)
        t.right = label_.right - e;

    const auto alignment = int32_t(lblAlignment_);
    if (alignment >= 0 && alignment <= 8) {
        // Example: alignment 5 gives column 1 and row 2, a caption centred across at the bottom.
        const int32_t column = alignment / 3; // left, centre, right
        const int32_t row = alignment % 3;    // top, centre, bottom
        if (column == 1)
            f += gdi::DT_CENTER;
        if (column == 2) {
            f += gdi::DT_RIGHT;
            t.right = label_.right - 3;
        }
        if (row == 1)
            t.top = Round(label_.top + (label_.bottom - label_.top - h) / 2.0);
        if (row == 2)
            t.top = label_.bottom - h - e;
    }
    t.bottom = t.top + h;
    // Clipping to label_ keeps a long caption inside the label area.
    t.left = std::max(t.left, label_.left);
    t.right = std::min(t.right, label_.right);
    t.top = std::max(t.top, label_.top);
    t.bottom = std::min(t.bottom, label_.bottom);

    if (host_.Enabled()) {
        gdi::DeviceContext dc = host_.hDC();
        gdi::DrawText(dc, caption, -1, t, f);
        return;
    }
    // The disabled colour is set on the host before its DC is taken and restored afterwards, so
    // the host's ForeColor is unchanged when this returns.
    const int32_t saved = host_.ForeColor();
    host_.setForeColor(colorDisabled_);
    gdi::DeviceContext dc = host_.hDC();
    gdi::DrawText(dc, caption, -1, t, f);
    host_.setForeColor(saved);
}
