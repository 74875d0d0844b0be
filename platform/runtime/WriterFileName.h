#pragma once
// The name the writer gives the temporary file and the kept copy of a file it replaces, beside that
// file: ".<name>.vbide-XXXXXXXX.tmp", with eight hexadecimal digits drawn anew for each. A file of that
// naming is known by its name alone for what a save of the file `<name>` beside it left.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace vb::files {

// A new name of that naming for the file called `name` (a name, no folder).
QString writerFileName(const QString& name);

// The name of the file that `name` is a temporary file or kept copy of; nothing for a name of any other
// naming.
std::optional<QString> writerFileOf(QStringView name);

// Whether the bytes may hold a name of that naming: a quick look that passes over most lines of a
// journal without taking them apart.
bool mayHoldWriterFileName(QByteArrayView bytes);

} // namespace vb::files
