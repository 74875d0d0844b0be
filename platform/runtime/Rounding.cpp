/*
 * Rounds through std::nearbyint, which in the default round-to-nearest mode sends halves to the
 * even neighbour. CLng and CInt then range-check the rounded value and raise error 6.
 */
#include "platform/runtime/Rounding.h"

#include "platform/runtime/VBError.h"

#include <cmath>

namespace vb {

double RoundHalfEven(double value) { return std::nearbyint(value); }

namespace {
[[noreturn]] void overflow() { throw Error(6, DefaultErrorSource(), QStringLiteral("Overflow")); }
} // namespace

int32_t CLng(double value) {
    const double rounded = RoundHalfEven(value);
    // The range is checked after rounding. So 2147483647.4 rounds to 2147483647 and passes, and
    // 32767.5 rounds to 32768 and overflows. NaN fails every comparison, so it is tested on its
    // own; infinities fail the range test.
    if (std::isnan(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0)
        overflow();
    return static_cast<int32_t>(rounded);
}

int16_t CInt(double value) {
    const double rounded = RoundHalfEven(value);
    if (std::isnan(rounded) || rounded < -32768.0 || rounded > 32767.0)
        overflow();
    return static_cast<int16_t>(rounded);
}

} // namespace vb
