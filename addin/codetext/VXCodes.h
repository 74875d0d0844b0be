#pragma once
// The codes the model, the generators, the editors and the main window share: component kinds, the
// origin of a class or member, member kinds, scopes, required levels, accessor codes and the modes of
// the section writers, with every rule over them that more than one place asks. Each keeps the number
// the generated text and the markers carry, so a number read back from a damaged marker stays
// representable and is refused where it is used.
#include <cstdint>
#include <optional>

// Kinds of class. List kinds are 1 to 5 and 9 (a list kind without a name, known only from class
// markers), interface kinds 6 and 8.
enum class ClassType : int32_t {
    Not_Vexlane = 0,
    VXCollection = 1,
    VXKeyedList = 2,
    VXList = 3,
    VXQueue = 4,
    VXPropertyBag = 5,
    IVXPropertyBag = 6,
    VXClass = 7,
    PropertyBag = 8,
    UnnamedList = 9,
};

constexpr int32_t KindNumber(ClassType nClassType) {
    return static_cast<int32_t>(nClassType);
}

// The kinds that hold records: 1 to 5 and the unnamed list kind 9.
constexpr bool IsListKind(ClassType nClassType) {
    const int32_t kind = KindNumber(nClassType);
    return (kind >= 1 && kind <= 5) || kind == 9;
}

// The kinds whose members are declared only: IVXPropertyBag and the platform's PropertyBag.
constexpr bool IsInterfaceKind(ClassType nClassType) {
    return nClassType == ClassType::IVXPropertyBag || nClassType == ClassType::PropertyBag;
}

// The keyed kinds: hashed collections, keyed lists and property bags.
constexpr bool IsKeyedKind(ClassType nClassType) {
    return nClassType == ClassType::VXCollection || nClassType == ClassType::VXKeyedList ||
           nClassType == ClassType::VXPropertyBag;
}

// The named kinds 0 to 8; 9 and any number read from a damaged marker are not.
constexpr bool IsNamedKind(ClassType nClassType) {
    const int32_t kind = KindNumber(nClassType);
    return kind >= 0 && kind <= 8;
}

// The kinds the add-in writes a module for, 1 to 9; Not_Vexlane and any number read from a damaged
// marker are not.
constexpr bool IsVexlaneKind(ClassType nClassType) {
    const int32_t kind = KindNumber(nClassType);
    return kind >= 1 && kind <= 9;
}

// The list kinds whose data procedures find an item by position ("ByVal Index As Long"): lists and queues.
constexpr bool IsPositionalListKind(ClassType nClassType) {
    return nClassType == ClassType::VXList || nClassType == ClassType::VXQueue;
}

// The list kinds whose data procedures find an item by key or position ("vKeyIndex As Variant").
constexpr bool TakesKeyIndex(ClassType nClassType) {
    return IsKeyedKind(nClassType) || nClassType == ClassType::UnnamedList;
}

// The list kinds whose key member takes only a String key.
constexpr bool TakesStringKeyOnly(ClassType nClassType) {
    return nClassType == ClassType::VXCollection || nClassType == ClassType::UnnamedList;
}

// Every list kind but the property bag: the lists a new list class can be built on, and the ones whose
// code keeps the common list fields.
constexpr bool IsListBaseKind(ClassType nClassType) {
    return IsListKind(nClassType) && nClassType != ClassType::VXPropertyBag;
}

// The kinds an interface can be made from: the list kinds, interfaces and plain classes; not the
// platform's PropertyBag.
constexpr bool IsInterfaceBaseKind(ClassType nClassType) {
    const int32_t kind = KindNumber(nClassType);
    return (kind >= 1 && kind <= 7) || kind == 9;
}

// A kind number as it stands in a class marker: kept as it is, so that a damaged one is refused where
// it is judged rather than mistaken for another kind.
constexpr ClassType ClassTypeFromNumber(int32_t nKind) {
    return static_cast<ClassType>(nKind);
}

// Who made a class or a member (the IsVexlane code): not the add-in, the add-in with its code, or the
// add-in as declarations only (an interface class, or a member an implemented interface demands).
enum class Origin : int32_t {
    Not_Vexlane = 0,
    Generated = 1,
    Interface = 2,
};

constexpr int32_t OriginNumber(Origin nOrigin) {
    return static_cast<int32_t>(nOrigin);
}

// An origin number read from a marker; none outside 0 to 2, which a class marker refuses and a member
// stores as Not_Vexlane.
constexpr std::optional<Origin> OriginFromNumber(int32_t nIsVexlane) {
    if (nIsVexlane < 0 || nIsVexlane > 2)
        return std::nullopt;
    return static_cast<Origin>(nIsVexlane);
}

// Made by the add-in, with code or as an interface.
constexpr bool IsVexlaneMade(Origin nOrigin) {
    return nOrigin == Origin::Generated || nOrigin == Origin::Interface;
}

// The kinds of member (the MemberType code). Named apart from the MemberType accessors that hold it
// and from the development environment's member-list kinds, which number otherwise.
enum class MemberKind : int32_t {
    Method = 1,
    Property = 2,
    Variable = 3,
    Event = 4,
    Constant = 5,
};

constexpr int32_t MemberKindNumber(MemberKind nMemberType) {
    return static_cast<int32_t>(nMemberType);
}

// A member kind number; anything outside 1 to 5 counts as a property.
constexpr MemberKind MemberKindFromNumber(int32_t nMemberType) {
    if (nMemberType < 1 || nMemberType > 5)
        return MemberKind::Property;
    return static_cast<MemberKind>(nMemberType);
}

// The scope of one accessor of a member. The scope words are indexed by this number.
enum class Scope : int32_t {
    Private = 1,
    Public = 2,
    Friend = 3,
};

constexpr int32_t ScopeNumber(Scope nScope) {
    return static_cast<int32_t>(nScope);
}

// How far the user may change a member (the Required code).
enum class Requirement : int32_t {
    Free = 0,         // switched, edited and deleted at will
    NotDeletable = 1, // switched but not deleted
    Standard = 2,     // a standard member of its kind: not switched unless the class is an interface
    Required = 3,     // neither switched nor deleted
    Internal = 4,     // the private routines of the standard tables: never listed, never taken over
    InternalToo = 5,  // acts as Internal
};

constexpr int32_t RequirementNumber(Requirement nRequired) {
    return static_cast<int32_t>(nRequired);
}

// The members the member list hides and implementing classes do not take over.
constexpr bool IsInternal(Requirement nRequired) {
    return RequirementNumber(nRequired) >= 4;
}

// Which part of a member a generator writes: the Function (or Sub) form, the Let, Set or Get accessor.
// Comment asks the template objects for the member's comment block, All a member's every part.
enum class Accessor : int32_t {
    All = -1,
    Comment = -9,
    Fn = 0,
    Let = 1,
    Set = 2,
    Get = 3,
};

// The number of an accessor code, where the interfaces and the model keep it as an int32_t.
constexpr int32_t AccessorCode(Accessor nAccessor) {
    return static_cast<int32_t>(nAccessor);
}

// What a section writer writes for each member it visits.
enum class SectionMode : int32_t {
    CopyItemValue = -1, // the Case lines of CopyItemValue (copy writers)
    CopyFrom = 0,       // the copy lines of CopyFrom (copy writers)
    Declare = 1,        // the private field, or the record field's declaration
    Clear = 2,          // the line that clears the field
};
