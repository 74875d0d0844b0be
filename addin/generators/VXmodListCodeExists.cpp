// The search function of a list (a binary search while sorted, a scan otherwise) and the FindAll
// templates, which no generator calls.
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;
using modVexlaneMain::TypeCode;

namespace {

// clang-format off
constexpr CodeRow kExistsDeclarations[] = {
    {0, "On Error GoTo ehRaiseError"},
    {0, "Dim fFound As Boolean"},
    {0, "Dim SearchPos As Long"},
    {0, "Dim nLBound As Long"},
    {0, "Dim nUBound As Long"},
    {0, "Dim nCompare As Long"},
};

// A single blank row, written before the re-sort check only when the component has a SortBy
// member.
constexpr CodeRow kEmptyLine[] = {
    {0, ""},
};
// Opens If mSorted only when a SortBy exists and the component is not a hashed collection;
// WriteSearchResult writes the matching Else and End If because it is passed the same flag.
constexpr CodeRow kSortedBranch[] = {
    {0, "If mSorted Then 'Sorted data"},
};
// Re-sorts by the key before searching when the list was last sorted by another field: another
// comparer, or another field of the same type (its offset in the record). The key's offset is taken
// here, since SortBy's cases are rewritten in modules that would lack a variable holding it.
constexpr CodeRow kResortByKey[] = {
    {1, "If mSortBasePtr <> mSortAddressPtr Or mSortOffset <> VarPtr(DataArr(1).{Field}) - VarPtr(DataArr(1)) then SortBy \"{Field}\", True"},
};

// The bounds first span records 1 to mCount; on an empty list nUBound = 0 is already below nLBound
// = 1, so the loop body never runs and the not-found branch sets Index to 1.
constexpr CodeRow kSearchStart[] = {
    {1, ""},
    {1, "'Perform a binary search on the items"},
    {1, "'Start with a field of search which includes all the items"},
    {1, "nUBound = mCount"},
    {1, "nLBound = 1"},
};
// A property bag that is not sorted answers Index = -1 and leaves before any search, so the
// function keeps its default False.
constexpr CodeRow kPropertyBagUnsorted[] = {
    {1, "'Accessing PropertyBag as List"},
    {1, "If mSorted = False Then Index = -1:Exit Function"},
};
constexpr CodeRow kSpeedNote[] = {
    {0, ""},
    {0, "'Add this extra code to increase speed by not having to check mDescending on each loop"},
};

// The descending and ascending loops differ only in which bound a comparison result moves, so
// mDescending is tested once here rather than on every pass.
constexpr CodeRow kDescendingBranch[] = {
    {1, "If mDescending then"},
};
// The Else row is followed by a blank row; the ascending loop comes next.
constexpr CodeRow kAscendingBranch[] = {
    {1, "Else"},
    {0, ""},
};
// Closes the direction test that kDescendingBranch opened.
constexpr CodeRow kDirectionEnd[] = {
    {1, "End If"},
    {0, ""},
};

// In the generated code, / is floating division, and storing the result in a Long rounds half to
// even: bounds 1 and 4 give 2.5, which becomes 2; bounds 2 and 5 give 3.5, which becomes 4.
constexpr CodeRow kLoopStart[] = {
    {1, "'Continue until the field of search is invalid"},
    {1, "Do Until nLBound > nUBound"},
    {2, "'Look at the item in the middle of the field of search"},
    {2, "SearchPos = (nLBound + nUBound) / 2"},
};
// Closes the Do Until loop that kLoopStart opened.
constexpr CodeRow kLoopEnd[] = {
    {0, ""},
    {1, "Loop"},
    {0, ""},
};

// The rule rows frame the result block; on a hit the function answers True and Index takes the
// position where the loop stopped.
constexpr CodeRow kFoundHead[] = {
    {0, "'--------------------------------------------------------------"},
    {1, "If fFound Then 'Key Found"},
    {2, "{Funct} = True"},
    {2, "Index = SearchPos 'set current index"},
};
// Of equal records in a list that is not unique, the first is the one found.
constexpr CodeRow kScanBackHead[] = {
    {2, "If Not mUnique Then"},
    {3, "'Check this is first item in sorted list"},
    {3, "SearchPos = Index - 1"},
    {3, "Do Until SearchPos < 1"},
};
// The {Mismatch} row becomes the line MismatchTestLine builds; the Exit Do and End If rows in
// kScanBackEnd come after it and close the If that line opens.
constexpr CodeRow kScanBackTest[] = {
    {4, "{Mismatch}"},
};
// Each earlier record that still matches moves Index down by one; with equal keys at positions 3,
// 4 and 5 and a hit at 5, Index goes to 4, then to 3, and the scan stops at 2.
constexpr CodeRow kScanBackEnd[] = {
    {4, "Exit Do"},
    {3, "End If"},
    {3, "Index = SearchPos 'set current index"},
    {3, "SearchPos = SearchPos - 1"},
    {3, "Loop"},
    {2, "End If"},
};
// A miss sets Index to the greater of nLBound and the last probed position.
constexpr CodeRow kNotFound[] = {
    {1, "Else 'Key Not Found"},
    {1, "    If nLBound > SearchPos Then"},
    {1, "        Index = nLBound"},
    {1, "    Else"},
    {1, "        Index = SearchPos"},
    {1, "    End If"},
    {1, "    {Funct} = False '(implicit)"},
    {1, "End If"},
    {0, "'--------------------------------------------------------------"},
};
// A list that is not sorted starts from False and is scanned from record 1 to mCount.
constexpr CodeRow kUnsortedHead[] = {
    {0, "Else 'Not sorted data"},
    {1, "{Funct} = False '(implicit)"},
};
// Closes the If mSorted that kSortedBranch opened.
constexpr CodeRow kUnsortedEnd[] = {
    {0, "End If"},
};
// Exit Function keeps normal flow from falling into the ehRaiseError label that the On Error row
// in kExistsDeclarations names.
constexpr CodeRow kExistsEnd[] = {
    {0, ""},
    {1, "Exit Function"},
    {1, "ehRaiseError:"},
    {0, "End Function"},
};

// Lng(0) counts the hits, and positions 1 to Lng(0) hold their indexes.
constexpr CodeRow kFindAllHead[] = {
    {0, "Dim Lng() As Long ' Array to hold Indexes"},
    {0, "Dim v As Variant"},
    {0, "Dim SearchPos As Long"},
};
// The object pointer of a Variant key is taken only when the key holds an object.
constexpr CodeRow kFindAllVariantKey[] = {
    {0, "Dim nObjPtr As Long"},
    {1, "If IsObject({Key}) Then"},
    {2, "nObjPtr = ObjPtr({Key})"},
    {1, "End If"},
};
// The object pointer of an Object key is taken in every case.
constexpr CodeRow kFindAllObjectKey[] = {
    {0, "Dim nObjPtr As Long"},
    {1, "nObjPtr = ObjPtr({Key})"},
};
// Lng starts with 101 slots; a StartPos or EndPos of 0 stands for the whole list.
constexpr CodeRow kFindAllStart[] = {
    {1, "Redim Lng(0 to 100) as  long"},
    {1, "'Set initial EndPos if missing"},
    {1, "If EndPos = 0 Then EndPos = mCount"},
    {1, "If StartPos = 0 Then StartPos = 1"},
    {1, "'Set StartPos if IsMissing,or;"},
    {1, "'if Item value at StartPos <> Item value"},
};
// If the record at StartPos does not hold the key, the code goes on to kFindAllFirst, whose last
// End If closes this test.
constexpr CodeRow kFindAllStartTest[] = {
    {1, "{Mismatch}"},
};
// Exists receives StartPos as its index argument, so on a hit StartPos moves to the first match; a
// unique list holds at most one match, so that match is stored at once.
constexpr CodeRow kFindAllFirst[] = {
    {2, "If Exists({Key}, StartPos) = False Then Exit Function"},
    {2, "If mUnique Then"},
    {3, "'only one copy of Item in List Permitted"},
    {3, "'so add to collection and exit"},
    {3, " Lng(1) = StartPos"},
    {3, " v =Lng"},
    {3, "Exit Function"},
    {2, "End If"},
    {1, "End If"},
    {0, ""},
};
// The range check is written only when bComment is set.
constexpr CodeRow kFindAllBoundsCheck[] = {
    {1, "'Check for legitimate values of StartPos and End Pos"},
    {1, "If StartPos < 1 Or StartPos > mCount Then Exit Function"},
    {1, "If EndPos < 1 Or EndPos > mCount Then Exit Function"},
};
// The scan begins at StartPos, where the first match stands.
constexpr CodeRow kFindAllOrder[] = {
    {0, ""},
    {1, "'Make sure StartPos <= End Pos"},
    {1, "If EndPos < StartPos Then"},
    {2, "SearchPos = EndPos"},
    {2, "EndPos = StartPos"},
    {2, "StartPos = EndPos"},
    {1, "End If"},
    {0, ""},
    {1, "'Find all instances of Item in List between StartPos and EndPos, inclusive"},
    {1, "SearchPos = StartPos"},
    {1, "Do Until SearchPos > mCount"},
};
// In a sorted list the matches stand together, so the first record that does not match ends the
// scan.
constexpr CodeRow kFindAllLoopTest[] = {
    {2, "{Mismatch}"},
};
// These two note rows are written only when bComment is set.
constexpr CodeRow kFindAllLoopNote[] = {
    {3, "'get out of loop if items were sorted in List"},
    {3, "'otherwise continue looking through List"},
};
// When Lng(0) reaches UBound(Lng), the array grows by 100 slots (a 100th hit turns 0 to 100 into 0
// to 200); at the end it is trimmed to 0 to Lng(0).
constexpr CodeRow kFindAllLoopEnd[] = {
    {3, "If mSorted Then Exit Do"},
    {2, "Else"},
    {3, "If Lng(0) = UBound(Lng) then Redim Preserve Lng(0 to Lng(0) + 100) As Long"},
    {3, "Lng(0) = lng(0) + 1"},
    {3, "Lng(Lng(0))= SearchPos   'Add current index"},
    {2, "End If"},
    {2, "SearchPos = SearchPos + 1"},
    {1, "Loop"},
    {0, ""},
    {1, "If Lng(0) then ReDim Preserve Lng(0 to Lng(0)) As Long"},
    {0, ""},
    {0, "End Function"},
};
// clang-format on

bool IsKind(const VXComponent& oVXComponent, ClassType kind) {
    return oVXComponent.ClassType() == kind;
}

// The field a list re-sorts by before it searches: the key of the keyed kinds, the item of lists and
// queues.
QString SearchField(const VXComponent& oVXComponent) {
    // The name chosen here fills {Field} in kResortByKey.
    return IsKind(oVXComponent, ClassType::VXList) || IsKind(oVXComponent, ClassType::VXQueue)
               ? QStringLiteral("Item")
               : QStringLiteral("Key");
}

// The test of DataArr(SearchPos).<key> against the sought key, between ScanNotEq markers at nTabs.
void WriteScanNotEqTest(VXCodeLines& oCodeLines, std::span<const CodeRow> testRow, int32_t nTabs,
                        const QString& sKeyName, TypeCode nKeyType) {
    // MismatchTestLine gets the record expression, the key name as both the field and the sought
    // value, and the key's type code as a Variant.
    const auto section = modVXCode::MarkSection(oCodeLines, modVXCode::Section::ScanNotEq, nTabs);
    CodeRows::Emit(
        oCodeLines, testRow,
        {{"Mismatch", modVXCode::MismatchTestLine(QStringLiteral("DataArr(SearchPos)"), sKeyName, sKeyName,
                                                  vb::Variant(static_cast<int32_t>(nKeyType)))}});
}

// One binary search loop; a descending list narrows the search the other way round.
void WriteBinarySearchLoop(VXCodeLines& oCodeLines, TypeCode nKeyType, const QString& sKeyName,
                           bool bDescending) {
    CodeRows::Emit(oCodeLines, kLoopStart);
    {
        // The inner block ends the Compare section right after the compare lines, so the search
        // step that follows lies outside it; inserting at Count() + 1 appends the lines at the
        // end.
        const auto section = modVXCode::MarkSection(oCodeLines, modVXCode::Section::Compare, 2);
        modVXCode::InsertSearchCompareLines(oCodeLines.Count() + 1, oCodeLines, nKeyType, sKeyName);
    }
    // Descending passes 1 and then -1, ascending passes -1 and then 1, so the same nCompare result
    // moves the opposite bound.
    modVXCode::WriteBinarySearchStep(oCodeLines, QStringLiteral("nCompare"), QStringLiteral("0"),
                                     bDescending ? QStringLiteral("1") : QStringLiteral("-1"),
                                     bDescending ? QStringLiteral("-1") : QStringLiteral("1"), 2);
    CodeRows::Emit(oCodeLines, kLoopEnd);
}

// From the loop's result to the function's: True and the first of equal records when found, else False
// and the insertion place; a list that is not sorted is scanned.
void WriteSearchResult(VXComponent& oVXComponent, VXCodeLines& oCodeLines, const QString& sFunct,
                       const QString& sKeyName, TypeCode nKeyType, bool bScanUnsorted) {
    CodeRows::Emit(oCodeLines, kFoundHead, {{"Funct", sFunct}});
    // The step back to the first of equal records is written only for components that are not
    // hashed collections and have a Unique member; the generated code still tests mUnique at run
    // time.
    if (!IsKind(oVXComponent, ClassType::VXCollection) && oVXComponent.Exists(QStringLiteral("Unique"))) {
        CodeRows::Emit(oCodeLines, kScanBackHead);
        WriteScanNotEqTest(oCodeLines, kScanBackTest, 4, sKeyName, nKeyType);
        CodeRows::Emit(oCodeLines, kScanBackEnd);
    }
    CodeRows::Emit(oCodeLines, kNotFound, {{"Funct", sFunct}});
    // bScanUnsorted is the flag that wrote If mSorted, so the Else and End If here always have
    // their opening row.
    if (bScanUnsorted) {
        CodeRows::Emit(oCodeLines, kUnsortedHead, {{"Funct", sFunct}});
        // The scan sets Index to the matching SearchPos and the function to True, over positions 1
        // to mCount.
        modVXCode::WriteScanLoop(oCodeLines, sKeyName, sKeyName, nKeyType, sFunct + QStringLiteral(" = True"),
                                 QStringLiteral("Index"), QStringLiteral("SearchPos"), QStringLiteral("1"),
                                 QStringLiteral("mCount"), false, 1);
        CodeRows::Emit(oCodeLines, kUnsortedEnd);
    }
    CodeRows::Emit(oCodeLines, kExistsEnd);
}

} // namespace

