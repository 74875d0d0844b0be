/*
 * Implements the platform's two string comparisons on top of Qt's compare, indexOf and contains.
 * StrComp and InStr pick case-sensitive or case-insensitive matching from the CompareMethod.
 * ContainsText first checks each start position by its folded first character and compares the
 * whole slice only where that matches. A text holding surrogates is passed whole to
 * QString::contains, since folded works on single code units.
 */
#include "platform/runtime/Compare.h"

#include <algorithm>

namespace vb {

int32_t StrComp(const QString& first, const QString& second, CompareMethod mode) {
    const int result = mode == CompareMethod::Binary ? first.compare(second, Qt::CaseSensitive)
                                                     : first.compare(second, Qt::CaseInsensitive);
    // QString::compare gives any negative or positive int, so it is clamped to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int32_t InStr(int32_t start, const QString& text, const QString& find, CompareMethod mode) {
    // A start below 1 counts as 1. One past the end is still valid, so with text "abc" and an
    // empty find, start 4 gives 4 while start 5 gives 0.
    if (start < 1)
        start = 1;
    if (start > text.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    const auto cs = mode == CompareMethod::Binary ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // indexOf is 0-based: start - 1 goes in and at + 1 comes out.
    const qsizetype at = text.indexOf(find, start - 1, cs);
    return at < 0 ? 0 : int32_t(at + 1);
}

namespace {

// A character as the comparison without regard to case folds it, for characters outside surrogate
// pairs (whose halves it folds together).
char16_t folded(QChar c) {
    const char16_t unit = c.unicode();
    // ASCII letters are folded directly, without asking Qt.
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    return c.toCaseFolded().unicode();
}

bool hasSurrogate(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

template <class Find> bool containsText(QStringView text, Find find) {
    if (find.isEmpty())
        return true;
    if (find.size() > text.size())
        return false;
    if (hasSurrogate(text))
        return text.contains(find, Qt::CaseInsensitive);
    const char16_t first = folded(find.front());
    const qsizetype last = text.size() - find.size();
    for (qsizetype at = 0; at <= last; ++at) {
        if (folded(text[at]) == first && text.sliced(at, find.size()).compare(find, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool ContainsText(QStringView text, QStringView find) {
    if (hasSurrogate(find))
        return text.contains(find, Qt::CaseInsensitive);
    return containsText(text, find);
}

// A Latin-1 find cannot hold surrogates, so only the text is checked, inside containsText.
bool ContainsText(QStringView text, QLatin1String find) {
    return containsText(text, find);
}

} // namespace vb
