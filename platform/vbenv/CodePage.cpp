#include "platform/vbenv/CodePage.h"

namespace vbenv {

namespace {
std::optional<int32_t>& overrideValue() {
    static std::optional<int32_t> value;
    return value;
}
} // namespace

// The one place the run's code page goes: when the machine offers a per-process code page, this
// function hands the value to it, and nothing else in the program changes.
void ApplyCodePage(int32_t codePage) {
    overrideValue() = codePage;
}

std::optional<int32_t> CodePageOverride() {
    return overrideValue();
}

} // namespace vbenv
