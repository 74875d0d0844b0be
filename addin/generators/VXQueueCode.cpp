/*
 * Generates the code of a queue component by forwarding each generator call to one of two shared
 * template objects: ClassCode() for the class-wide procedures and for Compare, and ListCode() for
 * the list procedures. Most forwards pass their arguments unchanged. Some drop an argument the
 * target does not take, such as the component, sFunct, nGetLetSet or nScopeLet. ClassHeader is the
 * only call that goes to modVXCode::WriteClassHeader instead of a template object. The hash-table
 * and property-bag item methods have empty bodies, so for a queue they append no rows.
 */
#include "addin/generators/VXQueueCode.h"

#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/generators/modVXCodeMarkers.h"

using VXTemplateObjects::ClassCode;
using VXTemplateObjects::ListCode;

// --- IVXClass ---------------------------------------------------------------------------------------------

void VXQueueCode::Changed(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          int32_t nGetLetSet) {
    // StdChanged runs the comment, Let and Get pieces through WriteStdProperty, so nGetLetSet
    // decides which accessors appear.
    ClassCode().StdChanged(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXQueueCode::ClassName(VXComponent& oVXComponent, VXMember& VXMember, VXCodeLines& oCodeLines) {
    ClassCode().ClassName(oVXComponent, VXMember, oCodeLines);
}

void VXQueueCode::ClassData(VXComponent& oVXComponent) {
    // Only the component is passed; no VXCodeLines buffer is involved.
    ClassCode().Data(oVXComponent);
}

void VXQueueCode::ClassHeader(VXComponent& oVXComponent) {
    // The header goes straight to modVXCode rather than through the class template.
    modVXCode::WriteClassHeader(oVXComponent);
}

void VXQueueCode::ClassInitialize(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) {
    // bComment is forwarded, so the template decides what the comment pass writes.
    ClassCode().ClassInitialize(oVXComponent, oCodeLines, bComment);
}

void VXQueueCode::ClassProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                const QString& sRetType, int32_t nGetLetSet, bool bComment) {
    // sFunct, sRetType and the accessor code pass unchanged to the class template's ClassProperty.
    ClassCode().ClassProperty(oVXMember, oCodeLines, sFunct, sRetType, nGetLetSet, bComment);
}

void VXQueueCode::ClassTerminate(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) {
    ClassCode().ClassTerminate(oVXComponent, oCodeLines, bComment);
}

void VXQueueCode::Clear(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeGet, bool bComment) {
    ClassCode().Clear(oVXComponent, oVXMember, oCodeLines, nScopeGet, bComment);
}

void VXQueueCode::CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           int32_t nScopeGet) {
    ClassCode().CopyFrom(oVXComponent, oVXMember, oCodeLines, nScopeGet);
}

void VXQueueCode::DebugProperty(VXCodeLines& oCodeLines) {
    ClassCode().DebugProperty(oCodeLines);
}

void VXQueueCode::DebugVar(VXCodeLines& oCodeLines, const QString& sClassName) {
    ClassCode().DebugVar(oCodeLines, sClassName);
}

void VXQueueCode::DoRaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    // A single RaiseError call writes DoRaiseError, then DoVariantNull, then SetClassMembersToNull
    // with its ClassMemberNull section.
    ClassCode().RaiseError(oVXComponent, oCodeLines);
}

void VXQueueCode::StdMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            [[maybe_unused]] const QString& sFunct, bool bComment) {
    // sFunct is not used. In the comment pass StdMethod writes nothing; otherwise it writes a
    // declaration, an error handler, and the End line that matches the member's return.
    ClassCode().StdMethod(oVXComponent, oVXMember, oCodeLines, bComment);
}

void VXQueueCode::VariantNull(VXCodeLines& oCodeLines) {
    // Writes only the DoVariantNull procedure, the same rows that RaiseError also includes.
    ClassCode().VariantNull(oCodeLines);
}

void VXQueueCode::CopyItemValue(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines,
                                int32_t ScopeGet) {
    ClassCode().CopyItemValue(oVXComponent, oMember, oCodeLines, ScopeGet);
}

void VXQueueCode::XXPropBagClassName(VXComponent& oVXComponent, VXMember& oVXMember,
                                     VXCodeLines& oCodeLines) {
    // The property-bag class name reuses the ClassName text: a bare declaration for the interface
    // class, and only an empty line for a PropertyBag class.
    ClassCode().ClassName(oVXComponent, oVXMember, oCodeLines);
}

void VXQueueCode::XXPropBagInitProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                          VXCodeLines& oCodeLines) {
    // Writes the same InitProperties text whatever the class type.
    ClassCode().XXPropBagInitProperties(oVXComponent, oVXMember, oCodeLines);
}

