#pragma once
// The record sort that every keyed list shares, the ten typed comparers and their choice by type code,
// the unsigned add and the central error raiser.
//
// A comparer is a function object called as comparer(first, Second, DoCompare) on two field values of
// its own type (exactly that type: a Long comparer does not accept a 16-bit field) and answers -1, 0 or
// 1. Its identity is the VXComparer value that VXGetAddressOfCompare gives for a type code; two fields
// sort alike exactly when their identities are equal.
//
// The sort works on any record array: pass the first record, the count, a field accessor (a member
// pointer such as &Rec::Key, or a callable returning the field) and either a comparer object or a
// comparer identity:
//
//     modVexlane::VX_ShellSortAny(records.data(), count, &Rec::Key, modVexlane::VX_CompareString{},
//                                 vb::CompareMethod::Text, /*Descending*/ false);
//     modVexlane::VX_ShellSortAny(records.data(), count, &Rec::Key, modVexlane::VXGetAddressOfCompare(8),
//                                 vb::CompareMethod::Text, false);
#include "platform/runtime/Compare.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace modVexlane {

inline constexpr QStringView err28500 = u"There is no item with the vKeyIndex specified.";
inline constexpr QStringView err28501 = u"There is already an item with this vKeyIndex.";
inline constexpr QStringView err28502 = u"Unknown error";

// A report's description: the message followed at once by its suffix.
inline QString VXErrorText(QStringView message, const QString& suffix = QString()) {
    return message.toString() + suffix;
}

// A comparer's identity, numbered by the type code that selects it; None selects no comparer.
enum class VXComparer : int32_t {
    None = 0,
    Integer = vb::VarTypeNumber(vb::VarType::Integer),
    Long = vb::VarTypeNumber(vb::VarType::Long),
    Single = vb::VarTypeNumber(vb::VarType::Single),
    Double = vb::VarTypeNumber(vb::VarType::Double),
    Currency = vb::VarTypeNumber(vb::VarType::Currency),
    Date = vb::VarTypeNumber(vb::VarType::Date),
    String = vb::VarTypeNumber(vb::VarType::String),
    Object = vb::VarTypeNumber(vb::VarType::Object),
    Boolean = vb::VarTypeNumber(vb::VarType::Boolean),
    Variant = vb::VarTypeNumber(vb::VarType::Variant),
};

// The comparer for a type code; None for every code without one (Byte and Error among them).
constexpr VXComparer VXGetAddressOfCompare(int32_t nVarType) {
    switch (nVarType) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
        return static_cast<VXComparer>(nVarType);
    default:
        return VXComparer::None;
    }
}

// The type code of a C++ field type, as the lists' SortBy passes it to VXGetAddressOfCompare.
template <class T> struct VXVarTypeOf : std::integral_constant<int32_t, 0> {};
template <> struct VXVarTypeOf<int16_t> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Integer)> {};
template <> struct VXVarTypeOf<int32_t> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Long)> {};
template <> struct VXVarTypeOf<float> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Single)> {};
template <> struct VXVarTypeOf<double> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Double)> {};
template <> struct VXVarTypeOf<vb::CurrencyValue> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Currency)> {};
template <> struct VXVarTypeOf<vb::DateValue> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Date)> {};
template <> struct VXVarTypeOf<QString> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::String)> {};
template <class T>
struct VXVarTypeOf<std::shared_ptr<T>> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Object)> {};
template <> struct VXVarTypeOf<bool> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Boolean)> {};
template <> struct VXVarTypeOf<vb::Variant> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Variant)> {};
template <> struct VXVarTypeOf<uint8_t> : std::integral_constant<int32_t, vb::VarTypeNumber(vb::VarType::Byte)> {};
template <class T> inline constexpr int32_t VXVarTypeOf_v = VXVarTypeOf<std::remove_cvref_t<T>>::value;

namespace detail {
template <class T> constexpr int32_t Order(const T& first, const T& Second) {
    // Values that are neither smaller nor greater (NaN included) count as equal.
    return first < Second ? -1 : (Second < first ? 1 : 0);
}
} // namespace detail

