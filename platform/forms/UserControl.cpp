/*
 * Base for controls that draw themselves, calling UserControl_ hooks for properties, Resize,
 * Paint, Show, focus, keys and mouse. Drawing goes to image_, which surface() resizes lazily to
 * the widget. Line, BackColor and hDC work on that image, and paintEvent copies it, first calling
 * Paint when AutoRedraw is off. Resize is held back until InitNew or ReadFrom sets sited_. Focus
 * entry and exit come from the application's focusChanged signal, and ShareControl hands out the
 * control without owning a parented one.
 */
#include "platform/forms/UserControl.h"

#include "platform/forms/ControlRef.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Keys.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/VBError.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

namespace vb::forms {

namespace {

[[noreturn]] void invalidPropertyValue(const QString& property) {
    throw vb::Error(380, property, QStringLiteral("Invalid property value"));
}

bool isTypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return text.size() == 1 && text[0] != QChar(0x7f);
}

QStringList linesOf(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

} // namespace

UserControl::UserControl(QWidget* parent)
    : QWidget(parent), backColor_(vbButtonFace), foreColor_(vbButtonText) {
    // setBackStyle keeps this attribute on only while BackStyle is 1.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(font_);
    // Every focus change in the application reaches focusMoved, which keeps only those crossing
    // this control's edge.
    connect(qApp, &QApplication::focusChanged, this, &UserControl::focusMoved);
}

// No focus change may reach a control whose own part is gone while its children are deleted.
UserControl::~UserControl() {
    disconnect(qApp, nullptr, this, nullptr);
}

void UserControl::InitNew() {
    // sited_ is set only after the properties are in place, so no Resize runs during
    // InitProperties or ReadProperties. SyncResize then reports the current size.
    UserControl_InitProperties();
    sited_ = true;
    SyncResize();
}

void UserControl::ReadFrom(const PropertyBag& PropBag) {
    UserControl_ReadProperties(PropBag);
    sited_ = true;
    SyncResize();
}

void UserControl::WriteTo(PropertyBag& PropBag) {
    UserControl_WriteProperties(PropBag);
}

ControlRef UserControl::Extender() {
    return ControlRef(this);
}

bool UserControl::CanPropertyChange(const QString& PropertyName) const {
    // With no callback set, every property may change.
    return !canChange_ || canChange_(PropertyName);
}

QList<QWidget*> UserControl::ContainedControls() const {
    QList<QWidget*> controls;
    // QPointer drops deleted controls, and a control moved to another parent is left out.
    for (const QPointer<QWidget>& control : contained_)
        if (control && control->parentWidget() == this)
            controls.append(control.data());
    return controls;
}

void UserControl::AddContainedControl(QWidget* control) {
    // setParent hides a widget, so visibility is restored afterwards. Only a control explicitly
    // hidden stays hidden.
    const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    control->setParent(this);
    control->setVisible(!hidden);
    contained_.append(control);
}

bool UserControl::IsContained(const QWidget* control) const {
    // Any tracked control still alive counts here, whatever its parent now is, unlike in
    // ContainedControls.
    return std::any_of(contained_.begin(), contained_.end(),
                       [control](const QPointer<QWidget>& held) { return held == control; });
}

void UserControl::setScaleMode(int16_t ScaleMode) {
    if (ScaleMode != vbTwips && ScaleMode != vbPixels)
        invalidPropertyValue(QStringLiteral("ScaleMode"));
    scaleMode_ = ScaleMode;
}

double UserControl::unitsPerPixelX() const {
    // With the default 15 twips a pixel, 40 pixels measure 600 in twips and 40 in pixels. Width
    // and Height stay in twips whatever the ScaleMode.
    return scaleMode_ == vbPixels ? 1.0 : double(Twips::TwipsPerPixelX());
}

double UserControl::unitsPerPixelY() const {
    return scaleMode_ == vbPixels ? 1.0 : double(Twips::TwipsPerPixelY());
}

double UserControl::Width() const {
    return Twips::FromPixelsX(width());
}

double UserControl::Height() const {
    return Twips::FromPixelsY(height());
}

void UserControl::Size(double Width, double Height) {
    resize(Twips::ToPixelsX(Width), Twips::ToPixelsY(Height));
    SyncResize();
}

void UserControl::SyncResize() {
    // Size and resizeEvent both call this. Whichever runs first raises Resize, and the other finds
    // the size unchanged, so one resize raises it once.
    if (!sited_ || size() == resized_)
        return;
    resized_ = size();
    UserControl_Resize();
}

void UserControl::setBackColor(int32_t BackColor) {
    backColor_ = BackColor;
    // The whole surface is filled, so everything drawn so far is covered.
    surface().fill(ToQColor(backColor_, palette()));
    repaintUnlessPainting();
}

void UserControl::setFillStyle(int16_t FillStyle) {
    if (FillStyle != vbFSSolid && FillStyle != vbFSTransparent)
        invalidPropertyValue(QStringLiteral("FillStyle"));
    fillStyle_ = FillStyle;
}

void UserControl::setBackStyle(int16_t BackStyle) {
    if (BackStyle != 0 && BackStyle != 1)
        invalidPropertyValue(QStringLiteral("BackStyle"));
    backStyle_ = BackStyle;
    setAttribute(Qt::WA_OpaquePaintEvent, BackStyle == 1);
    repaintUnlessPainting();
}

void UserControl::setAccessKeys(const QString& AccessKeys) {
    accessKeys_ = AccessKeys;
    // Clearing the list deletes the old shortcuts. Each character then becomes an Alt shortcut
    // that focuses the control, with the letter upper-cased.
    accessShortcuts_.clear();
    for (QChar key : AccessKeys) {
        auto shortcut =
            std::make_unique<QShortcut>(QKeySequence(Qt::ALT | Qt::Key(key.toUpper().unicode())), this);
        connect(shortcut.get(), &QShortcut::activated, this, [this] { setFocus(Qt::ShortcutFocusReason); });
        accessShortcuts_.push_back(std::move(shortcut));
    }
}

// Text on the persistent image is drawn without smoothing, as the device context draws it, and
// measured in the same font so that widths agree with what is drawn.
void UserControl::setFont(const vb::StdFont& Font) {
    font_ = Font;
    QWidget::setFont(DeviceFont(ToQFont(font_)));
}

double UserControl::TextWidth(const QString& Str) const {
    const QFontMetrics metrics(QWidget::font());
    // Lines split at CRLF, CR or LF. The width is the widest line, and the height is one line
    // height per line, an empty string counting as one line.
    int widest = 0;
    for (const QString& line : linesOf(Str))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * unitsPerPixelX();
}

double UserControl::TextHeight(const QString& Str) const {
    const QFontMetrics metrics(QWidget::font());
    return double(metrics.height()) * double(linesOf(Str).size()) * unitsPerPixelY();
}

void UserControl::Line(double x1, double y1, double x2, double y2, int32_t Color, LineStyle Style) {
    // Scale units become pixels by rounding, so 150 twips at 15 a pixel is pixel 10.
    const QPoint from(int(std::lround(x1 / unitsPerPixelX())), int(std::lround(y1 / unitsPerPixelY())));
    const QPoint to(int(std::lround(x2 / unitsPerPixelX())), int(std::lround(y2 / unitsPerPixelY())));
    const QColor colour = ToQColor(Color, palette());
    QPainter painter(&surface());
    switch (Style) {
    case LineStyle::Line:
        painter.setPen(colour);
        painter.drawLine(from, to);
        break;
    case LineStyle::Box:
        painter.setPen(colour);
        // A one-pixel pen outline of a rectangle covers one pixel more each way. The -1 keeps the
        // box on the pixels from one corner to the other, as fillRect covers them.
        painter.drawRect(QRect(from, to).normalized().adjusted(0, 0, -1, -1));
        break;
    case LineStyle::BoxFilled:
        painter.fillRect(QRect(from, to).normalized(), colour);
        break;
    }
    painter.end();
    // During Paint the surface is copied right after the hook, and update() from inside paintEvent
    // would schedule another paint.
    repaintUnlessPainting();
}

DeviceContext UserControl::hDC() {
    DeviceContext dc;
    dc.Surface = &surface();
    // Window is null while Paint runs, in line with repaintUnlessPainting.
    dc.Window = painting_ ? nullptr : this;
    dc.Font = QWidget::font();
    dc.TextColor = ToQColor(foreColor_, palette());
    // A transparent font gets no text background, and the brush is set only for a solid FillStyle.
    if (!fontTransparent_)
        dc.TextBackground = ToQColor(backColor_, palette());
    dc.Pen = dc.TextColor;
    if (fillStyle_ == vbFSSolid)
        dc.Brush = ToQColor(fillColor_, palette());
    return dc;
}

vb::Variant UserControl::CallByName(const QString& ProcName, CallType, std::vector<vb::Variant>&) {
    // Any procedure name raises ObjectDoesNotSupport; nothing is dispatched here.
    vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, TypeName(), ProcName);
}

