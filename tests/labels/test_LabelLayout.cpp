/*
 * Checks how an edit label's layout engine divides the control into a caption rectangle and a
 * text-box rectangle in pixels, and where the text box widget then sits inside its rectangle. Each
 * test sets properties in twips on the label the fixture builds and reads LabelRect and
 * ControlRect from the engine, with 15 twips to a pixel. It then compares those rectangles and the
 * box widget's geometry with expected values. Further tests cover how setters clamp their values,
 * the EX measuring getters, how Layout sizes the whole control from its arguments, and a Glyphtag
 * resized many times.
 */
#include "LabelTest.h"

#include "platform/forms/TextBox.h"
#include "platform/runtime/Rounding.h"

namespace {

using namespace labeltest;
using vb::forms::RECT;

// A new edit-label control of the design size, 4800 x 1125 twips (320 x 75 pixels), with a text box
// 300 twips high.
class LabelLayoutTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        label = NewControl<EditLabel>();
        // 300 twips is 20 pixels. The control rectangles below are 22 high because ControlRect
        // keeps one pixel on each side around the 20-pixel box.
        label->setTxtHeight(300);
    }
    const LabelClass& engine() const { return label->Engine(); }
    QRect box() const { return label->Ctrl->geometry(); }
    // Measures the caption plus one "X" in twips and truncates it to pixels with int(). The
    // general position expects the caption rectangle to end at exactly this width.
    int captionWidth() const { return int(label->TextWidth(label->Caption() + QStringLiteral("X")) / 15); }

    std::unique_ptr<EditLabel> label;
};

TEST_F(LabelLayoutTest, CaptionOnTheLeftAndTheBoxCentredBesideIt) {
    label->setLblPosition(zelPosEnum::zelPosLeft);
    // The caption takes 100 pixels (1500 twips). The control rectangle spans 100 to 306, which is
    // 206 pixels: the 204-pixel box plus one border pixel on each side.
    EXPECT_EQ(engine().LabelRect(), (RECT{0, 0, 100, 75}));
    EXPECT_EQ(engine().ControlRect(), (RECT{100, 26, 306, 48})) << "(75 - 22) / 2 = 26.5 goes to 26";
    EXPECT_EQ(box(), QRect(101, 27, 204, 20));
    // 204 pixels times 15 is 3060 twips, the stored txtWidth.
    EXPECT_EQ(label->Ctrl->width() * 15, label->txtWidth());

    label->setLblPosition(zelPosEnum::zelPosGeneral);
    // In the general position the caption rectangle shrinks to its text, and the box starts one
    // pixel after it.
    EXPECT_EQ(engine().LabelRect(), (RECT{0, 0, captionWidth(), 75}));
    EXPECT_EQ(box().left(), captionWidth() + 1);
}

TEST_F(LabelLayoutTest, CaptionBelowOnTheRightOrAbove) {
    // Bottom centres the 206-pixel control across 320, so (320 - 206) / 2 = 57, and gives the
    // caption everything below pixel 22. Top mirrors this, with the control starting at 75 - 22 =
    // 53.
    const struct {
        zelPosEnum position;
        RECT label;
        RECT control;
        QRect box;
    } rows[] = {
        {zelPosEnum::zelPosBottom, {0, 22, 320, 75}, {57, 0, 263, 22}, QRect(58, 1, 204, 20)},
        // The border allowance is taken once: the box keeps its 204 pixels.
        {zelPosEnum::zelPosRight, {220, 0, 320, 75}, {12, 26, 218, 48}, QRect(13, 27, 204, 20)},
        {zelPosEnum::zelPosTop, {0, 0, 320, 53}, {57, 53, 263, 75}, QRect(58, 54, 204, 20)},
    };
    for (const auto& row : rows) {
        // Tags each failure with the position's number so the failing row can be told apart.
        SCOPED_TRACE(int(row.position));
        label->setLblPosition(row.position);
        EXPECT_EQ(engine().LabelRect(), row.label);
        EXPECT_EQ(engine().ControlRect(), row.control);
        EXPECT_EQ(box(), row.box);
    }
}

