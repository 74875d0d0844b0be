// Add of a list or queue, and the routine that clears one record's fields.
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXListErrorTails.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;

namespace {

// clang-format off
constexpr CodeRow kIndexDeclaration[] = {
    {0, "Dim Index As Long"},
};
// The handler is set before the placement rows, so an error raised inside Exists or the store
// reaches ehAdd as well.
constexpr CodeRow kOnErrorAdd[] = {
    {0, "On Error GoTo ehAdd"},
};

// A sorted list finds the item's place (a unique one refuses a duplicate); a search that fails (a
// comparer of an earlier support module raises on Null) leaves no place, and nothing is added. An
// unsorted one refuses a duplicate when unique and otherwise clamps Index to 1 .. mCount + 1, an
// empty list included.
constexpr CodeRow kListPlace[] = {
    {1, "If mSorted Then"},
    {2, "'see if it is already in list - Ignore Index Value Passed-In"},
    {2, "Index = 0"},
    {2, "If Exists({Key}, Index) Then"},
    {3, "If mUnique Then GoTo BadUnique"},
    {2, "End If"},
    {2, "If Index < 1 Then GoTo ehAdd"},
    {1, "Else"},
    {2, "If mUnique Then"},
    {2, "'see if it is already in list"},
    {3, "If Exists({Key}) Then GoTo BadUnique"},
    {2, "End If"},
    {2, "If Index <= 0 Then Index = (mCount + 1)"},
    {2, "If Index > (mCount + 1) Then Index = mCount + 1"},
    {2, "'Add at Index"},
    {1, "'Else add at original Index"},
    {1, "End If"},
};

// A queue never searches: it only clamps Index.
constexpr CodeRow kQueuePlace[] = {
    {2, "If Index <= 0 Then Index = (mCount + 1)"},
    {2, "If Index > (mCount + 1) Then Index = mCount + 1"},
};

// The array grows before the count does, so an Add that fails leaves count and records as they were.
constexpr CodeRow kAddStore[] = {
    {0, ""},
    {1, "'Grow the array"},
    {1, "If mCount >= UBound(DataArr) Then {ReDim}"},
    {1, "mCount = mCount + 1"},
    {0, ""},
    {1, "'Only move if there are Items to move"},
    {1, "If Index < mCount Then"},
    {2, "VX_CopyMemory ByVal VarPtr(DataArr(Index + 1)), ByVal VarPtr(DataArr(Index)), (mCount - Index) * "
        "mElSize"},
    {2, "VX_ZeroMemorySub ByVal VarPtr(DataArr(Index)), mElSize"},
    {1, "End If"},
    {0, ""},
    {1, "'Set the new value in the array"},
    {1, "{Store}"},
    {1, "If bVBError Then"},
    {2, "{Return}"},
    {1, "Else"},
    {2, "'Return the Index in the array"},
    {2, "Add = Index"},
    {1, "End If"},
    {1, "Changed = True"},
    {1, "Exit Function"},
    {0, ""},
};

// This opens the procedure that clears one record. On Error Resume Next lets every later field
// reset run even when an earlier one fails.
constexpr CodeRow kDataNullHead[] = {
    {0, ""},
    {0, "'Used to set List Data values to zero, vbNullString or nothing as the case may be"},
    {0, "Private Sub SetDataMembersToNull(ByVal Index as Long)"},
    {0, "'Always included when class first written"},
    {0, "On Error Resume Next"},
};
// Closes SetDataMembersToNull after the DataNull section's body.
constexpr CodeRow kDataNullEnd[] = {
    {0, "End Sub"},
};
// clang-format on

} // namespace

