#include "platform/runtime/FileReplacing.h"

#include "platform/runtime/ContentDigest.h"
#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileJournal.h"
#include "platform/runtime/FileReading.h"
#include "platform/runtime/WriterFileName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

using namespace files;

namespace {

// One file of a save: where its bytes go, the temporary file they are written to first, and the kept
// copy of what the target held before, which a failed or killed save puts back.
struct Replacement {
    QString path;   // as the caller names it
    QString target; // the file written: the path itself, or where a symbolic link there leads
    QString temporary;
    QString keptName;                    // where the old file is to be kept; empty when there is none
    QString kept;                        // once it is kept there
    std::optional<mode_t> mode;          // the old file's permissions, which the new one keeps
    std::optional<WrittenBytes> written; // what the temporary file holds, once written
    quint64 digest = 0;                  // its ContentDigest, once written
    std::optional<FileStamp> seen;       // the old file as the caller last read or wrote it
    bool changedSince = false;           // the old file kept is not the one the caller saw
    std::optional<FileStamp> stamp;      // the new file, once in place
    bool replaced = false;
};

bool refuseReadOnly(const std::vector<Replacement>& files, QString* error) {
    for (const Replacement& file : files)
        if (isReadOnly(file.target))
            return fail(error, QStringLiteral("cannot write %1: the file is read-only (%2)")
                                   .arg(file.path, systemReason(EACCES)));
    return true;
}

// The temporary files of a save are flushed a batch at a time: each was handed to the disk as soon as
// it was complete, so the flushes that follow find the batch's bytes written or on their way, and the
// file system's own records they commit (a journal commit, a block of inodes) serve many files at
// once instead of one each. Every file is still flushed and then closed, and is written only when
// both succeeded. A batch keeps few files open; a program that has used up its open files gets a
// smaller batch.
class FlushBatch {
public:
    static constexpr size_t kSize = 64;

    ~FlushBatch() { drop(); }
    bool empty() const { return open_.empty(); }
    bool full() const { return open_.size() == kSize; }
    void add(Replacement& file, const OpenFile& open) { open_.push_back({&file, open}); }

    // Flushes the batch in order; the first failure ends it, and that file and those after it are
    // not written (their temporary files stay named, so that the save removes them).
    bool flush(QString* error) {
        std::vector<std::pair<Replacement*, OpenFile>> batch;
        batch.swap(open_);
        for (size_t i = 0; i < batch.size(); ++i) {
            int reason = 0;
            if (finishFile(batch[i].second, reason))
                continue;
            batch[i].first->temporary.clear();
            for (size_t rest = i + 1; rest < batch.size(); ++rest)
                ::close(batch[rest].second.fd);
            return fail(
                error, QStringLiteral("cannot write %1: %2").arg(batch[i].first->path, systemReason(reason)));
        }
        return true;
    }

private:
    // A batch given up on (a later file could not be written) is closed without a flush.
    void drop() {
        for (const auto& entry : open_)
            ::close(entry.second.fd);
        open_.clear();
    }

    std::vector<std::pair<Replacement*, OpenFile>> open_;
};

// The file's bytes as they go to its temporary file, taking their size and digest on the way, so that
// the journal can say which bytes the save put in place without reading them again.
FileContent pendingContent(const PendingFile& pending, Replacement& file) {
    FileContent content = pending.content ? pending.content : contentOf(pending.bytes);
    return [content, &file](const FilePieceWriter& put) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        ContentDigest digest;
        qint64 size = 0;
        const bool ok = content([&](const char* data, qsizetype bytes) {
            hash.addData(QByteArrayView(data, bytes));
            digest.add(QByteArrayView(data, bytes));
            size += bytes;
            return put(data, bytes);
        });
        file.written = WrittenBytes{size, hash.result()};
        file.digest = digest.result();
        return ok;
    };
}

// A file there keeps its own permissions; a new one gets `newFiles` where it is given.
bool writeTemporaries(std::vector<Replacement>& files, const std::vector<PendingFile>& pending,
                      std::optional<mode_t> newFiles, QString* error) {
    FlushBatch batch;
    for (size_t i = 0; i < files.size(); ++i) {
        Replacement& file = files[i];
        const std::optional<mode_t> mode = file.mode ? file.mode : newFiles;
        int reason = 0;
        std::optional<OpenFile> open =
            beginFile(file.temporary, pendingContent(pending[i], file), mode, reason);
        if (!open && reason == EMFILE && !batch.empty()) {
            if (!batch.flush(error))
                return false;
            open = beginFile(file.temporary, pendingContent(pending[i], file), mode, reason);
        }
        if (!open) {
            file.temporary.clear();
            return fail(error, QStringLiteral("cannot write %1: %2").arg(file.path, systemReason(reason)));
        }
        batch.add(file, *open);
        if (batch.full() && !batch.flush(error))
            return false;
    }
    return batch.flush(error);
}

