#pragma once
// The platform's Variant: a value tagged with its variant type number. Every constructor is explicit
// so that a 16-bit Integer, a 32-bit Long and a String can never turn into one another unnoticed.
#include "platform/runtime/Object.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace vb {

enum class VarType : int32_t {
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
    Decimal = 14,
    Byte = 17,
    Array = 8192,
};

constexpr int32_t VarTypeNumber(VarType type) {
    return static_cast<int32_t>(type);
}

class Variant;

// A one- or more-dimensional array held in a Variant: element type, bounds per dimension and the
// elements in the platform's order (first index fastest). An array may hold fewer elements than its
// bounds span; those it lacks were never set. Arrays of the fixed-size numeric types keep their
// elements packed as the platform lays them out in memory (host byte order), so that they move as
// one block; arrays of the other types keep one Variant per element in `elements`.
class VariantArray {
public:
    VarType elementType = VarType::Variant;
    std::vector<int32_t> lowerBounds;
    std::vector<int32_t> upperBounds;
    // The elements of an array that is not packed; always empty in a packed one.
    std::vector<Variant> elements;

    VariantArray() = default;
    // The elements are stored as the array's element type, converted as the platform converts a value
    // assigned into such an array: that raises vb::Error 6 or 13 where the platform does.
    VariantArray(VarType type, std::vector<int32_t> lower, std::vector<int32_t> upper,
                 std::vector<Variant> values);
    // An array that holds no elements yet (a separate constructor, since Variant is incomplete here).
    VariantArray(VarType type, std::vector<int32_t> lower, std::vector<int32_t> upper);

    // The size in bytes of one element of that type when packed; 0 for the types kept as Variants.
    static size_t packedSize(VarType type);
    bool isPacked() const { return packedSize(elementType) != 0; }

    size_t count() const;
    // Element i (0-based) as a Variant of the element type; one the array does not hold is Empty.
    Variant element(size_t i) const;
    // Stores the value as element i, converted as the constructor converts, growing the array when i
    // is beyond the elements it holds.
    void setElement(size_t i, const Variant& value);
    // Makes the array hold n elements; new ones are 0 in a packed array and Empty otherwise.
    void resize(size_t n);

    // The packed elements as bytes; empty for an array that is not packed.
    std::span<const std::byte> data() const { return packed_; }
    std::span<std::byte> data() { return packed_; }
    // Replaces the packed elements by these bytes, whole elements only, in one copy.
    void assignData(std::span<const std::byte> bytes);

    bool operator==(const VariantArray& other) const;

private:
    std::vector<std::byte> packed_;
};

struct NullTag {
    bool operator==(const NullTag&) const = default;
};
struct CurrencyValue {
    int64_t scaled = 0; // the amount times 10 000
    bool operator==(const CurrencyValue&) const = default;
};
struct DateValue {
    double days = 0; // days since 30 December 1899, time of day as the fraction
    bool operator==(const DateValue&) const = default;
};
struct ErrorValue {
    int32_t code = 0;
    bool operator==(const ErrorValue&) const = default;
};

class Variant {
public:
    Variant() = default;
    explicit Variant(int16_t value) : value_(value) {}
    explicit Variant(int32_t value) : value_(value) {}
    explicit Variant(float value) : value_(value) {}
    explicit Variant(double value) : value_(value) {}
    explicit Variant(bool value) : value_(value) {}
    explicit Variant(uint8_t value) : value_(value) {}
    explicit Variant(QString value) : value_(std::move(value)) {}
    explicit Variant(const char* value) : value_(QString::fromUtf8(value)) {}
    explicit Variant(std::shared_ptr<Object> value) : value_(std::move(value)) {}
    explicit Variant(CurrencyValue value) : value_(value) {}
    explicit Variant(DateValue value) : value_(value) {}
    explicit Variant(ErrorValue value) : value_(value) {}
    explicit Variant(VariantArray value) : value_(std::make_shared<VariantArray>(std::move(value))) {}

    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    Variant(Variant&&) noexcept = default;
    Variant& operator=(Variant&&) noexcept = default;

    static Variant Null() { return Variant(NullTag{}); }

    // The platform's VarType: the type number, with the array bit for arrays.
    int32_t varType() const;
    VarType type() const;

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNull() const { return std::holds_alternative<NullTag>(value_); }
    bool isString() const { return std::holds_alternative<QString>(value_); }
    bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(value_); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<VariantArray>>(value_); }
    bool isNumeric() const;

    // Exact accessors: the value only when the Variant holds that very type.
    const int16_t* asInteger() const { return std::get_if<int16_t>(&value_); }
    const int32_t* asLong() const { return std::get_if<int32_t>(&value_); }
    const QString* asString() const { return std::get_if<QString>(&value_); }
    std::shared_ptr<Object> asObject() const;
    const VariantArray* asArray() const;
    VariantArray* asArray();

    // Conversions as the platform's CStr, CDbl, CLng, CInt and CBool do them; they raise vb::Error
    // 13 (type mismatch), 6 (overflow) or 94 (invalid use of Null) as the platform does.
    QString toString() const;
    double toDouble() const;
    int32_t toLong() const;
    int16_t toInteger() const;
    bool toBool() const;

    template <typename T> const T* get_if() const { return std::get_if<T>(&value_); }

    bool operator==(const Variant& other) const;

private:
    explicit Variant(NullTag tag) : value_(tag) {}

    std::variant<std::monostate, NullTag, int16_t, int32_t, float, double, CurrencyValue, DateValue, QString,
                 std::shared_ptr<Object>, ErrorValue, bool, uint8_t, std::shared_ptr<VariantArray>>
        value_;
};

} // namespace vb
