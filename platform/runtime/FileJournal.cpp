#include "platform/runtime/FileJournal.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileReading.h"
#include "platform/runtime/FileReplacing.h"
#include "platform/runtime/HeldFolder.h"
#include "platform/runtime/WriterFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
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

// The longest line a save writes: a path and two names, percent-encoded, with a size and a digest.
constexpr qsizetype kLongestLine = 64 * 1024;

// The form a journal's first line gives, nothing for a form this version does not know.
std::optional<int> formOf(QByteArrayView header) {
    if (header == kJournalHeaderFirst)
        return 1;
    if (header == kJournalHeaderSecond)
        return 2;
    if (header == kJournalHeader)
        return 3;
    return std::nullopt;
}

std::optional<JournalPhase> phaseOf(QByteArrayView line, int form) {
    if (line == kWriting)
        return JournalPhase::Writing;
    if (line == kReplacing)
        return JournalPhase::Replacing;
    if (line == kDone && form == 3)
        return JournalPhase::Done;
    return std::nullopt;
}

// The fields of a line that may still name a file, whatever the journal's form: the target first,
// as it is written, then its kept copy and temporary file where the line has them.
bool namesAFile(const QList<QByteArray>& fields) {
    return fields.size() >= 2 && fields.size() <= 5 && !fields[0].isEmpty();
}

// A journal read line by line, no further than a restore may act on: a save writes one line for each
// file it may touch, so that a journal of more lines than the project can have files is no save's, and
// is not read on.
struct JournalRead {
    std::optional<Journal> journal; // nothing when it is no save journal of a form known
    QString problem;                // why not
    int systemError = 0;            // errno's value where the system could not read it
    bool readThrough = false;       // every line was read, or it was found to be no save's
    // The first lines that name a file, split into their fields, at most one more than may be acted on.
    std::vector<QList<QByteArray>> naming;
};

// At most `most` lines that name a file, whatever the phase.
JournalRead readLines(const QString& path, size_t most) {
    JournalRead read;
    Journal journal;
    bool known = false;
    bool phased = false;
    bool tooMany = false;
    size_t lines = 0;
    qsizetype index = 0;
    const QString folder = folderOf(path);
    QString reason;
    const bool whole = ReadRegularFileLines(
        path, LinkRule::Refuse, kLongestLine,
        [&](QByteArrayView line) {
            const qsizetype at = index++;
            if (at == 0) {
                const auto form = formOf(line);
                known = form.has_value();
                journal.form = form.value_or(3);
                phased = journal.form == 1;
                return true;
            }
            if (at == 1 && known && !phased) {
                const auto phase = phaseOf(line, journal.form);
                known = phased = phase.has_value();
                journal.phase = phase.value_or(JournalPhase::Replacing);
                return true;
            }
            if (line.isEmpty())
                return true;
            if (++lines > most) {
                tooMany = true;
                return false;
            }
            QList<QByteArray> fields = line.toByteArray().split('\t');
            if (known) {
                auto entry = entryOf(fields, journal, folder);
                known = entry.has_value();
                if (entry)
                    journal.entries.push_back(std::move(*entry));
            }
            if (namesAFile(fields))
                read.naming.push_back(std::move(fields));
            return true;
        },
        &reason, &read.systemError);
    read.readThrough = whole;
    if (!whole)
        read.problem = QStringLiteral("cannot read %1: %2").arg(path, reason);
    else if (tooMany)
        read.problem =
            QStringLiteral("%1 is no save journal: it has more lines than the project has files (%2)")
                .arg(path)
                .arg(most);
    else if (!known || !phased)
        read.problem = QStringLiteral("%1 is no save journal").arg(path);
    else
        read.journal = std::move(journal);
    return read;
}

} // namespace

