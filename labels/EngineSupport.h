#pragma once
// What the parts of the label engine share: the screen's twips per pixel, rounding half to even into
// whole numbers, the host in pixels for the length of a step, and steps that run with errors ignored
// (vb::ResumeNext: a platform error ends the step alone and is left in Err as the platform leaves it).
#include "platform/forms/Twips.h"
#include "platform/forms/UserControl.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/Rounding.h"

#include <cstdint>

namespace engine {

inline int32_t Round(double value) {
    return static_cast<int32_t>(vb::RoundHalfEven(value));
}

// The screen's factors as measured, and as the layout takes them, rounded to whole numbers.
inline double FactorX() {
    return vb::forms::Twips::TwipsPerPixelX();
}
inline double FactorY() {
    return vb::forms::Twips::TwipsPerPixelY();
}
inline int32_t Px() {
    return Round(FactorX());
}
inline int32_t Py() {
    return Round(FactorY());
}

// The host's scale mode is pixels while the object lives and what it was before afterwards, however
// the step ends.
class PixelScale {
public:
    explicit PixelScale(vb::forms::UserControl& host) : host_(host), saved_(host.ScaleMode()) {
        host_.setScaleMode(vb::forms::vbPixels);
    }
    ~PixelScale() { host_.setScaleMode(saved_); }
    PixelScale(const PixelScale&) = delete;
    PixelScale& operator=(const PixelScale&) = delete;

private:
    vb::forms::UserControl& host_;
    int16_t saved_;
};

} // namespace engine
