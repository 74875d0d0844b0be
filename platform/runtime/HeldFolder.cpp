/*
 * Holds a folder by a descriptor opened with no link followed on the way: openat2 where the kernel
 * allows it, otherwise one component at a time. It keeps the folder only if its device and inode
 * match the status the caller checked. Every later look, read, rename and removal is relative to
 * that descriptor, so hold must succeed first. Only regular files are read, and they are compared
 * by size and SHA-256 or byte by byte.
 */
#include "platform/runtime/HeldFolder.h"

#include "platform/runtime/FileCalls.h"

#include <QCryptographicHash>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vb::files {

namespace {

// O_PATH gives a handle good only as a base for the *at calls and fstat; O_DIRECTORY makes
// anything but a folder fail.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// One component at a time from the root, none of them followed when it is a link: for kernels
// without openat2, or where it is not allowed.
int walkWithoutLinks(const QByteArray& path) {
    // Starts at the root, so the path is taken as absolute. Empty and "." components are skipped
    // and ".." is refused. Once a step fails, the rest are skipped and -1 comes back. For
    // "/home/a", home is opened from the root, then a from home.
    int fd = ::open("/", kFolderFlags);
    for (const QByteArray& component : path.split('/')) {
        if (fd < 0 || component.isEmpty() || component == ".")
            continue;
        const int next =
            component == ".." ? -1 : ::openat(fd, component.constData(), kFolderFlags | O_NOFOLLOW);
        ::close(fd);
        fd = next;
    }
    return fd;
}

int openWithoutLinks(const QByteArray& path) {
#ifdef SYS_openat2
    open_how how{};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how);
    // ENOSYS (no openat2) and EPERM (the call forbidden) fall back to the walk; any other failure,
    // such as a link met on the way, is final.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return int(fd);
#endif
    return walkWithoutLinks(path);
}

// Reads the open file to its end a block at a time; false on a read error.
template <class Take> bool readBlocks(int fd, Take&& take) {
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        take(block, n);
    }
}

} // namespace

HeldFolder::~HeldFolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Any earlier folder is closed first, so a failed hold leaves nothing held and path() empty.
bool HeldFolder::hold(const QString& real, const struct stat& checked) {
    if (fd_ >= 0)
        ::close(fd_);
    path_.clear();
    fd_ = openWithoutLinks(nativeName(real));
    struct stat status {};
    if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_dev == checked.st_dev && status.st_ino == checked.st_ino) {
        path_ = real;
        return true;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool HeldFolder::look(const QString& name, struct stat& status) const {
    return ::fstatat(fd_, nativeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// A regular file of the folder opened for reading without following a link and without waiting on a
// pipe; -1 for anything else.
int HeldFolder::openFile(const QString& name, qint64& size) const {
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the size comes from the
    // opened file, not its name.
    const int fd =
        ::openat(fd_, nativeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        size = status.st_size;
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool HeldFolder::holds(const QString& name, const WrittenBytes& bytes) const {
    qint64 size = 0;
    const int fd = openFile(name, size);
    if (fd < 0)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 read = 0;
    // Sizes are compared before any read, and the count read is checked too, so a file that
    // changed size while being read does not match.
    const bool ok = size == bytes.size && readBlocks(fd, [&](const char* data, ssize_t n) {
                        hash.addData(QByteArrayView(data, n));
                        read += n;
                    });
    ::close(fd);
    return ok && read == bytes.size && hash.result() == bytes.sha256;
}

bool HeldFolder::sameBytes(const QString& one, const QString& other) const {
    qint64 size = 0, otherSize = 0;
    const int fd = openFile(one, size);
    const int otherFd = fd < 0 ? -1 : openFile(other, otherSize);
    bool same = otherFd >= 0 && size == otherSize;
    // The lambda clears `same` at the first difference; the read's own result only adds a failure.
    if (same && !readBlocks(fd, [&](const char* data, ssize_t n) {
            QByteArray theirs(n, Qt::Uninitialized);
            for (ssize_t done = 0; same && done < n;) {
                // Reads as many bytes of the other file as this block holds; reaching its end or
                // an error clears same.
                const ssize_t got = ::read(otherFd, theirs.data() + done, size_t(n - done));
                if (got < 0 && errno == EINTR)
                    continue;
                same = got > 0;
                done += got > 0 ? got : 0;
            }
            same = same && std::equal(data, data + n, theirs.constData());
        }))
        same = false;
    char extra = 0;
    // One more byte must find the other file's end, so a file that grew since its size was taken
    // is not the same; when same is already false, no read is made.
    same = same && ::read(otherFd, &extra, 1) == 0;
    if (otherFd >= 0)
        ::close(otherFd);
    if (fd >= 0)
        ::close(fd);
    return same;
}

bool HeldFolder::rename(const QString& from, const QString& to) const {
    return ::renameat(fd_, nativeName(from).constData(), fd_, nativeName(to).constData()) == 0;
}

bool HeldFolder::remove(const QString& name) const {
    return ::unlinkat(fd_, nativeName(name).constData(), 0) == 0;
}

} // namespace vb::files
