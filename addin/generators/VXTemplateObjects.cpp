#include "addin/generators/VXTemplateObjects.h"

#include "platform/runtime/VBError.h"

namespace VXTemplateObjects {

namespace {

[[noreturn]] void RaiseNotSet(const char* source) {
    throw vb::Error(91, QString::fromLatin1(source),
                    QStringLiteral("Object variable or With block variable not set"));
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
