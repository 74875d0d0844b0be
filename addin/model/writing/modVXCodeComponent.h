#pragma once
// The shared text builders applied to the model's own objects: the markers of a component and a
// member, a member's private field, the accessor rule of a member's type and the resolution of type
// references between the members of one class ("x?").
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/modVexlaneMain.h"

#include <QString>
#include <cstdint>

class VXComponent;
class VXMember;

namespace modVXCode {

QString ClassMarkerLine(const VXComponent& oVXComponent);
QString MemberMarkerLine(const VXMember& oVXMember);
// Appends the class header to the component's own code buffer.
void WriteClassHeader(VXComponent& oVXComponent);
// "Private m" and the member's declaration.
QString PrivateMemberDeclaration(const VXMember& oVXMember);

// The code a list's search compares with: for the kinds that search by their item (lists, queues), the
// Item member's, as every other line of the item takes it, since the type words of a type nobody
// declares cannot tell its kind; for the keyed kinds, and a list without that member, sKeyAs's type.
modVexlaneMain::TypeCode SearchKeyCode(VXComponent& oVXComponent, const QString& sKeyAs);

// A property of a value or String type loses its Set accessor, one of an object type its Let; a type
// the project's types, the language and the libraries do not know leaves them as they are.
void FixPropertyAccessors(VXMember& oMember);

// A type text with a reference "x?" replaced by member x's return type (not followed when x is the
// member sOwnName itself or does not exist), "()" for nArray above 0 and " As " in front for bAs.
QString ResolveTypeText(VXComponent& oComponent, const QString& sOwnName, const QString& sType,
                        int32_t nArray, bool bAs);

// A value's declaration as VB writes it, for an argument, a Let's value or a field: an array (bArray,
// or a resolved type that ends in "()") is marked once on the name, "x() As Byte", never on the type.
QString ValueDeclarationText(const QString& sName, const QString& sResolvedType, bool bArray);

// Whether a declaration such as ValueDeclarationText writes declares an array.
bool DeclaresArray(const QString& sDeclaration);

// An argument's name and type: a reference "x?" as name is declared as member x is; otherwise the
// bare name and the resolved type as ValueDeclarationText writes them, "()" for nArray above 0.
QString ArgumentDeclarationText(VXComponent& oComponent, const QString& sOwnName, const QString& sArgName,
                                const QString& sArgType, int32_t nArray);

// Whether ArgumentDeclarationText may declare an array for an argument without an array mark of its
// own, asked of the texts as written: False where it surely does not, without resolving anything.
bool ArgumentMayDeclareArray(VXComponent& oComponent, const QString& sOwnName, const QString& sArgName,
                             const QString& sArgType);

} // namespace modVXCode
