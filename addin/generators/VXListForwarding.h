#pragma once
// The list members whose text every list kind takes from the shared template objects unchanged. The
// list generator and the keyed-list generator both start from here and write only what differs.
#include "addin/generators/VXClassCode.h"
#include "addin/model/writing/IVXList.h"

class VXListForwarding : public VXClassCode, public IVXList {
public:
    void Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                 int32_t nGetLetSet) override;
    void Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
               int32_t nGetLetSet) override;
    void DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) override;
    void Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    int32_t nGetLetSet) override;
    void Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                     int32_t nGetLetSet) override;
    void HeadTailProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                          int32_t nGetLetSet, bool bComment) override;
    // The accessor code is not passed on.
    void StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    int32_t nGetLetSet) override;
    void RemoveHeadTail(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                        int32_t nGetLetSet, bool bComment) override;
    void Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
              const QString& sMemberAs, int32_t nGetLetSet, bool bComment) override;
    void Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                int32_t nScopeGet) override;
    // The scope is not passed on.
    void SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                int32_t nScopeLet) override;
    void Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                int32_t nScopeLet) override;
};
