#include "addin/model/writing/VXModuleText.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "platform/runtime/Compare.h"

namespace VXModuleText {

std::optional<ProcedureBody> OwnProcedureBody(const VBIDE::CodeModule& oCode, const QString& sName,
                                              VBIDE::ProcKind kind) {
    const VBIDE::Declaration* procedure = oCode.FindProcedure(sName, kind);
    if (!procedure || modVexlaneUtility::IsProcedureEnd(oCode.Lines(procedure->lastLine, 1)))
        return std::nullopt;
    const ProcedureBody body{procedure->lastLine + 1, procedure->extentEnd};
    const QString marker = QLatin1String(modVXCode::kMemberMarkerText);
    for (int32_t line = body.first; line <= body.last; ++line) {
        const QString text = oCode.Lines(line, 1);
        if (vb::ContainsText(text, marker))
            return modVXCode::ParseMemberMarker(text) ? std::optional(body) : std::nullopt;
        if (modVexlaneUtility::IsProcedureEnd(text))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace VXModuleText
