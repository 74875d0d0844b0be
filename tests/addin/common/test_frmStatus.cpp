/*
 * Checks frmStatus, the progress window. Clear sets the range, Status and Update move the bar, and
 * Update also sets the item label. Values outside the range are dropped without an error, unlike
 * frmSplash. The last test checks the pixel layout and saves a screenshot.
 */
#include "addin/common/frmStatus.h"

#include "tests/support/WidgetTest.h"

namespace {

// The minimum is always 1 and the maximum is at least 2. For example -5, 0 and 1 all give 2, while
// 7 stays 7.
TEST(frmStatus, ClearSetsARangeOfAtLeastOneToTwo) {
    frmStatus status;
    struct Case {
        int32_t maximum;
        int expected;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{-5, 2}, Case{7, 7}}) {
        status.Clear(c.maximum);
        EXPECT_EQ(status.ProgressBar1->minimum(), 1);
        EXPECT_EQ(status.ProgressBar1->maximum(), c.expected) << c.maximum;
    }
    status.Clear();
    EXPECT_EQ(status.ProgressBar1->maximum(), 2);
}

// With a range of 1 to 7, the values 8 and 0 leave the bar at 3. Update(9) ignores its value but
// still replaces the "Class1" text with its empty default.
TEST(frmStatus, ValuesOutOfRangeAreIgnoredAndUpdateStillSetsTheText) {
    frmStatus status;
    status.Clear(7);
    status.Status(3);
    status.Status(8);
    status.Status(0);
    EXPECT_EQ(status.ProgressBar1->value(), 3);
    status.ItemText(QStringLiteral("Class1"));
    status.Update(9);
    EXPECT_EQ(status.ProgressBar1->value(), 3);
    EXPECT_EQ(status.Label2->text(), QString());
    status.Update(5, QStringLiteral("Class5"));
    EXPECT_EQ(status.ProgressBar1->value(), 5);
    EXPECT_EQ(status.Label2->text(), QStringLiteral("Class5"));
}

// The owner widget gives the dialog a parent, and the sizes are checked in pixels.
TEST(frmStatus, LaidOutInTwipsAndSavedForReview) {
    QWidget owner;
    frmStatus status(&owner);
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Progress Status"));
    EXPECT_EQ(status.size(), QSize(312, 213));
    EXPECT_EQ(status.ProgressBar1->geometry(), QRect(16, 184, 289, 17));
    status.LabelText(QStringLiteral("Updating Project: Adding Module:"));
    status.ItemText(QStringLiteral("modVexlane"));
    status.Clear(4);
    status.Status(3);
    status.show();
    widgettest::SaveShot(&status, QStringLiteral("frmStatus"));
}

} // namespace
