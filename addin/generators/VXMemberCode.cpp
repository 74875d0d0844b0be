/*
 * Routes one member of a component to the generator calls that write its code. WriteMember packs
 * the component, the member, the member's line buffer, the generator and the accessor code into a
 * Generation and fills in the list names for list kinds. It then finds the kMemberRows row whose
 * base equals the member's base and runs that row's writer. WriteMemberProperty handles the
 * Class_Data, StdProperty and List_Data bases one accessor at a time. Writers reach list-only
 * calls through ListGenerator, which raises a standard error when the generator lacks IVXList.
 */
#include "addin/generators/VXMemberCode.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/IVXClass.h"
#include "addin/model/writing/IVXList.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/StandardErrors.h"

#include <string_view>

using modVexlaneUtility::StripTypeMarks;

namespace VXMemberCode {

namespace {

// A list member asked of a generator that writes no lists is refused as an object refuses a member it
// lacks.
IVXList& ListGenerator(IVXClass& oGenerator) {
    // A generator that does not implement IVXList fails the cast, and the member is refused with
    // the standard does-not-support error, naming VXMember and IVXList.
    auto* list = dynamic_cast<IVXList*>(&oGenerator);
    if (!list)
        vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, QStringLiteral("VXMember"),
                               QStringLiteral("IVXList"));
    return *list;
}

// What one member's code is written from. The names are those of a list kind's member (empty for the
// other kinds): the member's name without type marks, its key's and its item's field names.
struct Generation {
    VXComponent& component;
    VXMember& member;
    VXCodeLines& lines;
    IVXClass& generator;
    // As in WriteMemberProperty, 0 is Fn, 1 Let, 2 Set and 3 Get, and -1 names the comment block
    // there; PropertyParts, Key and Contents, however, treat -1 or any other value outside 0..3 as
    // every part.
    int32_t code;
    // Whether the component asks for comment blocks, read once from the component.
    bool comment;
    ClassType kind;
    // The member's BaseOn, compared as it stands, type marks included, against kMemberRows.
    QString base;
    QString functionName;
    QString keyName;
    QString itemName;

