/*
 * Shows the about box and prints an order form. The dialog is laid out in twips with a painted
 * icon, title and version labels, a description, a disclaimer and two buttons. Loading the form
 * starts the help context and fills in the title and version; unloading stops the help context.
 * The order-form button prints a fixed list of lines through the printer given at construction. It
 * closes the dialog only when printing succeeded; otherwise the error is recorded in Err and the
 * print job is killed.
 */
#include "labels/frmAbout.h"

#include "addin/common/ContextIDs.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

#include <QPainter>

using vb::forms::Twips::Move;

namespace {

// The library's own title, whatever program loads it.
const QString kTitle = QStringLiteral("Glyphtag");

// This is a function-local static, so the help context is built once on first use and shared by
// every about box. Form_Load and Form_Unload both reach it through this function.
ContextIDs& help() {
    static ContextIDs help(QStringLiteral("GLYPHTAG.HLP"), QRect(256, 256, 512, 512));
    return help;
}

// Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double value) {
    return static_cast<int32_t>(vb::RoundHalfEven(value));
}

// A tag with a hole and a string, in the sixteen standard colours.
QPixmap icon() {
    // The icon is drawn on a transparent 32 by 32 image. It is then converted to an 8-bit indexed
    // image with threshold dithering, so colours are not blended by error diffusion.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    painter.setBrush(QColor(255, 255, 0));
    const QPolygon tag({QPoint(3, 12), QPoint(11, 4), QPoint(28, 4), QPoint(28, 20), QPoint(11, 20)});
    painter.drawPolygon(tag);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QPoint(11, 12), 2, 2);
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.drawLine(9, 14, 4, 27);
    painter.setPen(QColor(0, 0, 0));
    painter.drawLine(15, 9, 25, 9);
    painter.drawLine(15, 12, 25, 12);
    painter.drawLine(15, 15, 22, 15);
    painter.end();
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
}

// Labels wrap, align to the top left and always draw in black, whatever palette they would
// otherwise inherit.
QLabel* newLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* owner, vb::forms::Printer& printer)
    : Dialog(owner,
             Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picIcon(new QLabel(this)), lblTitle(newLabel(this, QString())), lblVersion(newLabel(this, QString())),
      lblDescription(
          newLabel(this, QStringLiteral("Glyphtag draws a caption beside a text box of its own, or "
                                        "beside any control placed inside it, within an optional "
                                        "frame border."))),
      lblDisclaimer(newLabel(this, QStringLiteral("This library is provided as it is, without any warranty. "
                                                  "You use it at your own risk."))),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdOrderForm(new QPushButton(QStringLiteral("Fax. Order Form"), this)), printer_(printer) {
    // The size is set in twips and then fixed, so the dialog cannot be resized.
    SetSize(5730, 3555);
    setFixedSize(size());
    move(vb::forms::Twips::ToPixelsX(2340), vb::forms::Twips::ToPixelsY(1935));
    picIcon->setPixmap(icon());
    Move(picIcon, 240, 240, 540, 540);
    // The icon is fixed to the pixmap's own size, replacing the 540 twips size just given by Move.
    picIcon->setFixedSize(picIcon->pixmap().size());
    lblTitle->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Move(lblTitle, 1050, 240, 3885, 480);
    Move(lblVersion, 1050, 780, 3885, 225);
    Move(lblDescription, 1080, 1200, 3885, 1170);
    Move(lblDisclaimer, 255, 2625, 3870, 825);
    Move(cmdOK, 4245, 2625, 1260, 345);
    Move(cmdOrderForm, 4260, 3075, 1245, 345);
    // OK is both the default and the cancel button.
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdOrderForm, &QPushButton::clicked, this, &frmAbout::cmdOrderForm_Click);
}

frmAbout::~frmAbout() {
    Unload();
}

