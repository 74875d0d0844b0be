/*
 * Turns Qt mouse events into the platform's sequence of control events. Only the
 * releasingDoubleClick_ flag carries over between calls, so the release that ends a double click
 * raises no Click. X and Y are scaled by the caller's units per pixel: at 15 units per pixel, x 10
 * gives 150.
 */
#include "platform/forms/MouseEvents.h"

#include "platform/forms/Keys.h"

#include <QMouseEvent>

namespace vb::forms {

namespace {

int16_t buttonsOf(Qt::MouseButtons buttons) {
    int16_t result = 0;
    if (buttons & Qt::LeftButton)
        result |= 1;
    if (buttons & Qt::RightButton)
        result |= 2;
    if (buttons & Qt::MiddleButton)
        result |= 4;
    return result;
}

} // namespace

std::vector<MouseEvents::Raised> MouseEvents::Translate(const QEvent& event, double unitsPerPixelX,
                                                        double unitsPerPixelY) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return {};
    }
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    const QPointF at = mouse.position();
    const bool move = event.type() == QEvent::MouseMove;
    // A move reports every button held. A press, release or double click reports only the button
    // that changed, so a left press while right is held gives 1.
    const MouseArgs args{buttonsOf(move ? mouse.buttons() : Qt::MouseButtons(mouse.button())),
                         ShiftStateOf(mouse.modifiers()), float(at.x() * unitsPerPixelX),
                         float(at.y() * unitsPerPixelY)};
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        return {{Kind::MouseDown, args}};
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double click, release for a double click. The flag marks that
        // second release.
        releasingDoubleClick_ = true;
        return {{Kind::DblClick, args}};
    case QEvent::MouseButtonRelease:
        if (releasingDoubleClick_) {
            releasingDoubleClick_ = false;
            return {{Kind::MouseUp, args}};
        }
        return {{Kind::MouseUp, args}, {Kind::Click, args}};
    default:
        return {{Kind::MouseMove, args}};
    }
}

} // namespace vb::forms
