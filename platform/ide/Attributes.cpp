/*
 * Reads and writes single attribute lines and keeps the module-level ones in the environment's
 * order. ParseAttributeLine splits a line into target, key and unquoted value. FormatAttributeLine
 * and QuoteAttributeText build lines back. SetModuleAttribute uses both and compares parsed value
 * and quoting rather than raw text, so a line that says the same thing in other spacing stays.
 * Keys compare without regard to case.
 */
#include "platform/ide/Attributes.h"

#include <QStringList>

namespace VBIDE {

bool IsAttributeLine(const QString& line) {
    // Index 9 must be a space or tab after the nine letters, and something must follow, so
    // "AttributeX = 1" is no attribute line.
    return line.size() > 10 && line.startsWith(QLatin1String("Attribute"), Qt::CaseInsensitive) &&
           (line[9] == QLatin1Char(' ') || line[9] == QLatin1Char('\t'));
}

std::optional<AttributeLine> ParseAttributeLine(const QString& line) {
    if (!IsAttributeLine(line))
        return std::nullopt;
    // A bracketed member name may hold "=" and "." itself: the name ends at its closing bracket, and
    // a name without one names nothing.
    const QString rest = line.mid(10).trimmed();
    // close is the closing bracket's index, or 0 without a bracket. The searches for "=" and "."
    // start there: in "[a.b].VB_Description = 1" close is 4, the dot is at 5, and the target is
    // a.b.
    const qsizetype close = rest.startsWith(QLatin1Char('[')) ? rest.indexOf(QLatin1Char(']')) : 0;
    if (close < 0)
        return std::nullopt;
    const qsizetype equals = rest.indexOf(QLatin1Char('='), close);
    if (equals < 0)
        return std::nullopt;
    AttributeLine attribute;
    const QString name = rest.left(equals).trimmed();
    // Only the first dot splits, so "Foo.VB_ProcData.VB_Invoke_Property" gives target Foo and the
    // rest as key.
    const qsizetype dot = name.indexOf(QLatin1Char('.'), close);
    if (dot >= 0) {
        attribute.target = name.left(dot).trimmed();
        if (attribute.target.startsWith(QLatin1Char('[')) && attribute.target.endsWith(QLatin1Char(']')))
            attribute.target = attribute.target.mid(1, attribute.target.size() - 2);
        attribute.key = name.mid(dot + 1).trimmed();
    } else {
        attribute.key = name;
    }
    if (attribute.key.isEmpty())
        return std::nullopt;
    const QString value = rest.mid(equals + 1).trimmed();
    if (value.startsWith(QLatin1Char('"'))) {
        attribute.quoted = true;
        attribute.cut = true;
        // A doubled quote adds one quote. The first single quote ends the value and anything after
        // it is dropped: "a""b" x gives a"b.
        for (qsizetype i = 1; i < value.size(); ++i) {
            if (value[i] == QLatin1Char('"')) {
                if (i + 1 < value.size() && value[i + 1] == QLatin1Char('"')) {
                    attribute.value.append(QLatin1Char('"'));
                    ++i;
                    continue;
                }
                attribute.cut = false;
                break;
            }
            attribute.value.append(value[i]);
        }
    } else {
        attribute.value = value;
    }
    return attribute;
}

QString QuoteAttributeText(const QString& text) {
    QString quoted = text;
    // CR LF goes before lone CR and LF, so one break gives one space: "a\r\nb" becomes "a b".
    quoted.replace(QLatin1String("\r\n"), QLatin1String(" "));
    quoted.replace(QLatin1Char('\r'), QLatin1Char(' '));
    quoted.replace(QLatin1Char('\n'), QLatin1Char(' '));
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString FormatAttributeLine(const QString& target, const QString& key, const QString& valueAsWritten) {
    if (target.isEmpty())
        return QStringLiteral("Attribute %1 = %2").arg(key, valueAsWritten);
    // A target starting with a digit or underscore, or holding a space, gets brackets: "My Proc"
    // becomes [My Proc].
    bool plain = !target.isEmpty() && target[0].isLetter();
    for (const QChar c : target)
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    const QString written = plain ? target : QLatin1Char('[') + target + QLatin1Char(']');
    return QStringLiteral("Attribute %1.%2 = %3").arg(written, key, valueAsWritten);
}

namespace {

// The environment's order of the module attributes it writes.
const QStringList& moduleOrder() {
    static const QStringList order = {
        QStringLiteral("VB_Name"),      QStringLiteral("VB_GlobalNameSpace"),
        QStringLiteral("VB_Creatable"), QStringLiteral("VB_PredeclaredId"),
        QStringLiteral("VB_Exposed"),   QStringLiteral("VB_Description"),
        QStringLiteral("VB_HelpID"),
    };
    return order;
}

// Keys outside the list rank 7, after every listed one.
qsizetype orderOf(const QString& key) {
    for (qsizetype i = 0; i < moduleOrder().size(); ++i)
        if (moduleOrder()[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return moduleOrder().size();
}

} // namespace

std::optional<AttributeLine> FindModuleAttribute(const std::vector<QString>& lines, const QString& key) {
    for (const QString& line : lines) {
        const auto attribute = ParseAttributeLine(line);
        if (attribute && attribute->target.isEmpty() && attribute->key.compare(key, Qt::CaseInsensitive) == 0)
            return attribute;
    }
    return std::nullopt;
}

bool SetModuleAttribute(std::vector<QString>& lines, const QString& key,
                        const std::optional<QString>& valueAsWritten) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto attribute = ParseAttributeLine(lines[i]);
        if (!attribute || !attribute->target.isEmpty() ||
            attribute->key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (!valueAsWritten) {
            lines.erase(lines.begin() + static_cast<qsizetype>(i));
            return true;
        }
        const QString line = FormatAttributeLine(QString(), key, *valueAsWritten);
        // A cut line never counts as unchanged, so it is always rewritten.
        if (ParseAttributeLine(line)->value == attribute->value &&
            attribute->quoted == valueAsWritten->startsWith('"') && !attribute->cut)
            return false;
        lines[i] = line;
        return true;
    }
    if (!valueAsWritten)
        return false;
    // Insert after the last line that comes before it in the environment's order.
    const qsizetype rank = orderOf(key);
    // Setting VB_Creatable (rank 2) among VB_Name (0) and VB_Exposed (4) gives at 1. A key ranked
    // below every present line goes first.
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto attribute = ParseAttributeLine(lines[i]);
        if (attribute && attribute->target.isEmpty() && orderOf(attribute->key) < rank)
            at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<qsizetype>(at),
                 FormatAttributeLine(QString(), key, *valueAsWritten));
    return true;
}

} // namespace VBIDE
