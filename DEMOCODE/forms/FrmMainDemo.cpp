/*
 * Builds the main menu and hands each click to its demonstration. The constructor makes the three
 * wrapping buttons, the order button, Close and the contact label at fixed sizes in twips, and
 * Form_Load then places them from the form's scale size. A demonstration click sets the hourglass
 * and opens the chosen form modally with the menu as owner. The property-bag demonstration takes
 * its form from the shared bag and saves the bag again once the form has closed. Close shows the
 * closing screen before it unloads the menu.
 */
#include "DEMOCODE/forms/FrmMainDemo.h"

#include "DEMOCODE/forms/FrmDemo1.h"
#include "DEMOCODE/forms/FrmThank.h"
#include "DEMOCODE/forms/ShowModal.h"
#include "DEMOCODE/forms/frmDemo0.h"
#include "DEMOCODE/forms/frmDemo2.h"
#include "DEMOCODE/forms/frmOrder.h"
#include "DEMOCODE/forms/modStartUp.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

namespace {

// Captions of the three demonstration buttons, by Command1 index: index 0 opens frmDemo0, 1 the
// timing form and 2 the property-bag demonstration; a closing CR LF is not drawn by WrapButton.
const QString kCommandCaptions[] = {
    QStringLiteral(
        "Demonstrates use of Vexlane to store and sort multiple items of data using a single common "
        "Key."),
    QStringLiteral(
        "Comparison of VB5/6 Code for Vexlane VXKeyList and VXCollection Classes compared to standard "
        "Collection and Dictionary Objects. The timings are approximate and will vary from system to "
        "system.\r\n"),
    QStringLiteral(
        "Demonstrates use of Vexlane IVXPropertyBag Interface and VXPropertyBag Class to Persist data "
        "to Disk.\r\n"),
};

// Text of the contact label at the bottom left, set at load.
const QString kContactLines = QStringLiteral("Vexlane Software\r\nhttps://vexlane.example.org\r\n"
                                             "Phone 555-0142   Fax 555-0143");

} // namespace

// Command1{} leaves the three pointers null until the loop below creates the buttons.
FrmMainDemo::FrmMainDemo()
    : DemoForm(true, vxdemo::FixedDialogFlags(false)), Command1{},
      OrderBtn(new QPushButton(QStringLiteral("&Order the Add-In"), this)),
      CloseBtn(new QPushButton(QStringLiteral("&Close"), this)), Label1(new QLabel(this)) {
    setWindowTitle(vxdemo::kDemoCaption);
    // The size is frozen at once by setFixedSize, so ScaleWidth and ScaleHeight at load are always
    // these dimensions less the frame.
    SetSize(9180, 6195);
    setFixedSize(size());
    for (int16_t i = 0; i < int16_t(Command1.size()); ++i) {
        Command1[size_t(i)] = new vxdemo::WrapButton(this);
        Command1[size_t(i)]->setFont(vb::forms::FormFont(QStringLiteral("MS Sans Serif"), 12, true));
        // Each lambda captures its own index i, so a click reports 0, 1 or 2 to Command1_Click.
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // Only the width and height matter here; Form_Load reads these sizes back in pixels to place
    // the controls along the bottom.
    Move(OrderBtn, 0, 0, 1695, 375);
    Move(CloseBtn, 0, 0, 1695, 375);
    Move(Label1, 200, 0, 3600, 735);
    SetDefaultButton(CloseBtn);
    SetCloseAction(CloseAction::Button, CloseBtn);
    connect(OrderBtn, &QPushButton::clicked, this, &FrmMainDemo::OrderBtn_Click);
    connect(CloseBtn, &QPushButton::clicked, this, &FrmMainDemo::CloseBtn_Click);
}

void FrmMainDemo::Form_Load() {
    const float W = float(ScaleWidth());
    const float H = float(ScaleHeight());
    for (size_t i = 0; i < Command1.size(); ++i) {
        // Button i takes a band that starts at 3(i+1)/16 of the scale height and is 3/16 high less
        // 200 twips of gap. With H = 6000, button 0 starts at 1125 and is 925 high, and button 2
        // ends at 4300, which leaves the lower part free for the bottom row.
        Move(Command1[i], 200, H * float(3 * (i + 1)) / 16, W - 400, H * 3 / 16 - 200);
        Command1[i]->setText(kCommandCaptions[i]);
    }
    Label1->setText(kContactLines);
    // Each bottom control keeps its constructed size, converted from pixels to twips, with its
    // lower edge 255 twips above the bottom; the order button starts at mid-width and Close at
    // three quarters of the width.
    const double orderHeight = FromPixelsY(OrderBtn->height());
    Move(OrderBtn, W / 2, H - 255 - orderHeight, FromPixelsX(OrderBtn->width()), orderHeight);
    const double closeHeight = FromPixelsY(CloseBtn->height());
    Move(CloseBtn, W * 3 / 4, H - 255 - closeHeight, FromPixelsX(CloseBtn->width()), closeHeight);
    Move(Label1, 200, H - 255 - FromPixelsY(Label1->height()), FromPixelsX(Label1->width()),
         FromPixelsY(Label1->height()));
}

// The hourglass stays until the demonstration's load puts the pointer back.
void FrmMainDemo::Command1_Click(int16_t Index) {
    vb::forms::SetMousePointer(vb::forms::MousePointer::Hourglass);
    if (Index == 1) {
        // The form lives on the stack and is destroyed when ShowModal returns, that is after it
        // has closed.
        FrmDemo1 demo;
        vxdemo::ShowModal(demo, this);
    } else if (Index == 2) {
        ShowPropertyBagDemo();
    } else {
        frmDemo0 demo;
        vxdemo::ShowModal(demo, this);
    }
}

// A failure of the bag or of reading a form from it is shown, and the menu stays.
void FrmMainDemo::ShowPropertyBagDemo() {
    try {
        // The bag file is loaded again before each showing, so the form reads the state that the
        // last save left.
        modStartUp::LoadPropertyBagFile();
        modStartUp::DemoFormCount = 0;
        // F is passed as the default value; when the bag returns a frmDemo2 that object replaces
        // F, and otherwise the fresh form is shown.
        auto F = std::make_shared<frmDemo2>();
        const vb::Variant read = modStartUp::DemoPropertyBag().ReadProperty(
            QStringLiteral("DemoVXPropertyBag1"), vb::Variant(std::shared_ptr<vb::Object>(F)));
        if (auto returned = std::dynamic_pointer_cast<frmDemo2>(read.asObject()))
            F = returned;
        vxdemo::ShowModal(*F, this);
        modStartUp::DemoFormCount = 0;
        // The bag is saved only after the form has closed; an error from the save lands in the
        // same handler.
        modStartUp::SavePropertyBagFile();
    } catch (const vb::Error& error) {
        modStartUp::DemoFormCount = 0;
        // The pointer is reset here because a failure can come before the demonstration's load,
        // which would otherwise restore it.
        vb::forms::SetMousePointer(vb::forms::MousePointer::Default);
        vb::MsgBox(error.description(), vb::vbCritical);
    }
}

void FrmMainDemo::OrderBtn_Click() {
    ShowOrderForm(this);
}

void FrmMainDemo::CloseBtn_Click() {
    {
        // Its own block destroys the closing screen before the menu unloads.
        FrmThank thanks;
        vxdemo::ShowModal(thanks, this);
    }
    Unload();
}