// Whether the file kept holds other bytes than the caller last read or wrote. Its bytes are read only
// where the system tells another file or another time of the same size, and compared by their digest
// (`digest`, where they were read to be copied already).
bool changedSince(const FileStamp& seen, const FileStamp& kept, const QString& keptName,
                  std::optional<quint64> digest) {
    if (seen.sameEntry(kept))
        return false;
    if (kept.size != seen.size)
        return true;
    if (!digest) {
        const FileResult<FileStamp> read = ReadFileStamp(keptName, LinkRule::Refuse);
        if (!read)
            return true;
        digest = read->digest;
    }
    return *digest != seen.digest;
}

// A hard link keeps the old file without copying its bytes; where the file system has none, a copy.
// The file kept is looked at as it was kept, to tell whether it is the one the caller saw.
bool keepOldFile(Replacement& file, int& reason) {
    const QString& kept = file.keptName;
    struct stat status {};
    std::optional<quint64> digest;
    if (::link(nativeName(file.target).constData(), nativeName(kept).constData()) == 0) {
        ::lstat(nativeName(kept).constData(), &status);
    } else {
        QFile old(file.target);
        if (!old.open(QIODevice::ReadOnly)) {
            reason = EIO;
            return false;
        }
        ::fstat(old.handle(), &status);
        const QByteArray bytes = old.readAll();
        if (!writeFile(kept, contentOf(bytes), file.mode, reason))
            return false;
        digest = ContentDigest::Of(bytes);
    }
    file.kept = kept;
    file.changedSince = file.seen && changedSince(*file.seen, StampOf(status), kept, digest);
    return true;
}

bool keepOldFiles(std::vector<Replacement>& files, QString* error) {
    for (Replacement& file : files) {
        if (file.keptName.isEmpty())
            continue;
        int reason = 0;
        if (!keepOldFile(file, reason))
            return fail(error,
                        QStringLiteral("cannot keep a copy of %1: %2").arg(file.path, systemReason(reason)));
    }
    return true;
}

// A name of the writer's naming that no file beside the target has: the kept copy that holds another
// program's text stays there, and the name of every file after it is drawn anew.
QString freeNameFor(const QString& target) {
    for (;;) {
        QString name = temporaryNameFor(target);
        if (!entryExists(name))
            return name;
    }
}

// The names a save's files get beside their targets are chosen before anything is written, so that
// the journal can name them first.
void nameFiles(std::vector<Replacement>& files) {
    for (Replacement& file : files) {
        file.mode = modeOf(file.target);
        file.temporary = freeNameFor(file.target);
        if (file.mode)
            file.keptName = freeNameFor(file.target);
    }
}

// Puts back what the replaced files held, newest first; a file that did not exist goes again. True
// when every file is back.
bool putBack(std::vector<Replacement>& files, QString* error) {
    bool all = true;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (!file->replaced)
            continue;
        const bool ok = file->kept.isEmpty() ? ::unlink(nativeName(file->target).constData()) == 0
                                             : std::rename(nativeName(file->kept).constData(),
                                                           nativeName(file->target).constData()) == 0;
        if (ok) {
            file->kept.clear();
            continue;
        }
        all = false;
        if (error)
            *error += QStringLiteral("; %1 could not be put back as it was: %2")
                          .arg(file->path, systemReason(errno));
    }
    return all;
}

// rename(2) replaces a target in one step, so a reader sees the old or the new file; the first that
// fails ends the save. Each new file is looked at before it goes in place, so that the caller knows it
// again and a file another program puts there later is not taken for it.
bool renameAll(std::vector<Replacement>& files, QString* error) {
    for (Replacement& file : files) {
        struct stat status {};
        if (::stat(nativeName(file.temporary).constData(), &status) == 0) {
            file.stamp = StampOf(status);
            file.stamp->digest = file.digest;
        }
        if (std::rename(nativeName(file.temporary).constData(), nativeName(file.target).constData()) != 0)
            return fail(error, QStringLiteral("cannot replace %1: %2").arg(file.path, systemReason(errno)));
        file.replaced = true;
        file.temporary.clear();
    }
    return true;
}

