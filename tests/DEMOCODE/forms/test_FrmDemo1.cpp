/*
 * Checks the FrmDemo1 form under DemoTest's scripted machine. The fixture loads the form with a
 * fake clock that advances 0.25 at every reading and with the hourglass pointer already set. The
 * tests then click the form's buttons and read back its list view, cell by cell. They cover the
 * table Load builds, how the item count is clamped, how timings and the sub-total are formatted,
 * how a second run first clears its own column, and how the real program clock moves.
 */
#include "DEMOCODE/forms/FrmDemo1.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"

#include "DemoTest.h"

#include <QTest>

namespace {

using demotest::Cell;
using vb::forms::CurrentMousePointer;
using vb::forms::MousePointer;

class FrmDemo1Test : public demotest::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Every reading a quarter second on: each phase takes 0.25 s.
        form.SetClock([this] { return reading += 0.25f; });
        // Set before Load, so that the first test can see Load put the pointer back to Default.
        vb::forms::SetMousePointer(MousePointer::Hourglass);
        form.Load();
    }

    // The result column of a button, as shown.
    std::vector<QString> Column(int column) const {
        // One entry per row of LV, which holds 14 rows after Load.
        std::vector<QString> cells;
        for (int row = 0; row < form.LV->topLevelItemCount(); ++row)
            cells.push_back(Cell(form.LV, row, column));
        return cells;
    }

    // Starts at 0, so the first clock reading is 0.25.
    float reading = 0;
    FrmDemo1 form;
};

