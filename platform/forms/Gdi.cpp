/*
 * Draws text, edges and rectangles onto a device context's image and reports font metrics.
 * DrawText splits the text into paragraphs at line breaks and turns mnemonic marks into underlined
 * positions. It can wrap each paragraph into lines by measured width, then draws each line one
 * font height below the last, aligned in the rectangle. Lines point into the paragraph vector, so
 * that vector must outlive them. Each call that paints uses a fresh QPainter, ends it, then asks
 * the context's Window to update.
 */
#include "platform/forms/Gdi.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace vb::forms {

namespace {

// One paragraph of a text (up to a line break) as it shows: mnemonic marks taken out, and the
// positions of the characters they underline.
struct Paragraph {
    QString text;
    std::vector<qsizetype> underlined;
};

// A line as drawn: a piece of a paragraph.
struct Line {
    const Paragraph* paragraph;
    qsizetype start;
    qsizetype length;
};

// "&x" keeps x and records its index; "&&" keeps one "&" unmarked; a lone "&" at the end is
// dropped. Example: "&File" gives "File" with index 0 underlined, and "A&&B" gives "A&B" with
// none.
Paragraph withoutMnemonics(QStringView raw) {
    Paragraph paragraph;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('&')) {
            paragraph.text.append(raw[i]);
            continue;
        }
        if (++i == raw.size())
            break;
        if (raw[i] != QLatin1Char('&'))
            paragraph.underlined.push_back(paragraph.text.size());
        paragraph.text.append(raw[i]);
    }
    return paragraph;
}

std::vector<Paragraph> paragraphsOf(const QString& text) {
    std::vector<Paragraph> paragraphs;
    qsizetype start = 0;
    // i runs one past the end so the last segment is flushed like any other; CR LF counts as one
    // break.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        paragraphs.push_back(withoutMnemonics(QStringView(text).mid(start, i - start)));
        if (i + 1 < text.size() && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A break at the very end starts no further line.
    if (paragraphs.size() > 1 && paragraphs.back().text.isEmpty() && text.size() > 0 &&
        (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))))
        paragraphs.pop_back();
    // Empty text would otherwise leave one empty paragraph and so one line of height; here it
    // leaves none, and DrawText returns 0. Example: "a\r\nb\n" yields "a", "b" and an empty
    // trailing paragraph, which the check above drops.
    if (text.isEmpty())
        paragraphs.clear();
    return paragraphs;
}

int32_t widthOf(const QFontMetrics& metrics, const Line& line) {
    return metrics.horizontalAdvance(line.paragraph->text.mid(line.start, line.length));
}

// Breaks a paragraph between words so that each line fits the width; a word wider than the width
// stands on a line of its own.
void wrap(const Paragraph& paragraph, const QFontMetrics& metrics, int32_t width, std::vector<Line>& lines) {
    const QString& text = paragraph.text;
    qsizetype start = 0;
    do {
        qsizetype end = start;
        // fits holds the end of the longest run of whole words that measured within the width, or
        // -1 while none has.
        qsizetype fits = -1;
        while (true) {
            while (end < text.size() && text[end] != QLatin1Char(' '))
                ++end;
            if (metrics.horizontalAdvance(text.mid(start, end - start)) > width)
                break;
            fits = end;
            if (end == text.size())
                break;
            ++end;
        }
        // Even the first word is too wide, so it takes a line of its own, ending where the word
        // ends.
        if (fits < 0)
            fits = end;
        lines.push_back({&paragraph, start, fits - start});
        start = fits;
        // Spaces at a break start neither line. Example: if "ab cd" fits and "ab cd ef" does not,
        // the lines are "ab cd" and "ef".
        while (start < text.size() && text[start] == QLatin1Char(' '))
            ++start;
    } while (start < text.size());
}

std::vector<Line> linesOf(const std::vector<Paragraph>& paragraphs, const QFontMetrics& metrics,
                          int32_t width, bool wordBreak) {
    std::vector<Line> lines;
    for (const Paragraph& paragraph : paragraphs) {
        // An empty paragraph still takes one line, so blank lines keep their height.
        if (wordBreak && !paragraph.text.isEmpty())
            wrap(paragraph, metrics, width, lines);
        else
            lines.push_back({&paragraph, 0, paragraph.text.size()});
    }
    return lines;
}

void drawLine(QPainter& painter, const QFontMetrics& metrics, const DeviceContext& dc, const Line& line,
              int32_t x, int32_t y) {
    const QString piece = line.paragraph->text.mid(line.start, line.length);
    const int32_t width = metrics.horizontalAdvance(piece);
    if (dc.TextBackground)
        painter.fillRect(QRect(x, y, width, metrics.height()), *dc.TextBackground);
    painter.drawText(x, y + metrics.ascent(), piece);
    for (qsizetype at : line.paragraph->underlined) {
        // Underlined indices are in paragraph coordinates; only those inside this line are drawn,
        // shifted by line.start.
        if (at < line.start || at >= line.start + line.length)
            continue;
        const int32_t from = x + metrics.horizontalAdvance(piece.left(at - line.start));
        const int32_t charWidth = metrics.horizontalAdvance(piece.mid(at - line.start, 1));
        // The mark sits underlinePos below the baseline, as wide as the character and at least one
        // pixel high, in the text colour.
        painter.fillRect(QRect(from, y + metrics.ascent() + metrics.underlinePos(), charWidth,
                               std::max(1, metrics.lineWidth())),
                         dc.TextColor);
    }
}

void drawn(const DeviceContext& dc) {
    // Window is a QPointer, so a destroyed window reads as null and is skipped; update() schedules
    // a repaint that shows the surface.
    if (dc.Window)
        dc.Window->update();
}

