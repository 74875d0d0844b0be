/*
 * Checks the About box in three ways: ShowAboutBox from a control, the box's own fields, and
 * printing its order form. RecordingPrinter logs each Print, Line, Box, EndDoc and KillDoc it is
 * sent before passing the call on to the real printer. It can also throw when asked for a box
 * right after a chosen line. A good print ends the document, leaves one single-page PDF and closes
 * the box. A failure kills the document, leaves no file and keeps the box open.
 */
#include "LabelTest.h"

#include "labels/frmAbout.h"
#include "platform/forms/Help.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

using namespace labeltest;

// The printer the order form is printed on, with every call written down; it can be told to fail
// when asked for the box of a given line.
class RecordingPrinter : public vb::forms::Printer {
public:
    // Print records the current point as a zero-length line. Line and Box record their two
    // corners.
    struct Call {
        QString what;
        QString text;
        QLineF at;
    };
    std::vector<Call> calls;
    QString failBoxAfter;

    void Print(const QString& text) override {
        calls.push_back({QStringLiteral("Print"), text, QLineF(CurrentX, CurrentY, CurrentX, CurrentY)});
        Printer::Print(text);
    }
    void Line(double x1, double y1, double x2, double y2) override {
        calls.push_back({QStringLiteral("Line"), QString(), QLineF(x1, y1, x2, y2)});
        Printer::Line(x1, y1, x2, y2);
    }
    void Box(double x1, double y1, double x2, double y2) override {
        // Throws before the box is recorded or drawn, so the log ends at the line that failed. An
        // empty failBoxAfter never throws.
        if (!failBoxAfter.isEmpty() && lastText() == failBoxAfter)
            throw vb::Error(482, QStringLiteral("Printer"), QStringLiteral("Printer error"));
        calls.push_back({QStringLiteral("Box"), QString(), QLineF(x1, y1, x2, y2)});
        Printer::Box(x1, y1, x2, y2);
    }
    QString EndDoc() override {
        calls.push_back({QStringLiteral("EndDoc"), QString(), QLineF()});
        return Printer::EndDoc();
    }
    void KillDoc() override {
        calls.push_back({QStringLiteral("KillDoc"), QString(), QLineF()});
        Printer::KillDoc();
    }

    QString lastText() const {
        // Searches from the newest call back, so the most recent printed text wins.
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->what == QLatin1String("Print"))
                return call->text;
        return QString();
    }
    // Where line i of the form was printed, and the box drawn after it.
    QPointF printed(int i) const { return find(i, 0).p1(); }
    QLineF boxAfter(int i) const { return find(i, 1); }
    int count(const char* what) const {
        return int(std::count_if(calls.begin(), calls.end(),
                                 [what](const Call& call) { return call.what == QLatin1String(what); }));
    }

private:
    // Finds the first Print of the form's line and returns the entry offset calls after it, so
    // offset 1 is whatever call came next. A line never printed gives a null QLineF, and an offset
    // past the end makes at() throw.
    QLineF find(int line, int offset) const {
        const QString text = frmAbout::OrderFormLines().at(line);
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].what == QLatin1String("Print") && calls[i].text == text)
                return calls.at(i + offset).at;
        return QLineF();
    }
};

