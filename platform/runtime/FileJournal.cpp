#include "platform/runtime/FileJournal.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileReading.h"
#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

using namespace files;

namespace {

QString folderOf(const QString& journal) {
    return QDir::cleanPath(QFileInfo(journal).absolutePath());
}

QByteArray journalLine(const QDir& folder, const JournalEntry& file) {
    const auto nameOf = [](const QString& path) {
        return path.isEmpty() ? QByteArray() : QUrl::toPercentEncoding(QFileInfo(path).fileName());
    };
    return QUrl::toPercentEncoding(folder.relativeFilePath(file.target)) + '\t' + nameOf(file.kept) + '\t' +
           nameOf(file.temporary) + '\n';
}

// A kept copy or temporary file of the second form is named beside its target; the restore checks
// the name.
QString besideTarget(const QString& target, const QByteArray& field) {
    return QFileInfo(target).dir().filePath(QUrl::fromPercentEncoding(field));
}

std::optional<JournalEntry> entryOf(const QList<QByteArray>& fields, bool first, const QString& folder) {
    if (fields.size() != (first ? 2 : 3) || fields[0].isEmpty())
        return std::nullopt;
    JournalEntry entry;
    if (first) {
        entry.target = QDir::cleanPath(QUrl::fromPercentEncoding(fields[0]));
        if (!fields[1].isEmpty())
            entry.kept = QDir::cleanPath(QUrl::fromPercentEncoding(fields[1]));
        return entry;
    }
    entry.target = QDir::cleanPath(QDir(folder).absoluteFilePath(QUrl::fromPercentEncoding(fields[0])));
    if (!fields[1].isEmpty())
        entry.kept = besideTarget(entry.target, fields[1]);
    if (!fields[2].isEmpty())
        entry.temporary = besideTarget(entry.target, fields[2]);
    return entry;
}

// Read from one descriptor, once: a journal is a file a folder from anyone may hold, and a link, a
// pipe or a device in its place is no journal.
std::optional<QByteArray> journalBytes(const QString& journal, QString* error) {
    QString reason;
    auto bytes = ReadRegularFile(journal, LinkRule::Refuse, &reason);
    if (!bytes)
        fail(error, QStringLiteral("cannot read %1: %2").arg(journal, reason));
    return bytes;
}

std::optional<Journal> journalIn(const QByteArray& bytes, const QString& journal, QString* error) {
    const QList<QByteArray> lines = bytes.split('\n');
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
        read.entries.push_back(*entry);
    }
    return read;
}

} // namespace

namespace files {

bool writeJournal(const std::vector<JournalEntry>& files, const QString& journal, const QByteArray& phase,
                  QString* error) {
    const QDir folder(folderOf(journal));
    QByteArray bytes = kJournalHeader + '\n' + phase + '\n';
    for (const JournalEntry& file : files)
        bytes += journalLine(folder, file);
    int reason = 0;
    if (replaceThroughTemporary(journal, contentOf(bytes), std::nullopt, reason) != ReplaceStep::Done)
        return fail(error, QStringLiteral("cannot write %1: %2").arg(journal, systemReason(reason)));
    return true;
}

std::optional<Journal> readJournal(const QString& journal, QString* error) {
    const auto bytes = journalBytes(journal, error);
    return bytes ? journalIn(*bytes, journal, error) : std::nullopt;
}

} // namespace files

