// The standard members of every generated kind: the vocabulary the generators write code from and
// the editors let the user change within.
#include "addin/model/design/VXComponent.h"

#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"

#include <span>
#include <string>

// One accessor of a member row (the Get, Let, Set and Fn fields below). It holds whether the
// member has the accessor, a scope code that NewMemberInit casts to Scope, and an enabled flag,
// passed on in that order.
struct VXStandardAccessor {
    int32_t Has;
    int32_t Scope;
    bool Enabled;
};

// One standard member, its fields in the order of the member table and its codes in their numbers;
// they take their types as the member is made.
struct VXStandardMember {
    const char16_t* Name;
    const char16_t* BaseOn;
    // Cast to Requirement when the member is made; the rows use the values 0 to 5.
    int32_t Required;
    int32_t Status;
    // Cast to MemberKind; every row uses either 1 or 2.
    int32_t MemberType;
    const char16_t* Arguments;
    // Return types may hold the placeholder Item? or Key?, sometimes behind a star. LoadKeyDefault
    // looks for these placeholders, case-insensitively, in the declarations it builds from the
    // Item and Key members.
    const char16_t* ReturnType;
    // Passed unchanged: 2 on the Item rows of kinds 1, 2, 4 and 5, 1 on the Key rows, 0 everywhere
    // else.
    int32_t AsKeyDef;
    VXStandardAccessor Get;
    VXStandardAccessor Let;
    VXStandardAccessor Set;
    VXStandardAccessor Fn;
    bool CannotEditRet;
    // Cast to Origin for the new member, but AddStandardMembers then stamps every member in the
    // list with the component's own mark, so the row's value does not last on members that were
    // added.
    int32_t IsVexlane;
};

