/*
 * Variant holds one value in a std::variant and converts between types, raising the platform's
 * errors: 13 for a type mismatch, 94 for Null, 6 for overflow. Arrays are held through shared_ptr,
 * but copying a Variant copies the array, so arrays behave as values. A VariantArray whose element
 * type has a packed size keeps its elements as raw bytes in packed_. Such an array converts each
 * value as it is stored and rebuilds a Variant on every read. Other element types live in the
 * elements vector, and packedSize decides which storage is used.
 */
#include "platform/runtime/Variant.h"

#include "platform/runtime/Conversion.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace vb {

namespace {

[[noreturn]] void typeMismatch() { throw Error(13, DefaultErrorSource(), QStringLiteral("Type mismatch")); }
[[noreturn]] void invalidNull() { throw Error(94, DefaultErrorSource(), QStringLiteral("Invalid use of Null")); }
[[noreturn]] void overflow() { throw Error(6, DefaultErrorSource(), QStringLiteral("Overflow")); }

// Combines several lambdas into one visitor for std::visit; the deduction guide on the next line
// lets braces build it.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// A value as the platform stores it into an element of a typed array; Empty becomes 0.
float singleElement(const Variant& v) {
    if (auto f = v.get_if<float>())
        return *f;
    const double d = v.toDouble();
    // Only a finite value beyond float's range overflows, e.g. 1e39. Infinities and NaN are passed
    // on to the cast.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        overflow();
    return static_cast<float>(d);
}

// Currency is the value times 10000, rounded half to even. Example: 1.23456 becomes 12345.6 and
// then 12346.
int64_t currencyElement(const Variant& v) {
    if (auto c = v.get_if<CurrencyValue>())
        return c->scaled;
    const double scaled = RoundHalfEven(v.toDouble() * 10000.0);
    // Written negated so that NaN fails too. The bound is 2^63, the first value that int64_t
    // cannot hold.
    if (!(std::fabs(scaled) < 9.2233720368547758e18))
        overflow();
    return static_cast<int64_t>(scaled);
}

// A date keeps its day count; any other value is stored as its number.
double dateElement(const Variant& v) {
    if (auto d = v.get_if<DateValue>())
        return d->days;
    return v.toDouble();
}

// toLong rounds half to even and can raise overflow itself. Example: 254.5 becomes 254 and is
// stored, while 255.5 becomes 256 and overflows.
uint8_t byteElement(const Variant& v) {
    if (auto b = v.get_if<uint8_t>())
        return *b;
    const int32_t value = v.toLong();
    if (value < 0 || value > 255)
        overflow();
    return static_cast<uint8_t>(value);
}

// memcpy is used because element offsets are byte positions in packed_ with no alignment for T.
template <typename T> void store(T value, std::byte* at) {
    std::memcpy(at, &value, sizeof(T));
}

template <typename T> T load(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// Writes exactly packedSize(type) bytes. Types without a packed size write nothing.
void storePacked(VarType type, const Variant& v, std::byte* at) {
    switch (type) {
    case VarType::Byte:
        store(byteElement(v), at);
        break;
    case VarType::Integer:
        store(v.toInteger(), at);
        break;
    case VarType::Boolean:
        // Boolean is stored as a 16-bit -1 for True and 0 for False.
        store<int16_t>(v.toBool() ? -1 : 0, at);
        break;
    case VarType::Long:
        store(v.toLong(), at);
        break;
    case VarType::Single:
        store(singleElement(v), at);
        break;
    case VarType::Double:
        store(v.toDouble(), at);
        break;
    case VarType::Currency:
        store(currencyElement(v), at);
        break;
    case VarType::Date:
        store(dateElement(v), at);
        break;
    default:
        break;
    }
}

Variant loadPacked(VarType type, const std::byte* at) {
    switch (type) {
    case VarType::Byte:
        return Variant(load<uint8_t>(at));
    case VarType::Integer:
        return Variant(load<int16_t>(at));
    case VarType::Boolean:
        // Any nonzero 16-bit value reads back as True.
        return Variant(load<int16_t>(at) != 0);
    case VarType::Long:
        return Variant(load<int32_t>(at));
    case VarType::Single:
        return Variant(load<float>(at));
    case VarType::Double:
        return Variant(load<double>(at));
    case VarType::Currency:
        return Variant(CurrencyValue{load<int64_t>(at)});
    case VarType::Date:
        return Variant(DateValue{load<double>(at)});
    default:
        return Variant();
    }
}

} // namespace

// Each value is converted as it is packed. A value the element type cannot hold throws out of the
// constructor.
VariantArray::VariantArray(VarType type, std::vector<int32_t> lower, std::vector<int32_t> upper,
                           std::vector<Variant> values)
    : elementType(type), lowerBounds(std::move(lower)), upperBounds(std::move(upper)) {
    const size_t size = packedSize(type);
    if (size == 0) {
        elements = std::move(values);
        return;
    }
    packed_.resize(values.size() * size);
    for (size_t i = 0; i < values.size(); ++i)
        storePacked(type, values[i], packed_.data() + i * size);
}

// Starts with no elements, so count() is 0 until setElement, resize or assignData adds some.
VariantArray::VariantArray(VarType type, std::vector<int32_t> lower, std::vector<int32_t> upper)
    : elementType(type), lowerBounds(std::move(lower)), upperBounds(std::move(upper)) {}

// Returns the byte width of the packed element types. 0 means the elements vector holds the
// values.
size_t VariantArray::packedSize(VarType type) {
    switch (type) {
    case VarType::Byte:
        return 1;
    case VarType::Integer:
    case VarType::Boolean:
        return 2;
    case VarType::Long:
    case VarType::Single:
        return 4;
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
        return 8;
    default:
        return 0;
    }
}

// For packed types the count comes from the byte length, e.g. 12 bytes of Long give 3.
size_t VariantArray::count() const {
    const size_t size = packedSize(elementType);
    return size ? packed_.size() / size : elements.size();
}

Variant VariantArray::element(size_t i) const {
    // An index past the end reads as Empty rather than raising.
    if (i >= count())
        return Variant();
    const size_t size = packedSize(elementType);
    return size ? loadPacked(elementType, packed_.data() + i * size) : elements[i];
}

void VariantArray::setElement(size_t i, const Variant& value) {
    const size_t size = packedSize(elementType);
    if (size == 0) {
        if (i >= elements.size())
            elements.resize(i + 1);
        elements[i] = value;
        return;
    }
    // Eight bytes is the largest packed size, so every element type fits in this buffer.
    std::byte converted[8];
    // Converted first, so that a value the element type cannot hold leaves the array as it was.
    storePacked(elementType, value, converted);
    // Growing fills new packed elements with zero bytes. These read back as 0, False or day 0.
    if (i >= count())
        resize(i + 1);
    std::memcpy(packed_.data() + i * size, converted, size);
}

// Only the storage changes; lowerBounds and upperBounds are left as they were.
void VariantArray::resize(size_t n) {
    if (const size_t size = packedSize(elementType))
        packed_.resize(n * size);
    else
        elements.resize(n);
}

// Replaces all packed bytes at once, e.g. 6 bytes for Integer give 3 elements. The bounds are left
// untouched. Types without a packed size throw invalid_argument.
void VariantArray::assignData(std::span<const std::byte> bytes) {
    const size_t size = packedSize(elementType);
    if (size == 0 || bytes.size() % size != 0)
        throw std::invalid_argument("VariantArray::assignData: not whole packed elements");
    packed_.assign(bytes.begin(), bytes.end());
}

bool VariantArray::operator==(const VariantArray& other) const {
    // For packed types both elements vectors are empty and compare equal. Checking count first
    // keeps the element loop below within both arrays.
    if (elementType != other.elementType || lowerBounds != other.lowerBounds ||
        upperBounds != other.upperBounds || elements != other.elements || count() != other.count())
        return false;
    switch (elementType) {
    case VarType::Boolean:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        // Bytes and values disagree here (True as 1 or -1, 0 and -0, NaN): these compare by value.
        for (size_t i = 0; i < count(); ++i)
            if (!(element(i) == other.element(i)))
                return false;
        return true;
    default:
        // For byte, integer, long and currency elements, equal values always have equal bytes, so
        // comparing the bytes is enough.
        return packed_ == other.packed_;
    }
}

// The shared_ptr copied above is replaced by a fresh VariantArray, so the two Variants never share
// elements. A null array pointer stays null.
Variant::Variant(const Variant& other) : value_(other.value_) {
    // Arrays are values on the platform: a copy owns its own elements.
    if (auto array = std::get_if<std::shared_ptr<VariantArray>>(&value_); array && *array)
        value_ = std::make_shared<VariantArray>(**array);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // The copy goes through the copy constructor, so assignment copies the array too.
        // Self-assignment is skipped.
        Variant copy(other);
        value_ = std::move(copy.value_);
    }
    return *this;
}

