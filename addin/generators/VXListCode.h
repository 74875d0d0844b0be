#pragma once
// The generator of lists (kind 3). It writes no text of its own: the class-level members forward as
// those of VXClassCode, the list members to the shared list template object (Compare to the class
// template object), and the hash-table and property-bag members write nothing.
#include "addin/generators/VXListForwarding.h"

class VXListCode : public VXListForwarding {
public:
    void Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sKeyAs,
             bool bComment) override;
    void BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sFunct, const QString& sKeyAs, bool bComment) override;
    void HashCodeCalc(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HashTableIndex(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HashTableReBuild(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    // The scope goes into the template's accessor-code parameter.
    void ListMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    const QString& sFunct, const QString& sKeyAs, int32_t nScopeGet, bool bComment) override;
    void ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                      const QString& sRetType, const QString& sKeyAs, const QString& sKey, int32_t nGetLetSet,
                      bool bComment) override;
    void Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                const QString& sRetType, bool bComment) override;
    void Contents(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t GetLetSetFn) override;
    void GetIVXPropertyBag(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void PropIsObject(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void ReadProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void WriteProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
};
