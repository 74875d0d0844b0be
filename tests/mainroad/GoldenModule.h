#pragma once
// Whole module files as the environment saves them, checked against frozen copies under
// tests/golden/classes.
#include "tests/support/GoldenFile.h"

namespace mainroad {

inline ::testing::AssertionResult MatchesGoldenModule(const QString& fileName, const QByteArray& actual) {
    return goldenfile::MatchesGoldenBytes(QStringLiteral("classes/") + fileName, actual);
}

} // namespace mainroad