    // Only writers of list members call this, so a class-only generator fails only when such a
    // member comes.
    IVXList& list() const { return ListGenerator(generator); }
    bool Get() const { return member.HasMemberGet != 0; }
    bool Let() const { return member.HasMemberLet != 0; }
    bool Fn() const { return member.HasMemberFn != 0; }
    bool Is(const char* name) const { return base == QLatin1String(name); }
};

void PropertyParts(Generation& g, bool bIndex) {
    // A code in 0..3 writes that one part; any other, -1 included, writes Let, Set and Get, then
    // Fn.
    if (g.code >= 0 && g.code <= 3) {
        g.member.PropertyCode(g.member.MemberName(), g.code, false, bIndex);
        return;
    }
    for (const int32_t part : {1, 2, 3, 0})
        g.member.PropertyCode(g.member.MemberName(), part, false, bIndex);
}

void ClassData(Generation& g) {
    // The class block is written only when the component asks for comments.
    if (g.comment)
        g.member.PropertyCode(g.member.MemberName(), -1, false, false);
    PropertyParts(g, false);
}

void ListData(Generation& g) {
    // A list field always gets its -1 block, whatever the comment flag, and its parts are written
    // with bIndex set.
    g.member.PropertyCode(g.member.MemberName(), -1, false, true);
    PropertyParts(g, true);
}

// Head, Tail, RemoveHead, RemoveTail: the comment block goes with the Get (3) form, or with the
// function form (0) of a removing member asked for its function alone.
void HeadTail(Generation& g, bool bRemove) {
    const bool head = g.Is("Head") || g.Is("RemoveHead");
    const QString position = head ? QStringLiteral("1") : QStringLiteral("mCount");
    const QString dereferenced = g.member.DeReferenceMember();
    const auto write = [&](int32_t code, bool bComment) {
        if (bRemove)
            g.list().RemoveHeadTail(g.component, g.member, g.lines, g.functionName, position, dereferenced,
                                    code, bComment);
        else
            g.list().HeadTailProperty(g.component, g.member, g.lines, g.functionName, position, dereferenced,
                                      code, bComment);
    };
    // Codes 1 and 2 write nothing for these bases.
    if (g.code == 1 || g.code == 2)
        return;
    // Example: code -1 for a RemoveTail that has Get and Fn writes the block with accessor 3, then
    // the Get form, then the Fn form; code 0 writes the block with accessor 0 and then the Fn form
    // alone.
    if (g.comment)
        write(g.code == 0 && bRemove ? 0 : 3, true);
    if (g.code != 0 && g.Get())
        write(3, false);
    if (g.code != 3 && g.Fn())
        write(0, false);
}

void Key(Generation& g) {
    // The block is written for every kind when comments are on; only keyed kinds go on to write
    // code.
    if (g.comment)
        g.list().KeyComment(g.lines);
    if (!IsKeyedKind(g.kind))
        return;
    // Code 1 writes the Let alone and 3 the Get alone; 0 and 2 write nothing past the block, and
    // any value outside 0..3 writes both, Let first.
    const bool let = g.code == 1 || g.code < 0 || g.code > 3;
    const bool get = g.code == 3 || g.code < 0 || g.code > 3;
    if (let && g.Let())
        g.list().KeyLet(g.component, g.member, g.lines, g.functionName, g.member.KeyAs(), g.member.ItemAs(),
                        ScopeNumber(g.member.ScopeLet));
    if (get && g.Get())
        g.list().KeyGet(g.member, g.lines, g.functionName, g.member.KeyAs(), ScopeNumber(g.member.ScopeGet));
}

void Contents(Generation& g) {
    // Code 3 writes only the Get form (3) and code 1 only the Let form (1); any other code writes
    // both, Let first.
    if (g.code != 3)
        g.list().Contents(g.component, g.member, g.lines, 1);
    if (g.code != 1)
        g.list().Contents(g.component, g.member, g.lines, 3);
}

// The members with a comment block of their own: the block when the component asks for comments, then
// the code, which some write only when the member has its Get part.
template <class Write> void CommentThenCode(Generation& g, bool bGetOnly, Write write) {
    // The block comes first; with bGetOnly, the code then needs the member's Get part, while the
    // block does not.
    if (g.comment)
        write(true);
    if (!bGetOnly || g.Get())
        write(false);
}

// One generator call with the component, the member and the buffer, then what the member's base adds:
// the accessor code or the scope of its Get part.
using ClassCall = void (IVXClass::*)(VXComponent&, VXMember&, VXCodeLines&);
using ClassCallWith = void (IVXClass::*)(VXComponent&, VXMember&, VXCodeLines&, int32_t);
using ListCall = void (IVXList::*)(VXComponent&, VXMember&, VXCodeLines&);
using ListCallWith = void (IVXList::*)(VXComponent&, VXMember&, VXCodeLines&, int32_t);

// Each instance bakes one member pointer into a plain function, so a row of kMemberRows needs to
// hold only a function pointer.
template <ClassCall Call> void Class(Generation& g) {
    (g.generator.*Call)(g.component, g.member, g.lines);
}
template <ClassCallWith Call> void ClassWithCode(Generation& g) {
    (g.generator.*Call)(g.component, g.member, g.lines, g.code);
}
// The scope of the Get part, converted by ScopeNumber, goes in the place of the accessor code.
template <ClassCallWith Call> void ClassWithScope(Generation& g) {
    (g.generator.*Call)(g.component, g.member, g.lines, ScopeNumber(g.member.ScopeGet));
}
template <ListCall Call> void List(Generation& g) {
    (g.list().*Call)(g.component, g.member, g.lines);
}
template <ListCallWith Call> void ListWithCode(Generation& g) {
    (g.list().*Call)(g.component, g.member, g.lines, g.code);
}
template <ListCallWith Call> void ListWithScope(Generation& g) {
    (g.list().*Call)(g.component, g.member, g.lines, ScopeNumber(g.member.ScopeGet));
}

// The enumerator takes no accessor code.
void NewEnum(Generation& g) {
    // The accessor code passed is -1, and StdNewEnum drops it on the way to the template.
    g.list().StdNewEnum(g.component, g.member, g.lines, -1);
}

void Add(Generation& g) {
    // The comment block is given the key's field name, and the code the key's type, KeyAs; the
    // code needs the Get part even though the row is Always.
    if (g.comment)
        g.list().Add(g.component, g.member, g.lines, g.keyName, true);
    if (g.Get())
        g.list().Add(g.component, g.member, g.lines, g.member.KeyAs(), false);
}

// This writer also serves the HashExists base, so such a member is written by the generator's
// BinaryExists.
void BinaryExists(Generation& g) {
    CommentThenCode(g, true, [&](bool bComment) {
        // The member's name is passed with its type marks, unlike the functionName that the list
        // writers below take.
        g.list().BinaryExists(g.component, g.member, g.lines, g.member.MemberName(), g.member.KeyAs(),
                              bComment);
    });
}

void ClassInitialize(Generation& g) {
    CommentThenCode(g, false,
                    [&](bool bComment) { g.generator.ClassInitialize(g.component, g.lines, bComment); });
}

void ClassTerminate(Generation& g) {
    CommentThenCode(g, false,
                    [&](bool bComment) { g.generator.ClassTerminate(g.component, g.lines, bComment); });
}

void Clear(Generation& g) {
    CommentThenCode(g, true, [&](bool bComment) {
        g.generator.Clear(g.component, g.member, g.lines, ScopeNumber(g.member.ScopeGet), bComment);
    });
}

void Remove(Generation& g) {
    // The return type is read once and given to both the block and the code; the item's field name
    // goes in as the default member.
    const QString type = g.member.ReturnTypeEx();
    CommentThenCode(g, true, [&](bool bComment) {
        g.list().Remove(g.component, g.member, g.lines, g.functionName, g.member.KeyAs(), g.itemName, type,
                        bComment);
    });
}

void Sort(Generation& g) {
    CommentThenCode(g, true, [&](bool bComment) {
        // Passes accessor code 1 and KeyAs as the member type, whatever code was asked for.
        g.list().Sort(g.component, g.member, g.lines, g.member.KeyAs(), 1, bComment);
    });
}

void ListMethod(Generation& g) {
    CommentThenCode(g, false, [&](bool bComment) {
        g.list().ListMethod(g.component, g.member, g.lines, g.member.MemberName(), g.member.KeyAs(),
                            ScopeNumber(g.member.ScopeGet), bComment);
    });
}

void Method(Generation& g) {
    CommentThenCode(g, false, [&](bool bComment) {
        g.generator.StdMethod(g.component, g.member, g.lines, g.member.MemberName(), bComment);
    });
}

// Whether a row's writer runs for every member of its base, or only for one that has its Get part.
enum class When { Always, WithGet };

// A WithGet row is skipped before its writer runs when the member lacks Get; an Always row runs
// and may test the parts itself.
struct MemberRow {
    std::string_view base;
    When when;
    void (*write)(Generation&);
};

// One row per base a generator writes.
// clang-format off
constexpr MemberRow kMemberRows[] = {
    // Data members, accessor by accessor.
    {"Class_Data",               When::Always,  ClassData},
    {"StdProperty",              When::Always,  ClassData},
    {"List_Data",                When::Always,  ListData},
    {"Contents",                 When::Always,  Contents},
    {"Head",                     When::Always,  [](Generation& g) { HeadTail(g, false); }},
    {"Tail",                     When::Always,  [](Generation& g) { HeadTail(g, false); }},
    {"RemoveHead",               When::Always,  [](Generation& g) { HeadTail(g, true); }},
    {"RemoveTail",               When::Always,  [](Generation& g) { HeadTail(g, true); }},
    {"Key",                      When::Always,  Key},
    // One generator call, made only when the member has its Get part.
    {"Changed",                  When::WithGet, ClassWithCode<&IVXClass::Changed>},
    {"ClassName",                When::WithGet, Class<&IVXClass::ClassName>},
    {"IVXPropertyBag_ClassName", When::WithGet, Class<&IVXClass::XXPropBagClassName>},
    {"CopyFrom",                 When::WithGet, ClassWithScope<&IVXClass::CopyFrom>},
    {"InitProperties",           When::WithGet, Class<&IVXClass::XXPropBagInitProperties>},
    {"ParentObject",             When::WithGet, Class<&IVXClass::XXPropBagParentObject>},
    {"ReadProperties",           When::WithGet, Class<&IVXClass::XXPropBagReadProperties>},
    {"WriteProperties",          When::WithGet, Class<&IVXClass::XXPropBagWriteProperties>},
    {"CopyItemValue",            When::WithGet, ClassWithScope<&IVXClass::CopyItemValue>},
    {"GetIVXPropertyBag",        When::WithGet, List<&IVXList::GetIVXPropertyBag>},
    {"PropIsObject",             When::WithGet, List<&IVXList::PropIsObject>},
    {"ReadProperty",             When::WithGet, List<&IVXList::ReadProperty>},
    {"WriteProperty",            When::WithGet, List<&IVXList::WriteProperty>},
    {"SortBy",                   When::WithGet, ListWithScope<&IVXList::SortBy>},
    // One generator call with the accessor code, whatever the member's parts.
    {"Compare",                  When::Always,  ListWithCode<&IVXList::Compare>},
    {"Count",                    When::Always,  ListWithCode<&IVXList::Count>},
    {"Descending",               When::Always,  ListWithCode<&IVXList::Descending>},
    {"Granularity",              When::Always,  ListWithCode<&IVXList::Granularity>},
    {"Sorted",                   When::Always,  ListWithCode<&IVXList::Sorted>},
    {"Unique",                   When::Always,  ListWithCode<&IVXList::Unique>},
    {"NewEnum",                  When::Always,  NewEnum},
    {"HashCodeCalc",             When::Always,  List<&IVXList::HashCodeCalc>},
    {"HashTableIndex",           When::Always,  List<&IVXList::HashTableIndex>},
    {"HashTableReBuild",         When::Always,  List<&IVXList::HashTableReBuild>},
    // A comment block of their own before the code.
    {"Add",                      When::Always,  Add},
    {"BinaryExists",             When::Always,  BinaryExists},
    {"HashExists",               When::Always,  BinaryExists},
    {"Class_Initialize",         When::Always,  ClassInitialize},
    {"Class_Terminate",          When::Always,  ClassTerminate},
    {"Clear",                    When::Always,  Clear},
    {"Remove",                   When::Always,  Remove},
    {"Sort",                     When::Always,  Sort},
    {"List_Method",              When::Always,  ListMethod},
    {"Method",                   When::Always,  Method},
};
// clang-format on

const MemberRow* RowOf(const QString& base) {
    // Linear, exact and case-sensitive: the first row whose base matches wins, and an unknown base
    // gets nullptr, so WriteMember writes nothing.
    for (const MemberRow& row : kMemberRows) {
        if (base == QLatin1String(row.base.data(), qsizetype(row.base.size())))
            return &row;
    }
    return nullptr;
}

} // namespace