void frmAbout::Form_Load() {
    help().HelpInit(this);
    // The window title must be set before lblTitle copies it below.
    setWindowTitle(QStringLiteral("About ") + kTitle + QStringLiteral("  (Private Control Version)"));
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(vb::App::Major())
                            .arg(vb::App::Minor())
                            .arg(vb::App::Revision()));
    lblTitle->setText(windowTitle());
}

// The unload's cancel argument is ignored. HelpQuit pairs with the HelpInit called in Form_Load.
void frmAbout::Form_Unload(int16_t&) {
    help().HelpQuit();
}

// The etched separator: a grey line with a white one of two pixels below it.
void frmAbout::paintEvent(QPaintEvent* event) {
    // The base dialog paints first, so the separator lines are drawn over it.
    Dialog::paintEvent(event);
    using namespace vb::forms::Twips;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(ToPixelsX(90), ToPixelsY(2445), ToPixelsX(5654), ToPixelsY(2445));
    painter.setPen(QPen(Qt::white, 2));
    // The white line is one pixel below the 2460-twip row, just under the grey line drawn 15 twips
    // higher.
    painter.drawLine(ToPixelsX(105), ToPixelsY(2460) + 1, ToPixelsX(5654), ToPixelsY(2460) + 1);
}

void frmAbout::cmdOK_Click() {
    // The dialog is hidden before Unload runs.
    hide();
    Unload();
}

void frmAbout::cmdOrderForm_Click() {
    // If printing fails, the dialog stays open and the error remains in Err.
    if (PrintOrderForm())
        cmdOK_Click();
}

const QStringList& frmAbout::OrderFormLines() {
    static const QStringList lines = {
        QStringLiteral("Glyphtag Label Controls - Fax Order Form"),
        QStringLiteral("To order the complete source code of the Glyphtag label controls,"),
        QStringLiteral("fill in this form and send it by fax to the number printed on"),
        QStringLiteral("the price list that came with your copy of the library."),
        QStringLiteral("FROM:"),
        QStringLiteral("First name:"),
        QStringLiteral("Last name:"),
        QStringLiteral("Company:"),
        QStringLiteral("Street address:"),
        QStringLiteral("Town:"),
        QStringLiteral("Region:"),
        QStringLiteral("Postal code:"),
        QStringLiteral("Country:"),
        QStringLiteral("Daytime telephone:"),
        QStringLiteral("Fax:"),
        QStringLiteral("E-mail:"),
        QStringLiteral("ORDER:"),
        QStringLiteral("Glyphtag source code, one developer"),
        QString(),
        QStringLiteral("PAYMENT:"),
        QStringLiteral("Credit card"),
        QStringLiteral("Debit card"),
        QStringLiteral("Charge card"),
        QStringLiteral("Card number:"),
        QStringLiteral("Expires:"),
        QStringLiteral("Signature:"),
        QString(),
        QStringLiteral("The source code is sent by e-mail to the address above"),
        QStringLiteral("once the payment has been accepted."),
        QString(),
        QStringLiteral("Thank you for your order."),
    };
    return lines;
}

// An error from Print is recorded in Err and not rethrown, so one failed line does not stop the
// form, and PrintOrderForm never sees that error.
void frmAbout::DoPrint(const int32_t& nLeft, const int32_t& nTop, const QString& s) {
    printer_.CurrentX = nLeft;
    printer_.CurrentY = nTop;
    try {
        printer_.Print(s);
    } catch (const vb::Error& error) {
        vb::Err().Set(error);
    }
}

// Errors thrown from printLines outside DoPrint, or from EndDoc, are recorded in Err. The job is
// then killed and false is returned.
bool frmAbout::PrintOrderForm() {
    try {
        printLines();
        printer_.EndDoc();
        return true;
    } catch (const vb::Error& error) {
        vb::Err().Set(error);
        printer_.KillDoc();
        return false;
    }
}

