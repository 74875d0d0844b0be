#pragma once
// What stands below a folder, for tests that check what a save or an open touched.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <map>

namespace folderentries {

// Every entry below the folder, hidden ones included and links not followed, by its path relative to
// the folder: a file's bytes (and its permissions where asked), "folder", "not a file", or where a
// link leads.
inline std::map<QString, QByteArray> EntriesBelow(const QString& root, bool withPermissions = false) {
    std::map<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray entry;
        if (info.isSymLink()) {
            entry = "link to " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            entry = "folder";
        } else if (!info.isFile()) {
            entry = "not a file"; // a named pipe or a device, which would block or never end
        } else {
            QFile file(info.filePath());
            entry = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
            if (withPermissions)
                entry += "\nmode " + QByteArray::number(int(info.permissions()), 16);
        }
        entries[QDir(root).relativeFilePath(info.filePath())] = entry;
    }
    return entries;
}

} // namespace folderentries
