/*
 * Builds the closing screen. The constructor fixes its size, sets the info background on the form,
 * Close and the contact label, and connects both buttons. Form_Load creates the label control that
 * shows the thanks text, loads it from design settings, stretches it over all but a bottom band,
 * and lines up the buttons and contact label along the bottom edge. Order opens the order form;
 * Close hides the screen and unloads it.
 */
#include "DEMOCODE/forms/FrmThank.h"

#include "DEMOCODE/forms/frmOrder.h"

#include "labels/GlyphtagClassIds.h"

#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/StdFont.h"

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

const QString kThanks =
    QStringLiteral("Thank You for using this \r\nDemonstration of \r\nVexlane - Class Code Generator "
                   "\r\nAdd-In for VB5/6 \r\nunder Windows NT/95/98");

const QString kContact =
    QStringLiteral("Vexlane Software\r\nhttps://vexlane.example.org\r\nPhone: 555-0142\r\n"
                   "Fax: 555-0143");

// Design settings that LabelControl::Create loads into the control before Form_Load resizes it and
// sets its caption; the font object is shared into the bag as a Variant object, so the control
// reads a 24-point font from it.
vb::forms::PropertyBag GlyphtagDesign() {
    auto font = std::make_shared<vb::StdFont>();
    font->setName(QStringLiteral("MS Sans Serif"));
    font->setSize(24);
    vb::forms::PropertyBag bag;
    bag.WriteProperty(QStringLiteral("CtrlVisible"), vb::Variant(false));
    bag.WriteProperty(QStringLiteral("CtrlHeight"), vb::Variant(int32_t(255)));
    bag.WriteProperty(QStringLiteral("CtrlWidth"), vb::Variant(int32_t(0)));
    bag.WriteProperty(QStringLiteral("LblAlignment"), vb::Variant(int32_t(4)));
    bag.WriteProperty(QStringLiteral("LblBackColor"), vb::Variant(vb::forms::vbInfoBackground));
    bag.WriteProperty(QStringLiteral("LblFont"), vb::Variant(std::shared_ptr<vb::Object>(std::move(font))));
    bag.WriteProperty(QStringLiteral("LblPosition"), vb::Variant(int32_t(4)));
    bag.WriteProperty(QStringLiteral("LblWidth"), vb::Variant(int32_t(5000)));
    bag.WriteProperty(QStringLiteral("LblWordWrap"), vb::Variant(true));
    return bag;
}

} // namespace

FrmThank::FrmThank()
    : DemoForm(true, vxdemo::FixedDialogFlags(false)),
      OrderBtn(new QPushButton(QStringLiteral("&Order the Add-In"), this)),
      CloseBtn(new QPushButton(QStringLiteral("&Close"), this)), Label1(new QLabel(this)) {
    setWindowTitle(vxdemo::kDemoCaption);
    SetSize(8070, 5025);
    setFixedSize(size());
    vb::forms::SetBackColor(this, vb::forms::vbInfoBackground);
    Move(OrderBtn, 4200, 4200, 1695, 375);
    vb::forms::SetBackColor(CloseBtn, vb::forms::vbInfoBackground);
    Move(CloseBtn, 6240, 4200, 1695, 375);
    vb::forms::SetBackColor(Label1, vb::forms::vbInfoBackground);
    Move(Label1, 360, 3480, 3495, 975);
    SetDefaultButton(CloseBtn);
    SetCloseAction(CloseAction::Button, CloseBtn);
    connect(OrderBtn, &QPushButton::clicked, this, &FrmThank::OrderBtn_Click);
    connect(CloseBtn, &QPushButton::clicked, this, &FrmThank::CloseBtn_Click);
}

void FrmThank::Form_Load() {
    // The control is made at load rather than in the constructor; a library that cannot make it
    // raises error 429 out of Form_Load.
    Glyphtag1.push_back(vxdemo::LabelControl::Create(Glyphtags::kGlyphtagClassID, this,
                                                     QStringLiteral("Glyphtag1"), GlyphtagDesign()));
    Glyphtag1[0].Extender().Move(240, 120, 6255, 3135);
    const double SW = ScaleWidth();
    const double SH = ScaleHeight();
    // The control spans the full width and all but the bottom 2000 twips, which hold the buttons
    // and the contact label; with SH = 4600 it is 2600 high. This replaces the placement on the
    // previous line.
    Glyphtag1[0].Extender().Move(0, 0, SW, SH - 2000);
    // CtrlWidth is set late-bound, by name, to 0 again after the resize, the same value the design
    // settings gave.
    Glyphtag1[0].Let(QStringLiteral("CtrlWidth"), vb::Variant(int32_t(0)));
    Glyphtag1[0].setCaption(kThanks);
    Label1->setText(kContact);
    // The same rule as the menu's bottom row: keep the pixel size, put the lower edge 255 twips
    // above the bottom, and take the left edge as given.
    const auto bottomAligned = [SH](QWidget* widget, double left) {
        const double height = FromPixelsY(widget->height());
        Move(widget, left, SH - 255 - height, FromPixelsX(widget->width()), height);
    };
    bottomAligned(OrderBtn, SW / 2);
    bottomAligned(CloseBtn, SW * 3 / 4);
    bottomAligned(Label1, 200);
}

void FrmThank::OrderBtn_Click() {
    ShowOrderForm(this);
}

void FrmThank::CloseBtn_Click() {
    // Hiding the dialog first lets the modal show in the menu's Close return before Unload runs.
    hide();
    Unload();
}