namespace {

// Where a path leads: links resolved, and for a file that is not there its folder's real path. A path
// whose folder is not there either stays as it is written; nothing can be done there.
QString realPathOf(const QString& path) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool isRegularFile(const QString& path) {
    struct stat status {};
    return ::lstat(nativeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// The files a journal may touch, by real path.
class Reach {
public:
    Reach(const JournalScope& scope, const Journal& journal);

    bool named(const QString& real) const { return files_.count(real) > 0; }
    bool isOwner(const QString& real) const { return !owner_.isEmpty() && real == owner_; }
    // Only the save of the project in this folder made files in it.
    bool inside(const QString& real) const {
        return !folder_.isEmpty() && real.startsWith(folder_ + QLatin1Char('/'));
    }

private:
    void addNamedBy(const JournalScope& scope, const QString& file);

    std::set<QString> files_;
    QString owner_;
    QString folder_;
};

// A temporary file or kept copy of these routines beside `real`, by its real path: its exact name for
// that file, in that file's folder. Empty for an empty path, nothing for any other name.
std::optional<QString> ownFileBeside(const QString& real, const QString& path) {
    if (path.isEmpty())
        return QString();
    const QFileInfo target(real);
    const QFileInfo own(path);
    const QRegularExpression naming(QStringLiteral("^\\.%1\\.vbide-[0-9a-f]{8}\\.tmp$")
                                        .arg(QRegularExpression::escape(target.fileName())));
    if (!naming.match(own.fileName()).hasMatch() || realPathOf(own.absolutePath()) != target.absolutePath())
        return std::nullopt;
    return target.dir().filePath(own.fileName());
}

Reach::Reach(const JournalScope& scope, const Journal& journal) {
    for (const QString& file : scope.files)
        files_.insert(realPathOf(file));
    if (scope.owner.isEmpty())
        return;
    const QString owner = realPathOf(scope.owner);
    owner_ = owner;
    files_.insert(owner);
    folder_ = realPathOf(QFileInfo(scope.owner).absolutePath());
    addNamedBy(scope, scope.owner);
    for (const JournalEntry& entry : journal.entries) {
        if (realPathOf(entry.target) != owner)
            continue;
        for (const QString& copy : {entry.kept, entry.temporary}) {
            const auto own = ownFileBeside(owner, copy);
            if (own && !own->isEmpty() && isRegularFile(*own))
                addNamedBy(scope, *own);
        }
    }
}

void Reach::addNamedBy(const JournalScope& scope, const QString& file) {
    if (!scope.namedBy)
        return;
    for (const QString& named : scope.namedBy(file))
        files_.insert(realPathOf(named));
}

// One entry as a restore may act on it: the target, its kept copy and its temporary file by real
// paths; nothing when the entry reaches beyond the project.
std::optional<JournalEntry> checkedEntry(const JournalEntry& entry, bool replacing, const Reach& reach) {
    JournalEntry checked;
    checked.target = realPathOf(entry.target);
    // Before its first rename a save's own files are all there is to remove, beside the files it names
    // or any file of the project's folder (a new module the project file does not name yet).
    if (!reach.named(checked.target) && (replacing || !reach.inside(checked.target)))
        return std::nullopt;
    const auto kept = ownFileBeside(checked.target, entry.kept);
    const auto temporary = ownFileBeside(checked.target, entry.temporary);
    if (!kept || !temporary)
        return std::nullopt;
    checked.kept = *kept;
    checked.temporary = *temporary;
    // A file the save made goes again, which only a module in the project's own folder can be: the
    // project file was there before any save of it.
    if (replacing && checked.kept.isEmpty() &&
        (!reach.inside(checked.target) || reach.isOwner(checked.target)))
        return std::nullopt;
    return checked;
}

enum class PutBack { Done, KeptGone, NotARegularFile, Failed };

// Putting back goes newest first, taking each kept copy as it puts it back; the temporary file goes
// first, so a temporary file still there means that the save had not yet replaced the file, and it
// is as it was (a file there that the save was to make is not the save's).
PutBack restoreEntry(const JournalEntry& entry, QString* error) {
    const QByteArray target = nativeName(entry.target);
    const bool notReplaced = !entry.temporary.isEmpty() && entryExists(entry.temporary);
    if (!entry.temporary.isEmpty())
        ::unlink(nativeName(entry.temporary).constData());
    bool ok = true;
    if (!entry.kept.isEmpty()) {
        const QByteArray kept = nativeName(entry.kept);
        if (!entryExists(entry.kept))
            return notReplaced ? PutBack::Done : PutBack::KeptGone;
        // Only a file goes onto the target: a link put there would lead a later save elsewhere.
        if (!isRegularFile(entry.kept))
            return PutBack::NotARegularFile;
        // A file the save had not yet replaced is its kept copy still: renaming one link of a file
        // onto another does nothing, so the kept name is removed on its own.
        ok = std::rename(kept.constData(), target.constData()) == 0 &&
             (::unlink(kept.constData()) == 0 || errno == ENOENT);
    } else if (!notReplaced) {
        struct stat status {};
        if (::lstat(target.constData(), &status) == 0 && !S_ISDIR(status.st_mode))
            ok = ::unlink(target.constData()) == 0;
    }
    if (!ok) {
        fail(error,
             QStringLiteral("%1 could not be put back as it was: %2").arg(entry.target, systemReason(errno)));
        return PutBack::Failed;
    }
    return PutBack::Done;
}

// A save killed before its first rename replaced nothing: only its own files go.
void removeSaveFiles(const JournalEntry& entry) {
    for (const QString& path : {entry.temporary, entry.kept})
        if (!path.isEmpty())
            ::unlink(nativeName(path).constData());
}

// The lines of a journal that cannot be read as one that still name a file, split into their fields:
// the target first, as it is written, then its kept copy and temporary file where the line has them.
std::vector<QList<QByteArray>> namingLines(const QByteArray& bytes) {
    std::vector<QList<QByteArray>> named;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() >= 2 && !fields[0].isEmpty())
            named.push_back(std::move(fields));
    }
    return named;
}

// The files a journal that cannot be read still names, as it names them.
QStringList namesIn(const QByteArray& bytes) {
    QStringList names;
    for (const QList<QByteArray>& fields : namingLines(bytes))
        names.append(QUrl::fromPercentEncoding(fields[0]));
    return names;
}

// The same files by full path, each with the kept copy and temporary file its line names: a full path
// (the first form) as it is, any other name beside its target.
std::vector<JournalEntry> entriesNamedIn(const QByteArray& bytes, const QString& folder) {
    std::vector<JournalEntry> entries;
    for (const QList<QByteArray>& fields : namingLines(bytes)) {
        JournalEntry entry;
        entry.target = QDir::cleanPath(QDir(folder).absoluteFilePath(QUrl::fromPercentEncoding(fields[0])));
        const auto pathOf = [&](qsizetype field) {
            if (field >= fields.size() || fields[field].isEmpty())
                return QString();
            const QString name = QUrl::fromPercentEncoding(fields[field]);
            return QDir::isAbsolutePath(name) ? QDir::cleanPath(name)
                                              : besideTarget(entry.target, fields[field]);
        };
        entry.kept = pathOf(1);
        entry.temporary = pathOf(2);
        entries.push_back(entry);
    }
    return entries;
}

// The kept copies of these routines' naming that are there beside the files the journal names.
QStringList keptCopiesNamedIn(const QByteArray& bytes, const QString& folder) {
    QStringList kept;
    for (const JournalEntry& entry : entriesNamedIn(bytes, folder)) {
        const auto own = ownFileBeside(realPathOf(entry.target), entry.kept);
        if (own && !own->isEmpty() && isRegularFile(*own) && !kept.contains(*own))
            kept.append(*own);
    }
    return kept;
}

// Every file of these routines' naming beside the files the project names, by real path: which of
// them hold the text from before a save no journal tells any more.
QStringList saveFilesBeside(const JournalScope& scope) {
    QStringList files = scope.files;
    if (!scope.owner.isEmpty()) {
        files.append(scope.owner);
        if (scope.namedBy)
            files += scope.namedBy(scope.owner);
    }
    std::map<QString, std::set<QString>> namesByFolder;
    for (const QString& file : files) {
        const QFileInfo real(realPathOf(file));
        namesByFolder[real.absolutePath()].insert(real.fileName());
    }
    static const QRegularExpression naming(QStringLiteral("^\\.(.+)\\.vbide-[0-9a-f]{8}\\.tmp$"));
    QStringList found;
    for (const auto& [folder, names] : namesByFolder) {
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            const QRegularExpressionMatch match = naming.match(entry);
            if (match.hasMatch() && names.count(match.captured(1)) && isRegularFile(dir.filePath(entry)))
                found.append(dir.filePath(entry));
        }
    }
    return found;
}

