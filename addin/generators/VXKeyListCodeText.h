#pragma once
// What the keyed-list generator's writers share: the values that every generated procedure starts
// with.
#include "addin/codetext/CodeRows.h"

#include <QString>
#include <cstdint>
#include <string_view>

class VXComponent;
class VXMember;

namespace VXKeyListCodeText {

// The member's declaration line for the accessor code, for {Decl}.
QString Decl(const VXMember& oVXMember, int32_t nGetLetSet);
// The member's marker line, for {Marker}.
QString Marker(const VXMember& oVXMember);

} // namespace VXKeyListCodeText
