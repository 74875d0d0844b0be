/*
 * Timer counts seconds since midnight with fractions: 1:02:03.250 gives 3600 + 120 + 3 + 0.25 =
 * 3723.25.
 */
#include "platform/runtime/Timer.h"
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Timer, SecondsSinceMidnightOfTheClock) {
    vb::SetClock(std::make_shared<vb::FixedClock>(QDateTime(QDate(2026, 1, 2), QTime(1, 2, 3, 250))));
    EXPECT_FLOAT_EQ(vb::Timer(), 3723.25f);
    vb::SetClock(nullptr);
}

} // namespace
