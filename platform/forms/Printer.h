#pragma once
// The platform's Printer object, measured in millimetres from the top left of an A4 page. What is
// printed is recorded page by page (Pages(), which tests read) and becomes one PDF file in the
// simulated machine's Printer/ place at EndDoc; KillDoc drops the document and writes nothing.
// The drawing and document calls are virtual, so a test can stand in a printer that fails part-way.
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace vb::forms {

struct PrintedItem {
    enum class Kind { Text, Line, Box, Image };
    Kind What = Kind::Text;
    QLineF Line; // Line: the stroke; Box: the diagonal; Text and Image: top left to bottom right
    QString Text;
    QFont Font;
    int32_t DrawWidth = 1;
    QImage Image;
};
using PrintedPage = std::vector<PrintedItem>;

class Printer {
public:
    Printer();
    virtual ~Printer() = default;

    // Millimetres (6) only; another scale mode raises 380.
    int16_t ScaleMode() const { return 6; }
    void setScaleMode(int16_t ScaleMode);
    double ScaleWidth() const { return 210.0; }
    double ScaleHeight() const { return 297.0; }

    double CurrentX = 0;
    double CurrentY = 0;
    // Line width in device pixels (the printer prints at 600 dots an inch).
    int32_t DrawWidth = 1;

    const QFont& Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    void setFontName(const QString& FontName);
    void setFontSize(double FontSize) { font_.setPointSizeF(FontSize); }

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Prints the text at the current position, then moves to the start (x 0) of the next line.
    virtual void Print(const QString& text = QString());
    // A line, or a box with the two points as opposite corners; both leave the position at (x2, y2).
    virtual void Line(double x1, double y1, double x2, double y2);
    virtual void Box(double x1, double y1, double x2, double y2);
    // An image at the current position, width and height in millimetres.
    void PaintPicture(const QImage& image, double width, double height);
    void NewPage();

    // Writes the document and starts a new one; the PDF's path, or empty when nothing was printed.
    virtual QString EndDoc();
    virtual void KillDoc();

    const std::vector<PrintedPage>& Pages() const { return pages_; }

private:
    void reset();

    QFont font_;
    std::vector<PrintedPage> pages_;
};

// The process's one printer.
Printer& ThePrinter();

// The form's image, also of a hidden form, as a document of its own; the PDF's path.
QString PrintForm(QWidget* form);

} // namespace vb::forms
