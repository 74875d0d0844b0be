// Add of the keyed kinds: its comment block, and the function in its hashed form (kind 1, which also
// places the key in the hash table) and its plain form.
#include "addin/generators/VXKeyListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/generators/VXKeyListCodeText.h"
#include "addin/generators/VXListErrorTails.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

#include <QRegularExpression>

#include <iterator>
#include <span>

using CodeRows::CodeRow;
using modVXCode::kDotRule;
using modVXCode::kFrame;

namespace {

// clang-format off
constexpr CodeRow kAddComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function Add (Item , Optional Key, Optional Before, Optional After, Optional Index) As Long"},
    {0, kFrame},
    {0, "'#    Applies to KeyList and VXCollection"},
    {0, "'#"},
    {0, "'#  Adds Item to the list and returns its Index, or the item itself."},
    {0, "'#"},
    {0, "'#  Sorted list:"},
    {0, "'#    A sorted list ignores the Before, After and Index parameters"},
    {0, "'#    and stores the item where the order of its keys puts it."},
    {0, "'#"},
    {0, "'#  Key omitted:"},
    {0, "'#    The list makes a relatively unique key from a random number,"},
    {0, "'#    the date and the time."},
    {0, "'#    A sorted list needs a key, so it returns an error instead."},
    {0, "'#"},
    {0, "'#  Key given:"},
    {0, "'#    Before, After and Index are ignored and the item is added to"},
    {0, "'#    the end of the list, or at Index when Index is above 0."},
    {0, "'#"},
    {0, "'#  Before:"},
    {0, "'#    Before overrides After and Index: the item is inserted before"},
    {0, "'#    the item that Before names by key or by position."},
    {0, "'#"},
    {0, "'#  After:"},
    {0, "'#    After overrides Index: the item is inserted after the item"},
    {0, "'#    that After names by key or by position."},
    {0, "'#"},
    {0, "'#  Index:"},
    {0, "'#    Index 0 or omitted adds the item by its key."},
    {0, "'#    Index above 0 inserts the item at that position when Before"},
    {0, "'#    and After are omitted."},
    {0, "'#"},
    {0, "'#  Unique:"},
    {0, "'#    When Unique is True a key that is already in the list is an"},
    {0, "'#    error."},
    {0, "'#"},
    {0, "'#  Index defaults to 0."},
    {0, "'#"},
    {0, "'#  bvbError = True:"},
    {0, "'#    The function returns the item and raises the errors"},
    {0, "'#      28500  Index is above Count + 1"},
    {0, "'#      28501  the key is already in a list of unique keys"},
    {0, "'#      28503  a bad Before or After value"},
    {0, "'#    with the source ClassName & \"::Add\"."},
    {0, "'#"},
    {0, "'#  bvbError = False (the default):"},
    {0, "'#    The function returns the Index of the item in the list and,"},
    {0, "'#    instead of raising an error, the codes"},
    {0, "'#      -28500  Index is above Count + 1"},
    {0, "'#      -28501  the key is already in a list of unique keys"},
    {0, "'#      -28503  a bad Before or After value"},
    {0, "'#    A negative result means that nothing was added and the list"},
    {0, "'#    is left as it was."},
    {0, "'#"},
    {0, kFrame},
};
// Pins the block at 57 rows, so adding or dropping a row here fails the build until this count is
// changed with it.
static_assert(std::size(kAddComment) == 57);