// Renames the journal to the first free name of "<journal>.damaged", "<journal>.damaged2", ...; what
// it still names comes from the bytes already read, as the journal is not opened again.
void setAside(const QString& journal, const std::optional<QByteArray>& bytes, const JournalScope& scope,
              JournalRestore& result) {
    if (bytes) {
        result.named = namesIn(*bytes);
        result.keptCopies = keptCopiesNamedIn(*bytes, folderOf(journal));
    } else {
        result.keptCopies = saveFilesBeside(scope);
    }
    for (int n = 1;; ++n) {
        const QString aside = journal + QStringLiteral(".damaged") + (n > 1 ? QString::number(n) : QString());
        if (entryExists(aside))
            continue;
        if (std::rename(nativeName(journal).constData(), nativeName(aside).constData()) == 0)
            result.setAside = aside;
        else
            result.setAsideProblem = systemReason(errno);
        return;
    }
}

} // namespace

std::optional<JournalRestore> RestoreFromJournal(const QString& journal, const JournalScope& scope,
                                                 QString* error) {
    JournalRestore result;
    QString unreadable;
    const auto bytes = journalBytes(journal, &unreadable);
    const auto read = bytes ? journalIn(*bytes, journal, &unreadable) : std::nullopt;
    if (!read) {
        result.unreadable = unreadable;
        setAside(journal, bytes, scope, result);
        return result;
    }
    result.replacing = read->replacing;
    const Reach reach(scope, *read);
    std::vector<std::optional<JournalEntry>> checked;
    for (const JournalEntry& entry : read->entries)
        checked.push_back(checkedEntry(entry, read->replacing, reach));
    for (size_t i = checked.size(); i-- > 0;) {
        const JournalEntry& named = read->entries[i];
        if (!checked[i]) {
            result.leftAlone.prepend(named.target);
            continue;
        }
        if (!read->replacing) {
            removeSaveFiles(*checked[i]);
            continue;
        }
        switch (restoreEntry(*checked[i], error)) {
        case PutBack::Done:
            result.restored.prepend(checked[i]->target);
            break;
        case PutBack::KeptGone:
            result.keptGone.prepend(checked[i]->target);
            break;
        case PutBack::NotARegularFile:
            result.leftAlone.prepend(named.target);
            break;
        case PutBack::Failed:
            return std::nullopt;
        }
    }
    if (::unlink(nativeName(journal).constData()) != 0)
        return failed<JournalRestore>(
            error, QStringLiteral("cannot remove %1: %2").arg(journal, systemReason(errno)));
    return result;
}

std::optional<QStringList> FilesNamedByJournal(const QString& journal) {
    const auto bytes = journalBytes(journal, nullptr);
    if (!bytes)
        return std::nullopt;
    QStringList files;
    for (const JournalEntry& entry : entriesNamedIn(*bytes, folderOf(journal)))
        for (const QString& path : {entry.target, entry.kept, entry.temporary})
            if (!path.isEmpty())
                files.append(realPathOf(path));
    return files;
}

} // namespace vb
