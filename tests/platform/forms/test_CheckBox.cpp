/*
 * Checks that CheckBox raises Click once per real change of Value, by code or by mouse, with Value
 * already holding the new state; setting the same value again raises nothing.
 */
#include "platform/forms/CheckBox.h"

#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using vb::forms::CheckBox;

TEST(CheckBox, ClickFollowsEachChangeAfterTheValueIsStored) {
    CheckBox box(QStringLiteral("&Sorted"));
    box.adjustSize();
    std::vector<int16_t> seen;
    QObject::connect(&box, &CheckBox::Click, [&] { seen.push_back(box.Value()); });

    box.setValue(1);
    box.setValue(1);
    box.setValue(0);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    box.setValue(2);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 0, 1, 2, 1}));
}

} // namespace
