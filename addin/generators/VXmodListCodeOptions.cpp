// The option properties of a generated list (Count, Descending, Granularity, Sorted, Unique) and its
// sorting members (Sort, SortBy).
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include <span>

using CodeRows::CodeRow;
using modVXCode::kFrame;

namespace {

// clang-format off
constexpr CodeRow kDeclaration[] = {
    {0, "{Decl}"},
    {0, "{Marker}"},
};

// The body closes with End Function, so the declaration that WriteProcedureStart writes for Count
// must open a Function.
constexpr CodeRow kCountGet[] = {
    {1, "Count = mCount"},
};

constexpr CodeRow kDescendingLet[] = {
    {1, "mDescending = Descending"},
};
constexpr CodeRow kDescendingGet[] = {
    {1, "Descending = mDescending"},
};

// The Let only sets the flag: setting Sorted to True does not reorder the records.
constexpr CodeRow kSortedLet[] = {
    {1, "mSorted = Sorted"},
};
constexpr CodeRow kSortedGet[] = {
    {1, "Sorted = mSorted"},
};

// The Let only sets the flag: records already in the list are not checked for duplicates.
constexpr CodeRow kUniqueLet[] = {
    {1, "mUnique = Unique"},
};
constexpr CodeRow kUniqueGet[] = {
    {1, "Unique = mUnique"},
};

// A hashed collection keeps at least 128 records of room and rebuilds its hash table at once.
constexpr CodeRow kGranularityLetHashed[] = {
    {1, "mGranularity = Granularity"},
    {1, "If mGranularity < 128 Then mGranularity = 128"},
    {1, "If mGranularity > 32768 Then mGranularity = 32768"},
    {1, "HashTableReBuild mCount + mGranularity"},
};
// A list that is not a hashed collection clamps Granularity to 16 through 32768: 10 becomes 16 and
// 50000 becomes 32768.
constexpr CodeRow kGranularityLet[] = {
    {1, "mGranularity = Granularity"},
    {1, "If mGranularity < 16 Then mGranularity = 16"},
    {1, "If mGranularity > 32768 Then mGranularity = 32768"},
};
constexpr CodeRow kGranularityGet[] = {
    {1, "Granularity = mGranularity"},
};

// Sort answers False unless there are records, mCount is within DataArr, and a comparer address
// has been set, which the Case Else of SortBy clears to 0; CLng(mDescending) passes -1 for True
// and 0 for False.
constexpr CodeRow kSortBody[] = {
    {0, "On Error Resume Next"},
    {1, "Sort = False"},
    {1, "If mCount > 0 And mCount <= UBound(DataArr) Then"},
    {2, "If mSortAddressPtr <> 0 then"},
    {3, "VX_ShellSortAny VarPtr(DataArr(1)), mCount, mElSize, mSortAddressPtr, mSortOffset, mCompare, "
        "CLng(mDescending)"},
    {3, "Sort = True"},
};
// Sorting moves records, so a hashed collection rebuilds its hash table over mUBoundDataArr.
constexpr CodeRow kSortHashRebuild[] = {
    {3, "HashTableRebuild mUBoundDataArr"},
};
// The enumerator holds the old order until it is dropped; a hashed collection's rebuild drops it.
constexpr CodeRow kSortDropEnumerator[] = {
    {3, "Set mCollection = Nothing"},
};
constexpr CodeRow kSortEnd[] = {
    {2, "End If"},
    {1, "End If"},
    {0, "End Function"},
};

constexpr CodeRow kSortByHead[] = {
    {0, ""},
    {0, kFrame},
    {0, "'Set SortBy Ptr for sorting List by any Data Property"},
    {0, kFrame},
};
// The cases compare against the lowercased sSortBy, and the chosen case leaves the field's address
// in nOffset.
constexpr CodeRow kSortBySelect[] = {
    {0, "Dim nOffset As Long"},
    {1, "Select Case LCase$(sSortBy)"},
};
// An unknown field name clears the sort field, so that Sort does nothing, and answers True.
constexpr CodeRow kSortByCaseElse[] = {
    {1, "Case Else"},
    {2, "mSortOffset = 0"},
    {2, "mSortAddressPtr = 0"},
    {2, "SortBy = True"},
    {1, "Exit Function"},
    {1, "End Select"},
    {1, "mSortOffset = nOffset - VarPtr(DataArr(1))"},
};
// Written only when the component has a Sort member; bSort lets the caller re-sort at once by the
// new field.
constexpr CodeRow kSortByResort[] = {
    {1, "If bSort then Sort"},
};
constexpr CodeRow kSortByEnd[] = {
    {0, "End Function"},
};
// clang-format on

bool IsHashedCollection(const VXComponent& oVXComponent) {
    return oVXComponent.ClassType() == ClassType::VXCollection;
}

// The body and end line of one option accessor, after its declaration and marker.
void WriteOptionBody(VXCodeLines& oCodeLines, std::span<const CodeRow> body, const char* endLine) {
    CodeRows::Emit(oCodeLines, body);
    // The end line is written with no indent.
    oCodeLines.pTxt(0, QString::fromLatin1(endLine));
}

} // namespace

