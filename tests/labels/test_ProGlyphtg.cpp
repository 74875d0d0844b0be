/*
 * Checks the property page for edit labels and Glyphtags. The page loads its fields from the first
 * selected control, marks itself changed once a field is edited, and on Apply writes its fields
 * back to that control only, which then arranges itself again. The fixture builds the page inside
 * a PropertyPageWindow that supplies the Apply button, plus one control of each kind. Other tests
 * cover how typed numbers are read, how list positions pass to the control, and how the page
 * relabels its rows for a Glyphtag.
 */
#include "LabelTest.h"

#include "labels/ProGlyphtg.h"
#include "platform/runtime/Rounding.h"

namespace {

using namespace labeltest;

class ProGlyphtgTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        page = new ProGlyphtg;
        window = std::make_unique<vb::forms::PropertyPageWindow>(page);
        label = NewControl<EditLabel>();
        tag = NewControl<Glyphtag>();
    }
    // Copies every item of a combo box in index order, from 0 to ListCount - 1.
    QStringList entries(const vb::forms::ComboBox* list) const {
        QStringList all;
        for (int i = 0; i < list->ListCount(); ++i)
            all << list->List(i);
        return all;
    }

    ProGlyphtg* page = nullptr;
    std::unique_ptr<vb::forms::PropertyPageWindow> window;
    std::unique_ptr<EditLabel> label;
    std::unique_ptr<Glyphtag> tag;
};

TEST_F(ProGlyphtgTest, ShowsTheFirstSelectedEditLabel) {
    label->setCaption(QStringLiteral("&Name"));
    label->setFrmLeft(45);
    label->setLblAlignment(zelAlignEnum::zelCenterCenter);
    label->setWordWrap(true);
    // With two controls selected, every field below comes from the edit label, the first one.
    page->SetSelectedControls({label.get(), tag.get()});
    EXPECT_EQ(page->Caption(), QStringLiteral("Glyph/Edit Label"));
    EXPECT_EQ(entries(page->CboLblAlign).value(4), QStringLiteral("zelcentercenter"));
    EXPECT_EQ(entries(page->CboFrmBorder),
              (QStringList{"zelFlat", "zel3D", "zelNone", "zelInsert", "zelEtched", "zelRaised"}));
    EXPECT_EQ(entries(page->CboLblPos).size(), 5);
    EXPECT_EQ(entries(page->CboLblAlign).size(), 12);
    EXPECT_EQ(page->txtCaption->Text(), QStringLiteral("&Name"));
    EXPECT_EQ(page->txtFrmLeft->Text(), QStringLiteral("45"));
    // The default box width of 204 pixels, 204 * 15 = 3060 twips, shown as text.
    EXPECT_EQ(page->txtCtrlWidth->Text(), QStringLiteral("3060"));
    EXPECT_EQ(page->txtCtrlText->Text(), QStringLiteral("Text"));
    EXPECT_EQ(page->CboLblAlign->ListIndex(), 4);
    // Index 2 is "zelNone" in the border list, the edit label's default frame appearance.
    EXPECT_EQ(page->CboFrmBorder->ListIndex(), 2);
    EXPECT_EQ(page->chkWordWrap->Value(), 1);
    EXPECT_EQ(page->chkEnabled->Value(), 1);
    // Filling the fields from the control does not count as a change.
    EXPECT_FALSE(page->Changed());

    page->txtCaption->setText(QStringLiteral("Surname longer"));
    EXPECT_TRUE(page->Changed());
    window->ApplyButton->click();
    EXPECT_EQ(label->Caption(), QStringLiteral("Surname longer"));
    EXPECT_EQ(tag->Caption(), QStringLiteral("Label")) << "the rest of the selection is left alone";
    const int captionWidth = int(vb::RoundHalfEven(label->TextWidth(QStringLiteral("Surname longerX")) / 15));
    // The caption rectangle ends at the new caption's rounded width, which shows that Apply
    // arranged the label again.
    EXPECT_EQ(label->Engine().LabelRect().right, captionWidth) << "applied, then arranged again";
}

