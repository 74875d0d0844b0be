#pragma once
// The platform's two string comparisons. Every list and search of the system compares through here.
#include <QString>
#include <QStringView>
#include <cstdint>

namespace vb {

enum class CompareMethod : int32_t {
    Binary = 0, // by UTF-16 code unit
    Text = 1,   // without regard to case
};

// StrComp: -1, 0 or 1.
int32_t StrComp(const QString& first, const QString& second, CompareMethod mode);

inline bool TextEqual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// InStr: the 1-based position of `find` in `text` from `start` (1-based), 0 when absent.
int32_t InStr(int32_t start, const QString& text, const QString& find, CompareMethod mode);

// Whether `text` holds `find` without regard to case, as QString::contains answers it. Only the
// places whose first character matches are compared, so a long search text costs no more than a
// short one.
bool ContainsText(QStringView text, QStringView find);
bool ContainsText(QStringView text, QLatin1String find);

} // namespace vb
