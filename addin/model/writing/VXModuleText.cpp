#include "addin/model/writing/VXModuleText.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "platform/runtime/Compare.h"

namespace VXModuleText {

namespace {

// Whether a line ends a procedure. A line that holds no "End" followed by a blank or a tab holds no End,
// and is passed over at once.
bool EndsProcedure(const QString& sLine) {
    return (vb::ContainsText(sLine, QLatin1String("End ")) ||
            vb::ContainsText(sLine, QLatin1String("End\t"))) &&
           modVexlaneUtility::IsProcedureEnd(sLine);
}

} // namespace

std::optional<QString> MemberMarkerIn(const VBIDE::CodeModule& oCode, const QString& sName,
                                      VBIDE::ProcKind kind) {
    const VBIDE::Declaration* procedure = oCode.FindProcedure(sName, kind);
    if (!procedure)
        return std::nullopt;
    const int32_t first = procedure->line;
    const int32_t count = procedure->extentEnd - procedure->startLine + 1;
    const int32_t last = std::min(first + count, oCode.CountOfLines());
    const QString marker = QLatin1String(modVXCode::kMemberMarkerText);
    for (int32_t i = first; i <= last; ++i) {
        const QString line = oCode.Lines(i, 1);
        if (vb::ContainsText(line, marker))
            return line;
        if (i > first && EndsProcedure(line))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ProcedureBody> OwnProcedureBody(const VBIDE::CodeModule& oCode, const QString& sName,
                                              VBIDE::ProcKind kind) {
    const VBIDE::Declaration* procedure = oCode.FindProcedure(sName, kind);
    if (!procedure || modVexlaneUtility::IsProcedureEnd(oCode.Lines(procedure->lastLine, 1)))
        return std::nullopt;
    const ProcedureBody body{procedure->lastLine + 1, procedure->extentEnd};
    const auto marker = MemberMarkerIn(oCode, sName, kind);
    if (!marker || !modVXCode::ParseMemberMarker(*marker))
        return std::nullopt;
    return body;
}

} // namespace VXModuleText