class frmAboutTest : public widgettest::MachineTest {
protected:
    QStringList documents() const {
        // Lists the PDF files the print left in the Printer folder under machine.path().
        return QDir(machine.path() + QStringLiteral("/Printer"))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
};

TEST_F(frmAboutTest, EachCallShowsANewModalBoxOwnedByTheControlAndEscapeClosesIt) {
    auto label = NewControl<EditLabel>();
    vb::forms::ClearHelpCalls();
    std::vector<QPointer<QWidget>> shown;
    for (int call = 0; call < 2; ++call) {
        // Fires once ShowAboutBox's modal loop is running, reads the box that is showing, then
        // closes it with Escape so the call can return.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            shown.emplace_back(box);
            // A missing box is still recorded as null, so the count below stays 2.
            if (!box)
                return;
            EXPECT_EQ(box->parentWidget(), label.get());
            EXPECT_EQ(box->windowTitle(), QStringLiteral("About Glyphtag  (Private Control Version)"));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        label->ShowAboutBox();
    }
    ASSERT_EQ(shown.size(), 2u);
    // A null QPointer means the box was destroyed, not just hidden, after Escape.
    EXPECT_TRUE(shown[0].isNull()) << "dropped when the call returned";
    EXPECT_TRUE(shown[1].isNull());
    const auto& help = vb::forms::HelpCalls();
    ASSERT_FALSE(help.empty());
    // The last help call quits the control's help file.
    EXPECT_EQ(help.back().Command, vb::forms::HELP_QUIT);
    EXPECT_TRUE(help.back().HelpFile.endsWith(QStringLiteral("/GLYPHTAG.HLP")));
}

TEST_F(frmAboutTest, TitleAndVersionForReview) {
    frmAbout box;
    box.open();
    EXPECT_EQ(box.lblTitle->text(), box.windowTitle());
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_TRUE(box.cmdOK->isDefault());
    EXPECT_EQ(box.picIcon->size(), QSize(32, 32));
    widgettest::SaveShot(&box, QStringLiteral("frmAbout"));
    box.cmdOK->click();
    EXPECT_FALSE(box.isVisible());
}

TEST_F(frmAboutTest, TheOrderFormOnOnePage) {
    RecordingPrinter printer;
    frmAbout box(nullptr, printer);
    box.open();
    box.cmdOrderForm->click();
    EXPECT_FALSE(box.isVisible()) << "the box closes once the page is sent";
    EXPECT_EQ(printer.count("EndDoc"), 1);
    EXPECT_EQ(printer.count("KillDoc"), 0);
    // 29 lines are printed, and each must appear in the log.
    EXPECT_EQ(printer.count("Print"), 29);

    for (int card : {20, 21, 22}) {
        SCOPED_TRACE(card);
        EXPECT_LT(printer.boxAfter(card).x2(), printer.printed(card).x()) << "the tick box left of its text";
        EXPECT_DOUBLE_EQ(printer.printed(card).y(), printer.printed(20).y());
    }
    EXPECT_LT(printer.boxAfter(17).x2(), printer.printed(17).x());
    EXPECT_DOUBLE_EQ(printer.printed(24).y(), printer.printed(23).y());
    EXPECT_NEAR(printer.boxAfter(23).x2(), printer.printed(24).x(), 0.5);
    EXPECT_GT(printer.printed(25).y(), printer.printed(24).y());
    for (int i = 1; i < 17; ++i)
        EXPECT_GT(printer.printed(i).y(), printer.printed(i - 1).y()) << i;

    const QStringList pdfs = documents();
    ASSERT_EQ(pdfs.size(), 1);
    QFile pdf(machine.path() + QStringLiteral("/Printer/") + pdfs.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(pdf.readAll());
    // Counts "/Type /Page" not followed by "s", which skips the "/Pages" tree, so the PDF holds
    // exactly one page.
    EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
}

TEST_F(frmAboutTest, APrintErrorAbortsTheJobAndTheBoxStaysOpen) {
    RecordingPrinter printer;
    printer.failBoxAfter = frmAbout::OrderFormLines().at(10);
    frmAbout box(nullptr, printer);
    box.open();
    box.cmdOrderForm->click();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(printer.count("EndDoc"), 0);
    EXPECT_EQ(printer.count("KillDoc"), 1);
    // The failure stops the form: no later line is printed.
    EXPECT_EQ(printer.lastText(), frmAbout::OrderFormLines().at(10)) << "nothing printed after the failure";
    EXPECT_TRUE(documents().isEmpty());
    // After KillDoc the first page holds nothing.
    EXPECT_TRUE(printer.Pages().front().empty());
}

} // namespace