TEST_F(LabelLayoutTest, MarginsCountOnlyWithAFrameBorder) {
    label->setLblPosition(zelPosEnum::zelPosLeft);
    // Calls each margin setter through a member pointer, so all four margins get 150 twips, which
    // is 10 pixels.
    for (auto set :
         {&EditLabel::setFrmLeft, &EditLabel::setFrmTop, &EditLabel::setFrmRight, &EditLabel::setFrmBottom})
        (label.get()->*set)(150);
    // With no frame border the margins are stored but move nothing.
    EXPECT_EQ(engine().LabelRect(), (RECT{0, 0, 100, 75}));
    label->setFrmAppearance(zelAppearance::zelFlat);
    // Once the frame is flat, 10 pixels come off each side: 75 - 10 = 65 at the bottom, and the
    // caption moves to 10..110.
    EXPECT_EQ(engine().LabelRect(), (RECT{10, 10, 110, 65}));
    EXPECT_EQ(engine().ControlRect(), (RECT{110, 26, 310, 48}));
    // The control now ends at 320 - 10 = 310, which leaves 310 - 110 - 2 = 198 pixels for the box.
    EXPECT_EQ(box(), QRect(111, 27, 198, 20));
}

TEST_F(LabelLayoutTest, ABoxWithoutRoomIsParkedBeyondTheRightEdgeKeepingItsSize) {
    label->setLblPosition(zelPosEnum::zelPosLeft);
    label->setFrmAppearance(zelAppearance::zelFlat);
    // 1200 twips is a quarter of the 4800-twip width, the largest margin accepted, so it is 80
    // pixels on each side.
    label->setFrmLeft(1200);
    label->setFrmRight(1200);
    // The size is captured before the caption widens, so the check below shows the box kept its
    // old size.
    const QSize size = label->Ctrl->size();
    // 80 + 160 caption pixels reach 240, which is 320 - 80, so no width is left for the box.
    label->setLblWidth(2400);
    EXPECT_EQ(box(), QRect(QPoint(330, 0), size));
    // The control rectangle collapses to zero width at x 330.
    EXPECT_EQ(engine().ControlRect(), (RECT{330, 0, 330, 75}));
}

TEST_F(LabelLayoutTest, SizesAreClampedToTheControl) {
    const struct {
        const char* what;
        void (EditLabel::*set)(int32_t);
        int32_t (EditLabel::*get)() const;
        int32_t value;
        int32_t stored;
    } rows[] = {
        {"LblWidth above 32000", &EditLabel::setLblWidth, &EditLabel::LblWidth, 40000, 4770},
        {"LblWidth negative", &EditLabel::setLblWidth, &EditLabel::LblWidth, -1, 4770},
        {"FrmLeft beyond a quarter", &EditLabel::setFrmLeft, &EditLabel::FrmLeft, 5000, 1200},
        {"FrmBottom negative", &EditLabel::setFrmBottom, &EditLabel::FrmBottom, -5, 0},
        {"txtWidth above 32000", &EditLabel::setTxtWidth, &EditLabel::txtWidth, 40000, 4770},
        {"txtWidth zero", &EditLabel::setTxtWidth, &EditLabel::txtWidth, 0, 0},
    };
    // Each row sets one value and reads it back. 4770 is 30 twips short of the 4800 width, and a
    // negative label width is stored as that same maximum.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        (label.get()->*row.set)(row.value);
        EXPECT_EQ((label.get()->*row.get)(), row.stored);
    }
    // 1130 twips high: a screen of 10 twips a pixel vertically.
    vb::forms::Twips::SetTwipsPerPixel(15, 10);
    label->Size(4800, 1130);
    label->setFrmTop(300);
    // The default scale is restored before reading, so later tests and rows see 15 twips a pixel
    // again.
    vb::forms::Twips::SetTwipsPerPixel(15, 15);
    EXPECT_EQ(label->FrmTop(), 282) << "1130 / 4 = 282.5 goes to 282";
    // Returns to the design height before the text-height rows.
    label->Size(4800, 1125);
    // The text height limit depends on the box's border: flat 1125 - 30 = 1095, 3d 1125 - 60 =
    // 1065, none the full 1125.
    for (auto [appearance, height] :
         {std::pair{zelAppearance::zelFlat, 1095}, std::pair{zelAppearance::zel3d, 1065},
          std::pair{zelAppearance::zelnone, 1125}}) {
        label->setTxtAppearance(appearance);
        label->setTxtHeight(40000);
        EXPECT_EQ(label->txtHeight(), height);
        // A negative height is stored as the same limit, not as zero.
        label->setTxtHeight(-1);
        EXPECT_EQ(label->txtHeight(), height);
    }
}

