/*
 * Checks the sorted key list demonstration. On load, LV is filled with 1000 rows, each a key and
 * three values drawn from the process's unseeded random sequence. The tests also check the column
 * and button layout in twips and that every drawn number stays within 1..1001. Each value column
 * can be sorted and the key order restored. A second opening draws new values under the same keys.
 * The fixture sets the hourglass before Load, so the tests can see that loading puts the default
 * pointer back.
 */
#include "DEMOCODE/forms/frmDemo0.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Rounding.h"

#include "DemoTest.h"

#include <QTest>

namespace {

using demotest::Cell;
using vb::forms::CurrentMousePointer;
using vb::forms::MousePointer;

QStringList Column(const QTreeWidget* view, int column) {
    QStringList cells;
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        cells << Cell(view, row, column);
    return cells;
}

class frmDemo0Test : public demotest::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        vb::forms::SetMousePointer(MousePointer::Hourglass);
        form.Load();
    }
    frmDemo0 form;
};

// The first opening in a program draws from the start of the unseeded sequence: per item the Variant,
// then the Long, then the String, in key order of adding.
TEST_F(frmDemo0Test, FirstDisplayIsTheSameInEveryRun) {
    // If other tests ran earlier in this process, their loads may already have taken draws. The
    // expected values then would not match, so the test is skipped.
    if (testsInProcess > 1)
        GTEST_SKIP() << "needs a process of its own, as CTest runs it";
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    ASSERT_EQ(form.LV->topLevelItemCount(), 1000);
    vb::RndGenerator rnd;
    // This is the same formula the form is expected to use: a draw r becomes CLng(r*1000+1),
    // computed in float first. For example, r = 0.4996 gives 500.6, which rounds to 501.
    const auto draw = [&rnd] { return vb::CLng(double(rnd.Next() * 1000.0f + 1.0f)); };
    std::map<QString, QStringList> expected;
    for (int n = 1; n <= 1000; ++n) {
        const QString item = QStringLiteral("Variant%1").arg(draw());
        const QString itemLong = QString::number(draw());
        const QString itemString = QStringLiteral("str%1").arg(draw());
        // The map is keyed by the key text because the view lists rows in key order, not in order
        // of adding. The values are stored in view-column order: Variant, String, Long.
        expected[QStringLiteral("String%1").arg(n)] = {item, itemString, itemLong};
    }
    for (int row = 0; row < 1000; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(form.LV, row, 0), QString::number(row + 1));
        const QStringList data = {Cell(form.LV, row, 2), Cell(form.LV, row, 3), Cell(form.LV, row, 4)};
        // The expected values are looked up by the row's own key, so the check holds whatever
        // order the keys sort in.
        EXPECT_EQ(data, expected[Cell(form.LV, row, 1)]);
    }
    const QStringList keys = Column(form.LV, 1);
    // Keys compare as text, so String10, String100 and String1000 come before String101.
    EXPECT_EQ(keys.mid(0, 5), (QStringList{"String1", "String10", "String100", "String1000", "String101"}));
}

TEST_F(frmDemo0Test, LayoutAndCaptions) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vexlane - Class Code Generator Demonstration"));
    EXPECT_EQ(form.Label1->text(),
              QStringLiteral(
                  "Demonstrates storage of Multiple data types in a single Sorted Key List with each item "
                  "using a common UNIQUE string KEY as the Primary Key. \r\nThis particular VXKeyList "
                  "demonstration stores Variant Data, String Data and Long Data Types. You may have any "
                  "number of Data Types in a VXKeyList, VXCollection, VXList or VXQueue based Class "
                  "Object.\r\nThe data in the List Class may be RESORTED using any of the Data Items."));
    const QStringList headers = {"Index", "String Key", "Variant Item", "String Item", "Long Item"};
    // Widths are in twips, converted to pixels the same way the form converts them.
    const int widths[] = {800, 1400, 1400, 1400, 1400};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(form.LV->headerItem()->text(c), headers[c]);
        EXPECT_EQ(form.LV->columnWidth(c), vb::forms::Twips::ToPixelsX(widths[c]));
    }
    EXPECT_EQ(form.Command1[3]->text(), QStringLiteral("By &Long Item"));
    EXPECT_EQ(form.Command1[2]->geometry(), vb::forms::Twips::ToPixels(5280, 2400, 1200, 375));
    EXPECT_EQ(form.LV->geometry(), vb::forms::Twips::ToPixels(480, 3000, 8175, 2535));
    widgettest::SaveShot(&form, QStringLiteral("frmDemo0"));
}

TEST_F(frmDemo0Test, EveryDataFieldWithinItsRange) {
    for (int row = 0; row < 1000; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Cell(form.LV, row, 2).startsWith(QStringLiteral("Variant")));
        EXPECT_TRUE(Cell(form.LV, row, 3).startsWith(QStringLiteral("str")));
        // The mid calls strip the 7-character "Variant" and 3-character "str" prefixes, leaving
        // the drawn numbers.
        for (const QString& number :
             {Cell(form.LV, row, 2).mid(7), Cell(form.LV, row, 3).mid(3), Cell(form.LV, row, 4)}) {
            // toInt gives 0 for text that is not a number, which fails the lower bound.
            const int value = number.toInt();
            EXPECT_GE(value, 1);
            EXPECT_LE(value, 1001);
        }
    }
}

// Each sort re-fills the whole view in the list's new order; the index column always reads 1 to 1000.
TEST_F(frmDemo0Test, SortsAndTheKeyOrderComesBack) {
    const QStringList firstKeys = Column(form.LV, 1);
    const QStringList indexes = Column(form.LV, 0);
    // Command1[3] sorts by the Long column.
    QTest::mouseClick(form.Command1[3], Qt::LeftButton);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    const QStringList longs = Column(form.LV, 4);
    // The comparison is numeric; as text, 10 would come before 9.
    for (int row = 1; row < longs.size(); ++row)
        ASSERT_LE(longs[row - 1].toInt(), longs[row].toInt()) << row;
    // The index column is written afresh on each refill, so sorting leaves it as 1..1000.
    EXPECT_EQ(Column(form.LV, 0), indexes);

    const struct {
        int button;
        int column;
    } textSorts[] = {{1, 2}, {2, 3}};
    for (const auto& sort : textSorts) {
        QTest::mouseClick(form.Command1[size_t(sort.button)], Qt::LeftButton);
        const QStringList texts = Column(form.LV, sort.column);
        for (int row = 1; row < texts.size(); ++row)
            ASSERT_LE(texts[row - 1].compare(texts[row]), 0) << sort.button << " row " << row;
        QTest::mouseClick(form.Command1[0], Qt::LeftButton);
        EXPECT_EQ(Column(form.LV, 1), firstKeys);
    }
}

// A new opening builds a new list from the draws that follow.
TEST_F(frmDemo0Test, CloseUnloadsAndAReopeningDrawsAfresh) {
    QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(form.IsLoaded());
    // A second instance in the same process continues the random sequence instead of starting it
    // over.
    frmDemo0 again;
    again.Load();
    ASSERT_EQ(again.LV->topLevelItemCount(), 1000);
    // The keys are the same String1..String1000 in the same text order. The Long values differ
    // because the draws have moved on.
    EXPECT_EQ(Column(again.LV, 1), Column(form.LV, 1));
    EXPECT_NE(Column(again.LV, 4), Column(form.LV, 4));
}

} // namespace
