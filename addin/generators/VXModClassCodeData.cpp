/*
 * Writes the declarations part of a generated class, its Clear, Class_Initialize and
 * Class_Terminate routines, and the debug-counter text. The kind of component chooses the text.
 * List kinds get a record type and DataArr, and a VXCollection adds hash-table fields and a
 * rebuild. A property bag takes fixed defaults, while other lists take their defaults from the
 * option members the component has. ClassInitialize and ClassTerminate look up their member before
 * writing, so a missing member ends the call with nothing appended.
 */
#include "addin/generators/VXModClassCode.h"

#include "addin/codetext/modVXCodeBuilders.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXModClassCodeText.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "addin/sort/modVexlane.h"
#include "platform/runtime/VBError.h"

using CodeRows::CodeRow;
using CodeRows::Emit;
using modVXCode::Section;
using namespace VXModClassCodeText;

namespace {

// clang-format off
constexpr CodeRow kMappingsBanner[] = {
    {0, kShortRule},
    {0, modVXCode::kMappingsTitle},
    {0, kShortRule},
};

// {Name} is the component name. Data writes the DataInit section between this head and
// kRecordTypeTail, and that section gives the record type its fields.
constexpr CodeRow kRecordTypeHead[] = {
    {0, kLongRule},
    {0, "Private Type {Name}Udt"},
};

constexpr CodeRow kRecordTypeTail[] = {
    {1, "End Type"},
    {0, "'Private array to hold List Data"},
    {0, "Private DataArr() as {Name}Udt"},
    {0, ""},
};

// Fields that only a VXCollection declares; Clear gives them values through kHashTableDefaults.
constexpr CodeRow kHashTableFields[] = {
    {0, "Private Const cFillRatio = 2"},
    {0, "Private mUBoundDataArr As Long"},
    {0, "Private mHashRebuild As Boolean"},
    {0, "Private mHashTable() As Long"},
    {0, "Private mHashTableSize As Long"},
};

// Fields of a list base kind; a VXPropertyBag declares kPropertyBagFields instead.
constexpr CodeRow kListFields[] = {
    {0, "Private mCount As Long"},
    {0, "Private mElSize As Long"},
    {0, "Private mSortOffset As Long"},
    {0, "Private mSortAddressPtr As Long"},
    {0, "Private mSortBasePtr As Long"},
    {0, "Private mCollection As Collection"},
};

constexpr CodeRow kPropertyBagFields[] = {
    {0, "Private mCount As Long"},
    {0, "Private mElSize As Long"},
    {0, "Private mCompare As Long"},
    {0, "Private mDescending As Boolean"},
    {0, "Private mCollection As Collection"},
};

constexpr CodeRow kShortRuleRow[] = {
    {0, kShortRule},
};

constexpr CodeRow kBetweenMemberSections[] = {
    {0, kShortRule},
    {0, ""},
    {0, kShortRule},
};

constexpr CodeRow kUserDataFollows[] = {
    {0, kShortRule},
    {0, kShortRule},
    {0, "'User Data Code Follows"},
    {0, kShortRule},
    {0, kShortRule},
    {0, ""},
    {0, ""},
};

// The comment block is this head, then the kClearActions lines, then a closing frame.
constexpr CodeRow kClearComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Method Clear"},
    {0, kFrame},
    {0, "'#  Clears the Object of all Items and takes the following"},
    {0, "'#  action."},
};

// SetClassMembersToNull comes before the defaults, so the generated Clear releases members before
// it sets values.
constexpr CodeRow kClearStart[] = {
    {0, "On Error Resume Next"},
    {0, ""},
    {1, "'Clean up to prevent memory leaks"},
    {1, "SetClassMembersToNull"},
    {0, ""},
    {1, "'Initialize to default values"},
};

constexpr CodeRow kClearResetArrays[] = {
    {0, "'Reset arrays"},
    {1, "Erase DataArr"},
};

constexpr CodeRow kClearListState[] = {
    {1, "mChanged = False"},
    {1, "Set mCollection = Nothing"},
};

// The property bag starts the same whatever options its component holds.
constexpr CodeRow kPropertyBagDefaults[] = {
    {1, "mCompare = vbTextCompare"},
    {1, "mCount = 0"},
    {1, "mDescending = True"},
    {1, "mGranularity = 16"},
    {1, "mSorted = True"},
    {1, "mUnique = True"},
};

constexpr CodeRow kCountDefault[] = {
    {1, "mCount = 0"},
};
// A small granularity is raised to 32 and a larger one is kept: 16 becomes 32, 64 stays 64.
constexpr CodeRow kGranularityDefault[] = {
    {1, "If mGranularity < 32 Then mGranularity = 32"},
};

