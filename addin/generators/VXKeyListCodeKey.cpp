// The property Key of the keyed kinds: the key of the record at a position, read and renamed.
#include "addin/generators/VXKeyListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/generators/VXKeyListCodeText.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/runtime/Variant.h"

#include <span>

using CodeRows::CodeRow;
using modVXCode::kFrame;

namespace {

// clang-format off
constexpr CodeRow kKeyComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#Property Get Key(ByVal nIndex As Long) As Long"},
    {0, kFrame},
    {0, "'#  Returns the Key of the item at the given Index."},
    {0, "'#  Raises an error when Index is below 1 or above Count,"},
    {0, "'#  or when the list is empty."},
    {0, kFrame},
};

constexpr CodeRow kKeyGet[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "On Error Resume Next"},
    {1, "If mCount > 0 Then"},
    {2, "If Index > 0 And Index <= mCount Then"},
    {3, "{Load}"},
    {3, "Exit Property"},
    {2, "End If"},
    {1, "End If"},
    {1, "{Raise}"},
    {0, "End Property"},
};

constexpr CodeRow kKeyLetHead[] = {
    {0, ""},
    {0, "{Decl}"},
    {0, "{Marker}"},
    {0, "On Error Resume Next"},
    {1, "If mCount > 0 Then"},
    {2, "If Index > 0 And Index <= mCount Then"},
    {3, "'Check key exists"},
    {3, "If mUnique Then 'Unique Keys only"},
};
// The record at Index may keep its own key, or take it in another case under text compare: only a key
// that another record holds is refused.
constexpr CodeRow kKeyLetUniqueTest[] = {
    {4, "Dim nFound As Long"},
    {4, "'Check newKey does not exist"},
    {4, "If Exists({KeyName}, nFound) Then"},
    {5, "If nFound <> Index Then"},
    {6, "'Unique Keys cannot be Duplicated"},
    {6, "{RaiseDuplicate}"},
    {6, "Exit Property"},
    {5, "End If"},
    {4, "End If"},
    {3, "End If"},
};

// The search of a list sorted by another field would first sort it by Key and move the item Index
// names; with the list taken as unsorted for the test it scans the records as they stand, so the item
// named when the call begins takes the new key. The key's offset is taken in the line itself, as in
// Exists. As in the plain test, only a key that another record holds is refused.
constexpr CodeRow kKeyLetScanHead[] = {
    {4, "'Look over the records as they stand: a search that first sorted"},
    {4, "'the list by Key would move the item that Index names"},
    {4, "Dim bSorted As Boolean"},
    {4, "Dim nFound As Long"},
    {4, "bSorted = mSorted"},
    {4, "If mSortBasePtr <> mSortAddressPtr Or mSortOffset <> VarPtr(DataArr(1).{KeyName}) - VarPtr(DataArr(1)) Then mSorted = False"},
    {4, "'Check newKey does not exist"},
    {4, "If Exists({KeyName}, nFound) Then"},
    {5, "If nFound <> Index Then"},
    {6, "mSorted = bSorted"},
    {6, "'Unique Keys cannot be Duplicated"},
    {6, "{RaiseDuplicate}"},
    {6, "Exit Property"},
    {5, "End If"},
    {4, "End If"},
    {4, "mSorted = bSorted"},
    {3, "End If"},
};

// A hashed collection never holds one key twice, so a key that another record holds is refused
// whatever mUnique says; the record takes the new key's hash code before the key is stored.
constexpr CodeRow kKeyLetHashCheck[] = {
    {3, "Dim nHashIndex As Long, nHashCode As Long"},
    {3, "If HashTableIndex(({KeyName}), nHashIndex, nHashCode) Then"},
    {4, "If mHashTable(nHashIndex) <> Index Then"},
    {5, "'Another item holds this Key"},
    {5, "{RaiseDuplicate}"},
    {5, "Exit Property"},
    {4, "End If"},
    {3, "End If"},
    {3, "DataArr(Index).HashCode = nHashCode"},
};

constexpr CodeRow kKeyLetStore[] = {
    {3, "'Not unique - or Key is Not Found"},
    {3, "{Store}"},
};

