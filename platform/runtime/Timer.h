#pragma once
// Timer: the seconds since midnight of the installed clock (Clock.h), in single precision.
namespace vb {

float Timer();

} // namespace vb
