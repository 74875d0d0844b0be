#pragma once
// The codes the model and the generators share: component kinds, accessor codes and the modes of the
// section writers. Each keeps the number the generated text and the class markers carry, so a number
// read back from a damaged marker stays representable and is refused where it is used.
#include <cstdint>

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