// Decl and Marker are filled from the member in Add, so the heading and marker always match the
// member being written.
constexpr CodeRow kHeadStart[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "Dim nVarType As Long"},
};
// Emitted only when the member's own arguments do not already declare Index as Long, so the
// function never declares Index twice.
constexpr CodeRow kIndexDeclaration[] = {
    {0, "Dim Index As Long"},
};
// The search for a given key fills this, not Index, so an unsorted list keeps the caller's position.
constexpr CodeRow kFoundPosDeclaration[] = {
    {0, "Dim nFoundPos As Long"},
};
// tmpKey holds the key whether it was given or made up. nHashIndex and nHashCode keep the new
// key's free slot and code, while the Ex pair takes the Before or After lookups so those lookups
// do not overwrite the slot the record is stored in.
constexpr CodeRow kHashDeclarations[] = {
    {0, "Dim tmpKey As Variant"},
    {0, "Dim i As Long"},
    {0, "Dim nHashIndex As Long"},
    {0, "Dim nHashCode As Long"},
    {0, "Dim nHashCodeEx As Long"},
    {0, "Dim nHashIndexEx As Long"},
};
// Add starts at 0 so an early exit never returns a stale value, and mCollection is dropped because
// the list is about to change.
constexpr CodeRow kHeadEnd[] = {
    {0, ""},
    {1, "On Error GoTo ehAdd"},
    {1, "Add = 0"},
    {1, "'Reset Collection"},
    {1, "If Not mCollection Is Nothing Then Set mCollection = Nothing"},
    {0, ""},
};

// The user's place for initialising a new object, shared by both middles.
constexpr CodeRow kUserInit[] = {
    {1, "'Add auto initialization of new objects here, if required"},
    {1, "'This is a user specific action so Vexlane Does not do it for you"},
    {1, "'Do after checking for existance of Key in List"},
    {1, "'Example:"},
    {1, "'If IsEmpty(Item)  then"},
    {1, "'   Set Item = New MyObject"},
    {1, "'   Do other specific initialization actions"},
    {1, "'End If"},
};

// Neither Before nor After: the end of the list or Index, shared by both middles.
constexpr CodeRow kDefaultPlace[] = {
    {1, "Else"},
    {2, "'Before and After parameters are omitted and the"},
    {2, "'Collection is not sorted"},
    {2, "If Index <= 0 Then"},
    {3, "'Add Key and Item to the end of DataArr()"},
    {3, "Index = mCount + 1"},
    {2, "Else"},
    {3, "'Add Key and Item at Index"},
    {3, "If Index > mCount + 1 Then Index = mCount + 1"},
    {2, "End If"},
    {1, "End If"},
};

// Only a String key can be made up for a keyless Add; under another key type the Add fails before
// anything changes, since the made-up text could not be stored as the record's key. The update rewrites
// the test above this branch when the key's type changes but leaves the branch as written, so the
// branch of another key type tests the type itself: changed to String, it makes up the key again.
constexpr char kMakeKey[] = "tmpKey = CStr(Rnd) & Time";

// The table grows before the lookup, so nHashIndex names a slot of the grown table. A key already
// present goes to BadUnique whatever mUnique holds; unlike the plain form, this form has no test
// of mUnique. A keyless Add on a sorted list goes to BadKeyIndex and returns -28500.
constexpr CodeRow kHashedKey[] = {
    {1, "'Key is always a string"},
    {1, "'Create a Key value based on random number if Null"},
    {1, "{HashedKeyGiven}"},
    {2, "tmpKey = Key"},
    {1, "Else"},
    {2, "'Create a tmpKey value based on random number if Key missing"},
    {2, "If mSorted Then GoTo BadKeyIndex"},
    {2, "{MakeKey}"},
    {1, "End If"},
    {0, ""},
    {1, "'Check whether sizes of DataArr() and mHashTable() require increasing"},
    {1, "If mCount = mUBoundDataArr Then HashTableReBuild mUBoundDataArr + mGranularity"},
    {1, "If HashTableIndex((tmpKey), nHashIndex, nHashCode) Then GoTo BadUnique"},
    {0, ""},
};