// Emptying the old key's slot would cut the probe runs that pass through it, so every key is placed
// anew from its stored hash code.
constexpr CodeRow kKeyLetHashRebuild[] = {
    {3, "'Place every Key anew so that each one is still found"},
    {3, "HashTableReBuild mUBoundDataArr"},
};

// A new key moves a record only in a list sorted by its key. A list sorted by another field keeps its
// order as it stands: sorting it again would hand that field's values (a Null or an array among them) to
// a support module's comparer written before that comparer took them, which raises inside the sort and
// ends the program.
constexpr CodeRow kKeyLetSort[] = {
    {3, "If mSorted Then"},
    {4, "If mSortBasePtr = mSortAddressPtr And mSortOffset = VarPtr(DataArr(1).{KeyName}) - VarPtr(DataArr(1)) Then Sort"},
    {3, "End If"},
};

constexpr CodeRow kKeyLetEnd[] = {
    {3, "Exit Property"},
    {2, "End If"},
    {1, "End If"},
    {1, "{RaiseMissing}"},
    {0, "End Property"},
};
// clang-format on

QString MissingIndexRaise() {
    return modVXCode::RaiseErrorLine(QStringLiteral("28500"), QStringLiteral("Key"),
                                     QStringLiteral("Index = "), QStringLiteral("CStr(Index)"));
}

} // namespace

void VXKeyListCode::KeyComment(VXCodeLines& oCodeLines) {
    CodeRows::Emit(oCodeLines, kKeyComment);
}

void VXKeyListCode::KeyGet(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                           const QString& sKeyAs, [[maybe_unused]] int32_t nScopeGet) {
    const QString sKeyName = modVXCode::modMemberName(sKeyAs);
    CodeRows::Emit(oCodeLines, kKeyGet,
                   {{"Decl", VXKeyListCodeText::Decl(oVXMember, AccessorCode(Accessor::Get))},
                    {"Marker", VXKeyListCodeText::Marker(oVXMember)},
                    {"Load", modVXCode::AssignFromDataArrLine(sFunct, QStringLiteral("Index"), sKeyName,
                                                              vb::Variant(sKeyAs))},
                    {"Raise", MissingIndexRaise()}});
}

void VXKeyListCode::KeyLet(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           [[maybe_unused]] const QString& sFunct, const QString& sKeyAs,
                           [[maybe_unused]] const QString& sItemAs, [[maybe_unused]] int32_t nScopeLet) {
    const bool bHashed = oVXComponent.ClassType() == ClassType::VXCollection;
    const QString sKeyName = modVXCode::modMemberName(sKeyAs);
    const CodeRows::Values values = {
        {"Decl", VXKeyListCodeText::Decl(oVXMember, AccessorCode(Accessor::Let))},
        {"Marker", VXKeyListCodeText::Marker(oVXMember)},
        {"KeyName", sKeyName},
        {"RaiseDuplicate",
         modVXCode::RaiseErrorLine(QStringLiteral("28501"), QStringLiteral("Key"), QStringLiteral("Key = "),
                                   QStringLiteral("CStr(") + sKeyName + u')')},
        {"Store",
         modVXCode::DataArrAssignLine(QStringLiteral("Index"), sKeyName, sKeyName, vb::Variant(sKeyAs))},
        {"RaiseMissing", MissingIndexRaise()},
    };
    CodeRows::Emit(oCodeLines, kKeyLetHead, values);
    // A hashed collection's search looks the key up in its hash table and never sorts.
    const bool bResorts = !bHashed && oVXComponent.Exists(QStringLiteral("SortBy"));
    CodeRows::Emit(oCodeLines,
                   bResorts ? std::span<const CodeRow>(kKeyLetScanHead)
                            : std::span<const CodeRow>(kKeyLetUniqueTest),
                   values);
    if (bHashed)
        CodeRows::Emit(oCodeLines, kKeyLetHashCheck, values);
    CodeRows::Emit(oCodeLines, kKeyLetStore, values);
    if (bHashed)
        CodeRows::Emit(oCodeLines, kKeyLetHashRebuild);
    if (oVXComponent.Exists(QStringLiteral("Sort")))
        CodeRows::Emit(oCodeLines, kKeyLetSort, values);
    CodeRows::Emit(oCodeLines, kKeyLetEnd, values);
}
