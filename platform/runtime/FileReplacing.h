#pragma once
// Every file the system writes goes through here. The new bytes go to a temporary file beside the
// target; each write, the flush to disk and the close are checked, and only a complete file is renamed
// into place, so that a full disk, a file-size limit or a killed program never leaves a file cut short
// and a failure is never reported as success. The old file stays as it was whenever a write fails.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace vb {

struct PendingFile {
    QString path;
    QByteArray bytes;
};

// Takes one piece of a file's bytes; false when it could not be written, which ends the write.
using FilePieceWriter = std::function<bool(const char* data, qsizetype size)>;
// Hands a file's bytes piece by piece to the writer; false as soon as the writer fails.
using FileContent = std::function<bool(const FilePieceWriter& put)>;

// Replaces one file, or leaves it as it was. A file whose write permissions are all off (or that this
// user may not write) is refused before anything is written; a new file gets the permissions the
// umask gives, a replaced one keeps its own; a symbolic link is written through to its file. The
// folder must exist. False, with an error naming the file and the reason the system gave, on any
// failure.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool WriteFileReplacing(const QString& path, const FileContent& content, QString* error = nullptr);

// All or nothing: writes each file beside its target under a temporary name, flushed to disk, keeps
// each old file beside it (a hard link, so its bytes are not copied; a copy where the file system has
// no links), then renames them all into place in order. When a temporary file cannot be written, no
// target is touched; when a rename fails, the files replaced before it get their old files back. No
// temporary file or kept copy is left behind. Nothing to write touches nothing.
//
// With a journal path, a kill cannot leave some files new and others old either: before the first
// rename the journal names each file with its kept copy, and it goes after the last rename.
// RestoreFromJournal puts such a save back. A journal already present means a save that was cut
// short and not yet put back: the call then writes nothing.
bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error = nullptr,
                         const QString& journal = QString());

// Puts every file the journal names back as it was before the save that wrote it (a file that did not
// exist then goes again), then removes the journal. The files it names, in its order; nothing, with
// the reason, when one could not be put back (the journal then stays, so that a later call can finish).
std::optional<QStringList> RestoreFromJournal(const QString& journal, QString* error = nullptr);

// Removes the temporary files and kept copies these routines leave beside a file when a program is
// killed while writing it (".<file>.vbide-XXXXXXXX.tmp"), beside each of `paths`.
void RemoveLeftTemporaries(const QStringList& paths);

// Runs `change`, a read, change and write of `file`, while holding the lock every program of the
// machine takes for that file ("<file>.lock"), so that two writers never drop each other's changes.
// Makes the file's folder. False, with `error`, when the folder cannot be made, the lock is not free
// within ten seconds, or `change` fails.
bool ChangeFileLocked(const QString& file, const std::function<bool(QString* error)>& change,
                      QString* error = nullptr);

} // namespace vb