// A collection last sorted by another field is sorted by Key for the search, and its hash table is
// rebuilt: the key's free slot is looked up again, or the record would take a slot another key holds.
constexpr CodeRow kHashedPlace[] = {
    {0, ""},
    {1, "'Evaluate the Index in DataArr() of this item"},
    {1, "If mSorted Then"},
    {2, "'Ignore Before, After and Index parameters"},
    {2, "'The Collection is sorted, so we can call BinaryExists"},
    {2, "'to obtain correct position in DataArr()"},
    {2, "'Similar to a VXKeyList"},
    {2, "Call BinaryExists((tmpKey), Index)"},
    {2, "'The search may have sorted by Key and rebuilt the hash table"},
    {2, "Call HashTableIndex((tmpKey), nHashIndex, nHashCode)"},
    {0, ""},
};
// A Before of the key's type is found through the hash table and gives that record's position; a
// numeric Before is a position itself. Example: mCount 5 and Before names the record at 3, so
// Index = 3 and the item goes in front of it. The range check allows up to mCount + 1, which is
// the end of the list.
constexpr CodeRow kHashedBefore[] = {
    {1, "ElseIf Not IsMissing(Before) Then"},
    {2, "'Ignore After and Index parameters"},
    {2, "nVarType = VarType(Before)"},
    {2, "{TypeTest}"},
    {3, "If HashTableIndex((Before), nHashIndexEx, nHashCodeEx) = False Then GoTo BadBeforeAfter"},
    {3, "Index = mHashTable(nHashIndexEx)"},
    {2, "{NumBranch}"},
    {3, "{IndexFromBefore}"},
    {2, "Else"},
    {3, "GoTo BadBeforeAfter"},
    {2, "End If"},
    {2, "If Index < 1 Or Index > mCount + 1 Then GoTo BadKeyIndex"},
    {0, ""},
};
// Same as Before, but one past the record found. Example: After names record 3 of 5, so Index = 4.
// After naming the last record gives 6, which is mCount + 1 and still passes the check.
constexpr CodeRow kHashedAfter[] = {
    {1, "ElseIf Not IsMissing(After) Then"},
    {2, "'Ignore Index parameter"},
    {2, "nVarType = VarType(After)"},
    {2, "{TypeTest}"},
    {3, "If HashTableIndex((After), nHashIndexEx, nHashCodeEx) = False Then GoTo BadBeforeAfter"},
    {3, "Index = mHashTable(nHashIndexEx) + 1"},
    {2, "{NumBranch}"},
    {3, "{IndexFromAfter}"},
    {2, "Else"},
    {3, "GoTo BadBeforeAfter"},
    {2, "End If"},
    {2, "If Index < 1 Or Index > mCount + 1 Then GoTo BadKeyIndex"},
    {0, ""},
};

// The slot is written and the count raised before the shift, so mCount already counts the new
// record. Example: 4 records and Index 2 make mCount 5. Records 2 to 4 move up as (5 - 2) *
// mElSize bytes, record 2 is zeroed, and the loop points the slots of records 3 to 5 at their new
// positions. The new record's own HashIndex is set after the loop, so the loop never touches it.
constexpr CodeRow kHashedStore[] = {
    {0, ""},
    {1, "'Store the Index in DataArr() in mHashTable()"},
    {1, "mHashTable(nHashIndex) = Index"},
    {1, "mCount = mCount + 1"},
    {0, ""},
    {1, "'Only move if there are Items to move"},
    {1, "If Index < mCount Then"},
    {2, "VX_CopyMemory ByVal VarPtr(DataArr(Index + 1)), ByVal VarPtr(DataArr(Index)), (mCount - Index) * mElSize"},
    {2, "VX_ZeroMemorySub ByVal VarPtr(DataArr(Index)), mElSize"},
    {2, "'Adjust Index in mHashTable to reference subsequent Keys in DataArr()"},
    {2, "For i = Index + 1 To mCount"},
    {3, "mHashTable(DataArr(i).HashIndex) = i"},
    {2, "Next"},
    {1, "End If"},
    {0, ""},
    {1, "'Store the Hash Data in DataArr()"},
    {1, "DataArr(Index).HashCode = nHashCode"},
    {1, "DataArr(Index).HashIndex = nHashIndex"},
};

// A sorted list takes the place the search found; an unsorted one keeps the caller's Index.
constexpr CodeRow kPlainKey[] = {
    {1, "{KeyGiven}"},
    {2, "If Exists(Key, nFoundPos) And mUnique Then GoTo BadUnique"},
    {2, "If mSorted Then Index = nFoundPos"},
    {1, "Else"},
    {2, "If mSorted Then GoTo BadKeyIndex"},
    {2, "'If Key is not a string you need to determine how you wish to handle"},
    {2, "'Create a tmpKey value based on random number or other means"},
    {2, "'Key = Rnd"},
    {1, "End If"},
    {0, ""},
};

