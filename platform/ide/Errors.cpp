/*
 * Throws the environment's errors as runtime errors whose source is VBIDE.
 */
#include "platform/ide/Errors.h"

namespace VBIDE {

void Raise(int32_t number, const QString& description) {
    throw vb::Error(number, QStringLiteral("VBIDE"), description);
}

} // namespace VBIDE