void removeLeftovers(const std::vector<Replacement>& files) {
    for (const Replacement& file : files) {
        if (!file.temporary.isEmpty())
            ::unlink(nativeName(file.temporary).constData());
        if (!file.kept.isEmpty())
            ::unlink(nativeName(file.kept).constData());
    }
}

std::vector<Replacement> replacementsOf(const std::vector<PendingFile>& files) {
    std::vector<Replacement> replacements;
    replacements.reserve(files.size());
    for (const PendingFile& file : files) {
        Replacement& replacement = replacements.emplace_back();
        replacement.path = file.path;
        replacement.target = targetOf(file.path);
        replacement.seen = file.seen;
    }
    return replacements;
}

// What the journal names of each file: its target, the kept copy it is to get and its temporary file;
// once the save is whole, none of a file another program wrote since the caller saw it, whose kept
// copy stays.
std::vector<JournalEntry> journalEntriesOf(const std::vector<Replacement>& files, bool whole = false) {
    std::vector<JournalEntry> entries;
    entries.reserve(files.size());
    for (const Replacement& file : files)
        if (!(whole && file.changedSince))
            entries.push_back({file.target, file.keptName, file.temporary, file.written});
    return entries;
}

// A whole save keeps the kept copy of each file another program wrote since the caller saw it, the
// only copy of that program's text, and says so with the files as it left them.
void keepChangedFiles(std::vector<Replacement>& files, ReplacedFiles* replaced) {
    if (replaced)
        *replaced = ReplacedFiles();
    for (Replacement& file : files) {
        if (replaced)
            replaced->stamps.push_back(file.stamp);
        if (!file.changedSince)
            continue;
        if (replaced)
            replaced->keptChanged.emplace_back(file.path, file.kept);
        file.kept.clear();
    }
}

// A folder the file system cannot flush: it has no flush of folders (EINVAL, EOPNOTSUPP, as a virtual
// machine's shared folder), or refuses one on a descriptor open for reading (EBADF), or the folder
// may be written but not read, so that it cannot be opened for one (EACCES, EPERM). Its renames are
// as safe as that file system makes them, and a save there goes on, as databases do; any other answer
// (EIO, ENOSPC, EROFS) means a rename may not be on the disk.
bool cannotBeOpened(int error) {
    return error == EACCES || error == EPERM;
}

bool cannotBeFlushed(int error) {
    return error == EINVAL || error == EOPNOTSUPP || error == ENOTSUP || error == EBADF;
}

// A rename in the folder reaches the disk: it is then there after a crash, or the folder is one the
// file system cannot flush.
FileDone flushFolder(const QString& folder) {
    const auto failure = [&folder](int error) {
        return FileFailure::System(error,
                                   QStringLiteral("cannot flush the folder %1 to the disk").arg(folder));
    };
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        return cannotBeOpened(reason) ? FileDone() : failure(reason);
    }
    const int flushed = ::fsync(fd);
    const int reason = errno;
    ::close(fd);
    if (flushed == 0 || cannotBeFlushed(reason))
        return {};
    return failure(reason);
}

// Every folder a file was renamed into, each once: a file of a shared folder lies beside none of the
// journal's, and the journal is to say the save was whole only once every rename is on the disk.
FileDone flushRenamedFolders(const std::vector<Replacement>& files) {
    std::set<QString> folders;
    for (const Replacement& file : files)
        folders.insert(QFileInfo(file.target).absolutePath());
    for (const QString& folder : folders)
        if (FileDone flushed = flushFolder(folder); !flushed)
            return flushed;
    return {};
}

// A kill while the kept copies go leaves a journal that says the save was whole, so that the next open
// or save removes what is left of them, wherever they lie, and puts nothing back. Where it cannot say
// so, it goes, as before the kept copies were removed. A failure when the journal says so but its
// folder could not be flushed: a crash could then leave the journal of before, which needs the kept
// copies.
FileDone finishJournal(const std::vector<Replacement>& files, const QString& journal,
                       std::optional<mode_t> mode) {
    if (!writeJournal(journalEntriesOf(files, true), journal, kDone, mode)) {
        ::unlink(nativeName(journal).constData());
        return {};
    }
    return flushFolder(QFileInfo(journal).absolutePath());
}

