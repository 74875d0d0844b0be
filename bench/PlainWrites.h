#pragma once
// Plain file calls that write a set of files safely, as baselines for the project's save: each file
// goes to a temporary name beside its target, is flushed to disk and closed, and is renamed over the
// target. Two ways: one file at a time, the plainest; and the save's own order, so that a ratio
// against it measures the save's extra work and not its batching.
#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace plainwrites {

// The files of one write: where each goes, the temporary name beside it, and its bytes.
struct Files {
    std::vector<QByteArray> targets;
    std::vector<QByteArray> temporaries;
};

inline bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

inline int create(const QByteArray& path) {
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// One file at a time: write, fdatasync, close, rename.
inline bool oneByOne(const Files& files, const std::vector<QByteArray>& bytes) {
    for (size_t i = 0; i < files.targets.size(); ++i) {
        const int fd = create(files.temporaries[i]);
        if (fd < 0)
            return false;
        const bool written = writeAll(fd, bytes[i]) && ::fdatasync(fd) == 0;
        if (::close(fd) != 0 || !written ||
            std::rename(files.temporaries[i].constData(), files.targets[i].constData()) != 0)
            return false;
    }
    return true;
}

// As the save orders the same calls: 64 files at a time are written, each handed to the disk as soon
// as it is complete (sync_file_range), then each of them flushed (fdatasync) and closed; once every
// file is written, all are renamed in order.
inline bool batched(const Files& files, const std::vector<QByteArray>& bytes) {
    constexpr size_t kBatch = 64;
    const size_t count = files.targets.size();
    std::vector<int> open;
    for (size_t first = 0; first < count; first += kBatch) {
        bool ok = true;
        for (size_t i = first; i < std::min(count, first + kBatch) && ok; ++i) {
            const int fd = create(files.temporaries[i]);
            ok = fd >= 0;
            if (ok)
                open.push_back(fd);
            ok = ok && writeAll(fd, bytes[i]);
            if (ok)
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        for (const int fd : open) {
            ok = ::fdatasync(fd) == 0 && ok;
            ok = ::close(fd) == 0 && ok;
        }
        open.clear();
        if (!ok)
            return false;
    }
    for (size_t i = 0; i < count; ++i)
        if (std::rename(files.temporaries[i].constData(), files.targets[i].constData()) != 0)
            return false;
    return true;
}

} // namespace plainwrites
