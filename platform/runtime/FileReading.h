#pragma once
// Reading a file that came with a folder from anyone. A name there may be a symbolic link, a named
// pipe or a device: opened as a file, a pipe blocks the reader for ever and a device such as
// /dev/zero never ends, so only a regular file of a size no real file of the system reaches is read.
#include "platform/runtime/FileFailure.h"
#include "platform/runtime/FileStamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

namespace vb {

// Far above any journal or project file.
inline constexpr qint64 kReadBound = qint64(64) << 20;

// Whether a symbolic link in the file's place is read through: the files the system makes for itself
// never are; a file the user names (a project) may be a link the user made.
enum class LinkRule { Refuse, Follow };

// The bytes of the file when it is a regular file of at most kReadBound bytes, read from one
// descriptor; nothing, with the reason (without the path), for anything else.
std::optional<QByteArray> ReadRegularFile(const QString& path, LinkRule links, QString* reason = nullptr);

// The same into `bytes`, keeping its room where it has enough; the failure ("cannot read <path>: <the
// reason>") where nothing could be read (what `bytes` then holds is of no use). `stamp` receives the
// file read, as it was, with the digest of the bytes read.
FileDone ReadRegularFileInto(const QString& path, LinkRule links, QByteArray& bytes,
                             FileStamp* stamp = nullptr);

// The stamp of the file as it is, with the digest of its bytes, read through a small buffer rather
// than held whole; the failure as ReadRegularFileInto gives it.
FileResult<FileStamp> ReadFileStamp(const QString& path, LinkRule links);

// The same line by line: each line, without the line break that ends it (the last may have none), goes
// to `take`, which returns false to stop there. The file is read through one buffer of `longest` bytes,
// so that no more of it is held at once than one line, whatever its size. False, with the reason and
// errno's value where the system gave one (0 where it gave none), for what ReadRegularFile refuses, a
// read that fails and a line longer than `longest`.
bool ReadRegularFileLines(const QString& path, LinkRule links, qsizetype longest,
                          const std::function<bool(QByteArrayView line)>& take, QString* reason = nullptr,
                          int* systemError = nullptr);

} // namespace vb