namespace files {

FileDone writeJournal(const std::vector<JournalEntry>& files, const QString& journal, const QByteArray& phase,
                      std::optional<mode_t> mode) {
    const QDir folder(folderOf(journal));
    QByteArray bytes = kJournalHeader + '\n' + phase + '\n';
    for (const JournalEntry& file : files)
        bytes += journalLine(folder, file);
    int reason = 0;
    if (replaceThroughTemporary(journal, contentOf(bytes), mode, reason) != ReplaceStep::Done)
        return FileFailure::System(reason, QStringLiteral("cannot write %1").arg(journal));
    return {};
}

std::optional<Journal> readJournalHead(const QString& journal, QString* error) {
    Journal head;
    qsizetype index = 0;
    bool known = false;
    QString reason;
    const bool read = ReadRegularFileLines(
        journal, LinkRule::Refuse, kLongestLine,
        [&](QByteArrayView line) {
            if (index++ == 0) {
                const auto form = formOf(line);
                head.form = form.value_or(3);
                known = form.has_value();
                return known && head.form != 1;
            }
            const auto phase = phaseOf(line, head.form);
            known = phase.has_value();
            head.phase = phase.value_or(JournalPhase::Replacing);
            return false;
        },
        &reason);
    if (!read)
        return failed<Journal>(error, QStringLiteral("cannot read %1: %2").arg(journal, reason));
    if (!known || (head.form != 1 && index < 2))
        return failed<Journal>(error, QStringLiteral("%1 is no save journal").arg(journal));
    return head;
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

// The files a journal may touch, by real path: the project file and the components it names, as it
// is on disk and as the kept copies and temporary files of it that are there hold it. The locks a
// restore is made under are chosen from the same files (JournalReach).
class Reach {
public:
    explicit Reach(const JournalScope& scope);

    const std::set<QString>& files() const { return files_; }
    bool named(const QString& real) const { return files_.count(real) > 0; }
    bool isOwner(const QString& real) const { return !owner_.isEmpty() && real == owner_; }
    // Only the save of the project in this folder made files in it.
    bool inside(const QString& real) const {
        return !folder_.isEmpty() && real.startsWith(folder_ + QLatin1Char('/'));
    }
    // A save writes one entry for each file it may touch: one for each file the project file and its
    // copies name, whatever the extension and however many lines name it, and one for each new module,
    // whose temporary file is a file of the project's folder once written. The bound is about size
    // alone, so that a journal a save wrote is read through whatever it names; what it may put back is
    // decided by each entry.
    size_t mostLines() const { return std::max(lines_ + components_.size(), kFewestLinesBound); }
    // A new component a save was writing, which no project file names yet.
    bool mayBeNew(const QString& named, const QString& real) const;

private:
    // No journal of fewer lines is taken for a hostile one, whatever the project's files.
    static constexpr size_t kFewestLinesBound = 4096;

    void addComponentsOf(const JournalScope& scope, const QString& file);

    std::set<QString> files_;
    // Each file a component line names, once by its real path, as a journal names each target once;
    // and each line as named with its kind, so that a line repeated is not looked up again.
    std::set<QString> components_;
    std::set<std::pair<QString, QString>> linesSeen_;
    QString owner_;
    QString folder_;
    QStringList newExtensions_;
    size_t lines_ = 0;
};

// A temporary file or kept copy of these routines beside `real`, by its real path: its exact name for
// that file, in that file's folder. Empty for an empty path, nothing for any other name.
std::optional<QString> ownFileBeside(const QString& real, const QString& path) {
    if (path.isEmpty())
        return QString();
    const QFileInfo target(real);
    const QFileInfo own(path);
    if (writerFileOf(own.fileName()) != target.fileName() ||
        realPathOf(own.absolutePath()) != target.absolutePath())
        return std::nullopt;
    return target.dir().filePath(own.fileName());
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

Reach::Reach(const JournalScope& scope) {
    for (const QString& file : scope.files)
        files_.insert(realPathOf(file));
    lines_ = size_t(scope.files.size());
    if (scope.owner.isEmpty())
        return;
    owner_ = realPathOf(scope.owner);
    files_.insert(owner_);
    newExtensions_ = scope.newExtensions;
    folder_ = realPathOf(QFileInfo(scope.owner).absolutePath());
    addComponentsOf(scope, scope.owner);
    // The project's folder is listed once: for the copies of the project file (beside the file a link
    // in its place leads to) and for the files a save there may name.
    const QFileInfo owner(owner_);
    const QStringList here = filesIn(folder_);
    const QStringList beside = owner.absolutePath() == folder_ ? here : filesIn(owner.absolutePath());
    for (const QString& name : beside) {
        const QString copy = owner.dir().filePath(name);
        if (writerFileOf(name) == owner.fileName() && isRegularFile(copy))
            addComponentsOf(scope, copy);
    }
    lines_ += 1 + size_t(here.size());
}

bool hasExtension(const QString& path, const QString& extension) {
    return !extension.isEmpty() && QFileInfo(path).fileName().endsWith(extension, Qt::CaseInsensitive);
}

bool Reach::mayBeNew(const QString& named, const QString& real) const {
    if (!inside(real))
        return false;
    for (const QString& extension : newExtensions_)
        if (hasExtension(named, extension) && hasExtension(real, extension))
            return true;
    return false;
}

// A component line names a file of its kind, whatever else lies where it points: a received project
// file naming a user's file (".bashrc" as a module, or a module that is a link to one) gives no
// journal a hold on it.
void Reach::addComponentsOf(const JournalScope& scope, const QString& file) {
    if (!scope.componentsOf)
        return;
    for (const NamedComponent& component : scope.componentsOf(file)) {
        if (!linesSeen_.emplace(component.path, component.extension).second)
            continue;
        const bool broken = isBroken(component.path);
        const QString real = broken ? component.path : realPathOf(component.path);
        components_.insert(real);
        if (!broken && hasExtension(component.path, component.extension) &&
            hasExtension(real, component.extension))
            files_.insert(real);
    }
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
    // or a new module in the project's folder, which the project file does not name yet.
    const bool writing = phase == JournalPhase::Writing;
    if (!reach.named(checked.target) && !(writing && reach.mayBeNew(entry.target, checked.target)))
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
enum class Outcome { Restored, KeptGone, Refused, Changed, Failed };

// A call that failed for a reason that passes (too many files open, too little memory) says nothing of
// the file: the restore stops, to be made again.
bool passing(int error) {
    return error == EMFILE || error == ENFILE || error == ENOMEM;
}

// The journal's lines, or why this call cannot read them while another may: a reason that passes, or
// a journal this user may not read (another user's save, made under a strict umask), which that
// user's open still puts back. Either way the journal stays where it is. A journal that cannot be read
// for any other reason is no use to anyone, and is set aside.
FileResult<JournalRead> readForRestore(const QString& journal, const Reach& reach) {
    JournalRead read = readLines(journal, reach.mostLines());
    const int error = read.systemError;
    if (passing(error) || error == EACCES || error == EPERM)
        return FileFailure{error, read.problem};
    return read;
}

// The third form knows each file the save put in place by its bytes, so that a file another program
// wrote since is never taken for the save's: a target that holds the save's bytes gets its kept copy
// back (or goes, where the save made it); one that is still the file the kept copy holds keeps it;
// anything else is left, with its kept copy beside it. The temporary file goes in every case.
Outcome restoreByContent(const HeldFolder& folder, const CheckedEntry& entry) {
    const QString target = nameIn(entry.target);
    const QString kept = nameIn(entry.kept);
    struct stat status {};
    const bool there = folder.look(target, status);
    errno = 0;
    const bool isNew = there && S_ISREG(status.st_mode) && folder.holds(target, *entry.written);
    if (!isNew && passing(errno))
        return Outcome::Failed;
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
    const bool sameFile = status.st_dev == keptStatus.st_dev && status.st_ino == keptStatus.st_ino;
    errno = 0;
    const bool old = there && S_ISREG(status.st_mode) && (sameFile || folder.sameBytes(target, kept));
    if (!old && passing(errno))
        return Outcome::Failed;
    if (!old)
        return Outcome::Changed;
    return folder.remove(kept) || errno == ENOENT ? Outcome::Restored : Outcome::Failed;
}

// A save killed before its first rename replaced nothing, and one killed after its last rename is
// whole: only its own files go.
void removeSaveFiles(const HeldFolder& folder, const CheckedEntry& entry) {
    for (const QString& path : {entry.temporary, entry.kept})
        if (!path.isEmpty())
            folder.remove(nameIn(path));
}

// A line that names a file by full paths, with the kept copy and temporary file it names: a full path
// (the first form) as it is, any other name beside its target.
JournalEntry entryNamedBy(const QList<QByteArray>& fields, const QString& folder) {
    JournalEntry entry;
    entry.target = QDir::cleanPath(QDir(folder).absoluteFilePath(QUrl::fromPercentEncoding(fields[0])));
    const auto pathOf = [&](qsizetype field) {
        if (field >= fields.size() || fields[field].isEmpty())
            return QString();
        const QString name = QUrl::fromPercentEncoding(fields[field]);
        return QDir::isAbsolutePath(name) ? QDir::cleanPath(name) : besideTarget(entry.target, fields[field]);
    };
    entry.kept = pathOf(1);
    entry.temporary = pathOf(2);
    return entry;
}

// The files the lines name, as they name them.
QStringList namesIn(const std::vector<QList<QByteArray>>& naming) {
    QStringList names;
    for (const QList<QByteArray>& fields : naming)
        names.append(QUrl::fromPercentEncoding(fields[0]));
    return names;
}

// The kept copies of these routines' naming that are there beside the files the lines name.
QStringList keptCopiesNamedIn(const std::vector<QList<QByteArray>>& naming, const QString& folder) {
    QStringList kept;
    std::set<QString> named;
    for (const QList<QByteArray>& fields : naming) {
        const JournalEntry entry = entryNamedBy(fields, folder);
        const auto own = ownFileBeside(realPathOf(entry.target), entry.kept);
        if (own && !own->isEmpty() && isRegularFile(*own) && named.insert(*own).second)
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
// it still names comes from the lines already read, as the journal is not opened again.
void setAside(const QString& journal, const JournalRead& read, const JournalScope& scope,
              JournalRestore& result) {
    result.named = namesIn(read.naming);
    result.keptCopies =
        read.readThrough ? keptCopiesNamedIn(read.naming, folderOf(journal)) : saveFilesBeside(scope);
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
    if (folder.path() != entry.folder) {
        errno = 0;
        if (!folder.hold(entry.folder, entry.folderStatus))
            return passing(errno) ? Outcome::Failed : Outcome::Refused;
    }
    if (read.phase != JournalPhase::Replacing) {
        removeSaveFiles(folder, entry);
        return Outcome::Restored;
    }
    return restoreByContent(folder, entry);
}

void tell(JournalRestore& result, Outcome outcome, const QString& named, const CheckedEntry& entry) {
    switch (outcome) {
    case Outcome::Restored:
        result.restored.append(entry.target);
        break;
    case Outcome::KeptGone:
        result.keptGone.append(entry.target);
        break;
    case Outcome::Refused:
        result.refused.append(named);
        break;
    case Outcome::Changed:
        result.changed.emplace_back(entry.target, entry.kept);
        break;
    case Outcome::Failed:
        break;
    }
}

// The entries acted on, in the order opposite to the save's renames, but for the project file's, which
// goes back last: until then its temporary file (or the project file itself, where the save had put it
// in place) names the save's new modules, so that a restore cut short leaves them within the reach of
// the next.
std::vector<size_t> restoreOrder(const std::vector<Checked>& checked, const Reach& reach) {
    std::vector<size_t> order;
    std::vector<size_t> owner;
    for (size_t i = checked.size(); i-- > 0;)
        if (const auto* entry = std::get_if<CheckedEntry>(&checked[i]))
            (reach.isOwner(entry->target) ? owner : order).push_back(i);
    order.insert(order.end(), owner.begin(), owner.end());
    return order;
}

// A target named twice: no save writes two entries for one file.
std::optional<QString> namedTwice(const Journal& read) {
    std::set<QString> targets;
    for (const JournalEntry& entry : read.entries)
        if (!entry.brokenName && !targets.insert(realPathOf(entry.target)).second)
            return entry.target;
    return std::nullopt;
}

} // namespace

std::optional<JournalRestore> RestoreFromJournal(const QString& journal, const JournalScope& scope,
                                                 QString* error) {
    JournalRestore result;
    const Reach reach(scope);
    FileResult<JournalRead> lines = readForRestore(journal, reach);
    if (!lines)
        return failed<JournalRestore>(error, lines.failure().message);
    JournalRead& read = *lines;
    if (read.journal) {
        if (const auto twice = namedTwice(*read.journal)) {
            read.problem = QStringLiteral("%1 is no save journal: it names %2 twice").arg(journal, *twice);
            read.journal.reset();
        }
    }
    // An earlier form cannot tell the files its save wrote from files written since: the user takes
    // the old text back from the kept copies it names.
    if (!read.journal || read.journal->form != 3) {
        result.unreadable = read.problem;
        result.earlier = read.journal.has_value();
        setAside(journal, read, scope, result);
        return result;
    }
    result.replacing = read.journal->phase == JournalPhase::Replacing;
    result.done = read.journal->phase == JournalPhase::Done;
    const QString self = realPathOf(journal);
    const std::vector<JournalEntry>& entries = read.journal->entries;
    std::vector<Checked> checked;
    checked.reserve(entries.size());
    for (const JournalEntry& entry : entries)
        checked.push_back(checkedEntry(entry, read.journal->phase, reach, self));
    // The files are told in the journal's order.
    std::vector<Outcome> outcomes(checked.size(), Outcome::Refused);
    HeldFolder folder;
    for (const size_t i : restoreOrder(checked, reach)) {
        const CheckedEntry& entry = std::get<CheckedEntry>(checked[i]);
        outcomes[i] = restoreEntry(*read.journal, entry, folder);
        if (outcomes[i] == Outcome::Failed) {
            const int reason = errno;
            return failed<JournalRestore>(error, QStringLiteral("%1 could not be put back as it was: %2")
                                                     .arg(entry.target, systemReason(reason)));
        }
    }
    for (size_t i = 0; i < checked.size(); ++i) {
        const QString& named = entries[i].target;
        if (const auto* refusal = std::get_if<Refusal>(&checked[i])) {
            (*refusal == Refusal::NotTheProjects ? result.leftAlone : result.refused).append(named);
            continue;
        }
        if (result.replacing || outcomes[i] == Outcome::Refused)
            tell(result, outcomes[i], named, std::get<CheckedEntry>(checked[i]));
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

QStringList JournalReach(const JournalScope& scope) {
    const Reach reach(scope);
    return QStringList(reach.files().begin(), reach.files().end());
}

FileResult<QStringList> FilesNamedByJournal(const QString& journal) {
    // Most lines name no such file: they are passed over without a look at the disk.
    const QString folder = folderOf(journal);
    QStringList files;
    qsizetype index = 0;
    QString reason;
    int systemError = 0;
    const bool read = ReadRegularFileLines(
        journal, LinkRule::Refuse, kLongestLine,
        [&](QByteArrayView line) {
            if (index++ == 0 || !mayHoldWriterFileName(line))
                return true;
            const QList<QByteArray> fields = line.toByteArray().split('\t');
            if (!namesAFile(fields) ||
                std::none_of(fields.begin(), fields.begin() + std::min<qsizetype>(fields.size(), 3),
                             mayHoldWriterFileName))
                return true;
            const JournalEntry entry = entryNamedBy(fields, folder);
            for (const QString& path : {entry.target, entry.kept, entry.temporary})
                if (writerFileOf(QFileInfo(path).fileName()))
                    files.append(realPathOf(path));
            return true;
        },
        &reason, &systemError);
    if (!read)
        return FileFailure{systemError, QStringLiteral("cannot read %1: %2").arg(journal, reason)};
    return files;
}

} // namespace vb
