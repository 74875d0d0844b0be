/*
 * Keeps each module-wide template reference as a function-local static that is null until
 * assigned, and hands out the shared instances. A call made while a reference is still null raises
 * the standard not-set error instead.
 */
#include "addin/generators/VXTemplateObjects.h"

#include "platform/runtime/StandardErrors.h"

namespace VXTemplateObjects {

namespace {

// Raises the standard not-set error with source as its text, and never returns to the caller.
[[noreturn]] void RaiseNotSet(const char* source) {
    vb::RaiseStandardError(vb::StandardError::ObjectVariableNotSet, QString::fromLatin1(source));
}

} // namespace

std::shared_ptr<VXModClassCode>& ClassCodeObject() {
    static std::shared_ptr<VXModClassCode> object;
    return object;
}

std::shared_ptr<VXmodListCode>& ListCodeObject() {
    static std::shared_ptr<VXmodListCode> object;
    return object;
}

VXModClassCode& ClassCode() {
    if (!ClassCodeObject())
        RaiseNotSet("VXModClassCode");
    return *ClassCodeObject();
}

VXmodListCode& ListCode() {
    if (!ListCodeObject())
        RaiseNotSet("VXmodListCode");
    return *ListCodeObject();
}

} // namespace VXTemplateObjects
