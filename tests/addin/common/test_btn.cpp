/*
 * Checks the toolbar button btn through events sent straight to it: the frame it draws on hover
 * and press, the tooltip window showing its Tag, the Click signal, the spacer style, the notices
 * for Style and ButtonSize, and losing the window's focus. The fixture puts a 22x22 button at (8,
 * 5) on a 300x100 form and gives it a 16x15 picture. Pressed state is tracked so that later moves
 * report the held button.
 */
#include "addin/common/btn.h"

#include "addin/common/frmHelper.h"
#include "tests/support/WidgetTest.h"

#include <QMouseEvent>

namespace {

using Frame = btn::Frame;

class BtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(300, 100);
        button->setGeometry(8, 5, 22, 22);
        QPixmap picture(16, 15);
        picture.fill(Qt::darkBlue);
        button->setPicture(picture);
        // The handler counts clicks and records whether the tooltip was still showing when Click
        // fired.
        QObject::connect(button, &btn::Click, [this] {
            ++clicks;
            const frmHelper* tip = button->ToolTipWindow();
            toolTipAtClick = tip && tip->isVisible();
        });
        form.show();
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton which = Qt::NoButton) {
        // A release reports no buttons held, and a press or move reports the pressed button. A
        // move after a press adds the left button, as in a real drag.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which);
        QMouseEvent event(type, at, button->mapToGlobal(at), which,
                          held | (pressed ? Qt::LeftButton : Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(button, &event);
        // The press state is updated only after the event is delivered, so the press itself does
        // not count as already held.
        if (type == QEvent::MouseButtonPress)
            pressed = true;
        if (type == QEvent::MouseButtonRelease)
            pressed = false;
    }
    void move(QPoint at) { mouse(QEvent::MouseMove, at); }
    bool toolTipShown() const { return button->ToolTipWindow() && button->ToolTipWindow()->isVisible(); }

    QWidget form;
    btn* button = new btn(&form);
    int clicks = 0;
    bool toolTipAtClick = false;
    bool pressed = false;
};

TEST_F(BtnTest, HoverRaisesTheFrameAndAnEmptyTagShowsNoTooltip) {
    move(QPoint(10, 10));
    EXPECT_EQ(button->FrameShown(), Frame::Raised);
    EXPECT_FALSE(toolTipShown());
    move(QPoint(40, 10));
    EXPECT_EQ(button->FrameShown(), Frame::None);
}

TEST_F(BtnTest, TheEdgesCountAsOutside) {
    // Inside runs from 1 to 21 on each axis: the first and last pixel rows and columns of the
    // 22-pixel button count as outside.
    for (QPoint at : {QPoint(0, 10), QPoint(10, 0), QPoint(22, 10), QPoint(10, 22)}) {
        move(at);
        EXPECT_EQ(button->FrameShown(), Frame::None) << at.x() << "," << at.y();
    }
    move(QPoint(1, 1));
    EXPECT_EQ(button->FrameShown(), Frame::Raised);
}

TEST_F(BtnTest, OneClickPerReleaseWhereverThePointerIs) {
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(button->FrameShown(), Frame::Sunken);
    // Dragging off a pressed button shows it raised rather than flat, so the pointer leaving does
    // not cancel the press.
    move(QPoint(60, 60));
    EXPECT_EQ(button->FrameShown(), Frame::Raised);
    mouse(QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->FrameShown(), Frame::None);
    // A release with no press before it raises no Click.
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BtnTest, TheTooltipShowsTheTagAndClosesBeforeClick) {
    button->setTag(QStringLiteral("Add Class"));
    move(QPoint(10, 10));
    ASSERT_TRUE(toolTipShown());
    EXPECT_EQ(button->ToolTipWindow()->Text(), QStringLiteral("Add Class"));
    // The tooltip is placed by the form's position, taking the form's x plus the button's left
    // edge of 8.
    EXPECT_EQ(button->ToolTipWindow()->geometry().topLeft(), QPoint(form.x() + 8, form.y() + 80));
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(toolTipAtClick);
    move(QPoint(200, 10));
    EXPECT_FALSE(toolTipShown());
}

TEST_F(BtnTest, ASpacerShowsOnlyItsFaceAndStillClicks) {
    button->setTag(QStringLiteral("spacer"));
    // Style 2 with the Tag "spacer" shows no frame, even while pressed, and no tooltip.
    button->setStyle(2);
    move(QPoint(10, 10));
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(button->FrameShown(), Frame::None);
    EXPECT_FALSE(toolTipShown());
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BtnTest, StyleOneAndButtonSizeAndTheirNotices) {
    std::vector<QString> notices;
    QObject::connect(button, &btn::PropertyChanged, [&](const QString& name) { notices.push_back(name); });
    button->setStyle(1);
    // Style 1 shows a raised frame with no pointer over the button.
    EXPECT_EQ(button->FrameShown(), Frame::Raised);
    button->setButtonSize(true);
    EXPECT_EQ(button->ImageSize(), QSize(32, 30));
    // Changing the button size drops the frame until Refresh draws it again.
    EXPECT_EQ(button->FrameShown(), Frame::None);
    button->Refresh();
    EXPECT_EQ(button->FrameShown(), Frame::Raised);
    // Each setter sends one notice named after its property, in the order the setters ran.
    EXPECT_EQ(notices, (std::vector<QString>{"Style", "ButtonSize"}));
}

TEST_F(BtnTest, LosingTheWindowsFocusDropsThePress) {
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    QEvent deactivate(QEvent::ActivationChange);
    // The activation change is sent to the button itself. A release after it raises no Click and
    // leaves the button flat.
    QApplication::sendEvent(button, &deactivate);
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->FrameShown(), Frame::None);
}

} // namespace