VarType Variant::type() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return VarType::Empty; },
                          [](NullTag) { return VarType::Null; },
                          [](int16_t) { return VarType::Integer; },
                          [](int32_t) { return VarType::Long; },
                          [](float) { return VarType::Single; },
                          [](double) { return VarType::Double; },
                          [](CurrencyValue) { return VarType::Currency; },
                          [](DateValue) { return VarType::Date; },
                          [](const QString&) { return VarType::String; },
                          [](const std::shared_ptr<Object>&) { return VarType::Object; },
                          [](ErrorValue) { return VarType::Error; },
                          [](bool) { return VarType::Boolean; },
                          [](uint8_t) { return VarType::Byte; },
                          [](const std::shared_ptr<VariantArray>&) { return VarType::Array; },
                      },
                      value_);
}

// An array reports Array ORed with its element type. Every other value reports its own type alone.
int32_t Variant::varType() const {
    if (auto array = asArray())
        return static_cast<int32_t>(VarType::Array) | static_cast<int32_t>(array->elementType);
    return static_cast<int32_t>(type());
}

bool Variant::isNumeric() const {
    // Empty and Boolean count as numeric, and a String counts when ParseNumber accepts it. Null,
    // Date, Object, Error and Array do not count.
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
    case VarType::Boolean:
    case VarType::Empty:
        return true;
    case VarType::String:
        return ParseNumber(*asString()).has_value();
    default:
        return false;
    }
}

