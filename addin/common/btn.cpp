/*
 * Mouse events feed MouseMoved, which works out from pressed_ and inside_ whether the pointer
 * holds the button and which frame to show; paintEvent then draws from those fields. The tooltip
 * opens only when the button first becomes held (captured_ goes true) and closes through
 * ReleaseCapture when the hold ends, on release or on the window's deactivation. A release after a
 * press clicks, then moves the pointer to kOutside so the frame clears. Each property setter
 * stores its value, repaints where the look changes, and reports the property's name through
 * PropertyChanged.
 */
#include "addin/common/btn.h"

#include "addin/common/frmHelper.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Far outside every button: the position the release and a loss of focus move the pointer to.
constexpr int kOutside = -1000;

// The top and left edges take the first colour and the right and bottom edges the second, so
// swapping highlight and shadow turns a raised frame into a sunken one. The lines reach x + w and
// y + h, so callers pass width() - 1 and height() - 1 to keep them inside the widget.
void Draw3DFrame(QPainter& painter, int x, int y, int w, int h, bool bSunken) {
    const QColor first = vb::forms::ToQColor(bSunken ? vb::forms::vbButtonShadow : vb::forms::vb3DHighlight);
    const QColor second = vb::forms::ToQColor(bSunken ? vb::forms::vb3DHighlight : vb::forms::vbButtonShadow);
    painter.setPen(first);
    painter.drawLine(x, y, x + w, y);
    painter.drawLine(x, y, x, y + h);
    painter.setPen(second);
    painter.drawLine(x + w, y, x + w, y + h);
    painter.drawLine(x, y + h, x + w, y + h);
}

} // namespace

btn::btn(QWidget* parent)
    : QWidget(parent), backColor_(vb::forms::vbButtonFace), foreColor_(vb::forms::vbButtonText) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

btn::~btn() {
    // The tooltip is a separate top-level window, so it is closed here rather than left on the
    // screen after the button goes.
    if (toolTip_)
        toolTip_->close();
}

void btn::setButtonSize(bool bButtonSize) {
    buttonSize_ = bButtonSize;
    // paintEvent centres the picture in these sizes: 32 by 30 pixels when large, 16 by 15
    // otherwise.
    imageWidth_ = bButtonSize ? 32 : 16;
    imageHeight_ = bButtonSize ? 30 : 15;
    Paint();
    emit PropertyChanged(QStringLiteral("ButtonSize"));
}

void btn::setPicture(const QPixmap& New_Picture) {
    picture_ = New_Picture;
    Paint();
    emit PropertyChanged(QStringLiteral("Picture"));
}