// The hashed collection has a floor of 128. With mGranularity 16 it becomes 128, mUBoundDataArr
// takes 128 and the hash table is rebuilt for 128.
constexpr CodeRow kHashTableDefaults[] = {
    {1, "If mGranularity < 128 Then mGranularity = 128"},
    {1, "mUBoundDataArr = mGranularity"},
    {1, "HashTableReBuild mUBoundDataArr"},
};

// {SortField} becomes Item for positional list kinds and Key for the others.
constexpr CodeRow kSortByDefaults[] = {
    {1, "mSortOffset = 0"},
    {1, "mSortAddressPtr = 0"},
    {1, "'Always include for KeyedList, List"},
    {1, "SortBy \"{SortField}\""},
};

constexpr CodeRow kEndSub[] = {
    {0, "End Sub"},
};

constexpr CodeRow kInitializeComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Method Class_Initialize"},
    {0, kFrame},
    {0, "'#  Initializes the Object"},
    {0, "'#  Sets Default values:"},
};

// Counts each instance in the global g{Name} under VXDebugMode, then calls Clear, so the generated
// initialize takes its starting values from Clear.
constexpr CodeRow kInitializeDebug[] = {
    {0, "#If VXDebugMode Then"},
    {0, "'get the next available class ID, and print out"},
    {0, "'that the class was created successfully"},
    {1, "mlClassDebugID = VXGetNextClassDebugID()"},
    {1, "g{Name} = g{Name} + 1"},
    {1, "'Debug.Print \" Initialize : \" & TypeName(Me) & \" : Instance \" & mlClassDebugID & \" : Number of "
        "Instances = \" & g{Name}"},
    {0, "#End If"},
    {0, ""},
    {1, "'Initialize List Members and Standard List Members"},
    {1, "Clear"},
    {0, ""},
};

// mElSize is the byte distance between two neighbouring records, so DataArr must hold indexes 1
// and 2 here. For non-collection lists, the Clear just above sizes it through ArrayLine.
constexpr CodeRow kInitializeElementSize[] = {
    {1, "mElSize = VarPtr(DataArr(2)) - VarPtr(DataArr(1))"},
    {0, ""},
};

constexpr CodeRow kTerminateComment[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Method Class_Terminate"},
    {0, kFrame},
    {0, "'#  Terminates the Object"},
    {0, "'#  Calls Clear method to Remove all Items"},
    {0, "'#  Releases all memory used by the object"},
    {0, kFrame},
};

constexpr CodeRow kTerminateStart[] = {
    {0, "On Error Resume Next"},
    {1, "'Clean up to prevent memory leaks"},
};

// Decrements the same g{Name} that kInitializeDebug increments, so the global follows the number
// of live instances.
constexpr CodeRow kTerminateDebug[] = {
    {0, "#If VXDebugMode Then"},
    {1, "g{Name} = g{Name} - 1"},
    {1, "'Debug.Print \"Terminate : \" & TypeName(Me) & \" : Instance \" & mlClassDebugID & \" : Number of "
        "Instances = \" & g{Name}"},
    {0, "#End If"},
};

constexpr CodeRow kBlockFrameRow[] = {
    {0, kFrame},
};

// Every row is a VB comment, so the debug declarations stay off until the user removes the
// apostrophes.
constexpr CodeRow kDebugVar[] = {
    {0, "'set this to 0 to disable debug code in this class"},
    {0, "'#Const VXDebugMode = 1"},
    {0, "'#If VXDebugMode Then"},
    {0, "'local variable to hold the serialized class ID that was created in Class_Initialize"},
    {0, "'Private mlClassDebugID As Long"},
    {0, "'#End If"},
    {1, "'Add the following to a global module if modVexlane - modVXCode.bas not included"},
    {0, "'#If VXDebugMode Then"},
    {1, "'Global g{Name} As Long"},
    {0, "'#End If"},
    {0, ""},
};

// The #If wraps the whole property, so ClassDebugID exists only in VXDebugMode.
constexpr CodeRow kDebugProperty[] = {
    {0, ""},
    {0, "#If VXDebugMode Then"},
    {0, "Public Property Get ClassDebugID()"},
    {1, "'if we are in debug mode, surface this property that users can query"},
    {1, "ClassDebugID = mlClassDebugID"},
    {0, "End Property"},
    {0, "#End If"},
};
// clang-format on

