/*
 * Renders EditLabel and Glyphtag controls into their Image() and checks pixels. The checks cover
 * frame borders, the background a three-dimensional frame forces, the disabled caption colour,
 * caption alignment within its area, the underlined mnemonic, and Freeze, which keeps the image
 * while layout carries on. The fixture's label is 320 by 75 pixels, with a text box 300 twips high
 * and the caption on the left in the first 100 pixels. Gallery saves a screenshot of many
 * combinations for a person to look at instead of checking pixels.
 */
#include "LabelTest.h"

#include "platform/forms/Gdi.h"

#include <QFontMetrics>
#include <set>

namespace {

using namespace labeltest;
using C = vb::forms::Classic3DColors;

class LabelDrawingTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        label = NewControl<EditLabel>();
        label->setTxtHeight(300);
        label->setLblPosition(zelPosEnum::zelPosLeft);
    }
    QColor at(int x, int y) const { return Pixel(*label, x, y); }
    // The colours drawn inside a rectangle of the image.
    std::set<QRgb> coloursIn(const QRect& area) const {
        std::set<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                colours.insert(label->Image().pixel(x, y));
        return colours;
    }
    // Returns the bounding box of every pixel in the area that differs from the background colour.
    // When nothing is drawn it is empty, since a default QRect is null and |= with it yields the
    // other rectangle.
    QRect inkOf(const QRect& area, QRgb background) const {
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (label->Image().pixel(x, y) != background)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

    std::unique_ptr<EditLabel> label;
};

TEST_F(LabelDrawingTest, AFlatBorderIsAOnePixelOutline) {
    // In the default frame setting, a one-pixel black outline surrounds the text box, which starts
    // at LblWidth / 15 + 1 = 101 pixels. So (100, 26) lies on the outline, and (306, 47) is
    // already background just past the outline's right side at 305.
    EXPECT_EQ(at(100, 26), QColor(Qt::black));
    EXPECT_EQ(at(305, 47), QColor(Qt::black));
    EXPECT_EQ(at(306, 47), Colour(0xC0C0C0));
    // A flat frame also outlines the whole control, from (0, 0) to the last pixel at (319, 74),
    // with background just inside.
    label->setFrmAppearance(zelAppearance::zelFlat);
    EXPECT_EQ(at(0, 0), QColor(Qt::black));
    EXPECT_EQ(at(319, 74), QColor(Qt::black));
    EXPECT_EQ(at(1, 1), Colour(0xC0C0C0));
}

TEST_F(LabelDrawingTest, ThreeDimensionalBordersAndTheirBackground) {
    const struct {
        zelAppearance appearance;
        QColor outer, inner, innerBottom, outerBottom;
    } rows[] = {
        {zelAppearance::zel3d, C::Light(), C::Highlight(), C::Shadow(), C::DarkShadow()},
        {zelAppearance::zelInsert, C::Shadow(), C::DarkShadow(), C::Light(), C::Highlight()},
        {zelAppearance::zelEtched, C::Shadow(), C::Highlight(), C::Shadow(), C::Highlight()},
        {zelAppearance::zelRaised, C::Light(), C::Highlight(), C::Shadow(), C::DarkShadow()},
    };
    // Each row gives the colours of the two outer columns at x 0 and 1 and of the two at the right
    // edge, x 318 and 319, all on row 40.
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.appearance));
        // White is set before each frame, so the check below shows the frame replacing it with
        // grey. The frame is reset to none at the end of each row.
        label->setBackColor(0xFFFFFF);
        label->setFrmAppearance(row.appearance);
        EXPECT_EQ(label->BackColor(), 0xC0C0C0) << "a 3-D frame makes the background grey for good";
        EXPECT_EQ(at(0, 40), row.outer);
        EXPECT_EQ(at(1, 40), row.inner);
        EXPECT_EQ(at(318, 40), row.innerBottom);
        EXPECT_EQ(at(319, 40), row.outerBottom);
        label->setFrmAppearance(zelAppearance::zelnone);
    }
    // A flat frame leaves a chosen background colour as it is.
    label->setBackColor(0xFFFFFF);
    label->setFrmAppearance(zelAppearance::zelFlat);
    EXPECT_EQ(label->BackColor(), 0xFFFFFF);
}

