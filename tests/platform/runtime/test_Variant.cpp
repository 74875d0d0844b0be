/*
 * Tests Variant's type numbers, that Integer and Long stay distinct, its conversions, and that
 * copying a Variant copies its array. VariantArray keeps numeric element types packed as raw bytes
 * in data(), and other element types as Variants in elements. A value stored into an array is
 * converted to the element type, or the store throws and changes nothing. Block copies must fill
 * whole elements. Array equality compares element type and values.
 */
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

struct Thing : vb::Object {
    QString TypeName() const override { return QStringLiteral("Thing"); }
};

// An array's number is 8192 plus its element type's number, so an Integer array gives 8194.
TEST(Variant, KeepsThePlatformTypeNumbers) {
    struct Case {
        vb::Variant value;
        int32_t type;
    } cases[] = {
        {vb::Variant(), 0},
        {vb::Variant::Null(), 1},
        {vb::Variant(int16_t(1)), 2},
        {vb::Variant(int32_t(1)), 3},
        {vb::Variant(1.0f), 4},
        {vb::Variant(1.0), 5},
        {vb::Variant(vb::CurrencyValue{10000}), 6},
        {vb::Variant(vb::DateValue{1}), 7},
        {vb::Variant(QStringLiteral("x")), 8},
        {vb::Variant(std::shared_ptr<vb::Object>(std::make_shared<Thing>())), 9},
        {vb::Variant(vb::ErrorValue{5}), 10},
        {vb::Variant(true), 11},
        {vb::Variant(uint8_t(1)), 17},
        {vb::Variant(vb::VariantArray{vb::VarType::Integer, {0}, {1}, {}}), 8192 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.value.varType(), c.type);
    }
}

// Both hold 1, yet they compare unequal, and each accessor answers only for its own type.
TEST(Variant, IntegerAndLongStayApart) {
    vb::Variant i(int16_t(1)), l(int32_t(1));
    EXPECT_TRUE(i.asInteger());
    EXPECT_FALSE(i.asLong());
    EXPECT_TRUE(l.asLong());
    EXPECT_FALSE(i == l);
}

