/*
 * Turns list error numbers into their messages and thrown object errors, and reads a vKeyIndex
 * either as a whole-number position or as text for a description.
 */
#include "DEMOCODE/VXListFrame.h"

namespace vxdemo {

QString VXListErrorMessage(VXListError errNum) {
    switch (errNum) {
    case VXListError::NoItem:
        return QStringLiteral("There is no item with the vKeyIndex specified.");
    case VXListError::Duplicate:
        return QStringLiteral("There is already an item with this vKeyIndex.");
    case VXListError::Unknown:
        return QStringLiteral("Unknown error");
    case VXListError::BadBeforeAfter:
        return QStringLiteral("Bad Before/After Value in call to Add");
    }
    // A number outside the four named errors gives the empty message.
    return QString();
}

void DoRaiseError(VXListError errNum, const QString& Procedure, const QString& ErrMsg) {
    // The error number goes in as it is; NoItem throws 28500.
    throw vb::ObjectError(static_cast<int32_t>(errNum), Procedure, ErrMsg);
}

std::optional<int32_t> VXWholeNumber(const vb::Variant& value) {
    if (const int32_t* n = value.asLong())
        return *n;
    if (const int16_t* n = value.asInteger())
        return *n;
    // Any other type, a Double or a numeric String included, names no position.
    return std::nullopt;
}

QString VXIndexText(const vb::Variant& value) {
    if (value.isObject() || value.isArray() || value.isNull())
        return QString();
    return value.toString();
}

} // namespace vxdemo