// With bComment set, only the comment block is written.
void VXmodListCode::BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                 const QString& sFunct, const QString& sKeyAs, bool bComment) const {
    if (bComment) {
        WriteCommentBlock(oCodeLines, CommentBlock::BinaryExists, QString(), sFunct);
        return;
    }
    const QString sKeyName = modVXCode::modMemberName(sKeyAs);
    const TypeCode nKeyType = modVXCode::SearchKeyCode(oVXComponent, sKeyAs);
    const bool bHashed = IsKind(oVXComponent, ClassType::VXCollection);
    const bool bSortBy = oVXComponent.Exists(QStringLiteral("SortBy"));
    // A hashed collection has no If mSorted block, even when it has SortBy; it still gets the
    // re-sort line.
    const bool bSortedBranch = bSortBy && !bHashed;

    // Exists is written with the Get accessor code.
    WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    CodeRows::Emit(oCodeLines, kExistsDeclarations);
    {
        // The object-pointer prologue lies inside the ObjectRequired section.
        const auto section = modVXCode::MarkSection(oCodeLines, modVXCode::Section::ObjectRequired);
        modVXCode::InsertObjPtrPrologue(oCodeLines.Count() + 1, oCodeLines, nKeyType, sKeyName);
    }
    if (bSortBy) {
        CodeRows::Emit(oCodeLines, kEmptyLine);
        if (bSortedBranch)
            CodeRows::Emit(oCodeLines, kSortedBranch);
        CodeRows::Emit(oCodeLines, kResortByKey, {{"Field", SearchField(oVXComponent)}});
    }
    CodeRows::Emit(oCodeLines, kSearchStart);
    if (IsKind(oVXComponent, ClassType::VXPropertyBag))
        CodeRows::Emit(oCodeLines, kPropertyBagUnsorted);
    CodeRows::Emit(oCodeLines, kSpeedNote);
    // With a Descending member, both loops are written; without one, only the ascending loop is.
    if (oVXComponent.Exists(QStringLiteral("Descending"))) {
        CodeRows::Emit(oCodeLines, kDescendingBranch);
        WriteBinarySearchLoop(oCodeLines, nKeyType, sKeyName, true);
        CodeRows::Emit(oCodeLines, kAscendingBranch);
        WriteBinarySearchLoop(oCodeLines, nKeyType, sKeyName, false);
        CodeRows::Emit(oCodeLines, kDirectionEnd);
    } else {
        WriteBinarySearchLoop(oCodeLines, nKeyType, sKeyName, false);
    }

    WriteSearchResult(oVXComponent, oCodeLines, sFunct, sKeyName, nKeyType, bSortedBranch);
}

