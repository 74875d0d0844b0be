// The keyed members that address one record by key or position: Exists of a hashed collection, the
// user's list methods, and the properties on one record field in their Get, Let, Set and Fn forms.
#include "addin/generators/VXKeyListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/generators/VXKeyListCodeText.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Variant.h"

using CodeRows::CodeRow;
using modVXCode::kDotRule;

namespace {

// clang-format off
constexpr CodeRow kHashExists[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "On Error Resume Next"},
    {0, "Dim nVarType As Long"},
    {1, "nVarType = VarType(vKeyIndex)"},
    {1, "{TypeTest}"},
    {2, "Dim HashIndex As Long"},
    {2, "Exists = HashTableIndex((vKeyIndex), HashIndex)"},
    {2, "If Exists Then Index = mHashTable(HashIndex) Else Index = mCount + 1"},
    {1, "{NumBranch}"},
    {2, "'Simply check that vKeyIndex is in range"},
    {2, "Exists = (vKeyIndex >= 1 And vKeyIndex <= mCount)"},
    {1, "End If"},
    {0, "End Function"},
};

// The start every record access shares: the declaration, then the test of vKeyIndex as a key.
constexpr CodeRow kAccessHead[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "On Error Resume Next"},
    {0, "Dim Index As Long"},
    {0, "Dim nVarType As Long"},
    {1, "If mCount > 0 Then"},
    {2, "nVarType = VarType(vKeyIndex)"},
    {2, "{TypeTest}"},
    {3, "{ExistsTest}"},
};

// Written in the branch where vKeyIndex was found as a key: the block the user fills in with the
// method's work on DataArr(Index), followed by the exit rows so that neither the position branch
// nor the raise runs after a hit.
constexpr CodeRow kMethodCodeHere[] = {
    {3, kDotRule},
    {3, "'Add Your Code Here"},
    {3, kDotRule},
};
// For a function the return assignment is written commented out for the user to complete, and Exit
// Function then skips the rest of the procedure, the error raise included.
constexpr CodeRow kMethodFunctionExit[] = {
    {4, "'{Name} = "},
    {4, "Exit Function"},
};
// A Sub returns nothing, so each of its branches ends with Exit Sub alone.
constexpr CodeRow kMethodSubExit[] = {
    {4, "Exit Sub"},
};
// Closes the key branch and opens the numeric one: {IndexLine} turns vKeyIndex into Index, which
// must lie in 1..mCount before the second user block runs; ListMethod follows it with the same
// exit rows as the key branch.
constexpr CodeRow kMethodByPosition[] = {
    {3, "End If"},
    {2, "{NumBranch}"},
    {3, "{IndexLine}"},
    {3, "If Index > 0 And Index <= mCount Then"},
    {4, kDotRule},
    {4, "'Add Your Code Here"},
    {4, kDotRule},
};
// Closes the range test, the type branches and the mCount > 0 test; only a call that no branch
// ended with an exit reaches {Raise}, for instance any call on an empty list, or Index 0 on a list
// of 3.
constexpr CodeRow kMethodEnd[] = {
    {3, "End If"},
    {2, "End If"},
    {1, "End If"},
    {1, "{Raise}"},
    {0, "{End}"},
};

// The read of the field into the property; KeyListPropertyGet writes it once after the key test
// and once after the position test.
constexpr CodeRow kPropertyLoad[] = {
    {4, "{Load}"},
};
// Written before {Store} only for a Set accessor or a Variant field, as KeyListPropertyLetSet
// decides.
constexpr CodeRow kPropertyRelease[] = {
    {4, "{Release}"},
};
// The write of the new value into DataArr(Index) for the Let and Set forms.
constexpr CodeRow kPropertyStore[] = {
    {4, "{Store}"},
};
// A new item makes the enumerator's collection stale.
constexpr CodeRow kPropertyDropEnumerator[] = {
    {4, "Set mCollection = Nothing"},
};
// Ends the key branch with Exit Property so a found key never also runs the position branch, then
// opens the numeric branch and its 1..mCount test at the depth the load or store rows expect.
constexpr CodeRow kPropertyByPosition[] = {
    {4, "Exit Property"},
    {3, "End If"},
    {2, "{NumBranch}"},
    {3, "{IndexLine}"},
    {3, "If Index > 0 And Index <= mCount Then"},
};
// The position branch exits after its load or store; every other path, an empty list included,
// falls through to {Raise}.
constexpr CodeRow kPropertyEnd[] = {
    {4, "Exit Property"},
    {3, "End If"},
    {2, "End If"},
    {1, "End If"},
    {1, "{Raise}"},
    {0, "End Property"},
};

