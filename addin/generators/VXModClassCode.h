#pragma once
// The class-level code every kind of generated class has in common: the declarations, Clear, the life
// cycle with its debug instance counter, the private error routines, Changed, Compare, ClassName,
// CopyFrom, CopyItemValue, plain data properties, standard methods and the property-bag interface
// members. One shared instance serves every generator (VXTemplateObjects), so the text of these pieces
// is the same whichever generator a component kind selects.
//
// Each member appends to a code buffer and only reads the component and the member; it keeps nothing
// between calls and traps nothing, so a failure ends it with the lines already appended left in place.
// Accessor codes: 0 Function, 1 Let, 2 Set, 3 Get; -9 asks Changed and Compare for the comment block.
#include <QString>
#include <cstdint>

class VXComponent;
class VXMember;
class VXCodeLines;

class VXModClassCode {
public:
    // The declarations part of a new class, into the component's own buffer.
    void Data(VXComponent& oVXComponent);
    // The property Changed: its comment block when the component asks for comments, then the Let (code
    // 1), the Get (3) or both (any other code), each only where the member has it.
    void StdChanged(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    int32_t nGetLetSet);
    // One piece of the property Changed.
    void Changed(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, int32_t nGetLetSet);
    void ClassName(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines);
    // nScopeGet does not change the text; the declaration comes from the member.
    void Clear(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, int32_t nScopeGet,
               bool bComment);
    // The property Compare of a list class, chosen as StdChanged chooses.
    void StdCompare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    int32_t nGetLetSet);
    void Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, int32_t nGetLetSet);
    void CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t nGetLetSet);
    // Needs the component's member Class_Initialize for its marker; without it the call ends with
    // error 28500 naming the member.
    void ClassInitialize(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment);
    void ClassProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                       const QString& sRetType, int32_t nGetLetSet, bool bComment);
    // Needs the member Class_Terminate, as ClassInitialize needs Class_Initialize.
    void ClassTerminate(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment);
    void DebugVar(VXCodeLines& oCodeLines, const QString& sClassName);
    void DebugProperty(VXCodeLines& oCodeLines);
    // DoRaiseError, DoVariantNull and SetClassMembersToNull.
    void RaiseError(VXComponent& oVXComponent, VXCodeLines& oCodeLines);
    // A standard method has no comment block: with bComment nothing is written.
    void StdMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, bool bComment);
    void VariantNull(VXCodeLines& oCodeLines);
    // nScopeGet is a scope code 0 to 3; any other value raises error 9 "Subscript out of range".
    void CopyItemValue(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       int32_t nScopeGet);
    void XXPropBagInitProperties(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines);
    void XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines);
    void XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines);
    void XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines);
};
