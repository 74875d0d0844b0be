#pragma once
// Rounding to the nearest whole number with halves going to the even neighbour, as every
// conversion of the platform rounds.
#include <cstdint>

namespace vb {

double RoundHalfEven(double value);

// CLng and CInt of a number: rounded half to even, overflow (error 6) outside the range.
int32_t CLng(double value);
int16_t CInt(double value);

// The midpoint of two positions as the platform computes (low + high) / 2 into a whole number: a
// half goes to the even neighbour. Whole-number arithmetic, since every binary search step pays it.
constexpr int32_t MidPoint(int32_t low, int32_t high) {
    const int64_t sum = int64_t(low) + int64_t(high);
    const int64_t floorHalf = sum >> 1;
    return static_cast<int32_t>(floorHalf + ((sum & 1) & (floorHalf & 1)));
}

} // namespace vb
