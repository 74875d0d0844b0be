#include "platform/runtime/FileReading.h"

#include "platform/runtime/FileCalls.h"

#include <algorithm>
#include <cerrno>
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
bool readAll(int fd, qint64 measured, QByteArray& bytes, QString* reason) {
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
        if (n < 0)
            return fail(reason, systemReason(errno));
        if (n == 0)
            break;
        size += qsizetype(n);
    }
    bytes.resize(size);
    return true;
}

} // namespace

bool ReadRegularFileInto(const QString& path, LinkRule links, QByteArray& bytes, QString* reason,
                         FileStamp* stamp) {
    const QByteArray name = nativeName(path);
    // Looked at before the open, so that a device found there is not opened (opening some has
    // effects); whatever takes the name's place in between is looked at again through the descriptor.
    struct stat status {};
    const int looked =
        links == LinkRule::Follow ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    if (looked != 0)
        return fail(reason, systemReason(errno));
    if (const auto refused = refusal(status))
        return fail(reason, *refused);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == LinkRule::Follow ? 0 : O_NOFOLLOW);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0)
        return fail(reason, errno == ELOOP && links == LinkRule::Refuse
                                ? QStringLiteral("it is a symbolic link")
                                : systemReason(errno));
    bool read = false;
    if (::fstat(fd, &status) != 0)
        fail(reason, systemReason(errno));
    else if (const auto refused = refusal(status))
        fail(reason, *refused);
    else
        read = readAll(fd, status.st_size, bytes, reason);
    if (read && stamp)
        *stamp = StampOf(status);
    ::close(fd);
    return read;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, LinkRule links, QString* reason) {
    QByteArray bytes;
    if (!ReadRegularFileInto(path, links, bytes, reason))
        return std::nullopt;
    return bytes;
}

} // namespace vb
