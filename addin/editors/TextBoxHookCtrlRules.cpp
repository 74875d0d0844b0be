/*
 * Decides, without touching any widget, whether a typed key or a whole text suits a field's kind.
 * FilterKeyAscii builds the text the key would leave with TextAfterInsert, then sends letters to
 * letterRule, digits to digitRule and each punctuation mark to its own rule. CheckWholeText picks
 * a checker by kind and judges the text as it stands. Both fill a Context that every helper reads.
 * The helpers call one another: the identifier and Variant checks run the numeric check, which
 * runs the punctuation rules and then tries the text as a number of the kind.
 */
#include "addin/editors/TextBoxHookCtrl.h"

#include "platform/runtime/Conversion.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <cfloat>
#include <cmath>

using Verdict = TextBoxHookCtrl::Verdict;
using Field = TextBoxHookCtrl::Field;

namespace {

// A, the text after the key, is what every rule looks at; T is the text before it, s the caret.
struct Context {
    const Field& field;
    const QString& T;
    const QString& A;
    int32_t s;
    QChar key; // null for a whole-text check
};

bool isGeneric(int32_t kind) {
    return kind == 0 || kind == 1 || kind == 8 || kind == 17;
}
bool isIdentifier(int32_t kind) {
    return kind == -2 || kind == -1;
}
// Integer, Long, Single, Double and Currency; Date (7) and Variant (12) are handled apart by each
// rule.
bool isNumeric(int32_t kind) {
    return kind >= 2 && kind <= 6;
}
bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isAlwaysAccepted(QChar c) {
    return c == u'#' || c == u'$' || c == u'%' || c == u'\'';
}
// What a date literal holds besides digits, "." and "-": #1/2/2003 4:05:06 PM#. Whether the text is a
// date VB reads is VB's to say, as it is for a pasted one.
bool isDateLetter(QChar c) {
    return QStringLiteral("AaMmPp").contains(c);
}
bool isDateMark(QChar c) {
    return c == u'/' || c == u':' || c == u' ';
}

// The rules for the characters "-", "+", "." and "_" and "?", given the text they judge.
bool minusRule(const Field& f, const QString& A) {
    // With a key typed the text is never empty, so this only matters where a rule is given the
    // text before the key.
    if (A.isEmpty())
        return false;
    const int32_t kind = f.TypeOfText;
    if (isGeneric(kind) || kind == 7)
        return true;
    if (isIdentifier(kind))
        return !A.startsWith(u'-');
    // Numbers and Variants take one '-' at most, and none under PositiveOnly: typing '-' into "-5"
    // gives "--5", which has two and is refused.
    if (isNumeric(kind) || kind == 12)
        return !(f.PositiveOnly && A.contains(u'-')) && A.count(u'-') < 2;
    // Boolean: the '-' must be the first character, as in "-1".
    if (kind == 11)
        return A.indexOf(u'-') == 0;
    return false;
}

bool plusRule(const Field& f, const QString& A) {
    if (A.isEmpty())
        return false;
    const int32_t kind = f.TypeOfText;
    if (isGeneric(kind))
        return true;
    if (isNumeric(kind) || kind == 12)
        return !f.NegativeOnly && !A.contains(u'+');
    return false;
}

bool separatorRule(const Field& f, const QString& A) {
    if (A.isEmpty())
        return false;
    const int32_t kind = f.TypeOfText;
    if (isGeneric(kind) || kind == 7)
        return true;
    // Single, Double, Currency and Variant take one decimal point: typing '.' at the end of "1.5"
    // gives "1.5.", which has two and is refused.
    if ((kind >= 4 && kind <= 6) || kind == 12)
        return A.count(u'.') < 2;
    // Integer, Long, Boolean, Object and the identifier kinds take no point at all.
    return !A.contains(u'.');
}

bool underscoreRule(const Field& f, const QString& A) {
    if (A.isEmpty())
        return false;
    if (isGeneric(f.TypeOfText))
        return true;
    return isIdentifier(f.TypeOfText) && !A.startsWith(u'_');
}

bool questionRule(const Field& f, const QString& A, int32_t s) {
    if (A.isEmpty())
        return false;
    if (isGeneric(f.TypeOfText))
        return true;
    // The placeholder kind takes a closing '?' only with the caret at 3 or beyond: "Ke" plus '?'
    // at caret 2 gives "Ke?", refused, while "Key" plus '?' at caret 3 gives "Key?", accepted.
    if (f.TypeOfText == -2)
        return !(s < 3 && A.endsWith(u'?'));
    // A plain identifier refuses any '?'.
    if (f.TypeOfText == -1)
        return !A.contains(u'?');
    return false;
}

// Checks a decimal text against Currency's range, a 64-bit count of ten-thousandths, in integer
// arithmetic.
bool fitsCurrency(const QString& text) {
    QString digits = text;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    // More than 15 whole digits is past the range whatever follows; leading zeros are dropped
    // first, so "000123" counts as 3 digits.
    if (whole.size() > 15)
        return false;
    // Four decimals, the rest rounded half to even, exactly: the limit's last digit is past a double's reach.
    const QString kept = (fraction + QStringLiteral("0000")).left(4);
    const QString rest = fraction.mid(4);
    // 15 digits times 10000 can pass the int64 range, hence __int128.
    __int128 scaled = __int128(whole.isEmpty() ? 0 : whole.toLongLong()) * 10000 + kept.toInt();
    if (!rest.isEmpty() && rest[0] >= u'5') {
        const bool exactHalf = rest[0] == u'5' && rest.mid(1).count(u'0') == rest.size() - 1;
        if (!exactHalf || (scaled & 1))
            scaled += 1;
    }
    // "922337203685477.58075" keeps 5807 with "5" left over, an exact half; 9223372036854775807 is
    // odd, so it rounds up to ...808. That is over the positive limit but equal to the negative
    // one, so only the negative text fits.
    const __int128 limit = negative ? __int128(INT64_MAX) + 1 : __int128(INT64_MAX);
    return scaled <= limit;
}

// A text that ParseNumber cannot read is refused only by the numeric kinds and Boolean; every
// other kind accepts it.
bool convertsFor(int32_t kind, const QString& A) {
    const std::optional<double> number = vb::ParseNumber(A);
    if (!number)
        return kind != 2 && kind != 3 && kind != 4 && kind != 5 && kind != 6 && kind != 11;
    try {
        switch (kind) {
        case 2:
            (void)vb::CInt(*number);
            return true;
        case 3:
            (void)vb::CLng(*number);
            return true;
        case 4:
            // Single: the magnitude must not pass FLT_MAX. Double, Variant and the other kinds
            // need only parse.
            return std::fabs(*number) <= FLT_MAX;
        case 6:
            // Currency is judged from the text rather than the double, so that the rounding in
            // fitsCurrency is exact.
            return fitsCurrency(A);
        default:
            return true;
        }
    } catch (const vb::Error&) {
        return false;
    }
}

// Every character must be a digit, or a '.', '+' or '-' that its rule accepts when given T, the
// text before the key. On a whole-text check T and A are the same text. Only then is A tried as a
// number of the kind.
bool IsNumericText(const Context& c) {
    for (const QChar ch : c.A) {
        if (isAsciiDigit(ch))
            continue;
        const bool accepted = (ch == u'.' && separatorRule(c.field, c.T)) ||
                              (ch == u'+' && plusRule(c.field, c.T)) ||
                              (ch == u'-' && minusRule(c.field, c.T));
        if (!accepted)
            return false;
    }
    return !c.A.isEmpty() && convertsFor(c.field.TypeOfText, c.A);
}

// Characters an identifier field can hold at all: what its key filter does not refuse outright.
bool holdsOnlyIdentifierCharacters(const QString& A) {
    for (const QChar ch : A) {
        if (!isAsciiLetter(ch) && !isAsciiDigit(ch) && ch != u'_' && ch != u'-' && ch != u'?' &&
            !isAlwaysAccepted(ch))
            return false;
    }
    return true;
}

// Gives Cut when the text is otherwise fine but longer than kIdentifierLength.
Verdict IsIdentifierText(const Context& c) {
    if (c.A.isEmpty())
        return Verdict::Refuse;
    // A text that reads as a number passes only with the caret away from the start: typing '7'
    // into an empty field (caret 0) gives "7", which is refused.
    if (IsNumericText(c))
        return c.s != 0 ? Verdict::Accept : Verdict::Refuse;
    if (!holdsOnlyIdentifierCharacters(c.A) || !underscoreRule(c.field, c.A) ||
        !questionRule(c.field, c.A, c.s) || !minusRule(c.field, c.A))
        return Verdict::Refuse;
    return c.A.size() > TextBoxHookCtrl::kIdentifierLength ? Verdict::Cut : Verdict::Accept;
}

bool IsPrefixOfWord(const QString& A, const QString& word) {
    // The match ignores case, and the text may not be longer than the word: "TR" starts "true",
    // "truer" does not.
    return A.size() <= word.size() && word.startsWith(A, Qt::CaseInsensitive);
}

// The first character picks the one word the text may begin. "-" passes as a start of "-1", while
// "01" is refused for being longer than "0".
bool IsBooleanText(const QString& A) {
    if (A.isEmpty())
        return false;
    switch (A[0].toLower().unicode()) {
    case u'f':
        return IsPrefixOfWord(A, QStringLiteral("false"));
    case u't':
        return IsPrefixOfWord(A, QStringLiteral("true"));
    case u'-':
        return IsPrefixOfWord(A, QStringLiteral("-1"));
    case u'0':
        return IsPrefixOfWord(A, QStringLiteral("0"));
    default:
        return false;
    }
}

// Object fields take only a start of "Nothing".
bool IsNothingText(const QString& A) {
    return !A.isEmpty() && IsPrefixOfWord(A, QStringLiteral("nothing"));
}

bool IsVariantDefaultText(const Context& c) {
    const QString& A = c.A;
    if (A.isEmpty())
        return false;
    if (IsNumericText(c))
        return true;
    // One letter cannot tell "null" from "nothing", so the words are tried from two characters on;
    // the second letter sends "nu" to "null" and anything else after "n" to "nothing".
    if (A.size() >= 2) {
        const QChar first = A[0].toLower();
        const QChar second = A[1].toLower();
        if (first == u'e' && IsPrefixOfWord(A, QStringLiteral("empty")))
            return true;
        if (first == u'n' && second == u'u' && IsPrefixOfWord(A, QStringLiteral("null")))
            return true;
        if (first == u'n' && second != u'u' && IsPrefixOfWord(A, QStringLiteral("nothing")))
            return true;
    }
    if (IsBooleanText(A))
        return true;
    // The key decides; a whole-text check has none and lets the text stand, as typing it would.
    if (c.key == u'.')
        return separatorRule(c.field, A);
    if (c.key == u'+')
        return plusRule(c.field, A);
    if (c.key == u'-')
        return minusRule(c.field, A);
    return true;
}

Verdict verdictOf(bool accepted) {
    return accepted ? Verdict::Accept : Verdict::Refuse;
}

// The placeholder kind accepts letters unchecked; only the plain identifier kind runs the full
// identifier check.
Verdict letterRule(const Context& c) {
    const int32_t kind = c.field.TypeOfText;
    if (c.A.isEmpty())
        return Verdict::Refuse;
    if (isGeneric(kind) || kind == -2)
        return Verdict::Accept;
    if (kind == -1)
        return IsIdentifierText(c);
    // A date takes only the letters of AM and PM, judged by the key alone.
    if (kind == 7)
        return verdictOf(isDateLetter(c.key));
    if (kind == 9)
        return verdictOf(IsNothingText(c.A));
    if (kind == 11)
        return verdictOf(IsBooleanText(c.A));
    if (kind == 12)
        return verdictOf(IsVariantDefaultText(c));
    return Verdict::Refuse;
}

// Object (9) and any kind not listed here refuse digits.
Verdict digitRule(const Context& c) {
    const int32_t kind = c.field.TypeOfText;
    if (c.A.isEmpty())
        return Verdict::Refuse;
    if (isGeneric(kind) || kind == 7)
        return Verdict::Accept;
    if (isIdentifier(kind))
        return IsIdentifierText(c);
    if (isNumeric(kind) || kind == 12)
        return verdictOf(IsNumericText(c));
    if (kind == 11)
        return verdictOf(IsBooleanText(c.A));
    return Verdict::Refuse;
}

} // namespace

