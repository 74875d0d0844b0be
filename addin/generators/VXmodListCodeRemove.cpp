// Remove of the list kinds without a hash table, and its comment block.
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/generators/VXListErrorTails.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;

namespace {

// clang-format off
constexpr CodeRow kRemoveStart[] = {
    {1, "'Clear the private collection used for NewEnum"},
    {1, "Set mCollection = Nothing"},
    {1, "If mCount < 1 Then GoTo ehRaiseError"},
    {0, ""},
};

// A keyed class looks a text key up and takes a whole number as the position; any other type fails.
constexpr CodeRow kKeyLookup[] = {
    {0, "Dim Index As Long"},
    {0, "Dim nVarType As Long"},
    {1, "nVarType = VarType(vKeyIndex)"},
    {1, "{TypeTest}"},
    {2, "'Remove an Item from DataArr() using Key"},
    {2, "{NotExists}"},
    {1, "{NumericBranch}"},
    {2, "{IndexFromKeyIndex}"},
    {1, "Else"},
    {2, "GoTo ehRaiseError"},
    {1, "End If"},
};

// After the bounds check, the removed record's Item is returned when bVBError is set, otherwise
// its position is. Its data members are then cleared, and the later records are moved down by one
// with a byte copy. The last slot is zeroed so that it keeps no second copy of the record that
// moved. Example: mCount 5, Index 2 copies 3 * mElSize bytes from slots 3..5 to 2..4, zeroes slot
// 5 and leaves mCount 4.
constexpr CodeRow kRemoveBody[] = {
    {0, ""},
    {1, "If Index < 1 or Index > mCount Then GoTo ehRaiseError"},
    {0, ""},
    {1, "If bVBError Then"},
    {2, "{Return}"},
    {1, "Else"},
    {2, "Remove = Index"},
    {1, "End If"},
    {0, ""},
    {1, "'Don't allow a memory leak here!"},
    {1, "SetDataMembersToNull Index"},
    {0, ""},
    {1, "If Index < mCount Then"},
    {2, "'Move the Items from this position + 1 to the end"},
    {2, "'Each item takes up mElSize Bytes"},
    {2, "VX_CopyMemory ByVal VarPtr(DataArr(Index)), ByVal VarPtr(DataArr(Index + 1)), (mCount - Index) * "
        "mElSize"},
    {2, "VX_ZeroMemorySub ByVal VarPtr(DataArr(mCount)), mElSize"},
    {1, "End If"},
    {0, ""},
    {1, "'Reduct Count by one"},
    {1, "mCount = mCount - 1"},
    {1, "If mCount > 0 Then"},
    {2, "If mCount < UBound(DataArr) - mGranularity Then"},
    {3, "'Reclaim space on granularity"},
    {0, "{ReDim}"},
    {2, "End If"},
    {1, "End If"},
    {0, ""},
    {1, "Changed = True"},
    {0, ""},
    {1, "Exit Function"},
};
// clang-format on

void WriteRemoveKeyLookup(VXCodeLines& oCodeLines, const QString& sKeyAs) {
    // Fills each placeholder of kKeyLookup with a line built for the key type sKeyAs; a key that
    // is not found jumps to ehRaiseError, as a wrong type does.
    CodeRows::Emit(oCodeLines, kKeyLookup,
                   {{"TypeTest", modVXCode::VarTypeTestLine(vb::Variant(sKeyAs))},
                    {"NotExists", modVXCode::NotExistsTestLine(sKeyAs, QStringLiteral("GoTo ehRaiseError"))},
                    {"NumericBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)},
                    {"IndexFromKeyIndex", modVXCode::IndexFromKeyIndexLine(sKeyAs)}});
}

} // namespace

// The Remove comment block is headed by the member's declaration as its Get accessor declares it;
// the component and function name play no part.
void VXmodListCode::RemoveComment([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines, [[maybe_unused]] const QString& sFunct) const {
    WriteCommentBlock(oCodeLines, CommentBlock::Remove,
                      oVXMember.ProcedureDeclaration(AccessorCode(Accessor::Get)));
}

// Writes the whole Remove function: the start, the error flag, the collection reset and count
// check, the key lookup for keyed kinds, the shared body, and then the error tail.
void VXmodListCode::Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           const QString& sFunct, const QString& sKeyAs,
                           [[maybe_unused]] const QString& sDefMember,
                           [[maybe_unused]] const QString& sRetType, bool bComment) const {
    // With bComment only the comment block is written, never the code.
    if (bComment) {
        RemoveComment(oVXComponent, oVXMember, oCodeLines, sFunct);
        return;
    }
    // The item's type code decides how the {Return} line assigns DataArr(Index).Item to the
    // function's name.
    const vb::Variant vItemType = ItemTypeCode(oVXComponent, QStringLiteral("Remove"));
    // The keyed kinds resolve vKeyIndex; lists and queues take Index as their argument.
    const bool bKeyed = TakesKeyIndex(oVXComponent.ClassType());

    // The procedure start and the error flag declaration must come first, since every emitted row
    // after them belongs inside the function.
    WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    WriteErrorFlagDeclaration(oVXMember, oCodeLines);
    CodeRows::Emit(oCodeLines, kRemoveStart);
    // Keyed kinds declare Index and derive it from vKeyIndex, so the body below can use Index for
    // every kind.
    if (bKeyed)
        WriteRemoveKeyLookup(oCodeLines, sKeyAs);
    // The {ReDim} row shrinks DataArr once mCount falls more than mGranularity below its upper
    // bound.
    CodeRows::Emit(oCodeLines, kRemoveBody,
                   {{"Return", modVXCode::AssignFromDataArrLine(sFunct, QStringLiteral("Index"),
                                                                QStringLiteral("Item"), vItemType)},
                    {"ReDim", modVXCode::ReDimDataArrLine(oVXComponent.ComponentName(),
                                                          QStringLiteral("mCount"), 3, true)}});
    // Error 28500 names the key text for keyed kinds and the number for the others.
    CodeRows::Emit(oCodeLines, ListErrorTails::kRemoveError,
                   {{"Raise", modVXCode::RaiseErrorLine(
                                  QStringLiteral("28500"), QStringLiteral("Remove"), QStringLiteral("Key = "),
                                  bKeyed ? modVXCode::IndexTextExpression(QStringLiteral("vKeyIndex"))
                                         : QStringLiteral("CStr(Index)"))}});
}
