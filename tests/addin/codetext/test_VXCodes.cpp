#include "addin/codetext/VXCodes.h"

#include <gtest/gtest.h>

namespace {

// Each rule over the kinds, read across every kind and two numbers no kind has: a kind that moves
// from one set to another shows here before it shows in generated text.
TEST(VXCodes, EachKindRuleTakesItsKinds) {
    struct Row {
        int32_t kind = 0;
        bool vexlane = false, list = false, listBase = false, positional = false, keyIndex = false,
             stringKey = false, interfaceBase = false;
    };
    // clang-format off
    const Row rows[] = {
        {.kind = -1},
        {.kind = 0},
        {.kind = 1, .vexlane = true, .list = true, .listBase = true, .keyIndex = true, .stringKey = true, .interfaceBase = true},
        {.kind = 2, .vexlane = true, .list = true, .listBase = true, .keyIndex = true, .interfaceBase = true},
        {.kind = 3, .vexlane = true, .list = true, .listBase = true, .positional = true, .interfaceBase = true},
        {.kind = 4, .vexlane = true, .list = true, .listBase = true, .positional = true, .interfaceBase = true},
        {.kind = 5, .vexlane = true, .list = true, .keyIndex = true, .interfaceBase = true},
        {.kind = 6, .vexlane = true, .interfaceBase = true},
        {.kind = 7, .vexlane = true, .interfaceBase = true},
        {.kind = 8, .vexlane = true},
        {.kind = 9, .vexlane = true, .list = true, .listBase = true, .keyIndex = true, .stringKey = true, .interfaceBase = true},
        {.kind = 10},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const ClassType kind = ClassTypeFromNumber(r.kind);
        EXPECT_EQ(KindNumber(kind), r.kind);
        EXPECT_EQ(IsVexlaneKind(kind), r.vexlane);
        EXPECT_EQ(IsListKind(kind), r.list);
        EXPECT_EQ(IsListBaseKind(kind), r.listBase);
        EXPECT_EQ(IsPositionalListKind(kind), r.positional);
        EXPECT_EQ(TakesKeyIndex(kind), r.keyIndex);
        EXPECT_EQ(TakesStringKeyOnly(kind), r.stringKey);
        EXPECT_EQ(IsInterfaceBaseKind(kind), r.interfaceBase);
    }
}

// The numbers a marker or a setter may hand over, and what each code keeps of them.
TEST(VXCodes, NumbersOutsideACodeAreRefusedOrStoredAsItsDefault) {
    for (int32_t n : {-1, 0, 1, 2, 3, 7}) {
        SCOPED_TRACE(n);
        const auto origin = OriginFromNumber(n);
        EXPECT_EQ(origin.has_value(), n >= 0 && n <= 2);
        if (origin) {
            EXPECT_EQ(OriginNumber(*origin), n);
            EXPECT_EQ(IsVexlaneMade(*origin), n > 0);
        }
        const int32_t kind = MemberKindNumber(MemberKindFromNumber(n));
        EXPECT_EQ(kind, n >= 1 && n <= 5 ? n : 2);
    }
    for (int32_t n = 0; n <= 5; ++n)
        EXPECT_EQ(IsInternal(static_cast<Requirement>(n)), n >= 4) << n;
}

} // namespace
