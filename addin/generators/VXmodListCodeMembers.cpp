// The per-item members of a list: user methods on one item, properties of the item record, head and
// tail access, and the enumerator.
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

#include <array>
#include <span>

using CodeRows::CodeRow;
using modVXCode::kDotRule;
using modVXCode::kFrame;

namespace {

// clang-format off
constexpr CodeRow kListMethodHead[] = {
    {0, "On Error GoTo errorHandler"},
    {1, "If mCount > 0 Then"},
    {2, "If Index > 0 And Index <= mCount Then"},
    {3, kDotRule},
    {3, "'Add Your Code Here"},
    {3, kDotRule},
};
constexpr CodeRow kListMethodFunctionExit[] = {
    {3, "'{Funct} = "},
    {3, "Exit Function"},
};
constexpr CodeRow kListMethodSubExit[] = {
    {3, "Exit Sub"},
};
constexpr CodeRow kListMethodTail[] = {
    {2, "End If"},
    {1, "End If"},
    {0, "errorHandler:"},
    {1, "{Raise}"},
    {0, "{End}"},
};

constexpr CodeRow kListPropertyHead[] = {
    {0, "On Error Resume Next"},
    {1, "If mCount > 0 Then"},
    {2, "If Index > 0 And Index <= mCount Then"},
};
constexpr CodeRow kListPropertyGet[] = {
    {4, "{Load}"},
};
constexpr CodeRow kListPropertySet[] = {
    {4, "{Release}"},
    {4, "{Store}"},
};
constexpr CodeRow kListPropertyLet[] = {
    {4, "{Store}"},
};
// A sorted list keeps its order when its item changes, as a keyed list's Key Let does, so that the
// binary search of Exists (and the uniqueness test of Add) still finds every item.
constexpr CodeRow kListPropertyResort[] = {
    {4, "If mSorted Then Sort"},
};
// A Null or an array has no place in the order: a support module written before its comparer took them
// raises inside the sort, which ends the program, so the list is no longer taken as sorted.
constexpr CodeRow kListPropertyResortVariant[] = {
    {4, "If IsNull({Funct}) Or IsArray({Funct}) Then"},
    {5, "mSorted = False"},
    {4, "ElseIf mSorted Then"},
    {5, "Sort"},
    {4, "End If"},
};
// A unique list refuses an item another record holds, as Add and a keyed list's Key Let do, before the
// record changes; the record at Index may take its own item again, or the same text in another case
// under text compare. The search of a list sorted by another field would first sort it by the item and
// move the record Index names, so the records are looked over as they stand.
constexpr CodeRow kListPropertyUnique[] = {
    {4, "If mUnique Then"},
    {5, "Dim bSorted As Boolean"},
    {5, "Dim nFound As Long"},
    {5, "bSorted = mSorted"},
    {5, "If mSortBasePtr <> mSortAddressPtr Or mSortOffset <> VarPtr(DataArr(1).{Funct}) - VarPtr(DataArr(1)) Then mSorted = False"},
    {5, "If Exists({Funct}, nFound) Then"},
    {6, "If nFound <> Index Then"},
    {7, "mSorted = bSorted"},
    {7, "'Unique Items cannot be Duplicated"},
    {7, "{RaiseDuplicate}"},
    {7, "Exit Property"},
    {6, "End If"},
    {5, "End If"},
    {5, "mSorted = bSorted"},
    {4, "End If"},
};
constexpr CodeRow kListPropertyAccessorEnd[] = {
    {4, "Exit Property"},
    {3, "End If"},
    {2, "End If"},
    {1, "{Raise}"},
    {0, "End Property"},
};
constexpr CodeRow kListPropertyFn[] = {
    {3, "{Load}"},
    {3, "{Funct}Fn = True"},
    {3, "Exit Function"},
    {2, "End If"},
    {1, "End If"},
    {1, "{Funct}Fn = False"},
    {0, "End Function"},
};

constexpr CodeRow kHeadTailGet[] = {
    {0, "On Error Resume Next"},
    {1, "If mCount > 0 Then"},
    {2, "{Load}"},
    {2, "Exit Property"},
    {1, "End If"},
    {2, "{Raise}"},
    {0, "End Property"},
};
constexpr CodeRow kHeadTailFn[] = {
    {1, "If mCount > 0 Then"},
    {2, "{Load}"},
    {2, "{Funct}Fn = True"},
    {1, "Else"},
    {2, "{Funct}Fn = False"},
    {1, "End If"},
    {0, "End Function"},
};

constexpr CodeRow kRemoveHeadTailGet[] = {
    {0, "On Error Resume Next"},
    {1, "If mCount > 0 Then"},
    {2, "{Load}"},
    {2, "If Remove({Pos}) Then Exit Property"},
    {1, "End If"},
    {1, "{Raise}"},
    {0, "End Property"},
};
constexpr CodeRow kRemoveHeadTailFn[] = {
    {1, "If mCount > 0 Then"},
    {2, "{Load}"},
    {1, "End If"},
    {1, "{Funct}Fn = Remove({Pos})"},
    {0, "End Function"},
};

// The enumerator builds a standard collection of the items on first use and keeps it until a change of
// the records (Add, Remove, Clear, an Item Let or Set, a sort) drops it.
constexpr CodeRow kNewEnum[] = {
    {0, ""},
    {0, kFrame},
    {0, "'     Function NewEnum() As IUnknown"},
    {0, kFrame},
    {0, "'Add support for enumeration (For Each ... Next)"},
    {0, "'NOTE: this is a time consuming operation, and should be avoided if possible"},
    {0, "'Iterating using a regular For...Next loop is always *much* faster"},
    {0, "'Supplied for compatability with regular VB Collections For .. Each Loop"},
    {0, "'Collection may not have Unique Keys..Duplicate Keys are ignored"},
    {0, kFrame},
    {0, ""},
    {0, "Public Function NewEnum() As IUnknown"},
    {0, "On Error Resume Next"},
    {0, "    If (mCollection Is Nothing) Then"},
    {0, "    'Build the collection on the fly for use with Enum"},
    {0, "    Dim i As Long"},
    {0, "        Set mCollection = New Collection"},
    {0, "        For i = 1 To mCount"},
    // Every item goes in without its key, so that For Each yields all records in list order: a
    // Collection's keys ignore case and must be unique, while record keys may be empty (a property bag
    // in list mode), repeat, or differ only in case.
    {0, "            mCollection.Add DataArr(i).Item"},
    {0, "        Next"},
    {0, "    End If"},
    {0, "    Set NewEnum = mCollection.[_NewEnum]"},
    {0, "    Err.Clear"},
    {0, "End Function"},
};
// clang-format on

// The item of a list (a queue has no search that its order serves) whose component has the member.
bool StoresListItem(const VXMember& oVXMember, const QString& sFunct, const QString& sMember) {
    const auto component = oVXMember.VXComponentPtr().lock();
    return component && component->ClassType() == ClassType::VXList &&
           sFunct.compare(component->ListDef(), Qt::CaseInsensitive) == 0 && component->Exists(sMember);
}

bool StoresSortedItem(const VXMember& oVXMember, const QString& sFunct) {
    return StoresListItem(oVXMember, sFunct, QStringLiteral("Sort"));
}

} // namespace

