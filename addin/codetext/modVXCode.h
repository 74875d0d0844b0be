#pragma once
// The text helpers of types that generation and update share: the class of a type code, the type name
// of a code and the name word of a declaration. Each answer depends on its arguments alone, so that a
// line once written can be found again by building it anew; the two that meet an empty argument also
// report it in a message box, as noted beside them.
#include "addin/codetext/modVexlaneMainTypes.h"

#include <QString>
#include <cstdint>

namespace vb {
class Variant;
}

namespace modVXCode {

// How the builders treat a type code: Variant, an object (9 and every system code above 20000),
// String, or a plain value (the arrays and the project's records among them).
enum class TypeClass { Variant, Object, String, Value };
TypeClass TypeClassOf(modVexlaneMain::TypeCode nCode);

// The type name of a type code, or of the code that modVarType finds in a text; every object code
// gives "Object". Code 0 is reported in a message box and gives "Form". With bAs, " As " comes first.
QString ModDataType(const vb::Variant& vType, bool bAs = false);

// The name word of a declaration: the first word after ParamArray, Optional and ByVal ("ByVal Key As
// String" gives "Key"). An empty declaration is reported in a message box and gives the empty text.
QString modMemberName(const QString& sDeclaration);

} // namespace modVXCode