int32_t TextBoxHookCtrl::NormaliseTypeOfText(int32_t nType) {
    if (nType == 10 || (nType >= 13 && nType <= 16) || nType < -2 || nType > 17)
        return 12;
    return nType;
}

QString TextBoxHookCtrl::TextAfterInsert(const QString& sText, int32_t nCaret, const QString& sKey,
                                         bool bOverWrite) {
    // The caret is clamped into the text, so a caret past the end appends the key.
    const qsizetype s = qBound(qsizetype(0), qsizetype(nCaret), sText.size());
    // Overwrite replaces as many characters after the caret as the key has: "abc" with "X" at
    // caret 1 gives "aXc", where inserting gives "aXbc". At the end of the text it inserts.
    if (bOverWrite && nCaret < sText.size())
        return sText.left(s) + sKey + sText.mid(s + sKey.size());
    return sText.left(s) + sKey + sText.mid(s);
}

TextBoxHookCtrl::Verdict TextBoxHookCtrl::FilterKeyAscii(const Field& field, const QString& sText,
                                                         int32_t nCaret, QChar cKey) {
    const QString A = TextAfterInsert(sText, nCaret, QString(cKey), field.OverWrite);
    const Context c{field, sText, A, nCaret, cKey};
    if (isAsciiLetter(cKey))
        return letterRule(c);
    if (isAsciiDigit(cKey))
        return digitRule(c);
    // Control characters, such as Backspace (8), pass without any rule.
    if (cKey.unicode() < 32)
        return Verdict::Accept;
    switch (cKey.unicode()) {
    case u'-':
        return verdictOf(minusRule(field, A));
    case u'+':
        return verdictOf(plusRule(field, A));
    case u'.':
        return verdictOf(separatorRule(field, A));
    case u'_':
        return verdictOf(underscoreRule(field, A));
    case u'?':
        return verdictOf(questionRule(field, A, nCaret));
    default:
        // Any other character: '#', '$', '%' and the apostrophe pass for every kind, and '/', ':'
        // and space pass for a date; everything else is refused.
        return verdictOf(isAlwaysAccepted(cKey) || (field.TypeOfText == 7 && isDateMark(cKey)));
    }
}

TextBoxHookCtrl::Verdict TextBoxHookCtrl::CheckWholeText(const Field& field, const QString& sText,
                                                         int32_t nCaret) {
    // T and A are the same text and the key is null, so each punctuation rule judges the text
    // itself.
    const Context c{field, sText, sText, nCaret, QChar()};
    const int32_t kind = field.TypeOfText;
    if (isIdentifier(kind))
        return IsIdentifierText(c);
    if (isNumeric(kind))
        return verdictOf(IsNumericText(c));
    if (kind == 7)
        return Verdict::Accept;
    if (kind == 11)
        return verdictOf(IsBooleanText(sText));
    if (kind == 12)
        return verdictOf(IsVariantDefaultText(c));
    // The String kinds and Object are judged as if a letter had been typed: Object must begin
    // "nothing", and the String kinds pass any text that is not empty.
    return letterRule(c);
}
