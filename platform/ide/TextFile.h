#pragma once
// Files as the environment reads and writes them: text split into lines that remember their line
// ends, and project-relative paths resolved on a case-sensitive file system.
#include "platform/ide/AnsiCodec.h"
#include "platform/ide/LineArena.h"
#include "platform/ide/NameKey.h"
#include "platform/runtime/FileFailure.h"
#include "platform/runtime/FileReplacing.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VBIDE {

struct TextLine {
    QString text;
    QString end; // "\r\n", "\n", or empty for a last line without a line end
};

// Breaks at CR LF and at a lone LF; a lone CR stays part of its line.
std::vector<TextLine> SplitLines(QString text);

// The lines of a module file, broken as SplitLines breaks them, without their line ends.
struct SplitText {
    std::pmr::vector<QString> lines;
    bool lineFeedAlone = false; // some line ended with LF alone
    bool finalLineEnd = true;   // false when the last line has no line end
};
// `text` is a block of its own or a part of a larger block that no other string sees yet, with a
// character after it free to take the last line's null. The vector of lines is made with `memory`.
SplitText SplitModuleLines(QString text,
                           std::pmr::memory_resource* memory = std::pmr::get_default_resource());

// Breaks at CR LF, at a lone CR and at a lone LF; a line end at the very end gives an empty last line.
// The lines share one block of characters, as SplitLines' do.
std::vector<QString> SplitAtEveryLineEnd(const QString& text);

std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error = nullptr);
// The same for a file the environment writes back later (the project file): `stamp` receives the file
// read, as it was, with the digest of its bytes, so that a save can tell whether another program
// wrote it since.
vb::FileResult<QByteArray> ReadStampedBytes(const QString& path, vb::FileStamp& stamp);

// Reads the modules of one open. A fresh process pays for each page of memory it touches the first
// time, and the lines keep their characters, so the characters of all the modules are decoded into one
// block sized for them together and taken in one piece (in large pages where the system gives them),
// and the vectors of their lines are cut from one arena likewise; each file is read with one read into
// a buffer used again for the next. A module whose characters do not fit (its file grew since it was
// measured) is decoded into a block of its own.
class ModuleTextReader {
public:
    // `characters`: the sizes of the module files together, plus one for each.
    explicit ModuleTextReader(qsizetype characters);
    // The modules read go on with edits, whose lines come from the heap.
    ~ModuleTextReader() { arena_->Seal(); }
    ModuleTextReader(const ModuleTextReader&) = delete;
    ModuleTextReader& operator=(const ModuleTextReader&) = delete;
    // The bytes of the file, valid until the next read; `stamp` receives the file read, as it was.
    const QByteArray* Read(const QString& path, QString* error, vb::FileStamp* stamp = nullptr);
    // The text of `bytes`, followed by a character free to be overwritten (see SplitModuleLines).
    QString Decode(const QByteArray& bytes, const AnsiCodec& codec);
    // Where the modules read keep their code lines, likewise taken together.
    const std::shared_ptr<LineArena>& Arena() const { return arena_; }

private:
    std::shared_ptr<LineArena> arena_;
    QString block_;
    qsizetype used_ = 0; // the characters taken, from the block's start
    qsizetype end_ = 0;  // where the characters sized for end
    QByteArray buffer_;
};

// The encoding a byte-order mark at the start of `bytes` names ("UTF-8", "UTF-16"), or nothing. The
// environment's files are ANSI text and never begin with one.
std::optional<QString> ByteOrderMarkOf(const QByteArray& bytes);

// A save's files are written all or nothing by the machine-wide routine every writer uses.
using vb::PendingFile;
using vb::WriteFilesReplacing;

// The journal a save of the project keeps beside its project file while it replaces files
// (".<project file>.vbide-journal"); opening the project puts back a save that left one.
QString SaveJournalFor(const QString& projectFile);
// The lock a save of the project holds from its first file to its last (".<project file>.vbide-lock"),
// and that putting back a save takes too, so that two programs never touch each other's files.
QString SaveLockFor(const QString& projectFile);
// How long a save or an open waits for another program's save of the same project.
constexpr int kSaveLockWait = 10000;

// Finds on disk the files one reading of a project file names by relative paths with "\" separators:
// each part under its exact name where there is one, else as the first entry of its folder's listing,
// sorted by name, that equals it without regard to case. A project made where case does not count may
// name a whole folder of modules in another case, and a copy of a project file may repeat a line
// thousands of times, so each folder is listed once for all the lines of the reading; the listings go
// with the reading, and the next one sees the folders as they are then.
class ProjectPathResolver {
public:
    explicit ProjectPathResolver(QString projectFolder) : projectFolder_(std::move(projectFolder)) {}
    ProjectPathResolver(const ProjectPathResolver&) = delete; // it points into its own listings
    ProjectPathResolver& operator=(const ProjectPathResolver&) = delete;
    // The file `relativePath` names; nothing when no such file exists.
    std::optional<QString> Resolve(const QString& relativePath);

private:
    // A folder's entries by name without regard to case, each standing for the first of its equals.
    using Listing = std::unordered_set<QString, NameHash, NameEqual>;
    const Listing& listingOf(const QString& folder);

    QString projectFolder_;
    std::unordered_map<QString, Listing> listings_; // by the folder's canonical path where it has one
    // The listings last asked for, by the spellings they were asked by: lines name a few folders over
    // and over, and a canonical path costs the system a look at each part of the path.
    std::array<std::pair<QString, const Listing*>, 8> recent_{};
    size_t nextRecent_ = 0;
};

} // namespace VBIDE
