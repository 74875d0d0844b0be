#include "platform/runtime/FileLock.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vb {

using namespace files;

FileLock::FileLock(const QString& lockFile) : file_(lockFile) {}

// The file is removed before it is let go, so that a program that opened it meanwhile and then gets
// its lock finds that it holds a file no longer there, and tries again.
FileLock::~FileLock() {
    if (fd_ < 0)
        return;
    ::unlink(nativeName(file_).constData());
    ::close(fd_);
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
            lockWaitListener()(file_, milliseconds_, false);
    }
    void waiting() {
        if (shown_)
            return;
        shown_ = true;
        if (lockWaitListener())
            lockWaitListener()(file_, milliseconds_, true);
    }

private:
    QString file_;
    int milliseconds_;
    bool shown_ = false;
};

} // namespace

void SetLockWaitListener(LockWaitListener listener) {
    lockWaitListener() = std::move(listener);
}

namespace {

// What stands in the lock's place when it is not a file of its own: a link would have the lock made
// or taken wherever it leads, and a FIFO or a device would block the open or be read for ever. The lock
// file's name is the program's own, so such an entry was put there; it is left for the user to look at.
std::optional<QString> notALockFile(const QByteArray& name) {
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return S_ISLNK(status.st_mode) ? QStringLiteral("it is a symbolic link, not a file")
                                   : QStringLiteral("it is not a regular file");
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool FileLock::Take(int milliseconds, QString* error) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    const QByteArray name = nativeName(file_);
    WaitShown shown(file_, milliseconds);
    couldNotMake_ = false;
    for (;;) {
        const int fd =
            ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0) {
            const int reason = errno;
            if (const auto refused = notALockFile(name))
                return fail(error, QStringLiteral("cannot lock %1: %2").arg(file_, *refused));
            couldNotMake_ = true;
            return fail(error,
                        QStringLiteral("cannot make the lock %1: %2").arg(file_, systemReason(reason)));
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return fail(error, QStringLiteral("cannot lock %1: it is not a regular file").arg(file_));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The name may have been let go, or given to another file, between the open and the lock.
            struct stat named {};
            if (::lstat(name.constData(), &named) == 0 && sameFile(held, named)) {
                fd_ = fd;
                return true;
            }
            ::close(fd);
            continue;
        }
        const int reason = errno;
        ::close(fd);
        if (reason != EWOULDBLOCK)
            return fail(error, QStringLiteral("cannot lock %1: %2").arg(file_, systemReason(reason)));
        if (Clock::now() >= deadline)
            return fail(error,
                        QStringLiteral("another program holds the lock %1 and did not let it go within %2 "
                                       "seconds")
                            .arg(file_)
                            .arg(milliseconds / 1000.0));
        shown.waiting();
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