// Each comparer accepts its own field type only; any other pair of arguments is a compile error.
struct VX_CompareInteger {
    int32_t operator()(int16_t first, int16_t Second, vb::CompareMethod) const {
        return detail::Order(first, Second);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

struct VX_CompareLong {
    int32_t operator()(int32_t first, int32_t Second, vb::CompareMethod) const {
        return detail::Order(first, Second);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

struct VX_CompareSingle {
    int32_t operator()(float first, float Second, vb::CompareMethod) const {
        return detail::Order(first, Second);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

struct VX_CompareDouble {
    int32_t operator()(double first, double Second, vb::CompareMethod) const {
        return detail::Order(first, Second);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

struct VX_CompareCurrency {
    int32_t operator()(const vb::CurrencyValue& first, const vb::CurrencyValue& Second,
                       vb::CompareMethod) const {
        return detail::Order(first.scaled, Second.scaled);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

struct VX_CompareDate {
    int32_t operator()(const vb::DateValue& first, const vb::DateValue& Second, vb::CompareMethod) const {
        return detail::Order(first.days, Second.days);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

struct VX_CompareString {
    int32_t operator()(const QString& first, const QString& Second, vb::CompareMethod DoCompare) const {
        return vb::StrComp(first, Second, DoCompare);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

// References compare by the address of the object they refer to, as signed numbers.
struct VX_CompareObject {
    template <class T>
    int32_t operator()(const std::shared_ptr<T>& first, const std::shared_ptr<T>& Second,
                       vb::CompareMethod) const {
        return Address(first.get(), Second.get());
    }
    template <class T> int32_t operator()(T* first, T* Second, vb::CompareMethod) const {
        return Address(first, Second);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;

private:
    static int32_t Address(const void* first, const void* Second) {
        return detail::Order(reinterpret_cast<std::intptr_t>(first), reinterpret_cast<std::intptr_t>(Second));
    }
};

// Booleans compare as the platform stores them (True -1, False 0), so True sorts first.
struct VX_CompareBoolean {
    int32_t operator()(bool first, bool Second, vb::CompareMethod) const {
        return detail::Order(first ? -1 : 0, Second ? -1 : 0);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

// The text by which VX_CompareVariant orders a variant: an object's address in decimal, otherwise the
// platform's conversion to text. Null and arrays, which no list of the model holds, give the empty text.
QString VXVariantCompareText(const vb::Variant& value);

struct VX_CompareVariant {
    int32_t operator()(const vb::Variant& first, const vb::Variant& Second,
                       vb::CompareMethod DoCompare) const {
        return vb::StrComp(VXVariantCompareText(first), VXVariantCompareText(Second), DoCompare);
    }
    template <class U, class V> int32_t operator()(const U&, const V&, vb::CompareMethod) const = delete;
};

// Calls f with the comparer object of the identity; does nothing for None.
template <class F> void VXVisitComparer(VXComparer compProc, F&& f) {
    switch (compProc) {
    case VXComparer::Integer:
        return f(VX_CompareInteger{});
    case VXComparer::Long:
        return f(VX_CompareLong{});
    case VXComparer::Single:
        return f(VX_CompareSingle{});
    case VXComparer::Double:
        return f(VX_CompareDouble{});
    case VXComparer::Currency:
        return f(VX_CompareCurrency{});
    case VXComparer::Date:
        return f(VX_CompareDate{});
    case VXComparer::String:
        return f(VX_CompareString{});
    case VXComparer::Object:
        return f(VX_CompareObject{});
    case VXComparer::Boolean:
        return f(VX_CompareBoolean{});
    case VXComparer::Variant:
        return f(VX_CompareVariant{});
    case VXComparer::None:
        return;
    }
}

template <class Record, class FieldOf>
using VXFieldType = std::remove_cvref_t<std::invoke_result_t<FieldOf&, const Record&>>;

template <class Compare, class Field>
concept VXComparerFor =
    std::is_invocable_r_v<int32_t, const Compare&, const Field&, const Field&, vb::CompareMethod>;

// Shell sort of numEls records from arrPtr by one field: gaps 1, 4, 13, 40 ... below or at numEls, from
// the largest down to 1, one gapped insertion pass each. A record moves when the earlier record's field
// compares greater (ascending) or smaller or equal (descending); records move whole, by std::move.
// Equal keys never pass each other within an insertion in ascending order and always do in descending.
template <class Record, class FieldOf, class Compare>
requires VXComparerFor<Compare, VXFieldType<Record, FieldOf>>
void VX_ShellSortAny(Record* arrPtr, int32_t numEls, FieldOf fieldOf, const Compare& compProc,
                     vb::CompareMethod DoCompare, bool Descending) {
    if (numEls <= 0)
        return; // the gap would fall from 1 to 0 and the passes never end
    const auto moves = [&](const Record& earlier, const Record& later) {
        const int32_t result =
            compProc(std::invoke(fieldOf, earlier), std::invoke(fieldOf, later), DoCompare);
        return (result > 0) != Descending;
    };
    int64_t gap = 0;
    do
        gap = gap * 3 + 1;
    while (gap <= numEls);
    do {
        gap /= 3;
        const int64_t last = numEls - 1;
        for (int64_t v = gap; v <= last; ++v) {
            if (!moves(arrPtr[v - gap], arrPtr[v]))
                continue;
            Record held = std::move(arrPtr[v]);
            int64_t p = v;
            int64_t q = v - gap;
            for (;;) {
                arrPtr[p] = std::move(arrPtr[q]);
                p = q;
                q -= gap;
                if (q < 0 || !moves(arrPtr[q], held))
                    break;
            }
            arrPtr[p] = std::move(held);
        }
    } while (gap != 1);
}

// The same sort with the comparer given by its identity. An identity of None, or a comparer that does
// not take the field's type, sorts nothing.
template <class Record, class FieldOf>
void VX_ShellSortAny(Record* arrPtr, int32_t numEls, FieldOf fieldOf, VXComparer compProc,
                     vb::CompareMethod DoCompare, bool Descending) {
    using Field = VXFieldType<Record, FieldOf>;
    VXVisitComparer(compProc, [&](const auto& comparer) {
        if constexpr (VXComparerFor<std::remove_cvref_t<decltype(comparer)>, Field>)
            VX_ShellSortAny(arrPtr, numEls, fieldOf, comparer, DoCompare, Descending);
    });
}

// Start + Incr as an unsigned 32-bit sum read back as signed: wraps around, never overflows.
int32_t VXUnsignedAdd(int32_t Start, int32_t Incr);

// Always raises vb::Error numbered ObjectErrorBase + errNum, with Procedure as its source.
[[noreturn]] void VXmodRaiseError(int32_t errNum, const QString& Procedure,
                                  const QString& ErrMsg = QString());

} // namespace modVexlane
