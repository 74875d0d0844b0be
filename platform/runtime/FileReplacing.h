#pragma once
// Every file the system writes goes through here. The new bytes go to a temporary file beside the
// target; each write, the flush to disk and the close are checked, and only a complete file is renamed
// into place, so that a full disk, a file-size limit or a killed program never leaves a file cut short
// and a failure is never reported as success. The old file stays as it was whenever a write fails.
#include "platform/runtime/FileFailure.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/FileStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vb {

// Takes one piece of a file's bytes; false when it could not be written, which ends the write.
using FilePieceWriter = std::function<bool(const char* data, qsizetype size)>;
// Hands a file's bytes piece by piece to the writer; false as soon as the writer fails.
using FileContent = std::function<bool(const FilePieceWriter& put)>;

struct PendingFile {
    QString path;
    QByteArray bytes;
    // When set, gives the bytes instead, as the temporary file is written: a save of many files then
    // holds the bytes of one at a time. It gives the same bytes each time it is asked.
    FileContent content = {};
    // The file as the caller last read or wrote it, with the digest of its bytes. Where the save finds
    // other bytes there (another program wrote it since), the file's text from before the save stays
    // in its kept copy (ReplacedFiles); another file of the same bytes is no change.
    std::optional<FileStamp> seen = {};
};

// What a whole save tells its caller of its files.
struct ReplacedFiles {
    // By file, in the order given: each as the save left it, with the digest of the bytes written.
    std::vector<std::optional<FileStamp>> stamps;
    // The files another program wrote since the caller saw them, each with the kept copy that holds
    // the text the save replaced: it stays, and no journal names it, until the user removes it.
    std::vector<std::pair<QString, QString>> keptChanged;
};

// Replaces one file, or leaves it as it was. A file whose write permissions are all off (or that this
// user may not write) is refused before anything is written; a new file gets the permissions the
// umask gives, a replaced one keeps its own; a symbolic link is written through to its file. The
// folder must exist. False, with an error naming the file and the reason the system gave, on any
// failure.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool WriteFileReplacing(const QString& path, const FileContent& content, QString* error = nullptr);

// WriteFileReplacing while holding the lock every writer of that file takes ("<file>.lock"), once the
// temporary files that killed writers left beside it are gone. The folder must exist.
bool WriteFileLocked(const QString& path, const FileContent& content, QString* error = nullptr);

// All or nothing: writes each file beside its target under a temporary name, flushed to disk, keeps
// each old file beside it (a hard link, so its bytes are not copied; a copy where the file system has
// no links), then renames them all into place in order and flushes the folders they went into. When a
// temporary file cannot be written, no target is touched; when a rename or a folder's flush fails, the
// files replaced before it get their old files back. No temporary file or kept copy is left behind,
// but for the kept copy of a file another program wrote since the caller saw it (`seen`), which
// `replaced` names with the files as the save left them. Nothing to write touches nothing.
//
// With a journal path, a kill cannot leave some files new and others old, nor leave its temporary
// files behind: before the first temporary file the journal names each file with the temporary file
// and the kept copy it is to get, and it says so again before the first rename, with the size and
// digest of the bytes each temporary file holds; once the last file is in place it says that the save
// is whole, and it goes once the kept copies are gone. It names them relative to its own folder and
// knows the save's files by their bytes, so that it holds for the folder wherever it is copied or
// moved. RestoreFromJournal puts such a save back. A journal already present from a save killed before
// its first rename or after its last is put back first (nothing is to be put back), within `scope` (by
// default the files of this save); one of a save killed between means a save that was cut short and
// not yet put back: the call then writes nothing. The caller holds the lock every program takes for the
// files the journal covers (a project's), so that two saves never touch each other's files. The
// journal and the files the save makes anew get the read and write permissions of `scope`'s owner
// (the project file), whatever the umask, so that every user who may save the project can put such a
// save back. A folder the file system cannot flush (it has no flush of folders, or the folder may not
// be read) is taken as flushed.
struct JournalScope;
bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error = nullptr,
                         const QString& journal = QString(), const JournalScope* scope = nullptr,
                         ReplacedFiles* replaced = nullptr);

// A file a project file names as a component, with the extension of its line's kind (".cls" for a
// class, ".bas" for a module, and so on).
struct NamedComponent {
    QString path;
    QString extension;
};

