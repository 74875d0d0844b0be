#pragma once
// Shared by the environment tests: fixture projects copied into a temporary folder, and file bytes.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace idetest {

inline QString fixtureFolder(const QString& name) {
    return QStringLiteral(VX_TEST_DIR "/fixtures/") + name;
}

// A copy of a fixture project, removed with the object.
class FixtureCopy {
public:
    explicit FixtureCopy(const QString& name) {
        const QString source = fixtureFolder(name);
        QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target =
                dir_.filePath(name + QLatin1Char('/') + QDir(source).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        root_ = dir_.filePath(name);
    }
    QString path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }
    QString root() const { return root_; }

private:
    QTemporaryDir dir_;
    QString root_;
};

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Every file below a folder with its bytes, by path relative to the folder.
inline std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(folder).relativeFilePath(file)] = readBytes(file);
    }
    return files;
}

} // namespace idetest
