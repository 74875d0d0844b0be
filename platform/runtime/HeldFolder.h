#pragma once
// A folder opened once without following any link on the way, and the calls on its files made
// relative to it: a folder swapped for a link after it was checked then leads nowhere, where a path
// would be followed afresh at every call.
#include "platform/runtime/FileJournal.h"

#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

namespace vb::files {

class HeldFolder {
public:
    HeldFolder() = default;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    // Opens the folder at `real` (a path without links, as a real path is) if it is still the folder
    // `checked` describes; false, holding nothing, when a link is met on the way or it is another one.
    bool hold(const QString& real, const struct stat& checked);
    const QString& path() const { return path_; }

    // The entry called `name` in the folder, not followed when it is a link; false when it is not there.
    bool look(const QString& name, struct stat& status) const;
    // Whether `name` is a regular file holding exactly these bytes.
    bool holds(const QString& name, const WrittenBytes& bytes) const;
    // Whether the regular files `one` and `other` hold the same bytes.
    bool sameBytes(const QString& one, const QString& other) const;
    // The system calls, relative to the folder; false with errno set on failure.
    bool rename(const QString& from, const QString& to) const;
    bool remove(const QString& name) const;

private:
    int openFile(const QString& name, qint64& size) const;

    int fd_ = -1;
    QString path_;
};

} // namespace vb::files
