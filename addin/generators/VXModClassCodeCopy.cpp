/*
 * Writes the generated text of the Compare property, CopyFrom, CopyItemValue and plain class
 * properties into the buffer it is handed. Fixed rows are tables of indent and text that Emit
 * appends, with {placeholders} filled on each call. The lines that depend on the component's
 * members come from WriteSection. List kinds add a record loop to CopyFrom and an Index test to
 * CopyItemValue. A VXCollection also rebuilds its hash table, and a component with a SortBy member
 * re-sorts after the copy. StdCompare hands each accessor code that WriteStdProperty selects to
 * Compare.
 */
#include "addin/generators/VXModClassCode.h"

#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXModClassCodeText.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;
using CodeRows::Emit;
using modVXCode::Section;
using namespace VXModClassCodeText;

namespace {

// clang-format off
constexpr CodeRow kCompareComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Compare"},
    {0, kFrame},
    {0, "'#  Set the Compare method to be used when comparing strings."},
    {0, "'#      Default = 0."},
    {0, "'#      If Compare =  0 a Binary comparison is performed."},
    {0, "'#      If Compare <> 0 a Textural comparison is performed."},
    {0, kFrame},
};

// 0 is kept as vbBinaryCompare, any other value becomes vbTextCompare.
constexpr CodeRow kCompareLet[] = {
    {1, "mCompare = Compare"},
    {1, "If mCompare <> vbBinaryCompare Then mCompare = vbTextCompare"},
};

constexpr CodeRow kStarRuleRow[] = {
    {0, kStarRule},
};
constexpr CodeRow kStarRules[] = {
    {0, kStarRule},
    {0, kStarRule},
};

// The first body lines of CopyFrom, written right after its declaration so the Dim lines come
// before any statement.
constexpr CodeRow kCopyFromStart[] = {
    {0, "On Error Resume Next"},
    {0, "Dim Index As Long"},
    {0, "Dim nCount As Long"},
    {0, kStarRule},
    {0, kStarRule},
};

// Clear runs before anything is read, so the copy starts from an emptied object. The With block
// opened here is closed in kCopyFromEnd, and every section written between them reads through it.
constexpr CodeRow kCopyFromClear[] = {
    {1, "'Clear the current Data"},
    {1, "Clear"},
    {1, "With oOriginal"},
    {2, "'Read Class members"},
};

// mCount takes the original's Count and the loop runs only when it is above zero, so copying an
// empty list copies no records.
constexpr CodeRow kCopyFromRecordsHead[] = {
    {0, ""},
    {0, kLongRule},
    {0, "'If your List contains Data objects which DO NOT support CopyFrom then use the following"},
    {2, "mCount = .Count"},
    {2, "If mCount > 0 Then"},
};

// {ReDim} becomes the line that sizes DataArr to mCount before the loop fills indexes 1 to mCount.
constexpr CodeRow kCopyFromRecordsLoop[] = {
    {2, "{ReDim}"},
    {2, "For Index = 1 To mCount"},
};

constexpr CodeRow kCopyFromRecordsTail[] = {
    {2, "Next"},
    {2, "End If"},
};
// A hashed collection finds its records through the hash table, which the copied records need anew;
// the rebuild also gives the record array its capacity back after the copy sized it to mCount.
constexpr CodeRow kCopyFromHashedRecordsTail[] = {
    {2, "Next"},
    {2, "'Rebuild mHashTable() for the Items copied"},
    {2, "HashTableReBuild mCount + mGranularity"},
    {2, "End If"},
};

// Only a sorted copy is sorted: a queue or an unsorted list keeps the original's order.
constexpr CodeRow kCopyFromSortBy[] = {
    {0, kLongRule},
    {2, "'Set SortBy before you do any action requiring a comparison"},
    {2, "SortBy \"{SortField}\", mSorted"},
    {0, kLongRule},
};

constexpr CodeRow kCopyFromManualHead[] = {
    {0, ""},
    {0, kStarRule},
    {0, kStarRule},
    {0, "'THE FOLLOWING IS YOUR MANUALLY MODIFIED CODE ADDED TO OPTIMIZE"},
    {0, "'AND IMPROVE SPEED ONCE THE CLASS WAS NEARLY COMPLETED"},
    {0, kStarRule},
    {0, kStarRule},
};

// Closes the With oOriginal opened in kCopyFromClear and ends the Sub. Changed is set only when
// bChanged is true, so a copy that changed nothing leaves it as it was.
constexpr CodeRow kCopyFromEnd[] = {
    {0, ""},
    {0, ""},
    {1, kLongRule},
    {1, kLongRule},
    {1, "'Add Additional Friend Read Only Properties here used by CopyFrom"},
    {1, kLongRule},
    {0, ""},
    {1, kLongRule},
    {1, "'User Code follows"},
    {1, kLongRule},
    {0, ""},
    {1, "End With"},
    {0, ""},
    {1, "If bChanged Then Changed = True"},
    {0, ""},
    {0, "End Sub"},
};