void VXmodListCode::ListMethod(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                               [[maybe_unused]] const QString& sKeyAs, [[maybe_unused]] int32_t nGetLetSet,
                               bool bComment) const {
    if (bComment) {
        WriteCommentBlock(oCodeLines, CommentBlock::ListMethod,
                          oVXMember.ProcedureDeclaration(AccessorCode(Accessor::Get)));
        return;
    }
    const bool bFunction = oVXMember.HasReturn();
    WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
    CodeRows::Emit(oCodeLines, kListMethodHead);
    if (bFunction)
        CodeRows::Emit(oCodeLines, kListMethodFunctionExit, {{"Funct", sFunct}});
    else
        CodeRows::Emit(oCodeLines, kListMethodSubExit);
    CodeRows::Emit(
        oCodeLines, kListMethodTail,
        {{"Raise", modVXCode::RaiseErrorLine(QStringLiteral("28500"), sFunct, QStringLiteral("Index = "),
                                             QStringLiteral("CStr(Index)"))},
         {"End", bFunction ? QStringLiteral("End Function") : QStringLiteral("End Sub")}});
}

void VXmodListCode::ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                 const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                                 int32_t nGetLetSet, bool bComment) const {
    if (bComment) {
        stdListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, AccessorCode(Accessor::Fn),
                        true);
    } else if (nGetLetSet >= AccessorCode(Accessor::Fn) && nGetLetSet <= AccessorCode(Accessor::Get)) {
        stdListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nGetLetSet, false);
    } else {
        for (const int32_t nCode : std::array{AccessorCode(Accessor::Let), AccessorCode(Accessor::Set),
                                              AccessorCode(Accessor::Get), AccessorCode(Accessor::Fn)})
            stdListProperty(oVXMember, oCodeLines, sFunct, sRetType, sKeyAs, sKey, nCode, false);
    }
}

