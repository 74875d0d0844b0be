/*
 * Checks AttributesCtrl, which moves a description, a help file name and a help context id between
 * its boxes and an object. Update(object, true) loads the boxes, and Update(object) or
 * Update(object, false) saves them. The object may offer only some of these members, and a member
 * that is missing or throws is skipped while the others still transfer. The last test checks that
 * the layout scales with the control's height.
 */
#include "addin/editors/AttributesCtrl.h"

#include "EditorTest.h"
#include "addin/model/design/VXMember.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"

#include <QTest>

namespace {

using editortest::EditorTest;
using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;

class AttributesCtrlTest : public EditorTest {};

// Objects that offer only some of the three members, or one that refuses a value.
struct NoHelpFile {
    QString description;
    int32_t id = 0;
    QString Description() const { return description; }
    void Description(const QString& value) { description = value; }
    int32_t HelpContextID() const { return id; }
    void HelpContextID(int32_t value) { id = value; }
};

struct NoDescription {
    QString helpFile;
    int32_t id = 0;
    QString HelpFileName() const { return helpFile; }
    void HelpFileName(const QString& value) { helpFile = value; }
    int32_t HelpContextID() const { return id; }
    void HelpContextID(int32_t value) { id = value; }
};

// The setter raises vb::Error 380, which tests that Update continues past a refused value.
struct RefusesId {
    QString description;
    QString Description() const { return description; }
    void Description(const QString& value) { description = value; }
    int32_t HelpContextID() const { return 1; }
    void HelpContextID(int32_t) {
        throw vb::Error(380, QStringLiteral("RefusesId"), QStringLiteral("Invalid"));
    }
};

// On load the stored CRLF shows as a line break in the box, and Description() returns the text on
// one line. Saving leaves the model's help file as it was, even after the box changed.
TEST_F(AttributesCtrlTest, ComponentsAndMembersRoundTripTheirDescriptionAndHelpId) {
    model->HelpFileName(QStringLiteral("C:\\Help\\Zoo.hlp"));
    auto animal = AddClass(QStringLiteral("Animal"), ClassType::VXClass);
    animal->Description(QStringLiteral("An animal\r\nof the zoo"));
    animal->HelpContextID(40000);
    auto legs = animal->NewMemberObject();
    legs->Description(QStringLiteral("How many legs"));
    legs->HelpContextID(7);

    AttributesCtrl ctrl;
    ctrl.Update(*animal, true);
    EXPECT_EQ(ctrl.txtDescription->toPlainText(), QStringLiteral("An animal\nof the zoo"));
    EXPECT_EQ(ctrl.Description(), QStringLiteral("An animal of the zoo")) << "stored on one line";
    EXPECT_EQ(ctrl.HelpFileName(), QStringLiteral("C:\\Help\\Zoo.hlp"));
    EXPECT_EQ(ctrl.TxtHelpID->Text(), QStringLiteral("40000"));
    ctrl.setDescription(QStringLiteral("A zoo animal"));
    ctrl.setHelpFileName(QStringLiteral("Other.hlp"));
    ctrl.Update(*animal);
    EXPECT_EQ(animal->Description(), QStringLiteral("A zoo animal"));
    EXPECT_EQ(animal->HelpContextID(), 40000);
    EXPECT_EQ(model->HelpFileName(), QStringLiteral("C:\\Help\\Zoo.hlp")) << "the help file is the project's";

    ctrl.Update(*legs, true);
    EXPECT_EQ(ctrl.Description(), QStringLiteral("How many legs"));
    EXPECT_EQ(ctrl.HelpContextID(), 7);
    // 2147483647, the largest Long, is saved unchanged.
    ctrl.setHelpContextID(2147483647);
    ctrl.Update(*legs, false);
    EXPECT_EQ(legs->Description(), QStringLiteral("How many legs"));
    EXPECT_EQ(legs->HelpContextID(), 2147483647);
}

// A description is written as an attribute on one line of the module: each line break typed into the
// box is stored as a space.
TEST_F(AttributesCtrlTest, ALineBreakInTheDescriptionIsStoredAsASpace) {
    AttributesCtrl ctrl;
    ctrl.txtDescription->setFocus();
    ctrl.txtDescription->clear();
    QTest::keyClicks(ctrl.txtDescription, QStringLiteral("Line one"));
    QTest::keyClick(ctrl.txtDescription, Qt::Key_Return);
    QTest::keyClicks(ctrl.txtDescription, QStringLiteral("Line two"));
    QTest::keyClick(ctrl.txtDescription, Qt::Key_Return);
    QTest::keyClick(ctrl.txtDescription, Qt::Key_Return);
    QTest::keyClicks(ctrl.txtDescription, QStringLiteral("three"));
    NoHelpFile member;
    ctrl.Update(member, false);
    // Each Return gives its own space, so the two in a row leave two spaces before "three".
    EXPECT_EQ(member.description, QStringLiteral("Line one Line two  three"));
}

TEST_F(AttributesCtrlTest, TheHelpIdBoxTakesPositiveLongs) {
    AttributesCtrl ctrl;
    NoHelpFile target{QStringLiteral("x"), 99};
    // An empty box saves 0 over the earlier 99.
    ctrl.TxtHelpID->setText(QString());
    ctrl.Update(target);
    EXPECT_EQ(target.id, 0) << "an empty box saves 0";

    ctrl.TxtHelpID->setText(QStringLiteral("-5"));
    EXPECT_EQ(ctrl.TxtHelpID->Text(), QString()) << "no minus sign";
    // 4294967296 is 2 to the 32nd power, well past the largest Long, so the box rejects it and
    // stays empty.
    ctrl.TxtHelpID->setText(QStringLiteral("4294967296"));
    EXPECT_EQ(ctrl.TxtHelpID->Text(), QString()) << "beyond a Long";
    ctrl.TxtHelpID->setText(QStringLiteral("40000"));
    ctrl.Update(target);
    EXPECT_EQ(target.id, 40000);
}

TEST_F(AttributesCtrlTest, AMemberTheObjectLacksOrRefusesDoesNotStopTheOthers) {
    AttributesCtrl ctrl;
    ctrl.setDescription(QStringLiteral("kept"));
    ctrl.setHelpFileName(QStringLiteral("Zoo.hlp"));
    ctrl.setHelpContextID(12);

    NoHelpFile noHelpFile;
    ctrl.Update(noHelpFile, false);
    EXPECT_EQ(noHelpFile.description, QStringLiteral("kept"));
    EXPECT_EQ(noHelpFile.id, 12);

    NoDescription noDescription;
    ctrl.Update(noDescription, false);
    EXPECT_EQ(noDescription.helpFile, QStringLiteral("Zoo.hlp"));
    EXPECT_EQ(noDescription.id, 12);

    // The id setter throws here, but the description set before it is still saved.
    RefusesId refusesId;
    ctrl.Update(refusesId, false);
    EXPECT_EQ(refusesId.description, QStringLiteral("kept"));

    // NoDescription has no description to load, so the box keeps what it held before.
    NoDescription loaded{QStringLiteral("Loaded.hlp"), 3};
    ctrl.Update(loaded, true);
    EXPECT_EQ(ctrl.Description(), QStringLiteral("kept")) << "nothing to load it from";
    EXPECT_EQ(ctrl.HelpFileName(), QStringLiteral("Loaded.hlp"));
    EXPECT_EQ(ctrl.HelpContextID(), 3);
}

// The background colour shows whether the box can be edited: button face when read-only, window
// background when editable.
TEST_F(AttributesCtrlTest, TheHelpFileBoxIsReadOnlyWhenAsked) {
    AttributesCtrl ctrl;
    ctrl.setHelpFileNameEdit(false);
    EXPECT_FALSE(ctrl.HelpFileNameEdit());
    EXPECT_EQ(ctrl.TxtHelpFile->BackColor(), vb::forms::vbButtonFace);
    ctrl.setHelpFileNameEdit(true);
    EXPECT_TRUE(ctrl.HelpFileNameEdit());
    EXPECT_EQ(ctrl.TxtHelpFile->BackColor(), vb::forms::vbWindowBackground);
}

// The margin m matches height / 40 in the first two cases (2000 / 40 = 50, 4335 / 40 = 108.375)
// and stops at 125 in the tall case. The description and help file boxes are the width minus 6m
// wide, for example 4920 - 300.
TEST_F(AttributesCtrlTest, TheLayoutFollowsTheControlsHeight) {
    struct Case {
        double width, height;
        double m;
        double descriptionHeight;
        double boxWidth;
    };
    const Case cases[] = {
        // A short control: m at its least, the description at its least (2000 - 1720 - 400 < 315).
        {4920, 2000, 50, 315, 4920 - 300},
        // The design size: m = 108.375, room for the full description.
        {4920, 4335, 108.375, 1600, 4920 - 650.25},
        // A tall, narrow control: m at its most, W the width.
        {3000, 9000, 125, 1600, 3000 - 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        AttributesCtrl ctrl;
        ctrl.show();
        vb::forms::Twips::Move(&ctrl, 0, 0, c.width, c.height);
        const auto px = [](double twips) { return vb::forms::Twips::ToPixelsX(twips); };
        EXPECT_EQ(ctrl.labels[0]->x(), px(3 * c.m));
        EXPECT_EQ(ctrl.labels[0]->y(), vb::forms::Twips::ToPixelsY(4 * c.m));
        EXPECT_EQ(ctrl.txtDescription->height(), vb::forms::Twips::ToPixelsY(c.descriptionHeight));
        EXPECT_EQ(ctrl.txtDescription->width(), px(c.boxWidth));
        EXPECT_EQ(ctrl.TxtHelpFile->width(), px(c.boxWidth));
        EXPECT_LT(ctrl.labels[2]->y(), ctrl.labels[1]->y()) << "the help id stands above the help file";
        // Frame1 fills the whole control at every size.
        EXPECT_EQ(ctrl.Frame1->geometry(), ctrl.rect());
    }
}

} // namespace
