/*
 * Hands the code page to the machine and records it only when accepted, so CodePageOverride stays
 * empty when none was given or it was rejected.
 */
#include "platform/vbenv/CodePage.h"

#include "platform/runtime/Machine.h"

namespace vbenv {

namespace {
// Function-local static, made on first use.
std::optional<int32_t>& overrideValue() {
    static std::optional<int32_t> value;
    return value;
}
} // namespace

bool ApplyCodePage(int32_t codePage, QString* error) {
    if (!vb::Machine::SetAnsiCodePageOverride(codePage)) {
        if (error)
            *error = QStringLiteral("--codepage %1: not an ANSI code page (874 or 1250 to 1258)").arg(codePage);
        return false;
    }
    overrideValue() = codePage;
    return true;
}

std::optional<int32_t> CodePageOverride() {
    return overrideValue();
}

} // namespace vbenv
