#include "addin/model/writing/VXModuleText.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "platform/runtime/Compare.h"

namespace VXModuleText {

std::optional<QString> MemberMarkerIn(const VBIDE::CodeModule& oCode, const QString& sName,
                                      VBIDE::ProcKind kind) {
    const VBIDE::Declaration* procedure = oCode.FindProcedure(sName, kind);
    if (!procedure)
        return std::nullopt;
    // The window is the procedure's extent, which its End closes earlier: the head's own last line
    // where the procedure stands on one line, or one of the lines below it.
    const QString marker = QLatin1String(modVXCode::kMemberMarkerText);
    for (int32_t i = procedure->line; i <= procedure->extentEnd; ++i) {
        const QString line = oCode.Lines(i, 1);
        if (vb::ContainsText(line, marker))
            return line;
        if (i >= procedure->lastLine && modVexlaneUtility::IsProcedureEnd(line))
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
