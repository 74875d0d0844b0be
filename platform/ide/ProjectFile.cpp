/*
 * Keeps a project file as its decoded lines, each with the line end it was read with, and answers
 * lookups and edits against them. Every lookup and insertion scans only the lines before the first
 * [Section] line, and splitKey decides which of those lines are Key=Value lines. Writing appends
 * each line's text and end in the codec's code page, so lines not edited come back as they were
 * read.
 */
#include "platform/ide/ProjectFile.h"

#include <QStringList>

namespace VBIDE {

namespace {

// A line is Key=Value only when '=' is found after at least one character and the line does not
// open a section. The key is trimmed but the value is kept untrimmed, so callers decide how to
// trim it.
bool splitKey(const QString& line, QString& key, QString& value) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || line.startsWith(QLatin1Char('[')))
        return false;
    key = line.left(equals).trimmed();
    value = line.mid(equals + 1);
    return true;
}

bool isSection(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char('['));
}

const QStringList& loadedKeys() {
    static const QStringList keys = {QStringLiteral("Class"),        QStringLiteral("Module"),
                                     QStringLiteral("Form"),         QStringLiteral("UserControl"),
                                     QStringLiteral("PropertyPage"), QStringLiteral("UserDocument")};
    return keys;
}

// The lines that the environment writes first, in the order their components were added.
bool isComponentKey(const QString& key) {
    static const QStringList others = {QStringLiteral("Reference"), QStringLiteral("Object"),
                                       QStringLiteral("Designer"), QStringLiteral("RelatedDoc")};
    return loadedKeys().contains(key, Qt::CaseInsensitive) || others.contains(key, Qt::CaseInsensitive);
}

// One pair of enclosing quotes is stripped after trimming, e.g. ` "My App" ` gives My App. A lone
// `"` is shorter than two characters and stays as it is.
QString unquoted(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

} // namespace

ProjectFile ProjectFile::Read(const QByteArray& bytes, const AnsiCodec& codec) {
    ProjectFile file;
    file.lines_ = SplitLines(codec.Decode(bytes));
    file.codec_ = codec;
    return file;
}

std::optional<QString> ProjectFile::NotAProjectFile(const QByteArray& bytes) {
    // Both rejections are checked on raw bytes before any decoding, so the reason given does not
    // depend on the code page.
    if (const auto mark = ByteOrderMarkOf(bytes))
        return QStringLiteral("it begins with a %1 byte-order mark, and a project file is ANSI text")
            .arg(*mark);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            return QStringLiteral("it holds the byte 0x%1 at offset %2, which no project file holds")
                .arg(b, 2, 16, QLatin1Char('0'))
                .arg(i);
    }
    // A Type= line is ASCII, so the first line is judged alike in every code page.
    const qsizetype end = bytes.indexOf('\n');
    // Trimming also drops a CR, so "Type=Exe\r\n" yields Type with value Exe.
    const QString first = QString::fromLatin1(end < 0 ? bytes : bytes.left(end)).trimmed();
    QString key, value;
    if (!splitKey(first, key, value) || key.compare(QLatin1String("Type"), Qt::CaseInsensitive) != 0 ||
        value.trimmed().isEmpty())
        return QStringLiteral("its first line is not a Type= line");
    return std::nullopt;
}

// The first matching line wins, and keys are compared without regard to case.
std::optional<QString> ProjectFile::Value(const QString& key) const {
    for (const TextLine& line : lines_) {
        if (isSection(line.text))
            break;
        QString k, v;
        if (splitKey(line.text, k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return unquoted(v);
    }
    return std::nullopt;
}

std::vector<ProjectComponentLine> ProjectFile::ComponentLines() const {
    std::vector<ProjectComponentLine> components;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (isSection(lines_[i].text))
            break;
        QString key, value;
        if (!splitKey(lines_[i].text, key, value))
            continue;
        for (const QString& loaded : loadedKeys()) {
            if (key.compare(loaded, Qt::CaseInsensitive) != 0)
                continue;
            ProjectComponentLine component;
            component.index = static_cast<int32_t>(i);
            // The key takes the spelling from the list rather than from the file, so "class=Foo;
            // Foo.cls" gives key Class, name Foo and path Foo.cls.
            component.key = loaded;
            const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
            if ((loaded == QLatin1String("Class") || loaded == QLatin1String("Module")) && semicolon >= 0) {
                component.name = value.left(semicolon).trimmed();
                component.path = value.mid(semicolon + 1).trimmed();
            } else {
                // A Class or Module line without a semicolon has an empty name and its whole value
                // as the path.
                component.path = value.trimmed();
            }
            components.push_back(component);
        }
    }
    return components;
}

int32_t ProjectFile::AddComponentLine(const QString& key, const QString& value) {
    return AddComponentLines({{key, value}});
}

int32_t ProjectFile::AddComponentLines(const std::vector<std::pair<QString, QString>>& keysAndValues) {
    // Lines that are not Key=Value, such as blank lines, never move the insertion point. With no
    // Key=Value line at all, the new lines go first.
    size_t at = 0;
    bool afterFirstLine = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (isSection(lines_[i].text))
            break;
        QString k, v;
        if (splitKey(lines_[i].text, k, v)) {
            if (isComponentKey(k) || !afterFirstLine)
                at = i + 1; // at the latest after the Type line
            afterFirstLine = true;
        }
    }
    std::vector<TextLine> added;
    added.reserve(keysAndValues.size());
    for (const auto& [key, value] : keysAndValues)
        added.push_back({key + QLatin1Char('=') + value, QStringLiteral("\r\n")});
    // When the lines go at the very end and the file ended without a line end, the old last line
    // takes CR LF. The last added line then ends without one, so the file still ends as it did.
    if (!added.empty() && at == lines_.size() && !lines_.empty() && lines_.back().end.isEmpty()) {
        lines_.back().end = QStringLiteral("\r\n");
        added.back().end.clear();
    }
    lines_.insert(lines_.begin() + static_cast<qsizetype>(at), added.begin(), added.end());
    // With an empty list nothing is inserted, but the index is still returned.
    return static_cast<int32_t>(at);
}

void ProjectFile::ReplaceLine(int32_t index, const QString& text) {
    // Only the text is replaced, so the line keeps the end it was read with.
    lines_[index].text = text;
}

std::optional<QByteArray> ProjectFile::Write(QString* error) const {
    QByteArray bytes;
    for (size_t i = 0; i < lines_.size(); ++i) {
        qsizetype bad = 0;
        if (!codec_.Append(bytes, lines_[i].text + lines_[i].end, &bad)) {
            if (error)
                *error =
                    QStringLiteral("line %1: %2").arg(i + 1).arg(codec_.UnwritableText(lines_[i].text[bad]));
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace VBIDE
