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

namespace vb {
class ILineTarget;
}

namespace CodeRows {

// Where generated lines are appended one below the other: the add-in's code buffer.
class ICodeSink {
public:
    virtual ~ICodeSink() = default;
    // Appends nTabs tab characters (none for 0 or less) and sLine as the last line.
    virtual void pTxt(int32_t nTabs, const QString& sLine) = 0;
};

// Indents of generated class text count tab characters; the support module's text, which is
// indented with blanks, has a row type of its own so the two cannot be mixed up.
struct CodeRow {
    int32_t tabs;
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
void Emit(ICodeSink& lines, std::span<const CodeRow> rows, Values values = {}, int32_t extraIndent = 0);

// Writes rows one line at a time into a line target, from line `Line` on; returns the next free line.
int32_t Insert(vb::ILineTarget& target, int32_t Line, std::span<const CodeRow> rows, Values values = {},
               int32_t extraIndent = 0);

// The text of a line as pTxt writes it: `nTabs` tab characters, then the line.
QString Indented(int32_t nTabs, const QString& sLine);

// Writes a section's start line on construction and its end line on destruction, so no path through
// a writer can leave a start marker without its end. When the section is left by an error, that error
// is the one reported and a failing end line adds nothing to it; otherwise a failing end line is
// reported from the destructor.
class SectionGuard {
public:
    SectionGuard(ICodeSink& lines, int32_t startIndent, QString startLine, int32_t endIndent, QString endLine);
    ~SectionGuard() noexcept(false);
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;

private:
    ICodeSink& lines_;
    int32_t endIndent_;
    int uncaught_;
    QString endLine_;
};

} // namespace CodeRows