// The sorted branch holds no statement of its own, because kPlainKey has already copied the found
// position into Index; it only keeps the Before, After and Index branches from running.
constexpr CodeRow kPlainPlace[] = {
    {0, ""},
    {1, "If mSorted Then"},
    {2, "'Ignore Before, After and Index parameters"},
    {2, "'The Collection is sorted, so we can call BinaryExists"},
    {2, "'to obtain correct position in DataArr()"},
    {0, ""},
};
// Exists writes the record's position straight into Index, so no second lookup is needed.
constexpr CodeRow kPlainBefore[] = {
    {1, "ElseIf Not IsMissing(Before) Then"},
    {2, "'Ignore After and Index parameters"},
    {2, "nVarType = VarType(Before)"},
    {2, "{TypeTest}"},
    {3, "If Exists((Before), Index) = False Then GoTo BadBeforeAfter"},
    {2, "{NumBranch}"},
    {3, "{IndexFromBefore}"},
    {2, "Else"},
    {3, "GoTo BadBeforeAfter"},
    {2, "End If"},
    {2, "If Index < 1 Or Index > mCount + 1 Then GoTo BadKeyIndex"},
    {0, ""},
};
// Exists gives the position of the record named by After, and the new item goes one past it.
constexpr CodeRow kPlainAfter[] = {
    {1, "ElseIf Not IsMissing(After) Then"},
    {2, "'Ignore Index parameter"},
    {2, "nVarType = VarType(After)"},
    {2, "{TypeTest}"},
    {3, "If Exists((After), Index) = False Then GoTo BadBeforeAfter"},
    {3, "Index = Index + 1"},
    {2, "{NumBranch}"},
    {3, "{IndexFromAfter}"},
    {2, "Else"},
    {3, "GoTo BadBeforeAfter"},
    {2, "End If"},
    {2, "If Index < 1 Or Index > mCount + 1 Then GoTo BadKeyIndex"},
    {0, ""},
};

// The array grows before the count does, so an Add that fails leaves count and records as they were.
constexpr CodeRow kPlainStore[] = {
    {0, ""},
    {1, "'Add at Index and Grow the array"},
    {1, "If mCount >= UBound(DataArr) Then ReDim Preserve DataArr(1 To mCount + 1 + mGranularity) As {ComponentName}Udt"},
    {1, "mCount = mCount + 1"},
    {0, ""},
    {1, "'Move the Items from this position to the former end"},
    {1, "'Only move if there are Items to move"},
    {1, "If Index < mCount Then"},
    {2, "VX_CopyMemory ByVal VarPtr(DataArr(Index + 1)), ByVal VarPtr(DataArr(Index)), (mCount - Index) * mElSize"},
    {2, "VX_ZeroMemorySub ByVal VarPtr(DataArr(Index)), mElSize"},
    {1, "End If"},
};

// The key and the item are written only after the record is in place. With bVBError set, the item
// is read back from the record; otherwise the position is returned.
constexpr CodeRow kTail[] = {
    {0, ""},
    {1, "'Set the new key value in the array"},
    {1, "{StoreKey}"},
    {1, "{StoreItem}"},
    {0, ""},
    {1, "Changed = True"},
    {0, ""},
    {1, "If bVBError Then"},
    {2, "{LoadItem}"},
    {1, "Else"},
    {2, "'Return the Index in the array"},
    {2, "Add = Index"},
    {1, "End If"},
    {1, "Exit Function"},
    {0, ""},
};

// Both labels return a negative code and leave the count and the records unchanged. This holds
// even when the hashed form has already grown the arrays.
constexpr CodeRow kTailBadBeforeAfter[] = {
    {0, ""},
    {0, "BadBeforeAfter:"},
    {1, "If bVBError Then {RaiseBeforeAfter}"},
    {1, "Add = -28503"},
    {1, "Exit Function"},
    {0, ""},
    {0, "BadKeyIndex:"},
    {1, "If bVBError Then {RaiseMissing}"},
    {1, "Add = -28500"},
    {1, "Exit Function"},
};
// clang-format on

