#pragma once
// Whole module files as the environment saves them, checked byte for byte against frozen copies under
// tests/golden/classes. Run the tests with VX_UPDATE_GOLDEN=1 to write the copies anew, then read each
// changed one against the rules before committing it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace mainroad {

inline QString GoldenModulePath(const QString& fileName) {
    return QStringLiteral(VX_SOURCE_DIR "/tests/golden/classes/") + fileName;
}

inline ::testing::AssertionResult MatchesGoldenModule(const QString& fileName, const QByteArray& actual) {
    const QString path = GoldenModulePath(fileName);
    if (qEnvironmentVariable("VX_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    const char* refresh =
        "If the new text is right, refresh the golden files with: VX_UPDATE_GOLDEN=1 ./scripts/test.sh";
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden file " << path.toStdString() << "\n"
                                             << refresh;
    const QByteArray expected = in.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    const auto shown = [](const QList<QByteArray>& lines, qsizetype i) {
        return i < lines.size() ? QString::fromLatin1(lines[i])
                                      .replace(u'\t', QStringLiteral("<TAB>"))
                                      .replace(u'\r', QStringLiteral("<CR>"))
                                      .toStdString()
                                : std::string("<end of file>");
    };
    return ::testing::AssertionFailure()
           << "saved module differs from " << path.toStdString() << " at line " << line + 1
           << "\n  golden: " << shown(want, line) << "\n  saved:  " << shown(got, line) << "\n"
           << refresh;
}

} // namespace mainroad