// Every user who may read and write the project file opens its save's journal and the files its save
// makes (another user's open puts a save cut short back): they get the project file's read and write
// permissions, whatever the writer's umask, and are always the writer's own to read and write. Nothing
// where there is no project file yet: the umask decides.
std::optional<mode_t> projectFilesMode(const JournalScope* scope) {
    constexpr mode_t readWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    const std::optional<mode_t> project =
        scope && !scope->owner.isEmpty() ? modeOf(scope->owner) : std::nullopt;
    if (!project)
        return std::nullopt;
    return (*project & readWrite) | S_IRUSR | S_IWUSR;
}

} // namespace

bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error) {
    return WriteFileReplacing(path, contentOf(bytes), error);
}

bool WriteFileReplacing(const QString& path, const FileContent& content, QString* error) {
    const QString target = targetOf(path);
    if (isReadOnly(target))
        return fail(
            error,
            QStringLiteral("cannot write %1: the file is read-only (%2)").arg(path, systemReason(EACCES)));
    int reason = 0;
    switch (replaceThroughTemporary(target, content, modeOf(target), reason)) {
    case ReplaceStep::Done:
        return true;
    case ReplaceStep::Write:
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, systemReason(reason)));
    case ReplaceStep::Rename:
        break;
    }
    return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, systemReason(reason)));
}

bool WriteFileLocked(const QString& path, const FileContent& content, QString* error) {
    FileLock lock(path + QStringLiteral(".lock"));
    QString reason;
    if (!lock.Take(10000, &reason))
        return fail(error, QStringLiteral("cannot lock %1: %2").arg(path, reason));
    RemoveLeftTemporaries({path});
    return WriteFileReplacing(path, content, error);
}

bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error, const QString& journal,
                         const JournalScope* scope, ReplacedFiles* replaced) {
    if (files.empty())
        return true;
    const bool journaled = !journal.isEmpty();
    if (journaled && entryExists(journal)) {
        const auto earlier = readJournalHead(journal, nullptr);
        if (!earlier || earlier->phase == JournalPhase::Replacing)
            return fail(error,
                        QStringLiteral("cannot save: an earlier save was cut short and its files are not yet "
                                       "put back (%1); open the project again first")
                            .arg(journal));
        JournalScope ownFiles;
        for (const PendingFile& file : files)
            ownFiles.files.append(file.path);
        if (!RestoreFromJournal(journal, scope ? *scope : ownFiles, error))
            return false;
    }
    std::vector<Replacement> replacements = replacementsOf(files);
    if (!refuseReadOnly(replacements, error))
        return false;
    nameFiles(replacements);
    const std::optional<mode_t> shared = projectFilesMode(scope);
    if (journaled && !writeJournal(journalEntriesOf(replacements), journal, kWriting, shared).reportTo(error))
        return false;
    const bool ready =
        writeTemporaries(replacements, files, shared, error) && keepOldFiles(replacements, error) &&
        (!journaled ||
         writeJournal(journalEntriesOf(replacements), journal, kReplacing, shared).reportTo(error));
    const bool saved =
        ready && renameAll(replacements, error) && flushRenamedFolders(replacements).reportTo(error);
    if (ready && !saved && !putBack(replacements, error)) {
        // What could not be put back keeps its kept copy, and the journal that names it stays, so that
        // opening the project finishes the work.
        for (Replacement& file : replacements)
            file.kept.clear();
        removeLeftovers(replacements);
        return false;
    }
    // A whole save no longer needs its kept copies; one that failed had its journal name the files to
    // remove until they are gone. Where the journal that says the save was whole may not be on the
    // disk, they stay with it, and the next open or save removes them.
    if (saved)
        keepChangedFiles(replacements, replaced);
    if (journaled && saved && !finishJournal(replacements, journal, shared))
        return true;
    removeLeftovers(replacements);
    if (journaled)
        ::unlink(nativeName(journal).constData());
    return saved;
}

QStringList WriterFilesIn(const std::map<QString, std::set<QString>>& namesByFolder) {
    QStringList found;
    for (const auto& [folder, names] : namesByFolder) {
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            const auto of = writerFileOf(entry);
            if (of && names.count(*of))
                found.append(dir.filePath(entry));
        }
    }
    return found;
}

void RemoveLeftTemporaries(const QStringList& paths,
                           const std::function<bool(const QString& leftover)>& keep) {
    std::map<QString, std::set<QString>> namesByFolder;
    for (const QString& path : paths) {
        const QFileInfo target(targetOf(path));
        namesByFolder[target.absolutePath()].insert(target.fileName());
    }
    for (const QString& leftover : WriterFilesIn(namesByFolder))
        if (!(keep && keep(leftover)))
            ::unlink(nativeName(leftover).constData());
}

} // namespace vb
