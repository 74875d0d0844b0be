#pragma once
// The text the class template object shares between its members: the rule lines, the fixed groups
// of lines, and the comment blocks whose length is fixed but whose words are the template's own.
#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include <cstdint>
#include <iterator>
#include <string_view>

class VXMember;

namespace VXModClassCodeText {

using CodeRows::CodeRow;

using modVXCode::kDotRule;
using modVXCode::kFrame;
using modVXCode::kLongRule;
using modVXCode::kShortRule;
using modVXCode::kStarRule;

// clang-format off
// Where the user writes the body of a procedure the template only frames.
inline constexpr CodeRow kCodeHere[] = {
    {0, kDotRule},
    {0, "'Add Your Code Here"},
    {0, kDotRule},
};

// Closes Clear, Class_Initialize and Class_Terminate: the place for the user's own lines.
inline constexpr CodeRow kUserCodeTrailer[] = {
    {0, ""},
    {0, kLongRule},
    {0, "'User Code follows"},
    {0, ""},
    {0, kLongRule},
    {0, ""},
};

// A procedure's first two lines: its declaration and its member marker.
inline constexpr CodeRow kDeclaration[] = {
    {0, "{Decl}"},
    {0, "{Marker}"},
};

// --- comment blocks of fixed length in the template's own words -------------------------------------

// The four numbered actions of Clear.
inline constexpr CodeRow kClearActions[] = {
    {0, "'#     1. An Object Item loses one reference and Terminates with its last reference."},
    {0, "'#     2. A String Item is set to vbNullString."},
    {0, "'#     3. Any other Item is set to zero."},
    {0, "'#     4. The memory used by the Items is released."},
};
static_assert(std::size(kClearActions) == 4);

// The four defaults that Class_Initialize sets.
inline constexpr CodeRow kInitializeDefaults[] = {
    {0, "'#      Compare    = vbTextCompare"},
    {0, "'#      Descending = False"},
    {0, "'#      Sorted     = True"},
    {0, "'#      Unique     = True"},
};
static_assert(std::size(kInitializeDefaults) == 4);

// The advice that opens CopyFrom.
inline constexpr CodeRow kCopyFromAdvice[] = {
    {0, "'Copy Data from one object to another"},
    {0, "'"},
    {0, "'Once the Class is complete it is suggested that you optimise this code"},
    {0, "'and remove the calls to CopyItemValue."},
    {0, "'Copy code written by hand cannot be kept up to date by Vexlane when"},
    {0, "'Properties are added, removed or changed."},
    {0, "'"},
    {0, "'For speed the Parameter Type Object may be changed to the TypeName of this"},
    {0, "'Class, but NOT when CopyFrom belongs to an Implemented Interface."},
    {0, "'"},
};
static_assert(std::size(kCopyFromAdvice) == 10);

// The two lines that head the generated copy code of CopyFrom.
inline constexpr CodeRow kCopyFromGeneratedNote[] = {
    {1, "'*The following is Vexlane Generated code which you should modify to"},
    {1, "'*improve speed once the Class is complete"},
};
static_assert(std::size(kCopyFromGeneratedNote) == 2);

// The commented-out CopyFrom of a list whose Data objects copy themselves: 20 comment lines and one
// empty line.
inline constexpr CodeRow kCopyFromObjectAlternative[] = {
    {2, "'or; If your List contains Data objects which support CopyFrom then include the following"},
    {1, "'Dim bSorted As Boolean"},
    {1, "'Dim bUnique As Boolean"},
    {1, "'Dim oItem As Object"},
    {0, ""},
    {1, "'Keep the Sorted and Unique settings"},
    {2, "'bSorted = mSorted"},
    {2, "'bUnique = mUnique"},
    {2, "'nCount = mCount"},
    {2, "'mCount = 0"},
    {1, "'Load a new Object for each Item of the original and add it under its Key"},
    {2, "'For Index = 1 To nCount"},
    {3, "'Set oItem = New YourDataClass"},
    {3, "'oItem.CopyFrom .Item(Index)"},
    {3, "'Add oItem, .Key(Index)"},
    {3, "'Set oItem = Nothing"},
    {2, "'Next"},
    {1, "'Restore the Sorted and Unique settings"},
    {2, "'mSorted = bSorted"},
    {2, "'mUnique = bUnique"},
    {1, "'End of the alternative"},
};
// clang-format on
static_assert(std::size(kCopyFromObjectAlternative) == 21);

// Appends the section's start marker, its lines at the indent its row gives a new module, and its end
// marker.
inline void WriteSection(VXCodeLines& oCodeLines, modVXCode::Section section, VXComponent& oVXComponent) {
    const auto guard = modVXCode::MarkSection(oCodeLines, section);
    modVXCode::WriteSection(section, SectionUse::NewModule, oCodeLines.Count() + 1, oVXComponent, oCodeLines);
}

// The accessors of a standard property (Changed, Compare): the comment block (code -9) when the
// component asks for comments, then the Let for code 1, the Get for 3, or both for any other code,
// each only where the member has it.
template <class Piece>
void WriteStdProperty(bool bComment, int32_t nHasLet, int32_t nHasGet, int32_t nGetLetSet, Piece piece) {
    if (bComment)
        piece(-9);
    const bool wantLet = nGetLetSet != 3;
    const bool wantGet = nGetLetSet != 1;
    if (wantLet && nHasLet != 0)
        piece(1);
    if (wantGet && nHasGet != 0)
        piece(3);
}

// Appends the member's declaration for the accessor code and, below it, its member marker.
void EmitDeclaration(VXCodeLines& oCodeLines, const VXMember& oVXMember, int32_t nGetLetSet);

} // namespace VXModClassCodeText
