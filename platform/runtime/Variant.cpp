#include "platform/runtime/Variant.h"

#include "platform/runtime/Conversion.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <cmath>

namespace vb {

namespace {

[[noreturn]] void typeMismatch() { throw Error(13, DefaultErrorSource(), QStringLiteral("Type mismatch")); }
[[noreturn]] void invalidNull() { throw Error(94, DefaultErrorSource(), QStringLiteral("Invalid use of Null")); }

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

Variant::Variant(const Variant& other) : value_(other.value_) {
    // Arrays are values on the platform: a copy owns its own elements.
    if (auto array = std::get_if<std::shared_ptr<VariantArray>>(&value_); array && *array)
        value_ = std::make_shared<VariantArray>(**array);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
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

int32_t Variant::varType() const {
    if (auto array = asArray())
        return static_cast<int32_t>(VarType::Array) | static_cast<int32_t>(array->elementType);
    return static_cast<int32_t>(type());
}

bool Variant::isNumeric() const {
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
    if (isArray() || other.isArray()) {
        auto a = asArray();
        auto b = other.asArray();
        return a && b && a->elementType == b->elementType && a->lowerBounds == b->lowerBounds &&
               a->upperBounds == b->upperBounds && a->elements == b->elements;
    }
    return value_ == other.value_;
}

} // namespace vb
