#include "platform/runtime/FileLock.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileFailure.h"
#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vb {

using namespace files;

namespace {

// The lock files this program holds, by identity: a lock that one of them holds is not another
// program's, whatever path it was reached by.
class HeldHere {
public:
    static HeldHere& all() {
        static HeldHere held;
        return held;
    }
    void add(const struct stat& file) {
        const std::lock_guard<std::mutex> guard(mutex_);
        held_.emplace(file.st_dev, file.st_ino);
    }
    void remove(int fd) {
        struct stat file {};
        if (::fstat(fd, &file) != 0)
            return;
        const std::lock_guard<std::mutex> guard(mutex_);
        held_.erase({file.st_dev, file.st_ino});
    }
    bool holds(int fd) {
        struct stat file {};
        if (::fstat(fd, &file) != 0)
            return false;
        const std::lock_guard<std::mutex> guard(mutex_);
        return held_.count({file.st_dev, file.st_ino}) > 0;
    }

private:
    std::mutex mutex_;
    std::set<std::pair<dev_t, ino_t>> held_;
};

} // namespace

FileLock::FileLock(const QString& lockFile)
    : file_(lockFile), name_(nativeName(lockFile)), folder_(AT_FDCWD) {}

FileLock::FileLock(int folder, const QString& name, const QString& shown)
    : file_(shown), name_(nativeName(name)), folder_(::fcntl(folder, F_DUPFD_CLOEXEC, 0)) {}

// The file is removed before it is let go, so that a program that opened it meanwhile and then gets
// its lock finds that it holds a file no longer there, and tries again.
FileLock::~FileLock() {
    if (fd_ >= 0) {
        HeldHere::all().remove(fd_);
        ::unlinkat(folder_, name_.constData(), 0);
        ::close(fd_);
    }
    if (folder_ >= 0)
        ::close(folder_);
}

namespace {

LockWaitListener& lockWaitListener() {
    static LockWaitListener listener;
    return listener;
}

// Tells the listener once that the wait began, and that it is over however it ends.
class WaitShown {
public:
    WaitShown(const QString& file, int milliseconds) : file_(file), milliseconds_(milliseconds) {}
    ~WaitShown() {
        if (shown_ && lockWaitListener())
            lockWaitListener()(file_, milliseconds_, false, ownLock_);
    }
    // `lock` is the lock file open, whose holder is looked up once, as the wait begins.
    void waiting(int lock) {
        if (shown_)
            return;
        shown_ = true;
        ownLock_ = HeldHere::all().holds(lock);
        if (lockWaitListener())
            lockWaitListener()(file_, milliseconds_, true, ownLock_);
    }

private:
    QString file_;
    int milliseconds_;
    bool shown_ = false;
    bool ownLock_ = false;
};

} // namespace

void SetLockWaitListener(LockWaitListener listener) {
    lockWaitListener() = std::move(listener);
}

namespace {

// What stands in the lock's place when it is not a file of its own: a link would have the lock made
// or taken wherever it leads, and a FIFO or a device would block the open or be read for ever. The lock
// file's name is the program's own, so such an entry was put there; it is left for the user to look at.
std::optional<QString> notALockFile(int folder, const QByteArray& name) {
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return S_ISLNK(status.st_mode) ? QStringLiteral("it is a symbolic link, not a file")
                                   : QStringLiteral("it is not a regular file");
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why a lock file could not be opened: one that is there but that this user may not open (made by
// another user, its mode kept from the maker's umask) is told as such, not as a lock not made.
QString notOpened(int folder, const QByteArray& name, const QString& file, int reason) {
    struct stat status {};
    if (reason == EACCES && ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return QStringLiteral("cannot open the lock %1: it is there, and this user may not open it (%2)")
            .arg(file, systemReason(reason));
    return QStringLiteral("cannot make the lock %1: %2").arg(file, systemReason(reason));
}

// The lock file open, and whether this open made it.
struct OpenedLock {
    int fd = -1;
    bool made = false;
};

// Made where it is not there, else opened as it is; a lock let go between the two tries is looked for
// again.
FileResult<OpenedLock> openLock(int folder, const QByteArray& name, const QString& file) {
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    for (;;) {
        int fd = ::openat(folder, name.constData(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0)
            return OpenedLock{fd, true};
        if (errno == EEXIST) {
            fd = ::openat(folder, name.constData(), flags);
            if (fd >= 0)
                return OpenedLock{fd, false};
            if (errno == ENOENT)
                continue;
        }
        const int reason = errno;
        return FileFailure{reason, notOpened(folder, name, file, reason)};
    }
}

// Every user saving in the folder opens the lock, so it is made readable and writable by all whatever
// the maker's umask: a lock left behind by a program killed is otherwise one no other user can open.
// Only a lock this open made, or one that is what every lock is (a file of its own, one name, no
// bytes), as seen through the descriptor: a lock name that is another name of a user's file (a hard
// link) leaves that file's permissions as they are. Where the mode cannot be changed, the lock is
// held all the same, and a user who may not open it is told so when meeting it.
void openToAll(const OpenedLock& lock, const struct stat& held) {
    constexpr mode_t all = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    const bool aLock = lock.made || (S_ISREG(held.st_mode) && held.st_nlink == 1 && held.st_size == 0);
    if (aLock && (held.st_mode & all) != all && held.st_uid == ::geteuid())
        ::fchmod(lock.fd, all);
}

} // namespace

bool FileLock::Take(int milliseconds, QString* error) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    WaitShown shown(file_, milliseconds);
    couldNotMake_ = false;
    if (folder_ < 0 && folder_ != AT_FDCWD) {
        couldNotMake_ = true;
        return fail(error, QStringLiteral("cannot make the lock %1: %2").arg(file_, systemReason(EMFILE)));
    }
    for (;;) {
        const FileResult<OpenedLock> opened = openLock(folder_, name_, file_);
        if (!opened) {
            if (const auto refused = notALockFile(folder_, name_))
                return fail(error, QStringLiteral("cannot lock %1: %2").arg(file_, *refused));
            couldNotMake_ = true;
            return opened.reportTo(error);
        }
        const int fd = opened->fd;
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return fail(error, QStringLiteral("cannot lock %1: it is not a regular file").arg(file_));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The name may have been let go, or given to another file, between the open and the lock.
            struct stat named {};
            if (::fstatat(folder_, name_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                sameFile(held, named)) {
                openToAll(*opened, held);
                HeldHere::all().add(held);
                fd_ = fd;
                return true;
            }
            ::close(fd);
            continue;
        }
        const int reason = errno;
        if (reason != EWOULDBLOCK) {
            ::close(fd);
            return fail(error, QStringLiteral("cannot lock %1: %2").arg(file_, systemReason(reason)));
        }
        if (Clock::now() >= deadline) {
            const bool ownLock = HeldHere::all().holds(fd);
            ::close(fd);
            return fail(error, QStringLiteral("%1 the lock %2 and did not let it go within %3 seconds")
                                   .arg(ownLock ? QStringLiteral("this program itself holds")
                                                : QStringLiteral("another program holds"),
                                        file_)
                                   .arg(milliseconds / 1000.0));
        }
        shown.waiting(fd);
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChangeFileLocked(const QString& file, const std::function<bool(QString* error)>& change,
                      QString* error) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(error, QStringLiteral("cannot make the folder of %1").arg(file));
    FileLock lock(file + QStringLiteral(".lock"));
    QString reason;
    if (!lock.Take(10000, &reason))
        return fail(error, QStringLiteral("cannot lock %1: %2").arg(file, reason));
    RemoveLeftTemporaries({file});
    return change(error);
}

} // namespace vb
