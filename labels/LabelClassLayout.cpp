/*
 * Works out where the caption and the attached control sit inside the host, and converts sizes
 * between the stored property units and pixels using Px and Py as units per pixel. ArrangeParts
 * takes the client rectangle, removes the frame margins and hands the rest to placeParts, which
 * fills label_ and control_ by caption position. moveAttached then moves the real control into
 * control_. The setters clamp their value, store it, notify and call Draw(true), which runs
 * ArrangeParts again. Layout goes the other way: from requested sizes it derives the host size and
 * the stored label and text sizes, then refreshes.
 */
#include "labels/LabelClass.h"

#include "labels/EngineSupport.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using engine::Px;
using engine::Py;
using engine::Round;
using vb::ResumeNext;
using vb::forms::RECT;

namespace {

// The border drawn around an attached control takes b pixels of its rectangle.
int32_t borderPixels(zelAppearance appearance) {
    switch (appearance) {
    case zelAppearance::zelnone:
        return 0;
    case zelAppearance::zelFlat:
        return 2;
    default:
        return 4;
    }
}

bool captionAboveOrBelow(zelPosEnum position) {
    return position == zelPosEnum::zelPosBottom || position == zelPosEnum::zelPosTop;
}

} // namespace

// Room for |nTextWidth| letters "X" (and two more), measured in the label font, in pixels; never wider
// than the widest text box, so a huge count neither builds a text that long nor makes a control no
// screen can show. Every letter is a pixel wide at least, so no more letters than pixels are needed.
int32_t LabelClass::roomForLetters(int32_t nTextWidth, int32_t px) const {
    // kWidestText is in property units, so dividing by px gives the cap in pixels; the letter
    // count never goes past that cap plus two.
    const int32_t widest = kWidestText / px;
    // nTextWidth is negative here, so negating it and adding two gives the count: -10 asks for 12
    // letters. The 64-bit maths keeps the negation from overflowing for the lowest int32.
    const int64_t letters = std::min<int64_t>(-int64_t(nTextWidth) + 2, int64_t(widest) + 2);
    return std::min(widest, Round(host_.TextWidth(QString(qsizetype(letters), QLatin1Char('X')))));
}

int32_t LabelClass::allowance() const {
    switch (txtAppearance_) {
    case zelAppearance::zelnone:
        return 0;
    case zelAppearance::zelFlat:
        // Converts the border's pixels into property units: 2 for flat and 4 for the other
        // bordered styles, matching borderPixels.
        return Round(2 * engine::FactorY());
    default:
        return Round(4 * engine::FactorY());
    }
}

void LabelClass::ArrangeParts() {
    engine::PixelScale scale(host_);
    frame_ = vb::forms::GetClientRect(&host_);
    RECT r = frame_;
    // Margins apply only when the frame has an appearance; they are stored in property units, so
    // frmLeft_ 60 with Px 15 takes 4 pixels off the left.
    if (frmAppearance_ != zelAppearance::zelnone) {
        r.left = Round(r.left + double(frmLeft_) / Px());
        r.top = Round(r.top + double(frmTop_) / Py());
        r.right = Round(r.right - double(frmRight_) / Px());
        r.bottom = Round(r.bottom - double(frmBottom_) / Py());
    }
    const int32_t b = borderPixels(txtAppearance_);
    // placeParts and moveAttached get the same b, so the control's outer rectangle includes the
    // border and the moved control sits inside it.
    placeParts(r, b);
    if (!attached_.IsNothing())
        ResumeNext([&] { moveAttached(b); });
}

