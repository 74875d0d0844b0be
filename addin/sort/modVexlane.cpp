/*
 * Holds the out-of-line helpers of the shared sort: the text a variant is compared by, the
 * wrapping add and the error raiser.
 */
#include "addin/sort/modVexlane.h"

namespace modVexlane {

QString VXVariantCompareText(const vb::Variant& value) {
    if (value.isObject())
        return QString::number(reinterpret_cast<std::intptr_t>(value.asObject().get()));
    if (value.isNull() || value.isArray())
        return QString();
    return value.toString();
}

int32_t VXUnsignedAdd(int32_t Start, int32_t Incr) {
    // For example, 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(Start) + static_cast<uint32_t>(Incr));
}

void VXmodRaiseError(int32_t errNum, const QString& Procedure, const QString& ErrMsg) {
    throw vb::ObjectError(errNum, Procedure, ErrMsg);
}

} // namespace modVexlane
