#pragma once
// Type codes: the platform's variant type numbers extended by the types the system itself knows, the
// code of a type name, and the name of the platform's constant for a code. Generation and update both
// classify types through these, so a line built twice from the same type is the same line.
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

namespace modVexlaneMain {

// The platform's variant type numbers (one table, the runtime's), extended by the codes of the types
// the system itself knows.
enum class TypeCode : int32_t {
    Empty = vb::VarTypeNumber(vb::VarType::Empty),
    Null = vb::VarTypeNumber(vb::VarType::Null),
    Integer = vb::VarTypeNumber(vb::VarType::Integer),
    Long = vb::VarTypeNumber(vb::VarType::Long),
    Single = vb::VarTypeNumber(vb::VarType::Single),
    Double = vb::VarTypeNumber(vb::VarType::Double),
    Currency = vb::VarTypeNumber(vb::VarType::Currency),
    Date = vb::VarTypeNumber(vb::VarType::Date),
    String = vb::VarTypeNumber(vb::VarType::String),
    Object = vb::VarTypeNumber(vb::VarType::Object),
    Error = vb::VarTypeNumber(vb::VarType::Error),
    Boolean = vb::VarTypeNumber(vb::VarType::Boolean),
    Variant = vb::VarTypeNumber(vb::VarType::Variant),
    DataObject = vb::VarTypeNumber(vb::VarType::DataObject),
    Byte = vb::VarTypeNumber(vb::VarType::Byte),
    Array = vb::VarTypeNumber(vb::VarType::Array),
    Form = 20007,
    Control = 20008,
    UserDefinedType = 21000,
    // A record type the project declares itself (Type ... End Type): unlike a type only guessed to be a
    // record, it is known to take neither Set nor a trip through a Variant.
    ProjectRecord = 21001,
    Collection = 22001,
    StdPicture = 22002,
    StdFont = 22003,
};

// The array form of a type code: the platform's array bit on top of the element's code.
constexpr TypeCode ArrayOf(TypeCode nCode) {
    return static_cast<TypeCode>(static_cast<int32_t>(nCode) | static_cast<int32_t>(TypeCode::Array));
}
constexpr bool IsArrayType(TypeCode nCode) {
    return (static_cast<int32_t>(nCode) & static_cast<int32_t>(TypeCode::Array)) != 0;
}
// Whether a code is a record the project declares or an array of one: the platform takes neither
// into or out of a Variant.
constexpr bool IsProjectRecordCode(TypeCode nCode) {
    return (static_cast<int32_t>(nCode) & ~static_cast<int32_t>(TypeCode::Array)) ==
           static_cast<int32_t>(TypeCode::ProjectRecord);
}

// The type names a project declares: its classes, enums and record types, answered by whole name; and
// the names that may qualify them, its modules' and its own (modShared.TRec), without which a name is
// asked. Without a qualifier test no qualifier is the project's.
class ProjectTypeNames {
public:
    using Answer = std::function<std::optional<TypeCode>(const QString& sName)>;
    using Qualifier = std::function<bool(QStringView sName)>;

    ProjectTypeNames() = default;
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ProjectTypeNames> &&
                 std::is_invocable_r_v<std::optional<TypeCode>, F&, const QString&>)
    ProjectTypeNames(F&& answer, Qualifier isQualifier = {})
        : answer_(std::forward<F>(answer)), isQualifier_(std::move(isQualifier)) {}

    std::optional<TypeCode> operator()(const QString& sName) const { return answer_(sName); }
    bool IsQualifier(QStringView sName) const { return isQualifier_ && isQualifier_(sName); }
    // The same answers while these live, with `asked` set once a name is asked of them.
    ProjectTypeNames Noting(bool& asked) const {
        return {[names = this, &asked](const QString& sName) {
                    asked = true;
                    return (*names)(sName);
                },
                [names = this](QStringView sName) { return names->IsQualifier(sName); }};
    }
    // The name without a first part that names a module of the project or the project itself; any other
    // name as it is.
    QString WithoutQualifier(const QString& sName) const;

private:
    Answer answer_;
    Qualifier isQualifier_;
};

// While a scope lives, modVarType reads the name a text declares (the word after "As", without "()")
// and knows it by its whole name: an intrinsic type first, then a name of the project, then a value
// type of the platform's libraries; only a name known to none falls back to the type words. A name with "()" gives the array form of its code.
// Generation and update of one project run inside one scope, so that a line built twice is still the
// same line; outside any scope the type words alone decide, as they always did.
class ProjectTypeScope {
public:
    explicit ProjectTypeScope(ProjectTypeNames names);
    ~ProjectTypeScope();
    ProjectTypeScope(const ProjectTypeScope&) = delete;
    ProjectTypeScope& operator=(const ProjectTypeScope&) = delete;

private:
    ProjectTypeNames names_;
    const ProjectTypeNames* previous_;
};

// The type code of a type name or declaration, found by the type words it contains (so StringList
// gives String) unless a ProjectTypeScope knows the name or it names a value type of the platform's
// libraries (OLE_COLOR, VbCompareMethod, or with the library's name: stdole.OLE_COLOR), which takes its
// underlying type. A blank text is reported in a message box and gives Object. The Variant form raises
// the platform's conversion error for a value that is no text.
TypeCode modVarType(const QString& sType);

// The code of a type text whose declared name is known by its whole name: a type of the language, a
// name the project declares (asked of names), a value type of the platform's libraries or IUnknown,
// their one object type the add-in's templates name; "()" gives the array form. Nothing for a name
// known to none of them, which the type words alone would only guess.
std::optional<TypeCode> KnownTypeCode(const QString& sType, const ProjectTypeNames& names);

// What a member's own accessors say of the kind of its type: a Let and no Set a value, a Set and no Let
// an object; nothing where they have neither or both.
enum class AccessorKind { None, Value, Object };
constexpr AccessorKind KindOfAccessors(bool bLet, bool bSet) {
    return bLet == bSet ? AccessorKind::None : bLet ? AccessorKind::Value : AccessorKind::Object;
}

// The code a member's type is written with. A type known by its whole name (as KnownTypeCode, with the
// names of the scope that lives, if any) takes its code; a type known to none takes the kind its
// member's accessors say, a value written as an Enum is (Long), an object as Object; only where they
// say nothing do the type words guess, each word counting only as a whole word (an unknown LongHash is
// an object, "Key As String" still a String). "()" gives the array form. A blank text is reported as
// modVarType reports it.
TypeCode MemberTypeCode(const QString& sType, AccessorKind nSays);
TypeCode MemberTypeCode(const QString& sType, AccessorKind nSays, const ProjectTypeNames& names);

// KnownTypeCode with the names of the scope that lives, or with none outside a scope.
std::optional<TypeCode> KnownTypeCode(const QString& sType);

// Whether a type text names a type by the name of a library every project references
// (stdole.OLE_COLOR, VBA.Collection): such a name is never the project's.
bool IsLibraryQualified(const QString& sType);

// Whether a whole name is one of the language's own types (Long, String, Variant...), which no project
// can declare again.
bool IsIntrinsicTypeName(const QString& sName);
TypeCode modVarType(const vb::Variant& vType);

// The name of the platform's constant for a type code ("vbString"); a text is first turned into its
// code, any other value converted to a whole number. Code 0 is reported in a message box.
QString vbVarTypeString(TypeCode nCode);
QString vbVarTypeString(const QString& sType);
QString vbVarTypeString(const vb::Variant& vType);

} // namespace modVexlaneMain