// The position test stands one tab deeper here than in the Get and Let forms.
constexpr CodeRow kPropertyFnBody[] = {
    {4, "{Load}"},
    {4, "{Name}Fn = True"},
    {4, "Exit Function"},
    {3, "End If"},
    {2, "{NumBranch}"},
    {3, "{IndexLine}"},
    {4, "If Index > 0 And Index <= mCount Then"},
    {4, "{Load}"},
    {4, "{Name}Fn = True"},
    {4, "Exit Function"},
    {3, "End If"},
    {2, "End If"},
    {1, "End If"},
    {0, ""},
    {1, "{Name}Fn = False"},
    {0, "End Function"},
};
// clang-format on

QString MissingItemRaise(const QString& sProcedure) {
    // Error 28500 with the procedure's name and the text of vKeyIndex, so the message shows the
    // key or position asked for; Key's missing-index error uses the same number.
    return modVXCode::RaiseErrorLine(QStringLiteral("28500"), sProcedure, QStringLiteral("KeyIndex = "),
                                     u' ' + modVXCode::IndexTextExpression(QStringLiteral("vKeyIndex")));
}

// Opens If mCount > 0 and the type test of vKeyIndex as a key, and leaves both open: the caller
// must add the key branch's rows at depth 4 and then a closing set such as kPropertyEnd or
// kMethodEnd. nGetLetSet picks the accessor the declaration line is written for.
void EmitAccessHead(VXCodeLines& oCodeLines, const VXMember& oVXMember, int32_t nGetLetSet,
                    const QString& sKeyAs) {
    CodeRows::Emit(oCodeLines, kAccessHead,
                   {{"Decl", VXKeyListCodeText::Decl(oVXMember, nGetLetSet)},
                    {"Marker", VXKeyListCodeText::Marker(oVXMember)},
                    {"TypeTest", modVXCode::VarTypeTestLine(vb::Variant(sKeyAs))},
                    {"ExistsTest", modVXCode::ExistsTestLine(sKeyAs)}});
}

// The code a property's lines are written with: its type, of the kind its accessors say where nobody
// declares the type.
vb::Variant WrittenType(const VXMember& oVXMember, const QString& sRetType) {
    // The type code goes to the line builders wrapped in a Variant, the form in which they take a
    // type.
    return vb::Variant(
        static_cast<int32_t>(modVexlaneMain::MemberTypeCode(sRetType, oVXMember.AccessorsSay())));
}

} // namespace

