#pragma once
// The generator of queue components. It writes nothing of its own: every member hands its arguments to
// the shared class or list template object, or to the class-header writer, and the hash-table and
// property-bag members write nothing. What makes a queue's text differ from a list's is the component
// kind, which the templates read.
#include "addin/generators/IVXClass.h"
#include "addin/generators/IVXList.h"

class VXQueueCode final : public IVXClass, public IVXList {
public:
    // IVXClass
    void Changed(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                 int32_t nGetLetSet) override;
    void ClassName(VXComponent& oVXComponent, VXMember& VXMember, VXCodeLines& oCodeLines) override;
    void ClassData(VXComponent& oVXComponent) override;
    void ClassHeader(VXComponent& oVXComponent) override;
    void ClassInitialize(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) override;
    void ClassProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                       const QString& sRetType, int32_t nGetLetSet, bool bComment) override;
    void ClassTerminate(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) override;
    void Clear(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, int32_t nScopeGet,
               bool bComment) override;
    void CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t nScopeGet) override;
    void DebugProperty(VXCodeLines& oCodeLines) override;
    void DebugVar(VXCodeLines& oCodeLines, const QString& sClassName) override;
    void DoRaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines) override;
    void StdMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                   const QString& sFunct, bool bComment) override;
    void VariantNull(VXCodeLines& oCodeLines) override;
    void CopyItemValue(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines,
                       int32_t ScopeGet) override;
    void XXPropBagClassName(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void XXPropBagInitProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                 VXCodeLines& oCodeLines) override;
    void XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember,
                               VXCodeLines& oCodeLines) override;
    void XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                 VXCodeLines& oCodeLines) override;
    void XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines) override;

    // IVXList
    void Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sKeyAs,
             bool bComment) override;
    void BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sFunct, const QString& sKeyAs, bool bComment) override;
    void Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                 int32_t nGetLetSet) override;
    void Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
               int32_t nGetLetSet) override;
    void DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) override;
    void Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    int32_t nGetLetSet) override;
    void Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                     int32_t nGetLetSet) override;
    void HashCodeCalc(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HashTableIndex(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HashTableReBuild(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HeadTailProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                          int32_t nGetLetSet, bool bComment) override;
    void ListMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    const QString& sFunct, const QString& sKeyAs, int32_t nScopeGet, bool bComment) override;
    void ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                      const QString& sRetType, const QString& sKeyAs, const QString& sKey, int32_t nGetLetSet,
                      bool bComment) override;
    void StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    int32_t nGetLetSet) override;
    void Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                const QString& sRetType, bool bComment) override;
    void RemoveHeadTail(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                        int32_t nGetLetSet, bool bComment) override;
    void Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
              const QString& sMemberAs, int32_t nGetLetSet, bool bComment) override;
    void Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                int32_t nScopeGet) override;
    void SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                int32_t nScopeLet) override;
    void Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                int32_t nScopeLet) override;
    void Contents(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t GetLetSetFn) override;
    void GetIVXPropertyBag(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void PropIsObject(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void ReadProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void WriteProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
};
