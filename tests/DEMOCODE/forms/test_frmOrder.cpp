/*
 * Tests of the order form: the layout of its 21 rows, the check that every required row holds
 * text, and printing with its retry and cancel paths. SetUp replaces the form's static print
 * function with a fake, and TearDown removes it. The fake counts calls, runs whilePrinting against
 * the form, and takes its result from the printing queue. Message boxes and their queued answers
 * go through the base fixture's boxes recorder, so the tests need no dialog.
 */
#include "DEMOCODE/forms/frmOrder.h"

#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"

#include "DemoTest.h"

#include <QFile>
#include <QTest>

namespace {

using vb::RoundHalfEven;
using vb::forms::ControlRef;

constexpr int32_t kGrey = 0xC0C0C0;
constexpr int32_t kWhite = 0xFFFFFF;

// Rows 5 to 14 and 17 to 19 must hold text, 13 rows in all; rows 0 to 4, 15, 16 and 20 may stay
// empty.
bool Required(int n) {
    return (n >= 5 && n <= 14) || (n >= 17 && n <= 19);
}

class frmOrderTest : public demotest::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        ASSERT_TRUE(order.LoadReporting());
        // An empty result counts as a failed print and any other result as success, so an empty
        // queue means every print succeeds.
        frmOrder::SetPrintForm([this](QWidget* form) {
            ++prints;
            if (whilePrinting)
                whilePrinting(*form);
            bool ok = true;
            if (!printing.empty()) {
                ok = printing.front();
                printing.pop_front();
            }
            return ok ? QStringLiteral("printed.pdf") : QString();
        });
    }
    void TearDown() override {
        // The fake captures this, so it must be cleared before the fixture is destroyed, or a
        // later form would call into a dead fixture.
        frmOrder::SetPrintForm(nullptr);
        DemoTest::TearDown();
    }

    void FillRequired() {
        // Each row gets its own text, "entry n", so a test can tell which row was cleared.
        for (int n = 0; n <= frmOrder::mLastIndex; ++n)
            if (Required(n))
                order.EditLabel1[size_t(n)].Let(QStringLiteral("Text"),
                                                vb::Variant(QStringLiteral("entry %1").arg(n)));
    }

    // Position and tab order are read from the row's extender, not from the row control itself.
    ControlRef Row(int i) const { return order.EditLabel1[size_t(i)].Extender(); }

    frmOrder order;
    int prints = 0;
    std::deque<bool> printing; // the outcome of each print, then success
    std::function<void(QWidget&)> whilePrinting;
};

// Row 20 stays hidden, and the two buttons follow the rows as tab stops 21 and 22.
TEST_F(frmOrderTest, TwentyOneRowsInTabOrder) {
    ASSERT_EQ(order.EditLabel1.size(), 21u);
    for (int i = 0; i <= 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).TabIndex(), i);
        EXPECT_EQ(Row(i).Name(), QStringLiteral("EditLabel1"));
        EXPECT_EQ(Row(i).Visible(), i != 20);
    }
    EXPECT_EQ(ControlRef(order.Command1[0]).TabIndex(), 21);
    EXPECT_EQ(ControlRef(order.Command1[1]).TabIndex(), 22);
    EXPECT_EQ(order.EditLabel1[5].Caption(), QStringLiteral("&First Name:"));
    EXPECT_EQ(order.EditLabel1[19].Caption(), QStringLiteral("&Exp.Date:"));
    EXPECT_TRUE(order.Option1[0]->Value());
    // Command1[1] is the default button, which is why Enter prints in PrintingPreparesAndRestores.
    EXPECT_TRUE(order.Command1[1]->isDefault());
    EXPECT_EQ(order.EditLabel2[0].Caption().count(QStringLiteral("\r\n")), 1);
}

