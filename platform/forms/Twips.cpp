#include "platform/forms/Twips.h"

#include "platform/runtime/Rounding.h"

#include <QWidget>

namespace vb::forms::Twips {

namespace {
int32_t perPixelX = 15;
int32_t perPixelY = 15;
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
    return static_cast<int32_t>(RoundHalfEven(twips / perPixelX));
}
int32_t ToPixelsY(double twips) {
    return static_cast<int32_t>(RoundHalfEven(twips / perPixelY));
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
