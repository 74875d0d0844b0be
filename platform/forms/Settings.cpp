/*
 * Keeps an application's settings in an INI file of its own and reads or changes single values in
 * it. GetSetting reads the whole file, splits it into SettingsLines, finds the section by its
 * header and the first line with the key, and decodes the value; a missing file, section or key
 * gives the default. SaveSetting does the same read inside the callback given to ChangeFileLocked,
 * rewrites or inserts one line with SettingsLines::set, and writes every line back through
 * WriteFileReplacing. Section and key pass through flat before either lookup, so both calls
 * compare the same names.
 */
#include "platform/forms/Settings.h"

#include "platform/runtime/App.h"
#include "platform/runtime/FileReplacing.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/StandardErrors.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <vector>

namespace vb::forms {

namespace {

// The file is the INI form Qt's settings write, read and written here so that every write goes
// through the machine's checked routine: "[Section]" and "Key=Value" lines with names and values
// escaped as Qt escapes them, so files written before read the same.

constexpr char kHex[] = "0123456789ABCDEF";

// A backslash and a letter stand for a character; the reader knows every one, the writer uses all
// but the last two.
struct Escape {
    char code;
    char character;
    bool written;
};
constexpr Escape kEscapes[] = {{'a', '\a', true},  {'b', '\b', true}, {'f', '\f', true},  {'n', '\n', true},
                               {'r', '\r', true},  {'t', '\t', true}, {'v', '\v', true},  {'"', '"', true},
                               {'\\', '\\', true}, {'?', '?', false}, {'\'', '\'', false}};

// Finds the entry the writer uses for ch, or null; '?' and the single quote are never written
// escaped.
const Escape* escapeWritten(char16_t ch) {
    for (const Escape& escape : kEscapes)
        if (escape.written && char16_t(escape.character) == ch)
            return &escape;
    return nullptr;
}

// Keeps letters, digits, space, '-' and '_' and turns anything else into '_', so "My.App/1" gives
// "My_App_1". An empty name becomes "_" rather than leaving only ".ini".
QString safeFileName(const QString& name) {
    QString safe;
    for (const QChar c : name)
        safe +=
            (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                ? c
                : QLatin1Char('_');
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

// A "/" would nest groups, so section and key carry "\" in its place.
QString flat(QString name) {
    return name.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QByteArray escapedName(const QString& name) {
    QByteArray result;
    for (const QChar c : name) {
        const char16_t ch = c.unicode();
        // These characters go out as they are. Any other character up to 0xFF becomes '%' and two
        // upper-case hex digits, so a space gives "%20". A wider one becomes "%U" and four digits,
        // so 0x4E2D gives "%U4E2D".
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
            ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += kHex[ch / 16];
            result += kHex[ch % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += kHex[(ch >> shift) & 0xF];
        }
    }
    return result;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Too few bytes or a non-hex digit gives nullopt, and the caller then keeps the '%' as text.
std::optional<char16_t> hexAt(QByteArrayView text, qsizetype at, int digits) {
    if (at + digits > text.size())
        return std::nullopt;
    char16_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = hexValue(text[at + i]);
        if (digit < 0)
            return std::nullopt;
        value = char16_t(value * 16 + digit);
    }
    return value;
}

QString unescapedName(QByteArrayView text) {
    QString result;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == '%') {
            if (i + 1 < text.size() && text[i + 1] == 'U') {
                if (const auto ch = hexAt(text, i + 2, 4)) {
                    result += QChar(*ch);
                    i += 6;
                    continue;
                }
            } else if (const auto ch = hexAt(text, i + 1, 2)) {
                result += QChar(*ch);
                i += 3;
                continue;
            }
        }
        // A '%' with no valid escape after it, like the one in "%general", stays literal. A raw
        // backslash reads as '/', and any other byte reads as the Latin-1 character of its value.
        result += text[i] == '\\' ? QLatin1Char('/') : QLatin1Char(text[i]);
        ++i;
    }
    return result;
}

// The section's header as written: a section named General is marked, since the name alone stands
// for keys outside any section.
QByteArray headerName(const QString& section) {
    const QByteArray name = escapedName(section);
    // "general" in any case becomes "%general". unescapedName keeps that '%' because 'g' is no hex
    // digit, so section() never matches a bare General header.
    return section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? '%' + name : name;
}

QByteArray escapedValue(QString value) {
    // unescapedValue turns a leading "@@" back into "@", so "@x" is stored as "@@x" and reads back
    // unchanged.
    if (value.startsWith(QLatin1Char('@')))
        value.prepend(QLatin1Char('@'));
    QByteArray result;
    bool quote = false;
    bool escapeNextIfHex = false;
    for (const QChar c : value) {
        const char16_t ch = c.unicode();
        quote = quote || ch == ';' || ch == ',' || ch == '=';
        // The reader's \x and \0 escapes swallow every hex or octal digit that follows. So a hex
        // digit after one of them gets its own \x escape: "\x1" followed by 'a' gives "\x1\x61",
        // and the flag stays set through a run of digits.
        if (escapeNextIfHex && ch < 0x80 && hexValue(char(ch)) >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        if (ch == '\0') {
            result += "\\0";
            escapeNextIfHex = true;
        } else if (const Escape* escape = escapeWritten(ch)) {
            result += '\\';
            result += escape->code;
        } else if (ch <= 0x1F) {
            result += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfHex = true;
        } else {
            result += QString(c).toUtf8();
        }
    }
    // Quoted text keeps its edge blanks and reads ';' and ',' as text, where unquoted they would
    // end the value or make a list.
    if (quote || result.startsWith(' ') || result.endsWith(' '))
        return '"' + result + '"';
    return result;
}

void chopBlanks(QByteArray& text, qsizetype limit) {
    while (text.size() > limit && (text.endsWith(' ') || text.endsWith('\t')))
        text.chop(1);
}

// The value of a key line as Qt reads it: quotes join, backslash escapes, ";" outside quotes starts a
// comment. A comma outside quotes makes a list, which no single text stands for: empty.
QString unescapedValue(QByteArrayView raw) {
    QByteArray text; // UTF-8, escapes resolved
    bool quoted = false;
    bool wasQuoted = false;
    qsizetype keep = 0; // blanks before this stay even at the end
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i++];
        if (c == '"') {
            quoted = !quoted;
            wasQuoted = true;
            // Blanks after a closing quote are skipped, and keep moves past the quoted text so
            // that no blank inside the quotes is chopped.
            if (!quoted)
                skipBlanks();
            keep = text.size();
        } else if (!quoted && c == ';') {
            break;
        } else if (!quoted && c == ',') {
            return QString();
        } else if (c == '\\' && i < raw.size()) {
            const char e = raw[i++];
            bool known = false;
            for (const Escape& escape : kEscapes)
                if (e == escape.code) {
                    text += escape.character;
                    known = true;
                }
            const bool hex = e == 'x';
            // \x takes hex digits and 0 to 7 start an octal number, each for as long as such
            // digits follow, and the result is added as UTF-8. Any other unknown escaped character
            // adds nothing.
            if (!known && (hex || (e >= '0' && e <= '7'))) {
                char16_t value = hex ? 0 : char16_t(e - '0');
                while (i < raw.size() && (hex ? hexValue(raw[i]) >= 0 : (raw[i] >= '0' && raw[i] <= '7'))) {
                    value = char16_t(value * (hex ? 16 : 8) + (hex ? hexValue(raw[i]) : raw[i] - '0'));
                    ++i;
                }
                text += QString(QChar(value)).toUtf8();
            }
            // An escaped blank is never chopped, so a raw "x\t" keeps its tab because keep is 2.
            keep = text.size();
        } else {
            text += c;
        }
    }
    // Only text with no quote at all loses its trailing blanks: raw "  abc  ; note" gives "abc".
    if (!wasQuoted)
        chopBlanks(text, keep);
    QString value = QString::fromUtf8(text);
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    return value;
}

QByteArray trimmed(QByteArrayView line) {
    return line.trimmed().toByteArray();
}

// The file's lines with their own line ends, so that a change leaves every other byte as it was.
struct SettingsLines {
    struct Line {
        QByteArray raw;
        QByteArray end;
    };
    std::vector<Line> lines;

