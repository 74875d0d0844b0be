#pragma once
// The generator of the class kinds 6 to 8 (IVXPropertyBag, VXClass, PropertyBag). It writes no text
// of its own: the class header goes to WriteClassHeader, every other member to the shared class
// template object. The list generators take its forwarding of the class-level members over.
#include "addin/model/writing/IVXClass.h"

class VXClassCode : public IVXClass {
public:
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
    // The scope goes into the template's accessor-code parameter.
    void CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t nScopeGet) override;
    void DebugProperty(VXCodeLines& oCodeLines) override;
    void DebugVar(VXCodeLines& oCodeLines, const QString& sClassName) override;
    void DoRaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines) override;
    // sFunct is not passed on: the method's name comes from the member.
    void StdMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                   const QString& sFunct, bool bComment) override;
    void VariantNull(VXCodeLines& oCodeLines) override;
    void CopyItemValue(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines,
                       int32_t ScopeGet) override;
    // Written exactly as ClassName.
    void XXPropBagClassName(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void XXPropBagInitProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                 VXCodeLines& oCodeLines) override;
    void XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember,
                               VXCodeLines& oCodeLines) override;
    void XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                 VXCodeLines& oCodeLines) override;
    void XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines) override;
};
