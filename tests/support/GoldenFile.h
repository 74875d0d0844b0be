#pragma once
// Generated text checked against frozen copies under tests/golden, byte for byte (tabs, CR LF). Run
// the tests with VX_UPDATE_GOLDEN=1 to write the copies anew, then read each changed one against the
// rules before committing it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace goldenfile {

inline constexpr const char* kRefresh =
    "If the new text is right, refresh the golden files with: VX_UPDATE_GOLDEN=1 ./scripts/test.sh";

// `name` is relative to tests/golden.
inline QString GoldenPath(const QString& name) {
    return QStringLiteral(VX_SOURCE_DIR "/tests/golden/") + name;
}

inline bool Updating() {
    return qEnvironmentVariable("VX_UPDATE_GOLDEN") == QLatin1String("1");
}

inline std::string Shown(const QList<QByteArray>& lines, qsizetype i) {
    if (i >= lines.size())
        return "<end of text>";
    return QString::fromLatin1(lines[i])
        .replace(u'\t', QStringLiteral("<TAB>"))
        .replace(u'\r', QStringLiteral("<CR>"))
        .toStdString();
}

// Where two texts part: the number of the first line that differs, and that line as each has it.
inline std::string FirstDifference(const QByteArray& expected, const QByteArray& actual,
                                   const char* expectedIs = "golden", const char* actualIs = "actual") {
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    return "at line " + std::to_string(line + 1) + "\n  " + expectedIs + ": " + Shown(want, line) + "\n  " +
           actualIs + ": " + Shown(got, line);
}

inline ::testing::AssertionResult MatchesGoldenBytes(const QString& name, const QByteArray& actual) {
    const QString path = GoldenPath(name);
    if (Updating()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden file " << path.toStdString() << "\n"
                                             << kRefresh;
    const QByteArray expected = in.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "text differs from " << path.toStdString() << " " << FirstDifference(expected, actual) << "\n"
           << kRefresh;
}

} // namespace goldenfile