// The member whose marker a life-cycle routine carries. Every standard member set has it; a component
// without it gets a clear error instead of a marker for nothing.
VXMember& RequiredMember(VXComponent& oVXComponent, const QString& sName, const QString& sProcedure) {
    // A missing name gives a null pointer, which becomes error 28500 with text naming the key,
    // e.g. Key = Class_Terminate.
    const std::shared_ptr<VXMember> member = oVXComponent.Item(sName);
    if (!member)
        throw vb::ObjectError(
            28500, QStringLiteral("VXModClassCode::") + sProcedure,
            modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = ") + sName));
    return *member;
}

// The ReDim line for DataArr with bound 2, used in Clear by the property bag and the non-hashed
// lists.
QString ArrayLine(const VXComponent& oVXComponent) {
    return modVXCode::ReDimDataArrLine(oVXComponent.ComponentName(), QStringLiteral("2"), 1, false);
}

// An initial value that a list writes only when it has the member that carries the option.
struct OptionDefault {
    const char* member;
    bool (VXComponent::*option)() const;
    std::string_view whenTrue;
    std::string_view whenFalse;
};

constexpr OptionDefault kCompareDefault{"Compare", &VXComponent::ListCompare, "mCompare = vbBinaryCompare",
                                        "mCompare = vbTextCompare"};
// The lower-case true is the generated text as it has always been written.
constexpr OptionDefault kDescendingDefault{"Descending", &VXComponent::ListDescending, "mDescending = true",
                                           "mDescending = False"};
constexpr OptionDefault kSortedDefault{"Sorted", &VXComponent::ListSorted, "mSorted = True",
                                       "mSorted = False"};
constexpr OptionDefault kUniqueDefault{"Unique", &VXComponent::ListUnique, "mUnique = True",
                                       "mUnique = False"};

void EmitOptionDefault(VXComponent& oVXComponent, VXCodeLines& oCodeLines, const OptionDefault& row) {
    // A component without the option member gets no line rather than a default.
    if (!oVXComponent.Exists(QString::fromLatin1(row.member)))
        return;
    // E.g. with a Sorted member and ListSorted true, the line is mSorted = True at indent 1.
    const std::string_view text = (oVXComponent.*row.option)() ? row.whenTrue : row.whenFalse;
    oCodeLines.pTxt(1, QString::fromLatin1(text.data(), qsizetype(text.size())));
}

// The initial values of a list kind other than the property bag, from the component's options.
void WriteListOptionDefaults(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    const ClassType kind = oVXComponent.ClassType();
    EmitOptionDefault(oVXComponent, oCodeLines, kCompareDefault);
    Emit(oCodeLines, kCountDefault);
    EmitOptionDefault(oVXComponent, oCodeLines, kDescendingDefault);
    // A VXCollection sizes through the hash-table rebuild and gets no ArrayLine.
    if (kind == ClassType::VXCollection) {
        Emit(oCodeLines, kHashTableDefaults);
    } else {
        Emit(oCodeLines, kGranularityDefault);
        oCodeLines.pTxt(0, ArrayLine(oVXComponent));
    }
    EmitOptionDefault(oVXComponent, oCodeLines, kSortedDefault);
    EmitOptionDefault(oVXComponent, oCodeLines, kUniqueDefault);
    oCodeLines.pTxt(0, QString());
    if (oVXComponent.Exists(QStringLiteral("SortBy")))
        Emit(oCodeLines, kSortByDefaults,
             {{"SortField", IsPositionalListKind(kind) ? QStringLiteral("Item") : QStringLiteral("Key")}});
}

void WriteListDefaults(VXComponent& oVXComponent, VXCodeLines& oCodeLines) {
    const ClassType kind = oVXComponent.ClassType();
    // Arrays and list state are reset for every list kind before the kind-specific defaults.
    Emit(oCodeLines, kClearResetArrays);
    if (kind == ClassType::VXCollection)
        oCodeLines.pTxt(1, QStringLiteral("Erase mHashTable"));
    Emit(oCodeLines, kClearListState);
    if (kind == ClassType::VXPropertyBag) {
        Emit(oCodeLines, kPropertyBagDefaults);
        oCodeLines.pTxt(0, ArrayLine(oVXComponent));
    } else {
        WriteListOptionDefaults(oVXComponent, oCodeLines);
    }
}

} // namespace

void VXModClassCode::Data(VXComponent& oVXComponent) {
    VXCodeLines& oCodeLines = *oVXComponent.CodeLines();
    const ClassType kind = oVXComponent.ClassType();
    const QString name = oVXComponent.ComponentName();

    Emit(oCodeLines, kMappingsBanner);
    if (IsListKind(kind)) {
        Emit(oCodeLines, kRecordTypeHead, {{"Name", name}});
        WriteSection(oCodeLines, Section::DataInit, oVXComponent);
        Emit(oCodeLines, kRecordTypeTail, {{"Name", name}});
    }
    oCodeLines.pTxt(0, QString());
    WriteSection(oCodeLines, Section::Implement, oVXComponent);
    oCodeLines.pTxt(0, QString());
    WriteSection(oCodeLines, Section::Event, oVXComponent);
    oCodeLines.pTxt(0, QStringLiteral("'Common to all Lists"));

    // The hash fields come first, and a VXCollection gets them in addition to whatever the
    // IsListBaseKind test adds.
    if (kind == ClassType::VXCollection)
        Emit(oCodeLines, kHashTableFields);
    if (IsListBaseKind(kind))
        Emit(oCodeLines, kListFields);
    else if (kind == ClassType::VXPropertyBag)
        Emit(oCodeLines, kPropertyBagFields);

    Emit(oCodeLines, kShortRuleRow);
    // The standard members' declarations, then the class members', separated by
    // kBetweenMemberSections.
    WriteSection(oCodeLines, Section::StdMemberInit, oVXComponent);
    Emit(oCodeLines, kBetweenMemberSections);
    WriteSection(oCodeLines, Section::ClassMemberInit, oVXComponent);
    Emit(oCodeLines, kUserDataFollows);
}

