#pragma once
// The journal of a save of several files: written by the writer before its first temporary file and
// again before its first rename, read back to put a save that was cut short back.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vb::files {

// The first form named files by full paths and was written just before the first rename; the second
// names them relative to its folder, with their temporary files, from before the first temporary file.
inline const QByteArray kJournalHeaderFirst = "vbide save journal 1";
inline const QByteArray kJournalHeader = "vbide save journal 2";
inline const QByteArray kWriting = "writing";     // no target replaced yet: the save's files only are removed
inline const QByteArray kReplacing = "replacing"; // targets may have been replaced: they are put back

// As the journal names them, which a restore checks before it touches anything: the target by full
// path, the kept copy and the temporary file beside it.
struct JournalEntry {
    QString target;
    QString kept;      // empty when there was no file
    QString temporary; // empty in a journal of the first form
};

struct Journal {
    bool replacing = true;
    std::vector<JournalEntry> entries;
};

// The journal appears whole or not at all: it is written under a temporary name and renamed.
bool writeJournal(const std::vector<JournalEntry>& files, const QString& journal, const QByteArray& phase,
                  QString* error);

std::optional<Journal> readJournal(const QString& journal, QString* error);

} // namespace vb::files