// Rows take nine tenths of the inside width behind a margin of one twentieth; the second row of a
// pair shares the first one's top and ends at the right edge.
TEST_F(frmOrderTest, RowsShareLinesAndKeepTheMargins) {
    // The expected values are rounded half to even and compared within one pixel; for example, a
    // ScaleWidth of 6000 gives W = 5400 and X = 300.
    const double W = RoundHalfEven(order.ScaleWidth() * 9 / 10);
    const double X = RoundHalfEven(order.ScaleWidth() / 20);
    const double pixel = vb::forms::Twips::TwipsPerPixelX();
    for (int i : {0, 1, 5, 8, 10, 12, 14, 18})
        EXPECT_NEAR(Row(i).Left(), X, pixel) << i;
    // Rows 8 and 9, 10 and 11, 12 and 13, and 18 and 19 form pairs on one line.
    for (int i : {9, 11, 13, 19}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).Top(), Row(i - 1).Top());
        EXPECT_NEAR(Row(i).Left() + Row(i).Width(), W + X, pixel);
    }
    for (int i : {1, 5, 8, 10, 14, 17, 18})
        EXPECT_GT(Row(i).Top(), Row(i - 1).Top()) << i;
    const ControlRef orderLine = order.EditLabel2[0].Extender();
    EXPECT_EQ(orderLine.Top(), Row(15).Top());
    EXPECT_NEAR(orderLine.Left(), Row(15).Left() + Row(15).Width(), pixel);
    EXPECT_GT(ControlRef(order.Frame2).Top(), orderLine.Top() + orderLine.Height());
    EXPECT_NEAR(ControlRef(order.Option1[1]).Left(), ControlRef(order.Frame2).Width() / 3, pixel);
    // Lines above rows 4, 15 and 20, below the order line, and below the last row, hidden as it is.
    ASSERT_EQ(order.Lines().size(), 5u);
    // The last line sits five pixels below the bottom of row 20, even though that row is hidden.
    EXPECT_EQ(order.Lines().back(), RoundHalfEven(Row(20).Top() + Row(20).Height() + 5 * pixel));
    order.show();
    widgettest::SaveShot(&order, QStringLiteral("frmOrder"));
}

// Only the rows take part in the check, in the order of the form's controls; the order line never.
TEST_F(frmOrderTest, EveryRequiredRowMustBeFilled) {
    // Each pass refills every required row and then empties only the one under test, so a clear
    // from an earlier pass does not carry over.
    for (int missing = 0; missing <= frmOrder::mLastIndex; ++missing) {
        if (!Required(missing))
            continue;
        SCOPED_TRACE(missing);
        FillRequired();
        order.EditLabel1[size_t(missing)].Let(QStringLiteral("Text"), vb::Variant(QString()));
        boxes->clear();
        QTest::mouseClick(order.Command1[1], Qt::LeftButton);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("Data must be entered in all boxes provided"));
        EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbOKOnly);
        EXPECT_EQ(prints, 0);
        EXPECT_TRUE(order.IsLoaded()) << "the form stays open";
        EXPECT_EQ(order.EditLabel1[5].Get(QStringLiteral("Text")).toString(),
                  missing == 5 ? QString() : "entry 5");
    }
}

// Everything turns white while the form is printed hidden; afterwards the grey comes back, the
// buttons show again, the order line hides, and the form unloads.
TEST_F(frmOrderTest, PrintingPreparesAndRestores) {
    FillRequired();
    order.show();
    // The checks run inside the print call, while the form is hidden and white; the checks after
    // keyClick then see the restored state.
    whilePrinting = [this](QWidget& form) {
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(order.BackColor(), kWhite);
        EXPECT_TRUE(order.Command1[0]->isHidden());
        EXPECT_TRUE(order.EditLabel2[0].Extender().Visible());
        EXPECT_EQ(order.EditLabel1[7].Get(QStringLiteral("BackColor")).toLong(), kWhite);
        EXPECT_EQ(ControlRef(order.Option1[2]).BackColor(), kWhite);
    };
    QTest::keyClick(&order, Qt::Key_Return);
    EXPECT_EQ(prints, 1) << "Enter prints";
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_FALSE(order.IsLoaded());
    EXPECT_EQ(order.BackColor(), kGrey);
    EXPECT_FALSE(order.Command1[0]->isHidden());
    EXPECT_FALSE(order.Command1[1]->isHidden());
    EXPECT_FALSE(order.EditLabel2[0].Extender().Visible());
    EXPECT_EQ(order.EditLabel1[7].Get(QStringLiteral("BackColor")).toLong(), kGrey);
}

