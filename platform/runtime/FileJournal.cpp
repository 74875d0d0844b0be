#include "platform/runtime/FileJournal.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileReading.h"
#include "platform/runtime/FileReplacing.h"
#include "platform/runtime/HeldFolder.h"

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
#include <variant>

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
    QByteArray line = QUrl::toPercentEncoding(folder.relativeFilePath(file.target)) + '\t' +
                      nameOf(file.kept) + '\t' + nameOf(file.temporary);
    if (file.written)
        line += '\t' + QByteArray::number(file.written->size) + '\t' + file.written->sha256.toHex();
    return line + '\n';
}

// A kept copy or temporary file of the second form is named beside its target; the restore checks
// the name.
QString besideTarget(const QString& target, const QString& name) {
    return QFileInfo(target).dir().filePath(name);
}

// A name no file a save writes can have: the path calls would cut it at the NUL, or read it as two.
bool isBroken(const QString& name) {
    return name.contains(QChar(0)) || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'));
}

std::optional<WrittenBytes> writtenOf(const QByteArray& size, const QByteArray& digest) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    bool ok = false;
    const qint64 bytes = size.toLongLong(&ok);
    if (!ok || bytes < 0 || !hex.match(QLatin1String(digest)).hasMatch())
        return std::nullopt;
    return WrittenBytes{bytes, QByteArray::fromHex(digest)};
}

// The fields of a line: a target and a kept copy in the first form; a target, a kept copy and a
// temporary file in the others, and in the third form's later phases the temporary file's size and
// digest.
qsizetype fieldsOf(int form, JournalPhase phase) {
    if (form == 1)
        return 2;
    return form == 3 && phase != JournalPhase::Writing ? 5 : 3;
}