void LabelClass::placeParts(const RECT& r, int32_t b) {
    const int32_t W = std::max(0, r.right - r.left);
    const int32_t H = std::max(0, r.bottom - r.top);
    // wc and hc are the control's outer size: the stored text size in pixels plus its border, but
    // never more than the room available.
    const int32_t wc = std::min(W, Round(b + double(txtWidth_) / Px()));
    const int32_t hc = std::min(H, Round(b + double(txtHeight_) / Py()));
    RECT& l = label_;
    RECT& c = control_;
    switch (lblPosition_) {
    // Caption below: the control sits at the top, centred across; W 200 with wc 80 puts c.left 60
    // pixels in. The label takes everything under the control.
    case zelPosEnum::zelPosBottom:
        c.left = std::max(r.left, Round((W - wc) / 2.0 + r.left));
        c.top = r.top;
        c.right = std::min(r.right, c.left + wc);
        c.bottom = std::min(r.bottom, r.top + hc);
        l = {r.left, std::min(c.bottom, r.bottom), r.right, r.bottom};
        break;
    case zelPosEnum::zelPosRight:
        // Caption on the right: the label is a strip lblWidth_ wide at the right edge, and the
        // control stands left of it, centred down the height.
        l = {Round(r.right - double(lblWidth_) / Px()), r.top, r.right, r.bottom};
        // The allowance is taken once: the control keeps its width, its border sits in the gap.
        c.left = std::max(r.left, l.left - b - wc);
        c.top = std::max(r.top, Round((H - hc) / 2.0 + r.top));
        c.right = l.left - b;
        c.bottom = c.top + hc;
        break;
    case zelPosEnum::zelPosTop:
        // Caption above: the mirror of the bottom case, with the control on the bottom edge and
        // the label taking the space above it.
        c.left = std::max(r.left, Round((W - wc) / 2.0 + r.left));
        c.top = std::max(r.top, r.bottom - hc);
        c.right = std::min(r.right, c.left + wc);
        c.bottom = r.bottom;
        l = {r.left, r.top, r.right, c.top};
        break;
    default: {
        // Left and general positions put the label on the left. General sizes it to the caption
        // plus one letter X; the other positions use lblWidth_. The control starts where the label
        // ends and is centred down the height.
        const double width = lblPosition_ == zelPosEnum::zelPosGeneral
                                 ? host_.TextWidth(host_.Tag() + QStringLiteral("X"))
                                 : double(lblWidth_) / Px();
        l = {r.left, r.top, std::min(r.right, Round(r.left + width)), r.bottom};
        c.left = l.right;
        c.top = Round((H - hc) / 2.0 + r.top);
        c.right = std::min(r.right, c.left + wc);
        c.bottom = std::min(r.bottom, c.top + hc);
        break;
    }
    }
}

// A control of the host's own moves in the host's pixels; an external one in twips.
void LabelClass::moveAttached(int32_t b) {
    const int32_t x = external_ ? Px() : 1;
    const int32_t y = external_ ? Py() : 1;
    RECT& c = control_;
    // The inner size leaves out b, and b / 2 shifts the control so the border is shared on both
    // sides: with b 4 and c.left 10 the control goes to 12.
    const int32_t iw = c.right - b - c.left;
    const int32_t ih = c.bottom - b - c.top;
    if (iw > 0 && ih > 0) {
        attached_.Move(double(b / 2 + c.left) * x, double(b / 2 + c.top) * y, double(iw) * x, double(ih) * y);
        return;
    }
    // With no room, the control is moved 10 pixels beyond the frame's right edge, and control_
    // becomes a zero-wide rectangle there.
    const int32_t parked = frame_.right + 10;
    attached_.Move(double(parked) * x, double(frame_.top) * y);
    c = {parked, frame_.top, parked, frame_.bottom};
}

int32_t LabelClass::LblHeightEX(int32_t nTrueHeight) const {
    // 1 returns the stored property, 2 the label rectangle's height in units, and anything else
    // the caption height measured at the label's width.
    if (nTrueHeight == 1)
        return lblHeight_;
    if (nTrueHeight == 2)
        return Round((label_.bottom - label_.top) * engine::FactorY());
    RECT t = label_;
    vb::forms::DeviceContext dc = host_.hDC();
    vb::forms::DrawText(dc, host_.Tag(), -1, t,
                        vb::forms::DT_CALCRECT | (wordWrap_ ? vb::forms::DT_WORDBREAK : 0));
    const int32_t d = t.bottom - t.top;
    // An empty caption or a nonpositive measured height gives 0.
    return d <= 0 ? 0 : Round(d * engine::FactorY());
}

int32_t LabelClass::LblWidthEX(int32_t nTrueWidth) const {
    if (nTrueWidth == 1)
        return lblWidth_;
    if (nTrueWidth == 2)
        return Round((label_.right - label_.left) * engine::FactorX());
    RECT t = label_;
    vb::forms::DeviceContext dc = host_.hDC();
    vb::forms::DrawText(dc, host_.Tag(), -1, t,
                        vb::forms::DT_CALCRECT | (wordWrap_ ? vb::forms::DT_WORDBREAK : 0));
    const int32_t d = t.right - t.left;
    return d <= 0 ? 0 : Round(d * engine::FactorX());
}

