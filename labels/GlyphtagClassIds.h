#pragma once
// The identity of the library's controls, shared with the programs that place them: a form that holds
// one of these class identifiers finds the same control in every build, so they never change.
namespace Glyphtags {

inline constexpr char kEditLabelProgID[] = "Glyphtags.EditLabel";
inline constexpr char kEditLabelClassID[] = "{C57BB7A0-ED4F-4BD1-955F-0D4EEF73EB3E}";
inline constexpr char kEditLabelMProgID[] = "Glyphtags.EditLabelM";
inline constexpr char kEditLabelMClassID[] = "{93457554-A99B-43B3-A1CF-29E043844F72}";
inline constexpr char kGlyphtagProgID[] = "Glyphtags.Glyphtag";
inline constexpr char kGlyphtagClassID[] = "{CA90BDD7-4C8D-47F4-8FD5-BC77634E5D47}";

} // namespace Glyphtags
