/*
 * Tests the GDI-style drawing helpers on an image: the fixture points a DeviceContext at a white
 * 120 by 60 QImage with a form font and black text, each test calls DrawText, DrawEdge, Rectangle
 * or the metric helpers, then checks the returned rectangles and pixels. Expected sizes come from
 * QFontMetrics on the same font, so the checks hold whatever the font's exact pixel sizes.
 */
#include "platform/forms/Gdi.h"

#include "platform/forms/Fonts.h"
#include "tests/support/WidgetTest.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace {

using namespace vb::forms;

class GdiTest : public ::testing::Test {
protected:
    GdiTest() : image(120, 60, QImage::Format_RGB32) {
        image.fill(Qt::white);
        dc.Surface = &image;
        // As a user control's font, so that widths agree with what is drawn.
        dc.Font = DeviceFont(FormFont(QStringLiteral("MS Sans Serif"), 8.25));
        dc.TextColor = Qt::black;
    }
    int lineHeight() const { return QFontMetrics(dc.Font).height(); }
    int advance(const QString& text) const { return QFontMetrics(dc.Font).horizontalAdvance(text); }
    // True if any pixel in row y, from column from up to but not including to, is not white.
    bool inkInRow(int y, int from, int to) const {
        for (int x = from; x < to; ++x)
            if (image.pixelColor(x, y) != Qt::white)
                return true;
        return false;
    }

    QImage image;
    DeviceContext dc;
};

TEST_F(GdiTest, MeasuringTakesMnemonicsAndLineBreaksAsTheyShow) {
    struct Case {
        QString text;
        QString shown;
        int lines;
    };
    // An ampersand marks the next letter and is not shown, && shows one, a trailing & vanishes;
    // CRLF starts a line, the width is that of the widest line, a trailing CRLF adds no line, and
    // empty text measures zero lines.
    const Case cases[] = {
        {QStringLiteral("&Name"), QStringLiteral("Name"), 1},
        {QStringLiteral("A&&B"), QStringLiteral("A&B"), 1},
        {QStringLiteral("Name&"), QStringLiteral("Name"), 1},
        {QStringLiteral("One\r\nit"), QStringLiteral("One"), 2},
        {QStringLiteral("One\r\n"), QStringLiteral("One"), 1},
        {QString(), QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Only left and top matter here: measuring sets right and bottom to left and top plus the
        // text's size, and returns the height as well.
        RECT rect{5, 7, 6, 8};
        const int32_t height = DrawText(dc, c.text, -1, rect, DT_CALCRECT);
        EXPECT_EQ(rect.right - rect.left, advance(c.shown));
        EXPECT_EQ(rect.bottom - rect.top, c.lines * lineHeight());
        EXPECT_EQ(height, c.lines * lineHeight());
    }
    EXPECT_TRUE(image.pixelColor(5, 7) == Qt::white) << "measuring draws nothing";
}

TEST_F(GdiTest, WordBreakKeepsLinesWithinTheWidthAndALongWordWhole) {
    const int word = advance(QStringLiteral("aaa"));
    // The width holds one word and its space exactly, so each of the three words takes a line of
    // its own and the right edge pulls back to one word's width.
    RECT rect{0, 0, word + advance(QStringLiteral(" ")), 0};
    DrawText(dc, QStringLiteral("aaa aaa aaa"), -1, rect, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(rect.bottom, 3 * lineHeight());
    EXPECT_EQ(rect.right, word);
    RECT narrow{0, 0, 2, 0};
    // At 2 pixels no word fits, but words are not split: each gets its own line and the width
    // grows to the wider of the two.
    DrawText(dc, QStringLiteral("wide word"), -1, narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.right, std::max(advance(QStringLiteral("wide")), advance(QStringLiteral("word"))));
    EXPECT_EQ(narrow.bottom, 2 * lineHeight());
}

TEST_F(GdiTest, TheMnemonicIsUnderlinedAndTextStaysInItsRectangle) {
    RECT rect{10, 10, 110, 50};
    DrawText(dc, QStringLiteral("&Name"), -1, rect, DT_LEFT);
    const QFontMetrics metrics(dc.Font);
    // The underline row lies the font's underline position below the baseline, which is ascent
    // pixels below the top at 10.
    const int underline = 10 + metrics.ascent() + metrics.underlinePos();
    const int n = advance(QStringLiteral("N"));
    EXPECT_TRUE(inkInRow(underline, 10, 10 + n));
    // The check starts one pixel past N, leaving slack for the underline's end; the rest of Name
    // has no ink on that row.
    EXPECT_FALSE(inkInRow(underline, 10 + n + 1, 10 + advance(QStringLiteral("Name"))));

    image.fill(Qt::white);
    RECT right{10, 10, 60, 10 + lineHeight()};
    DrawText(dc, QStringLiteral("Right"), -1, right, DT_RIGHT);
    int leftmost = image.width();
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_LT(rightmost, 60);
    // Right-aligned text ends within three pixels of the rectangle's right edge at 60 and never
    // crosses it.
    EXPECT_GE(rightmost, 57);
    EXPECT_GE(leftmost, 60 - advance(QStringLiteral("Right")));
}

// A run of one letter stands at one even step, at every size the label controls use: a caption is
// laid out at the font's own whole-pixel advances, so no letter drifts from its neighbours
// ("Vexl ane").
TEST_F(GdiTest, TextIsDrawnAtEvenSteps) {
    for (const double points : {8.25, 9.75, 12.0}) {
        SCOPED_TRACE(points);
        QImage wide(400, 60, QImage::Format_RGB32);
        wide.fill(Qt::white);
        DeviceContext run = dc;
        run.Surface = &wide;
        run.Font = FormFont(QStringLiteral("MS Sans Serif"), points);
        RECT rect{0, 0, 400, 60};
        DrawText(run, QStringLiteral("llllllllllllllll"), -1, rect, DT_LEFT);
        std::vector<int> starts;
        bool inkBefore = false;
        // Records the first column of each run of inked columns; sixteen letters must give sixteen
        // runs, one per letter.
        for (int x = 0; x < wide.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < wide.height() && !ink; ++y)
                ink = wide.pixelColor(x, y) != Qt::white;
            if (ink && !inkBefore)
                starts.push_back(x);
            inkBefore = ink;
        }
        ASSERT_EQ(starts.size(), 16u);
        std::vector<int> steps;
        for (size_t i = 1; i < starts.size(); ++i)
            steps.push_back(starts[i] - starts[i - 1]);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), steps.front()), long(steps.size()))
            << ::testing::PrintToString(steps);
    }
}

