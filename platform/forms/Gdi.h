#pragma once
// The window manager's and graphics interface's drawing calls that user controls make on their device
// context, over a Qt image: rectangles in pixels with exclusive right and bottom edges, text with
// mnemonics, the classic three-dimensional edges and metrics of a font.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace vb::forms {

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const RECT&) const = default;
};

struct TEXTMETRIC {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
};

inline constexpr uint32_t DT_LEFT = 0;
inline constexpr uint32_t DT_CENTER = 1;
inline constexpr uint32_t DT_RIGHT = 2;
inline constexpr uint32_t DT_WORDBREAK = 16;
inline constexpr uint32_t DT_CALCRECT = 1024;

inline constexpr uint32_t BDR_RAISEDOUTER = 1;
inline constexpr uint32_t BDR_SUNKENOUTER = 2;
inline constexpr uint32_t BDR_RAISEDINNER = 4;
inline constexpr uint32_t BDR_SUNKENINNER = 8;
inline constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;

inline constexpr uint32_t BF_LEFT = 1;
inline constexpr uint32_t BF_TOP = 2;
inline constexpr uint32_t BF_RIGHT = 4;
inline constexpr uint32_t BF_BOTTOM = 8;

// The colours of raised and sunken edges, one fixed set whatever the palette, as edges looked when
// these controls were drawn.
struct Classic3DColors {
    static QColor Highlight() { return QColor(255, 255, 255); }
    static QColor Light() { return QColor(223, 223, 223); }
    static QColor Shadow() { return QColor(128, 128, 128); }
    static QColor DarkShadow() { return QColor(0, 0, 0); }
};

// What a device context holds: the surface it draws on, the window shown from that surface, and the
// objects selected into it. No brush draws rectangles hollow; no text background draws text
// transparently.
struct DeviceContext {
    QImage* Surface = nullptr;
    QPointer<QWidget> Window;
    QFont Font;
    QColor TextColor = Qt::black;
    std::optional<QColor> TextBackground;
    QColor Pen = Qt::black;
    int32_t PenWidth = 1;
    std::optional<QColor> Brush;
};

// Text in a rectangle by format (DT_*): "&" underlines the next character, "&&" is one ampersand, a
// line break (CR LF, CR or LF) starts a line; DT_WORDBREAK also breaks between words that pass the
// rectangle's right edge. DT_CALCRECT draws nothing and sets the rectangle's right and bottom to
// what the text needs. Drawn text is clipped to the rectangle. Returns the height of the text.
int32_t DrawText(DeviceContext& dc, const QString& text, int32_t count, RECT& rect, uint32_t format);

// The edges (BDR_* or EDGE_*) on the sides (BF_*) of the rectangle, outer edge on its border.
bool DrawEdge(DeviceContext& dc, const RECT& rect, uint32_t edge, uint32_t flags);

// The rectangle's outline in the pen, filled with the brush, right and bottom edges excluded.
bool Rectangle(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

// The metrics of the context's font, and those of a window's own font (what the context the window
// manager hands out for the window measures).
TEXTMETRIC GetTextMetrics(const DeviceContext& dc);
TEXTMETRIC GetTextMetrics(const QWidget* hWnd);

// The font as a device context draws and measures it: without smoothing, and at the font's own
// whole-pixel advances, so that a line drawn as one run keeps its letters at even steps and as wide
// as it was measured.
QFont DeviceFont(const QFont& font);

RECT GetClientRect(const QWidget* hWnd);
// Grows the rectangle by dx on the left and right and dy at the top and bottom (negative shrinks).
void InflateRect(RECT& rect, int32_t dx, int32_t dy);

} // namespace vb::forms
