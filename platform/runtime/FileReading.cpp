#include "platform/runtime/FileReading.h"

#include "platform/runtime/ContentDigest.h"
#include "platform/runtime/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

using namespace files;

namespace {

QString tooLarge() {
    return QStringLiteral("it is larger than %1 MiB").arg(kReadBound >> 20);
}

// Why an entry that is there is not read, or nothing when it is a regular file within the bound.
std::optional<QString> refusal(const struct stat& status) {
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("it is a device, not a file");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a file");
    if (status.st_size > kReadBound)
        return tooLarge();
    return std::nullopt;
}

// To the end, or one byte beyond the bound: a file may have grown since it was measured. The bytes
// go straight into `bytes`, whose room a caller reading many files keeps from one file to the next.
bool readAll(int fd, qint64 measured, QByteArray& bytes, QString* reason, int* systemError) {
    qsizetype size = 0;
    bytes.resize(qsizetype(std::min(measured, kReadBound) + 1));
    for (;;) {
        if (size == bytes.size()) {
            if (size > kReadBound)
                return fail(reason, tooLarge());
            bytes.resize(
                qsizetype(std::min<qint64>(std::max<qint64>(2 * qint64(size), 65536), kReadBound + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *systemError = errno;
            return fail(reason, systemReason(errno));
        }
        if (n == 0)
            break;
        size += qsizetype(n);
    }
    bytes.resize(size);
    return true;
}

// The file opened for reading when it is a regular file within the bound, its descriptor and size; -1,
// with the reason and errno's value where the system gave one, for anything else.
int openRegularFile(const QString& path, LinkRule links, qint64& size, QString* reason, int* systemError,
                    FileStamp* stamp = nullptr) {
    const auto failWith = [&](int error, const QString& why) {
        if (systemError)
            *systemError = error;
        fail(reason, why);
        return -1;
    };
    const QByteArray name = nativeName(path);
    // Looked at before the open, so that a device found there is not opened (opening some has
    // effects); whatever takes the name's place in between is looked at again through the descriptor.
    struct stat status {};
    const int looked =
        links == LinkRule::Follow ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    if (looked != 0)
        return failWith(errno, systemReason(errno));
    if (const auto refused = refusal(status))
        return failWith(0, *refused);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == LinkRule::Follow ? 0 : O_NOFOLLOW);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0)
        return errno == ELOOP && links == LinkRule::Refuse
                   ? failWith(0, QStringLiteral("it is a symbolic link"))
                   : failWith(errno, systemReason(errno));
    std::optional<QString> refused;
    const int error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0)
        refused = refusal(status);
    if (error == 0 && !refused) {
        size = status.st_size;
        if (stamp)
            *stamp = StampOf(status);
        return fd;
    }
    ::close(fd);
    return error != 0 ? failWith(error, systemReason(error)) : failWith(0, *refused);
}

// The bytes of the file into `bytes`; false, with the reason (without the path) and errno's value
// where the system gave one, where nothing could be read.
bool readInto(const QString& path, LinkRule links, QByteArray& bytes, QString* reason, int* systemError,
              FileStamp* stamp) {
    qint64 size = 0;
    FileStamp seen;
    const int fd = openRegularFile(path, links, size, reason, systemError, &seen);
    if (fd < 0)
        return false;
    const bool read = readAll(fd, size, bytes, reason, systemError);
    ::close(fd);
    if (read && stamp) {
        *stamp = seen;
        stamp->digest = ContentDigest::Of(bytes);
    }
    return read;
}

FileFailure readFailure(const QString& path, int systemError, const QString& reason) {
    return {systemError, QStringLiteral("cannot read %1: %2").arg(path, reason)};
}

} // namespace

FileDone ReadRegularFileInto(const QString& path, LinkRule links, QByteArray& bytes, FileStamp* stamp) {
    QString reason;
    int systemError = 0;
    if (!readInto(path, links, bytes, &reason, &systemError, stamp))
        return readFailure(path, systemError, reason);
    return {};
}

FileResult<FileStamp> ReadFileStamp(const QString& path, LinkRule links) {
    QString reason;
    int systemError = 0;
    qint64 size = 0;
    FileStamp stamp;
    const int fd = openRegularFile(path, links, size, &reason, &systemError, &stamp);
    if (fd < 0)
        return readFailure(path, systemError, reason);
    ContentDigest digest;
    char buffer[65536];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (total += n) > kReadBound) {
            const int error = n < 0 ? errno : 0;
            ::close(fd);
            return readFailure(path, error, error != 0 ? systemReason(error) : tooLarge());
        }
        if (n == 0)
            break;
        digest.add(QByteArrayView(buffer, n));
    }
    ::close(fd);
    stamp.digest = digest.result();
    return stamp;
}

bool ReadRegularFileLines(const QString& path, LinkRule links, qsizetype longest,
                          const std::function<bool(QByteArrayView line)>& take, QString* reason,
                          int* systemError) {
    if (systemError)
        *systemError = 0;
    qint64 size = 0;
    const int fd = openRegularFile(path, links, size, reason, systemError);
    if (fd < 0)
        return false;
    // A line and the newline that ends it fit in the buffer; what is left of a line moves to its start.
    QByteArray buffer(longest + 1, Qt::Uninitialized);
    qsizetype begin = 0;
    qsizetype end = 0;
    qint64 total = 0;
    bool read = true;
    for (bool more = true; more;) {
        const auto* newline =
            static_cast<const char*>(std::memchr(buffer.constData() + begin, '\n', size_t(end - begin)));
        if (newline) {
            const qsizetype at = newline - buffer.constData();
            more = take(QByteArrayView(buffer.constData() + begin, at - begin));
            begin = at + 1;
            continue;
        }
        if (begin > 0) {
            std::memmove(buffer.data(), buffer.constData() + begin, size_t(end - begin));
            end -= begin;
            begin = 0;
        }
        if (end == buffer.size()) {
            read = fail(reason, QStringLiteral("a line of it is longer than %1 bytes").arg(longest));
            break;
        }
        const ssize_t n = ::read(fd, buffer.data() + end, size_t(buffer.size() - end));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (systemError)
                *systemError = errno;
            read = fail(reason, systemReason(errno));
            break;
        }
        total += n;
        if (total > kReadBound) {
            read = fail(reason, tooLarge());
            break;
        }
        if (n == 0) {
            if (end > 0)
                take(QByteArrayView(buffer.constData(), end));
            break;
        }
        end += qsizetype(n);
    }
    ::close(fd);
    return read;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, LinkRule links, QString* reason) {
    QByteArray bytes;
    int systemError = 0;
    if (!readInto(path, links, bytes, reason, &systemError, nullptr))
        return std::nullopt;
    return bytes;
}

} // namespace vb
