// The hash table of a hashed collection: the hash code of a key, the slot search with linear probing,
// the rebuild that grows the table, and the Remove that keeps every probe run intact.
#include "addin/generators/VXKeyListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/generators/VXKeyListCodeText.h"
#include "addin/generators/VXListErrorTails.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;
using modVXCode::kFrame;

namespace {

// clang-format off
// Every step stays inside its type: the first sum is made in 32 bits and folded back to the signed
// 16-bit value it has when it wraps, and the doubling drops the bit the mask would drop anyway before
// it can pass 31 bits. An empty key reads nothing and keeps the code 0. The key's characters are read
// through the lines of its type (a key that is no String through its text).
constexpr CodeRow kHashCodeCalc[] = {
    {0, ""},
    {0, kFrame},
    {0, "'Private Function HashCodeCalc(sKey As Sting) As Long"},
    {0, "'Return the HashCode of a Key"},
    {0, kFrame},
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "{Dim}"},
    {0, "'allocate a static buffer (dramatically reduces overhead)"},
    {0, "'use Integers as each character of a String is held in 16 bits"},
    {0, "Static Buffer(1 To 128) As Integer"},
    {0, ""},
    {1, "'Copy the string into an array of Integers"},
    {1, "{Length}"},
    {1, "If strLen = 0 Then Exit Function  'an empty Key has the HashCode 0"},
    {1, "If strLen > 128 Then strLen = 128  'max 128 characters"},
    {1, "{Copy}"},
    {0, ""},
    {1, "'Calculate a HashCode by adding all character values"},
    {1, "'add a fixed value to account for Null string"},
    {1, "nHashCode = CLng(Buffer(1)) + 17"},
    {1, "If nHashCode > 32767 Then nHashCode = nHashCode - 65536  'wrap as an Integer sum does"},
    {1, "nHashCode = nHashCode And &H3FFFFFFF"},
    {1, "For i = 2 To strLen"},
    {2, "nHashCode = ((nHashCode And &H1FFFFFFF) * 2 + Buffer(i)) And &H3FFFFFFF"},
    {1, "Next"},
    {1, "HashCodeCalc = nHashCode"},
    {0, "End Function"},
};

// The hash code is masked to 30 bits, so it is never negative, and Mod plus 1 gives a slot from 1
// to mHashTableSize. Example: code 100 in a table of 31 gives 100 Mod 31 = 7, so slot 8. Probing
// moves one slot at a time and wraps to 1. The loop ends only on a match or an empty slot, so the
// table must always keep at least one empty slot. A code of 0 passed in is recomputed from the
// key.
constexpr CodeRow kHashTableIndex[] = {
    {0, ""},
    {0, kFrame},
    {0, "'Function HashTableIndex(ByVal Key As String, HashIndex As Long, Optional nHashCode As Long, Optional "
        "raiseError As Boolean) As Boolean"},
    {0, "'Returns:"},
    {0, "'   True - and  the position in DataArr() of a given key and its HashCode"},
    {0, "'   False - the item is not found, return False and position item will be stored"},
    {0, "'   Always finds the first occurrence of the Key"},
    {0, "'   Need to iterate the List by Index to find additional occurences of Key"},
    {0, kFrame},
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "Dim HashTblIndex As Long, DataArrIndex As Long"},
    {1, "If nHashCode = 0 Then"},
    {2, "'Calculate HashCode"},
    {2, "nHashCode = HashCodeCalc(Key)"},
    {1, "End If"},
    {1, "HashTblIndex = (nHashCode Mod mHashTableSize) + 1"},
    {1, "HashTableIndex = False"},
    {1, "Do"},
    {2, "'Compare HashCodes as these are long integer - faster than strcomp"},
    {2, "DataArrIndex = mHashTable(HashTblIndex)"},
    {2, "If DataArrIndex = 0 Then"},
    {3, "'Key doesn't exist - exit"},
    {3, "'but return its position in mHashTable()"},
    {3, "nHashIndex = HashTblIndex"},
    {3, "Exit Function"},
    {2, "ElseIf DataArr(DataArrIndex).HashCode = nHashCode Then"},
    {3, "'Case Insensitive string compare - only if HashCodes match..improves speed"},
    {3, "If StrComp(DataArr(DataArrIndex).Key, Key, vbTextCompare) = 0 Then"},
    {4, "nHashIndex = HashTblIndex"},
    {4, "HashTableIndex = True"},
    {4, "Exit Function"},
    {3, "End If"},
    {2, "End If"},
    {2, "HashTblIndex = HashTblIndex + 1"},
    {2, "If HashTblIndex > mHashTableSize Then HashTblIndex = 1"},
    {1, "Loop"},
    {0, "End Function"},
};