// A record is read only when Index lies in 1 to mCount. An Index of 0 or below takes the Else that
// kCopyItemValueRecordsTail opens and selects a class-level member instead.
constexpr CodeRow kCopyItemValueRecordsHead[] = {
    {0, "If Index > 0 Then"},
    {1, "If mCount > 0 Then"},
    {1, "If Index <= mCount Then"},
    {2, "Select Case ItemNumber"},
};

// Closes the record Select and its two range tests, then opens the Else of If Index > 0;
// CopyItemValue writes the End If itself.
constexpr CodeRow kCopyItemValueRecordsTail[] = {
    {2, "End Select"},
    {1, "End If"},
    {1, "End If"},
    {1, kLongRule},
    {1, "'User Code follows"},
    {1, kLongRule},
    {0, ""},
    {0, "Else"},
    {2, "Select Case ItemNumber"},
};

constexpr CodeRow kSelectItemNumber[] = {
    {2, "Select Case ItemNumber"},
};

constexpr CodeRow kCopyItemValueClassTail[] = {
    {2, "End Select"},
    {1, kLongRule},
    {1, "'User Code follows"},
    {1, kLongRule},
    {0, ""},
};

// {Funct} is the sFunct given to ClassProperty; the block is the same for every accessor code.
constexpr CodeRow kClassPropertyComment[] = {
    {0, kFrame},
    {0, "'#  Property {Funct}()"},
    {0, kFrame},
    {0, "'#"},
    {0, "'#  Retrieve the {Funct} in the List."},
    {0, "'#"},
    {0, "'#  Returns:"},
    {0, "'#           NIL"},
    {0, kFrame},
};
// clang-format on

// The scope word of a scope code; outside 0 to 3 the table has no entry.
QString ScopeWord(int32_t nScope) {
    // A code outside the table, e.g. 4 or -1, raises error 9. CopyItemValue calls this after its
    // blank line, so that line stays in the buffer.
    if (nScope < 0 || nScope >= int32_t(modVexlaneMain::ScopeNames.size()))
        throw vb::Error(9, QStringLiteral("VXModClassCode::CopyItemValue"),
                        QStringLiteral("Subscript out of range"));
    return modVexlaneMain::ScopeNames[size_t(nScope)];
}

// The Case lines of the class-level members, which close on the ClassMemberCopyTo end marker.
void WriteClassMemberCases(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    WriteSection(oCodeLines, Section::ClassMemberCopyFrom, oVXComponent);
}

void WriteCopyFromRecords(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    const ClassType kind = oVXComponent.ClassType();
    Emit(oCodeLines, kCopyFromRecordsHead);
    Emit(oCodeLines, kCopyFromRecordsLoop,
         {{"ReDim",
           modVXCode::ReDimDataArrLine(oVXComponent.ComponentName(), QStringLiteral("mCount"), 2, true)}});
    // The per-field copy lines sit between the For and the Next, so they run once for each Index.
    WriteSection(oCodeLines, Section::DataCopyTo, oVXComponent);
    Emit(oCodeLines, kind == ClassType::VXCollection ? std::span<const CodeRow>(kCopyFromHashedRecordsTail)
                                                     : std::span<const CodeRow>(kCopyFromRecordsTail));
    // Positional list kinds sort by Item and keyed ones by Key, e.g. SortBy "Item", mSorted.
    if (oVXComponent.Exists(QStringLiteral("SortBy")))
        Emit(oCodeLines, kCopyFromSortBy,
             {{"SortField", IsPositionalListKind(kind) ? QStringLiteral("Item") : QStringLiteral("Key")}});
    Emit(oCodeLines, kCopyFromManualHead);
    Emit(oCodeLines, kCopyFromObjectAlternative);
    Emit(oCodeLines, kStarRules);
}

} // namespace

void VXModClassCode::StdCompare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                int32_t nGetLetSet) {
    // WriteStdProperty decides from the comment flag, the member's Let and Get and nGetLetSet
    // which codes to pass on; Compare writes one piece per code.
    WriteStdProperty(oVXComponent.Comment(), oVXMember.HasMemberLet, oVXMember.HasMemberGet, nGetLetSet,
                     [&](int32_t nCode) { Compare(oVXComponent, oVXMember, oCodeLines, nCode); });
}

void VXModClassCode::Compare([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                             VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        Emit(oCodeLines, kCompareComment);
        return;
    }
    oCodeLines.pTxt(0, QString());
    EmitDeclaration(oCodeLines, oVXMember, nGetLetSet);
    // Only Let and Get get a body; any other code writes the declaration and End Property with
    // nothing between them.
    if (nGetLetSet == AccessorCode(Accessor::Let))
        Emit(oCodeLines, kCompareLet);
    else if (nGetLetSet == AccessorCode(Accessor::Get))
        oCodeLines.pTxt(1, QStringLiteral("Compare = mCompare"));
    oCodeLines.pTxt(0, QStringLiteral("End Property"));
}

