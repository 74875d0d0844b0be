/*
 * Keeps a profile file as a list of lines, each with its decoded text, its raw bytes and its own
 * line end, so Save writes back exactly what Load read except for lines SetValue or RemoveSection
 * changed. Lookups parse the decoded text on demand: findSection finds a header and the lines up
 * to the next header, and Section, Value and SetValue work within that range, comparing names with
 * vb::TextEqual. ChangeLocked wraps a fresh Load, the caller's edit and Save in one locked step.
 */
#include "platform/com/ProfileFile.h"

#include "platform/runtime/Compare.h"
#include "platform/runtime/FileReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vb::com {

namespace {

// The name of a section header line, or nothing for any other line.
std::optional<QString> headerName(const QString& line) {
    // "[ Name ] ;x" gives "Name": text runs up to the first "]"; a header missing its "]" takes
    // the rest of the line.
    const QString text = line.trimmed();
    if (!text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    return (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
}

// The key and value of a "Key=Value" line; nothing for comments, blank lines and lines without "=".
std::optional<ProfileEntry> entry(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // equals <= 0 drops lines with no "=" (-1) and lines starting with "=" (0), which would have
    // no key.
    if (text.startsWith(QLatin1Char(';')) || equals <= 0)
        return std::nullopt;
    QString value = text.mid(equals + 1).trimmed();
    // A value written "\"a b\"" reads as a b; a lone quote character stays, since both ends must
    // be quotes.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return ProfileEntry{text.left(equals).trimmed(), value};
}

// A byte-order mark is no part of the first line's text, but stays in its bytes.
QString decode(const QByteArray& raw, bool first) {
    QString text = QString::fromUtf8(raw);
    // Only the first line can carry the mark; raw keeps it, so Save writes it back.
    if (first && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Where a key line's value starts: after its "=" and the blanks that follow.
qsizetype valueStart(const QByteArray& raw) {
    // Called only for lines entry() accepted, which hold an "="; for "Key = 0" the value starts at
    // "0", so SetValue keeps "Key = ".
    qsizetype at = raw.indexOf('=') + 1;
    while (at < raw.size() && (raw[at] == ' ' || raw[at] == '\t'))
        ++at;
    return at;
}

} // namespace

bool ProfileFile::Load(const QString& FileName, QString* error) {
    lines_.clear();
    QFile file(FileName);
    // lines_ is already cleared, so a missing file leaves an empty object and a later Save creates
    // the file.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Splitting on LF leaves an empty last chunk when the file ends in a line end: "a\nb\n" gives
    // two lines each ending "\n", while "a\nb" leaves b with no end.
    const QList<QByteArray> chunks = file.readAll().split('\n');
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        const bool last = i + 1 == chunks.size();
        Line line{QString(), chunks[i], last ? QByteArray() : QByteArray("\n")};
        if (last && line.raw.isEmpty())
            break;
        // A CR before the LF moves from the bytes to the line end, so the text holds no stray CR
        // and the CR LF is written back as read.
        if (line.raw.endsWith('\r')) {
            line.raw.chop(1);
            line.end.prepend('\r');
        }
        line.text = decode(line.raw, i == 0);
        lines_.push_back(std::move(line));
    }
    return true;
}

bool ProfileFile::Save(const QString& FileName, QString* error) const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(FileName).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot make the folder of %1").arg(FileName);
        return false;
    }
    QByteArray bytes;
    for (const Line& line : lines_)
        bytes += line.raw + line.end;
    return vb::WriteFileReplacing(FileName, bytes, error);
}

bool ProfileFile::ChangeLocked(const QString& FileName, const std::function<void(ProfileFile&)>& edit,
                               QString* error) {
    // Loading inside the lock lets the edit see what another program saved just before; loading
    // outside it would let this Save overwrite those changes.
    return vb::ChangeFileLocked(
        FileName,
        [&](QString* failure) {
            ProfileFile profile;
            if (!profile.Load(FileName, failure))
                return false;
            edit(profile);
            return profile.Save(FileName, failure);
        },
        error);
}

std::optional<ProfileFile::Range> ProfileFile::findSection(const QString& name, qsizetype from) const {
    for (qsizetype i = from; i < qsizetype(lines_.size()); ++i) {
        const auto header = headerName(lines_[i].text);
        if (!header || !vb::TextEqual(*header, name))
            continue;
        // The range runs from the header to the next header line or the file's end; blank and
        // comment lines inside belong to it.
        Range range{i, i + 1};
        while (range.end < qsizetype(lines_.size()) && !headerName(lines_[range.end].text))
            ++range.end;
        return range;
    }
    return std::nullopt;
}

std::vector<ProfileEntry> ProfileFile::Section(const QString& Section) const {
    std::vector<ProfileEntry> entries;
    const auto range = findSection(Section);
    if (!range)
        return entries;
    for (qsizetype i = range->header + 1; i < range->end; ++i) {
        auto found = entry(lines_[i].text);
        if (!found)
            continue;
        // Each new entry is checked against those kept so far, so the first of duplicate keys
        // wins.
        const bool seen = std::any_of(entries.begin(), entries.end(), [&](const ProfileEntry& e) {
            return vb::TextEqual(e.Key, found->Key);
        });
        if (!seen)
            entries.push_back(std::move(*found));
    }
    return entries;
}

std::optional<QString> ProfileFile::Value(const QString& Section, const QString& Key) const {
    // this-> is needed because the parameter named Section hides the member function.
    for (const ProfileEntry& e : this->Section(Section))
        if (vb::TextEqual(e.Key, Key))
            return e.Value;
    return std::nullopt;
}

QStringList ProfileFile::SectionNames() const {
    QStringList names;
    // Names are listed in file order, duplicates and empty sections included.
    for (const Line& line : lines_)
        if (const auto header = headerName(line.text))
            names.append(*header);
    return names;
}

void ProfileFile::insertLine(qsizetype at, const QString& text) {
    // A line added after a last line without a line end must not run on from it.
    if (at > 0 && !lines_[at - 1].end.endsWith('\n'))
        lines_[at - 1].end = "\r\n";
    lines_.insert(lines_.begin() + at, Line{text, text.toUtf8(), "\r\n"});
}

void ProfileFile::SetValue(const QString& Section, const QString& Key, const QString& Value) {
    const auto range = findSection(Section);
    if (!range) {
        // A blank line separates the new section unless the file is empty or already ends in a
        // blank line.
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
            insertLine(qsizetype(lines_.size()), QString());
        insertLine(qsizetype(lines_.size()), QLatin1Char('[') + Section + QLatin1Char(']'));
        insertLine(qsizetype(lines_.size()), Key + QLatin1Char('=') + Value);
        return;
    }
    // Right after the header unless a non-blank line follows, which covers an empty section.
    qsizetype insertAt = range->header + 1;
    for (qsizetype i = range->header + 1; i < range->end; ++i) {
        Line& line = lines_[i];
        const auto found = entry(line.text);
        if (found && vb::TextEqual(found->Key, Key)) {
            // Everything after the old value's start is replaced: "Key = 0" set to "1" becomes
            // "Key = 1", and quotes around the old value go too.
            line.raw = line.raw.left(valueStart(line.raw)) + Value.toUtf8();
            line.text = decode(line.raw, i == 0);
            return;
        }
        if (!line.text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    insertLine(insertAt, Key + QLatin1Char('=') + Value);
}

void ProfileFile::RemoveSection(const QString& Section) {
    // Searching again from the start after each erase removes duplicate sections of the name as
    // well.
    while (const auto range = findSection(Section))
        lines_.erase(lines_.begin() + range->header, lines_.begin() + range->end);
}

} // namespace vb::com