// With bComment on, only the comment block is written, and the Item member is not checked.
// Otherwise the function is built in a fixed order: start, locals, handler, placement, store, then
// the unique and unknown error tails.
void VXmodListCode::Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sKey, bool bComment) const {
    if (bComment) {
        WriteCommentBlock(oCodeLines, CommentBlock::Add);
        return;
    }
    // Looked up first, so a class without an Item member raises before any row of the procedure is
    // appended.
    const vb::Variant vItemType = ItemTypeCode(oVXComponent, QStringLiteral("Add"));
    // The key's member name is what the generated Exists calls in the List placement block
    // receive.
    const QString sKeyName = modVXCode::modMemberName(sKey);
    // The same field name is passed as both name arguments of the store line.
    const QString sItemField = oVXComponent.ListDef();

    // Add is a method, so the Get code, which also stands for a method's procedure, selects its
    // declaration.
    WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    // Index is declared as a local only when the member does not already take it. The match is a
    // case-insensitive substring test, so "Optional Index As Long" counts as a match.
    if (!oVXMember.ArgumentsEx().contains(QStringLiteral("index as long"), Qt::CaseInsensitive))
        CodeRows::Emit(oCodeLines, kIndexDeclaration);
    WriteErrorFlagDeclaration(oVXMember, oCodeLines);
    CodeRows::Emit(oCodeLines, kOnErrorAdd);
    // A VXList gets search and clamping, a VXQueue only clamping, and any other class type
    // neither. For a queue with mCount 3, an Index of 0 becomes 4 and an Index of 9 also becomes
    // 4.
    if (oVXComponent.ClassType() == ClassType::VXList)
        CodeRows::Emit(oCodeLines, kListPlace, {{"Key", sKeyName}});
    else if (oVXComponent.ClassType() == ClassType::VXQueue)
        CodeRows::Emit(oCodeLines, kQueuePlace);
    // The size expression handed to the ReDim builder is mCount + 1 + mGranularity. With mCount 10
    // and mGranularity 16 it evaluates to 27, well past the record about to be stored.
    CodeRows::Emit(
        oCodeLines, kAddStore,
        {{"ReDim", modVXCode::ReDimDataArrLine(oVXComponent.ComponentName(),
                                               QStringLiteral("mCount + 1 + mGranularity"), 1, true)},
         {"Store", modVXCode::DataArrAssignLine(QStringLiteral("Index"), sItemField, sItemField, vItemType)},
         {"Return", modVXCode::AssignFromDataArrLine(oVXMember.MemberName(), QStringLiteral("Index"),
                                                     QStringLiteral("Item"), vItemType)}});
    // A duplicate in a unique List raises 28501 naming Add, with the failing Index appended after
    // "Index = ".
    CodeRows::Emit(
        oCodeLines, ListErrorTails::kAddBadUnique,
        {{"RaiseUnique", modVXCode::RaiseErrorLine(QStringLiteral("28501"), QStringLiteral("Add"),
                                                   QStringLiteral("Index = "), QStringLiteral("Index"))}});
    // Any other failure reaching ehAdd raises 28502 with the same message form.
    CodeRows::Emit(
        oCodeLines, ListErrorTails::kAddError,
        {{"RaiseUnknown", modVXCode::RaiseErrorLine(QStringLiteral("28502"), QStringLiteral("Add"),
                                                    QStringLiteral("Index = "), QStringLiteral("Index"))}});
}

// Writes the head of the clearing procedure, then the DataNull section's body, then End Sub. The
// Comment option is never consulted.
void VXmodListCode::DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) const {
    CodeRows::Emit(oCodeLines, kDataNullHead);
    {
        // The section object is scoped to this block, so it is destroyed before End Sub is
        // appended.
        const auto section = modVXCode::MarkSection(oCodeLines, modVXCode::Section::DataNull);
        // Count() + 1 is the number of the line right after those already written, for example 42
        // when 41 exist, and is passed as the section's start.
        modVXCode::WriteSection(modVXCode::Section::DataNull, SectionUse::NewModule, oCodeLines.Count() + 1,
                                oVXComponent, oCodeLines);
    }
    CodeRows::Emit(oCodeLines, kDataNullEnd);
}