TEST_F(LabelDrawingTest, ADisabledCaptionIsDrawnOnlyInColorDisabled) {
    label->setForeColor(0x000000);
    label->setColorDisabled(0x0000FF);
    label->setEnabled(false);
    // Only the background grey and ColorDisabled appear in the caption area. ForeColor still reads
    // 0, and the text box is disabled as well.
    const std::set<QRgb> colours = coloursIn(QRect(0, 0, 100, 75));
    EXPECT_EQ(colours, (std::set<QRgb>{Colour(0xC0C0C0).rgb(), Colour(0x0000FF).rgb()}));
    EXPECT_EQ(label->ForeColor(), 0);
    EXPECT_FALSE(label->Ctrl->isEnabled());
}

TEST_F(LabelDrawingTest, AlignmentPlacesTheCaptionInItsArea) {
    const QRgb grey = Colour(0xC0C0C0).rgb();
    const QRect area(0, 0, 100, 75);
    // The caption is inset 3 pixels from the edges of its 100 by 75 area. Right-bottom ink ends
    // between columns 94 and 96 and starts below the middle row.
    label->setLblAlignment(zelAlignEnum::zelRightBottom);
    QRect ink = inkOf(area, grey);
    EXPECT_LE(ink.right(), 100 - 3 - 1);
    EXPECT_GE(ink.right(), 100 - 3 - 3);
    EXPECT_GT(ink.top(), 75 / 2);

    label->setLblAlignment(zelAlignEnum::zelLeftTop);
    ink = inkOf(area, grey);
    EXPECT_LT(ink.left(), 3);
    EXPECT_LT(ink.top(), 75 / 4);

    // Centred ink lies within a few pixels of the area's centre at (50, 37).
    label->setLblAlignment(zelAlignEnum::zelCenterCenter);
    ink = inkOf(area, grey);
    EXPECT_NEAR(ink.center().x(), 50, 3);
    EXPECT_NEAR(ink.center().y(), 37, 4);
}

TEST_F(LabelDrawingTest, TheMnemonicIsUnderlined) {
    label->setLblAlignment(zelAlignEnum::zelLeftTop);
    const QRgb grey = Colour(0xC0C0C0).rgb();
    label->setCaption(QStringLiteral("Name"));
    // The same caption is drawn first without and then with an ampersand. The ampersand adds a
    // lower row of ink, and that last row reaches no further right than the width of N, so only
    // the mnemonic is underlined.
    const QRect plain = inkOf(QRect(0, 0, 100, 75), grey);
    label->setCaption(QStringLiteral("&Name"));
    const QRect underlined = inkOf(QRect(0, 0, 100, 75), grey);
    EXPECT_GT(underlined.bottom(), plain.bottom());
    const int n = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("N"));
    const QRect line = inkOf(QRect(0, underlined.bottom(), 100, 1), grey);
    EXPECT_LE(line.right(), n);
}

TEST_F(LabelDrawingTest, FreezeArrangesButKeepsTheImage) {
    label->setFreeze(true);
    const QImage before = label->Image().copy();
    // While frozen, a wider caption and new text leave the image untouched, yet the box still
    // moves to 2000 / 15 + 1 = 134 pixels.
    label->setLblWidth(2000);
    label->setCaption(QStringLiteral("Changed"));
    EXPECT_EQ(label->Image(), before);
    EXPECT_EQ(label->Ctrl->x(), 2000 / 15 + 1) << "the box moved all the same";
    // A box hidden during Freeze stays hidden through Refresh.
    label->Ctrl->hide();
    label->Refresh();
    EXPECT_TRUE(label->Ctrl->isHidden()) << "nor is the box shown again";
    Notifications told(*label);
    // Unfreezing notifies only Freeze, redraws the image and shows the box again.
    label->setFreeze(false);
    EXPECT_EQ(told.names, QStringList{"Freeze"});
    EXPECT_NE(label->Image(), before);
    EXPECT_FALSE(label->Ctrl->isHidden());
}