TEST_F(LabelLayoutTest, MeasuringGetters) {
    label->setLblPosition(zelPosEnum::zelPosLeft);
    // With the caption on the left, argument 1 yields the 300-twip box height set in SetUp, and 2
    // yields the 1125-twip control height.
    EXPECT_EQ(label->LblHeightEX(1), 300);
    EXPECT_EQ(label->LblHeightEX(2), 1125);
    // Argument 0 measures the default caption "Label" in the current font.
    EXPECT_EQ(label->LblHeightEX(0), label->TextHeight(QStringLiteral("Label")));
    EXPECT_EQ(label->LblWidthEX(2), 1500);
    EXPECT_EQ(label->txtHeightEX(0), 300);
    EXPECT_EQ(label->txtWidthEx(0), label->Ctrl->width() * 15);
    label->setCaption(QString());
    // An empty caption measures 0 rather than a line height.
    EXPECT_EQ(label->LblHeightEX(0), 0);

    auto tag = NewControl<Glyphtag>();
    tag->setCtrlWidth(900);
    tag->setCtrlAppearance(zelAppearance::zelnone);
    EXPECT_EQ(tag->CtrlWidthEx(0), 900);
    tag->setCtrlAppearance(zelAppearance::zel3d);
    // A 3d border takes 60 twips from the 900-twip width: 900 - 60 = 840.
    EXPECT_EQ(tag->CtrlWidthEx(0), 840);
}

