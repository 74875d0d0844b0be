#include "platform/runtime/FileJournal.h"

#include "platform/runtime/FileCalls.h"
#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <cstdio>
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

} // namespace

namespace files {

bool writeJournal(const std::vector<JournalEntry>& files, const QString& journal, const QByteArray& phase,
                  QString* error) {
    const QDir folder(folderOf(journal));
    QByteArray bytes = kJournalHeader + '\n' + phase + '\n';
    for (const JournalEntry& file : files)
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

} // namespace files

namespace {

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

} // namespace vb
