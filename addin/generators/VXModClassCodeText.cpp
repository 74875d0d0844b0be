/*
 * Appends a procedure's first two rows by filling kDeclaration: the member's declaration for the
 * given accessor code, then its member marker line.
 */
#include "addin/generators/VXModClassCodeText.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/modVXCodeComponent.h"

namespace VXModClassCodeText {

void EmitDeclaration(VXCodeLines& oCodeLines, const VXMember& oVXMember, int32_t nGetLetSet) {
    CodeRows::Emit(oCodeLines, kDeclaration,
                   {{"Decl", oVXMember.ProcedureDeclaration(nGetLetSet)},
                    {"Marker", modVXCode::MemberMarkerLine(oVXMember)}});
}

} // namespace VXModClassCodeText