int32_t LabelClass::txtHeightEX(int32_t nTrueHeight) const {
    // Any nonzero argument returns the stored value. 0 asks for the control's real height or, with
    // no control attached, the stored value less its border allowance.
    if (nTrueHeight != 0)
        return txtHeight_;
    if (attached_.IsNothing())
        return txtHeight_ - allowance();
    int32_t height = 0;
    // Returned as 0 unless the lambda assigns the attached control's height.
    ResumeNext([&] { height = vb::CLng(attached_.Height()); });
    return height;
}

int32_t LabelClass::txtWidthEx(int32_t nTrueWidth) const {
    if (nTrueWidth != 0)
        return txtWidth_;
    if (attached_.IsNothing())
        return txtWidth_ - allowance();
    int32_t width = 0;
    ResumeNext([&] { width = vb::CLng(attached_.Width()); });
    return width;
}

void LabelClass::setFrmBottom(int32_t FrmBottom) {
    // The margin may be at most a quarter of the host height: 2000 allows up to 500. max(0, ...)
    // keeps clamp's upper bound from falling below its lower one.
    const int32_t limit = Round(host_.Height() / 4);
    frmBottom_ = std::clamp(FrmBottom, 0, std::max(0, limit));
    notify(QStringLiteral("FrmBottom"));
    Draw(true);
}

void LabelClass::setFrmTop(int32_t FrmTop) {
    const int32_t limit = Round(host_.Height() / 4);
    frmTop_ = std::clamp(FrmTop, 0, std::max(0, limit));
    notify(QStringLiteral("FrmTop"));
    Draw(true);
}

void LabelClass::setFrmLeft(int32_t FrmLeft) {
    // Side margins are limited to a quarter of the host width in the same way.
    const int32_t limit = Round(host_.Width() / 4);
    frmLeft_ = std::clamp(FrmLeft, 0, std::max(0, limit));
    notify(QStringLiteral("FrmLeft"));
    Draw(true);
}

void LabelClass::setFrmRight(int32_t FrmRight) {
    const int32_t limit = Round(host_.Width() / 4);
    frmRight_ = std::clamp(FrmRight, 0, std::max(0, limit));
    notify(QStringLiteral("FrmRight"));
    Draw(true);
}

void LabelClass::setLblWidth(int32_t LblWidth) {
    // An out-of-range width (negative or above 32000) falls back to the whole host width; any
    // width is then kept two pixels' worth short of that width.
    if (LblWidth < 0 || LblWidth > 32000)
        LblWidth = Round(host_.Width());
    const double widest = host_.Width() - 2 * engine::FactorX();
    if (LblWidth > widest)
        LblWidth = Round(widest);
    lblWidth_ = LblWidth;
    notify(QStringLiteral("LblWidth"));
    Draw(true);
}

void LabelClass::setTxtHeight(int32_t txtHeight) {
    // An out-of-range height becomes the host height less the border allowance. The attached
    // control gets the new height before the stored one changes.
    if (txtHeight < 0 || txtHeight > 32000)
        txtHeight = Round(host_.Height() - allowance());
    if (!attached_.IsNothing())
        attached_.setHeight(txtHeight);
    txtHeight_ = txtHeight;
    notify(QStringLiteral("CtrlHeight"));
    Draw(true);
}

void LabelClass::setTxtWidth(int32_t txtWidth) {
    if (txtWidth < 0 || txtWidth > 32000)
        txtWidth = Round(host_.Width() - allowance());
    if (!attached_.IsNothing())
        attached_.setWidth(txtWidth);
    txtWidth_ = txtWidth;
    notify(QStringLiteral("CtrlWidth"));
    Draw(true);
}

