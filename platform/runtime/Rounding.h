#pragma once
// Rounding to the nearest whole number with halves going to the even neighbour, as every
// conversion of the platform rounds.
#include <cstdint>

namespace vb {

double RoundHalfEven(double value);

// CLng and CInt of a number: rounded half to even, overflow (error 6) outside the range.
int32_t CLng(double value);
int16_t CInt(double value);

// The midpoint of two positions as the platform computes (low + high) / 2 into a whole number.
int32_t MidPoint(int32_t low, int32_t high);

} // namespace vb
