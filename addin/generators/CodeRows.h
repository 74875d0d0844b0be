#pragma once
// Generated text is data: fixed runs of lines are tables of rows (tabs of indent, text with {Name}
// placeholders), expanded with named values and written through one writer. Conditions live in the
// code that picks the tables; the tables hold only text.
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

class VXCodeLines;
namespace vb {
class ILineTarget;
}

namespace CodeRows {

struct CodeRow {
    int32_t indent; // tab characters before the text
    std::string_view text;
};

// A placeholder's value. Values are inserted as they are and never scanned again, so user text
// cannot act as a template.
struct Value {
    std::string_view name;
    QString text;
};
using Values = std::initializer_list<Value>;

// The row's text with every {Name} replaced. An unknown or unclosed placeholder is a fault of the
// table, not of the input, and throws std::logic_error.
QString Expand(std::string_view text, Values values);

// Appends each row (indent + extra tabs) to the end of `lines`.
void Emit(VXCodeLines& lines, std::span<const CodeRow> rows, Values values = {}, int32_t extraIndent = 0);

// Writes rows one line at a time into a line target, from line `Line` on; returns the next free line.
int32_t Insert(vb::ILineTarget& target, int32_t Line, std::span<const CodeRow> rows, Values values = {},
               int32_t extraIndent = 0);

// The text of a line as pTxt writes it: `nTabs` tab characters, then the line.
QString Indented(int32_t nTabs, const QString& sLine);

// Writes a section's start line on construction and its end line on destruction, so no path through
// a writer can leave a start marker without its end.
class SectionGuard {
public:
    SectionGuard(VXCodeLines& lines, int32_t startIndent, QString startLine, int32_t endIndent, QString endLine);
    ~SectionGuard();
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;

private:
    VXCodeLines& lines_;
    int32_t endIndent_;
    QString endLine_;
};

} // namespace CodeRows
