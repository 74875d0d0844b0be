#pragma once
// Forms are laid out in twips. One conversion for every form: 15 twips a pixel unless a test sets
// another figure, never read from the screen, so a layout is the same on every machine. Whole pixels
// come from rounding to the nearest, halves to even.
#include <QRect>
#include <cstdint>

class QWidget;

namespace vb::forms::Twips {

int32_t TwipsPerPixelX();
int32_t TwipsPerPixelY();
// For tests of layouts at other densities; 15 and 15 restore the default.
void SetTwipsPerPixel(int32_t x, int32_t y);

int32_t ToPixelsX(double twips);
int32_t ToPixelsY(double twips);
double FromPixelsX(int32_t pixels);
double FromPixelsY(int32_t pixels);

// A rectangle given in twips (left, top, width, height), in pixels.
QRect ToPixels(double left, double top, double width, double height);

// The platform's Move in twips.
void Move(QWidget* widget, double left, double top, double width, double height);

} // namespace vb::forms::Twips
