#include "platform/runtime/StdFont.h"

#include "platform/runtime/Rounding.h"

#include <algorithm>
#include <cmath>

namespace vb {

namespace {
// The largest size the platform's fonts take, in points.
constexpr double kLargestSize = 2160.0;
} // namespace

// A size read from a damaged file may be any number: one that is no number leaves the size as it
// was, any other is held to the sizes a font takes before it becomes a Currency.
void StdFont::setSize(double Size) {
    if (std::isnan(Size))
        return;
    size_.scaled = static_cast<int64_t>(RoundHalfEven(std::clamp(Size, 0.0, kLargestSize) * 10000.0));
}

} // namespace vb
