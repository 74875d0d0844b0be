/*
 * Gives both list generators their shared members by passing each call on to a template object.
 * Compare goes to the class template's StdCompare, and the rest go to the list template, most of
 * them to its Std-prefixed writers. Each method hands its arguments on in the same order, apart
 * from those a template does not take; nothing is written here itself.
 */
#include "addin/generators/VXListForwarding.h"

#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"

using VXTemplateObjects::ClassCode;
using VXTemplateObjects::ListCode;

// Compare alone goes to the class template, together with the accessor code.
void VXListForwarding::Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               int32_t nGetLetSet) {
    ClassCode().StdCompare(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXListForwarding::Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             int32_t nGetLetSet) {
    ListCode().StdCount(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

// DataNull has no member and no accessor code to pass on.
void VXListForwarding::DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    ListCode().DataNull(oVXComponent, oCodeLines);
}

void VXListForwarding::Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                  int32_t nGetLetSet) {
    ListCode().StdDescending(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXListForwarding::Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                   int32_t nGetLetSet) {
    ListCode().StdGranularity(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

// The template's HeadTail takes no component; sPos is the position text that VXMemberCode's
// HeadTail picks, either 1 or mCount.
void VXListForwarding::HeadTailProperty([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                        VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                        const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().HeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXListForwarding::StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                  [[maybe_unused]] int32_t nGetLetSet) {
    ListCode().StdNewEnum(oVXComponent, oVXMember, oCodeLines);
}

// RemoveHeadTail drops the component in the same way and passes the position and the dereferenced
// member on.
void VXListForwarding::RemoveHeadTail([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                      VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                      const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().RemoveHeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

// Unlike HeadTail, Sort and SortBy keep the component.
void VXListForwarding::Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().Sort(oVXComponent, oVXMember, oCodeLines, sMemberAs, nGetLetSet, bComment);
}

// Sorted and Unique pass a scope in the place where Count and Descending pass the accessor code.
void VXListForwarding::Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nScopeGet) {
    ListCode().StdSorted(oVXComponent, oVXMember, oCodeLines, nScopeGet);
}

void VXListForwarding::SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              [[maybe_unused]] int32_t nScopeLet) {
    ListCode().SortBy(oVXComponent, oVXMember, oCodeLines);
}

void VXListForwarding::Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nScopeLet) {
    ListCode().StdUnique(oVXComponent, oVXMember, oCodeLines, nScopeLet);
}
