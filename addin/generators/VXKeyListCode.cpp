// The list members of the keyed-list generator: which of them write keyed text of their own and which
// hand their arguments to the shared template objects.
#include "addin/generators/VXKeyListCode.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXKeyListCodeText.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "addin/sort/modVexlane.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

using VXTemplateObjects::ListCode;

namespace VXKeyListCodeText {

QString Decl(const VXMember& oVXMember, int32_t nGetLetSet) {
    // The declaration text comes from the member itself, chosen by the accessor code.
    return oVXMember.ProcedureDeclaration(nGetLetSet);
}

QString Marker(const VXMember& oVXMember) {
    return modVXCode::MemberMarkerLine(oVXMember);
}

} // namespace VXKeyListCodeText

void VXKeyListCode::BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                 const QString& sFunct, const QString& sKeyAs, bool bComment) {
    const QString sBaseOn = oVXMember.BaseOn();
    // The base is compared case-sensitively. Any base other than these two writes nothing at all.
    if (sBaseOn == QLatin1String("BinaryExists"))
        ListCode().BinaryExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
    else if (sBaseOn == QLatin1String("HashExists"))
        HashExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
}

void VXKeyListCode::ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                 const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                                 int32_t nGetLetSet, bool bComment) {
    // With comments switched on, the shared template writes every accessor; the keyed forms below
    // are used only without comments.
    if (bComment) {
        ListCode().ListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet, bComment);
        return;
    }
    // Each accessor code picks one private writer; Let and Set share one writer, which takes the
    // code itself.
    switch (nGetLetSet) {
    case AccessorCode(Accessor::Fn):
        KeyListPropertyFn(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey);
        break;
    case AccessorCode(Accessor::Let):
    case AccessorCode(Accessor::Set):
        KeyListPropertyLetSet(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet);
        break;
    case AccessorCode(Accessor::Get):
        KeyListPropertyGet(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey);
        break;
    default:
        break;
    }
}

void VXKeyListCode::Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                           const QString& sRetType, bool bComment) {
    // Only a hashed collection without comments gets HashRemove. Keyed lists, property bags and
    // every commented call use the shared Remove.
    if (bComment || oVXComponent.ClassType() != ClassType::VXCollection)
        ListCode().Remove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType,
                          bComment);
    else
        HashRemove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType, bComment);
}
