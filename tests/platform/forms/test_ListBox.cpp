#include "platform/forms/ListBox.h"

#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QTest>

namespace {

using vb::forms::ListBox;

TEST(ListBox, ClickFollowsEachChangeOfListIndexButNotTheListsUpkeep) {
    ListBox list;
    std::vector<int32_t> clicks;
    QObject::connect(&list, &ListBox::Click, [&] { clicks.push_back(list.ListIndex()); });
    for (const char* text : {"Integer", "Long", "String"})
        list.AddItem(QString::fromLatin1(text));
    list.AddItem(QStringLiteral("Byte"), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.List(0), QStringLiteral("Byte"));

    list.setListIndex(2);
    list.setListIndex(2);
    list.show();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 2);
    list.setListIndex(-1);
    list.Clear();
    EXPECT_EQ(clicks, (std::vector<int32_t>{2, 3, -1}));
    EXPECT_THROW(list.setListIndex(0), vb::Error);
}

TEST(ListBox, CheckMarksRaiseItemCheckByCodeAndByUser) {
    ListBox list(nullptr, true);
    list.AddItem(QStringLiteral("PropertyBag"));
    list.AddItem(QStringLiteral("IVXPropertyBag"));
    std::vector<std::pair<int32_t, bool>> checks;
    QObject::connect(&list, &ListBox::ItemCheck,
                     [&](int32_t item) { checks.emplace_back(item, list.Selected(item)); });
    list.setSelected(1, true);
    list.setSelected(1, true);
    list.item(0)->setCheckState(Qt::Checked);
    list.item(0)->setText(QStringLiteral("Renamed"));
    list.setSelected(0, false);
    EXPECT_EQ(checks, (std::vector<std::pair<int32_t, bool>>{{1, true}, {0, true}, {0, false}}));
}

TEST(ListBox, FindsByBeginningOrWholeTextIgnoringCase) {
    ListBox list;
    for (const char* text : {"Formation", "Form", "Date"})
        list.AddItem(QString::fromLatin1(text));
    EXPECT_EQ(list.FindString(QStringLiteral("form")), 0);
    EXPECT_EQ(list.FindStringExact(QStringLiteral("FORM")), 1);
    EXPECT_EQ(list.FindStringExact(QStringLiteral("Dat")), -1);
    EXPECT_EQ(list.FindString(QStringLiteral("x")), -1);
}

} // namespace