// Only the comment block with the Get declaration is written; sFunct and nScopeGet are not used.
void VXmodListCode::FindAll(VXMember& oVXMember, VXCodeLines& oCodeLines,
                            [[maybe_unused]] const QString& sFunct,
                            [[maybe_unused]] int32_t nScopeGet) const {
    WriteCommentBlock(oCodeLines, CommentBlock::FindAll,
                      oVXMember.ProcedureDeclaration(AccessorCode(Accessor::Get)));
}

// Here bComment does not suppress the code: it adds the range check and the loop notes.
void VXmodListCode::SubFindAll(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               [[maybe_unused]] const QString& sFunct, const QString& sKeyAs,
                               [[maybe_unused]] int32_t nScopeGet, bool bComment) const {
    const QString sKeyName = modVXCode::modMemberName(sKeyAs);
    const TypeCode nKeyType = modVXCode::SearchKeyCode(oVXComponent, sKeyAs);

    WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    CodeRows::Emit(oCodeLines, kFindAllHead);
    // Only Variant keys and keys of the Object type class get nObjPtr.
    if (nKeyType == TypeCode::Variant)
        CodeRows::Emit(oCodeLines, kFindAllVariantKey, {{"Key", sKeyName}});
    else if (modVXCode::TypeClassOf(nKeyType) == modVXCode::TypeClass::Object)
        CodeRows::Emit(oCodeLines, kFindAllObjectKey, {{"Key", sKeyName}});
    CodeRows::Emit(oCodeLines, kFindAllStart);
    WriteScanNotEqTest(oCodeLines, kFindAllStartTest, 1, sKeyName, nKeyType);
    CodeRows::Emit(oCodeLines, kFindAllFirst, {{"Key", sKeyName}});
    if (bComment)
        CodeRows::Emit(oCodeLines, kFindAllBoundsCheck);
    CodeRows::Emit(oCodeLines, kFindAllOrder);
    WriteScanNotEqTest(oCodeLines, kFindAllLoopTest, 2, sKeyName, nKeyType);
    if (bComment)
        CodeRows::Emit(oCodeLines, kFindAllLoopNote);
    CodeRows::Emit(oCodeLines, kFindAllLoopEnd);
}
