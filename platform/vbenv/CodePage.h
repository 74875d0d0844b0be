#pragma once
// The ANSI code page the command line set for this run.
#include <QString>
#include <cstdint>
#include <optional>

namespace vbenv {

// Hands the code page to the machine for the rest of the run; called once, at start. False, with the
// reason in `error`, for a number that is not an ANSI code page.
bool ApplyCodePage(int32_t codePage, QString* error);
std::optional<int32_t> CodePageOverride();

} // namespace vbenv
