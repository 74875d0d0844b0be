#pragma once
// The class-level aspects of a generated class. Each member appends the lines of one aspect to a code
// buffer and returns nothing; the component and the member are only read. Arguments the interface
// passes by reference are never changed by a generator, so whole numbers and flags pass by value.
// Parameter names stay as the interface declares them, also where a name says scope and the value is
// an accessor code (0 Function, 1 Let, 2 Set, 3 Get; -9 the comment block where a member has one).
#include <QString>
#include <cstdint>

class VXComponent;
class VXMember;
class VXCodeLines;

class IVXClass {
public:
    virtual ~IVXClass() = default;

    virtual void Changed(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         int32_t nGetLetSet) = 0;
    virtual void ClassName(VXComponent& oVXComponent, VXMember& VXMember, VXCodeLines& oCodeLines) = 0;
    virtual void ClassData(VXComponent& oVXComponent) = 0;
    virtual void ClassHeader(VXComponent& oVXComponent) = 0;
    virtual void ClassInitialize(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) = 0;
    virtual void ClassProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                               const QString& sRetType, int32_t nGetLetSet, bool bComment) = 0;
    virtual void ClassTerminate(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) = 0;
    virtual void Clear(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       int32_t nScopeGet, bool bComment) = 0;
    virtual void CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          int32_t nScopeGet) = 0;
    virtual void DebugProperty(VXCodeLines& oCodeLines) = 0;
    virtual void DebugVar(VXCodeLines& oCodeLines, const QString& sClassName) = 0;
    virtual void DoRaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines) = 0;
    virtual void StdMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           const QString& sFunct, bool bComment) = 0;
    virtual void VariantNull(VXCodeLines& oCodeLines) = 0;
    virtual void CopyItemValue(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines,
                               int32_t ScopeGet) = 0;
    virtual void XXPropBagClassName(VXComponent& oVXComponent, VXMember& oVXMember,
                                    VXCodeLines& oCodeLines) = 0;
    virtual void XXPropBagInitProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                         VXCodeLines& oCodeLines) = 0;
    virtual void XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember,
                                       VXCodeLines& oCodeLines) = 0;
    virtual void XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                         VXCodeLines& oCodeLines) = 0;
    virtual void XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                          VXCodeLines& oCodeLines) = 0;
};
