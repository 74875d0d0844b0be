#pragma once
// Attribute lines of module files: "Attribute VB_Name = ..." for the module and
// "Attribute Member.VB_Description = ..." for its members, as the environment reads and writes them.
#include <QString>
#include <optional>
#include <vector>

namespace VBIDE {

struct AttributeLine {
    QString target; // the member a member attribute belongs to, without brackets; empty for the module
    QString key;    // "VB_Description", "VB_ProcData.VB_Invoke_Property", ...
    QString value;  // the value with its quotes removed and doubled quotes made single
    bool quoted = false;
    // A quoted value whose line ends before its closing quote: an earlier writer put a line break into
    // the text, and the rest of it stands on the next line of the file.
    bool cut = false;
};

// Whether a line of a module file is an attribute line (the keyword at column 1).
bool IsAttributeLine(const QString& line);

std::optional<AttributeLine> ParseAttributeLine(const QString& line);

// A value as written after the "=": a quoted text with its quotes doubled, on one line: a line
// break (CR LF, CR or LF) becomes a space, since an attribute's text cannot go on to the next line.
QString QuoteAttributeText(const QString& text);

// "Attribute Target.Key = Value", or "Attribute Key = Value" when the target is empty. Targets that
// are no plain identifier are written in brackets.
QString FormatAttributeLine(const QString& target, const QString& key, const QString& valueAsWritten);

// The module attributes (the lines after the header) as the environment writes them: a value is
// replaced in place when its line exists, else its line is added at its place in the environment's
// order; an empty optional removes the line. Nothing changes when the value is already so (a cut
// line is rewritten).
// Returns whether a line changed.
bool SetModuleAttribute(std::vector<QString>& lines, const QString& key,
                        const std::optional<QString>& valueAsWritten);
std::optional<AttributeLine> FindModuleAttribute(const std::vector<QString>& lines, const QString& key);

} // namespace VBIDE
