#pragma once
// Generated text checked against a frozen copy under tests/golden/generators, byte for byte (tabs,
// CR LF). Run the tests with VX_UPDATE_GOLDEN=1 to write the copies anew, then read each changed one
// against the rules before committing it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace goldentext {

inline QString GoldenPath(const QString& name) {
    return QStringLiteral(VX_SOURCE_DIR "/tests/golden/generators/") + name;
}

inline bool Updating() {
    return qEnvironmentVariable("VX_UPDATE_GOLDEN") == QLatin1String("1");
}

// Lines joined by CR LF, none after the last, as the add-in writes a module's text.
inline QString JoinLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

inline ::testing::AssertionResult MatchesGolden(const QString& name, const QString& text) {
    const QString path = GoldenPath(name);
    const QByteArray actual = text.toUtf8();
    if (Updating()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    const QString refresh = QStringLiteral("If the new text is right, refresh the golden files with: "
                                           "VX_UPDATE_GOLDEN=1 ./scripts/test.sh");
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden file " << path.toStdString() << "\n"
                                             << refresh.toStdString();
    const QByteArray expected = in.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    auto shown = [](const QList<QByteArray>& lines, qsizetype i) {
        return i < lines.size() ? QString::fromUtf8(lines[i])
                                      .replace(u'\t', QStringLiteral("<TAB>"))
                                      .replace(u'\r', QStringLiteral("<CR>"))
                                      .toStdString()
                                : std::string("<end of text>");
    };
    return ::testing::AssertionFailure()
           << "generated text differs from " << path.toStdString() << " at line " << line + 1
           << "\n  golden:    " << shown(want, line) << "\n  generated: " << shown(got, line) << "\n"
           << refresh.toStdString();
}

} // namespace goldentext
