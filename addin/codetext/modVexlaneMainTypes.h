#pragma once
// Type codes: the platform's variant type numbers extended by the types the system itself knows, the
// code of a type name, and the name of the platform's constant for a code. Generation and update both
// classify types through these, so a line built twice from the same type is the same line.
#include <QString>
#include <cstdint>

namespace vb {
class Variant;
}

namespace modVexlaneMain {

// The platform's variant type numbers, extended by the codes of the types the system itself knows.
enum class TypeCode : int32_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    DataObject = 13,
    Byte = 17,
    Array = 8192,
    Form = 20007,
    Control = 20008,
    UserDefinedType = 21000,
    Collection = 22001,
    StdPicture = 22002,
    StdFont = 22003,
};

// The type code of a type name or declaration, found by the type words it contains (so StringList
// gives String). A blank text is reported in a message box and gives Object. The Variant form raises
// the platform's conversion error for a value that is no text.
TypeCode modVarType(const QString& sType);
TypeCode modVarType(const vb::Variant& vType);

// The name of the platform's constant for a type code ("vbString"); a text is first turned into its
// code, any other value converted to a whole number. Code 0 is reported in a message box.
QString vbVarTypeString(TypeCode nCode);
QString vbVarTypeString(const QString& sType);
QString vbVarTypeString(const vb::Variant& vType);

} // namespace modVexlaneMain
