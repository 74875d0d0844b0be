/*
 * Writes the error-handling and standard-method text of a generated class into a VXCodeLines
 * buffer, each method appending rows in the order they must appear. RaiseError lays down the
 * DoRaiseError procedure, then DoVariantNull, then a SetClassMembersToNull procedure whose body
 * comes from the ClassMemberNull section. StdMethod, ClassName and Changed each write one
 * procedure. Its declaration and member marker come from EmitDeclaration, and its body comes from
 * the constant row tables, with {Name} and {RaiseError} filled in when they are emitted.
 * StdChanged routes Changed through WriteStdProperty, which decides which of the comment, Let and
 * Get pieces are written.
 */
#include "addin/generators/VXModClassCode.h"

#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXModClassCodeText.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"

using CodeRows::CodeRow;
using CodeRows::Emit;
using modVXCode::Section;
using namespace VXModClassCodeText;

namespace {

// clang-format off
constexpr CodeRow kDoRaiseError[] = {
    {0, ""},
    {0, kStarRule},
    {0,
     "'     Private Sub DoRaiseError(ByVal errNum As Long, Procedure As String, Optional ErrMsg As String)"},
    {0, "'     Centralised Error Handler used by various classes/modules"},
    {0, "'     Always included when class first written"},
    {0, kStarRule},
    {0, ""},
    {0, "Private Sub DoRaiseError(ByVal errNum As Long, Procedure As String, Optional ErrMsg As String)"},
    {1, "If IsMissing(ErrMsg) Then"},
    {2, "Err.Raise vbObjectError + errNum, Procedure$"},
    {1, "Else"},
    {2, "Err.Raise vbObjectError + errNum, Procedure$, ErrMsg"},
    {1, "End If"},
    {0, "End Sub"},
    {0, kStarRule},
    {0, "'General Routines used by Vexlane Classes"},
    {0, kStarRule},
    {0, ""},
};

// Only the opening of the procedure: RaiseError writes the section rows after it and then the End
// Sub line itself.
constexpr CodeRow kSetClassMembersToNullHead[] = {
    {0, ""},
    {0, "Private Sub SetClassMembersToNull()"},
    {0, "'Always included when class first written"},
    {0, "On Error Resume Next"},
};

constexpr CodeRow kDoVariantNull[] = {
    {0, ""},
    {0, "'Used to do zero variants"},
    {0, "Private Sub DoVariantNull(vValue As Variant)"},
    {1, "If IsObject(vValue) Then"},
    {2, "Set vValue = Nothing"},
    {1, "ElseIf VarType(vValue) = vbString Then"},
    {2, "vValue = vbNullString"},
    {1, "Else"},
    {2, "vValue = 0"},
    {1, "End If"},
    {0, "End Sub"},
};

constexpr CodeRow kErrorHandlerStart[] = {
    {0, "On Error GoTo errorHandler"},
};

// {Name} becomes the member name; the row starts with a quote, so the return assignment stays a
// comment for the user to complete.
constexpr CodeRow kFunctionExit[] = {
    {1, "'{Name} = "},
    {1, "Exit Function"},
};

// {RaiseError} is replaced by the line that StdMethod builds with modVXCode::RaiseErrorLine.
constexpr CodeRow kErrorHandler[] = {
    {0, "errorHandler:"},
    {1, "{RaiseError}"},
};

constexpr CodeRow kInterfaceFunctionEnd[] = {
    {0, "'"},
    {0, "End Function"},
};

// The error source the platform fills in is the project name; with the type name it gives the
// class's full name.
constexpr CodeRow kClassNameBody[] = {
    {0, "On Error Resume Next"},
    {1, "'Raise a dummy error"},
    {1, "Err.Raise 9999"},
    {1, "'the ClassName is in Err.Source"},
    {1, "{Name} = Err.Source & \".\" & TypeName(Me)"},
    {1, "Err.Clear"},
    {0, "End Function"},
};

constexpr CodeRow kChangedComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Changed"},
    {0, "'#  Specifies whether Object state has changed"},
    {0, "'#  Changed = False .. Not changed"},
    {0, "'#  Changed = True  .. data changed"},
    {0, kFrame},
};
// clang-format on

} // namespace