void VXModClassCode::CopyFrom(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nGetLetSet) {
    // The framed advice block comes before the declaration, so it sits above the Sub in the
    // generated class.
    oCodeLines.pTxt(0, QString());
    Emit(oCodeLines, kStarRuleRow);
    Emit(oCodeLines, kCopyFromAdvice);
    Emit(oCodeLines, kStarRuleRow);
    EmitDeclaration(oCodeLines, oVXMember, nGetLetSet);
    Emit(oCodeLines, kCopyFromStart);
    Emit(oCodeLines, kCopyFromGeneratedNote);
    Emit(oCodeLines, kCopyFromClear);
    // The class-level member copies go inside the With block, ahead of any record copying.
    WriteSection(oCodeLines, Section::ClassMemberCopyTo, oVXComponent);
    // Only list kinds have records to copy; other classes go straight to kCopyFromEnd.
    if (IsListKind(oVXComponent.ClassType()))
        WriteCopyFromRecords(oVXComponent, oCodeLines);
    Emit(oCodeLines, kCopyFromEnd);
}

void VXModClassCode::CopyItemValue(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                   int32_t nScopeGet) {
    oCodeLines.pTxt(0, QString());
    const ClassType kind = oVXComponent.ClassType();
    // The blank line above is written before this test, so a PropertyBag gets that line and no
    // function.
    if (kind == ClassType::PropertyBag)
        return;
    const QString head = ScopeWord(nScopeGet) + QStringLiteral("Function ") + oVXMember.MemberName();
    const QString marker = modVXCode::MemberMarkerLine(oVXMember);
    // A list takes Index and ItemNumber and uses Index to choose between a record's fields and the
    // class-level members; other kinds take ItemNumber alone.
    if (IsListKind(kind)) {
        oCodeLines.pTxt(0,
                        head + QStringLiteral("(ByVal Index As Long, ByVal ItemNumber As Long) As Variant"));
        oCodeLines.pTxt(0, marker);
        Emit(oCodeLines, kCopyItemValueRecordsHead);
        WriteSection(oCodeLines, Section::DataCopyFrom, oVXComponent);
        Emit(oCodeLines, kCopyItemValueRecordsTail);
        WriteClassMemberCases(oVXComponent, oCodeLines);
        Emit(oCodeLines, kCopyItemValueClassTail);
        // Closes the If Index > 0 from kCopyItemValueRecordsHead, whose Else ran up to here.
        oCodeLines.pTxt(0, QStringLiteral("End If"));
    } else {
        oCodeLines.pTxt(0, head + QStringLiteral("(ByVal ItemNumber As Long) As Variant"));
        oCodeLines.pTxt(0, marker);
        Emit(oCodeLines, kSelectItemNumber);
        WriteClassMemberCases(oVXComponent, oCodeLines);
        Emit(oCodeLines, kCopyItemValueClassTail);
    }
    oCodeLines.pTxt(0, QStringLiteral("End Function"));
}

void VXModClassCode::ClassProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                   const QString& sRetType, int32_t nGetLetSet, bool bComment) {
    // With bComment only the comment block is written, whatever nGetLetSet holds.
    if (bComment) {
        Emit(oCodeLines, kClassPropertyComment, {{"Funct", sFunct}});
        return;
    }
    // Codes outside Fn to Get, such as -1, write nothing at all.
    if (nGetLetSet < AccessorCode(Accessor::Fn) || nGetLetSet > AccessorCode(Accessor::Get))
        return;
    // A type nobody declares is of the kind the member's accessors say.
    const vb::Variant vType(int32_t(modVexlaneMain::MemberTypeCode(sRetType, oVXMember.AccessorsSay())));
    const bool bReader =
        nGetLetSet == AccessorCode(Accessor::Fn) || nGetLetSet == AccessorCode(Accessor::Get);
    oCodeLines.pTxt(0, QString());
    EmitDeclaration(oCodeLines, oVXMember, nGetLetSet);
    if (bReader)
        oCodeLines.pTxt(0, QStringLiteral("On Error Resume Next"));
    // A standard property gets only the kCodeHere body to fill in, with no generated read or
    // store.
    if (oVXMember.StdProperty()) {
        Emit(oCodeLines, kCodeHere);
    } else if (bReader) {
        oCodeLines.pTxt(1, modVXCode::GetFromMemberLine(sFunct, sFunct, vType));
        // A Function also assigns True to sFunct followed by Fn, e.g. NameFn = True for sFunct
        // Name.
        if (nGetLetSet == AccessorCode(Accessor::Fn))
            oCodeLines.pTxt(1, sFunct + QStringLiteral("Fn = True"));
    } else {
        // A store first clears the member, then assigns the new value, both lines built for vType.
        oCodeLines.pTxt(1, modVXCode::MemberClearLine(sFunct, vType));
        oCodeLines.pTxt(1, modVXCode::MemberAssignLine(sFunct, sFunct, vType));
    }
    oCodeLines.pTxt(0, nGetLetSet == AccessorCode(Accessor::Fn) ? QStringLiteral("End Function")
                                                                : QStringLiteral("End Property"));
}
