/*
 * Wraps POSIX calls for writing files whole, reporting errno. beginFile creates a new file
 * exclusively, sets its mode and streams content through writeAll. finishFile flushes and closes,
 * removing the file on any failure. writeFile runs both, and replaceThroughTemporary writes a
 * temporary file beside the target that way, then renames it over the target.
 */
#include "platform/runtime/FileCalls.h"

#include "platform/runtime/WriterFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb::files {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

std::optional<mode_t> modeOf(const QString& path) {
    struct stat status {};
    if (::stat(nativeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Only the permission, set-id and sticky bits, not the file type.
    return status.st_mode & 07777;
}

bool entryExists(const QString& path) {
    struct stat status {};
    // lstat, so a dangling link still counts as an entry.
    return ::lstat(nativeName(path).constData(), &status) == 0;
}

QString targetOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    // A link canonicalFilePath cannot resolve yields its target as written.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString temporaryNameFor(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(writerFileName(info.fileName()));
}

namespace {

bool writeAll(int fd, const char* data, qsizetype size) {
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        // Retries when interrupted. A write of zero bytes counts as a failure, so the loop cannot
        // spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

std::optional<OpenFile> beginFile(const QString& path, const FileContent& content, std::optional<mode_t> mode,
                                  int& reason) {
    OpenFile file{-1, nativeName(path)};
    // O_EXCL fails on an existing name. With a mode to keep, the file starts at 0600 until fchmod
    // sets it; otherwise 0666 goes through the umask.
    file.fd = ::open(file.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
    if (file.fd < 0) {
        reason = errno;
        return std::nullopt;
    }
    // Cleared so that a content callback failing without setting errno is reported as EIO.
    errno = 0;
    bool ok = !mode || ::fchmod(file.fd, *mode) == 0;
    ok = ok && content([fd = file.fd](const char* data, qsizetype size) { return writeAll(fd, data, size); });
    if (!ok) {
        reason = errno ? errno : EIO;
        ::close(file.fd);
        ::unlink(file.name.constData());
        return std::nullopt;
    }
    ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    return file;
}

bool finishFile(const OpenFile& file, int& reason) {
    // Flushing before close lets write errors surface. The first failure's errno is the one kept.
    bool ok = ::fdatasync(file.fd) == 0;
    if (!ok)
        reason = errno;
    if (::close(file.fd) != 0 && ok) {
        reason = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(file.name.constData());
    return ok;
}

bool writeFile(const QString& path, const FileContent& content, std::optional<mode_t> mode, int& reason) {
    const std::optional<OpenFile> file = beginFile(path, content, mode, reason);
    return file && finishFile(*file, reason);
}

ReplaceStep replaceThroughTemporary(const QString& target, const FileContent& content,
                                    std::optional<mode_t> mode, int& reason) {
    const QString temporary = temporaryNameFor(target);
    if (!writeFile(temporary, content, mode, reason))
        return ReplaceStep::Write;
    // rename swaps the target in a single step, so readers see the old file or the new one. On
    // failure the temporary file is removed.
    if (std::rename(nativeName(temporary).constData(), nativeName(target).constData()) != 0) {
        reason = errno;
        ::unlink(nativeName(temporary).constData());
        return ReplaceStep::Rename;
    }
    return ReplaceStep::Done;
}

FileContent contentOf(const QByteArray& bytes) {
    // The callable refers to bytes, which must outlive every call of it.
    return [&bytes](const FilePieceWriter& put) { return put(bytes.constData(), bytes.size()); };
}

bool isReadOnly(const QString& target) {
    const std::optional<mode_t> mode = modeOf(target);
    if (!mode)
        return false;
    if (!(*mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return true;
    // With some write bit set, the file counts as read-only only when access refuses with EACCES;
    // other errors are left to the write.
    return ::access(nativeName(target).constData(), W_OK) != 0 && errno == EACCES;
}

} // namespace vb::files
