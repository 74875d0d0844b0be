#pragma once
// Shared by the class registry tests: a machine folder of the test's own, and file text.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace comtest {

// Points VX_MACHINE at a fresh folder for the object's life.
class MachineFolder {
public:
    MachineFolder() { qputenv("VX_MACHINE", dir_.path().toLocal8Bit()); }
    ~MachineFolder() { qunsetenv("VX_MACHINE"); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
};

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QString canonical(const char* path) {
    return QFileInfo(QString::fromUtf8(path)).canonicalFilePath();
}

} // namespace comtest
