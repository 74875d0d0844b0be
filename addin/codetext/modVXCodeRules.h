#pragma once
// The rule lines that frame the generated comment blocks and mark the user's places. Each is written
// once here: a rule that differs by one character from its neighbours would show in every class.
#include <string_view>

namespace modVXCode {

// Opens, divides and closes every "'#" comment block.
inline constexpr std::string_view kFrame =
    "'#*****************************************************************";
// Frames the user's places in data and procedure bodies.
inline constexpr std::string_view kShortRule =
    "'-------------------------------------------------------------------------------";
inline constexpr std::string_view kLongRule =
    "'-------------------------------------------------------------------------------------";
inline constexpr std::string_view kStarRule =
    "'*********************************************************************";
inline constexpr std::string_view kDotRule =
    "'..................................................................";

static_assert(kFrame.size() == 2 + 65);
static_assert(kShortRule.size() == 1 + 79);
static_assert(kLongRule.size() == 1 + 85);
static_assert(kStarRule.size() == 1 + 69);
static_assert(kDotRule.size() == 1 + 66);

} // namespace modVXCode
