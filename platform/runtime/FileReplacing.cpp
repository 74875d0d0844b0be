#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vb {

namespace {

// The first form named files by full paths and was written just before the first rename; the second
// names them relative to its folder, with their temporary files, from before the first temporary file.
const QByteArray kJournalHeaderFirst = "vbide save journal 1";
const QByteArray kJournalHeader = "vbide save journal 2";
const QByteArray kWriting = "writing";     // no target replaced yet: the save's files only are removed
const QByteArray kReplacing = "replacing"; // targets may have been replaced: they are put back

// One file of a save: where its bytes go, the temporary file they are written to first, and the kept
// copy of what the target held before, which a failed or killed save puts back.
struct Replacement {
    QString path;   // as the caller names it
    QString target; // the file written: the path itself, or where a symbolic link there leads
    QString temporary;
    QString keptName;           // where the old file is to be kept; empty when there is none
    QString kept;               // once it is kept there
    std::optional<mode_t> mode; // the old file's permissions, which the new one keeps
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

template <class T> std::optional<T> failed(QString* error, const QString& message) {
    fail(error, message);
    return std::nullopt;
}

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

// The permissions of a file that is there, which the file that replaces it keeps.
std::optional<mode_t> modeOf(const QString& path) {
    struct stat status {};
    if (::stat(nativeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 07777;
}

bool entryExists(const QString& path) {
    struct stat status {};
    return ::lstat(nativeName(path).constData(), &status) == 0;
}

// A symbolic link is written through: the file it leads to is replaced and the link stays.
QString targetOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString temporaryNameFor(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".%1.vbide-%2.tmp")
                                   .arg(info.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

bool writeAll(int fd, const char* data, qsizetype size) {
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A file being written keeps its descriptor open until it is flushed, so that the flush reports any
// error the disk met while writing it.
struct OpenFile {
    int fd = -1;
    QByteArray name;
};

// Creates the file and writes its content; a new file gets the permissions the user's umask gives.
// The disk is asked to start writing it at once, which is only a hint: the flush decides. On failure
// the reason is errno's and the file is gone.
std::optional<OpenFile> beginFile(const QString& path, const FileContent& content, std::optional<mode_t> mode,
                                  int& reason) {
    OpenFile file{-1, nativeName(path)};
    file.fd = ::open(file.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
    if (file.fd < 0) {
        reason = errno;
        return std::nullopt;
    }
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

// The bytes reach the disk before the file is used: the flush and the close are checked. On failure
// the reason is errno's and the file is gone.
bool finishFile(const OpenFile& file, int& reason) {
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

FileContent contentOf(const QByteArray& bytes) {
    return [&bytes](const FilePieceWriter& put) { return put(bytes.constData(), bytes.size()); };
}

// Nobody may write a file whose write permissions are all off, whoever runs the save: that is how a
// file is marked read-only here. Any other reason a file cannot be written (a read-only file system)
// is left to the write, which reports it.
bool isReadOnly(const QString& target) {
    const std::optional<mode_t> mode = modeOf(target);
    if (!mode)
        return false;
    if (!(*mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return true;
    return ::access(nativeName(target).constData(), W_OK) != 0 && errno == EACCES;
}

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

bool writeTemporaries(std::vector<Replacement>& files, const std::vector<PendingFile>& pending,
                      QString* error) {
    FlushBatch batch;
    for (size_t i = 0; i < files.size(); ++i) {
        Replacement& file = files[i];
        int reason = 0;
        std::optional<OpenFile> open =
            beginFile(file.temporary, contentOf(pending[i].bytes), file.mode, reason);
        if (!open && reason == EMFILE && !batch.empty()) {
            if (!batch.flush(error))
                return false;
            open = beginFile(file.temporary, contentOf(pending[i].bytes), file.mode, reason);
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

// A hard link keeps the old file without copying its bytes; where the file system has none, a copy.
bool keepOldFile(Replacement& file, int& reason) {
    const QString& kept = file.keptName;
    if (::link(nativeName(file.target).constData(), nativeName(kept).constData()) != 0) {
        QFile old(file.target);
        if (!old.open(QIODevice::ReadOnly)) {
            reason = EIO;
            return false;
        }
        const QByteArray bytes = old.readAll();
        if (!writeFile(kept, contentOf(bytes), file.mode, reason))
            return false;
    }
    file.kept = kept;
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

// The names a save's files get beside their targets are chosen before anything is written, so that
// the journal can name them first.
void nameFiles(std::vector<Replacement>& files) {
    for (Replacement& file : files) {
        file.mode = modeOf(file.target);
        file.temporary = temporaryNameFor(file.target);
        if (file.mode)
            file.keptName = temporaryNameFor(file.target);
    }
}

QString folderOf(const QString& journal) {
    return QDir::cleanPath(QFileInfo(journal).absolutePath());
}

QByteArray journalLine(const QDir& folder, const Replacement& file) {
    const auto nameOf = [](const QString& path) {
        return path.isEmpty() ? QByteArray() : QUrl::toPercentEncoding(QFileInfo(path).fileName());
    };
    return QUrl::toPercentEncoding(folder.relativeFilePath(file.target)) + '\t' + nameOf(file.keptName) +
           '\t' + nameOf(file.temporary) + '\n';
}

// The journal appears whole or not at all: it is written under a temporary name and renamed.
bool writeJournal(const std::vector<Replacement>& files, const QString& journal, const QByteArray& phase,
                  QString* error) {
    const QDir folder(folderOf(journal));
    QByteArray bytes = kJournalHeader + '\n' + phase + '\n';
    for (const Replacement& file : files)
        bytes += journalLine(folder, file);
    const QString temporary = temporaryNameFor(journal);
    int reason = 0;
    if (!writeFile(temporary, contentOf(bytes), std::nullopt, reason))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(journal, systemReason(reason)));
    if (std::rename(nativeName(temporary).constData(), nativeName(journal).constData()) != 0) {
        reason = errno;
        ::unlink(nativeName(temporary).constData());
        return fail(error, QStringLiteral("cannot write %1: %2").arg(journal, systemReason(reason)));
    }
    return true;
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
// fails ends the save.
bool renameAll(std::vector<Replacement>& files, QString* error) {
    for (Replacement& file : files) {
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
    }
    return replacements;
}

struct JournalEntry {
    QString target;
    QString kept;      // empty when there was no file
    QString temporary; // empty in a journal of the first form
};

struct Journal {
    bool replacing = true;
    std::vector<JournalEntry> entries;
    QStringList leftAlone; // files a journal of the first form names outside its folder
};

bool isInside(const QString& path, const QString& folder) {
    return QDir::cleanPath(path).startsWith(folder + QLatin1Char('/'));
}

// A kept copy or temporary file of the second form: a name of these routines beside its target.
std::optional<QString> besideTarget(const QString& target, const QByteArray& field) {
    const QString name = QUrl::fromPercentEncoding(field);
    const QRegularExpression own(QStringLiteral("^\\.%1\\.vbide-[0-9a-f]{8}\\.tmp$")
                                     .arg(QRegularExpression::escape(QFileInfo(target).fileName())));
    if (!own.match(name).hasMatch())
        return std::nullopt;
    return QFileInfo(target).dir().filePath(name);
}

std::optional<JournalEntry> entryOf(const QList<QByteArray>& fields, bool first, const QString& folder) {
    if (fields.size() != (first ? 2 : 3) || fields[0].isEmpty())
        return std::nullopt;
    JournalEntry entry;
    if (first) {
        entry.target = QUrl::fromPercentEncoding(fields[0]);
        entry.kept = QUrl::fromPercentEncoding(fields[1]);
        return entry;
    }
    entry.target = QDir::cleanPath(QDir(folder).absoluteFilePath(QUrl::fromPercentEncoding(fields[0])));
    for (const auto& [field, path] :
         {std::pair{fields[1], &entry.kept}, std::pair{fields[2], &entry.temporary}}) {
        if (field.isEmpty())
            continue;
        const auto beside = besideTarget(entry.target, field);
        if (!beside)
            return std::nullopt;
        *path = *beside;
    }
    return entry;
}

std::optional<Journal> readJournal(const QString& journal, QString* error) {
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return failed<Journal>(error, QStringLiteral("cannot read %1: %2").arg(journal, file.errorString()));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const bool first = !lines.isEmpty() && lines.first() == kJournalHeaderFirst;
    const bool second = lines.size() >= 2 && lines.first() == kJournalHeader &&
                        (lines[1] == kWriting || lines[1] == kReplacing);
    if (!first && !second)
        return failed<Journal>(error, QStringLiteral("%1 is no save journal").arg(journal));
    const QString folder = folderOf(journal);
    Journal read;
    read.replacing = first || lines[1] == kReplacing;
    for (qsizetype i = first ? 1 : 2; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const auto entry = entryOf(lines[i].split('\t'), first, folder);
        if (!entry)
            return failed<Journal>(error, QStringLiteral("%1 is no save journal").arg(journal));
        // Full paths name the folder the save wrote in: a copy or a moved folder is not that one, so
        // only what lies inside the folder opened is its own to put back.
        if (first &&
            (!isInside(entry->target, folder) || (!entry->kept.isEmpty() && !isInside(entry->kept, folder))))
            read.leftAlone.append(entry->target);
        else
            read.entries.push_back(*entry);
    }
    return read;
}

// Every kept copy is there before the first rename, and putting back goes newest first, taking each
// copy as it puts it back: so a copy that is gone before one that is still there was taken by
// something else, and the file it held cannot be put back.
bool keptCopiesInOrder(const std::vector<JournalEntry>& entries, QString* error) {
    const JournalEntry* gone = nullptr;
    for (const JournalEntry& entry : entries) {
        if (entry.kept.isEmpty())
            continue;
        if (!entryExists(entry.kept))
            gone = gone ? gone : &entry;
        else if (gone)
            return fail(error, QStringLiteral("%1 could not be put back as it was: its kept copy %2 is gone")
                                   .arg(gone->target, gone->kept));
    }
    return true;
}

// A kept copy that is gone was put back by an earlier call that did not finish.
bool restoreEntry(const JournalEntry& entry, QString* error) {
    const QByteArray target = nativeName(entry.target);
    if (!entry.temporary.isEmpty())
        ::unlink(nativeName(entry.temporary).constData());
    bool ok = true;
    if (!entry.kept.isEmpty()) {
        const QByteArray kept = nativeName(entry.kept);
        // A file the save had not yet replaced is its kept copy still: renaming one link of a file
        // onto another does nothing, so the kept name is removed on its own.
        if (entryExists(entry.kept))
            ok = std::rename(kept.constData(), target.constData()) == 0 &&
                 (::unlink(kept.constData()) == 0 || errno == ENOENT);
    } else {
        struct stat status {};
        if (::lstat(target.constData(), &status) == 0 && !S_ISDIR(status.st_mode))
            ok = ::unlink(target.constData()) == 0;
    }
    if (!ok)
        fail(error,
             QStringLiteral("%1 could not be put back as it was: %2").arg(entry.target, systemReason(errno)));
    return ok;
}

// A save killed before its first rename replaced nothing: only its own files go.
void removeSaveFiles(const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& entry : entries)
        for (const QString& path : {entry.temporary, entry.kept})
            if (!path.isEmpty())
                ::unlink(nativeName(path).constData());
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
    const QString temporary = temporaryNameFor(target);
    int reason = 0;
    if (!writeFile(temporary, content, modeOf(target), reason))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, systemReason(reason)));
    if (std::rename(nativeName(temporary).constData(), nativeName(target).constData()) != 0) {
        reason = errno;
        ::unlink(nativeName(temporary).constData());
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, systemReason(reason)));
    }
    return true;
}

bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error, const QString& journal) {
    if (files.empty())
        return true;
    const bool journaled = !journal.isEmpty();
    if (journaled && entryExists(journal)) {
        const auto earlier = readJournal(journal, nullptr);
        if (!earlier || earlier->replacing)
            return fail(error,
                        QStringLiteral("cannot save: an earlier save was cut short and its files are not yet "
                                       "put back (%1); open the project again first")
                            .arg(journal));
        if (!RestoreFromJournal(journal, error))
            return false;
    }
    std::vector<Replacement> replacements = replacementsOf(files);
    if (!refuseReadOnly(replacements, error))
        return false;
    nameFiles(replacements);
    if (journaled && !writeJournal(replacements, journal, kWriting, error))
        return false;
    const bool ready = writeTemporaries(replacements, files, error) && keepOldFiles(replacements, error) &&
                       (!journaled || writeJournal(replacements, journal, kReplacing, error));
    const bool saved = ready && renameAll(replacements, error);
    if (ready && !saved && !putBack(replacements, error)) {
        // What could not be put back keeps its kept copy, and the journal that names it stays, so that
        // opening the project finishes the work.
        for (Replacement& file : replacements)
            file.kept.clear();
        removeLeftovers(replacements);
        return false;
    }
    // A whole save no longer needs its kept copies; one that failed had its journal name the files to
    // remove until they are gone.
    if (journaled && saved)
        ::unlink(nativeName(journal).constData());
    removeLeftovers(replacements);
    if (journaled && !saved)
        ::unlink(nativeName(journal).constData());
    return saved;
}

std::optional<QStringList> RestoreFromJournal(const QString& journal, QString* error,
                                              QStringList* leftAlone) {
    const auto read = readJournal(journal, error);
    if (!read)
        return std::nullopt;
    if (leftAlone)
        *leftAlone = read->leftAlone;
    QStringList restored;
    if (!read->replacing) {
        removeSaveFiles(read->entries);
    } else {
        if (!keptCopiesInOrder(read->entries, error))
            return std::nullopt;
        for (auto entry = read->entries.rbegin(); entry != read->entries.rend(); ++entry) {
            if (!restoreEntry(*entry, error))
                return std::nullopt;
            restored.prepend(entry->target);
        }
    }
    if (::unlink(nativeName(journal).constData()) != 0)
        return failed<QStringList>(error,
                                   QStringLiteral("cannot remove %1: %2").arg(journal, systemReason(errno)));
    return restored;
}

void RemoveLeftTemporaries(const QStringList& paths) {
    std::map<QString, std::set<QString>> namesByFolder;
    for (const QString& path : paths) {
        const QFileInfo target(targetOf(path));
        namesByFolder[target.absolutePath()].insert(target.fileName());
    }
    static const QRegularExpression temporary(QStringLiteral("^\\.(.+)\\.vbide-[0-9a-f]{8}\\.tmp$"));
    for (const auto& [folder, names] : namesByFolder) {
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch match = temporary.match(entry);
            if (match.hasMatch() && names.count(match.captured(1)))
                ::unlink(nativeName(dir.filePath(entry)).constData());
        }
    }
}

FileLock::FileLock(const QString& lockFile) : file_(lockFile) {}

// The file is removed before it is let go, so that a program that opened it meanwhile and then gets
// its lock finds that it holds a file no longer there, and tries again.
FileLock::~FileLock() {
    if (fd_ < 0)
        return;
    ::unlink(nativeName(file_).constData());
    ::close(fd_);
}

bool FileLock::Take(int milliseconds, QString* error) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    const QByteArray name = nativeName(file_);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return fail(error, QStringLiteral("cannot make the lock %1: %2").arg(file_, systemReason(errno)));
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
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChangeFileLocked(const QString& file, const std::function<bool(QString* error)>& change,
                      QString* error) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(error, QStringLiteral("cannot make the folder of %1").arg(file));
    FileLock lock(file + QStringLiteral(".lock"));
    if (!lock.Take(10000))
        return fail(error, QStringLiteral("cannot lock %1").arg(file));
    RemoveLeftTemporaries({file});
    return change(error);
}

} // namespace vb