void VXModClassCode::Clear(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                           [[maybe_unused]] int32_t nScopeGet, bool bComment) {
    // With bComment only the comment block is written and the routine itself is skipped.
    if (bComment) {
        Emit(oCodeLines, kClearComment);
        Emit(oCodeLines, kClearActions);
        Emit(oCodeLines, kBlockFrameRow);
        return;
    }
    oCodeLines.pTxt(0, QString());
    // The accessor code is fixed at 3, so every call writes the member's declaration in the same
    // shape.
    EmitDeclaration(oCodeLines, oVXMember, 3);
    Emit(oCodeLines, kClearStart);
    const ClassType kind = oVXComponent.ClassType();
    // A non-list kind other than PropertyBag resets only mChanged; PropertyBag gets no reset line
    // at all.
    if (IsListKind(kind))
        WriteListDefaults(oVXComponent, oCodeLines);
    else if (kind != ClassType::PropertyBag)
        oCodeLines.pTxt(1, QStringLiteral("mChanged = False"));
    Emit(oCodeLines, kUserCodeTrailer);
    Emit(oCodeLines, kEndSub);
}

void VXModClassCode::ClassInitialize(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) {
    if (bComment) {
        Emit(oCodeLines, kInitializeComment);
        Emit(oCodeLines, kInitializeDefaults);
        Emit(oCodeLines, kBlockFrameRow);
        return;
    }
    // The lookup runs before any line is written, so a missing Class_Initialize leaves the buffer
    // unchanged.
    const VXMember& member =
        RequiredMember(oVXComponent, QStringLiteral("Class_Initialize"), QStringLiteral("ClassInitialize"));
    oCodeLines.pTxt(0, QString());
    oCodeLines.pTxt(0, QStringLiteral("Private Sub Class_Initialize()"));
    oCodeLines.pTxt(0, modVXCode::MemberMarkerLine(member));
    Emit(oCodeLines, kInitializeDebug, {{"Name", oVXComponent.ComponentName()}});
    // Only list kinds have DataArr, so only they measure the record size.
    if (IsListKind(oVXComponent.ClassType()))
        Emit(oCodeLines, kInitializeElementSize);
    Emit(oCodeLines, kUserCodeTrailer);
    Emit(oCodeLines, kEndSub);
}

void VXModClassCode::ClassTerminate(VXComponent& oVXComponent, VXCodeLines& oCodeLines, bool bComment) {
    if (bComment) {
        Emit(oCodeLines, kTerminateComment);
        return;
    }
    // As in ClassInitialize, a missing Class_Terminate stops the call before any line is written.
    const VXMember& member =
        RequiredMember(oVXComponent, QStringLiteral("Class_Terminate"), QStringLiteral("ClassTerminate"));
    const ClassType kind = oVXComponent.ClassType();
    oCodeLines.pTxt(0, QString());
    oCodeLines.pTxt(0, QStringLiteral("Private Sub Class_Terminate()"));
    oCodeLines.pTxt(0, modVXCode::MemberMarkerLine(member));
    Emit(oCodeLines, kTerminateStart);
    // The erase lines come ahead of the debug decrement; a VXCollection also erases mHashTable.
    if (IsListKind(kind)) {
        oCodeLines.pTxt(1, QStringLiteral("Erase DataArr"));
        if (kind == ClassType::VXCollection)
            oCodeLines.pTxt(1, QStringLiteral("Erase mHashTable"));
    }
    Emit(oCodeLines, kTerminateDebug, {{"Name", oVXComponent.ComponentName()}});
    Emit(oCodeLines, kUserCodeTrailer);
    Emit(oCodeLines, kEndSub);
}

void VXModClassCode::DebugVar(VXCodeLines& oCodeLines, const QString& sClassName) {
    // {Name} becomes sClassName in the commented global counter line.
    Emit(oCodeLines, kDebugVar, {{"Name", sClassName}});
}

void VXModClassCode::DebugProperty(VXCodeLines& oCodeLines) {
    Emit(oCodeLines, kDebugProperty);
}
