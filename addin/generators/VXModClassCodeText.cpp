#include "addin/generators/VXModClassCodeText.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/modVXCodeComponent.h"
#include "addin/model/VXMember.h"

namespace VXModClassCodeText {

void EmitDeclaration(VXCodeLines& oCodeLines, const VXMember& oVXMember, int32_t nGetLetSet) {
    CodeRows::Emit(oCodeLines, kDeclaration,
                   {{"Decl", oVXMember.ProcedureDeclaration(nGetLetSet)},
                    {"Marker", modVXCode::MemberMarkerLine(oVXMember)}});
}

} // namespace VXModClassCodeText