void LabelClass::Layout(int32_t nCtrlWidth, int32_t nCtrlHeight, zelPosEnum nLblPosition,
                        zelAlignEnum nLblAlignment, int32_t nLblWidth, int32_t nLblHeight,
                        const QString& sLblText, int32_t nTextWidth, int32_t nTextHeight,
                        const QString& sText) {
    // Px and Py are read before the PixelScale below exists. The block keeps that scale alive only
    // for the pixel computations; the results are stored and the host resized after it ends.
    const int32_t px = Px();
    const int32_t py = Py();
    int32_t FW, FH, TW, TH, LW, LH;
    {
        engine::PixelScale scale(host_);
        lblAlignment_ = nLblAlignment;
        lblPosition_ = nLblPosition;
        ResumeNext([&] { attached_.setText(sText); });
        host_.setTag(SetAccessKey(sLblText));

        // fb is the frame border and cb the control border, in pixels. tb, their sum, is the
        // height the borders take, and it counts only when the control has a border.
        const int32_t fb = frmAppearance_ == zelAppearance::zelnone   ? 0
                           : frmAppearance_ == zelAppearance::zelFlat ? 2
                                                                      : 4;
        const int32_t cb = borderPixels(txtAppearance_);
        const int32_t tb = txtAppearance_ == zelAppearance::zelnone ? 0 : fb + cb;
        FW = Round(double(nCtrlWidth) / px);
        FH = Round(double(nCtrlHeight) / py);
        const int32_t LWg = Round(double(nLblWidth) / px);
        const int32_t LHg = Round(double(nLblHeight) / py);
        TW = Round(double(nTextWidth) / px);
        TH = Round(double(nTextHeight) / py);

        // Prefers the attached control's font height and falls back to the host font when none is
        // obtained.
        auto textFontHeight = [this] {
            std::optional<int32_t> height;
            ResumeNext([&] { height = FontHeightOf(attached_.hWnd()); });
            return height.value_or(FontHeightOf(&host_));
        };

        // A positive text height is fixed: a given control height caps it; otherwise the control
        // height is built from it.
        if (nTextHeight > 0) {
            if (nCtrlHeight > 0)
                TH = std::min(TH, FH - tb);
            else
                FH = TH + tb;
        } else if (nTextHeight < 0) {
            // A negative text height is a percentage of the inner height. With -50, FH 40 and tb
            // 6, TH = 17. Without a control height, a font height of 16 gives FH = 6 + 32 = 38.
            const double share = std::abs(double(nTextHeight)) / 100;
            if (nCtrlHeight > 0) {
                TH = Round((FH - tb) * share);
            } else {
                // The same share the other way round: the text box fills that part of the inner height.
                TH = textFontHeight();
                FH = tb + Round(TH / share);
            }
        } else {
            // A zero text height uses the text font height. With the caption above or below, the
            // derived height leaves room for two such lines.
            TH = textFontHeight();
            if (nCtrlHeight > 0)
                TH = std::min(TH, FH - tb);
            else
                FH = captionAboveOrBelow(nLblPosition) ? tb + 2 * TH : TH + tb;
        }

        // A caption above or below adds one host font line to the height. Beside the control, the
        // label takes the full height, and a taller requested label raises that height.
        if (captionAboveOrBelow(nLblPosition)) {
            LH = FontHeightOf(&host_);
            FH += LH;
        } else if (nLblHeight > 0) {
            if (LHg < FH) {
                LH = FH;
            } else {
                FH = LHg;
                LH = LHg;
            }
        } else {
            LH = FH;
        }

        // A negative text width counts letters. Zero fills a given control width or else fits the
        // current text plus one letter. A positive width keeps TW as converted above.
        if (nTextWidth < 0)
            TW = roomForLetters(nTextWidth, px);
        else if (nTextWidth == 0)
            TW = nCtrlWidth > 0 ? FW : Round(host_.TextWidth(sText + QStringLiteral("X")));

        // A negative label width divides. Without a control width, TW 120 and -3 give LW 40; with
        // one, the share comes from the width left after both borders.
        if (nLblWidth > 0)
            LW = LWg;
        else if (nLblWidth < 0 && nCtrlWidth <= 0)
            LW = Round(double(TW) / std::abs(double(nLblWidth)));
        else if (nLblWidth < 0)
            // The same share of the room that label and text box divide between them.
            LW = Round(double(FW - fb - cb) / std::abs(double(nLblWidth)));
        else
            LW = Round(host_.TextWidth(sLblText + QStringLiteral("X")));

        // Without a control width, the total is built from the parts. With one, the label is
        // capped and the text box gets the rest, or nothing when less than its border remains.
        if (nCtrlWidth <= 0) {
            FW = LW + TW + cb + fb;
        } else {
            if (LW > FW - fb / 2.0)
                LW = Round(FW - fb / 2.0);
            TW = FW - LW - cb;
            if (TW < cb)
                TW = 0;
        }
    }
    // Results go back into property units by multiplying by the pixel sizes read at the start.
    lblWidth_ = LW * px;
    lblHeight_ = LH * py;
    host_.Size(double(FW) * px, double(FH) * py);
    txtWidth_ = TW * px;
    txtHeight_ = TH * py;
    Refresh();
}
