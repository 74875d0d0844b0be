#pragma once
// The generators' line builders and the text helpers they share with the model: type names of type
// codes, the name word of a declaration, the accessor rule of a member's type and the resolution of
// type references between members of one class ("x?"). Every routine is a pure function of its
// arguments (the nesting guards of the two reference resolvers aside), so that a line once written can
// be found again by building it anew.
#include "addin/model/modVexlaneMain.h"

#include <QString>
#include <cstdint>

namespace vb {
class Variant;
}
class VXComponent;
class VXMember;

namespace modVXCode {

// How the builders treat a type code: Variant, an object (9 and every system code above 20000),
// String, or a plain value.
enum class TypeClass { Variant, Object, String, Value };
TypeClass TypeClassOf(modVexlaneMain::TypeCode nCode);

// The type name of a type code, or of the code that modVarType finds in a text; every object code
// gives "Object". Code 0 is reported in a message box and gives "Form". With bAs, " As " comes first.
QString ModDataType(const vb::Variant& vType, bool bAs = false);

// The name word of a declaration: the first word after ParamArray, Optional and ByVal ("ByVal Key As
// String" gives "Key"). An empty declaration is reported in a message box and gives the empty text.
QString modMemberName(const QString& sDeclaration);

// A property of a value or String type loses its Set accessor, one of an object type its Let.
void FixPropertyAccessors(VXMember& oMember);

// A type text with a reference "x?" replaced by member x's return type (not followed when x is the
// member sOwnName itself or does not exist), "()" for nArray above 0 and " As " in front for bAs.
QString ResolveTypeText(VXComponent& oComponent, const QString& sOwnName, const QString& sType,
                        int32_t nArray, bool bAs);

// An argument's name and type: a reference "x?" as name is declared as member x is; otherwise the
// bare name, "()" for nArray above 0, and " As " with the resolved type when there is one.
QString ArgumentDeclarationText(VXComponent& oComponent, const QString& sOwnName, const QString& sArgName,
                                const QString& sArgType, int32_t nArray);

} // namespace modVXCode
