/*
 * Exercises Glyphtag, the label control that contains other controls and attaches one of them as
 * its input part. The tests cover when attaching happens, what the tag reports about the attached
 * control, and how focus and validation pass through it. The fixture places a fresh tag on a plain
 * form and keeps a 100 by 20 pixel text box that each test may hand to the tag. Sizes come back in
 * twips at 15 per pixel, so that box reports 1500 by 300. Engine() exposes the LabelClass whose
 * Control() is the attached widget, or null when nothing is attached.
 */
#include "LabelTest.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/TextBox.h"

#include <QTest>

namespace {

using namespace labeltest;
using vb::Variant;
using vb::forms::CallType;

// Runs the call and returns the number of the vb::Error it raises, or 0 when it returns normally.
// Exceptions of other types pass through.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& error) {
        return error.number();
    }
    return 0;
}

// A Glyphtag on a form, with a text box of 100 x 20 pixels for the form to place inside it.
class GlyphtagTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        tag = new Glyphtag(&form);
        // SetAmbient comes before InitNew so the new control starts from this ambient. This
        // ambient is what the fixture's tag has and the tag in ShowAttachesOnlyWhileDesigning
        // lacks.
        tag->SetAmbient({false, vb::StdFont()});
        tag->InitNew();
        box = new vb::forms::TextBox;
        box->resize(100, 20);
    }
    // A box the test never placed has no owner.
    void TearDown() override {
        if (box && !box->parent())
            delete box;
        MachineTest::TearDown();
    }
    QWidget form;
    Glyphtag* tag = nullptr;
    vb::forms::TextBox* box = nullptr;
};

TEST_F(GlyphtagTest, TheFirstContainedControlIsAttachedAtTheNextResizeWithItsSize) {
    auto* second = new vb::forms::TextBox;
    second->setGeometry(5, 5, 30, 10);
    tag->AddContainedControl(box);
    tag->AddContainedControl(second);
    EXPECT_EQ(tag->Engine().Control(), nullptr) << "placing a control attaches nothing yet";
    Notifications told(*tag);
    // The first resize after placement attaches the first contained control, box. It takes the
    // box's 100 x 20 pixel size as CtrlWidth 1500 and CtrlHeight 300 twips and notifies both
    // names, while the box keeps its own size.
    tag->Size(6000, 1125);
    EXPECT_EQ(tag->Engine().Control(), box);
    EXPECT_TRUE(tag->Engine().External());
    EXPECT_EQ(tag->CtrlWidth(), 1500);
    EXPECT_EQ(tag->CtrlHeight(), 300);
    EXPECT_TRUE(told.names.contains(QStringLiteral("CtrlWidth")));
    EXPECT_TRUE(told.names.contains(QStringLiteral("CtrlHeight")));
    EXPECT_EQ(box->size(), QSize(100, 20));
    EXPECT_EQ(second->geometry(), QRect(5, 5, 30, 10)) << "the second is neither moved nor framed";
}

TEST_F(GlyphtagTest, ShowAttachesOnlyWhileDesigning) {
    tag->AddContainedControl(box);
    // Showing the form attaches the contained box to the fixture's tag.
    form.show();
    EXPECT_EQ(tag->Engine().Control(), box);

    QWidget running;
    // This tag gets no SetAmbient call, unlike the fixture's, and showing its form attaches
    // nothing.
    auto* other = new Glyphtag(&running);
    other->InitNew();
    other->AddContainedControl(new vb::forms::TextBox);
    running.show();
    EXPECT_EQ(other->Engine().Control(), nullptr);
}

