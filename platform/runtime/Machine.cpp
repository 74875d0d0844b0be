/*
 * Finds the simulated machine's folder and reads its ANSI code page setting. Folder and Path
 * create the folder when it is missing, but AnsiCodePage reads the setting file without creating
 * anything. AnsiCodePage first checks a process-wide override held in an atomic.
 * SetAnsiCodePageOverride validates its argument before storing it, so the atomic only ever holds
 * 0 or an accepted code page.
 */
#include "platform/runtime/Machine.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>

namespace vb::Machine {

namespace {

// 0 while this process follows the machine's setting.
std::atomic<int32_t> overridden{0};

QString notAnAnsiCodePage(const QString& path, const QString& value) {
    return QStringLiteral("the code page setting %1 holds \"%2\", which is not an ANSI code page (874 or "
                          "1250 to 1258)")
        .arg(path, value);
}

// The folder is read again on every call. cleanPath drops a trailing slash and doubled separators,
// so Path joins with exactly one '/'.
QString folderName() {
    QString folder = qEnvironmentVariable("VX_MACHINE");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Vexlane/machine");
    }
    return QDir::cleanPath(folder);
}

} // namespace

QString Folder() {
    const QString folder = folderName();
    QDir().mkpath(folder);
    return folder;
}

QString Path(const QString& relative) {
    return Folder() + QLatin1Char('/') + relative;
}

bool IsAnsiCodePage(int32_t codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

// Zero in the override means "no override". That works because 0 is never an ANSI code page.
std::optional<int32_t> AnsiCodePage(QString* error) {
    if (const int32_t codePage = overridden.load())
        return codePage;
    // Reading a setting makes no machine folder.
    QFile file(folderName() + QLatin1Char('/') + QLatin1String(kCodePageFile));
    // A missing file is not an error: the machine has 1252 and `error` is left untouched.
    if (!file.exists())
        return kDefaultAnsiCodePage;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the code page setting %1: %2")
                         .arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    // Latin-1 decoding is enough for digits. trimmed removes blanks and a final newline, so
    // "1253\n" reads as 1253.
    const QString value = QString::fromLatin1(file.readAll()).trimmed();
    bool ok = false;
    const int32_t codePage = value.toInt(&ok);
    // toInt fails on text such as "12a" or an empty file. Text such as "1259" parses but is
    // rejected by the range check.
    if (!ok || !IsAnsiCodePage(codePage)) {
        if (error)
            *error = notAnAnsiCodePage(file.fileName(), value);
        return std::nullopt;
    }
    return codePage;
}

bool SetAnsiCodePageOverride(std::optional<int32_t> codePage) {
    if (codePage && !IsAnsiCodePage(*codePage))
        return false;
    // Passing nullopt stores 0, which clears the override.
    overridden.store(codePage.value_or(0));
    return true;
}

} // namespace vb::Machine
