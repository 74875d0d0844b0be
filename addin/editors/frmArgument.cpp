/*
 * A modal, fixed-size window that holds one ArgumentCtrl filling it. InitData loads the window and
 * fills the control. On showing, the window centres itself on its owner's window and puts the
 * focus in the name field. The control's Click copies the control's results into the public fields
 * and unloads the window, and unloading closes the help object.
 */
#include "addin/editors/frmArgument.h"

#include "addin/common/ContextIDs.h"
#include "platform/forms/Twips.h"

namespace {

ContextIDs& Help() {
    // One help object serves every argument window; it is made at the first call.
    static ContextIDs help(QStringLiteral("VEXLANE.HLP"));
    return help;
}

} // namespace

frmArgument::frmArgument(QWidget* owner)
    : Dialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmArgument"));
    setWindowTitle(QStringLiteral("Argument"));
    setProperty("Tag", QStringLiteral("Argument Form"));
    setModal(true);
    ArgumentCtrl1 = new ArgumentCtrl(this);
    ArgumentCtrl1->setProperty("Tag", QStringLiteral("Arguments"));
    // The control's Cancel is the window's cancel button: Escape presses it.
    SetCancelButton(ArgumentCtrl1->cmdAction[1]);
    connect(ArgumentCtrl1, &ArgumentCtrl::Click, this, &frmArgument::ArgumentCtrl1_Click);
    // Wide enough for the control's fields, which reach 3495 twips from its left edge.
    SetSize(3615, 5790);
    // Pins the size SetSize has just set, so the window cannot be resized.
    setFixedSize(size());
}

frmArgument::~frmArgument() = default;

void frmArgument::InitData(const ArgumentInit& data) {
    Load();
    ArgumentCtrl1->InitData(data);
}

void frmArgument::Form_Load() {
    Help().HelpInit(this);
    Form_Resize();
}

void frmArgument::Form_Resize() {
    ArgumentCtrl1->setGeometry(0, 0, width(), height());
}

void frmArgument::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    Help().HelpQuit();
}

// Centred on the owner, as the window is placed when it opens.
void frmArgument::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    Dialog::showEvent(event);
    ArgumentCtrl1->TxtName->setFocus();
}

void frmArgument::ArgumentCtrl1_Click() {
    setCancel(ArgumentCtrl1->Cancel());
    // The results are copied before Unload, since the caller reads them from this window
    // afterwards.
    Argument = ArgumentCtrl1->Argument();
    DataType = ArgumentCtrl1->DataType();
    AsArray = ArgumentCtrl1->AsArray() == 1;
    AsByVal = ArgumentCtrl1->AsByVal() == 1;
    AsOptional = ArgumentCtrl1->AsOptional() == 1;
    AsParamArray = ArgumentCtrl1->AsParamArray() == 1;
    ArgName = ArgumentCtrl1->ArgName();
    Unload();
}
