#include "addin/codetext/modVexlaneUtility.h"

#include <QStringView>

#include <algorithm>
#include <utility>

namespace modVexlaneUtility {

namespace {

// The platform's Trim: blanks only, tabs and other white space stay.
QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

bool IsNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A word after which a statement begins: Then or Else, or the line number that opens a line.
bool IsStatementLead(QStringView word, bool bFirstWord) {
    if (word.compare(u"Then", Qt::CaseInsensitive) == 0 || word.compare(u"Else", Qt::CaseInsensitive) == 0)
        return true;
    return bFirstWord &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A keyword that is a whole statement before a colon, where a name would be a label.
bool IsStatementKeyword(QStringView word) {
    for (const char16_t* keyword :
         {u"Do", u"Else", u"End", u"Loop", u"Next", u"Rem", u"Resume", u"Return", u"Stop", u"Wend"}) {
        if (word.compare(QStringView(keyword), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The last statement of a line's code that holds any, as its offset and length in the code, blanks
// around it left out; empty where the code holds none. The statements are read forwards, as the code's
// length is, so that a quote opens a string literal before it closes one.
std::pair<qsizetype, qsizetype> LastStatement(QStringView sCode) {
    std::pair<qsizetype, qsizetype> last{0, 0};
    for (qsizetype start = 0; start <= sCode.size();) {
        const qsizetype end = StatementEnd(sCode, start);
        qsizetype first = start;
        qsizetype after = end;
        while (first < after && sCode[first].isSpace())
            ++first;
        while (after > first && sCode[after - 1].isSpace())
            --after;
        if (after > first)
            last = {first, after - first};
        start = end + 1;
    }
    return last;
}

// Where the kind's word of a statement "End Sub", "End Function" or "End Property" (in any case, with
// blanks or tabs between the words) begins in it; nothing for any other statement.
std::optional<qsizetype> EndOfProcedureKind(QStringView sStatement) {
    if (!sStatement.startsWith(u"End", Qt::CaseInsensitive) || sStatement.size() < 4 ||
        !sStatement[3].isSpace())
        return std::nullopt;
    qsizetype kind = 4;
    while (kind < sStatement.size() && sStatement[kind].isSpace())
        ++kind;
    for (const char16_t* word : {u"Sub", u"Function", u"Property"}) {
        if (sStatement.sliced(kind).compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

// Whether the line holds "End" in any case, read a unit at a time: every line a procedure's marker is
// looked for in is asked, the long head lines too. No character outside ASCII folds to one of these
// letters, so the ASCII fold answers as the case-blind comparison does.
bool HoldsEnd(QStringView sLine) {
    const auto folded = [](QChar c) { return char16_t(c.unicode() | 0x20); };
    for (qsizetype i = 2; i < sLine.size(); ++i) {
        if (folded(sLine[i]) == u'd' && folded(sLine[i - 1]) == u'n' && folded(sLine[i - 2]) == u'e')
            return true;
    }
    return false;
}

} // namespace

int32_t SplitText(const QString& sText, const QString& sDelimiter, QStringList& sParts, bool bTrim) {
    const QString text = bTrim ? TrimBlanks(sText) : sText;
    sParts.clear();
    qsizetype start = 0;
    if (!sDelimiter.isEmpty()) {
        for (qsizetype at = text.indexOf(sDelimiter, start, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(sDelimiter, start, Qt::CaseInsensitive)) {
            QString part = TrimBlanks(text.mid(start, at - start));
            if (!part.isEmpty())
                sParts.append(part);
            start = at + sDelimiter.size();
        }
    }
    sParts.append(text.mid(start));
    return int32_t(sParts.size());
}

qsizetype ClosingParenthesis(QStringView sLine, qsizetype nOpen) {
    int32_t depth = 0;
    bool inString = false;
    for (qsizetype i = nOpen; i < sLine.size(); ++i) {
        const QChar c = sLine[i];
        if (c == u'"')
            inString = !inString;
        else if (inString)
            continue;
        else if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i;
    }
    return -1;
}

qsizetype LineLabelLength(QStringView sCode) {
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype at = 0;
    while (at < sCode.size() && sCode[at].isSpace())
        ++at;
    const qsizetype start = at;
    if (at < sCode.size() && isDigit(sCode[at])) {
        while (at < sCode.size() && isDigit(sCode[at]))
            ++at;
        if (at < sCode.size() && sCode[at] == u':')
            return at + 1;
        return at == sCode.size() || sCode[at].isSpace() ? at : 0;
    }
    if (at == sCode.size() || !sCode[at].isLetter())
        return 0;
    while (at < sCode.size() && IsNameCharacter(sCode[at]))
        ++at;
    if (at == sCode.size() || sCode[at] != u':' || IsStatementKeyword(sCode.sliced(start, at - start)))
        return 0;
    return at + 1;
}

qsizetype DateLiteralEnd(QStringView sCode, qsizetype nAt) {
    if (sCode[nAt] != u'#')
        return -1;
    qsizetype before = nAt;
    while (before > 0 && sCode[before - 1].isSpace())
        --before;
    if (before == 0 || sCode[before - 1] != u'=')
        return -1;
    const qsizetype close = sCode.indexOf(u'#', nAt + 1);
    return close < 0 ? -1 : close + 1;
}

qsizetype StatementEnd(QStringView sCode, qsizetype nFrom) {
    bool inString = false;
    for (qsizetype i = nFrom; i < sCode.size(); ++i) {
        const QChar c = sCode[i];
        if (c == u'"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == u':') {
            return i;
        } else if (c == u'#') {
            // The colons of a time are the date literal's own.
            if (const qsizetype end = DateLiteralEnd(sCode, i); end > 0)
                i = end - 1;
        }
    }
    return sCode.size();
}

std::optional<ProcedureEnd> FindProcedureEnd(QStringView sLine) {
    // Most lines hold no End at all, and are answered without reading their statements.
    if (!HoldsEnd(sLine))
        return std::nullopt;
    const QStringView code = sLine.first(CodeLength(sLine));
    const qsizetype label = LineLabelLength(code);
    const auto [start, length] = LastStatement(code.sliced(label));
    const auto kind = EndOfProcedureKind(code.sliced(label + start, length));
    if (!kind)
        return std::nullopt;
    return ProcedureEnd{label + start, label + start + *kind, label + start + length};
}

bool IsProcedureEnd(QStringView sLine) {
    return FindProcedureEnd(sLine).has_value();
}

qsizetype CodeLength(QStringView sLine) {
    bool inString = false;
    // Only blanks since the line began, a line number, a colon parting two statements, or a Then or an
    // Else: a Rem here begins a comment.
    bool statementStart = true;
    bool firstWord = true;
    for (qsizetype i = 0; i < sLine.size(); ++i) {
        const QChar c = sLine[i];
        if (c == u'"') {
            inString = !inString;
            statementStart = firstWord = false;
        } else if (inString || c == u' ' || c == u'\t') {
            continue;
        } else if (c == u'\'') {
            return i;
        } else if (c == u':') {
            statementStart = true;
            firstWord = false;
        } else if (IsNameCharacter(c)) {
            qsizetype end = i + 1;
            while (end < sLine.size() && IsNameCharacter(sLine[end]))
                ++end;
            const QStringView word = sLine.sliced(i, end - i);
            if (statementStart && word.compare(u"Rem", Qt::CaseInsensitive) == 0)
                return i;
            statementStart = IsStatementLead(word, firstWord);
            firstWord = false;
            i = end - 1;
        } else {
            statementStart = firstWord = false;
        }
    }
    return sLine.size();
}

QString ReplaceText(const QString& sText, const QString& sFind, const QString& sReplace) {
    QString text = sText;
    if (sFind.isEmpty())
        return text;
    for (qsizetype at = text.indexOf(sFind, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(sFind, at + sReplace.size(), Qt::CaseInsensitive))
        text.replace(at, sFind.size(), sReplace);
    return text;
}

int32_t InStrRevText(int32_t nStart, const QString& sText, const QString& sFind) {
    const qsizetype length = sText.size();
    const qsizetype from = nStart > 0 && nStart <= length ? nStart : length;
    for (qsizetype position = from; position >= 1; --position) {
        const qsizetype rest = length - position + 1;
        if (rest >= sFind.size() &&
            QStringView(sText).sliced(position - 1, sFind.size()).compare(sFind, Qt::CaseInsensitive) == 0)
            return int32_t(position);
    }
    return 0;
}

QString StripTypeMarks(const QString& sText) {
    // Most texts hold no mark and no blank at either end, and come back as they are.
    if (!sText.isEmpty() && sText.front() != u' ' && sText.back() != u' ' &&
        std::none_of(sText.begin(), sText.end(), [](QChar c) { return c == u'*' || c == u'?' || c == u'('; }))
        return sText;
    QString text = TrimBlanks(sText);
    text.remove(u'*');
    text.remove(u'?');
    text.remove(QStringLiteral("()"));
    return TrimBlanks(text);
}

QString DecorateTypeName(const QString& sName, const QString& sType, int16_t nArray) {
    QString name = TrimBlanks(sName);
    if (name.isEmpty())
        return name;
    bool asArray = nArray > 0;
    if (name.contains(QStringLiteral("()"))) {
        name.remove(QStringLiteral("()"));
        asArray = true;
    }
    if (name.contains(u'?')) {
        name.remove(u'?');
        return name + (asArray ? QStringLiteral("()?") : QStringLiteral("?"));
    }
    if (asArray)
        name += QStringLiteral("()");
    if (!sType.isEmpty())
        name += QStringLiteral(" As ") + sType;
    return name;
}

} // namespace modVexlaneUtility
