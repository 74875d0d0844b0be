#include "platform/ide/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VBIDE {

namespace {

// One file of a save: where its bytes go, the temporary file they are written to first, and what
// the target held before, kept until the save ends so that a failed save can put it back.
struct Replacement {
    QString path;   // as the caller names it
    QString target; // the file written: the path itself, or where a symbolic link there leads
    QString temporary;
    std::optional<QByteArray> old; // nothing when there was no file
    std::optional<mode_t> mode;    // the old file's permissions, which the new one keeps
    bool replaced = false;
};

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

// A symbolic link is written through: the file it leads to is replaced and the link stays.
QString targetOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString temporaryNameFor(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".%1.vbide-%2.tmp")
                                   .arg(info.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// The bytes reach the disk before the file is used, as QSaveFile does before its rename. A new file
// gets the permissions the user's umask gives. On failure the reason is errno's and the file is gone.
bool writeFile(const QString& path, const QByteArray& bytes, std::optional<mode_t> mode, int& reason) {
    const QByteArray name = nativeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
    if (fd < 0) {
        reason = errno;
        return false;
    }
    bool ok = !mode || ::fchmod(fd, *mode) == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ok && ::fdatasync(fd) == 0;
    if (!ok)
        reason = errno;
    if (::close(fd) != 0 && ok) {
        reason = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

// Nobody may write a file whose write permissions are all off, whoever runs the save: that is how a
// file is marked read-only here.
bool isReadOnly(const QFileInfo& info) {
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && (!(info.permissions() & writable) || !info.isWritable());
}

bool refuseReadOnly(const std::vector<Replacement>& files, QString* error) {
    for (const Replacement& file : files)
        if (isReadOnly(QFileInfo(file.target)))
            return fail(error, QStringLiteral("cannot write %1: the file is read-only (%2)")
                                   .arg(file.path, systemReason(EACCES)));
    return true;
}

bool keepOldBytes(std::vector<Replacement>& files, QString* error) {
    for (Replacement& file : files) {
        struct stat status {};
        if (::stat(nativeName(file.target).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        QFile old(file.target);
        if (!old.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read %1: %2").arg(file.path, old.errorString()));
        file.old = old.readAll();
        file.mode = status.st_mode & 07777;
    }
    return true;
}

bool writeTemporaries(std::vector<Replacement>& files, const std::vector<PendingFile>& pending,
                      QString* error) {
    for (size_t i = 0; i < files.size(); ++i) {
        Replacement& file = files[i];
        file.temporary = temporaryNameFor(file.target);
        int reason = 0;
        if (!writeFile(file.temporary, pending[i].bytes, file.mode, reason)) {
            file.temporary.clear();
            return fail(error, QStringLiteral("cannot write %1: %2").arg(file.path, systemReason(reason)));
        }
    }
    return true;
}

// Puts back what the replaced files held, newest first; a file that did not exist goes again.
void putBack(std::vector<Replacement>& files, QString* error) {
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (!file->replaced)
            continue;
        int reason = 0;
        bool ok = true;
        if (!file->old) {
            ok = ::unlink(nativeName(file->target).constData()) == 0;
            reason = errno;
        } else {
            const QString temporary = temporaryNameFor(file->target);
            ok = writeFile(temporary, *file->old, file->mode, reason) &&
                 std::rename(nativeName(temporary).constData(), nativeName(file->target).constData()) == 0;
            if (!ok) {
                reason = reason ? reason : errno;
                ::unlink(nativeName(temporary).constData());
            }
        }
        if (!ok && error)
            *error += QStringLiteral("; %1 could not be put back as it was: %2")
                          .arg(file->path, systemReason(reason));
    }
}

// rename(2) replaces a target in one step, so a reader sees the old or the new file; the first that
// fails ends the save with the files before it put back.
bool renameAll(std::vector<Replacement>& files, QString* error) {
    for (Replacement& file : files) {
        if (std::rename(nativeName(file.temporary).constData(), nativeName(file.target).constData()) != 0) {
            fail(error, QStringLiteral("cannot replace %1: %2").arg(file.path, systemReason(errno)));
            putBack(files, error);
            return false;
        }
        file.replaced = true;
        file.temporary.clear();
    }
    return true;
}

void removeTemporaries(const std::vector<Replacement>& files) {
    for (const Replacement& file : files)
        if (!file.temporary.isEmpty())
            ::unlink(nativeName(file.temporary).constData());
}

} // namespace

bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error) {
    std::vector<Replacement> replacements;
    replacements.reserve(files.size());
    for (const PendingFile& file : files) {
        Replacement& replacement = replacements.emplace_back();
        replacement.path = file.path;
        replacement.target = targetOf(file.path);
    }
    const bool saved = refuseReadOnly(replacements, error) && keepOldBytes(replacements, error) &&
                       writeTemporaries(replacements, files, error) && renameAll(replacements, error);
    removeTemporaries(replacements);
    return saved;
}

} // namespace VBIDE
