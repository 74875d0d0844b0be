#pragma once
// The journal of a save of several files: written by the writer before its first temporary file,
// again before its first rename and once more when every file is in place, read back to put a save
// that was cut short back.
#include "platform/runtime/FileFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace vb::files {

// The first form named files by full paths and was written just before the first rename; the second
// names them relative to its folder, with their temporary files, from before the first temporary file;
// the third adds what each temporary file holds, so that a restore knows a file the save put in place
// by its bytes, and says when the save is done.
inline const QByteArray kJournalHeaderFirst = "vbide save journal 1";
inline const QByteArray kJournalHeaderSecond = "vbide save journal 2";
inline const QByteArray kJournalHeader = "vbide save journal 3";
inline const QByteArray kWriting = "writing";     // no target replaced yet: the save's files only are removed
inline const QByteArray kReplacing = "replacing"; // targets may have been replaced: they are put back
inline const QByteArray kDone = "done";           // every target replaced: the save's files only are removed

enum class JournalPhase { Writing, Replacing, Done };

// The bytes a temporary file was given, by their size and SHA-256 digest: an algorithm that stays the
// same from version to version, as a journal outlives the program that wrote it.
struct WrittenBytes {
    qint64 size = 0;
    QByteArray sha256;
};

// As the journal names them, which a restore checks before it touches anything: the target by full
// path, the kept copy and the temporary file beside it.
struct JournalEntry {
    QString target;
    QString kept;                        // empty when there was no file
    QString temporary;                   // empty in a journal of the first form
    std::optional<WrittenBytes> written; // in the third form, once the temporary file is written
    // A name holding a NUL or a line break names no file a save writes: the entry is never acted on,
    // and `target` gives its name as written, percent-encoded.
    bool brokenName = false;
};

struct Journal {
    int form = 3;
    JournalPhase phase = JournalPhase::Replacing;
    std::vector<JournalEntry> entries;
};

// The journal appears whole or not at all: it is written under a temporary name and renamed. It gets
// `mode` where given (the permissions of the project it belongs to), else those the umask gives.
FileDone writeJournal(const std::vector<JournalEntry>& files, const QString& journal, const QByteArray& phase,
                      std::optional<mode_t> mode);

// The form and phase of a journal, from its first two lines; its entries are read by the restore alone,
// within what it may touch.
std::optional<Journal> readJournalHead(const QString& journal, QString* error);

} // namespace vb::files