TEST_F(LabelLayoutTest, LayoutSizesTheControlFromItsArguments) {
    // Records the names of the notifications the label raises while Layout runs.
    Notifications told(*label);
    // 9000 twips makes the control 600 pixels wide. The 1000-twip caption width is 66.7 pixels,
    // and the box gets what is left: 600 - 67 - 2 = 531 pixels.
    label->Layout(9000, 0, zelPosEnum::zelPosLeft, zelAlignEnum::zelleftcenter, 1000, 0,
                  QStringLiteral("Name"), 9000, 0, QString());
    EXPECT_EQ(label->LblWidth(), 1005) << "1000 twips are 66.7 pixels, rounded to 67";
    EXPECT_EQ(label->width(), 600);
    EXPECT_EQ(label->txtWidth(), (600 - 67 - 2) * 15);

    // A negative text height of -75 is taken as a percentage of the control height (600 twips, 40
    // pixels) less 2 pixels, which is 38.
    label->Layout(0, 600, zelPosEnum::zelPosLeft, zelAlignEnum::zelleftcenter, 1500, 0, QStringLiteral("X"),
                  3000, -75, QString());
    EXPECT_EQ(label->txtHeight(), 420) << "75% of 38 pixels is 28.5, rounded to 28";
    EXPECT_EQ(label->height(), 40);

    // With zero sizes, Layout measures the caption and the text each plus one "X", rounds half to
    // even, and adds two border pixels across and one font line plus two pixels down.
    label->Layout(0, 0, zelPosEnum::zelPosLeft, zelAlignEnum::zelLeftTop, 0, 0, QStringLiteral("Name"), 0, 0,
                  QStringLiteral("Text"));
    const int font = LabelClass::FontHeightOf(label->Ctrl);
    const int lw = int(vb::RoundHalfEven(label->TextWidth(QStringLiteral("NameX")) / 15));
    const int tw = int(vb::RoundHalfEven(label->TextWidth(QStringLiteral("TextX")) / 15));
    EXPECT_EQ(label->width(), lw + tw + 2);
    EXPECT_EQ(label->height(), font + 2);
    EXPECT_EQ(label->LblHeight(), label->height() * 15);
    EXPECT_EQ(label->Caption(), QStringLiteral("Name"));
    EXPECT_EQ(label->Text(), QStringLiteral("Text"));

    EXPECT_EQ(box(), QRect(lw + 1, 1, tw, font)) << "the last Refresh moves the box to its new size";
    label->Layout(0, 0, zelPosEnum::zelPosTop, zelAlignEnum::zelLeftTop, 0, 0, QStringLiteral("&Key"), 0, 0,
                  QString());
    EXPECT_EQ(label->AccessKeys(), QStringLiteral("K")) << "the caption's access key, as the caption shows it";
    EXPECT_EQ(label->LblPosition(), zelPosEnum::zelPosTop);
    // A caption on top stacks the label's own font height on two box font lines and 2 border
    // pixels.
    EXPECT_EQ(label->height(), 2 + 2 * font + LabelClass::FontHeightOf(label.get()));
    told.names.removeAll(QStringLiteral("CtrlText")); // the text box's own changes of text
    EXPECT_TRUE(told.names.isEmpty()) << "Layout notifies nothing";
}

// Room for a negative count of letters is measured in "X"s, but never more than the widest text box
// (32000 twips) holds: a huge count builds no text that long and no control that wide.
TEST_F(LabelLayoutTest, RoomForLettersIsNeverWiderThanTheWidestTextBox) {
    // Measures 22 "X"s in pixels. A count of -20 is expected to give exactly this width, converted
    // back to twips.
    const int32_t twenty = int32_t(vb::RoundHalfEven(label->TextWidth(QString(22, QLatin1Char('X'))) / 15));
    const struct {
        int32_t nTextWidth;
        int32_t txtWidth;
    } cases[] = {{-20, twenty * 15}, {-1000000, 32000 / 15 * 15}, {INT32_MIN, 32000 / 15 * 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTextWidth);
        label->Layout(0, 0, zelPosEnum::zelPosLeft, zelAlignEnum::zelleftcenter, 1500, 0,
                      QStringLiteral("Name"), c.nTextWidth, 0, QString());
        EXPECT_EQ(label->txtWidth(), c.txtWidth);
        // The caption keeps its 100 pixels (1500 twips), and the box adds its width plus 2 border
        // pixels.
        EXPECT_EQ(label->width(), 100 + c.txtWidth / 15 + 2);
    }
}

TEST_F(LabelLayoutTest, ARightCaptionedGlyphtagKeepsItsControlsWidthThroughEveryResize) {
    QWidget form;
    // The form is the Qt parent of the tag and goes out of scope at the end of the test.
    auto* tag = new Glyphtag(&form);
    tag->InitNew();
    tag->setLblPosition(zelPosEnum::zelPosRight);
    auto* inside = new vb::forms::TextBox;
    inside->resize(100, 20);
    tag->AddContainedControl(inside);
    for (int i = 0; i < 10; ++i)
        tag->Size(4800 + 15 * (i % 2), 1125);
    // 1500 twips is the contained box's 100 pixels, and 300 twips below is its 20-pixel height;
    // neither drifts through the resizes.
    EXPECT_EQ(tag->CtrlWidth(), 1500);
    EXPECT_EQ(inside->width(), 100);
    EXPECT_EQ(tag->CtrlHeight(), 300);
}

} // namespace
