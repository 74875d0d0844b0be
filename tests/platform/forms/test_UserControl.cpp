/*
 * Checks UserControl through Probe, a subclass that appends one string to its events list for each
 * handler the base class raises. Each test compares that list as an ordered sequence, so the order
 * of InitProperties or ReadProperties, Resize, Show, Paint, focus, mouse and key handlers is part
 * of what is checked. The tests also cover sizes given in twips versus the control's ScaleMode,
 * the persistent image drawn with AutoRedraw, BackStyle transparency and the device context. They
 * cover container notifications, contained controls, access keys and when a shared reference owns
 * a control. Most tests run under the widgettest::MachineTest fixture.
 */
#include "platform/forms/UserControl.h"

#include "platform/forms/ControlRef.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/VBError.h"
#include "tests/support/WidgetTest.h"

#include <QLabel>
#include <QTest>

namespace {

using namespace vb::forms;

// A user control that records what its host raises, with one text box of its own.
class Probe : public UserControl {
public:
    // The constituent box is 40 pixels wide. The ScaleMode test reads its Width as 40 in pixels
    // and as 600 (40 * 15) in twips.
    Probe() : box(new TextBox(this)) { box->setGeometry(55, 30, 40, 15); }

    // Every handler call, in the order it arrived, one string each.
    QStringList events;
    TextBox* box;
    // Optional work run from inside Paint, so a test can change a property while a paint is under
    // way.
    std::function<void()> onPaint;

protected:
    void UserControl_InitProperties() override { events << QStringLiteral("InitProperties"); }
    void UserControl_ReadProperties(const PropertyBag& PropBag) override {
        events << QStringLiteral("ReadProperties ") + PropBag.ReadProperty(QStringLiteral("Name")).toString();
    }
    void UserControl_WriteProperties(PropertyBag& PropBag) override {
        // Writes "saved" under Name; the first test reads it back as "ReadProperties saved" on the
        // second instance.
        PropBag.WriteProperty(QStringLiteral("Name"), vb::Variant(QStringLiteral("saved")));
    }
    void UserControl_Resize() override {
        events << QStringLiteral("Resize %1x%2").arg(width()).arg(height());
    }
    void UserControl_Show() override { events << QStringLiteral("Show"); }
    void UserControl_Paint() override {
        events << QStringLiteral("Paint");
        if (onPaint)
            onPaint();
    }
    void UserControl_EnterFocus() override { events << QStringLiteral("EnterFocus"); }
    void UserControl_ExitFocus() override { events << QStringLiteral("ExitFocus"); }
    void UserControl_Click() override { events << QStringLiteral("Click"); }
    void UserControl_KeyPress(int16_t& KeyAscii) override {
        // The key is logged as its code, so 'a' appears as "KeyPress 97".
        events << QStringLiteral("KeyPress %1").arg(KeyAscii);
    }
    void UserControl_MouseDown(MouseArgs& Args) override {
        // Coordinates arrive in the control's scale, which defaults to twips: a click at pixel (4,
        // 2) is logged as 60 30, and button 1 is the left button.
        events << QStringLiteral("MouseDown %1 %2 %3").arg(Args.Button).arg(Args.X).arg(Args.Y);
    }
    void UserControl_MouseUp(MouseArgs&) override { events << QStringLiteral("MouseUp"); }
};

class UserControlTest : public widgettest::MachineTest {};

TEST_F(UserControlTest, ANewOrSavedInstanceGetsItsPropertiesThenOneResize) {
    Probe fresh;
    fresh.resize(100, 50);
    // A new instance gets InitProperties and then exactly one Resize at its current pixel size.
    fresh.InitNew();
    EXPECT_EQ(fresh.events, (QStringList{"InitProperties", "Resize 100x50"}));

    Probe saved;
    saved.resize(100, 50);
    PropertyBag bag;
    // A bag written by one instance and read by another raises ReadProperties in place of
    // InitProperties, again followed by one Resize.
    fresh.WriteTo(bag);
    saved.ReadFrom(bag);
    EXPECT_EQ(saved.events, (QStringList{"ReadProperties saved", "Resize 100x50"}));
}

TEST_F(UserControlTest, ResizeFollowsEveryNewSizeAtOnceEvenWhileHidden) {
    QWidget form;
    auto* probe = new Probe;
    probe->setParent(&form);
    probe->InitNew();
    probe->events.clear();
    // Size takes twips: 1500 x 750 / 15 gives 100 x 50 pixels. Resize is raised at once, although
    // the form has not been shown.
    probe->Size(1500, 750);
    EXPECT_EQ(probe->events, (QStringList{"Resize 100x50"}));
    // Setting the same size again, or moving without resizing, raises no Resize, so the list still
    // holds one entry.
    probe->Size(1500, 750);
    probe->Extender().Move(300, 300);
    EXPECT_EQ(probe->events.size(), 1);
    // 3000 twips gives a width of 200 pixels. Move(0, 0, 600, 300) then gives 40 x 20, each
    // raising its own Resize.
    probe->Extender().setWidth(3000);
    probe->Extender().Move(0, 0, 600, 300);
    EXPECT_EQ(probe->events, (QStringList{"Resize 100x50", "Resize 200x50", "Resize 40x20"}));
    // Show comes only when the form is shown, after the three Resize entries.
    form.show();
    EXPECT_EQ(probe->events.mid(3), (QStringList{"Show"}));
}

TEST_F(UserControlTest, ScaleModeTwipsOrPixels) {
    Probe probe;
    probe.resize(100, 50);
    // TextWidth answers in the current scale, so the pixel width times 15 equals the width
    // measured while in twips.
    const double twips = probe.TextWidth(QStringLiteral("Name"));
    EXPECT_EQ(probe.ScaleWidth(), 1500);
    probe.setScaleMode(vbPixels);
    EXPECT_EQ(probe.ScaleWidth(), 100);
    EXPECT_EQ(probe.TextWidth(QStringLiteral("Name")) * 15, twips);
    // A CR LF starts a second line, so the text measures twice the height of a single line.
    EXPECT_EQ(probe.TextHeight(QStringLiteral("A\r\nB")), 2 * probe.TextHeight(QStringLiteral("A")));
    // A constituent control's Width follows the UserControl's ScaleMode: 40 in pixels here and 600
    // after switching back to twips.
    EXPECT_EQ(ControlRef(probe.box).Width(), 40) << "a constituent control in the control's scale";
    probe.setScaleMode(vbTwips);
    EXPECT_EQ(ControlRef(probe.box).Width(), 600);
    // Mode 2 is refused with a vb::Error, and the mode stays as it was.
    EXPECT_THROW(probe.setScaleMode(2), vb::Error);
    EXPECT_EQ(probe.ScaleMode(), vbTwips);
}

TEST_F(UserControlTest, GraphicsPersistAndPaintIsRaisedOnlyWithoutAutoRedraw) {
    Probe probe;
    probe.resize(100, 50);
    // Colours are given with red in the low byte: 0x0000FF reads back as red, and 0xFF0000 in the
    // Line call below reads back as blue.
    probe.setBackColor(0x0000FF);
    EXPECT_EQ(probe.Image().pixelColor(50, 25), QColor(Qt::red));
    probe.setScaleMode(vbPixels);
    // A filled box from (10,10) to (19,19) includes both corners: (19,19) is blue while (20,20)
    // keeps the red back colour.
    probe.Line(10, 10, 19, 19, 0xFF0000, UserControl::LineStyle::BoxFilled);
    EXPECT_EQ(probe.Image().pixelColor(19, 19), QColor(Qt::blue));
    EXPECT_EQ(probe.Image().pixelColor(20, 20), QColor(Qt::red));

    probe.setAutoRedraw(true);
    // With AutoRedraw on, the widget shows the persistent image and no Paint handler runs.
    EXPECT_EQ(probe.grab().toImage().pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_FALSE(probe.events.contains(QStringLiteral("Paint")));

    // A Paint handler that sets BackColor paints once, not for ever.
    probe.setAutoRedraw(false);
    // The handler changes BackColor during the paint. The grab already shows green, and after the
    // queued events are processed Paint has still run only once, so the change does not raise
    // another paint.
    probe.onPaint = [&probe] { probe.setBackColor(0x00FF00); };
    const QImage shown = probe.grab().toImage();
    QApplication::processEvents();
    EXPECT_EQ(probe.events.count(QStringLiteral("Paint")), 1);
    EXPECT_EQ(shown.pixelColor(15, 15), QColor(Qt::green));
}

TEST_F(UserControlTest, ATransparentControlShowsItsContainerWhereNothingIsDrawn) {
    QWidget form;
    form.resize(200, 100);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    auto* probe = new Probe;
    probe->setParent(&form);
    probe->resize(100, 50);
    // The box is hidden so that only the control's own image and back colour are seen in the grab.
    probe->box->hide();
    probe->setAutoRedraw(true);
    probe->setBackColor(0xFFFFFF);
    probe->setScaleMode(vbPixels);
    probe->Line(10, 10, 19, 19, 0xFF0000, UserControl::LineStyle::BoxFilled);
    // With BackStyle 0, the blue box drawn in the image still shows, but an undrawn point shows
    // the yellow form behind it. With BackStyle 1, the white back colour covers that point.
    probe->setBackStyle(0);
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(50, 30), QColor(Qt::yellow));
    probe->setBackStyle(1);
    EXPECT_EQ(form.grab().toImage().pixelColor(50, 30), QColor(Qt::white));
}

TEST_F(UserControlTest, TheDeviceContextHoldsTheControlsColours) {
    Probe probe;
    probe.setForeColor(0x0000FF);
    probe.setFillColor(0xC0C0C0);
    probe.setFillStyle(vbFSSolid);
    // The context's surface is the control's own persistent image, and both pen and text colour
    // follow ForeColor. The brush is present only while FillStyle is solid, and TextBackground is
    // present only once FontTransparent is off, where it takes BackColor.
    DeviceContext dc = probe.hDC();
    EXPECT_EQ(dc.Surface, &probe.Image());
    EXPECT_EQ(dc.TextColor, QColor(Qt::red));
    EXPECT_EQ(dc.Pen, QColor(Qt::red));
    ASSERT_TRUE(dc.Brush.has_value());
    EXPECT_EQ(*dc.Brush, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(dc.TextBackground.has_value());
    probe.setFillStyle(vbFSTransparent);
    probe.setFontTransparent(false);
    // The context is read again, so it reflects the transparent fill and the opaque font.
    dc = probe.hDC();
    EXPECT_FALSE(dc.Brush.has_value());
    EXPECT_EQ(dc.TextBackground, ToQColor(probe.BackColor()));
}

TEST_F(UserControlTest, TheContainerObservesChangesAndMayRefuseThem) {
    Probe probe;
    QStringList told;
    // PropertyChanged reaches the container as the PropertyChangeNotified signal, carrying the
    // property name.
    QObject::connect(&probe, &UserControl::PropertyChangeNotified,
                     [&told](const QString& name) { told << name; });
    probe.PropertyChanged(QStringLiteral("LblCaption"));
    EXPECT_EQ(told, QStringList{"LblCaption"});
    EXPECT_TRUE(probe.CanPropertyChange(QStringLiteral("Text")));
    // Before a callback is set, the Text property may change. Once one is set, each name is
    // decided by the callback, so Text is refused and Caption allowed.
    probe.SetCanPropertyChange([](const QString& name) { return name != QLatin1String("Text"); });
    EXPECT_FALSE(probe.CanPropertyChange(QStringLiteral("Text")));
    EXPECT_TRUE(probe.CanPropertyChange(QStringLiteral("Caption")));
}

TEST_F(UserControlTest, ContainedControlsInTheOrderPlacedAndInTwips) {
    Probe probe;
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    auto* gone = new QLabel(QStringLiteral("gone"));
    probe.AddContainedControl(second);
    probe.AddContainedControl(gone);
    probe.AddContainedControl(first);
    // A contained control that is deleted drops out of the list. The others keep the order in
    // which they were added, not the order in which they were created.
    delete gone;
    EXPECT_EQ(probe.ContainedControls(), (QList<QWidget*>{second, first}));
    // The control's own constituent box does not count as contained.
    EXPECT_FALSE(probe.IsContained(probe.box));
    probe.setScaleMode(vbPixels);
    // Unlike a constituent control, a contained control keeps twips whatever the ScaleMode: 300
    // twips / 15 gives 20 pixels.
    ControlRef(second).setWidth(300);
    EXPECT_EQ(second->width(), 20);
}

TEST_F(UserControlTest, FocusEntersAndLeavesTheControlAsAWhole) {
    QWidget form;
    auto* probe = new Probe;
    probe->setParent(&form);
    probe->setFocusPolicy(Qt::StrongFocus);
    auto* other = new TextBox(&form);
    other->move(0, 100);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    probe->events.clear();
    // Focus moving between the inner box and the control itself raises nothing, so only the entry
    // from outside and the exit to the other box are logged.
    probe->box->setFocus();
    probe->setFocus();
    other->setFocus();
    EXPECT_EQ(probe->events, (QStringList{"EnterFocus", "ExitFocus"}));

    // With "n" as an access key, Alt+N sent to the form gives the control focus.
    probe->setAccessKeys(QStringLiteral("n"));
    QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(probe->hasFocus());
}

TEST_F(UserControlTest, ItsOwnMouseAndKeys) {
    Probe probe;
    probe.resize(100, 50);
    QTest::mouseClick(&probe, Qt::LeftButton, {}, QPoint(4, 2));
    QTest::keyClick(&probe, 'a');
    EXPECT_EQ(probe.events, (QStringList{"MouseDown 1 60 30", "MouseUp", "Click", "KeyPress 97"}));
}

TEST_F(UserControlTest, AnObjectReferenceOwnsTheControlUntilAFormPlacesIt) {
    QPointer<Probe> loose = new Probe;
    // While the control has no parent, the shared reference owns it, and releasing that reference
    // deletes it; the QPointer becoming null shows the deletion. Once a form is its parent,
    // releasing the reference leaves it alive.
    std::shared_ptr<vb::Object> reference = ShareControl(loose);
    reference.reset();
    EXPECT_TRUE(loose.isNull());

    QWidget form;
    QPointer<Probe> placed = new Probe;
    reference = ShareControl(placed);
    placed->setParent(&form);
    reference.reset();
    EXPECT_FALSE(placed.isNull());
}

} // namespace
