#include "platform/runtime/Compare.h"

namespace vb {

int32_t StrComp(const QString& first, const QString& second, CompareMethod mode) {
    const int result = mode == CompareMethod::Binary ? first.compare(second, Qt::CaseSensitive)
                                                     : first.compare(second, Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int32_t InStr(int32_t start, const QString& text, const QString& find, CompareMethod mode) {
    if (start < 1)
        start = 1;
    if (start > text.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    const auto cs = mode == CompareMethod::Binary ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype at = text.indexOf(find, start - 1, cs);
    return at < 0 ? 0 : int32_t(at + 1);
}

} // namespace vb
