#include "addin/generators/VXListCode.h"

#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"

using VXTemplateObjects::ClassCode;
using VXTemplateObjects::ListCode;

void VXListCode::Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                     const QString& sKeyAs, bool bComment) {
    ListCode().Add(oVXComponent, oVXMember, oCodeLines, sKeyAs, bComment);
}

void VXListCode::BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              const QString& sFunct, const QString& sKeyAs, bool bComment) {
    ListCode().BinaryExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
}

void VXListCode::Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         int32_t nGetLetSet) {
    ClassCode().StdCompare(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXListCode::Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       int32_t nGetLetSet) {
    ListCode().StdCount(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXListCode::DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    ListCode().DataNull(oVXComponent, oCodeLines);
}

void VXListCode::Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            int32_t nGetLetSet) {
    ListCode().StdDescending(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXListCode::Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             int32_t nGetLetSet) {
    ListCode().StdGranularity(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXListCode::HashCodeCalc(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::HashTableIndex(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::HashTableReBuild(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::HeadTailProperty([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                  const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().HeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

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

void VXListCode::StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            [[maybe_unused]] int32_t nGetLetSet) {
    ListCode().StdNewEnum(oVXComponent, oVXMember, oCodeLines);
}

void VXListCode::Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                        const QString& sRetType, bool bComment) {
    ListCode().Remove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType, bComment);
}

void VXListCode::RemoveHeadTail([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().RemoveHeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXListCode::Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().Sort(oVXComponent, oVXMember, oCodeLines, sMemberAs, nGetLetSet, bComment);
}

void VXListCode::Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeGet) {
    ListCode().StdSorted(oVXComponent, oVXMember, oCodeLines, nScopeGet);
}

void VXListCode::SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        [[maybe_unused]] int32_t nScopeLet) {
    ListCode().SortBy(oVXComponent, oVXMember, oCodeLines);
}

void VXListCode::Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeLet) {
    ListCode().StdUnique(oVXComponent, oVXMember, oCodeLines, nScopeLet);
}

void VXListCode::Contents(VXComponent&, VXMember&, VXCodeLines&, int32_t) {}

void VXListCode::GetIVXPropertyBag(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::PropIsObject(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::ReadProperty(VXComponent&, VXMember&, VXCodeLines&) {}

void VXListCode::WriteProperty(VXComponent&, VXMember&, VXCodeLines&) {}
