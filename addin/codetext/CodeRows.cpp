/*
 * Expands rows of template text by replacing {Name} placeholders with the supplied values. The
 * results are either appended to a code sink (Emit) or inserted at a line position in a line
 * target (Insert). Emit writes a line's tabs first and expands into the same buffer, while Insert
 * expands and indents separately. SectionGuard writes a start line when it is built and its end
 * line when it is destroyed, and counts uncaught exceptions to tell a normal exit from an
 * unwinding one.
 */
#include "addin/codetext/CodeRows.h"

#include "platform/runtime/LineTarget.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace CodeRows {

namespace {

// Appends table text. Most rows are plain ASCII, which goes in without a converted copy.
void AppendText(QString& out, std::string_view text) {
    // Bytes below 0x80 mean the same in Latin-1 and UTF-8, so the cheaper Latin-1 view gives
    // identical text.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        out += QLatin1String(text.data(), qsizetype(text.size()));
    else
        out += QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void ExpandInto(QString& out, std::string_view text, Values values) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('{', pos);
        if (open == std::string_view::npos) {
            AppendText(out, text.substr(pos));
            break;
        }
        AppendText(out, text.substr(pos, open - pos));
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos)
            throw std::logic_error("unclosed placeholder in code row: " + std::string(text));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // The loop does not stop at the first match, so if two values share a name the later one
        // is used.
        const Value* found = nullptr;
        for (const Value& value : values)
            if (value.name == name)
                found = &value;
        if (!found)
            throw std::logic_error("unknown placeholder {" + std::string(name) + "} in code row: " + std::string(text));
        out += found->text;
        // For "a{N}b" with N = "7": "a" is appended, the braces are found at 1 and 3, "7" is
        // appended, pos becomes 4, and the remaining "b" is appended.
        pos = close + 1;
    }
}

} // namespace

QString Expand(std::string_view text, Values values) {
    QString out;
    out.reserve(qsizetype(text.size()) + 16);
    ExpandInto(out, text, values);
    return out;
}

QString Indented(int32_t nTabs, const QString& sLine) {
    if (nTabs <= 0)
        return sLine;
    return QString(nTabs, QLatin1Char('\t')) + sLine;
}

void Emit(ICodeSink& lines, std::span<const CodeRow> rows, Values values, int32_t extraIndent) {
    // The row is expanded behind its tabs, so the sink takes the line as it is instead of copying it
    // once more to indent it.
    for (const CodeRow& row : rows) {
        // A negative sum is clamped to zero tabs; for example, row tabs 1 with extraIndent -3
        // gives no indent.
        const qsizetype tabs = std::max(row.tabs + extraIndent, 0);
        QString line;
        line.reserve(tabs + qsizetype(row.text.size()) + 16);
        line.resize(tabs, u'\t');
        ExpandInto(line, row.text, values);
        lines.pTxt(0, line);
    }
}

int32_t Insert(vb::ILineTarget& target, int32_t Line, std::span<const CodeRow> rows, Values values,
               int32_t extraIndent) {
    // Each row takes the next line number, so the rows land in order and the returned value is
    // Line plus the row count.
    for (const CodeRow& row : rows)
        target.InsertLines(Line++, Indented(row.tabs + extraIndent, Expand(row.text, values)));
    return Line;
}

SectionGuard::SectionGuard(ICodeSink& lines, int32_t startIndent, QString startLine, int32_t endIndent,
                           QString endLine)
    : lines_(lines), endIndent_(endIndent), uncaught_(std::uncaught_exceptions()),
      endLine_(std::move(endLine)) {
    lines_.pTxt(startIndent, startLine);
}

SectionGuard::~SectionGuard() noexcept(false) {
    // Equal counts mean the guard is not being destroyed during unwinding, so a throwing pTxt may
    // leave the destructor, which noexcept(false) permits.
    if (std::uncaught_exceptions() == uncaught_) {
        lines_.pTxt(endIndent_, endLine_);
        return;
    }
    try {
        lines_.pTxt(endIndent_, endLine_);
    } catch (...) {
        // The error that is already leaving the section is the one the caller must see.
    }
}

} // namespace CodeRows
