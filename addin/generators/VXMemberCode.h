#pragma once
// Which members of a generator write a member's code: the member's base names them. The model reaches
// these through the registered factory, after choosing the generator of the member's effective kind and
// readying the member (its key and item names, its accessors).
#include "addin/codetext/VXCodes.h"

#include <cstdint>

class IVXClass;
class VXComponent;
class VXMember;

namespace VXMemberCode {

// Appends the member's code to its buffer. WhatPropertyCode: 0 Fn, 1 Let, 2 Set, 3 Get, anything else
// every part the member has; a member of a base no generator writes gets nothing.
void WriteMember(IVXClass& oGenerator, ClassType nKind, VXComponent& oVXComponent, VXMember& oVXMember,
                 int32_t WhatPropertyCode);
// One accessor of a data member (Class_Data, StdProperty, List_Data), written only when the member has
// it; -1 the comment block when the component asks for comments.
void WriteMemberProperty(IVXClass& oGenerator, VXComponent& oVXComponent, VXMember& oVXMember,
                         int32_t WhatPropertyCode);

} // namespace VXMemberCode
