#pragma once
// What the keyed-list generator's writers share: the rule lines of its comment blocks and the values
// that every generated procedure starts with.
#include "addin/codetext/CodeRows.h"

#include <QString>
#include <cstdint>
#include <string_view>

class VXComponent;
class VXMember;

namespace VXKeyListCodeText {

inline constexpr std::string_view kFrame = "'#*****************************************************************";
inline constexpr std::string_view kDots = "'..................................................................";
static_assert(kFrame.size() == 2 + 65);
static_assert(kDots.size() == 1 + 66);

inline constexpr int32_t kFn = 0;
inline constexpr int32_t kLet = 1;
inline constexpr int32_t kSet = 2;
inline constexpr int32_t kGet = 3;

// The member's declaration line for the accessor code, for {Decl}.
QString Decl(const VXMember& oVXMember, int32_t nGetLetSet);
// The member's marker line, for {Marker}.
QString Marker(const VXMember& oVXMember);

// The return type of the component's member "Item", which Add and Remove hand back. A class without
// that member cannot be generated: the call ends with error 28500 naming sProcedure.
QString ItemReturnType(VXComponent& oVXComponent, const QString& sProcedure);

// Whether a type text is Variant, which asks a Let to release the old value first.
bool IsVariantType(const QString& sType);

} // namespace VXKeyListCodeText
