#pragma once
// Whole module files as the environment saves them, checked against frozen copies under
// tests/golden/classes (modules as first written) and tests/golden/updates (modules updated in place).
#include "tests/support/GoldenFile.h"

#include "platform/ide/VBIDE.h"

namespace mainroad {

inline QByteArray SavedFile(const VBIDE::VBComponent& component) {
    QFile file(component.FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline ::testing::AssertionResult MatchesGoldenModule(const QString& fileName, const QByteArray& actual) {
    return goldenfile::MatchesGoldenBytes(QStringLiteral("classes/") + fileName, actual);
}

// `change` names the folder of the update's modules.
inline ::testing::AssertionResult MatchesGoldenUpdate(const QString& change, const QString& fileName,
                                                      const QByteArray& actual) {
    return goldenfile::MatchesGoldenBytes(QStringLiteral("updates/%1/").arg(change) + fileName, actual);
}

} // namespace mainroad