    // Splits on '\n' only, so a '\r' stays in raw and CRLF ends survive. "a\nb" gives two lines,
    // the last with no end. "a\n" gives one line, because the empty chunk after the final newline
    // is dropped. Empty bytes give no lines.
    static SettingsLines Of(const QByteArray& bytes) {
        SettingsLines file;
        const QList<QByteArray> chunks = bytes.split('\n');
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            const bool last = i + 1 == chunks.size();
            if (last && chunks[i].isEmpty())
                break;
            file.lines.push_back({chunks[i], last ? QByteArray() : QByteArray("\n")});
        }
        return file;
    }

    QByteArray bytes() const {
        QByteArray all;
        for (const Line& line : lines)
            all += line.raw + line.end;
        return all;
    }

    static std::optional<QString> header(const QByteArray& raw) {
        const QByteArray text = trimmed(raw);
        if (!text.startsWith('[') || !text.endsWith(']'))
            return std::nullopt;
        return unescapedName(text.mid(1, text.size() - 2));
    }

    // The key and the value's raw text of a "Key=Value" line.
    static std::optional<std::pair<QString, QByteArray>> entry(const QByteArray& raw) {
        const QByteArray text = trimmed(raw);
        const qsizetype equals = text.indexOf('=');
        // A line starting with ';' is a comment. No '=', or a '=' at the very start, means no key.
        // The key ends at the first '=', so a value may hold '='.
        if (text.startsWith(';') || equals <= 0)
            return std::nullopt;
        return std::pair{unescapedName(trimmed(text.left(equals))), text.mid(equals + 1)};
    }

