// The "'#" comment blocks of the list members, all wording in one place. A block is an empty line, the
// frame, the title, in most blocks a second frame, the topics and a closing frame; Count is preceded by
// two empty lines. {Title} is a member's declaration, {Funct} its name, {Pos} "1" or "mCount".
#include "addin/generators/VXmodListCode.h"

#include "addin/codetext/CodeRows.h"
#include "addin/codetext/modVXCodeRules.h"
#include "addin/model/writing/VXCodeLines.h"

#include <span>

using CodeRows::CodeRow;

namespace {

using modVXCode::kFrame;

// clang-format off
constexpr CodeRow kCount[] = {
    {0, ""},
    {0, ""},
    {0, kFrame},
    {0, "'#  Function Count()"},
    {0, kFrame},
    {0, "'#  Retrieves the number of Items in the List."},
    {0, kFrame},
};

// Describes the direction option. Like every block except Count, it opens with a single empty
// line.
constexpr CodeRow kDescending[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Descending"},
    {0, kFrame},
    {0, "'#  Sets or retrieves the direction in which Items are stored in the List."},
    {0, "'#      Descending = False stores Items in ascending order (1, 2, 3 ... n)."},
    {0, "'#      Descending = True stores Items in descending order (n ... 3, 2, 1)."},
    {0, kFrame},
};

// The values 16 and 32768 here are only text of the comment block; nothing in this file enforces
// them.
constexpr CodeRow kGranularity[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Granularity"},
    {0, kFrame},
    {0, "'#  Sets or retrieves the step by which DataArr() is grown."},
    {0, "'#      A Granularity below 16 is raised to 16."},
    {0, "'#      32768 is the maximum."},
    {0, kFrame},
};

// Unlike Descending and Granularity, this block has no frame between the title and its topics.
constexpr CodeRow kSorted[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Sorted"},
    {0, "'#  Sets or retrieves whether Items are stored in sorted order."},
    {0, "'#      Sorted = True stores the Items sorted."},
    {0, "'#      Sorted = False stores the Items unsorted."},
    {0, "'#  When List is used to create a Queue then Sorted needs to be False."},
    {0, kFrame},
};

// Also has no frame between the title and its topics.
constexpr CodeRow kUnique[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Unique"},
    {0, "'#  Sets or retrieves whether only one copy of an Item is stored, Sorted or not."},
    {0, "'#      Unique = False stores several copies, kept next to each other when Sorted."},
    {0, "'#      Unique = True stores one copy only."},
    {0, kFrame},
};

// The only sorting method with a block of its own, since SortBy never writes one.
constexpr CodeRow kSort[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Method Sort"},
    {0, "'#  Forces a resort of the List is Sorted = True"},
    {0, "'#  When List is used to create a Queue then Sorted needs to be False."},
    {0, kFrame},
};

// Add selects this block in place of its procedure when bComment is on. It names no placeholder,
// so the empty Title, Funct and Pos pairs passed with it change nothing.
constexpr CodeRow kAdd[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function Add (Item , Optional Index) As Long"},
    {0, kFrame},
    {0, "'#    Applies to List and Queue"},
    {0, "'#    If Sorted = True the Item is added by its value and Index is ignored."},
    {0, "'#    If Sorted = False the Item is added at position Index (at 1 if Index is missing)."},
    {0, "'#    If Unique = True adding a duplicate of an existing Item is an error."},
    {0, "'#    Index defaults to 0."},
    {0, "'#    Returns:"},
    {0, "'#        the Item added;"},
    {0, "'#        Raises VB error 28501 for a duplicate Item in a Unique List"},
    {0, "'#        or for an Index outside 1 to Count + 1."},
    {0, "'#    AddItem returns the Index of the Item, or 0 on failure, without raising an error."},
    {0, kFrame},
};

// {Funct} carries the search member's own name, so one block serves whatever the member is called.
constexpr CodeRow kBinaryExists[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function {Funct}(Item, Optional Index) As Boolean"},
    {0, kFrame},
    {0, "'#  Given an Item, returns in Index either the place where the Item was found"},
    {0, "'#  or the place where it should be added."},
    {0, "'#  Returns:"},
    {0, "'#      True if the Item was found,"},
    {0, "'#      False if it should be added."},
    {0, "'#  Performs a binary search if Sorted = True, else scans the List."},
    {0, "'#  If the List is not Unique, Index is the first occurrence counted from 1."},
    {0, "'#  For a List of Objects the Item is the address of the Object (ObjPtr)."},
    {0, kFrame},
};

// {Title} is the member's full declaration. The two return descriptions correspond to the bvbError
// argument, which the member may or may not take.
constexpr CodeRow kRemove[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  {Title}"},
    {0, "'#  Removes the Item at the given vKeyIndex and takes the following action:"},
    {0, "'#      1. An Object Item loses one reference, and is terminated with its last one."},
    {0, "'#      2. A String Item is set to vbNullString, other Items are set to zero."},
    {0, "'#      3. The memory used by the Item is released."},
    {0, ""},
    {0, "'#  Returns, if bvbError = True:"},
    {0, "'#      the Item removed; Raises VB error 28500 if the List is empty or the Item is not found."},
    {0, ""},
    {0, "'#  Returns, if bvbError = False:"},
    {0, "'#      the Index of the Item removed, or 0 if Index is outside 1 to Count or the List is empty."},
    {0, kFrame},
};

// {Title} is the member's declaration as in Remove. The text covers the optional StartPos to
// EndPos range of the search.
constexpr CodeRow kFindAll[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  {Title}"},
    {0, "'#  Returns in a Variant an array of the Indexes at which the Item occurs."},
    {0, "'#  Returns:"},
    {0, "'#      True if at least one occurrence is found,"},
    {0, "'#      False if none is found, or if StartPos or EndPos is wrong."},
    {0, "'#  A missing StartPos or EndPos is taken from the first or last occurrence."},
    {0, "'#  For a List of Objects the Item is the address of the Object (ObjPtr)."},
    {0, kFrame},
};

// {Title} is the member's declaration; the text covers the Boolean form that returns the Item
// through its argument.
constexpr CodeRow kListMethod[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  {Title}"},
    {0, kFrame},
    {0, "'#  Retrieves the Item at a given Key or Index."},
    {0, "'#  Returns:"},
    {0, "'#      True with the data in Item,"},
    {0, "'#      False if the Key or Index is not found, or if the List is empty."},
    {0, kFrame},
};

// Describes Get, Let/Set and the Fn form together and names no placeholder, so the text is the
// same whichever accessor code is being written.
constexpr CodeRow kListProperty[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Property Get/LetSet"},
    {0, kFrame},
    {0, "'#  Retrieves or sets the Item at a given KeyIndex."},
    {0, "'#  Raises a VB error if the KeyIndex is not valid."},
    {0, ""},
    {0, "'#  Property ..Fn"},
    {0, "'#  Returns:"},
    {0, "'#      True with the data in Item,"},
    {0, "'#      False if the KeyIndex is not found, or if the List is empty."},
    {0, kFrame},
};

// {Pos} is "1" for the head and "mCount" for the tail. {Funct} appears twice, so Head gives
// "Function Head( )" and "at Index = 1".
constexpr CodeRow kHeadTailGet[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function {Funct}( )"},
    {0, "'#  Retrieve the Item from the List at Index = {Pos}"},
    {0, "'#  Returns:"},
    {0, "'#          the Item at the {Funct}of the List"},
    {0, "'#          Raises VB error 28500, if"},
    {0, "'#          there are no Items in the List"},
    {0, kFrame},
};

// {Funct}Fn joins the name and the suffix, so Tail becomes "Function TailFn( Item) As Boolean"
// with {Pos} "mCount".
constexpr CodeRow kHeadTailFn[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function {Funct}Fn( Item) As Boolean"},
    {0, "'#  Retrieve the Item from the List at Index = {Pos}"},
    {0, "'#  Returns:"},
    {0, "'#          True with the data in Item,"},
    {0, "'#          False if there are no Items in the List"},
    {0, kFrame},
};

// {Pos} appears twice and {Funct} once, so RemoveHead gives "Function RemoveHead()" and "at Index
// = 1" on both lines.
constexpr CodeRow kRemoveHeadTailGet[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function {Funct}()"},
    {0, "'#  Remove the Item from the List at Index = {Pos}"},
    {0, "'#  Returns:"},
    {0, "'#          Item removed from the List at Index = {Pos})."},
    {0, "'#          and also takes the following action:"},
    {0, "'#          1. An Object loses one reference, and is terminated with its last one."},
    {0, "'#          2. A String is set to vbNullString."},
    {0, "'#          3. Other Items are set to zero."},
    {0, "'#          4. The memory used by the Item is released."},
    {0, "'#          Raises a VB error 28500 if no items in List"},
    {0, kFrame},
};

// Here {Pos} appears only inside the True case, for example "(ie Index = mCount)" for a tail.
constexpr CodeRow kRemoveHeadTailFn[] = {
    {0, ""},
    {0, kFrame},
    {0, "'#  Function {Funct}Fn(Item) As Boolean"},
    {0, "'#  Remove the Item from the List."},
    {0, "'#  Returns:"},
    {0, "'#          True if the Item is removed from the List(ie Index = {Pos})."},
    {0, "'#             1. An Object loses one reference, and is terminated with its last one."},
    {0, "'#             2. A String is set to vbNullString."},
    {0, "'#             3. Other Items are set to zero."},
    {0, "'#             4. The memory used by the Item is released."},
    {0, "'#          False if Item not in List, or if there are no Items in the List"},
    {0, kFrame},
};
// clang-format on

} // namespace

