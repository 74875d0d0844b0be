#include "addin/codetext/modVexlaneUtility.h"

#include <QStringView>

#include <algorithm>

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

// The last statement of a line's code that holds any: statements part at the colons outside strings.
QStringView LastStatement(QStringView sCode) {
    bool inString = false;
    qsizetype end = sCode.size();
    for (qsizetype i = sCode.size() - 1; i >= -1; --i) {
        if (i >= 0 && sCode[i] == u'"')
            inString = !inString;
        if (i >= 0 && (inString || sCode[i] != u':'))
            continue;
        const QStringView statement = sCode.sliced(i + 1, end - i - 1).trimmed();
        if (!statement.isEmpty())
            return statement;
        end = i;
    }
    return {};
}

// Whether a statement is "End Sub", "End Function" or "End Property", in any case, with blanks or tabs
// between the words.
bool IsEndOfProcedure(QStringView sStatement) {
    if (!sStatement.startsWith(u"End", Qt::CaseInsensitive) || sStatement.size() < 4 ||
        !sStatement[3].isSpace())
        return false;
    const QStringView kind = sStatement.sliced(3).trimmed();
    for (const char16_t* word : {u"Sub", u"Function", u"Property"}) {
        if (kind.compare(QStringView(word), Qt::CaseInsensitive) == 0)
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

bool IsProcedureEnd(QStringView sCode) {
    const QStringView code = sCode.first(CodeLength(sCode));
    return IsEndOfProcedure(LastStatement(code.sliced(LineLabelLength(code))));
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
