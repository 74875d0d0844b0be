#include "platform/runtime/FileLock.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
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

bool FileLock::Take(int milliseconds, QString* error) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    const QByteArray name = nativeName(file_);
    WaitShown shown(file_, milliseconds);
    couldNotMake_ = false;
    for (;;) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            couldNotMake_ = true;
            return fail(error, QStringLiteral("cannot make the lock %1: %2").arg(file_, systemReason(errno)));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {};
            struct stat named {};
            if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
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