// The rebuild clears mHashRebuild and grows DataArr to NewHashTableSize. Or 1 forces the table
// size odd: a product of 200 becomes 201, while 201 stays 201. Each record is then placed again
// using its stored HashCode, so HashCodeCalc runs only for codes of 0. The record's new slot is
// written both to the record and to the table.
constexpr CodeRow kHashTableReBuild[] = {
    {0, ""},
    {0, kFrame},
    {0, "'Rebuild the HashTable to match current DataArr()"},
    {0, kFrame},
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "Dim i As Long, HashIndex As Long"},
    {1, "mHashRebuild = False 'Set Flag to signify HashTable is OK"},
    {1, "Set mCollection = Nothing"},
    {1, "mUBoundDataArr = NewHashTableSize"},
    {1, "'enlarge the DataArr() array, preserving current data"},
    {1, "{ReDim}"},
    {1, "'Create a larger mHashTable()"},
    {1, "'Always use an odd value to increase performance of mHashTable()"},
    {1, "mHashTableSize = (mUBoundDataArr * cFillRatio) Or 1"},
    {1, "ReDim mHashTable(1 To mHashTableSize) As Long"},
    {1, "'Rebuild mHashTable() .. relatively slow"},
    {1, "'HashCode stored in DataArr() speeds up the operation..uses more memory"},
    {1, "For i = 1 To mCount"},
    {2, "With DataArr(i)"},
    {3, "Call HashTableIndex((.Key), HashIndex, .HashCode)"},
    {3, ".HashIndex = HashIndex"},
    {3, "mHashTable(HashIndex) = i"},
    {2, "End With"},
    {1, "Next"},
    {0, "End Sub"},
};

// The record is shifted out first, and the slots of the records that moved are renumbered. The
// freed slot is then cleared, and every entry of the probe run that follows it is taken out and
// placed again, so a later search does not stop at the cleared slot before reaching a key stored
// further along. With bVBError set, the item is read before SetDataMembersToNull clears the
// record.
constexpr CodeRow kHashRemove[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {1, "On Error GoTo ehRaiseError"},
    {0, "Dim Index As Long, i As Long"},
    {0, "Dim nHashIndex As Long"},
    {0, "Dim nHashCode As Long"},
    {0, "Dim nVarType As Long"},
    {0, ""},
    {1, "'Clear the private collection"},
    {1, "Set mCollection = Nothing"},
    {1, "If mCount = 0 Then GoTo ehRaiseError"},
    {0, ""},
    {1, "nVarType = VarType(vKeyIndex)"},
    {1, "{TypeTest}"},
    {2, "'Remove an Item from DataArr() using Key"},
    {2, "If Not HashTableIndex((vKeyIndex), nHashIndex) Then GoTo ehRaiseError"},
    {2, "'Position of Key in DataArr()"},
    {2, "Index = mHashTable(nHashIndex)"},
    {0, ""},
    {1, "{NumBranch}"},
    {2, "{IndexLine}"},
    {2, "If Index < 0 Or Index > mCount Then GoTo ehRaiseError"},
    {2, "nHashIndex = DataArr(Index).HashIndex"},
    {2, "If nHashIndex < 1 Or nHashIndex > mHashTableSize Then GoTo ehRaiseError"},
    {0, ""},
    {1, "Else"},
    {2, "GoTo ehRaiseError"},
    {2, "End If"},
    {0, ""},
    {1, "If bVBError Then"},
    {2, "{LoadItem}"},
    {1, "Else"},
    {2, "Remove = Index"},
    {1, "End If"},
    {0, ""},
    {1, "If Index < 1 Or Index > mCount Then GoTo ehRaiseError"},
    {1, "'Don't allow a memory leak here!"},
    {1, "SetDataMembersToNull Index"},
    {1, "If Index < mCount Then"},
    {2, "'Move the Items from this position + 1 to the end"},
    {2, "'Each item takes up mElSize Bytes..do it this way"},
    {2, "'because Key may have more than one item or objects"},
    {2, "VX_CopyMemory ByVal VarPtr(DataArr(Index)), ByVal VarPtr(DataArr(Index + 1)), (mCount - Index) * mElSize"},
    {2, "VX_ZeroMemorySub ByVal VarPtr(DataArr(mCount)), mElSize"},
    {1, "End If"},
    {0, ""},
    {1, "mCount = mCount - 1"},
    {0, ""},
    {1, "'Adjust the DataArr Index in mHashTable"},
    {1, "For i = Index To mCount"},
    {2, "mHashTable(DataArr(i).HashIndex) = i"},
    {1, "Next"},
    {0, ""},
    {1, "'Set reference to Index in DataArr() to 0"},
    {1, "mHashTable(nHashIndex) = 0"},
    {1, "'Move all subsequent items to there correct positions"},
    {1, "i = nHashIndex 'current position in mHashTable"},
    {1, "Do"},
    {2, "i = i + 1"},
    {2, "If i > mHashTableSize Then i = 1"},
    {2, "'get the corresponding Index from mHashTable into the DataArr()"},
    {2, "Index = mHashTable(i)"},
    {2, "'Exit if element in mHashTable() = 0"},
    {2, "If Index = 0 Then Exit Do"},
    {2, "'Zero the Index into DataArr() for this Key"},
    {2, "mHashTable(i) = 0"},
    {2, "'Search for the correct index for this item in mHashTable"},
    {2, "With DataArr(Index)"},
    {3, "Call HashTableIndex((.Key), nHashIndex, .HashCode)"},
    {3, "'move the DataArr() Index to where it should be in mHashTable"},
    {3, "mHashTable(nHashIndex) = Index"},
    {3, "'Updata DataArr(Index) with new HashIndex in mHashTable"},
    {3, ".HashIndex = nHashIndex"},
    {2, "End With"},
    {1, "Loop"},
    {0, ""},
    {1, "Changed = True"},
    {1, "Exit Function"},
};
// clang-format on