// Maps the block to its rows and emits them with all three pairs supplied. Only the placeholders a
// block's rows actually name are affected.
void VXmodListCode::WriteCommentBlock(VXCodeLines& oCodeLines, CommentBlock block, const QString& sTitle,
                                      const QString& sFunct, const QString& sPos) {
    // A default-constructed span is empty. Each of the sixteen enumerators has a case below that
    // sets it.
    std::span<const CodeRow> rows;
    switch (block) {
    case CommentBlock::Count:
        rows = kCount;
        break;
    case CommentBlock::Descending:
        rows = kDescending;
        break;
    case CommentBlock::Granularity:
        rows = kGranularity;
        break;
    case CommentBlock::Sorted:
        rows = kSorted;
        break;
    case CommentBlock::Unique:
        rows = kUnique;
        break;
    case CommentBlock::Sort:
        rows = kSort;
        break;
    case CommentBlock::Add:
        rows = kAdd;
        break;
    case CommentBlock::BinaryExists:
        rows = kBinaryExists;
        break;
    case CommentBlock::Remove:
        rows = kRemove;
        break;
    case CommentBlock::FindAll:
        rows = kFindAll;
        break;
    case CommentBlock::ListMethod:
        rows = kListMethod;
        break;
    case CommentBlock::ListProperty:
        rows = kListProperty;
        break;
    case CommentBlock::HeadTailGet:
        rows = kHeadTailGet;
        break;
    case CommentBlock::HeadTailFn:
        rows = kHeadTailFn;
        break;
    case CommentBlock::RemoveHeadTailGet:
        rows = kRemoveHeadTailGet;
        break;
    case CommentBlock::RemoveHeadTailFn:
        rows = kRemoveHeadTailFn;
        break;
    }
    // Each array converts to a span of its own length, so a block's row count comes only from its
    // definition. Adding a row needs no other change.
    CodeRows::Emit(oCodeLines, rows, {{"Title", sTitle}, {"Funct", sFunct}, {"Pos", sPos}});
}