void VXQueueCode::XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember,
                                        VXCodeLines& oCodeLines) {
    ClassCode().XXPropBagParentObject(oVXComponent, oVXMember, oCodeLines);
}

void VXQueueCode::XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                          VXCodeLines& oCodeLines) {
    // Outside the interface class, a member name containing Class_ gets a user-code stub. Any
    // other member gets a Clear line and the PropBagReadProp section.
    ClassCode().XXPropBagReadProperties(oVXComponent, oVXMember, oCodeLines);
}

void VXQueueCode::XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                           VXCodeLines& oCodeLines) {
    // Same shape as ReadProperties, but with no Clear line and using the PropBagWriteProp section.
    ClassCode().XXPropBagWriteProperties(oVXComponent, oVXMember, oCodeLines);
}

// --- IVXList ----------------------------------------------------------------------------------------------

void VXQueueCode::Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sKeyAs, bool bComment) {
    // The list template writes Add; the queue passes its key type sKeyAs and comment flag as
    // given.
    ListCode().Add(oVXComponent, oVXMember, oCodeLines, sKeyAs, bComment);
}

void VXQueueCode::BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               const QString& sFunct, const QString& sKeyAs, bool bComment) {
    ListCode().BinaryExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, bComment);
}

void VXQueueCode::Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          int32_t nGetLetSet) {
    // Compare is the one list-section member written by the class template rather than ListCode().
    ClassCode().StdCompare(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXQueueCode::Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nGetLetSet) {
    ListCode().StdCount(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXQueueCode::DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    ListCode().DataNull(oVXComponent, oCodeLines);
}

void VXQueueCode::Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             int32_t nGetLetSet) {
    ListCode().StdDescending(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

void VXQueueCode::Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nGetLetSet) {
    ListCode().StdGranularity(oVXComponent, oVXMember, oCodeLines, nGetLetSet);
}

// A queue has no hash table.
void VXQueueCode::HashCodeCalc(VXComponent&, VXMember&, VXCodeLines&) {}
void VXQueueCode::HashTableIndex(VXComponent&, VXMember&, VXCodeLines&) {}
void VXQueueCode::HashTableReBuild(VXComponent&, VXMember&, VXCodeLines&) {}

void VXQueueCode::HeadTailProperty([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                   VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                   const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    // The component is dropped; the list template gets only the member, the buffer, the names and
    // the codes.
    ListCode().HeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXQueueCode::ListMethod([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                             VXCodeLines& oCodeLines, const QString& sFunct, const QString& sKeyAs,
                             int32_t nScopeGet, bool bComment) {
    ListCode().ListMethod(oVXMember, oCodeLines, sFunct, sKeyAs, nScopeGet, bComment);
}

void VXQueueCode::ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                               const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                               int32_t nGetLetSet, bool bComment) {
    // This member takes no component, so none reaches the list template.
    ListCode().ListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet, bComment);
}

void VXQueueCode::StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             [[maybe_unused]] int32_t nGetLetSet) {
    // nGetLetSet is dropped, so the new-enumerator member is written the same way for any accessor
    // code.
    ListCode().StdNewEnum(oVXComponent, oVXMember, oCodeLines);
}

void VXQueueCode::Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                         const QString& sRetType, bool bComment) {
    ListCode().Remove(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs, sDefMember, sRetType, bComment);
}

void VXQueueCode::RemoveHeadTail([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                 VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                                 const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    // As in HeadTailProperty, the component is not forwarded.
    ListCode().RemoveHeadTail(oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXQueueCode::Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       const QString& sMemberAs, int32_t nGetLetSet, bool bComment) {
    ListCode().Sort(oVXComponent, oVXMember, oCodeLines, sMemberAs, nGetLetSet, bComment);
}

void VXQueueCode::Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         int32_t nScopeGet) {
    ListCode().StdSorted(oVXComponent, oVXMember, oCodeLines, nScopeGet);
}

void VXQueueCode::SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         [[maybe_unused]] int32_t nScopeLet) {
    // nScopeLet is dropped, so SortBy is written the same way whatever scope code arrives.
    ListCode().SortBy(oVXComponent, oVXMember, oCodeLines);
}

void VXQueueCode::Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         int32_t nScopeLet) {
    ListCode().StdUnique(oVXComponent, oVXMember, oCodeLines, nScopeLet);
}

// A queue is no property bag.
void VXQueueCode::Contents(VXComponent&, VXMember&, VXCodeLines&, int32_t) {}
// Like Contents, these calls leave the buffer unchanged.
void VXQueueCode::GetIVXPropertyBag(VXComponent&, VXMember&, VXCodeLines&) {}
void VXQueueCode::PropIsObject(VXComponent&, VXMember&, VXCodeLines&) {}
void VXQueueCode::ReadProperty(VXComponent&, VXMember&, VXCodeLines&) {}
void VXQueueCode::WriteProperty(VXComponent&, VXMember&, VXCodeLines&) {}