TEST_F(frmOrderTest, APrinterFailingOnceThenRetry) {
    FillRequired();
    // The first print fails and the queued Retry answer prints again. The queue is then empty, so
    // the second print succeeds: two prints and a single box.
    printing = {false};
    boxes->QueueAnswer(vb::vbRetry);
    QTest::mouseClick(order.Command1[1], Qt::LeftButton);
    EXPECT_EQ(prints, 2);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].Prompt, QStringLiteral("The Order Form cound not be printed"));
    EXPECT_EQ(boxes->shown()[0].Buttons, vb::vbRetryCancel);
    EXPECT_FALSE(order.IsLoaded());
}

TEST_F(frmOrderTest, CancelGoesOnWithRestoring) {
    FillRequired();
    // One failed print followed by Cancel still restores the colours and the buttons and unloads
    // the form.
    printing = {false};
    boxes->QueueAnswer(vb::vbCancel);
    QTest::mouseClick(order.Command1[1], Qt::LeftButton);
    EXPECT_EQ(prints, 1);
    EXPECT_FALSE(order.IsLoaded()) << "the form closes whether printing was cancelled";
    EXPECT_EQ(order.BackColor(), kGrey);
    EXPECT_FALSE(order.Command1[1]->isHidden());
    EXPECT_FALSE(order.EditLabel2[0].Extender().Visible());
}

TEST_F(frmOrderTest, ThePrinterGetsOnePageOfTheForm) {
    FillRequired();
    // Without the fake, the form goes to the machine's printer folder as a PDF.
    frmOrder::SetPrintForm(nullptr);
    QTest::mouseClick(order.Command1[1], Qt::LeftButton);
    EXPECT_TRUE(boxes->shown().empty());
    const QStringList pdfs = QDir(machine.path() + "/Printer").entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString path = machine.path() + "/Printer/" + pdfs[0];
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" also matches inside "/Type /Pages", so the Pages count is subtracted to leave
    // the number of pages.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
}

TEST_F(frmOrderTest, CloseUnloadsWithoutAnyCheck) {
    // Command1[0] closes the form without checking rows and without printing.
    QTest::mouseClick(order.Command1[0], Qt::LeftButton);
    EXPECT_FALSE(order.IsLoaded());
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(prints, 0);
}

// Keys as the display sends them, the chord carrying its letter with Alt held: a row's access key
// takes the focus to that row's box wherever the focus is, and types nothing.
TEST_F(frmOrderTest, ARowsAccessKeyMovesTheFocusToItsBox) {
    // Each entry names the box that holds the focus, the Alt chord, the text the key carries, and
    // the box expected to take the focus; Alt+S from row 6 stays on row 6.
    const struct {
        int from;
        Qt::Key key;
        const char* text;
        int to;
    } rows[] = {
        {6, Qt::Key_S, "s", 6},  {6, Qt::Key_T, "t", 9},  {9, Qt::Key_F, "f", 5},
        {5, Qt::Key_X, "x", 13}, {13, Qt::Key_E, "e", 19}, {19, Qt::Key_D, "d", 11},
    };
    order.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&order));
    const auto box = [this](int i) { return order.EditLabel1[size_t(i)].Control()->focusProxy(); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        box(row.from)->setFocus();
        QTest::sendKeyEvent(QTest::Click, box(row.from), row.key, QString::fromLatin1(row.text),
                            Qt::AltModifier);
        EXPECT_TRUE(box(row.to)->hasFocus());
        // Typing X into the focused box later shows that focus really moved there and that the
        // chord's own letter was not typed.
        QTest::keyClick(QApplication::focusWidget(), 'X');
    }
    for (int i : {5, 6, 9, 11, 13, 19}) {
        SCOPED_TRACE(i);
        // Each box should hold one X for each entry that targets it, and nothing else.
        EXPECT_EQ(order.EditLabel1[size_t(i)].Get(QStringLiteral("Text")).toString(),
                  QString(std::count_if(std::begin(rows), std::end(rows), [i](const auto& row) { return row.to == i; }),
                          QLatin1Char('X')));
    }
    // An access key that finds its row gives no beep.
    EXPECT_EQ(beeps, 0);
    widgettest::SaveShot(&order, QStringLiteral("frmOrderAccessKeys"));
}

} // namespace
