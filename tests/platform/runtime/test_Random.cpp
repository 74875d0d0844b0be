/*
 * Checks that an unseeded RndGenerator gives the same first five values to within 1e-6, and that
 * 100000 draws all fall in [0, 1).
 */
#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, UnseededSequenceIsThePlatforms) {
    vb::RndGenerator generator;
    const float expected[] = {0.7055475f, 0.533424f, 0.5795186f, 0.2895625f, 0.301948f};
    for (float e : expected)
        EXPECT_NEAR(generator.Next(), e, 1e-6f);
}

TEST(Random, StaysInTheUnitInterval) {
    vb::RndGenerator generator;
    for (int i = 0; i < 100000; ++i) {
        const float r = generator.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

} // namespace