void frmAbout::printLines() {
    const QStringList& line = OrderFormLines();
    vb::forms::Printer& p = printer_;
    p.setScaleMode(6);
    p.setFontSize(12);
    p.setFontName(QStringLiteral("Arial"));
    // h is the height of one text line and g half of it, rounded half to even; for h of 5, g is
    // Round(2.5), which is 2.
    const int32_t h = Round(p.TextHeight(QStringLiteral("X")));
    const int32_t g = Round(h / 2.0);
    const double width = p.ScaleWidth();
    const double height = p.ScaleHeight();
    // The border sits a twentieth of the width in from the left and a thirtieth in from the other
    // three sides. For a width of 200, L is 10 and R is Round(193.33), which is 193.
    const int32_t L = Round(width / 20);
    const int32_t R = Round(width - width / 30);
    const int32_t T = Round(height / 30);
    const int32_t B = Round(height - height / 30);
    // The line width is saved and restored around the border, so the boxes and rules below use the
    // printer's own width.
    const int32_t savedWidth = p.DrawWidth;
    p.DrawWidth = 8;
    p.Line(L, T, L, B);
    p.Line(R, T, R, B);
    p.Line(L, T, R, T);
    p.Line(L, B, R, B);
    p.DrawWidth = savedWidth;

    const int32_t x0 = 2 * L;
    const int32_t xF = Round(x0 + p.TextWidth(line[13]) + width / 20);
    const int32_t xE = Round(R - width / 20);
    const double cardEnd = xE - 2.0 * (xE - xF) / 5;
    int32_t y = 2 * T;
    for (int i = 0; i <= 30; ++i) {
        const QString& s = line[i];
        if (i == 0) {
            // x is half of what the frame's width leaves after the title text. A rule is then
            // drawn g below the printed title.
            DoPrint(Round(((R - L) - p.TextWidth(s)) / 2), y, s);
            const int32_t y1 = Round(p.CurrentY + g);
            p.Line(L, y1, R, y1);
        } else if ((i >= 5 && i <= 15) || i == 25) {
            DoPrint(x0, y, s);
            // Each box spans from y down to CurrentY after printing, so it is one text line high.
            p.Box(xF, y, xE, p.CurrentY);
        } else if (i == 17) {
            DoPrint(xF, y, s);
            // The order item is printed at xF with a tick box one to two line heights to its left.
            p.Box(xF - 2 * h, y, xF - h, p.CurrentY);
        } else if (i >= 20 && i <= 22) {
            // The three choices share one line because y is not advanced after 20 and 21. For xF
            // of 60 and R of 193, they start at 60, Round(104.33) = 104 and Round(148.67) = 149.
            const int32_t x = i == 20 ? xF : Round(xF + (i - 20) * (R - xF) / 3.0);
            DoPrint(x, y, s);
            p.Box(x - 2 * h, y, x - h, p.CurrentY);
        } else if (i == 23) {
            DoPrint(x0, y, s);
            // The card number box ends at cardEnd, and y is not advanced, so the expiry date
            // shares this line.
            p.Box(xF, y, cardEnd, p.CurrentY);
        } else if (i == 24) {
            const int32_t x = Round(cardEnd);
            DoPrint(x, y, s);
            // The expiry box starts two X widths past the end of its label.
            p.Box(x + p.TextWidth(QStringLiteral("XX") + s), y, xE, p.CurrentY);
        } else if (i == 26) {
            // The blank line skips five line heights and draws a rule across the frame. y is then
            // set g below that rule.
            y = Round(y + 5.0 * h);
            p.Line(L, y, R, y);
            y = Round(y + double(g));
        } else if (i != 18) {
            DoPrint(x0, y, s);
        }
        // y moves below the printed line except after 20 and 21, whose row continues, after 23,
        // which Expires shares, and after 26, which set y itself.
        if (i != 20 && i != 21 && i != 23 && i != 26)
            y = Round(p.CurrentY + g);
    }
}
