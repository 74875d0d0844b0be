#pragma once
// Generated text checked against frozen copies under tests/golden/generators.
#include "tests/support/GoldenFile.h"

#include <QStringList>

namespace goldentext {

// Lines joined by CR LF, none after the last, as the add-in writes a module's text.
inline QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

inline ::testing::AssertionResult MatchesGolden(const QString& name, const QString& text) {
    return goldenfile::MatchesGoldenBytes(QStringLiteral("generators/") + name, text.toUtf8());
}

} // namespace goldentext
