/*
 * Holds the helper steps that the list templates share. They write the procedure start, look up
 * the Item member's type code and declare the error flag only where it is needed. Each step
 * appends rows through CodeRows::Emit, which fills the {Name} placeholders in its rows from the
 * pairs passed.
 */
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "addin/sort/modVexlane.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;

namespace {

// clang-format off
constexpr CodeRow kProcedureStart[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
};

constexpr CodeRow kErrorFlagDeclaration[] = {
    {0, "Dim bVBError As Boolean"},
};
// clang-format on

} // namespace

// The empty first row separates the new procedure from the text already written above it.
void VXmodListCode::WriteProcedureStart(const VXMember& oVXMember, VXCodeLines& oCodeLines,
                                        int32_t nGetLetSet) {
    CodeRows::Emit(oCodeLines, kProcedureStart,
                   {{"Decl", oVXMember.ProcedureDeclaration(nGetLetSet)},
                    {"Marker", modVXCode::MemberMarkerLine(oVXMember)}});
}

vb::Variant VXmodListCode::ItemTypeCode(VXComponent& oVXComponent, const QString& sProcedure) {
    std::shared_ptr<VXMember> item;
    // ItemFn can fail by returning False or by leaving item null, and both cases raise 28500
    // naming sProcedure. Add looks up the type code before its first row, so this error leaves
    // nothing half written.
    if (!oVXComponent.ItemFn(vb::Variant(QStringLiteral("Item")), item) || !item)
        throw vb::ObjectError(28500, sProcedure,
                              modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = Item")));
    // The return type code is handed on as a 32-bit integer Variant, which the store and read-back
    // line builders receive.
    return vb::Variant(static_cast<int32_t>(item->ReturnTypeCode()));
}

void VXmodListCode::WriteErrorFlagDeclaration(const VXMember& oVXMember, VXCodeLines& oCodeLines) {
    // This is a case-insensitive substring test over the argument text, so an argument such as
    // "ByVal bvbError As Boolean" also suppresses the local declaration.
    if (!oVXMember.ArgumentsEx().contains(QStringLiteral("bvbError"), Qt::CaseInsensitive))
        CodeRows::Emit(oCodeLines, kErrorFlagDeclaration);
}
