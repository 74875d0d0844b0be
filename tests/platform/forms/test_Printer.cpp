/*
 * Checks a Printer that records drawn items as pages in memory and writes them as one PDF into the
 * Printer folder of the test machine's directory. Drawing calls move CurrentX and CurrentY. EndDoc
 * writes the pages and leaves a single page behind, KillDoc drops what was drawn, and PrintForm
 * renders a widget that was never shown.
 */
#include "platform/forms/Printer.h"

#include "platform/forms/Fonts.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QDir>
#include <QLabel>

namespace {

using namespace vb::forms;

class PrinterTest : public widgettest::MachineTest {
protected:
    // Lists the PDF file names written so far, so each test can tell how many documents appeared.
    QStringList printed() const {
        return QDir(machine.path() + QStringLiteral("/Printer"))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
};

TEST_F(PrinterTest, PrintAndLineMoveTheCurrentPosition) {
    Printer printer;
    printer.setFont(FormFont(QStringLiteral("Arial"), 12));
    // Millimetres are the only scale, so a 12 point font, 12/72 inch or about 4.2 mm, must give a
    // line height between these bounds.
    const double line = printer.TextHeight(QStringLiteral("X"));
    EXPECT_GT(line, 3.0);
    EXPECT_LT(line, 6.0);
    EXPECT_GT(printer.TextWidth(QStringLiteral("WWWW")), printer.TextWidth(QStringLiteral("iiii")));

    printer.CurrentX = 20;
    printer.CurrentY = 30;
    // Print starts at the set position and then moves to the start of the next line: CurrentX goes
    // back to 0 and CurrentY moves down by one text height, to 30 + line.
    printer.Print(QStringLiteral("Thank you"));
    EXPECT_DOUBLE_EQ(printer.CurrentX, 0);
    EXPECT_DOUBLE_EQ(printer.CurrentY, 30 + line);
    printer.DrawWidth = 3;
    // Line leaves the position at its end point, and Box leaves it at its second corner.
    printer.Line(10, 50, 100, 50);
    EXPECT_DOUBLE_EQ(printer.CurrentX, 100);
    EXPECT_DOUBLE_EQ(printer.CurrentY, 50);
    printer.Box(10, 60, 100, 90);
    EXPECT_DOUBLE_EQ(printer.CurrentY, 90);

    // The three calls land on one page as three items in call order: the text at its starting
    // point, the line carrying DrawWidth 3, then the box.
    ASSERT_EQ(printer.Pages().size(), 1u);
    const PrintedPage& page = printer.Pages()[0];
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].What, PrintedItem::Kind::Text);
    EXPECT_EQ(page[0].Line.p1(), QPointF(20, 30));
    EXPECT_EQ(page[1].DrawWidth, 3);
    EXPECT_EQ(page[2].What, PrintedItem::Kind::Box);
}

TEST_F(PrinterTest, MillimetresOnlyAndTheFontByNameAndSize) {
    Printer printer;
    // Mode 6 is accepted and kept, while mode 1 is refused with error 380.
    printer.setScaleMode(6);
    EXPECT_EQ(printer.ScaleMode(), 6);
    try {
        printer.setScaleMode(1);
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 380);
    }
    // Setting the name and the size separately must give the same metrics as a font built with
    // both.
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    Printer reference;
    reference.setFont(FormFont(QStringLiteral("Arial"), 12));
    EXPECT_DOUBLE_EQ(printer.TextHeight(QStringLiteral("X")), reference.TextHeight(QStringLiteral("X")));
}

TEST_F(PrinterTest, EndDocWritesOnePdfAndKillDocNone) {
    Printer printer;
    printer.Print(QStringLiteral("Abandoned"));
    // KillDoc empties the current page, so EndDoc has nothing to write, returns an empty path and
    // creates no file.
    printer.KillDoc();
    EXPECT_TRUE(printer.Pages()[0].empty());
    EXPECT_EQ(printer.EndDoc(), QString());
    EXPECT_TRUE(printed().isEmpty());

    printer.Print(QStringLiteral("Order"));
    printer.NewPage();
    printer.Print(QStringLiteral("Page two"));
    // Two pages still make a single PDF, numbered 0001 as the first document, and afterwards the
    // printer is back to one page.
    const QString path = printer.EndDoc();
    EXPECT_EQ(printed(), QStringList{"Document-0001.pdf"});
    EXPECT_TRUE(path.startsWith(machine.path()));
    EXPECT_EQ(printer.Pages().size(), 1u);
}

TEST_F(PrinterTest, PrintFormOfAHiddenForm) {
    QWidget form;
    form.resize(200, 100);
    auto* label = new QLabel(QStringLiteral("Order form"), &form);
    label->move(10, 10);
    ASSERT_FALSE(form.isVisible());
    // The form was never shown, yet PrintForm renders it and writes a file whose first five bytes
    // are the PDF signature.
    const QString path = PrintForm(&form);
    EXPECT_EQ(printed(), QStringList{"Document-0001.pdf"});
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

} // namespace