void btn::setBackColor(int32_t New_BackColor) {
    backColor_ = New_BackColor;
    vb::forms::SetBackColor(this, New_BackColor);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void btn::setBorderStyle(int16_t New_BorderStyle) {
    borderStyle_ = New_BorderStyle;
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void btn::setEnabled(bool New_Enabled) {
    QWidget::setEnabled(New_Enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void btn::setForeColor(int32_t New_ForeColor) {
    foreColor_ = New_ForeColor;
    vb::forms::SetForeColor(this, New_ForeColor);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void btn::Refresh() {
    Paint();
    // Paint first clears the frame to None, so style 1's raised frame has to be set after it, or
    // it would be lost.
    if (style_ == 1)
        frame_ = Frame::Raised;
}

void btn::setStyle(int32_t New_Style) {
    style_ = New_Style;
    emit PropertyChanged(QStringLiteral("Style"));
    Refresh();
}

// Painting clears any frame; the mouse handling, Refresh and Style draw one again.
void btn::Paint() {
    frame_ = Frame::None;
    update();
}

void btn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), vb::forms::ToQColor(vb::forms::vbButtonFace));
    // Border style 1 adds a one-pixel outline; the rectangle shrinks by one so its right and
    // bottom lines stay inside.
    if (borderStyle_ == 1) {
        painter.setPen(vb::forms::ToQColor(vb::forms::vbWindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // A spacer stops after the face and border: no picture and no frame.
    if (style_ == 2)
        return;
    if (!picture_.isNull()) {
        const int d = pressed_ ? 1 : 0;
        // Centred with half-even rounding, then nudged one pixel while pressed: width 24 with a
        // 16-pixel image gives 4, or 5 when pressed; width 25 gives 9 / 2 = 4.5, rounded to 4.
        const int left = int(vb::RoundHalfEven((width() - imageWidth_) / 2.0)) + d;
        const int top = int(vb::RoundHalfEven((height() - imageHeight_) / 2.0)) + d;
        painter.drawPixmap(QRect(left, top, imageWidth_, imageHeight_), picture_);
    }
    if (frame_ != Frame::None)
        Draw3DFrame(painter, 0, 0, width() - 1, height() - 1, frame_ == Frame::Sunken);
}

void btn::MouseMoved(int X, int Y) {
    if (style_ == 2)
        return;
    // Strict bounds, so the edge pixels 0 and width() count as outside, as kOutside always does.
    inside_ = 0 < X && X < width() && 0 < Y && Y < height();
    // The button stays held while the pointer is inside or while pressed, wherever the pointer is;
    // only outside and unpressed clears the frame and ends the hold.
    bool hold = true;
    if (inside_)
        frame_ = pressed_ ? Frame::Sunken : Frame::Raised;
    else if (pressed_)
        frame_ = Frame::Raised;
    else {
        frame_ = Frame::None;
        hold = false;
    }
    update();
    // The tooltip appears only on the change to held, so moves within the button do not place it
    // again; with an empty Tag nothing shows, but the hold is still recorded so the closing runs
    // later.
    if (hold && !captured_) {
        if (!tag_.isEmpty())
            ShowToolTip();
        captured_ = true;
    } else if (!hold && captured_) {
        // Ends the hold and closes the tooltip once the pointer is out and the button is not
        // pressed.
        ReleaseCapture();
    }
}

// toolTip_ is a QPointer and frmHelper deletes itself on close, so after each ReleaseCapture it is
// null and a fresh window is made here.
void btn::ShowToolTip() {
    if (!toolTip_)
        toolTip_ = new frmHelper;
    using namespace vb::forms;
    const QFontMetrics metrics(toolTip_->font());
    // One text line plus half again and 50 twips of margin, worked in twips: at 15 twips a pixel a
    // 16-pixel line is 240 twips, 240 * 1.5 + 50 = 410 twips, about 27 pixels.
    const int height = Twips::ToPixelsY(Twips::FromPixelsY(metrics.height()) * 1.5 + 50);
    const int width = metrics.horizontalAdvance(tag_) + Twips::ToPixelsX(100);
    const QWidget* form = window();
    // Placed at the window's left plus the button's own x, and 1200 twips below the window's top.
    toolTip_->setGeometry(form->x() + x(), form->y() + Twips::ToPixelsY(1200), width, height);
    toolTip_->show();
    // Printed at 50 twips in from each edge, which the extra 100 twips of width and 50 of height
    // leave room for.
    toolTip_->Print(QPoint(Twips::ToPixelsX(50), Twips::ToPixelsY(50)), tag_);
}

void btn::ReleaseCapture() {
    if (toolTip_)
        toolTip_->close();
    captured_ = false;
}

void btn::mousePressEvent(QMouseEvent* event) {
    // pressed_ is set before MouseMoved so the frame turns sunken and the picture shifts at once.
    pressed_ = true;
    MouseMoved(event->position().toPoint().x(), event->position().toPoint().y());
    update();
}

void btn::mouseMoveEvent(QMouseEvent* event) {
    MouseMoved(event->position().toPoint().x(), event->position().toPoint().y());
}

// The tooltip closes before Click, so a click that opens a modal dialog leaves none on the screen.
void btn::mouseReleaseEvent(QMouseEvent*) {
    if (pressed_) {
        pressed_ = false;
        ReleaseCapture();
        // A Click handler may destroy the button; the guard stops any member from being touched
        // afterwards.
        QPointer<btn> self(this);
        emit Click();
        if (!self)
            return;
    }
    // Moving the pointer to kOutside clears the frame and the hold even when the release happens
    // over the button; the next real move raises it again.
    pressed_ = false;
    MouseMoved(kOutside, kOutside);
    update();
}

// While pressed, leaving changes nothing, so the raised frame of a press dragged out stays until
// the release.
void btn::leaveEvent(QEvent*) {
    if (!pressed_)
        MouseMoved(kOutside, kOutside);
}

void btn::LostFocus() {
    // A press that is cut short by the window losing activation is dropped without a Click.
    pressed_ = false;
    MouseMoved(kOutside, kOutside);
    update();
}

void btn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        LostFocus();
}
