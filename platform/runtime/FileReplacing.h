#pragma once
// Every file the system writes goes through here. The new bytes go to a temporary file beside the
// target; each write, the flush to disk and the close are checked, and only a complete file is renamed
// into place, so that a full disk, a file-size limit or a killed program never leaves a file cut short
// and a failure is never reported as success. The old file stays as it was whenever a write fails.
#include "platform/runtime/FileLock.h"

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
// With a journal path, a kill cannot leave some files new and others old, nor leave its temporary
// files behind: before the first temporary file the journal names each file with the temporary file
// and the kept copy it is to get, and it says so again before the first rename; it goes after the
// last. It names them relative to its own folder, so that it holds for the folder wherever it is
// copied or moved. RestoreFromJournal puts such a save back. A journal already present from a save
// killed before its first rename is put back first (nothing had been replaced); one of a save killed
// later means a save that was cut short and not yet put back: the call then writes nothing. The
// caller holds the lock every program takes for the files the journal covers (a project's), so that
// two saves never touch each other's files.
bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error = nullptr,
                         const QString& journal = QString());

// Puts every file the journal names back as it was before the save that wrote it (a file that did not
// exist then goes again), removes the temporary files and kept copies that save left, then removes the
// journal. The files it put back, in the journal's order: none when the save had not yet replaced
// any; nothing, with the reason, when one could not be put back or its kept copy is gone (the journal
// then stays, so that a later call can finish). A journal of the first form names files by full
// paths: only those inside the journal's folder are put back, and the others, left as they are, go
// into `leftAlone`. The caller holds the lock, as for the save.
std::optional<QStringList> RestoreFromJournal(const QString& journal, QString* error = nullptr,
                                              QStringList* leftAlone = nullptr);

// Removes the temporary files and kept copies these routines leave beside a file when a program is
// killed while writing it (".<file>.vbide-XXXXXXXX.tmp"), beside each of `paths`.
void RemoveLeftTemporaries(const QStringList& paths);

} // namespace vb