void VXmodListCode::stdListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                    const QString& sRetType, [[maybe_unused]] const QString& sKeyAs,
                                    [[maybe_unused]] const QString& sKey, int32_t nGetLetSet,
                                    bool bComment) const {
    if (bComment) {
        WriteCommentBlock(oCodeLines, CommentBlock::ListProperty);
        return;
    }
    if (nGetLetSet < AccessorCode(Accessor::Fn) || nGetLetSet > AccessorCode(Accessor::Get))
        return;
    // A type nobody declares is of the kind the member's accessors say.
    const modVexlaneMain::TypeCode code = modVexlaneMain::MemberTypeCode(sRetType, oVXMember.AccessorsSay());
    const vb::Variant vType(static_cast<int32_t>(code));
    const QString sIndex = QStringLiteral("Index");
    const CodeRows::Values values = {
        {"Funct", sFunct},
        {"Load", modVXCode::AssignFromDataArrLine(sFunct, sIndex, sFunct, vType)},
        {"Store", modVXCode::DataArrAssignLine(sIndex, sFunct, sFunct, vType)},
        {"Release", modVXCode::DataArrReleaseLine(sIndex, sFunct, vType)},
        {"Raise", modVXCode::RaiseErrorLine(QStringLiteral("28500"), sFunct, QStringLiteral("Index = "),
                                            QStringLiteral(" CStr(Index)"))},
        {"RaiseDuplicate",
         modVXCode::RaiseErrorLine(QStringLiteral("28501"), sFunct, QStringLiteral("Index = "),
                                   QStringLiteral("CStr(Index)"))},
    };
    const bool bStores =
        nGetLetSet == AccessorCode(Accessor::Let) || nGetLetSet == AccessorCode(Accessor::Set);

    WriteProcedureStart(oVXMember, oCodeLines, nGetLetSet);
    CodeRows::Emit(oCodeLines, kListPropertyHead);
    if (bStores && StoresListItem(oVXMember, sFunct, QStringLiteral("Unique")))
        CodeRows::Emit(oCodeLines, kListPropertyUnique, values);
    switch (nGetLetSet) {
    case AccessorCode(Accessor::Get):
        CodeRows::Emit(oCodeLines, kListPropertyGet, values);
        break;
    case AccessorCode(Accessor::Set):
        CodeRows::Emit(oCodeLines, kListPropertySet, values);
        break;
    case AccessorCode(Accessor::Let):
        CodeRows::Emit(oCodeLines, kListPropertyLet, values);
        break;
    default:
        CodeRows::Emit(oCodeLines, kListPropertyFn, values);
        return;
    }
    if (nGetLetSet != AccessorCode(Accessor::Get) && StoresSortedItem(oVXMember, sFunct))
        CodeRows::Emit(oCodeLines,
                       modVXCode::TypeClassOf(code) == modVXCode::TypeClass::Variant
                           ? std::span<const CodeRow>(kListPropertyResortVariant)
                           : std::span<const CodeRow>(kListPropertyResort),
                       values);
    CodeRows::Emit(oCodeLines, kListPropertyAccessorEnd, values);
}

struct VXmodListCode::HeadTailForm {
    CommentBlock commentGet;
    CommentBlock commentFn;
    std::span<const CodeRow> get;
    std::span<const CodeRow> fn;
    // The Get's error names the key it read ("Key = 1") rather than the property ("Head = 1").
    bool errorNamesKey;
};

void VXmodListCode::WriteHeadTail(const HeadTailForm& form, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                  const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                                  int32_t nGetLetSet, bool bComment) const {
    const bool isGet = nGetLetSet != AccessorCode(Accessor::Fn);
    if (bComment) {
        WriteCommentBlock(oCodeLines, isGet ? form.commentGet : form.commentFn, QString(), sFunct, sPos);
        return;
    }
    // An array's mark stands on its declared name ("Item() As Long"), never where the name is read.
    const QString sItem = modVexlaneUtility::StripTypeMarks(modVXCode::modMemberName(sMemberAs));
    // The item's kind as every other line of it takes it: its type and what its accessors say.
    const vb::Variant vType(
        static_cast<int32_t>(modVexlaneMain::MemberTypeCode(sMemberAs, oVXMember.AccessorsSay())));
    if (isGet) {
        WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Get));
        const QString sRead =
            (form.errorNamesKey ? QStringLiteral("Key") : sFunct) + QStringLiteral(" = ") + sPos;
        CodeRows::Emit(
            oCodeLines, form.get,
            {{"Load", modVXCode::AssignFromDataArrLine(sFunct, sPos, sItem, vType)},
             {"Pos", sPos},
             {"Raise", modVXCode::RaiseErrorLine(QStringLiteral("28500"), sFunct, sRead, QString())}});
    } else {
        WriteProcedureStart(oVXMember, oCodeLines, AccessorCode(Accessor::Fn));
        CodeRows::Emit(oCodeLines, form.fn,
                       {{"Load", modVXCode::AssignFromDataArrLine(sItem, sPos, sItem, vType)},
                        {"Funct", sFunct},
                        {"Pos", sPos}});
    }
}

void VXmodListCode::HeadTail(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                             const QString& sPos, const QString& sMemberAs, int32_t nGetLetSet,
                             bool bComment) const {
    static const HeadTailForm form{CommentBlock::HeadTailGet, CommentBlock::HeadTailFn, kHeadTailGet,
                                   kHeadTailFn, false};
    WriteHeadTail(form, oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXmodListCode::RemoveHeadTail(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                                   const QString& sPos, const QString& sMemberAs, int32_t nGetLetSet,
                                   bool bComment) const {
    static const HeadTailForm form{CommentBlock::RemoveHeadTailGet, CommentBlock::RemoveHeadTailFn,
                                   kRemoveHeadTailGet, kRemoveHeadTailFn, true};
    WriteHeadTail(form, oVXMember, oCodeLines, sFunct, sPos, sMemberAs, nGetLetSet, bComment);
}

void VXmodListCode::StdNewEnum([[maybe_unused]] VXComponent& oVXComponent,
                               [[maybe_unused]] VXMember& oVXMember, VXCodeLines& oCodeLines) const {
    CodeRows::Emit(oCodeLines, kNewEnum);
}