bool HasArgument(const VXMember& oVXMember, const char* sName) {
    // Matches the name as a whole word followed by As, in any case. Example: "Optional Before As
    // Variant" matches, but "BeforeX As Long" does not.
    const QRegularExpression argument(QStringLiteral("\\b%1\\s+As\\b").arg(QLatin1String(sName)),
                                      QRegularExpression::CaseInsensitiveOption);
    // ArgumentsEx is searched as one text, so an argument is found wherever it stands in the list.
    return argument.match(oVXMember.ArgumentsEx()).hasMatch();
}

} // namespace

// Writes either the comment block or the whole VB function. Its pieces are emitted in the order
// the function body runs: declarations, key handling, user initialisation, choice of position,
// storing, result, and then the error labels.
void VXKeyListCode::Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sKeyAs, bool bComment) {
    // The comment block is written on its own call, so a call with bComment set writes no code.
    if (bComment) {
        CodeRows::Emit(oCodeLines, kAddComment);
        return;
    }
    // Only a VXCollection gets the hashed form; every other class type gets the plain form, which
    // uses Exists.
    const bool bHashed = oVXComponent.ClassType() == ClassType::VXCollection;
    const QString sKeyName = modVXCode::modMemberName(sKeyAs);
    const vb::Variant vItemType = VXmodListCode::ItemTypeCode(oVXComponent, QStringLiteral("Add"));
    const vb::Variant vKeyType(sKeyAs);
    // Decides below whether the made-up key text can be stored directly or needs a test of the
    // key's type first.
    const bool bStringKey = modVexlaneMain::modVarType(sKeyAs) == modVexlaneMain::TypeCode::String;

    CodeRows::Emit(oCodeLines, kHeadStart,
                   {{"Decl", VXKeyListCodeText::Decl(oVXMember, AccessorCode(Accessor::Get))},
                    {"Marker", VXKeyListCodeText::Marker(oVXMember)}});
    // This is a case-insensitive substring test, so any argument text containing "index as long"
    // suppresses the declaration.
    if (!oVXMember.ArgumentsEx().contains(QStringLiteral("index as long"), Qt::CaseInsensitive))
        CodeRows::Emit(oCodeLines, kIndexDeclaration);
    // The error flag's declaration comes before the hash or search variables, and all of them come
    // before On Error in kHeadEnd.
    VXmodListCode::WriteErrorFlagDeclaration(oVXMember, oCodeLines);
    // The hashed body needs the key copy and slot variables; the plain body only needs the
    // position that Exists fills.
    if (bHashed)
        CodeRows::Emit(oCodeLines, kHashDeclarations);
    else
        CodeRows::Emit(oCodeLines, kFoundPosDeclaration);
    // Closes the declarations and resets the result before any branch can jump to an error label.
    CodeRows::Emit(oCodeLines, kHeadEnd);

    // Shared by Before and After. IndexFromAfter is built from "After + 1", so a numeric After is
    // turned into the position one past it, as the keyed After branch does.
    const CodeRows::Values placeValues = {
        {"TypeTest", modVXCode::VarTypeTestLine(vKeyType)},
        {"NumBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)},
        {"IndexFromBefore", modVXCode::IndexFromKeyLine(sKeyAs, QStringLiteral("Before"))},
        {"IndexFromAfter", modVXCode::IndexFromKeyLine(sKeyAs, QStringLiteral("After + 1"))},
    };
    // Example: with a Long key, MakeKey becomes "If VarType(Key) <> vbString Then GoTo ehAdd Else
    // tmpKey = CStr(Rnd) & Time". With a String key, only the assignment is written.
    CodeRows::Emit(
        oCodeLines, bHashed ? std::span<const CodeRow>(kHashedKey) : std::span<const CodeRow>(kPlainKey),
        {{"KeyGiven", modVXCode::KeyGivenTestLine(sKeyAs)},
         {"MakeKey", bStringKey
                         ? QString(kMakeKey)
                         : QStringLiteral("If VarType(Key) <> vbString Then GoTo ehAdd Else ") + kMakeKey},
         {"HashedKeyGiven", modVXCode::HashedKeyGivenTestLine(sKeyAs)}});
    // Comes after the key checks, so a duplicate key exits before any user initialisation runs.
    CodeRows::Emit(oCodeLines, kUserInit);
    // Opens the If chain on mSorted, which the Before, After and default branches continue as
    // ElseIf and Else.
    CodeRows::Emit(oCodeLines,
                   bHashed ? std::span<const CodeRow>(kHashedPlace) : std::span<const CodeRow>(kPlainPlace));
    // A class whose Add lacks Before or After gets no branch for it, which would name an undeclared
    // argument.
    if (HasArgument(oVXMember, "Before"))
        CodeRows::Emit(oCodeLines,
                       bHashed ? std::span<const CodeRow>(kHashedBefore)
                               : std::span<const CodeRow>(kPlainBefore),
                       placeValues);
    // As with Before, a member without After gets no After branch, and the chain goes on to the
    // default branch.
    if (HasArgument(oVXMember, "After"))
        CodeRows::Emit(oCodeLines,
                       bHashed ? std::span<const CodeRow>(kHashedAfter)
                               : std::span<const CodeRow>(kPlainAfter),
                       placeValues);
    // Closes the If chain in both forms, so it must follow whichever Before and After branches
    // were written.
    CodeRows::Emit(oCodeLines, kDefaultPlace);
    // The plain form grows the array with ReDim Preserve under the component's record type; the
    // hashed form grew its arrays before the lookup in kHashedKey.
    if (bHashed)
        CodeRows::Emit(oCodeLines, kHashedStore);
    else
        CodeRows::Emit(oCodeLines, kPlainStore, {{"ComponentName", oVXComponent.ComponentName()}});

    // Example: for a key member named Key, errors report "Key = " followed by CStr(Key).
    const QString sKeyError = sKeyName + QStringLiteral(" = ");
    const QString sKeyValue = QStringLiteral("CStr(") + sKeyName + u')';
    const QString sListKey = oVXComponent.ListKey();
    const QString sListDef = oVXComponent.ListDef();
    // The hashed form stores tmpKey because the key may have been made up; the plain form stores
    // the list key's own name.
    CodeRows::Emit(
        oCodeLines, kTail,
        {{"StoreKey", modVXCode::DataArrAssignLine(QStringLiteral("Index"), sListKey,
                                                   bHashed ? QStringLiteral("tmpKey") : sListKey,
                                                   vb::Variant(oVXComponent.ListKeyAs()))},
         {"StoreItem", modVXCode::DataArrAssignLine(QStringLiteral("Index"), sListDef, sListDef, vItemType)},
         {"LoadItem", modVXCode::AssignFromDataArrLine(oVXMember.MemberName(), QStringLiteral("Index"),
                                                       QStringLiteral("Item"), vItemType)}});
    // The BadUnique label comes between the normal exit and the Before/After labels, so every
    // label sits after Exit Function and is reached only by GoTo.
    CodeRows::Emit(oCodeLines, ListErrorTails::kAddBadUnique,
                   {{"RaiseUnique", modVXCode::RaiseErrorLine(QStringLiteral("28501"), QStringLiteral("Add"),
                                                              sKeyError, sKeyValue)}});
    // 28503 reports a Before or After that names no record; 28500 reports a position out of range
    // or a missing key on a sorted list.
    CodeRows::Emit(
        oCodeLines, kTailBadBeforeAfter,
        {{"RaiseBeforeAfter",
          modVXCode::RaiseErrorLine(QStringLiteral("28503"), QStringLiteral("Add"), sKeyError, sKeyValue)},
         {"RaiseMissing",
          modVXCode::RaiseErrorLine(QStringLiteral("28500"), QStringLiteral("Add"), sKeyError, sKeyValue)}});
    // Written last, so ehAdd catches any runtime error raised in the body and reports it as 28502.
    CodeRows::Emit(oCodeLines, ListErrorTails::kAddError,
                   {{"RaiseUnknown", modVXCode::RaiseErrorLine(QStringLiteral("28502"), QStringLiteral("Add"),
                                                               sKeyError, sKeyValue)}});
}
