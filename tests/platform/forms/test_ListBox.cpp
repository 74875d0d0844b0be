#include "platform/forms/ListBox.h"

#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QFontMetrics>
#include <QScrollBar>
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

// Counts the list's layout passes; past a thousand it lays out no more, so that a list that never
// settles lets the test end.
class CountingListBox : public ListBox {
public:
    int passes = 0;

protected:
    void updateGeometries() override {
        if (++passes < 1000)
            ListBox::updateGeometries();
    }
};

// Sets the extent and lets the event loop run: the list settles within a few layout passes and scrolls
// as far as the extent.
void expectSettlesWithTheBar(CountingListBox& list, int extent) {
    list.setHorizontalExtent(extent);
    list.passes = 0;
    for (int round = 0; round < 200; ++round)
        QCoreApplication::processEvents();
    EXPECT_LT(list.passes, 10);
    EXPECT_TRUE(list.horizontalScrollBar()->isVisible());
    EXPECT_GE(list.horizontalScrollBar()->maximum(), extent - list.viewport()->width());
}

// An entry that fits the viewport while the extent does not shows the scroll bar, which the list's own
// measure would hide again; each change lays the list out once more through the event loop. However
// wide the entry stands against the viewport, the list settles and scrolls as far as the extent.
TEST(ListBox, TheHorizontalExtentSettlesWhateverTheEntrysWidth) {
    for (int margin : {-60, -20, -8, -1, 0, 1, 8, 20, 40}) {
        SCOPED_TRACE(margin);
        CountingListBox list;
        list.resize(185, 120);
        list.show();
        QCoreApplication::processEvents();
        const int viewport = list.viewport()->width();
        const QFontMetrics metrics(list.font());
        QString entry = QStringLiteral("Abc");
        while (metrics.horizontalAdvance(entry + QLatin1Char('_')) < viewport + margin)
            entry += QLatin1Char('_');
        list.AddItem(entry);
        expectSettlesWithTheBar(list, viewport + 24);
        if (margin == -20)
            widgettest::SaveShot(&list, QStringLiteral("ListBoxExtent"));
        list.setHorizontalExtent(0);
        QCoreApplication::processEvents();
        if (margin <= -20) {
            EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << "the entry fits once more";
        }
    }
}

// The bar is decided by the viewport, which shows the entries, and not by the list, which is wider by
// its frame and, in a long list, by the vertical bar: an extent past the viewport though within the
// list shows the bar and settles.
TEST(ListBox, AnExtentJustPastTheViewportShowsTheBar) {
    for (int entries : {1, 40}) {
        SCOPED_TRACE(entries);
        CountingListBox list;
        list.resize(185, 120);
        for (int i = 0; i < entries; ++i)
            list.AddItem(QStringLiteral("Abc"));
        list.show();
        QCoreApplication::processEvents();
        const int viewport = list.viewport()->width();
        ASSERT_GT(list.width(), viewport + 1);
        for (int extent : {viewport + 1, (viewport + list.width()) / 2, list.width()}) {
            SCOPED_TRACE(extent - viewport);
            expectSettlesWithTheBar(list, extent);
        }
    }
}

} // namespace