// Order matters here. The final End Sub closes the SetClassMembersToNull procedure opened by
// kSetClassMembersToNullHead, so it must come after the section rows, which WriteSection puts
// between the section's markers.
void VXModClassCode::RaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    Emit(oCodeLines, kDoRaiseError);
    VariantNull(oCodeLines);
    Emit(oCodeLines, kSetClassMembersToNullHead);
    WriteSection(oCodeLines, Section::ClassMemberNull, oVXComponent);
    oCodeLines.pTxt(0, QStringLiteral("End Sub"));
}

void VXModClassCode::VariantNull(VXCodeLines& oCodeLines) {
    Emit(oCodeLines, kDoVariantNull);
}

void VXModClassCode::StdMethod([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                               VXCodeLines& oCodeLines, bool bComment) {
    // In the comment pass a standard method writes nothing at all, so no comment block precedes
    // it.
    if (bComment)
        return;
    const QString name = oVXMember.MemberName();
    const bool bFunction = oVXMember.HasReturn();
    oCodeLines.pTxt(0, QString());
    EmitDeclaration(oCodeLines, oVXMember, 3);
    Emit(oCodeLines, kErrorHandlerStart);
    Emit(oCodeLines, kCodeHere);
    // HasReturn picks the shape. A function gets a commented return assignment, Exit Function and
    // End Function. A sub gets Exit Sub and End Sub. Either way the normal path leaves before
    // reaching the errorHandler label.
    if (bFunction)
        Emit(oCodeLines, kFunctionExit, {{"Name", name}});
    else
        oCodeLines.pTxt(1, QStringLiteral("Exit Sub"));
    // The error line is built from 28502 and the member name, with empty strings for the last two
    // arguments.
    Emit(oCodeLines, kErrorHandler,
         {{"RaiseError", modVXCode::RaiseErrorLine(QStringLiteral("28502"), name, QString(), QString())}});
    oCodeLines.pTxt(0, bFunction ? QStringLiteral("End Function") : QStringLiteral("End Sub"));
}

void VXModClassCode::ClassName(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) {
    oCodeLines.pTxt(0, QString());
    // The interface class gets a second empty line, the declaration and a bare body. A PropertyBag
    // class gets only the one empty line and no procedure. Any other class gets the dummy-error
    // body, whose last row is its own End Function.
    switch (oVXComponent.ClassType()) {
    case ClassType::IVXPropertyBag:
        oCodeLines.pTxt(0, QString());
        EmitDeclaration(oCodeLines, oVXMember, 3);
        Emit(oCodeLines, kInterfaceFunctionEnd);
        break;
    case ClassType::PropertyBag:
        break;
    default:
        EmitDeclaration(oCodeLines, oVXMember, 3);
        Emit(oCodeLines, kClassNameBody, {{"Name", oVXMember.MemberName()}});
        break;
    }
}

void VXModClassCode::StdChanged(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                int32_t nGetLetSet) {
    // Example: with Comment() true and nGetLetSet 1, Changed(-9) writes the comment block, then
    // Changed(1) runs if HasMemberLet is non-zero. The Get is skipped because code 1 asks for the
    // Let only.
    WriteStdProperty(oVXComponent.Comment(), oVXMember.HasMemberLet, oVXMember.HasMemberGet, nGetLetSet,
                     [&](int32_t nCode) { Changed(oVXComponent, oVXMember, oCodeLines, nCode); });
}

void VXModClassCode::Changed([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                             VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    // The comment call writes only the framed comment block, with no declaration.
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        Emit(oCodeLines, kChangedComment);
        return;
    }
    oCodeLines.pTxt(0, QString());
    EmitDeclaration(oCodeLines, oVXMember, nGetLetSet);
    // The Let copies the argument into mChanged and the Get returns it. Any other accessor code
    // gets the declaration and End Property with an empty body.
    if (nGetLetSet == AccessorCode(Accessor::Let))
        oCodeLines.pTxt(1, QStringLiteral("mChanged = Changed"));
    else if (nGetLetSet == AccessorCode(Accessor::Get))
        oCodeLines.pTxt(1, QStringLiteral("Changed = mChanged"));
    oCodeLines.pTxt(0, QStringLiteral("End Property"));
}
