#pragma once
// Which file a name led to when this program last read or wrote it, and as what. Another program that
// wrote it since made another file there (a save renames a new file into place), or changed its size
// or the time it was written.
#include <QtGlobal>
#include <sys/stat.h>

namespace vb {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch

    bool operator==(const FileStamp&) const = default;
};

inline FileStamp StampOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec)};
}

} // namespace vb
