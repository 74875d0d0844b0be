#pragma once
// Names as the environment compares them, without regard to case, as keys of hashed lookups: names
// that compare equal hash equally, and nothing is folded into a new string first.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace VBIDE {

// A code unit as the comparison without regard to case sees it. The units of a surrogate pair all
// count as one value, since the comparison folds a pair as a whole.
inline char16_t FoldedUnit(QChar c) {
    const char16_t unit = c.unicode();
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    if (c.isSurrogate())
        return 0xD800;
    return c.toCaseFolded().unicode();
}

// A surrogate pair is hashed by its code point, folded as the comparison folds it: a folder of names
// made of characters above U+FFFF would otherwise hash alike and make its lookups quadratic. A lone
// surrogate is compared as it stands, and hashed so.
struct NameHash {
    size_t operator()(const QString& name) const noexcept {
        uint64_t hash = 14695981039346656037ull;
        const qsizetype size = name.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = name[i];
            char32_t value = c.unicode();
            if (c.isHighSurrogate() && i + 1 < size && name[i + 1].isLowSurrogate())
                value = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[++i]));
            else if (!c.isSurrogate())
                value = FoldedUnit(c);
            hash ^= value;
            hash *= 1099511628211ull;
        }
        return static_cast<size_t>(hash);
    }
};

struct NameEqual {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};

} // namespace VBIDE
