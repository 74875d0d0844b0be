/*
 * Records what is printed as items on pages, each placed in millimetres, and turns the pages into
 * an A4 PDF only at EndDoc. Print, Line, Box and PaintPicture append to the last page and move or
 * keep CurrentX and CurrentY; NewPage opens another page. reset, after EndDoc or KillDoc, brings
 * back one empty page, the origin and the standard font. writePdf converts each item's millimetres
 * to dots at 600 an inch and paints the items in order, one PDF page per recorded page. PrintForm
 * skips the recorded document and writes the form's image as a file of its own.
 */
#include "platform/forms/Printer.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/VBError.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace vb::forms {

namespace {

// Both the PDF's resolution and the measuring device use this, so a width measured here matches
// what is painted.
constexpr int kDotsPerInch = 600;
constexpr double kMillimetresPerInch = 25.4;

// At 600 dots an inch, 600 dots give 25.4 mm, and 1 mm gives about 23.6 dots.
double toMillimetres(double dots) {
    return dots * kMillimetresPerInch / kDotsPerInch;
}
double toDots(double millimetres) {
    return millimetres * kDotsPerInch / kMillimetresPerInch;
}

// Text is measured on a device of the printer's resolution, so widths agree with the PDF.
QFontMetricsF metricsOf(const QFont& font) {
    // Built once, on first use; the 1x1 image only carries the resolution: 600 * 1000 / 25.4 =
    // 23622.04, kept as 23622 dots a metre.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(kDotsPerInch * 1000 / kMillimetresPerInch);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return QFontMetricsF(font, &device);
}

// Numbers files from 1 with four digits (Document-0001.pdf) and takes the first name not yet
// taken, so an existing document is not written over; the folder is made if it is missing.
QString nextDocumentPath() {
    const QString folder = vb::Machine::Path(QStringLiteral("Printer"));
    QDir().mkpath(folder);
    for (int n = 1;; ++n) {
        const QString path = folder + QStringLiteral("/Document-%1.pdf").arg(n, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(path))
            return path;
    }
}

QPointF dots(const QPointF& millimetres) {
    return {toDots(millimetres.x()), toDots(millimetres.y())};
}

void paintItem(QPainter& painter, const PrintedItem& item) {
    // The item's corners are in millimetres and become dots here; the pen width is DrawWidth in
    // device dots.
    const QRectF area(dots(item.Line.p1()), dots(item.Line.p2()));
    painter.setPen(QPen(Qt::black, item.DrawWidth));
    switch (item.What) {
    case PrintedItem::Kind::Text:
        painter.setFont(item.Font);
        // drawText places text by its baseline, so the ascent measured on the printer itself is
        // added to put the text's top at the item's top.
        painter.drawText(area.topLeft() + QPointF(0, QFontMetricsF(item.Font, painter.device()).ascent()),
                         item.Text);
        break;
    case PrintedItem::Kind::Line:
        // The rectangle is not normalized, so its top left and bottom right are still p1 and p2
        // and the stroke runs between them as given.
        painter.drawLine(QLineF(area.topLeft(), area.bottomRight()));
        break;
    case PrintedItem::Kind::Box:
        // Corners given in any order, e.g. (10,10) to (5,5), still give the rectangle from 5 to
        // 10.
        painter.drawRect(area.normalized());
        break;
    case PrintedItem::Kind::Image:
        painter.drawImage(area, item.Image);
        break;
    }
}

QString writePdf(const std::vector<PrintedPage>& pages) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kDotsPerInch);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // No margins, so millimetre (0,0) is the sheet's corner.
    printer.setFullPage(true);
    const QString path = nextDocumentPath();
    printer.setOutputFileName(path);
    QPainter painter;
    // If the file cannot be opened, nothing is painted and the empty path comes back, as for an
    // empty document.
    if (!painter.begin(&printer))
        return QString();
    for (size_t i = 0; i < pages.size(); ++i) {
        // The painter starts on the first page; newPage is called only between pages.
        if (i > 0)
            printer.newPage();
        for (const PrintedItem& item : pages[i])
            paintItem(painter, item);
    }
    painter.end();
    return path;
}

} // namespace

Printer::Printer() {
    reset();
}

void Printer::reset() {
    // Exactly one empty page, so pages_.back() in the drawing calls always has a page to append
    // to.
    pages_.assign(1, PrintedPage());
    CurrentX = 0;
    CurrentY = 0;
    font_ = ToQFont(vb::StdFont());
}

void Printer::setScaleMode(int16_t ScaleMode) {
    // Setting 6 is accepted and changes nothing.
    if (ScaleMode != 6)
        throw vb::Error(380, QStringLiteral("ScaleMode"), QStringLiteral("Invalid property value"));
}

void Printer::setFontName(const QString& FontName) {
    InstallFontSubstitutions();
    font_.setFamily(FontName);
}

double Printer::TextWidth(const QString& text) const {
    return toMillimetres(metricsOf(font_).horizontalAdvance(text));
}

double Printer::TextHeight(const QString&) const {
    return toMillimetres(metricsOf(font_).height());
}

void Printer::Print(const QString& text) {
    const double width = TextWidth(text);
    // The height is taken even for empty text, so Print() with no text still moves down one line
    // of the current font.
    const double height = TextHeight(text);
    if (!text.isEmpty()) {
        pages_.back().push_back({PrintedItem::Kind::Text,
                                 QLineF(CurrentX, CurrentY, CurrentX + width, CurrentY + height), text, font_,
                                 DrawWidth, QImage()});
    }
    CurrentX = 0;
    CurrentY += height;
}

void Printer::Line(double x1, double y1, double x2, double y2) {
    pages_.back().push_back(
        {PrintedItem::Kind::Line, QLineF(x1, y1, x2, y2), QString(), font_, DrawWidth, QImage()});
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::Box(double x1, double y1, double x2, double y2) {
    pages_.back().push_back(
        {PrintedItem::Kind::Box, QLineF(x1, y1, x2, y2), QString(), font_, DrawWidth, QImage()});
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::PaintPicture(const QImage& image, double width, double height) {
    // Unlike Print, the position is left where it was.
    pages_.back().push_back({PrintedItem::Kind::Image,
                             QLineF(CurrentX, CurrentY, CurrentX + width, CurrentY + height), QString(),
                             font_, DrawWidth, image});
}

void Printer::NewPage() {
    pages_.push_back(PrintedPage());
    CurrentX = 0;
    CurrentY = 0;
}

QString Printer::EndDoc() {
    // Only a single empty page counts as empty; several pages, even empty ones, are written.
    const bool empty = pages_.size() == 1 && pages_.front().empty();
    const QString path = empty ? QString() : writePdf(pages_);
    // The document is reset whether or not the PDF could be written.
    reset();
    return path;
}

void Printer::KillDoc() {
    reset();
}

Printer& ThePrinter() {
    static Printer printer;
    return printer;
}

QString PrintForm(QWidget* form) {
    form->ensurePolished();
    const QImage image = form->grab().toImage();
    // A screen pixel is a fixed number of twips; 1440 twips make an inch.
    const double width = Twips::FromPixelsX(image.width()) / 1440.0 * kMillimetresPerInch;
    const double height = Twips::FromPixelsY(image.height()) / 1440.0 * kMillimetresPerInch;
    // At the page's top left; the font is not used for an image.
    PrintedItem item{PrintedItem::Kind::Image, QLineF(0, 0, width, height), QString(), QFont(), 1, image};
    // Goes past pages_, so a document being built by ThePrinter stays as it was.
    return writePdf({PrintedPage{item}});
}

} // namespace vb::forms
