#pragma once
// The one shared object that holds the text of the members every generated list class has in common:
// options, sorting, adding, searching, removing, per-item members, head and tail, enumeration. Each
// template appends either one generated procedure or the "'#" comment block that documents it. The
// object keeps no state; the generators reach it through the module-wide reference.
//
// The accessor codes (nGetLetSet) are those of Accessor: Fn the Boolean function, Let, Set, Get (or the
// procedure of a method); the private option writers take Comment for the comment block.
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

class VXCodeLines;
class VXComponent;
class VXMember;

class VXmodListCode {
public:
    // Options and sorting.
    void StdCount(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t nGetLetSet) const;
    void StdDescending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       int32_t nGetLetSet) const;
    void StdGranularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nGetLetSet) const;
    void Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
              const QString& sMemberAs, int32_t nGetLetSet, bool bComment) const;
    // Always the procedure: SortBy has no comment block of its own.
    void SortBy(VXComponent& oVXComponent, VXMember& oMember, VXCodeLines& oCodeLines) const;
    void StdSorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                   int32_t nGetLetSet) const;
    void StdUnique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                   int32_t nGetLetSet) const;

    // Adding, searching and removing. sKey and sKeyAs are the key field's declaration.
    void Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sKey,
             bool bComment) const;
    void BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sFunct, const QString& sKeyAs, bool bComment) const;
    // Always written when a list class is first written, whatever the Comment option says.
    void DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) const;
    void FindAll(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                 int32_t nScopeGet) const;
    void SubFindAll(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    const QString& sFunct, const QString& sKeyAs, int32_t nScopeGet, bool bComment) const;
    void RemoveComment(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       const QString& sFunct) const;
    void Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                const QString& sRetType, bool bComment) const;

    // Per-item members, head and tail, enumeration.
    void ListMethod(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                    const QString& sKeyAs, int32_t nGetLetSet, bool bComment) const;
    // A code outside 0 to 3 writes the Let, Set, Get and Fn forms in that order.
    void ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                      const QString& sRetType, const QString& sKeyAs, const QString& sKey, int32_t nGetLetSet,
                      bool bComment) const;
    void stdListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                         const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                         int32_t nGetLetSet, bool bComment) const;
    // sPos is "1" for the head and "mCount" for the tail; sMemberAs the item field's declaration.
    void HeadTail(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct, const QString& sPos,
                  const QString& sMemberAs, int32_t nGetLetSet, bool bComment) const;
    void RemoveHeadTail(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                        const QString& sPos, const QString& sMemberAs, int32_t nGetLetSet,
                        bool bComment) const;
    // Always the comment lines and the function, whatever the Comment option says.
    void StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) const;

    // The code the component's member "Item" is written with (its type and its accessors, as its own
    // property is), which Add stores and Add and Remove hand back; a class without that member cannot be
    // generated and ends the call with an error naming sProcedure.
    static vb::Variant ItemTypeCode(VXComponent& oVXComponent, const QString& sProcedure);
    // Add and Remove test bVBError, which a member may lack as an argument (lists and queues never have
    // it); it is then declared as a local that stays False.
    static void WriteErrorFlagDeclaration(const VXMember& oVXMember, VXCodeLines& oCodeLines);

private:
    // The comment blocks whose wording this object fixes, each with its leading empty line(s).
    enum class CommentBlock {
        Count,
        Descending,
        Granularity,
        Sorted,
        Unique,
        Sort,
        Add,
        BinaryExists,
        Remove,
        FindAll,
        ListMethod,
        ListProperty,
        HeadTailGet,
        HeadTailFn,
        RemoveHeadTailGet,
        RemoveHeadTailFn,
    };
    // sTitle fills {Title}, sFunct {Funct} and sPos {Pos} where the block names them.
    static void WriteCommentBlock(VXCodeLines& oCodeLines, CommentBlock block,
                                  const QString& sTitle = QString(), const QString& sFunct = QString(),
                                  const QString& sPos = QString());

    // HeadTail and RemoveHeadTail differ only in their comment blocks, their rows and what the Get's
    // error names; HeadTailForm holds those, WriteHeadTail the rest.
    struct HeadTailForm;
    void WriteHeadTail(const HeadTailForm& form, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                       int32_t nGetLetSet, bool bComment) const;

    // An empty line, the member's declaration for the accessor code and its member marker.
    static void WriteProcedureStart(const VXMember& oVXMember, VXCodeLines& oCodeLines, int32_t nGetLetSet);

    // The option properties: the comment block when Comment is on, then the accessors asked for.
    using OptionWriter = void (*)(VXComponent&, VXMember&, VXCodeLines&, int32_t);
    static void WriteOptionProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                    int32_t nGetLetSet, OptionWriter writer);
    static void StdCountCode(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             int32_t nGetLetSet);
    static void StdDescendingCode(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                  int32_t nGetLetSet);
    static void StdGranularityCode(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                   int32_t nGetLetSet);
    static void StdSortedCode(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nGetLetSet);
    static void StdUniqueCode(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              int32_t nGetLetSet);
};
