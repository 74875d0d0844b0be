#pragma once
// The screen's mouse pointer: one setting, as the platform has it, not a stack of overrides. Setting
// the hourglass twice and the default once gives the default again.
#include <cstdint>

namespace vb::forms {

enum class MousePointer : int32_t {
    Default = 0, // the platform's normal arrow: no override
    Arrow = 1,
    Hourglass = 11,
};

void SetMousePointer(MousePointer pointer);
MousePointer CurrentMousePointer();

} // namespace vb::forms