TEST_F(GdiTest, EdgesInTheClassicColours) {
    struct Case {
        uint32_t edge;
        QColor outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
    };
    using C = Classic3DColors;
    const Case cases[] = {
        {EDGE_RAISED, C::Light(), C::Highlight(), C::Shadow(), C::DarkShadow()},
        {EDGE_SUNKEN, C::Shadow(), C::DarkShadow(), C::Light(), C::Highlight()},
        {EDGE_ETCHED, C::Shadow(), C::Highlight(), C::Shadow(), C::Highlight()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // A blue background tells untouched pixels apart from any edge colour.
        image.fill(Qt::blue);
        const RECT rect{10, 10, 50, 40};
        DrawEdge(dc, rect, c.edge, BF_LEFT | BF_TOP);
        DrawEdge(dc, rect, c.edge, BF_RIGHT | BF_BOTTOM);
        // Right and bottom are exclusive: the outer lines are column 10, row 10, column 49 and row
        // 39, the inner ones one pixel further in, such as row 11 and column 48.
        EXPECT_EQ(image.pixelColor(10, 20), c.outerTopLeft);
        EXPECT_EQ(image.pixelColor(20, 11), c.innerTopLeft);
        EXPECT_EQ(image.pixelColor(48, 20), c.innerBottomRight);
        EXPECT_EQ(image.pixelColor(20, 39), c.outerBottomRight);
        EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::blue)) << "the right edge is outside";
        EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::blue)) << "the inside is left alone";
    }
}

TEST_F(GdiTest, RectangleOutlinesInThePenAndFillsWithTheBrush) {
    dc.Pen = Qt::red;
    dc.Brush = QColor(0xC0, 0xC0, 0xC0);
    Rectangle(dc, 10, 10, 50, 40);
    // The outline covers columns 10 to 49 and rows 10 to 39, so column 50 stays white.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(49, 39), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 25), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::white));
    // With no brush the interior is left unpainted.
    dc.Brush.reset();
    image.fill(Qt::white);
    Rectangle(dc, 10, 10, 50, 40);
    EXPECT_EQ(image.pixelColor(30, 25), QColor(Qt::white));
}

TEST_F(GdiTest, MetricsOfAWindowAreThoseOfItsOwnFont) {
    QWidget window;
    window.setFont(FormFont(QStringLiteral("Arial"), 24));
    const TEXTMETRIC metrics = GetTextMetrics(&window);
    EXPECT_EQ(metrics.tmHeight, QFontMetrics(window.font()).height());
    // The 24-point window font gives a taller line than the device context's 8.25-point font.
    EXPECT_GT(metrics.tmHeight, GetTextMetrics(dc).tmHeight);
    window.resize(70, 30);
    EXPECT_EQ(GetClientRect(&window), (RECT{0, 0, 70, 30}));
    RECT rect{0, 0, 70, 30};
    // Negative amounts shrink the rectangle on every side.
    InflateRect(rect, -3, -2);
    EXPECT_EQ(rect, (RECT{3, 2, 67, 28}));
}

} // namespace
