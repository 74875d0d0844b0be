#pragma once
// The ANSI code page the command line set for this run.
#include <cstdint>
#include <optional>

namespace vbenv {

// Hands the code page to the machine for the rest of the run; called once, at start.
void ApplyCodePage(int32_t codePage);
std::optional<int32_t> CodePageOverride();

} // namespace vbenv