TEST_F(FrmDemo1Test, LoadMakesTheTableAndPutsThePointerBack) {
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vexlane - Class Code Generator Demonstration"));
    EXPECT_EQ(form.Text1->Text(), QStringLiteral("2000"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Min: 50  .....  Max: 10000 Items"));
    const QStringList headers = {"Description", "VB Collection", "VXKeyList", "VXCollection",
                                 "Rival_CollectionEx"};
    ASSERT_EQ(form.LV->columnCount(), 5);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(form.LV->headerItem()->text(c), headers[c]);
    // The width is given in twips, 2500, and compared once it is converted to pixels.
    EXPECT_EQ(form.LV->columnWidth(0), vb::forms::Twips::ToPixelsX(2500));
    ASSERT_EQ(form.LV->topLevelItemCount(), 14);
    EXPECT_EQ(Cell(form.LV, 4, 0), QStringLiteral("Sub-Total.. Add & Item methods"));
    EXPECT_EQ(Cell(form.LV, 9, 0), QStringLiteral("Remove method (by string)"));
    EXPECT_EQ(Cell(form.LV, 13, 0), QString());
    const std::pair<QPushButton*, const char*> buttons[] = {{form.Command1, "Std VB Collection"},
                                                            {form.Command2, "VXKeyList Code"},
                                                            {form.Command5, "VXCollection Code"},
                                                            {form.Command3, "Rival - Hash Table"}};
    for (const auto& [button, caption] : buttons)
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
}

// The count, read as the platform reads a number from text and rounded half to even, stays within
// 50 and 10000; the box shows the count the run used.
TEST_F(FrmDemo1Test, TheCountIsKeptInItsRange) {
    // Each entry is typed into Text1 and run through Command1. For example, "2000.5" gives 2000
    // and "2001.5" gives 2002 while the box keeps the text as typed, and "-7" is clamped to 50 and
    // the box shows 50. "300 items" is read as its leading 300.
    const struct {
        const char* entry;
        const char* shown;
        int32_t count;
    } cases[] = {
        {"10001", "10000", 10000},  {"abc", "50", 50},
        {"2000.5", "2000.5", 2000}, {"2001.5", "2001.5", 2002},
        {"48.5", "50", 50},         {"1E+20", "10000", 10000},
        {"-7", "50", 50},           {"300 items", "300 items", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        form.Text1->setText(QString::fromUtf8(c.entry));
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        EXPECT_EQ(form.Text1->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(form.ItemCount(), c.count);
    }
}

TEST_F(FrmDemo1Test, TimesFormatsAndTheSubTotal) {
    QTest::mouseClick(form.Command2, Qt::LeftButton);
    const std::vector<QString> keyList = Column(2);
    // With the fixture's clock every timed phase lasts 0.25 and shows as 0.2500. The sub-total of
    // four phases, 1.0, shows as "1.", a whole number with its point and no decimals.
    const std::vector<QString> expected = {"0.2500", "0.2500", "0.2500", "0.2500", "1.", "", "0.2500",
                                           "0.2500", "",       "0.2500", "0.2500", "",   "", ""};
    EXPECT_EQ(keyList, expected);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);

    // The Collection's removals by key are not timed, and the sub-total is the first four phases alone.
    const float steps[] = {0.0f, 0.125f, 0.125f, 0.5f, 0.5f, 0.5f, 0.5f,
                           1.0f, 1.0f,   1.0f,   1.0f, 1.0f, 1.0f, 2.0f};
    size_t next = 0;
    form.SetClock([&] { return steps[next++]; });
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(next, std::size(steps)) << "seven timed phases";
    const std::vector<QString> collection = Column(1);
    EXPECT_EQ(collection[0], QStringLiteral("0.1250"));
    EXPECT_EQ(collection[1], QStringLiteral("0.3750"));
    EXPECT_EQ(collection[2], QStringLiteral("0.0000")) << "a phase within one tick";
    EXPECT_EQ(collection[3], QStringLiteral("0.5000"));
    EXPECT_EQ(collection[4], QStringLiteral("1."));
    EXPECT_EQ(collection[9], QStringLiteral("Not Applicable"));
    EXPECT_EQ(collection[10], QStringLiteral("1.0000"));
    EXPECT_EQ(Column(2), expected) << "other columns stay";
}

TEST_F(FrmDemo1Test, TheSubTotalShowsUpToFiveDecimals) {
    // The pairs give 0.0625 for row 0 and 0.03125 for row 1, shown to four places as 0.0313. The
    // next two phases take 0, so the sub-total is 0.09375 and keeps all five decimals; past the
    // array the clock reads 0.1.
    const float steps[] = {0.0f, 0.0625f, 0.0625f, 0.09375f, 0.09375f, 0.09375f, 0.09375f, 0.09375f};
    size_t next = 0;
    form.SetClock([&] { return next < std::size(steps) ? steps[next++] : 0.1f; });
    QTest::mouseClick(form.Command5, Qt::LeftButton);
    EXPECT_EQ(Cell(form.LV, 0, 3), QStringLiteral("0.0625"));
    EXPECT_EQ(Cell(form.LV, 1, 3), QStringLiteral("0.0313"));
    EXPECT_EQ(Cell(form.LV, 4, 3), QStringLiteral("0.09375"));
}

// A second run clears rows 1 to 11 of its own column before the new results arrive; the table is
// repainted after each result and nothing else runs meanwhile.
TEST_F(FrmDemo1Test, ASecondRunClearsItsOwnColumnFirst) {
    QTest::mouseClick(form.Command3, Qt::LeftButton);
    // Row 11 lies outside the rows a run clears, so this text must survive the second run.
    form.LV->topLevelItem(11)->setText(4, QStringLiteral("kept"));
    std::vector<std::vector<QString>> seen;
    // The column is recorded at each reading, so seen.front() shows it as the run's first timing
    // finds it, after the clearing.
    form.SetClock([&] {
        seen.push_back(Column(4));
        return reading += 0.5f;
    });
    QTest::mouseClick(form.Command3, Qt::LeftButton);
    ASSERT_FALSE(seen.empty());
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(seen.front()[size_t(row)], QString()) << row;
    EXPECT_EQ(seen.front()[11], QStringLiteral("kept"));
    // Each reading is 0.5 past the last, so every timed phase of this run shows 0.5000.
    EXPECT_EQ(Cell(form.LV, 0, 4), QStringLiteral("0.5000"));
    EXPECT_EQ(Cell(form.LV, 11, 4), QStringLiteral("kept"));
    widgettest::SaveShot(&form, QStringLiteral("FrmDemo1_after_runs"));
}

TEST_F(FrmDemo1Test, TheProgramClockNeverRunsBack) {
    // Two reads in a row: the first must not be negative, and the second must not be less than the
    // first.
    const float first = FrmDemo1::ProgramSeconds();
    const float second = FrmDemo1::ProgramSeconds();
    EXPECT_GE(first, 0.0f);
    EXPECT_GE(second, first);
}

} // namespace