CodeRows::Value DeclValue(const VXMember& oVXMember) {
    // Every routine in this file uses the same Get heading for its member, built once here.
    return {"Decl", VXKeyListCodeText::Decl(oVXMember, AccessorCode(Accessor::Get))};
}

// The marker line that follows each heading, also built from the member.
CodeRows::Value MarkerValue(const VXMember& oVXMember) {
    return {"Marker", VXKeyListCodeText::Marker(oVXMember)};
}

} // namespace

// The Dim, length and copy lines depend on the list key's type, so a key that is not a String is
// read through its text.
void VXKeyListCode::HashCodeCalc(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) {
    const QString sKeyAs = oVXComponent.ListKeyAs();
    CodeRows::Emit(oCodeLines, kHashCodeCalc,
                   {DeclValue(oVXMember),
                    MarkerValue(oVXMember),
                    {"Dim", modVXCode::HashKeyDimLine(sKeyAs)},
                    {"Length", modVXCode::HashKeyLengthLine(sKeyAs)},
                    {"Copy", modVXCode::HashKeyCopyLine(sKeyAs)}});
}

// Only the heading and marker vary; the search body is the same for every component.
void VXKeyListCode::HashTableIndex([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                   VXCodeLines& oCodeLines) {
    CodeRows::Emit(oCodeLines, kHashTableIndex, {DeclValue(oVXMember), MarkerValue(oVXMember)});
}

// The ReDim line keeps the component's record type and grows DataArr to mUBoundDataArr, preserving
// its records.
void VXKeyListCode::HashTableReBuild(VXComponent& oVXComponent, VXMember& oVXMember,
                                     VXCodeLines& oCodeLines) {
    // The ReDim line carries one tab of its own on top of the row's.
    CodeRows::Emit(oCodeLines, kHashTableReBuild,
                   {DeclValue(oVXMember),
                    MarkerValue(oVXMember),
                    {"ReDim", modVXCode::ReDimDataArrLine(oVXComponent.ComponentName(),
                                                          QStringLiteral("mUBoundDataArr"), 1, true)}});
}

void VXKeyListCode::HashRemove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               [[maybe_unused]] const QString& sFunct, [[maybe_unused]] const QString& sKeyAs,
                               [[maybe_unused]] const QString& sDefMember,
                               [[maybe_unused]] const QString& sRetType, [[maybe_unused]] bool bComment) {
    // The type tests for vKeyIndex follow the list key's type, not the type of an argument passed
    // to this call.
    const QString sListKeyAs = oVXComponent.ListKeyAs();
    const vb::Variant vItemType = VXmodListCode::ItemTypeCode(oVXComponent, QStringLiteral("Remove"));
    // The key branch finds the record through the hash table. The numeric branch takes a position
    // and reads that record's slot back from DataArr, so both branches end with Index and
    // nHashIndex set.
    CodeRows::Emit(
        oCodeLines, kHashRemove,
        {DeclValue(oVXMember),
         MarkerValue(oVXMember),
         {"TypeTest", modVXCode::VarTypeTestLine(vb::Variant(sListKeyAs))},
         {"NumBranch", modVXCode::NumericVarTypeBranchLine(sListKeyAs)},
         {"IndexLine", modVXCode::IndexFromKeyIndexLine(sListKeyAs)},
         {"LoadItem", modVXCode::AssignFromDataArrLine(oVXMember.MemberName(), QStringLiteral("Index"),
                                                       QStringLiteral("Item"), vItemType)}});
    // Every failed lookup or range check jumps to ehRaiseError, which this tail supplies with
    // error 28500 and the key or position that was passed in.
    CodeRows::Emit(oCodeLines, ListErrorTails::kRemoveError,
                   {{"Raise", modVXCode::RaiseErrorLine(
                                  QStringLiteral("28500"), QStringLiteral("Remove"), QStringLiteral("Key = "),
                                  modVXCode::IndexTextExpression(QStringLiteral("vKeyIndex")))}});
}