TEST_F(GlyphtagTest, ControlAttachesAWidgetAndNullDetaches) {
    auto* elsewhere = new vb::forms::TextBox(&form);
    elsewhere->setGeometry(0, 200, 60, 20);
    // setControl attaches a widget directly, even one never contained in the tag. Its 60-pixel
    // width reads as 60 * 15 = 900 twips.
    tag->setControl(elsewhere);
    EXPECT_EQ(tag->CtrlWidth(), 900);
    // Null detaches, after which both sizes read 0 and External is false.
    tag->setControl(nullptr);
    EXPECT_EQ(tag->CtrlWidth(), 0);
    EXPECT_EQ(tag->CtrlHeight(), 0);
    EXPECT_FALSE(tag->Engine().External());

    // A control destroyed while attached is no control at all, not a dangling one.
    tag->setControl(elsewhere);
    delete elsewhere;
    // After the delete and a Refresh, Control() is null and lpControl raises 91.
    tag->Refresh();
    EXPECT_EQ(tag->Engine().Control(), nullptr);
    EXPECT_EQ(errorOf([&] { tag->lpControl(); }), 91);

    // Late-bound, Control takes a control object or Nothing; a number is never taken for one.
    std::vector<Variant> number{Variant(int32_t(0x1234))};
    EXPECT_EQ(errorOf([&] { tag->CallByName(QStringLiteral("Control"), CallType::Let, number); }), 13);
    // A Glyphtag made outside any form is accepted as a control object through the Variant's
    // object pointer.
    auto inner = std::make_shared<Glyphtag>();
    std::vector<Variant> object{Variant(std::static_pointer_cast<vb::Object>(inner))};
    tag->CallByName(QStringLiteral("Control"), CallType::Let, object);
    EXPECT_EQ(tag->Engine().Control(), inner.get());
    // An integer 0 is taken as Nothing and detaches, unlike the non-zero number above.
    std::vector<Variant> nothing{Variant(int32_t(0))};
    tag->CallByName(QStringLiteral("Control"), CallType::Let, nothing);
    EXPECT_EQ(tag->Engine().Control(), nullptr);
}

TEST_F(GlyphtagTest, TheAttachedControlsMembers) {
    tag->AddContainedControl(box);
    // The first Size attaches the box. The second leaves the tag 4800 by 1125 twips, and the
    // limits checked below come from that size.
    tag->Size(4800, 1140);
    tag->Size(4800, 1125);
    ASSERT_EQ(tag->Engine().Control(), box);
    // A value too large or negative lands at the tag's size less 30 twips, that is 1095 high and
    // 4770 wide, whichever end of the range it misses.
    for (int32_t value : {40000, -1}) {
        tag->setCtrlHeight(value);
        EXPECT_EQ(tag->CtrlHeight(), 1125 - 30);
        tag->setCtrlWidth(value);
        EXPECT_EQ(tag->CtrlWidth(), 4800 - 30);
    }
    Notifications told(*tag);
    // Appearance 6 is refused without any notification, and CtrlAppearance reads zelFlat.
    tag->setCtrlAppearance(zelAppearance(6));
    EXPECT_EQ(tag->CtrlAppearance(), zelAppearance::zelFlat);
    EXPECT_TRUE(told.names.isEmpty());
    // Hiding goes to the box itself. CtrlHeightEX reports the box's actual pixel height in twips.
    tag->setCtrlVisible(false);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(tag->CtrlHeightEX(0), box->height() * 15);

    // lpControl reads the attached control's value as a number. The box's text either converts or
    // raises 13, and a check box gives its Value.
    EXPECT_EQ(errorOf([&] { tag->lpControl(); }), 13) << "a text box's text is no number";
    box->setText(QStringLiteral("42"));
    EXPECT_EQ(tag->lpControl(), 42);
    auto* check = new vb::forms::CheckBox(QString(), &form);
    check->setValue(1);
    tag->setControl(check);
    EXPECT_EQ(tag->lpControl(), 1);
}

TEST_F(GlyphtagTest, FocusEnteringGoesToTheAttachedControlAndBadDataStaysFalse) {
    tag->AddContainedControl(box);
    auto* next = new vb::forms::TextBox(&form);
    next->move(0, 200);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    next->setFocus();
    // Focus given to the tag passes on to the attached box.
    tag->setFocus();
    EXPECT_TRUE(box->hasFocus());
    // Leaving the tag for another control leaves BadData false.
    next->setFocus();
    EXPECT_FALSE(tag->BadData());

    // A tag with nothing attached takes focus and loses it without setting BadData.
    auto* empty = new Glyphtag(&form);
    empty->InitNew();
    empty->setFocus();
    next->setFocus();
    EXPECT_FALSE(empty->BadData());
}

} // namespace