    // Where the section's lines run: from its header to the next header.
    std::optional<std::pair<size_t, size_t>> section(const QString& name) const {
        // The name is encoded and decoded as a written header would be, so it compares like one.
        // Lines before the first header belong to no section, and only the first matching header
        // counts.
        const QString wanted = unescapedName(headerName(name));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (header(lines[i].raw) != wanted)
                continue;
            size_t end = i + 1;
            while (end < lines.size() && !header(lines[end].raw))
                ++end;
            return std::pair{i, end};
        }
        return std::nullopt;
    }

    std::optional<QString> value(const QString& sectionName, const QString& key) const {
        const auto range = section(sectionName);
        if (!range)
            return std::nullopt;
        for (size_t i = range->first + 1; i < range->second; ++i)
            if (const auto found = entry(lines[i].raw); found && found->first == key)
                return unescapedValue(found->second);
        return std::nullopt;
    }

    void insert(size_t at, const QByteArray& raw) {
        // The last line of a file without a final newline gets one, so the new line starts on its
        // own.
        if (at > 0 && lines[at - 1].end.isEmpty())
            lines[at - 1].end = "\n";
        lines.insert(lines.begin() + qsizetype(at), Line{raw, "\n"});
    }

    void set(const QString& sectionName, const QString& key, const QString& value) {
        const QByteArray line = escapedName(key) + '=' + escapedValue(value);
        const auto range = section(sectionName);
        if (!range) {
            // A new section goes at the end, after a blank line unless the file is empty or
            // already ends blank.
            if (!lines.empty() && !trimmed(lines.back().raw).isEmpty())
                insert(lines.size(), QByteArray());
            insert(lines.size(), '[' + headerName(sectionName) + ']');
            insert(lines.size(), line);
            return;
        }
        size_t at = range->first + 1;
        // A key line found here is replaced in place. Otherwise the new line goes after the
        // section's last non-blank line: with the header at 3, "a=1" at 4 and a blank line at 5,
        // at is 5, so the blank stays before the next header.
        for (size_t i = range->first + 1; i < range->second; ++i) {
            if (const auto found = entry(lines[i].raw); found && found->first == key) {
                lines[i].raw = line;
                return;
            }
            if (!trimmed(lines[i].raw).isEmpty())
                at = i + 1;
        }
        insert(at, line);
    }
};

std::optional<QByteArray> readSettings(const QString& file, QString* error) {
    QFile settings(file);
    // A missing file reads as empty, so GetSetting gives the default and SaveSetting creates the
    // file.
    if (!settings.exists())
        return QByteArray();
    if (!settings.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(file, settings.errorString());
        return std::nullopt;
    }
    return settings.readAll();
}

} // namespace

QString SettingsFile(const QString& AppName) {
    QDir().mkpath(vb::Machine::Path(QStringLiteral("Settings")));
    return vb::Machine::Path(QStringLiteral("Settings/") + safeFileName(AppName) + QStringLiteral(".ini"));
}

QString GetSetting(const QString& AppName, const QString& Section, const QString& Key,
                   const QString& Default) {
    const auto bytes = readSettings(SettingsFile(AppName), nullptr);
    if (!bytes)
        return Default;
    return SettingsLines::Of(*bytes).value(flat(Section), flat(Key)).value_or(Default);
}

void SaveSetting(const QString& AppName, const QString& Section, const QString& Key, const QString& Setting) {
    const QString file = SettingsFile(AppName);
    QString error;
    const bool saved = vb::ChangeFileLocked(
        file,
        [&](QString* failure) {
            // The file is read inside the callback, so the edit starts from the bytes read there,
            // and failure carries the reason out.
            const auto bytes = readSettings(file, failure);
            if (!bytes)
                return false;
            SettingsLines lines = SettingsLines::Of(*bytes);
            lines.set(flat(Section), flat(Key), Setting);
            return vb::WriteFileReplacing(file, lines.bytes(), failure);
        },
        &error);
    if (!saved)
        vb::RaiseStandardError(vb::StandardError::InvalidProcedureCall, vb::App::Title(), error);
}

} // namespace vb::forms