std::shared_ptr<Object> Variant::asObject() const {
    if (auto object = std::get_if<std::shared_ptr<Object>>(&value_))
        return *object;
    return nullptr;
}

// The pointer is owned by this Variant and stays valid only while it holds the same array.
const VariantArray* Variant::asArray() const {
    if (auto array = std::get_if<std::shared_ptr<VariantArray>>(&value_))
        return array->get();
    return nullptr;
}

VariantArray* Variant::asArray() {
    if (auto array = std::get_if<std::shared_ptr<VariantArray>>(&value_))
        return array->get();
    return nullptr;
}

QString Variant::toString() const {
    // Null raises 94, and objects and arrays raise 13. Currency is formatted through its double
    // value, and an error value as "Error n".
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](NullTag) -> QString { invalidNull(); },
                          [](int16_t v) { return QString::number(v); },
                          [](int32_t v) { return QString::number(v); },
                          [](float v) { return FormatSingle(v); },
                          [](double v) { return FormatDouble(v); },
                          [](CurrencyValue v) { return FormatDouble(static_cast<double>(v.scaled) / 10000.0); },
                          [](DateValue v) { return FormatDate(v.days); },
                          [](const QString& v) { return v; },
                          [](const std::shared_ptr<Object>&) -> QString { typeMismatch(); },
                          [](ErrorValue v) { return QStringLiteral("Error %1").arg(v.code); },
                          [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
                          [](uint8_t v) { return QString::number(v); },
                          [](const std::shared_ptr<VariantArray>&) -> QString { typeMismatch(); },
                      },
                      value_);
}

double Variant::toDouble() const {
    // True converts to -1.0 and False to 0.0. Strings go through CDbl; Null raises 94, and
    // objects, errors and arrays raise 13.
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](NullTag) -> double { invalidNull(); },
                          [](int16_t v) { return double(v); },
                          [](int32_t v) { return double(v); },
                          [](float v) { return double(v); },
                          [](double v) { return v; },
                          [](CurrencyValue v) { return static_cast<double>(v.scaled) / 10000.0; },
                          [](DateValue v) { return v.days; },
                          [](const QString& v) { return CDbl(v); },
                          [](const std::shared_ptr<Object>&) -> double { typeMismatch(); },
                          [](ErrorValue) -> double { typeMismatch(); },
                          [](bool v) { return v ? -1.0 : 0.0; },
                          [](uint8_t v) { return double(v); },
                          [](const std::shared_ptr<VariantArray>&) -> double { typeMismatch(); },
                      },
                      value_);
}

int32_t Variant::toLong() const {
    // A value that asLong yields is returned unchanged. Otherwise CLng rounds half to even and
    // range-checks: 2.5 gives 2, 3.5 gives 4.
    if (auto v = asLong())
        return *v;
    return CLng(toDouble());
}

int16_t Variant::toInteger() const {
    if (auto v = asInteger())
        return *v;
    return CInt(toDouble());
}

bool Variant::toBool() const {
    if (auto v = std::get_if<bool>(&value_))
        return *v;
    if (auto s = asString()) {
        if (s->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s->compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0.0;
}

bool Variant::operator==(const Variant& other) const {
    // An array equals only another array with the same type, bounds and elements. An array
    // compared with any other value is unequal.
    if (isArray() || other.isArray()) {
        auto a = asArray();
        auto b = other.asArray();
        return a && b && *a == *b;
    }
    // std::variant equality needs the same alternative, so Integer 1 and Long 1 compare unequal.
    // Objects compare by pointer identity.
    return value_ == other.value_;
}

} // namespace vb