TEST_F(ProGlyphtgTest, NumbersAreReadAsTheirTextsLeadingNumber) {
    label->setFrmAppearance(zelAppearance::zelFlat);
    page->SetSelectedControls({label.get()});
    const struct {
        const char* text;
        int32_t applied;
    } rows[] = {
        {"12", 12},   {"12abc", 12}, {"abc", 0},     {"", 0},      {" 1 2 ", 12},
        {"&H10", 16}, {"99.5", 100}, {"100.5", 100}, {"1e2", 100}, {"-40", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        page->txtFrmLeft->setText(QString::fromLatin1(row.text));
        // Apply is called directly each row, with no edit to mark the page changed first.
        page->Apply();
        EXPECT_EQ(label->FrmLeft(), row.applied);
    }
}

TEST_F(ProGlyphtgTest, ListsPassTheirPositionsAndTheControlDecidesWhatItTakes) {
    page->SetSelectedControls({label.get()});
    // Index 11 is passed as is; the label refuses it and keeps its default alignment.
    page->CboLblAlign->setListIndex(11);
    page->CboLblPos->setListIndex(3);
    page->Apply();
    EXPECT_EQ(label->LblAlignment(), zelAlignEnum::zelleftcenter) << "zelAlignRow is refused";
    EXPECT_EQ(label->LblPosition(), zelPosEnum::zelPosRight);
    // Clearing the list leaves no selection, so ListIndex is -1 and the label keeps the position
    // it already had.
    page->CboLblPos->Clear();
    page->Apply();
    EXPECT_EQ(label->LblPosition(), zelPosEnum::zelPosRight) << "no selection passes -1";
}

TEST_F(ProGlyphtgTest, AGlyphtagShowsItsAttachedControlsRowsAndTheMiddleFrameComesBack) {
    tag->setCtrlWidth(900);
    // Selecting a Glyphtag relabels the middle rows for its attached control and hides the text
    // row it has no use for.
    page->SetSelectedControls({tag.get()});
    EXPECT_EQ(page->lblCtrlHeight->text(), QStringLiteral("CtrlHeight"));
    EXPECT_EQ(page->lblCtrlWidth->text(), QStringLiteral("CtrlWidth"));
    EXPECT_EQ(page->chkCtrlVisible->text(), QStringLiteral("CtrlVisible"));
    EXPECT_TRUE(page->txtCtrlText->isHidden());
    EXPECT_TRUE(page->lblCtrlText->isHidden());
    EXPECT_EQ(page->Frame1->title(), QStringLiteral("TextBox"));
    EXPECT_EQ(page->txtCtrlWidth->Text(), QStringLiteral("900"));
    page->txtCtrlWidth->setText(QStringLiteral("1200"));
    page->Apply();
    EXPECT_EQ(tag->CtrlWidth(), 1200);

    // Selecting an edit label afterwards must restore every label and row the Glyphtag changed.
    page->SetSelectedControls({label.get()});
    EXPECT_EQ(page->lblCtrlHeight->text(), QStringLiteral("TxtHeight:"));
    EXPECT_EQ(page->lblCtrlWidth->text(), QStringLiteral("TxtWidth:"));
    EXPECT_EQ(page->chkCtrlVisible->text(), QStringLiteral("TextBox Visible"));
    EXPECT_FALSE(page->txtCtrlText->isHidden());
    EXPECT_FALSE(page->lblCtrlText->isHidden());
    page->txtCtrlText->setText(QStringLiteral("Applied"));
    page->Apply();
    EXPECT_EQ(label->Text(), QStringLiteral("Applied"));
    window->open();
    // Saves a picture of the opened window after the last Apply.
    widgettest::SaveShot(window.get(), QStringLiteral("ProGlyphtg"));
}

} // namespace