// What a journal may touch. A journal is a file in a folder that may come from anyone, so it is never
// trusted with a path: it can put back only the files the project names, each by its real path (links
// resolved), and remove beside them only the temporary files and kept copies of these routines' exact
// naming.
struct JournalScope {
    // The project file the journal belongs to. It may be put back, and so may every component it names
    // as it is on disk, as its kept copy and as its temporary file hold it (a save names its new modules
    // there), where the component's name has the extension of its kind, as named and as the file a link
    // leads to; a file a save made is removed again only inside the owner's folder.
    QString owner;
    // The components a project file names; nothing when it cannot be read.
    std::function<std::vector<NamedComponent>(const QString& projectFile)> componentsOf;
    // The full paths a project file names; nothing when it cannot be read.
    std::function<QStringList(const QString& projectFile)> namedBy;
    // The extensions of the files a save makes for new components: before its first rename, a save's
    // temporary files beside such a file in the owner's folder go too, though no project file names it.
    QStringList newExtensions;
    // Further files that may be put back (none of them removed): a journal without an owner touches
    // only these.
    QStringList files;
};

// The files a journal within `scope` may put back, by real path: the files its restore is made under
// the locks of.
QStringList JournalReach(const JournalScope& scope);

// What putting a save back did.
struct JournalRestore {
    bool replacing = false; // the save had begun to replace files
    bool done = false;      // the save was whole: only its own files were left, and they went
    QStringList restored;   // put back as they were before the save, in the journal's order
    QStringList leftAlone;  // named by the journal but not the project's to touch: left as they are
    // The project's files (or names no file has) that the journal names as no save of it does: a
    // journal or lock of a project, a kept copy or temporary file of another naming, a name holding a
    // NUL or a line break. Left as they are.
    QStringList refused;
    QStringList keptGone; // not put back: their kept copies were gone, so they hold what they hold now
    // Written since by another program, so left as they are: each file with its kept copy, which holds
    // its text from before the save (empty where the save was to make the file).
    std::vector<std::pair<QString, QString>> changed;
    // A journal that could not be read (why), or one of an earlier form, which cannot tell the files
    // its save wrote from files written since, so that nothing is put back: where it was set aside
    // (empty when it could not be, with the reason in setAsideProblem), and the files it could still
    // name.
    QString unreadable;
    bool earlier = false;
    QString setAside;
    QString setAsideProblem;
    QStringList named;
    // The files of these routines' naming, by real path, that may hold the text from before that save:
    // the kept copies it names that are there, or, when it could not be read through, every such file
    // beside the project's files. A save leaves them while the journal set aside is there.
    QStringList keptCopies;
};

// Puts every file the journal names within `scope` back as it was before the save that wrote it (a
// file that did not exist then goes again), removes the temporary files and kept copies that save
// left, then removes the journal. Only a file that holds the bytes the save wrote (or still is the
// file its kept copy holds) is the save's: one another program wrote since is left as it is, its kept
// copy beside it, and named in changed. A save that had not yet replaced any file, and one that was
// whole, have only their own files removed. A file whose kept copy is gone (another program removed
// it) cannot be put back: it is named in keptGone, and the rest is finished all the same. A journal
// that cannot be read, one of an earlier form, and one that is no save's (it names a file twice, or
// more files than its project and folder can need) are set aside under a name that says so
// ("<journal>.damaged", then "...damaged2" and on), so that the project opens; such a journal is read
// no further than that shows. Nothing, with the reason, when a file could not be put back, or the
// journal or a folder could not be opened for a passing reason (too many files open, too little
// memory), or the journal is one this user may not read (another user's, whose own open puts it back):
// the journal then stays, so that a later call can finish. The caller holds the lock, as for the save.
std::optional<JournalRestore> RestoreFromJournal(const QString& journal, const JournalScope& scope,
                                                 QString* error = nullptr);

// The files of these routines' naming (".<name>.vbide-XXXXXXXX.tmp") in each folder, for one of the
// names given for that folder, in the order of their names.
QStringList WriterFilesIn(const std::map<QString, std::set<QString>>& namesByFolder);

// Removes the temporary files and kept copies these routines leave beside a file when a program is
// killed while writing it (".<file>.vbide-XXXXXXXX.tmp"), beside each of `paths`, but for those `keep`
// holds to (given each by its path once the folder is listed).
void RemoveLeftTemporaries(const QStringList& paths,
                           const std::function<bool(const QString& leftover)>& keep = nullptr);

// Every file of these routines' naming (".<name>.vbide-XXXXXXXX.tmp") that a journal names, live or set
// aside, as far as its lines still name files whatever its form: each kept copy and temporary file, by
// real path. The failure, naming the journal, where it cannot be read through (a link, a pipe, a
// device, a file too large, a line longer than any a save writes). It is read line by line, and a line
// that names no such file costs no look at the disk, so that a journal set aside for its size costs the
// next save little.
FileResult<QStringList> FilesNamedByJournal(const QString& journal);

} // namespace vb
