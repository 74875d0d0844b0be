/*
 * Checks the twips-to-pixel conversion: 15 twips a pixel by default, with halves rounded to the
 * even neighbour, on both axes and for a whole rectangle. A test may change the density, which is
 * shared process state, and set it back afterwards. Values too large, infinite or NaN are clamped
 * to plus or minus QWIDGETSIZE_MAX, and NaN gives 0.
 */
#include "platform/forms/Twips.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace vb::forms;

TEST(Twips, FifteenAPixelRoundedHalfToEven) {
    EXPECT_EQ(Twips::TwipsPerPixelX(), 15);
    struct Case {
        double twips;
        int32_t pixels;
    };
    for (const Case& c :
         {Case{0, 0}, Case{15, 1}, Case{22.5, 2}, Case{37.5, 2}, Case{4680, 312}, Case{-22.5, -2}}) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(Twips::ToPixelsX(c.twips), c.pixels);
        EXPECT_EQ(Twips::ToPixelsY(c.twips), c.pixels);
    }
    // Each value divides exactly by 15: 240 gives 16, 2760 gives 184, 4335 gives 289 and 255 gives
    // 17.
    EXPECT_EQ(Twips::ToPixels(240, 2760, 4335, 255), QRect(16, 184, 289, 17));
}

TEST(Twips, ATestMaySetAnotherDensity) {
    // The first argument is the X density and the second the Y density: ToPixelsX(120) = 120 / 12
    // = 10, ToPixelsY(120) = 120 / 10 = 12, and FromPixelsY(3) = 3 * 10 = 30.
    Twips::SetTwipsPerPixel(12, 10);
    EXPECT_EQ(Twips::ToPixelsX(120), 10);
    EXPECT_EQ(Twips::ToPixelsY(120), 12);
    EXPECT_EQ(Twips::FromPixelsY(3), 30);
    // The density is shared by every later test, so it is set back to 15 on both axes.
    Twips::SetTwipsPerPixel(15, 15);
}

// A damaged number converts to a coordinate a window can take: no overflow, and no number is 0.
TEST(Twips, AnyNumberConvertsToAWindowCoordinate) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double twips;
        int32_t pixels;
    } cases[] = {{1e30, QWIDGETSIZE_MAX},
                 {-1e30, -QWIDGETSIZE_MAX},
                 {-2147483648.0 * 15, -QWIDGETSIZE_MAX},
                 {inf, QWIDGETSIZE_MAX},
                 {-inf, -QWIDGETSIZE_MAX},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {15.0 * QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(Twips::ToPixelsX(c.twips), c.pixels);
        EXPECT_EQ(Twips::ToPixelsY(c.twips), c.pixels);
    }
}

} // namespace