// The Comment accessor is written first when the component has comments; a Let or Get request
// writes that accessor only if the member has it, and any other code writes Let and then Get.
void VXmodListCode::WriteOptionProperty(VXComponent& oVXComponent, VXMember& oVXMember,
                                        VXCodeLines& oCodeLines, int32_t nGetLetSet, OptionWriter writer) {
    if (oVXComponent.Comment())
        writer(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Comment));
    const bool bLet = oVXMember.HasMemberLet != 0;
    const bool bGet = oVXMember.HasMemberGet != 0;
    if (nGetLetSet == AccessorCode(Accessor::Let)) {
        if (bLet)
            writer(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Let));
    } else if (nGetLetSet == AccessorCode(Accessor::Get)) {
        if (bGet)
            writer(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    } else {
        if (bLet)
            writer(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Let));
        if (bGet)
            writer(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    }
}

// nGetLetSet is ignored: only the comment and the Get are ever written for Count.
void VXmodListCode::StdCount(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             [[maybe_unused]] int32_t nGetLetSet) const {
    if (oVXComponent.Comment())
        StdCountCode(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Comment));
    if (oVXMember.HasMemberGet != 0)
        StdCountCode(oVXComponent, oVXMember, oCodeLines, AccessorCode(Accessor::Get));
}

void VXmodListCode::StdDescending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                  int32_t nGetLetSet) const {
    // StdDescending, StdGranularity, StdSorted and StdUnique pass their own writer to
    // WriteOptionProperty, so they share its Comment, Let and Get order.
    WriteOptionProperty(oVXComponent, oVXMember, oCodeLines, nGetLetSet, &StdDescendingCode);
}

void VXmodListCode::StdGranularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                   int32_t nGetLetSet) const {
    WriteOptionProperty(oVXComponent, oVXMember, oCodeLines, nGetLetSet, &StdGranularityCode);
}

void VXmodListCode::StdSorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nGetLetSet) const {
    WriteOptionProperty(oVXComponent, oVXMember, oCodeLines, nGetLetSet, &StdSortedCode);
}

void VXmodListCode::StdUnique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nGetLetSet) const {
    WriteOptionProperty(oVXComponent, oVXMember, oCodeLines, nGetLetSet, &StdUniqueCode);
}

// Count has no Let: any code other than Comment or Get writes nothing.
void VXmodListCode::StdCountCode([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                 VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        WriteCommentBlock(oCodeLines, CommentBlock::Count);
    } else if (nGetLetSet == AccessorCode(Accessor::Get)) {
        WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
        WriteOptionBody(oCodeLines, kCountGet, "End Function");
    }
}

void VXmodListCode::StdDescendingCode([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                      VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        WriteCommentBlock(oCodeLines, CommentBlock::Descending);
    } else if (nGetLetSet == AccessorCode(Accessor::Let) || nGetLetSet == AccessorCode(Accessor::Get)) {
        WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
        WriteOptionBody(oCodeLines,
                        nGetLetSet == AccessorCode(Accessor::Let) ? kDescendingLet : kDescendingGet,
                        "End Property");
    }
}

