#pragma once
// The title of the environment's own boxes.
#include <QString>

namespace vbenv {

inline QString Title() {
    return QStringLiteral("vbenv");
}

} // namespace vbenv
