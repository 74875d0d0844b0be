#include "platform/forms/Twips.h"

#include "platform/runtime/Rounding.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vb::forms::Twips {

namespace {
int32_t perPixelX = 15;
int32_t perPixelY = 15;

// A size read from a damaged file may be any number: it is held to the coordinates a window can
// take, so no conversion overflows and no sum of a position and a size wraps.
int32_t toPixels(double twips, int32_t perPixel) {
    const double pixels = RoundHalfEven(twips / perPixel);
    if (std::isnan(pixels))
        return 0;
    return static_cast<int32_t>(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}
} // namespace

int32_t TwipsPerPixelX() {
    return perPixelX;
}
int32_t TwipsPerPixelY() {
    return perPixelY;
}

void SetTwipsPerPixel(int32_t x, int32_t y) {
    perPixelX = x;
    perPixelY = y;
}

int32_t ToPixelsX(double twips) {
    return toPixels(twips, perPixelX);
}
int32_t ToPixelsY(double twips) {
    return toPixels(twips, perPixelY);
}
double FromPixelsX(int32_t pixels) {
    return double(pixels) * perPixelX;
}
double FromPixelsY(int32_t pixels) {
    return double(pixels) * perPixelY;
}

QRect ToPixels(double left, double top, double width, double height) {
    return QRect(ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height));
}

void Move(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(ToPixels(left, top, width, height));
}

} // namespace vb::forms::Twips