// What was drawn stays where it was when the size changes; the new part shows BackColor.
QImage& UserControl::surface() const {
    // The image is at least 1 by 1. Going from 100 by 50 to 120 by 50 keeps the old pixels at 0,0
    // and fills the new 20 columns with BackColor; shrinking crops.
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    if (image_.size() == wanted)
        return image_;
    QImage image(wanted, QImage::Format_RGB32);
    image.fill(ToQColor(backColor_, palette()));
    if (!image_.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(image);
    return image_;
}

const QImage& UserControl::Image() const {
    return surface();
}

void UserControl::repaintUnlessPainting() {
    if (!painting_)
        update();
}

bool UserControl::holds(const QWidget* widget) const {
    // A null widget counts as outside; the control and its descendants count as inside.
    return widget && (widget == this || isAncestorOf(widget));
}

void UserControl::focusMoved(QWidget* old, QWidget* now) {
    const bool wasInside = holds(old);
    const bool isInside = holds(now);
    // Focus moving between the control's own children raises neither hook.
    if (!wasInside && isInside)
        UserControl_EnterFocus();
    else if (wasInside && !isInside)
        UserControl_ExitFocus();
}

void UserControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncResize();
}

void UserControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show from the window system is spontaneous and raises no Show; only showing by the program
    // does.
    if (!event->spontaneous())
        UserControl_Show();
}

