#include "platform/runtime/StdFont.h"

#include "platform/runtime/Rounding.h"

namespace vb {

void StdFont::setSize(double Size) { size_.scaled = static_cast<int64_t>(RoundHalfEven(Size * 10000.0)); }

} // namespace vb