// The Let takes the hashed form only for a hashed collection, which also rebuilds the hash table.
void VXmodListCode::StdGranularityCode(VXComponent& oVXComponent, VXMember& oVXMember,
                                       VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        WriteCommentBlock(oCodeLines, CommentBlock::Granularity);
    } else if (nGetLetSet == AccessorCode(Accessor::Let)) {
        WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
        WriteOptionBody(oCodeLines,
                        IsHashedCollection(oVXComponent) ? std::span<const CodeRow>(kGranularityLetHashed)
                                                         : std::span<const CodeRow>(kGranularityLet),
                        "End Property");
    } else if (nGetLetSet == AccessorCode(Accessor::Get)) {
        WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
        WriteOptionBody(oCodeLines, kGranularityGet, "End Property");
    }
}

void VXmodListCode::StdSortedCode([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        WriteCommentBlock(oCodeLines, CommentBlock::Sorted);
    } else if (nGetLetSet == AccessorCode(Accessor::Let) || nGetLetSet == AccessorCode(Accessor::Get)) {
        WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
        WriteOptionBody(oCodeLines, nGetLetSet == AccessorCode(Accessor::Let) ? kSortedLet : kSortedGet,
                        "End Property");
    }
}

void VXmodListCode::StdUniqueCode([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines, int32_t nGetLetSet) {
    if (nGetLetSet == AccessorCode(Accessor::Comment)) {
        WriteCommentBlock(oCodeLines, CommentBlock::Unique);
    } else if (nGetLetSet == AccessorCode(Accessor::Let) || nGetLetSet == AccessorCode(Accessor::Get)) {
        WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
        WriteOptionBody(oCodeLines, nGetLetSet == AccessorCode(Accessor::Let) ? kUniqueLet : kUniqueGet,
                        "End Property");
    }
}

// Sort is written with the Get accessor code and ends with End Function.
void VXmodListCode::Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         [[maybe_unused]] const QString& sMemberAs, [[maybe_unused]] int32_t nGetLetSet,
                         bool bComment) const {
    if (bComment) {
        WriteCommentBlock(oCodeLines, CommentBlock::Sort);
        return;
    }
    WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    CodeRows::Emit(oCodeLines, kSortBody);
    // After sorting, a hashed collection rebuilds its hash table, and the kinds IsKeyedKind
    // accepts drop the enumerator's collection; any other kind writes neither line.
    if (IsHashedCollection(oVXComponent))
        CodeRows::Emit(oCodeLines, kSortHashRebuild);
    else if (IsKeyedKind(oVXComponent.ClassType()))
        CodeRows::Emit(oCodeLines, kSortDropEnumerator);
    CodeRows::Emit(oCodeLines, kSortEnd);
}

void VXmodListCode::SortBy(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines) const {
    CodeRows::Emit(oCodeLines, kSortByHead);
    // The declaration is taken from the member's Let accessor and is followed by the member's
    // marker line.
    CodeRows::Emit(oCodeLines, kDeclaration,
                   {{"Decl", oMember.ProcedureDeclaration(AccessorCode(Accessor::Let))},
                    {"Marker", modVXCode::MemberMarkerLine(oMember)}});
    CodeRows::Emit(oCodeLines, kSortBySelect);
    {
        const auto section = modVXCode::MarkSection(oCodeLines, modVXCode::Section::SortBy, 1);
        // The Case rows of SortBy come from WriteSection, used for a new module, and lie inside
        // the SortBy section at indent 1.
        modVXCode::WriteSection(modVXCode::Section::SortBy, SectionUse::NewModule, oCodeLines.Count() + 1,
                                oVXComponent, oCodeLines);
    }
    // The offset is stored relative to the first record, so it stays valid when DataArr moves.
    CodeRows::Emit(oCodeLines, kSortByCaseElse);
    if (oVXComponent.Exists(QStringLiteral("Sort")))
        CodeRows::Emit(oCodeLines, kSortByResort);
    CodeRows::Emit(oCodeLines, kSortByEnd);
}