// Empty gives an empty string; True gives "True" as text and -1 as a Long. Null as a string, or a
// word as a number, throws.
TEST(Variant, ConvertsAsThePlatform) {
    EXPECT_EQ(vb::Variant().toString(), QString());
    EXPECT_EQ(vb::Variant(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(vb::Variant(int32_t(-7)).toString(), QStringLiteral("-7"));
    EXPECT_EQ(vb::Variant(QStringLiteral("2.5")).toLong(), 2);
    EXPECT_EQ(vb::Variant(true).toLong(), -1);
    EXPECT_THROW(vb::Variant::Null().toString(), vb::Error);
    EXPECT_THROW(vb::Variant(QStringLiteral("x")).toDouble(), vb::Error);
}

// Changing the copy's element leaves the original's unchanged.
TEST(Variant, ArraysAreCopiedByValue) {
    vb::Variant a(vb::VariantArray{vb::VarType::Variant, {0}, {0}, {vb::Variant(int16_t(1))}});
    vb::Variant b = a;
    b.asArray()->elements[0] = vb::Variant(int16_t(2));
    EXPECT_EQ(*a.asArray()->elements[0].asInteger(), 1);

    // The same holds for a packed Byte array changed through setElement.
    vb::Variant packed(vb::VariantArray{vb::VarType::Byte, {0}, {0}, {vb::Variant(uint8_t(1))}});
    vb::Variant copy = packed;
    copy.asArray()->setElement(0, vb::Variant(uint8_t(2)));
    EXPECT_EQ(packed.asArray()->element(0), vb::Variant(uint8_t(1)));
}

// Bounds 1 to 3 allow three slots but only two values are given, so count() is 2 and the third
// slot reads as Empty. The Empty passed as the second value is stored as a zero of the element
// type.
TEST(VariantArray, NumericArraysArePackedAsThePlatformLaysThemOut) {
    struct Case {
        vb::VarType type;
        vb::Variant value;
        size_t size;
    } cases[] = {
        {vb::VarType::Byte, vb::Variant(uint8_t(200)), 1},
        {vb::VarType::Integer, vb::Variant(int16_t(-2)), 2},
        {vb::VarType::Boolean, vb::Variant(true), 2},
        {vb::VarType::Long, vb::Variant(int32_t(-70000)), 4},
        {vb::VarType::Single, vb::Variant(0.25f), 4},
        {vb::VarType::Double, vb::Variant(-3.5), 8},
        {vb::VarType::Currency, vb::Variant(vb::CurrencyValue{-123456789012}), 8},
        {vb::VarType::Date, vb::Variant(vb::DateValue{45000.5}), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const vb::VariantArray array{c.type, {1}, {3}, {c.value, vb::Variant()}};
        EXPECT_TRUE(array.isPacked());
        EXPECT_TRUE(array.elements.empty());
        ASSERT_EQ(array.count(), 2u);
        // For example, a Double array holding two values has 2 × 8 = 16 bytes.
        ASSERT_EQ(array.data().size(), 2 * c.size);
        EXPECT_EQ(array.element(0), c.value);
        EXPECT_EQ(array.element(1).type(), c.type);
        EXPECT_EQ(array.element(1).toDouble(), 0.0);
        EXPECT_TRUE(array.element(2).isEmpty());
    }
    const vb::VariantArray longs{
        vb::VarType::Long, {0}, {1}, {vb::Variant(int32_t(1)), vb::Variant(int32_t(-2))}};
    const int32_t expected[] = {1, -2};
    // Elements sit back to back as native integers, so the bytes match a plain int32 array holding
    // {1, -2}.
    EXPECT_EQ(std::memcmp(longs.data().data(), expected, sizeof expected), 0);
    const vb::VariantArray booleans{vb::VarType::Boolean, {0}, {0}, {vb::Variant(true)}};
    int16_t stored = 0;
    std::memcpy(&stored, booleans.data().data(), 2);
    // True is stored as the 16-bit word -1.
    EXPECT_EQ(stored, -1);
}

// These element types keep whole Variants, so data() stays empty.
TEST(VariantArray, OtherElementTypesKeepTheirVariants) {
    for (vb::VarType type :
         {vb::VarType::String, vb::VarType::Variant, vb::VarType::Object, vb::VarType::Error}) {
        SCOPED_TRACE(int(type));
        const vb::VariantArray array{type, {0}, {0}, {vb::Variant()}};
        EXPECT_FALSE(array.isPacked());
        EXPECT_EQ(array.elements.size(), 1u);
        EXPECT_EQ(array.count(), 1u);
        EXPECT_TRUE(array.data().empty());
    }
}

// Values are converted on construction and on setElement: Long 3 and the string "4" become Integer
// 3 and 4. Storing 2.5 gives 2, and storing at index 2 grows count() to 3.
TEST(VariantArray, ElementsAreConvertedAsAnAssignmentIntoTheArray) {
    vb::VariantArray array{
        vb::VarType::Integer, {0}, {2}, {vb::Variant(int32_t(3)), vb::Variant(QStringLiteral("4"))}};
    EXPECT_EQ(array.element(0), vb::Variant(int16_t(3)));
    EXPECT_EQ(array.element(1), vb::Variant(int16_t(4)));

    array.setElement(2, vb::Variant(2.5));
    EXPECT_EQ(array.count(), 3u);
    EXPECT_EQ(array.element(2), vb::Variant(int16_t(2)));

    // A value the element type cannot hold raises the platform's error and changes nothing.
    EXPECT_THROW(array.setElement(0, vb::Variant(int32_t(40000))), vb::Error);
    EXPECT_THROW(array.setElement(0, vb::Variant(QStringLiteral("x"))), vb::Error);
    // An index past the upper bound of 2 also throws, and count() stays 3.
    EXPECT_THROW(array.setElement(5, vb::Variant(int32_t(40000))), vb::Error);
    EXPECT_EQ(array.element(0), vb::Variant(int16_t(3)));
    EXPECT_EQ(array.count(), 3u);
    // 256 does not fit a Byte, so building the array throws.
    EXPECT_THROW((vb::VariantArray{vb::VarType::Byte, {0}, {0}, {vb::Variant(int32_t(256))}}), vb::Error);
}

// assignData takes raw bytes: 8 bytes fill two Longs, here 7 and -8.
TEST(VariantArray, BlockCopiesKeepWholeElements) {
    vb::VariantArray array{vb::VarType::Long, {0}, {1}};
    const int32_t values[] = {7, -8};
    array.assignData(std::as_bytes(std::span(values)));
    EXPECT_EQ(array.count(), 2u);
    EXPECT_EQ(array.element(1), vb::Variant(int32_t(-8)));
    const std::byte odd[3] = {};
    // Three bytes are not a whole number of 4-byte Longs, so the block is refused.
    EXPECT_THROW(array.assignData(odd), std::invalid_argument);
    vb::VariantArray strings{vb::VarType::String, {0}, {0}};
    // A String array is not packed and refuses any byte block.
    EXPECT_THROW(strings.assignData(odd), std::invalid_argument);
}

// Long 1 arrays built from int32 and int16 compare equal, because both values are converted to
// Long. Arrays of Long and Integer differ even with equal values.
TEST(VariantArray, EqualityComparesValues) {
    auto array = [](vb::VarType type, std::vector<vb::Variant> values) {
        return vb::Variant(vb::VariantArray{type, {0}, {int32_t(values.size()) - 1}, std::move(values)});
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(array(vb::VarType::Long, {vb::Variant(int32_t(1))}),
              array(vb::VarType::Long, {vb::Variant(int16_t(1))}));
    EXPECT_NE(array(vb::VarType::Long, {vb::Variant(int32_t(1))}),
              array(vb::VarType::Integer, {vb::Variant(int16_t(1))}));
    EXPECT_NE(array(vb::VarType::Long, {vb::Variant(int32_t(1))}),
              array(vb::VarType::Long, {vb::Variant(int32_t(2))}));
    // 0.0 and -0.0 compare equal, while NaN never equals itself.
    EXPECT_EQ(array(vb::VarType::Double, {vb::Variant(0.0)}),
              array(vb::VarType::Double, {vb::Variant(-0.0)}));
    EXPECT_NE(array(vb::VarType::Double, {vb::Variant(nan)}), array(vb::VarType::Double, {vb::Variant(nan)}));
    // Bounds beyond the elements held are elements never set, not zeros.
    EXPECT_NE(vb::Variant(vb::VariantArray{vb::VarType::Long, {0}, {0}}),
              array(vb::VarType::Long, {vb::Variant()}));

    // True is any nonzero word in the array's memory.
    vb::VariantArray one{vb::VarType::Boolean, {0}, {0}};
    // A raw word of 1 reads back as True, so this array equals one built from True, which stores
    // -1.
    const int16_t word = 1;
    one.assignData(std::as_bytes(std::span(&word, 1)));
    EXPECT_EQ(vb::Variant(one), array(vb::VarType::Boolean, {vb::Variant(true)}));
}

// The number is the base plus 28500: -2147193004 - 28500 gives the base, -2147221504.
TEST(VBError, ObjectErrorsCountFromTheBase) {
    vb::ObjectError e(28500, QStringLiteral("Item"), QStringLiteral("x"));
    EXPECT_EQ(e.number(), -2147193004);
    EXPECT_EQ(e.source(), QStringLiteral("Item"));
}

} // namespace