void WriteMember(IVXClass& oGenerator, ClassType nKind, VXComponent& oVXComponent, VXMember& oVXMember,
                 int32_t WhatPropertyCode) {
    // The buffer is the member's own CodeLines, dereferenced, so the member must have one.
    Generation g{oVXComponent, oVXMember,          *oVXMember.CodeLines(),
                 oGenerator,   WhatPropertyCode,   oVXComponent.Comment(),
                 nKind,        oVXMember.BaseOn(), QString(),
                 QString(),    QString()};
    // Only list kinds get the three names; for other kinds they stay empty.
    if (IsListKind(nKind)) {
        g.functionName = StripTypeMarks(oVXMember.MemberName());
        g.keyName = oVXMember.KeyName();
        g.itemName = oVXMember.ItemName();
    }
    const MemberRow* row = RowOf(g.base);
    // For example, a Count member without Get is still written, while a CopyFrom member without
    // Get writes nothing.
    if (row && (row->when == When::Always || g.Get()))
        row->write(g);
}

void WriteMemberProperty(IVXClass& oGenerator, VXComponent& oVXComponent, VXMember& oVXMember,
                         int32_t WhatPropertyCode) {
    // Here the base is compared after its type marks are stripped.
    const QString base = StripTypeMarks(oVXMember.BaseOn());
    const QString name = StripTypeMarks(oVXMember.MemberName());
    const QString returnType = oVXMember.ReturnTypeExAs();
    VXCodeLines& lines = *oVXMember.CodeLines();
    const int32_t code = WhatPropertyCode;
    // True only when the code asked for names an accessor the member has; -1 matches none.
    const bool present = (code == 0 && oVXMember.HasMemberFn) || (code == 1 && oVXMember.HasMemberLet) ||
                         (code == 2 && oVXMember.HasMemberSet) || (code == 3 && oVXMember.HasMemberGet);
    // A -1 call writes only the comment block, and only when the component asks for comments.
    const bool comment = code == -1 && oVXComponent.Comment();
    // Class fields write their block through accessor 1 and list fields through accessor 0; any
    // other base writes nothing here.
    if (base == QLatin1String("Class_Data") || base == QLatin1String("StdProperty")) {
        if (present)
            oGenerator.ClassProperty(oVXMember, lines, name, returnType, code, false);
        else if (comment)
            oGenerator.ClassProperty(oVXMember, lines, name, returnType, 1, true);
    } else if (base == QLatin1String("List_Data")) {
        // Raises through ListGenerator when a List_Data member comes to a generator without
        // IVXList.
        IVXList& list = ListGenerator(oGenerator);
        if (present)
            list.ListProperty(oVXMember, lines, name, returnType, oVXMember.KeyAs(), oVXMember.KeyName(),
                              code, false);
        else if (comment)
            list.ListProperty(oVXMember, lines, name, returnType, oVXMember.KeyAs(), oVXMember.KeyName(), 0,
                              true);
    }
}

} // namespace VXMemberCode