// For review: every frame border by every caption position, and the nine alignments.
TEST_F(LabelDrawingTest, Gallery) {
    QWidget gallery;
    // The gallery has five columns 210 pixels apart, and six frame rows plus three alignment rows
    // 70 pixels apart. Each cell is 200 by 60 with a 10-pixel margin, giving 1060 by 650 pixels in
    // all.
    gallery.resize(5 * 210 + 10, 6 * 70 + 3 * 70 + 20);
    QPalette palette = gallery.palette();
    palette.setColor(QPalette::Window, Qt::white);
    gallery.setPalette(palette);
    gallery.setAutoFillBackground(true);
    for (int appearance = 0; appearance <= 5; ++appearance) {
        for (int position = 0; position <= 4; ++position) {
            auto* cell = new EditLabel(&gallery);
            cell->InitNew();
            // Extender().Move takes twips, so the pixel positions are multiplied by 15.
            cell->Extender().Move((10 + position * 210) * 15, (10 + appearance * 70) * 15, 200 * 15, 60 * 15);
            cell->setFrmAppearance(zelAppearance(appearance));
            // The text box appearance cycles modulo six, so the five cells in a row each show a
            // different one.
            cell->setTxtAppearance(zelAppearance((appearance + position) % 6));
            cell->setLblPosition(zelPosEnum(position));
            cell->setLblWidth(900);
            cell->setTxtWidth(1200);
            cell->setCaption(QStringLiteral("&Frame %1").arg(appearance));
            cell->setTxtText(QStringLiteral("Position %1").arg(position));
            cell->Refresh();
        }
    }
    // Nine Glyphtags with a hidden control of zero width act as framed labels. They form a three
    // by three grid starting at y 440, below the six frame rows.
    for (int alignment = 0; alignment <= 8; ++alignment) {
        auto* cell = new Glyphtag(&gallery);
        cell->InitNew();
        cell->Extender().Move((10 + (alignment % 3) * 210) * 15, (440 + (alignment / 3) * 70) * 15, 200 * 15,
                              60 * 15);
        cell->setFrmAppearance(zelAppearance::zelEtched);
        cell->setCtrlVisible(false);
        cell->setCtrlWidth(0);
        cell->setLblPosition(zelPosEnum::zelPosLeft);
        cell->setLblWidth(3000);
        cell->setLblAlignment(zelAlignEnum(alignment));
        cell->setCaption(QStringLiteral("Alignment %1").arg(alignment));
    }
    // The disabled and word-wrapped samples fill the space to the right of the alignment grid,
    // from x 640.
    auto* disabled = new EditLabel(&gallery);
    disabled->InitNew();
    disabled->Extender().Move(640 * 15, 440 * 15, 400 * 15, 60 * 15);
    disabled->setFrmAppearance(zelAppearance::zelInsert);
    disabled->setColorDisabled(0x808080);
    disabled->setCaption(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    disabled->Refresh();
    auto* wrapped = new Glyphtag(&gallery);
    wrapped->InitNew();
    wrapped->Extender().Move(640 * 15, 510 * 15, 400 * 15, 130 * 15);
    wrapped->setFrmAppearance(zelAppearance::zel3d);
    wrapped->setCtrlVisible(false);
    wrapped->setCtrlWidth(0);
    wrapped->setLblPosition(zelPosEnum::zelPosLeft);
    wrapped->setLblWidth(6000);
    wrapped->setWordWrap(true);
    wrapped->setLblAlignment(zelAlignEnum::zelCenterCenter);
    wrapped->setCaption(QStringLiteral("A Glyphtag with nothing inside is a framed label: its caption breaks "
                                       "between words where it meets the right edge, and stands centred."));
    gallery.show();
    // SaveShot returns the path of the saved image, and that file must exist.
    const QString path = widgettest::SaveShot(&gallery, QStringLiteral("LabelGallery"));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
