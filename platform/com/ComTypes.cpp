/*
 * Formats result codes as 0x and eight upper-case hex digits, read as unsigned.
 */
#include "platform/com/ComTypes.h"

namespace vb::com {

QString ResultText(HRESULT hr) {
    return QStringLiteral("0x") +
           QString::number(static_cast<uint32_t>(hr), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

} // namespace vb::com
