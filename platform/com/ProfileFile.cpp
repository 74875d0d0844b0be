#include "platform/com/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace vb::com {

namespace {

// The name of a section header line, or nothing for any other line.
std::optional<QString> headerName(const QString& line) {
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
    if (text.startsWith(QLatin1Char(';')) || equals <= 0)
        return std::nullopt;
    QString value = text.mid(equals + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return ProfileEntry{text.left(equals).trimmed(), value};
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool ProfileFile::Load(const QString& FileName, QString* error) {
    lines_.clear();
    QFile file(FileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    lines_ = text.split(QLatin1Char('\n'));
    for (QString& line : lines_)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
    return true;
}

bool ProfileFile::Save(const QString& FileName, QString* error) const {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QSaveFile file(FileName);
    QByteArray bytes;
    for (const QString& line : lines_)
        bytes += line.toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<ProfileFile::Range> ProfileFile::findSection(const QString& name, qsizetype from) const {
    for (qsizetype i = from; i < lines_.size(); ++i) {
        const auto header = headerName(lines_[i]);
        if (!header || !sameName(*header, name))
            continue;
        Range range{i, i + 1};
        while (range.end < lines_.size() && !headerName(lines_[range.end]))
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
        auto found = entry(lines_[i]);
        if (!found)
            continue;
        const bool seen = std::any_of(entries.begin(), entries.end(),
                                      [&](const ProfileEntry& e) { return sameName(e.Key, found->Key); });
        if (!seen)
            entries.push_back(std::move(*found));
    }
    return entries;
}

std::optional<QString> ProfileFile::Value(const QString& Section, const QString& Key) const {
    for (const ProfileEntry& e : this->Section(Section))
        if (sameName(e.Key, Key))
            return e.Value;
    return std::nullopt;
}

QStringList ProfileFile::SectionNames() const {
    QStringList names;
    for (const QString& line : lines_)
        if (const auto header = headerName(line))
            names.append(*header);
    return names;
}

void ProfileFile::SetValue(const QString& Section, const QString& Key, const QString& Value) {
    const QString line = Key + QLatin1Char('=') + Value;
    const auto range = findSection(Section);
    if (!range) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(QLatin1Char('[') + Section + QLatin1Char(']'));
        lines_.append(line);
        return;
    }
    qsizetype insertAt = range->header + 1;
    for (qsizetype i = range->header + 1; i < range->end; ++i) {
        const auto found = entry(lines_[i]);
        if (found && sameName(found->Key, Key)) {
            lines_[i] = line;
            return;
        }
        if (!lines_[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    lines_.insert(insertAt, line);
}

void ProfileFile::RemoveSection(const QString& Section) {
    while (const auto range = findSection(Section))
        lines_.remove(range->header, range->end - range->header);
}

} // namespace vb::com
