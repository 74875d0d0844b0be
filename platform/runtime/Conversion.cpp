/*
 * Turns text into numbers under the platform's syntax, and doubles, singles and dates into text.
 * ParseNumber is the strict parser the rest build on. CDbl raises error 13 when it yields nothing,
 * CLng and CInt go through CDbl and the double overloads, and Val strips whitespace and retries on
 * ever shorter prefixes. Double and Single output share one helper that rewrites Qt's exponent
 * into the platform's form.
 */
#include "platform/runtime/Conversion.h"

#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <QDateTime>
#include <cmath>

namespace vb {

namespace {

[[noreturn]] void typeMismatch() { throw Error(13, DefaultErrorSource(), QStringLiteral("Type mismatch")); }

std::optional<double> parseRadix(const QString& digits, int base) {
    // At most 8 hex or 11 octal digits. Eleven octal digits can still exceed 32 bits, which the
    // value check below refuses.
    if (digits.isEmpty() || digits.size() > (base == 16 ? 8 : 11))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, base);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    // Up to four hex digits give a 16-bit Integer, more a 32-bit Long: both read back signed.
    if (base == 16 && digits.size() <= 4)
        return double(static_cast<int16_t>(static_cast<uint16_t>(value)));
    return double(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

QString trimSpaces(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
        ++start;
    while (end > start && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
        --end;
    return text.mid(start, end - start);
}

} // namespace

std::optional<double> ParseNumber(const QString& text) {
    const QString t = trimSpaces(text);
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return parseRadix(t.mid(2), 16);
    if (t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return parseRadix(t.mid(2), 8);
    qsizetype i = 0;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        ++i;
    bool digits = false;
    // isDigit also accepts non-ASCII digits, so only code units below 128 count.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point, such as "-.", has no digits and is refused.
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E') || t[i] == QLatin1Char('d') ||
                         t[i] == QLatin1Char('D'))) {
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        bool expDigits = false;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    QString normal = t;
    normal.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = normal.toDouble(&ok);
    // A value too large for a double, such as 1e400, is refused.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double CDbl(const QString& text) {
    if (auto value = ParseNumber(text))
        return *value;
    typeMismatch();
}

int32_t CLng(const QString& text) { return CLng(CDbl(text)); }
int16_t CInt(const QString& text) { return CInt(CDbl(text)); }

double Val(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    // Blanks, tabs and line breaks are dropped anywhere, so "1 2" reads 12.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            compact.append(c);
    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        compact.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = compact[1].toUpper() == QLatin1Char('H') ? 16 : 8;
        qsizetype end = 2;
        // Extends over the digits valid in the base and stops at the first character that is not
        // one.
        while (end < compact.size() && QString(compact[end]).toInt(nullptr, base) >= 0) {
            bool ok = false;
            QString(compact[end]).toInt(&ok, base);
            if (!ok)
                break;
            ++end;
        }
        // A digit run too long or too large gives 0 rather than an error.
        return parseRadix(compact.mid(2, end - 2), base).value_or(0.0);
    }
    // The longest leading piece that is a number.
    for (qsizetype len = compact.size(); len > 0; --len) {
        const QString head = compact.left(len);
        // A head ending in e, + or - is an unfinished exponent or sign that ParseNumber would
        // refuse, so it is skipped unparsed.
        if (head.endsWith(QLatin1Char('e'), Qt::CaseInsensitive) || head.endsWith(QLatin1Char('+')) ||
            head.endsWith(QLatin1Char('-')))
            continue;
        if (auto value = ParseNumber(head))
            return *value;
    }
    return 0.0;
}

namespace {
QString formatSignificant(double value, int digits) {
    // -0.0 also compares equal to 0, so it prints as "0", not "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', digits);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // The platform writes the exponent as E+20 / E-05: capital E, a sign, at least two digits.
    QString mantissa = text.left(e);
    const QChar sign = text[e + 1];
    QString exponent = text.mid(e + 2);
    // Leading zeros of the exponent are cut to two digits and a single digit is padded, so that
    // 5e-5 becomes 5E-05.
    while (exponent.size() > 2 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    if (exponent.size() < 2)
        exponent.prepend(QLatin1Char('0'));
    return mantissa + QLatin1Char('E') + sign + exponent;
}
} // namespace

QString FormatDouble(double value) { return formatSignificant(value, 15); }
QString FormatSingle(float value) { return formatSignificant(double(value), 7); }

QString FormatDate(double days) {
    // Day 0 is 30 Dec 1899. For example, 1.5 gives whole 1 and 43200000 ms, and prints "12/31/1899
    // 12:00:00 PM".
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const double whole = std::floor(days);
    const qint64 ms = qint64(std::llround((days - whole) * 86400000.0));
    const QDateTime when = base.addDays(qint64(whole)).addMSecs(ms);
    QString text = when.date().toString(QStringLiteral("M/d/yyyy"));
    // The time is shown only when the rounded fraction is nonzero, so midnight prints as the date
    // alone.
    if (ms != 0)
        text += QLatin1Char(' ') + when.time().toString(QStringLiteral("h:mm:ss AP"));
    return text;
}

} // namespace vb