struct EdgeColours {
    QColor topLeft;
    QColor bottomRight;
};

void drawBorder(QPainter& painter, const RECT& r, int32_t inset, const EdgeColours& colours, uint32_t flags) {
    const int32_t l = r.left + inset;
    const int32_t t = r.top + inset;
    // Right and bottom are exclusive, hence the -1; inset 1 draws the inner edge one pixel inside.
    // Example: {0,0,10,10} with inset 1 covers pixels 1 to 8.
    const int32_t right = r.right - 1 - inset;
    const int32_t bottom = r.bottom - 1 - inset;
    if (right < l || bottom < t)
        return;
    // Bottom and right are painted after left and top, so the top-right and bottom-left corner
    // pixels take the bottom-right colour.
    if (flags & BF_LEFT)
        painter.fillRect(QRect(QPoint(l, t), QPoint(l, bottom)), colours.topLeft);
    if (flags & BF_TOP)
        painter.fillRect(QRect(QPoint(l, t), QPoint(right, t)), colours.topLeft);
    if (flags & BF_BOTTOM)
        painter.fillRect(QRect(QPoint(l, bottom), QPoint(right, bottom)), colours.bottomRight);
    if (flags & BF_RIGHT)
        painter.fillRect(QRect(QPoint(right, t), QPoint(right, bottom)), colours.bottomRight);
}

TEXTMETRIC metricsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.height(), metrics.ascent(), metrics.descent(), metrics.averageCharWidth(),
            metrics.maxWidth()};
}

} // namespace

// Text without smoothing, so a probe finds the text colour itself; fractional advances of a lightly
// hinted font would put each letter of a run on its own rounded pixel, at uneven steps.
QFont DeviceFont(const QFont& font) {
    QFont result = font;
    result.setStyleStrategy(QFont::NoAntialias);
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

int32_t DrawText(DeviceContext& dc, const QString& text, int32_t count, RECT& rect, uint32_t format) {
    const QFont font = DeviceFont(dc.Font);
    const QFontMetrics metrics(font);
    // A negative count takes the whole text; otherwise only its first count characters are used.
    const std::vector<Paragraph> paragraphs = paragraphsOf(count < 0 ? text : text.left(count));
    const std::vector<Line> lines =
        linesOf(paragraphs, metrics, rect.right - rect.left, (format & DT_WORDBREAK) != 0);
    const int32_t lineHeight = metrics.height();
    const int32_t height = lineHeight * int32_t(lines.size());
    if (format & DT_CALCRECT) {
        int32_t widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, widthOf(metrics, line));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    if (!dc.Surface || lines.empty())
        return height;
    QPainter painter(dc.Surface);
    painter.setClipRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    painter.setFont(font);
    painter.setPen(dc.TextColor);
    int32_t y = rect.top;
    for (const Line& line : lines) {
        const int32_t width = widthOf(metrics, line);
        int32_t x = rect.left;
        // Example: a 41-pixel line in a 100-pixel rectangle starts 29 pixels in when centred
        // (integer halving) and 59 pixels in when right-aligned.
        if (format & DT_CENTER)
            x = rect.left + (rect.right - rect.left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - width;
        drawLine(painter, metrics, dc, line, x, y);
        y += lineHeight;
    }
    painter.end();
    drawn(dc);
    return height;
}

bool DrawEdge(DeviceContext& dc, const RECT& rect, uint32_t edge, uint32_t flags) {
    if (!dc.Surface)
        return false;
    using C = Classic3DColors;
    QPainter painter(dc.Surface);
    // Raised wins when both outer bits are set, and likewise for the inner edge; EDGE_ETCHED pairs
    // a sunken outer edge with a raised inner one.
    if (edge & BDR_RAISEDOUTER)
        drawBorder(painter, rect, 0, {C::Light(), C::DarkShadow()}, flags);
    else if (edge & BDR_SUNKENOUTER)
        drawBorder(painter, rect, 0, {C::Shadow(), C::Highlight()}, flags);
    if (edge & BDR_RAISEDINNER)
        drawBorder(painter, rect, 1, {C::Highlight(), C::Shadow()}, flags);
    else if (edge & BDR_SUNKENINNER)
        drawBorder(painter, rect, 1, {C::DarkShadow(), C::Light()}, flags);
    painter.end();
    drawn(dc);
    return true;
}

bool Rectangle(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!dc.Surface)
        return false;
    if (right - left < 1 || bottom - top < 1)
        return true;
    QPainter painter(dc.Surface);
    if (dc.Brush)
        painter.fillRect(QRect(left, top, right - left, bottom - top), *dc.Brush);
    QPen pen(dc.Pen);
    pen.setWidth(dc.PenWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel QPainter outline spans width+1 pixels, so shrinking by one keeps it on left to
    // right-1. Example: 0 to 10 outlines pixels 0 to 9.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    painter.end();
    drawn(dc);
    return true;
}

TEXTMETRIC GetTextMetrics(const DeviceContext& dc) {
    return metricsOf(dc.Font);
}

TEXTMETRIC GetTextMetrics(const QWidget* hWnd) {
    return metricsOf(hWnd->font());
}

RECT GetClientRect(const QWidget* hWnd) {
    return {0, 0, hWnd->width(), hWnd->height()};
}

// Example: {10,10,20,20} with -2, -2 becomes {12,12,18,18}.
void InflateRect(RECT& rect, int32_t dx, int32_t dy) {
    rect.left -= dx;
    rect.top -= dy;
    rect.right += dx;
    rect.bottom += dy;
}

} // namespace vb::forms
