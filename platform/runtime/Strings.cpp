/*
 * Implements Chr and Format. Chr maps codes 128 to 159 through a table and passes the other codes
 * straight to Unicode. Format parses the pattern into digit counts and lets QString::number
 * produce the maximum number of decimals. It then trims or pads the whole and decimal digits to
 * fit the pattern.
 */
#include "platform/runtime/Strings.h"

#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/VBError.h"

namespace vb {

namespace {

// Indexed by CharCode - 128, one entry for each of the 32 codes from 128 to 159.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// minWholeDigits counts the '0's before the point. maxDecimals counts every placeholder after it.
// minDecimals is the position of the last '0' after it.
struct NumericPattern {
    int minWholeDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool point = false;
};

NumericPattern parsePattern(const QString& format) {
    NumericPattern pattern;
    for (QChar c : format) {
        if (c == QLatin1Char('.') && !pattern.point) {
            pattern.point = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!pattern.point) {
                pattern.minWholeDigits += c == QLatin1Char('0');
            } else {
                ++pattern.maxDecimals;
                if (c == QLatin1Char('0'))
                    pattern.minDecimals = pattern.maxDecimals;
            }
        } else {
            // Any other character raises error 5, and so does a second '.', because point is
            // already set.
            RaiseStandardError(StandardError::InvalidProcedureCall, DefaultErrorSource());
        }
    }
    return pattern;
}

} // namespace

QString Chr(int32_t CharCode) {
    if (CharCode < 0 || CharCode > 255)
        RaiseStandardError(StandardError::InvalidProcedureCall, DefaultErrorSource());
    // Codes 0 to 127 and 160 to 255 keep their own value as the Unicode character.
    if (CharCode >= 128 && CharCode < 160)
        return QString(QChar(kWindows1252High[CharCode - 128]));
    return QString(QChar(static_cast<char16_t>(CharCode)));
}

QString Format(double Expression, const QString& Format) {
    const NumericPattern pattern = parsePattern(Format);
    // The text has exactly maxDecimals decimals, and no point at all when that is 0.
    QString text = QString::number(Expression, 'f', pattern.maxDecimals);
    QString sign;
    // The sign is split off so that the zero trimming and padding below work on digits only.
    if (text.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString decimals = point < 0 ? QString() : text.mid(point + 1);
    // Example: 2.5 with "###0.#####" gives "2.50000", which trims to "2.5". With "###0.0000" it
    // stays "2.5000".
    while (decimals.size() > pattern.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // Example: 0.25 with "#.##" drops the lone leading "0", giving ".25".
    while (whole.startsWith(QLatin1Char('0')) && whole.size() > pattern.minWholeDigits)
        whole.remove(0, 1);
    // Example: 5 with "000" pads to "005".
    while (whole.size() < pattern.minWholeDigits)
        whole.prepend(QLatin1Char('0'));
    // The point is kept whenever the pattern has one, so 5 with "0.#" gives "5.".
    return sign + whole + (pattern.point ? QStringLiteral(".") : QString()) + decimals;
}

} // namespace vb
