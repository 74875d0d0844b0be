#pragma once
// Which file a name led to when this program last read or wrote it, and as what. Another program that
// wrote it since made another file there (a save renames a new file into place), or changed its size
// or the time it was written. Many tools do so without changing a byte (touch, an editor or a sync
// tool that writes through a rename, a checkout that makes the file again, a file system that numbers
// its files anew), so the digest of the bytes tells such a file from one that changed.
#include <QtGlobal>
#include <sys/stat.h>

namespace vb {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    // ContentDigest of the bytes as read or written; 0 in a stamp taken from the system alone.
    quint64 digest = 0;

    // Whether the system tells the same file, of the same size, written at the same time: the bytes
    // then need no second look.
    bool sameEntry(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified == other.modified;
    }
};

inline FileStamp StampOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec)};
}

} // namespace vb
