#pragma once
// The error endings that Add and Remove share across the list kinds, so a change of wording reaches every
// kind at once. Each is emitted right after the rows before it; the placeholders are the callers'.
#include "addin/codetext/CodeRows.h"

namespace ListErrorTails {

// clang-format off
// Add's answer to a key or index already held; {RaiseUnique} raises 28501.
inline constexpr CodeRows::CodeRow kAddBadUnique[] = {
    {0, "BadUnique:"},
    {1, "If bVBError Then {RaiseUnique}"},
    {1, "Add = -28501"},
    {1, "Exit Function"},
};

// Add's answer to any other failure; {RaiseUnknown} raises 28502.
inline constexpr CodeRows::CodeRow kAddError[] = {
    {0, ""},
    {0, "ehAdd:"},
    {1, "If bVBError Then"},
    {2, "If bVBError Then {RaiseUnknown}"},
    {1, "Else 'Return the Index in the array"},
    {2, "Add = -28500"},
    {1, "End If"},
    {0, "End Function"},
};

// Remove's answer to a key or index it cannot find; {Raise} raises 28500.
inline constexpr CodeRows::CodeRow kRemoveError[] = {
    {0, ""},
    {0, "ehRaiseError:"},
    {1, "'Raise/Signify Error"},
    {1, "If bVBError Then"},
    {2, "{Raise}"},
    {1, "Else"},
    {2, "Remove = 0"},
    {1, "End If"},
    {0, "End Function"},
};
// clang-format on

} // namespace ListErrorTails
