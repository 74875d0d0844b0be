/*
 * Divides the clock's milliseconds since midnight by 1000. The float keeps about seven significant
 * digits.
 */
#include "platform/runtime/Timer.h"

#include "platform/runtime/Clock.h"

namespace vb {

float Timer() { return static_cast<float>(Now().time().msecsSinceStartOfDay()) / 1000.0f; }

} // namespace vb