void UserControl::paintEvent(QPaintEvent* event) {
    // painting_ marks the hook's drawing so that it updates nothing, since the surface is copied
    // below.
    if (!autoRedraw_) {
        painting_ = true;
        UserControl_Paint();
        painting_ = false;
    }
    QPainter painter(this);
    // With BackStyle 0 the copy is clipped to a mask built from BackColor on the surface, within
    // the event's region.
    if (backStyle_ == 0) {
        const QColor back = ToQColor(backColor_, palette());
        const QImage mask = surface().createMaskFromColor(back.rgb());
        painter.setClipRegion(QRegion(QBitmap::fromImage(mask)) & event->region());
    }
    painter.drawImage(event->rect(), surface(), event->rect());
}

void UserControl::keyPressEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    int16_t Shift = ShiftStateOf(*event);
    UserControl_KeyDown(KeyCode, Shift);
    // KeyPress follows KeyDown only for one character other than DEL, and the handler's KeyAscii
    // changes nothing. The event is accepted either way, so it never passes to the parent.
    if (isTypedCharacter(*event)) {
        auto KeyAscii = static_cast<int16_t>(event->text()[0].unicode());
        UserControl_KeyPress(KeyAscii);
    }
    event->accept();
}

void UserControl::keyReleaseEvent(QKeyEvent* event) {
    int16_t KeyCode = KeyCodeOf(*event);
    int16_t Shift = ShiftStateOf(*event);
    UserControl_KeyUp(KeyCode, Shift);
    event->accept();
}

bool UserControl::event(QEvent* event) {
    // Each event is offered to mouse_, which gives back the mouse events to raise with coordinates
    // in scale units. The base handling runs afterwards for every event.
    for (MouseEvents::Raised& raised : mouse_.Translate(*event, unitsPerPixelX(), unitsPerPixelY())) {
        switch (raised.Event) {
        case MouseEvents::Kind::MouseDown:
            UserControl_MouseDown(raised.Args);
            break;
        case MouseEvents::Kind::MouseMove:
            UserControl_MouseMove(raised.Args);
            break;
        case MouseEvents::Kind::MouseUp:
            UserControl_MouseUp(raised.Args);
            break;
        case MouseEvents::Kind::Click:
            UserControl_Click();
            break;
        case MouseEvents::Kind::DblClick:
            UserControl_DblClick();
            break;
        }
    }
    return QWidget::event(event);
}

std::shared_ptr<vb::Object> ShareControl(UserControl* control) {
    QPointer<UserControl> guard(control);
    // The deleter acts only while the control still exists and has no parent. A control in a
    // parent is left to it, and one already deleted is skipped through the guard.
    return std::shared_ptr<vb::Object>(control, [guard](vb::Object*) {
        if (guard && !guard->parentWidget())
            delete guard.data();
    });
}

} // namespace vb::forms
