#include "platform/runtime/Variant.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

struct Thing : vb::Object {
    QString TypeName() const override { return QStringLiteral("Thing"); }
};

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

TEST(Variant, IntegerAndLongStayApart) {
    vb::Variant i(int16_t(1)), l(int32_t(1));
    EXPECT_TRUE(i.asInteger());
    EXPECT_FALSE(i.asLong());
    EXPECT_TRUE(l.asLong());
    EXPECT_FALSE(i == l);
}

TEST(Variant, ConvertsAsThePlatform) {
    EXPECT_EQ(vb::Variant().toString(), QString());
    EXPECT_EQ(vb::Variant(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(vb::Variant(int32_t(-7)).toString(), QStringLiteral("-7"));
    EXPECT_EQ(vb::Variant(QStringLiteral("2.5")).toLong(), 2);
    EXPECT_EQ(vb::Variant(true).toLong(), -1);
    EXPECT_THROW(vb::Variant::Null().toString(), vb::Error);
    EXPECT_THROW(vb::Variant(QStringLiteral("x")).toDouble(), vb::Error);
}

TEST(Variant, ArraysAreCopiedByValue) {
    vb::Variant a(vb::VariantArray{vb::VarType::Variant, {0}, {0}, {vb::Variant(int16_t(1))}});
    vb::Variant b = a;
    b.asArray()->elements[0] = vb::Variant(int16_t(2));
    EXPECT_EQ(*a.asArray()->elements[0].asInteger(), 1);
}

TEST(VBError, ObjectErrorsCountFromTheBase) {
    vb::ObjectError e(28500, QStringLiteral("Item"), QStringLiteral("x"));
    EXPECT_EQ(e.number(), -2147193004);
    EXPECT_EQ(e.source(), QStringLiteral("Item"));
}

} // namespace
