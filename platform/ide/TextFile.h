#pragma once
// Files as the environment reads and writes them: text split into lines that remember their line
// ends, project-relative paths resolved on a case-sensitive file system, and writes that replace
// files only once every new file is complete on disk.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace VBIDE {

struct TextLine {
    QString text;
    QString end; // "\r\n", "\n", or empty for a last line without a line end
};

// Breaks at CR LF and at a lone LF; a lone CR stays part of its line.
std::vector<TextLine> SplitLines(const QString& text);

std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error = nullptr);

// The encoding a byte-order mark at the start of `bytes` names ("UTF-8", "UTF-16"), or nothing. The
// environment's files are ANSI text and never begin with one.
std::optional<QString> ByteOrderMarkOf(const QByteArray& bytes);

struct PendingFile {
    QString path;
    QByteArray bytes;
};

// All or nothing: writes each file beside its target under a temporary name, flushed to disk, then
// renames them all into place in order. A read-only file (no write permission for anyone, or none
// for this user) fails the call before anything is written. When a temporary file cannot be
// written, no target is touched; when a rename fails, the files replaced before it get their old
// bytes back. No temporary file is left behind, and the error names the file and the system's
// reason. A symbolic link is written through to its file.
bool WriteFilesReplacing(const std::vector<PendingFile>& files, QString* error = nullptr);

// The file a project names by a relative path with "\" separators, found on disk by matching each
// part without regard to case; nothing when no such file exists.
std::optional<QString> ResolveProjectPath(const QString& projectFolder, const QString& relativePath);

} // namespace VBIDE