namespace {

using StdMember = VXStandardMember;

// Named by member and the kinds that share the row.
// clang-format off
constexpr StdMember kAdd_1_2_5{u"Add", u"Add", 2, 2, 1, u"*Item?, Optional *Key?, *Optional Before As Variant, *Optional After As Variant, *Optional ByVal Index As Long = 0, *Optional bvbError As Boolean = False", u"Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kCompare_1_4{u"Compare", u"Compare", 2, 1, 2, u"*ByVal Compare As Long", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kCount_1_2_5{u"Count", u"Count", 3, 2, 1, u"", u"Long", 0, {1, 2, true}, {0, 1, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kDescending_1_4{u"Descending", u"Descending", 2, 1, 2, u"*ByVal Descending As Boolean", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kBinaryExists_1{u"BinaryExists", u"BinaryExists", 3, 2, 1, u"ByVal *Key?, *Optional Index As Long", u"*Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
// Exists has a row per kind. Kind 1 bases it on HashExists and also keeps BinaryExists under its
// own name; kinds 2, 3 and 5 base Exists on BinaryExists.
constexpr StdMember kExists_1{u"Exists", u"HashExists", 3, 2, 1, u"ByVal vKeyIndex As Variant, *Optional Index As Long", u"*Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kGranularity_1_4{u"Granularity", u"Granularity", 2, 2, 2, u"*ByVal Granulatity As Long", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kHead_1_3{u"Head", u"Head", 0, 0, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
// The Item rows of kinds 1, 2, 3 and 5 are the only rows with Has set on all four accessors. They,
// HashIndex, HashCode and ObjName_5 all take List_Data as their base.
constexpr StdMember kItem_1_2{u"Item", u"List_Data", 1, 2, 2, u"*vKeyIndex As Variant", u"Variant", 2, {1, 2, true}, {1, 2, true}, {1, 2, true}, {1, 2, true}, false, 1};
// Kind 1 takes this Key row, with only a Get that is not enabled. Kind 2 takes kKey_2, where Get
// and Let are both present and enabled.
constexpr StdMember kKey_1{u"Key", u"Key", 3, 2, 2, u"*ByVal Index As Long, *Key? As String", u"", 1, {1, 2, false}, {0, 2, false}, {0, 1, false}, {0, 1, false}, false, 1};
constexpr StdMember kNewEnum_1_2_5{u"NewEnum", u"NewEnum", 2, 2, 2, u"", u"*IUnknown", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kRemove_1_2_5{u"Remove", u"Remove", 0, 1, 1, u"*vKeyIndex As Variant, *Optional bvbError As Boolean = False", u"Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, true}, true, 1};
constexpr StdMember kRemoveHead_1_3{u"RemoveHead", u"RemoveHead", 0, 0, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kRemoveTail_1_3{u"RemoveTail", u"RemoveTail", 0, 0, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kSort_1_4{u"Sort", u"Sort", 2, 1, 1, u"", u"Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kSortBy_1_4{u"SortBy", u"SortBy", 5, 1, 1, u"*sSortBy As String, *Optional bSort as Boolean = False", u"*Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kSorted_1_2{u"Sorted", u"Sorted", 2, 1, 2, u"*ByVal bSorted As Boolean", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kTail_1_3{u"Tail", u"Tail", 0, 0, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kUnique_1_3{u"Unique", u"Unique", 2, 1, 2, u"*ByVal Unique As Boolean", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
// The three hash helpers here and HashIndex and HashCode below appear only in kind 1's list.
constexpr StdMember kHashCodeCalc_1{u"HashCodeCalc", u"HashCodeCalc", 3, 2, 1, u"Key?", u"*Long", 0, {1, 1, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kHashTableIndex_1{u"HashTableIndex", u"HashTableIndex", 3, 2, 1, u"Key?, nHashIndex As Long, Optional nHashCode As Long", u"*Boolean", 0, {1, 1, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kHashTableReBuild_1{u"HashTableReBuild", u"HashTableReBuild", 3, 2, 1, u"NewHashTableSize As Long", u"", 0, {1, 1, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kHashIndex_1{u"HashIndex", u"List_Data", 4, 2, 2, u"*vKeyIndex As Variant", u"Long", 0, {1, 1, false}, {1, 1, false}, {0, 1, false}, {0, 1, false}, false, 1};
constexpr StdMember kHashCode_1{u"HashCode", u"List_Data", 4, 2, 2, u"*vKeyIndex As Variant", u"Long", 0, {1, 1, false}, {1, 1, false}, {0, 1, false}, {0, 1, false}, false, 1};
constexpr StdMember kExists_2{u"Exists", u"BinaryExists", 3, 2, 1, u"ByVal *Key?, *Optional Index As Long", u"*Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kKey_2{u"Key", u"Key", 1, 2, 2, u"*ByVal Index As Long, *Key? As String", u"", 1, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, false, 1};
constexpr StdMember kAdd_3{u"Add", u"Add", 2, 2, 1, u"*Item?, *Optional ByVal Index As Long = 0", u"Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kCount_3{u"Count", u"Count", 3, 2, 1, u"", u"*Long", 0, {1, 2, true}, {0, 1, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kExists_3{u"Exists", u"BinaryExists", 3, 2, 1, u"ByVal *Item?, *Optional Index As Long", u"*Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kItem_3{u"Item", u"List_Data", 1, 2, 2, u"*ByVal Index As Long", u"Variant", 0, {1, 2, true}, {1, 2, true}, {1, 2, true}, {1, 2, true}, false, 1};
constexpr StdMember kRemove_3_4{u"Remove", u"Remove", 3, 2, 1, u"*ByVal Index As Long", u"*Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kSorted_3_4{u"Sorted", u"Sorted", 2, 1, 2, u"*ByVal Sorted As Boolean", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kAdd_4{u"Add", u"Add", 2, 2, 1, u"*Item?, *Optional ByVal Index As Long = 0", u"*Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kCount_4{u"Count", u"Count", 3, 2, 1, u"", u"*Long", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kHead_4{u"Head", u"Head", 0, 1, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kItem_4{u"Item", u"List_Data", 1, 2, 2, u"*ByVal Index As Long", u"Variant", 2, {1, 2, true}, {0, 2, true}, {0, 2, true}, {1, 2, true}, false, 1};
constexpr StdMember kRemoveHead_4{u"RemoveHead", u"RemoveHead", 0, 1, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kRemoveTail_4{u"RemoveTail", u"RemoveTail", 0, 1, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kTail_4{u"Tail", u"Tail", 0, 1, 2, u"", u"*Item?", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {1, 2, true}, true, 1};
constexpr StdMember kExists_5{u"Exists", u"BinaryExists", 3, 2, 1, u"ByVal *Key?, *Optional Index As Long", u"*Boolean", 0, {1, 1, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kGranularity_5{u"Granularity", u"Granularity", 3, 2, 2, u"*ByVal Granulatity As Long", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kItem_5{u"Item", u"List_Data", 3, 2, 2, u"*vKeyIndex As Variant", u"Variant", 2, {1, 2, true}, {1, 1, false}, {1, 1, false}, {1, 2, true}, false, 1};
constexpr StdMember kKey_5{u"Key", u"Key", 3, 2, 2, u"*ByVal Index As Long, *Key?", u"String", 1, {1, 2, true}, {1, 1, false}, {0, 1, false}, {0, 1, false}, false, 1};
constexpr StdMember kSorted_5{u"Sorted", u"Sorted", 3, 2, 2, u"*ByVal bSorted As Boolean", u"", 0, {1, 2, false}, {1, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kUnique_5{u"Unique", u"Unique", 3, 2, 2, u"*ByVal Unique As Boolean", u"", 0, {1, 1, false}, {1, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kContents_5{u"Contents", u"Contents", 3, 2, 2, u"*vData As Variant", u"", 0, {1, 2, true}, {1, 2, true}, {1, 2, false}, {0, 2, false}, true, 1};
constexpr StdMember kObjName_5{u"ObjName", u"List_Data", 3, 2, 2, u"*vKeyIndex As Variant, ObjName as String", u"", 0, {1, 2, true}, {1, 1, true}, {1, 2, false}, {0, 2, false}, true, 1};
constexpr StdMember kPropIsObject_5{u"PropIsObject", u"PropIsObject", 3, 2, 1, u"*vKeyIndex As Variant", u"*Boolean", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kGetIVXPropertyBag_5{u"GetIVXPropertyBag", u"GetIVXPropertyBag", 3, 2, 1, u"Obj As Variant", u"IVXPropertyBag", 0, {1, 1, false}, {0, 2, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kReadProperty_5{u"ReadProperty", u"ReadProperty", 3, 2, 1, u"PropertyName As String, Optional DefaultValue As Variant, Optional Index As Long = 0", u"Variant", 0, {1, 2, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kWriteProperty_5{u"WriteProperty", u"WriteProperty", 3, 2, 1, u"PropertyName As String, PropertyValue As Variant, Optional DefaultValue As Variant, Optional Index As Long = 0", u"", 0, {1, 2, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
// Kind 6's rows and kind 8's two rows are the only rows carrying IsVexlane 2; all the others carry
// 1.
constexpr StdMember kClassName_6{u"ClassName", u"ClassName", 3, 2, 1, u"", u"String", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, false, 2};
constexpr StdMember kInitProperties_6{u"InitProperties", u"InitProperties", 1, 2, 1, u"", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, false, 2};
constexpr StdMember kParentObject_6{u"ParentObject", u"ParentObject", 3, 2, 1, u"", u"Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, false, 2};
constexpr StdMember kReadProperties_6{u"ReadProperties", u"ReadProperties", 1, 2, 1, u"PropBag As VXPropertyBag", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, false, 2};
constexpr StdMember kWriteProperties_6{u"WriteProperties", u"WriteProperties", 1, 2, 1, u"PropBag As VxPropertyBag", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, false, 2};
constexpr StdMember kClass_ReadProperties_8{u"Class_ReadProperties", u"ReadProperties", 1, 2, 1, u"PropBag As PropertyBag", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 2};
constexpr StdMember kClass_WriteProperties_8{u"Class_WriteProperties", u"WriteProperties", 1, 2, 1, u"PropBag As PropertyBag", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 2};
constexpr StdMember kChanged_1_5_7_9{u"Changed", u"Changed", 3, 2, 2, u"bChanged As Boolean", u"", 0, {1, 2, true}, {1, 2, true}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kClassName_1_5_7_9{u"ClassName", u"ClassName", 1, 2, 1, u"", u"String", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kClass_Initialize_1_5_7_9{u"Class_Initialize", u"Class_Initialize", 4, 2, 1, u"", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kClass_Terminate_1_5_7_9{u"Class_Terminate", u"Class_Terminate", 4, 2, 1, u"", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kClear_1_5_7_9{u"Clear", u"Clear", 3, 2, 1, u"", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kCopyFrom_1_5_7_9{u"CopyFrom", u"CopyFrom", 2, 1, 1, u"*oOriginal As Object, Optional bChanged As Boolean = False", u"", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kClassDebugID_1_5_7_9{u"ClassDebugID", u"ClassDebugID", 5, 1, 1, u"", u"", 0, {1, 1, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kDoRaiseError_1_5_7_9{u"DoRaiseError", u"DoRaiseError", 5, 1, 1, u"", u"", 0, {1, 1, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kDoVariantNull_1_5_7_9{u"DoVariantNull", u"DoVariantNull", 5, 1, 1, u"", u"", 0, {1, 1, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kSetClassMembersToNull_1_5_7_9{u"SetClassMembersToNull", u"SetClassMembersToNull", 5, 1, 1, u"", u"", 0, {1, 1, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kSetDataMembersToNull_1_5_9{u"SetDataMembersToNull", u"SetDataMembersToNull", 5, 1, 1, u"", u"", 0, {1, 1, false}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
constexpr StdMember kCopyItemValue_1_5_9{u"CopyItemValue", u"CopyItemValue", 5, 1, 1, u"ByVal Index As Long, ByVal ItemNumber As Long", u"Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};
// Taken in place of kListMembers when the component is a VXClass; its arguments hold only
// ItemNumber, with no Index.
constexpr StdMember kCopyItemValue_7{u"CopyItemValue", u"CopyItemValue", 5, 1, 1, u"ByVal ItemNumber As Long", u"Variant", 0, {1, 2, true}, {0, 1, false}, {0, 1, false}, {0, 1, false}, true, 1};

// clang-format on

using Rows = std::span<const StdMember* const>;

// The kinds' own members, in the order they are created.
Rows OwnMembers(ClassType nClassType) {
    // Numbers 1 to 6 and 8 match the suffixes in the row names. Any other number, 7 and 9 among
    // them, falls to the empty default and gets only what AddStandardMembers adds afterwards.
    switch (KindNumber(nClassType)) {
    case 1: {
        // Static storage lets the returned span still refer to the array after the call returns;
        // the same holds for each case below.
        static constexpr const StdMember* rows[] = {
            &kAdd_1_2_5,        &kCompare_1_4,        &kCount_1_2_5,    &kDescending_1_4, &kBinaryExists_1,
            &kExists_1,         &kGranularity_1_4,    &kHead_1_3,       &kItem_1_2,       &kKey_1,
            &kNewEnum_1_2_5,    &kRemove_1_2_5,       &kRemoveHead_1_3, &kRemoveTail_1_3, &kSort_1_4,
            &kSortBy_1_4,       &kSorted_1_2,         &kTail_1_3,       &kUnique_1_3,     &kHashCodeCalc_1,
            &kHashTableIndex_1, &kHashTableReBuild_1, &kHashIndex_1,    &kHashCode_1};
        return rows;
    }
    case 2: {
        static constexpr const StdMember* rows[] = {
            &kAdd_1_2_5,       &kCompare_1_4,    &kCount_1_2_5,    &kDescending_1_4, &kExists_2,
            &kGranularity_1_4, &kHead_1_3,       &kItem_1_2,       &kKey_2,          &kNewEnum_1_2_5,
            &kRemove_1_2_5,    &kRemoveHead_1_3, &kRemoveTail_1_3, &kSort_1_4,       &kSortBy_1_4,
            &kSorted_1_2,      &kTail_1_3,       &kUnique_1_3};
        return rows;
    }
    case 3: {
        // Kind 3 has no Key row. Its Exists, Item and Remove take an Item or an Index where kinds
        // 1 and 2 take a key.
        static constexpr const StdMember* rows[] = {
            &kAdd_3,      &kCompare_1_4, &kCount_3,    &kDescending_1_4, &kExists_3,       &kGranularity_1_4,
            &kHead_1_3,   &kItem_3,      &kRemove_3_4, &kRemoveHead_1_3, &kRemoveTail_1_3, &kSort_1_4,
            &kSortBy_1_4, &kSorted_3_4,  &kTail_1_3,   &kUnique_1_3};
        return rows;
    }
    case 4: {
        // Of kinds 1 to 5, only kind 4 has no Exists row.
        static constexpr const StdMember* rows[] = {
            &kAdd_4,           &kCompare_1_4, &kCount_4,    &kDescending_1_4, &kHead_4,
            &kGranularity_1_4, &kItem_4,      &kRemove_3_4, &kRemoveHead_4,   &kRemoveTail_4,
            &kSort_1_4,        &kSortBy_1_4,  &kSorted_3_4, &kTail_4};
        return rows;
    }
    case 5: {
        // Twelve of kind 5's sixteen rows are its own. Only Add, Count, NewEnum and Remove are
        // shared with kinds 1 and 2.
        static constexpr const StdMember* rows[] = {&kAdd_1_2_5,      &kCount_1_2_5,
                                                    &kExists_5,       &kGranularity_5,
                                                    &kItem_5,         &kKey_5,
                                                    &kNewEnum_1_2_5,  &kRemove_1_2_5,
                                                    &kSorted_5,       &kUnique_5,
                                                    &kContents_5,     &kObjName_5,
                                                    &kPropIsObject_5, &kGetIVXPropertyBag_5,
                                                    &kReadProperty_5, &kWriteProperty_5};
        return rows;
    }
    case 6: {
        static constexpr const StdMember* rows[] = {&kClassName_6, &kInitProperties_6, &kParentObject_6,
                                                    &kReadProperties_6, &kWriteProperties_6};
        return rows;
    }
    case 8: {
        static constexpr const StdMember* rows[] = {&kClass_ReadProperties_8, &kClass_WriteProperties_8};
        return rows;
    }
    default:
        return {};
    }
}

// Every generated class that is not an interface.
constexpr const StdMember* kClassMembers[] = {&kChanged_1_5_7_9,
                                              &kClassName_1_5_7_9,
                                              &kClass_Initialize_1_5_7_9,
                                              &kClass_Terminate_1_5_7_9,
                                              &kClear_1_5_7_9,
                                              &kCopyFrom_1_5_7_9,
                                              &kClassDebugID_1_5_7_9,
                                              &kDoRaiseError_1_5_7_9,
                                              &kDoVariantNull_1_5_7_9,
                                              &kSetClassMembersToNull_1_5_7_9};

// Added after kClassMembers for list kinds. A VXClass takes kCopyItemValue_7 in their place, so it
// gets no SetDataMembersToNull.
constexpr const StdMember* kListMembers[] = {&kSetDataMembersToNull_1_5_9, &kCopyItemValue_1_5_9};

// The rows' texts live as long as the program: a string made from one refers to it instead of
// copying it, until it is changed.
QString Text(const char16_t* text) {
    // The length is counted up to the terminating zero, so every row text must end in one, as the
    // literals do. The cast relies on char16_t and QChar both being 16-bit units.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text),
                                static_cast<qsizetype>(std::char_traits<char16_t>::length(text)));
}

} // namespace

// Makes one member from a row. The member is first added to this component's list under the row's
// name. Only when AddItem reports a position above zero does it receive the row's fields, in the
// struct's order, with each code cast to its enum.
void VXComponent::NewMemberInit(const VXStandardMember& row) {
    auto member = NewMemberObject();
    if (AddItem(member, Text(row.Name)) > 0) {
        member->NewMemberInit(
            Text(row.Name), Text(row.BaseOn), static_cast<Requirement>(row.Required), row.Status,
            static_cast<MemberKind>(row.MemberType), Text(row.Arguments), Text(row.ReturnType), row.AsKeyDef,
            row.Get.Has, static_cast<Scope>(row.Get.Scope), row.Get.Enabled, row.Let.Has,
            static_cast<Scope>(row.Let.Scope), row.Let.Enabled, row.Set.Has,
            static_cast<Scope>(row.Set.Scope), row.Set.Enabled, row.Fn.Has, static_cast<Scope>(row.Fn.Scope),
            row.Fn.Enabled, row.CannotEditRet, static_cast<Origin>(row.IsVexlane));
    }
    // Set on either branch, so a member AddItem did not place still points back. weak_from_this
    // gives an empty pointer unless this component is owned by a shared_ptr, and the weak link
    // keeps the member from holding its component alive.
    member->VXComponentPtr(weak_from_this());
}

// Fills a kind's members in three steps. First come the kind's own rows. Then list kinds and
// VXClass get the shared class rows plus either kListMembers or kCopyItemValue_7. Last, every
// member is stamped with the component's Origin. Own rows follow the argument while the rest
// follow mClassType, so the two must agree; ClassTypeInitialize ensures this by setting the type
// first.
void VXComponent::AddStandardMembers(::ClassType nClassType) {
    for (const StdMember* row : OwnMembers(nClassType))
        NewMemberInit(*row);
    // Only these two kinds start with mListSorted and mListUnique cleared; every other kind keeps
    // the values it already had.
    if (nClassType == ::ClassType::VXCollection || nClassType == ::ClassType::VXQueue) {
        mListSorted = false;
        mListUnique = false;
    }
    const ::ClassType kind = mClassType;
    // A component that gets the class rows is marked Generated. Otherwise interfaces are marked
    // Interface and everything else Not_Vexlane.
    if (IsListKind(kind) || kind == ::ClassType::VXClass) {
        for (const StdMember* row : kClassMembers)
            NewMemberInit(*row);
        if (kind == ::ClassType::VXClass)
            NewMemberInit(kCopyItemValue_7);
        else
            for (const StdMember* row : kListMembers)
                NewMemberInit(*row);
        IsVexlane(Origin::Generated);
    } else {
        IsVexlane(IsInterfaceKind(kind) ? Origin::Interface : Origin::Not_Vexlane);
    }
    const Origin memberMark = mIsVexlane;
    // Records are 1-based up to mCount. Every member, including each one just made from a row,
    // takes memberMark in place of its row's IsVexlane, and its back pointer is set again.
    for (int32_t i = 1; i <= mCount; ++i) {
        RecordAt(i).Item->IsVexlane(memberMark);
        RecordAt(i).Item->VXComponentPtr(weak_from_this());
    }
}

// Rebuilds the component for a new kind. Clear empties it, ClassType stores the kind that
// AddStandardMembers reads, the members are added, and the component is marked changed. A
// vb::Error from any step skips the steps after it and is raised again as error 28502 naming this
// procedure.
void VXComponent::ClassTypeInitialize(::ClassType nClassType) {
    try {
        Clear();
        ClassType(nClassType);
        AddStandardMembers(nClassType);
        Changed(true);
    } catch (const vb::Error&) {
        RaiseError(28502, QStringLiteral("ClassTypeInitialize"),
                   modVexlane::VXErrorText(modVexlane::err28502));
    }
}

// Derives the list's key and item declarations (mListKey/mListKeyAs and mListDef/mListDefAs) from
// the Key and Item members, then hands them to every member. Kinds taking a key or index read both
// members, and positional list kinds copy the item declaration to the key. PropertyBag reads
// neither but still hands on the current values, and every other kind returns at once.
void VXComponent::LoadKeyDefault() {
    try {
        const ::ClassType kind = mClassType;
        const QString key = QStringLiteral("Key");
        const QString item = QStringLiteral("Item");
        // Example: an Item member whose ReturnType is *Item? first gives Item As *Item?. That text
        // holds Item?, so the declaration becomes Item As Variant and the member gets Has 1 on
        // Get, Let, Set and Fn.
        const auto takeItem = [&] {
            const auto member = Item(item);
            mListDef = member->MemberName();
            mListDefAs = item + QStringLiteral(" As ") + member->ReturnType();
            if (mListDefAs.contains(QStringLiteral("Item?"), Qt::CaseInsensitive)) {
                mListDefAs = mListDef + QStringLiteral(" As Variant");
                member->HasMemberGet = member->HasMemberLet = member->HasMemberSet = member->HasMemberFn = 1;
            }
        };
        if (TakesKeyIndex(kind)) {
            if (Exists(key)) {
                const auto member = Item(key);
                mListKey = member->MemberName();
                mListKeyAs = key + QStringLiteral(" As ") + member->ReturnType();
                // A placeholder key becomes a String with only Get and Let kept. A return type
                // such as String leaves Key As String exactly as built.
                if (mListKeyAs.contains(QStringLiteral("Key?"), Qt::CaseInsensitive)) {
                    mListKeyAs = mListKey + QStringLiteral(" As String");
                    member->HasMemberGet = 1;
                    member->HasMemberLet = 1;
                    member->HasMemberSet = 0;
                    member->HasMemberFn = 0;
                }
            }
            if (Exists(item))
                takeItem();
        } else if (IsPositionalListKind(kind)) {
            if (Exists(item)) {
                takeItem();
                // Both declarations come from the one Item member; without an Item member, the key
                // and item values stay as they were.
                mListKeyAs = mListDefAs;
                mListKey = mListDef;
            }
        } else if (kind != ::ClassType::PropertyBag) {
            return;
        }
        // The name words are not kept, so with both declarations present each member takes them
        // without a parse; a blank one still gives its notice for every member.
        const bool blank = mListKeyAs.trimmed().isEmpty() || mListDefAs.trimmed().isEmpty();
        for (int32_t i = 1; i <= mCount; ++i) {
            VXMember& member = *RecordAt(i).Item;
            if (!blank) {
                member.SetKeyItemAs(mListKeyAs, mListDefAs);
                continue;
            }
            // Local copies are passed, so mListKey and mListDef themselves are never handed to
            // SetKeyItem.
            QString keyName = mListKey;
            QString itemName = mListDef;
            member.SetKeyItem(mListKeyAs, keyName, mListDefAs, itemName);
        }
    } catch (const vb::Error&) {
        RaiseError(28502, QStringLiteral("LoadKeyDefault"), modVexlane::VXErrorText(modVexlane::err28502));
    }
}
