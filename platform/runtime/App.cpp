/*
 * Keeps the title in a function-local static, empty until SetTitle, and returns the build's
 * version numbers from VX_VERSION macros.
 */
#include "platform/runtime/App.h"

namespace vb::App {

namespace {
QString& title() {
    static QString value;
    return value;
}
} // namespace

QString Title() {
    return title();
}

void SetTitle(const QString& Title) {
    title() = Title;
}

int16_t Major() {
    return VX_VERSION_MAJOR;
}
int16_t Minor() {
    return VX_VERSION_MINOR;
}
int16_t Revision() {
    return VX_VERSION_REVISION;
}

} // namespace vb::App
