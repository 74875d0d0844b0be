/*
 * Implements the list kind by forwarding each list member, arguments unchanged, to the shared list
 * template object returned by VXTemplateObjects::ListCode(). The hash-table members, Contents and
 * the property-bag members write no lines at all.
 */
#include "addin/generators/VXListCode.h"

#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"

using VXTemplateObjects::ListCode;

void VXListCode::Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                     const QString& sKeyAs, bool bComment) {
    ListCode().Add(oVXComponent, oVXMember, oCodeLines, sKeyAs, bComment);
}

void VXListCode::BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              const QString& sFunct, const QString& sKeyAs, bool bComment) {
    ListCode().BinaryExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
}

// These three take no names and write nothing, so a HashCodeCalc, HashTableIndex or
// HashTableReBuild member of this kind yields no code.
void VXListCode::HashCodeCalc(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::HashTableIndex(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::HashTableReBuild(VXComponent&, VXMember&, VXCodeLines&) {}

// The template's ListMethod takes no component, so the component is dropped here.
void VXListCode::ListMethod([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                            VXCodeLines& oCodeLines, const QString& sFunct, const QString& sKeyAs,
                            int32_t nScopeGet, bool bComment) {
    ListCode().ListMethod(oVXMember, oCodeLines, sFunct, sKeyAs, nScopeGet, bComment);
}

void VXListCode::ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                              const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                              int32_t nGetLetSet, bool bComment) {
    ListCode().ListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet, bComment);
}

// Every argument, the default member and the return type included, reaches the template in the
// same order.
void VXListCode::Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                        const QString& sRetType, bool bComment) {
    ListCode().Remove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType, bComment);
}

// Contents and the four property-bag members are likewise empty for this kind, whatever accessor
// code arrives.
void VXListCode::Contents(VXComponent&, VXMember&, VXCodeLines&, int32_t) {}

void VXListCode::GetIVXPropertyBag(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::PropIsObject(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::ReadProperty(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::WriteProperty(VXComponent&, VXMember&, VXCodeLines&) {}