void VXKeyListCode::HashExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                               const QString& sFunct, const QString& sKeyAs, bool bComment) {
    // With bComment the shared list template writes the comment block, the same one BinaryExists
    // writes for the binary-search kind.
    if (bComment) {
        VXTemplateObjects::ListCode().BinaryExists(oVXComponent, oVXMember, oCodeLines, sFunct, sKeyAs,
                                                   bComment);
        return;
    }
    // Only the code differs: a key is found through HashTableIndex, and its mHashTable entry gives
    // Index, while a miss sets Index to mCount + 1; a number is only checked against 1..mCount.
    CodeRows::Emit(oCodeLines, kHashExists,
                   {{"Decl", VXKeyListCodeText::Decl(oVXMember, AccessorCode(Accessor::Get))},
                    {"Marker", VXKeyListCodeText::Marker(oVXMember)},
                    {"TypeTest", modVXCode::VarTypeTestLine(vb::Variant(sKeyAs))},
                    {"NumBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)}});
}

// The comment block is the shared template's. The code has two user blocks, one for a found key
// and one for a valid position, each followed by exit rows, so only a miss reaches the raise.
void VXKeyListCode::ListMethod([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                               VXCodeLines& oCodeLines, const QString& sFunct, const QString& sKeyAs,
                               int32_t nScopeGet, bool bComment) {
    if (bComment) {
        VXTemplateObjects::ListCode().ListMethod(oVXMember, oCodeLines, sFunct, sKeyAs, nScopeGet, bComment);
        return;
    }
    // A member with a return type is written as a Function and one without as a Sub; this choice
    // sets both the exit rows and the closing line.
    const bool bFunction = oVXMember.HasReturn();
    const std::span<const CodeRow> exitRows =
        bFunction ? std::span<const CodeRow>(kMethodFunctionExit) : std::span<const CodeRow>(kMethodSubExit);
    const CodeRows::Values values = {
        {"Name", sFunct},
        {"NumBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)},
        {"IndexLine", modVXCode::IndexFromKeyIndexLine(sKeyAs)},
        {"Raise", MissingItemRaise(sFunct)},
        {"End", bFunction ? QStringLiteral("End Function") : QStringLiteral("End Sub")},
    };
    // Order matters: the head leaves the key branch open at depth 3, kMethodByPosition closes it,
    // and kMethodEnd closes the rest.
    EmitAccessHead(oCodeLines, oVXMember, AccessorCode(Accessor::Get), sKeyAs);
    CodeRows::Emit(oCodeLines, kMethodCodeHere);
    CodeRows::Emit(oCodeLines, exitRows, values);
    CodeRows::Emit(oCodeLines, kMethodByPosition, values);
    // The exit rows are written a second time, here to end the position branch.
    CodeRows::Emit(oCodeLines, exitRows, values);
    CodeRows::Emit(oCodeLines, kMethodEnd, values);
}

// Reads the field named sFunct of DataArr(Index), where Index comes from the key test or from
// vKeyIndex taken as a position; a miss raises 28500. sKey is not used.
void VXKeyListCode::KeyListPropertyGet(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                       const QString& sRetType, const QString& sKeyAs,
                                       [[maybe_unused]] const QString& sKey) {
    const CodeRows::Values values = {
        {"Load", modVXCode::AssignFromDataArrLine(sFunct, QStringLiteral("Index"), sFunct,
                                                  WrittenType(oVXMember, sRetType))},
        {"NumBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)},
        {"IndexLine", modVXCode::IndexFromKeyIndexLine(sKeyAs)},
        {"Raise", MissingItemRaise(sFunct)},
    };
    // Head, a load for a found key, the position test, a second load, then the closing rows.
    EmitAccessHead(oCodeLines, oVXMember, AccessorCode(Accessor::Get), sKeyAs);
    CodeRows::Emit(oCodeLines, kPropertyLoad, values);
    CodeRows::Emit(oCodeLines, kPropertyByPosition, values);
    CodeRows::Emit(oCodeLines, kPropertyLoad, values);
    CodeRows::Emit(oCodeLines, kPropertyEnd, values);
}

// The Let and Set forms share one writer; nGetLetSet chooses the declaration, and with it whether
// the old value gets a release line.
void VXKeyListCode::KeyListPropertyLetSet(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                          const QString& sRetType, const QString& sKeyAs,
                                          [[maybe_unused]] const QString& sKey, int32_t nGetLetSet) {
    const vb::Variant vType = WrittenType(oVXMember, sRetType);
    // A Set accessor, or a field whose written type is Variant, gets the release line before the
    // store; a Let of a Long field, for example, gets the store alone.
    const bool bRelease = nGetLetSet == AccessorCode(Accessor::Set) ||
                          vType.toLong() == static_cast<int32_t>(modVexlaneMain::TypeCode::Variant);
    const CodeRows::Values values = {
        {"Release", modVXCode::DataArrReleaseLine(QStringLiteral("Index"), sFunct, vType)},
        {"Store", modVXCode::DataArrAssignLine(QStringLiteral("Index"), sFunct, sFunct, vType)},
        {"NumBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)},
        {"IndexLine", modVXCode::IndexFromKeyIndexLine(sKeyAs)},
        {"Raise", MissingItemRaise(sFunct)},
    };
    const auto component = oVXMember.VXComponentPtr().lock();
    // When the property is the component's list default under text compare, a store also clears
    // mCollection; if the component is gone, bItem stays false.
    const bool bItem = component && vb::TextEqual(sFunct, component->ListDef());
    // The same assignment rows go into both branches, so a store by key and a store by position
    // are written alike.
    const auto emitAssignment = [&] {
        if (bRelease)
            CodeRows::Emit(oCodeLines, kPropertyRelease, values);
        CodeRows::Emit(oCodeLines, kPropertyStore, values);
        if (bItem)
            CodeRows::Emit(oCodeLines, kPropertyDropEnumerator);
    };
    EmitAccessHead(oCodeLines, oVXMember, nGetLetSet, sKeyAs);
    emitAssignment();
    CodeRows::Emit(oCodeLines, kPropertyByPosition, values);
    emitAssignment();
    CodeRows::Emit(oCodeLines, kPropertyEnd, values);
}

// The Fn form returns True after loading the field and False on any miss, and writes no raise.
void VXKeyListCode::KeyListPropertyFn(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                      const QString& sRetType, const QString& sKeyAs,
                                      [[maybe_unused]] const QString& sKey) {
    EmitAccessHead(oCodeLines, oVXMember, AccessorCode(Accessor::Fn), sKeyAs);
    CodeRows::Emit(oCodeLines, kPropertyFnBody,
                   {{"Load", modVXCode::AssignFromDataArrLine(sFunct, QStringLiteral("Index"), sFunct,
                                                              WrittenType(oVXMember, sRetType))},
                    {"Name", sFunct},
                    {"NumBranch", modVXCode::NumericVarTypeBranchLine(sKeyAs)},
                    {"IndexLine", modVXCode::IndexFromKeyIndexLine(sKeyAs)}});
}
