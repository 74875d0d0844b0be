#pragma once
// The two ways the model works on a class module's text besides reading single lines: finding the
// first line that holds a text, and appending generated lines after the last line.
#include "addin/model/VXCodeLines.h"
#include "platform/ide/CodeModule.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace VXModuleText {

// The first line at or after nFrom that holds sText (any case), or nothing.
inline std::optional<int32_t> FindLine(const VBIDE::CodeModule& oCode, const QString& sText, int32_t nFrom,
                                       bool bWholeWord) {
    int32_t startLine = nFrom;
    int32_t startColumn = 1;
    int32_t endLine = oCode.CountOfLines();
    int32_t endColumn = 1;
    if (nFrom > oCode.CountOfLines() ||
        !oCode.Find(sText, startLine, startColumn, endLine, endColumn, bWholeWord, false, false))
        return std::nullopt;
    return startLine;
}

inline void AppendLines(VBIDE::CodeModule& oCode, const VXCodeLines& oLines) {
    if (oLines.Count() > 0)
        oCode.InsertLines(oCode.CountOfLines() + 1, oLines.ClassCodeText());
}

} // namespace VXModuleText
