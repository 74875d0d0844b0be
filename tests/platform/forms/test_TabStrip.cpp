/*
 * Checks that TabStrip raises Click for every SelectedItem set from code, even to the tab already
 * selected, while a user's click raises it only when the selection changes. Tabs count from 1, so
 * the first tab reads as 1.
 */
#include "platform/forms/TabStrip.h"

#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using vb::forms::TabStrip;

TEST(TabStrip, EverySelectionInCodeClicksAndTheUsersChangesClickOnce) {
    TabStrip tabs;
    tabs.addTab(QStringLiteral("&Properties"));
    tabs.addTab(QStringLiteral("&Attributes"));
    std::vector<int32_t> clicks;
    QObject::connect(&tabs, &TabStrip::Click, [&] { clicks.push_back(tabs.SelectedItem()); });

    tabs.setSelectedItem(2);
    tabs.setSelectedItem(2);
    tabs.show();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    EXPECT_EQ(clicks, (std::vector<int32_t>{2, 2, 1}));
}

} // namespace
