#pragma once
// The file calls the writer, the journal and the lock share: each one checked, each failure given with
// the reason the system gave.
#include "platform/runtime/FileReplacing.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace vb::files {

QString systemReason(int error);

inline bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

template <class T> std::optional<T> failed(QString* error, const QString& message) {
    fail(error, message);
    return std::nullopt;
}

QByteArray nativeName(const QString& path);

// The permissions of a file that is there, which the file that replaces it keeps.
std::optional<mode_t> modeOf(const QString& path);

bool entryExists(const QString& path);

// A symbolic link is written through: the file it leads to is replaced and the link stays.
QString targetOf(const QString& path);

QString temporaryNameFor(const QString& path);

// A file being written keeps its descriptor open until it is flushed, so that the flush reports any
// error the disk met while writing it.
struct OpenFile {
    int fd = -1;
    QByteArray name;
};

// Creates the file and writes its content; a new file gets the permissions the user's umask gives.
// The disk is asked to start writing it at once, which is only a hint: the flush decides. On failure
// the reason is errno's and the file is gone.
std::optional<OpenFile> beginFile(const QString& path, const FileContent& content, std::optional<mode_t> mode,
                                  int& reason);

// The bytes reach the disk before the file is used: the flush and the close are checked. On failure
// the reason is errno's and the file is gone.
bool finishFile(const OpenFile& file, int& reason);

bool writeFile(const QString& path, const FileContent& content, std::optional<mode_t> mode, int& reason);

// A file replaced whole: the content goes to a temporary file beside the target, which is flushed and
// closed, then renamed over it. Which step failed, with errno's reason; on failure the temporary file
// is gone and the target as it was.
enum class ReplaceStep { Done, Write, Rename };
ReplaceStep replaceThroughTemporary(const QString& target, const FileContent& content,
                                    std::optional<mode_t> mode, int& reason);

FileContent contentOf(const QByteArray& bytes);

// Nobody may write a file whose write permissions are all off, whoever runs the save: that is how a
// file is marked read-only here. Any other reason a file cannot be written (a read-only file system)
// is left to the write, which reports it.
bool isReadOnly(const QString& target);

} // namespace vb::files