std::optional<JournalEntry> entryOf(const QList<QByteArray>& fields, const Journal& journal,
                                    const QString& folder) {
    if (fields.size() != fieldsOf(journal.form, journal.phase) || fields[0].isEmpty())
        return std::nullopt;
    JournalEntry entry;
    const QString target = QUrl::fromPercentEncoding(fields[0]);
    const QString kept = QUrl::fromPercentEncoding(fields[1]);
    const QString temporary = fields.size() > 2 ? QUrl::fromPercentEncoding(fields[2]) : QString();
    if (fields.size() == 5) {
        entry.written = writtenOf(fields[3], fields[4]);
        if (!entry.written)
            return std::nullopt;
    }
    if (isBroken(target) || isBroken(kept) || isBroken(temporary)) {
        entry.brokenName = true;
        entry.target = QString::fromLatin1(target.toUtf8().toPercentEncoding("/%"));
        return entry;
    }
    if (journal.form == 1) {
        entry.target = QDir::cleanPath(target);
        if (!kept.isEmpty())
            entry.kept = QDir::cleanPath(kept);
        return entry;
    }
    entry.target = QDir::cleanPath(QDir(folder).absoluteFilePath(target));
    if (!kept.isEmpty())
        entry.kept = besideTarget(entry.target, kept);
    if (!temporary.isEmpty())
        entry.temporary = besideTarget(entry.target, temporary);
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

// The header and phase of a journal: nothing for a form this version does not know.
std::optional<Journal> formOf(const QList<QByteArray>& lines) {
    Journal journal;
    if (!lines.isEmpty() && lines.first() == kJournalHeaderFirst) {
        journal.form = 1;
        return journal;
    }
    if (lines.size() < 2)
        return std::nullopt;
    if (lines.first() == kJournalHeaderSecond)
        journal.form = 2;
    else if (lines.first() != kJournalHeader)
        return std::nullopt;
    if (lines[1] == kWriting)
        journal.phase = JournalPhase::Writing;
    else if (lines[1] == kReplacing)
        journal.phase = JournalPhase::Replacing;
    else if (lines[1] == kDone && journal.form == 3)
        journal.phase = JournalPhase::Done;
    else
        return std::nullopt;
    return journal;
}

std::optional<Journal> journalIn(const QByteArray& bytes, const QString& journal, QString* error) {
    const QList<QByteArray> lines = bytes.split('\n');
    auto read = formOf(lines);
    if (!read)
        return failed<Journal>(error, QStringLiteral("%1 is no save journal").arg(journal));
    const QString folder = folderOf(journal);
    for (qsizetype i = read->form == 1 ? 1 : 2; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const auto entry = entryOf(lines[i].split('\t'), *read, folder);
        if (!entry)
            return failed<Journal>(error, QStringLiteral("%1 is no save journal").arg(journal));
        read->entries.push_back(*entry);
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
        if (entry.brokenName || realPathOf(entry.target) != owner)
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
        if (!isBroken(named))
            files_.insert(realPathOf(named));
}

// A journal or lock of a project, this journal among them: the records a save keeps of itself, which
// no save writes through a journal.
bool isSaveRecord(const QString& real, const QString& journal) {
    static const QRegularExpression record(
        QStringLiteral("^(\\..+\\.vbide-(journal|lock)(\\.damaged[0-9]*)?|\\.vbide-folder-lock)$"));
    return real == journal || record.match(QFileInfo(real).fileName()).hasMatch();
}

// One entry as a restore may act on it: the target, its kept copy and its temporary file by real
// paths, in one folder as it was found.
struct CheckedEntry {
    QString target;
    QString kept;      // empty when there was none
    QString temporary; // empty when there was none
    QString folder;
    struct stat folderStatus {};
    std::optional<WrittenBytes> written;
};

// Why an entry is not acted on: it names a file beyond the project, or names the project's files as
// no save of it does.
enum class Refusal { NotTheProjects, NotAsASaveNamesThem };

using Checked = std::variant<CheckedEntry, Refusal>;

Checked checkedEntry(const JournalEntry& entry, JournalPhase phase, const Reach& reach,
                     const QString& journal) {
    if (entry.brokenName)
        return Refusal::NotAsASaveNamesThem;
    CheckedEntry checked;
    checked.target = realPathOf(entry.target);
    if (isSaveRecord(checked.target, journal))
        return Refusal::NotAsASaveNamesThem;
    // Before its first rename a save's own files are all there is to remove, beside the files it names
    // or any file of the project's folder (a new module the project file does not name yet).
    const bool writing = phase == JournalPhase::Writing;
    if (!reach.named(checked.target) && (!writing || !reach.inside(checked.target)))
        return Refusal::NotTheProjects;
    const auto kept = ownFileBeside(checked.target, entry.kept);
    const auto temporary = ownFileBeside(checked.target, entry.temporary);
    if (!kept || !temporary)
        return Refusal::NotAsASaveNamesThem;
    checked.kept = *kept;
    checked.temporary = *temporary;
    // A file the save made goes again, which only a module in the project's own folder can be: the
    // project file was there before any save of it.
    if (phase == JournalPhase::Replacing && checked.kept.isEmpty() &&
        (!reach.inside(checked.target) || reach.isOwner(checked.target)))
        return Refusal::NotAsASaveNamesThem;
    checked.folder = QFileInfo(checked.target).absolutePath();
    if (::stat(nativeName(checked.folder).constData(), &checked.folderStatus) != 0)
        return Refusal::NotAsASaveNamesThem;
    checked.written = entry.written;
    return checked;
}

QString nameIn(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// What became of one entry, to be told.
enum class Outcome { Restored, KeptGone, Refused, Changed, Made, Failed };

// The third form knows each file the save put in place by its bytes, so that a file another program
// wrote since is never taken for the save's: a target that holds the save's bytes gets its kept copy
// back (or goes, where the save made it); one that is still the file the kept copy holds keeps it;
// anything else is left, with its kept copy beside it. The temporary file goes in every case.
Outcome restoreByContent(const HeldFolder& folder, const CheckedEntry& entry) {
    const QString target = nameIn(entry.target);
    const QString kept = nameIn(entry.kept);
    struct stat status {};
    const bool there = folder.look(target, status);
    const bool isNew = there && S_ISREG(status.st_mode) && folder.holds(target, *entry.written);
    if (!entry.temporary.isEmpty())
        folder.remove(nameIn(entry.temporary));
    if (kept.isEmpty()) {
        if (isNew && !folder.remove(target))
            return Outcome::Failed;
        return isNew || !there ? Outcome::Restored : Outcome::Changed;
    }
    struct stat keptStatus {};
    if (!folder.look(kept, keptStatus))
        return Outcome::KeptGone;
    // Only a file goes onto the target: a link put there would lead a later save elsewhere.
    if (!S_ISREG(keptStatus.st_mode))
        return Outcome::Refused;
    if (isNew)
        return folder.rename(kept, target) ? Outcome::Restored : Outcome::Failed;
    const bool old = there && S_ISREG(status.st_mode) &&
                     ((status.st_dev == keptStatus.st_dev && status.st_ino == keptStatus.st_ino) ||
                      folder.sameBytes(target, kept));
    if (!old)
        return Outcome::Changed;
    return folder.remove(kept) || errno == ENOENT ? Outcome::Restored : Outcome::Failed;
}

// The earlier forms say nothing of the bytes the save wrote: a kept copy goes back onto its target as
// they always did, the temporary file going first, so that one still there means the save had not yet
// replaced the file. A file the save made may since be another program's, so it stays.
Outcome restoreEarlier(const HeldFolder& folder, const CheckedEntry& entry) {
    const QString target = nameIn(entry.target);
    struct stat status {};
    const bool notReplaced = !entry.temporary.isEmpty() && folder.look(nameIn(entry.temporary), status);
    if (!entry.temporary.isEmpty())
        folder.remove(nameIn(entry.temporary));
    if (entry.kept.isEmpty())
        return notReplaced || !folder.look(target, status) ? Outcome::Restored : Outcome::Made;
    const QString kept = nameIn(entry.kept);
    if (!folder.look(kept, status))
        return notReplaced ? Outcome::Restored : Outcome::KeptGone;
    if (!S_ISREG(status.st_mode))
        return Outcome::Refused;
    // A file the save had not yet replaced is its kept copy still: renaming one link of a file onto
    // another does nothing, so the kept name is removed on its own.
    return folder.rename(kept, target) && (folder.remove(kept) || errno == ENOENT) ? Outcome::Restored
                                                                                   : Outcome::Failed;
}

// A save killed before its first rename replaced nothing, and one killed after its last rename is
// whole: only its own files go.
void removeSaveFiles(const HeldFolder& folder, const CheckedEntry& entry) {
    for (const QString& path : {entry.temporary, entry.kept})
        if (!path.isEmpty())
            folder.remove(nameIn(path));
}

// The lines of a journal that cannot be read as one that still name a file, split into their fields:
// the target first, as it is written, then its kept copy and temporary file where the line has them.
std::vector<QList<QByteArray>> namingLines(const QByteArray& bytes) {
    std::vector<QList<QByteArray>> named;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() >= 2 && fields.size() <= 5 && !fields[0].isEmpty())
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
    QStringList found;
    for (const QString& file : WriterFilesIn(namesByFolder))
        if (isRegularFile(file))
            found.append(file);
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

// Acts on one admitted entry in its folder, held open; what became of it.
Outcome restoreEntry(const Journal& read, const CheckedEntry& entry, HeldFolder& folder) {
    if (folder.path() != entry.folder && !folder.hold(entry.folder, entry.folderStatus))
        return Outcome::Refused;
    if (read.phase != JournalPhase::Replacing) {
        removeSaveFiles(folder, entry);
        return Outcome::Restored;
    }
    return read.form == 3 ? restoreByContent(folder, entry) : restoreEarlier(folder, entry);
}

void tell(JournalRestore& result, Outcome outcome, const QString& named, const CheckedEntry* entry) {
    switch (outcome) {
    case Outcome::Restored:
        result.restored.prepend(entry->target);
        break;
    case Outcome::KeptGone:
        result.keptGone.prepend(entry->target);
        break;
    case Outcome::Refused:
        result.refused.prepend(named);
        break;
    case Outcome::Changed:
        result.changed.insert(result.changed.begin(), {entry->target, entry->kept});
        break;
    case Outcome::Made:
        result.made.prepend(entry->target);
        break;
    case Outcome::Failed:
        break;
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
    result.replacing = read->phase == JournalPhase::Replacing;
    result.done = read->phase == JournalPhase::Done;
    const Reach reach(scope, *read);
    const QString self = realPathOf(journal);
    std::vector<Checked> checked;
    checked.reserve(read->entries.size());
    for (const JournalEntry& entry : read->entries)
        checked.push_back(checkedEntry(entry, read->phase, reach, self));
    HeldFolder folder;
    for (size_t i = checked.size(); i-- > 0;) {
        const QString& named = read->entries[i].target;
        if (const auto* refusal = std::get_if<Refusal>(&checked[i])) {
            if (*refusal == Refusal::NotTheProjects)
                result.leftAlone.prepend(named);
            else
                result.refused.prepend(named);
            continue;
        }
        const CheckedEntry& entry = std::get<CheckedEntry>(checked[i]);
        const Outcome outcome = restoreEntry(*read, entry, folder);
        if (outcome == Outcome::Failed)
            return failed<JournalRestore>(error, QStringLiteral("%1 could not be put back as it was: %2")
                                                     .arg(entry.target, systemReason(errno)));
        if (read->phase == JournalPhase::Replacing || outcome == Outcome::Refused)
            tell(result, outcome, named, &entry);
    }
    // A whole save is not told of: what is left of it is only its own files.
    if (result.done) {
        result = JournalRestore();
        result.done = true;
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
