// The list members of the keyed-list generator: which of them write keyed text of their own and which
// hand their arguments to the shared template objects.
#include "addin/generators/VXKeyListCode.h"

#include "addin/generators/VXKeyListCodeText.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/modVXCodeComponent.h"
#include "addin/model/VXComponent.h"
#include "addin/model/VXMember.h"
#include "addin/sort/modVexlane.h"
#include "addin/model/modVexlaneMain.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

using VXTemplateObjects::ClassCode;
using VXTemplateObjects::ListCode;

namespace VXKeyListCodeText {

QString Decl(const VXMember& oVXMember, int32_t nGetLetSet) {
    return oVXMember.ProcedureDeclaration(nGetLetSet);
}

QString Marker(const VXMember& oVXMember) {
    return modVXCode::MemberMarkerLine(oVXMember);
}

QString ItemReturnType(VXComponent& oVXComponent, const QString& sProcedure) {
    std::shared_ptr<VXMember> item;
    if (!oVXComponent.ItemFn(vb::Variant(QStringLiteral("Item")), item) || !item)
        throw vb::ObjectError(28500, sProcedure,
                              modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = Item")));
    return item->ReturnTypeEx();
}

bool IsVariantType(const QString& sType) {
    return modVexlaneMain::modVarType(sType) == modVexlaneMain::TypeCode::Variant;
}

} // namespace VXKeyListCodeText

void VXKeyListCode::BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                 const QString& sFunct, const QString& sKeyAs, bool bComment) {
    const QString sBaseOn = oVXMember.BaseOn();
    if (sBaseOn == QLatin1String("BinaryExists"))
        ListCode().BinaryExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
    else if (sBaseOn == QLatin1String("HashExists"))
        HashExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
}

void VXKeyListCode::Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            int32_t nGetLetSet) {
    ClassCode().StdCompare(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXKeyListCode::Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          int32_t nGetLetSet) {
    ListCode().StdCount(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXKeyListCode::DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    ListCode().DataNull(oVXComponent, oCodeLines);
}

void VXKeyListCode::Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               int32_t nGetLetSet) {
    ListCode().StdDescending(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXKeyListCode::Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                int32_t nGetLetSet) {
    ListCode().StdGranularity(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXKeyListCode::HeadTailProperty([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                     VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                     const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().HeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXKeyListCode::ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                 const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                                 int32_t nGetLetSet, bool bComment) {
    if (bComment) {
        ListCode().ListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet, bComment);
        return;
    }
    switch (nGetLetSet) {
    case VXKeyListCodeText::kFn:
        KeyListPropertyFn(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey);
        break;
    case VXKeyListCodeText::kLet:
    case VXKeyListCodeText::kSet:
        KeyListPropertyLetSet(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet);
        break;
    case VXKeyListCodeText::kGet:
        KeyListPropertyGet(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey);
        break;
    default:
        break;
    }
}

void VXKeyListCode::StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               [[maybe_unused]] int32_t nGetLetSet) {
    ListCode().StdNewEnum(oVXComponent, oVXMember, oCodeLines);
}

void VXKeyListCode::Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                           const QString& sRetType, bool bComment) {
    if (bComment || oVXComponent.ClassType() != ClassType::VXCollection)
        ListCode().Remove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType, bComment);
    else
        HashRemove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType, bComment);
}

void VXKeyListCode::RemoveHeadTail([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                   VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                   const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().RemoveHeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXKeyListCode::Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().Sort(oVXComponent, oVXMember, oCodeLines, sMemberAs, nGetLetSet, bComment);
}

void VXKeyListCode::Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           int32_t nScopeGet) {
    ListCode().StdSorted(oVXComponent, oVXMember, oCodeLines, nScopeGet);
}

void VXKeyListCode::SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           [[maybe_unused]] int32_t nScopeLet) {
    ListCode().SortBy(oVXComponent, oVXMember, oCodeLines);
}

void VXKeyListCode::Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           int32_t nScopeLet) {
    ListCode().StdUnique(oVXComponent, oVXMember, oCodeLines, nScopeLet);
}
