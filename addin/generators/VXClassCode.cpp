/*
 * Gives the three class kinds their code by forwarding every member, arguments unchanged, to the
 * shared class template object that VXTemplateObjects::ClassCode() returns. The only exception is
 * ClassHeader, which calls modVXCode::WriteClassHeader. Some members reach template members with
 * other names: Changed goes to StdChanged, ClassData to Data, DoRaiseError to RaiseError, and
 * XXPropBagClassName to ClassName.
 */
#include "addin/generators/VXClassCode.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/model/writing/modVXCodeComponent.h"

using VXTemplateObjects::ClassCode;

void VXClassCode::Changed(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          int32_t nGetLetSet) {
    // The accessor code nGetLetSet goes on unchanged; the shared StdChanged writes the text.
    ClassCode().StdChanged(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXClassCode::ClassName(VXComponent& oVXComponent, VXMember& VXMember, VXCodeLines& oCodeLines) {
    // The parameter is named VXMember, so inside this body that name means the object and hides
    // the type.
    ClassCode().ClassName(oVXComponent, VXMember, oCodeLines);
}

void VXClassCode::ClassData(VXComponent& oVXComponent) {
    ClassCode().Data(oVXComponent);
}

void VXClassCode::ClassHeader(VXComponent& oVXComponent) {
    // The header is written into the component itself by modVXCode, not into a code-lines buffer
    // like the other members.
    modVXCode::WriteClassHeader(oVXComponent);
}

void VXClassCode::ClassInitialize(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) {
    ClassCode().ClassInitialize(oVXComponent, oCodeLines, bComment);
}

void VXClassCode::ClassProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                const QString& sRetType, int32_t nGetLetSet, bool bComment) {
    ClassCode().ClassProperty(oVXMember, oCodeLines, sFunct, sRetType, nGetLetSet, bComment);
}

void VXClassCode::ClassTerminate(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) {
    ClassCode().ClassTerminate(oVXComponent, oCodeLines, bComment);
}

void VXClassCode::Clear(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeGet, bool bComment) {
    ClassCode().Clear(oVXComponent, oVXMember, oCodeLines, nScopeGet, bComment);
}

void VXClassCode::CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           int32_t nScopeGet) {
    ClassCode().CopyFrom(oVXComponent, oVXMember, oCodeLines, nScopeGet);
}

void VXClassCode::DebugProperty(VXCodeLines& oCodeLines) {
    // The debug property and the debug variable take no component, only the lines to write into.
    ClassCode().DebugProperty(oCodeLines);
}

void VXClassCode::DebugVar(VXCodeLines& oCodeLines, const QString& sClassName) {
    ClassCode().DebugVar(oCodeLines, sClassName);
}

void VXClassCode::DoRaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    // The interface's DoRaiseError reaches the template member RaiseError.
    ClassCode().RaiseError(oVXComponent, oCodeLines);
}

void VXClassCode::StdMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            [[maybe_unused]] const QString& sFunct, bool bComment) {
    ClassCode().StdMethod(oVXComponent, oVXMember, oCodeLines, bComment);
}

void VXClassCode::VariantNull(VXCodeLines& oCodeLines) {
    ClassCode().VariantNull(oCodeLines);
}

void VXClassCode::CopyItemValue(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines,
                                int32_t ScopeGet) {
    // ScopeGet goes to the template as it is.
    ClassCode().CopyItemValue(oVXComponent, oMember, oCodeLines, ScopeGet);
}

void VXClassCode::XXPropBagClassName(VXComponent& oVXComponent, VXMember& oVXMember,
                                     VXCodeLines& oCodeLines) {
    // Calls the same template member as ClassName, so any change to that template text changes
    // both outputs.
    ClassCode().ClassName(oVXComponent, oVXMember, oCodeLines);
}

void VXClassCode::XXPropBagInitProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                          VXCodeLines& oCodeLines) {
    // The property-bag members each forward to the template member of the same name.
    ClassCode().XXPropBagInitProperties(oVXComponent, oVXMember, oCodeLines);
}

void VXClassCode::XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember,
                                        VXCodeLines& oCodeLines) {
    ClassCode().XXPropBagParentObject(oVXComponent, oVXMember, oCodeLines);
}

void VXClassCode::XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                          VXCodeLines& oCodeLines) {
    ClassCode().XXPropBagReadProperties(oVXComponent, oVXMember, oCodeLines);
}

void VXClassCode::XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                           VXCodeLines& oCodeLines) {
    ClassCode().XXPropBagWriteProperties(oVXComponent, oVXMember, oCodeLines);
}
