/*
 * Builds and recognizes the hidden names ".<name>.vbide-<eight hex digits>.tmp". The maker pads a
 * random 32-bit number in lowercase hex; the reader checks the fixed-length tail from the end,
 * then returns what lies between the leading dot and the mark.
 */
#include "platform/runtime/WriterFileName.h"

#include <QRandomGenerator>

namespace vb::files {

namespace {

constexpr char kMark[] = ".vbide-";
constexpr char kEnd[] = ".tmp";
constexpr qsizetype kDigits = 8;

// Lowercase only, since QString::number with base 16 writes lowercase digits.
bool isDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

} // namespace

QString writerFileName(const QString& name) {
    const QString digits =
        QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(kDigits, QLatin1Char('0'));
    return QLatin1Char('.') + name + QLatin1String(kMark) + digits + QLatin1String(kEnd);
}

std::optional<QString> writerFileOf(QStringView name) {
    const QLatin1StringView mark(kMark);
    const QLatin1StringView end(kEnd);
    const qsizetype tail = mark.size() + kDigits + end.size();
    // The tail is 7 + 8 + 4 = 19 characters; the two more are the leading dot and at least one
    // name character, so ".a.vbide-0000003f.tmp" (21) is the shortest accepted.
    if (name.size() < tail + 2 || !name.startsWith(u'.') || !name.endsWith(end))
        return std::nullopt;
    const qsizetype at = name.size() - tail;
    if (name.mid(at, mark.size()) != mark)
        return std::nullopt;
    for (const QChar c : name.mid(at + mark.size(), kDigits))
        if (!isDigit(c))
            return std::nullopt;
    // For that 21-character example, at = 2 and mid(1, 1) gives "a".
    return name.mid(1, at - 1).toString();
}

bool mayHoldWriterFileName(QByteArrayView bytes) {
    return bytes.indexOf(QByteArrayView(kMark)) >= 0;
}

} // namespace vb::files
