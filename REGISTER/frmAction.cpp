/*
 * Lays out the chooser's three buttons at fixed twip positions and wires them. Browse only stores
 * a picked file name. Run and Cancel set the cancel flag, hide the dialog and emit Done, so the
 * owner reads Cancel() and FileName() afterwards.
 */
#include "REGISTER/frmAction.h"

#include "platform/forms/CommonDialogs.h"
#include "platform/forms/Twips.h"

using vb::forms::Twips::Move;

const QString frmAction::kFilter = QStringLiteral(
    "All Files(*.*)|*.*|Vexlane.exe|Vexlane.exe|Vexlane.dll|Vexlane.dll|*.exe|*.exe|*.dll|*.dll");

frmAction::frmAction(QWidget* owner)
    : Dialog(owner),
      Command1(new QPushButton(QStringLiteral("&Browse  for File to Register/Unregister"), this)),
      cmdOK{new QPushButton(QStringLiteral("&Run"), this)},
      cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setWindowTitle(QStringLiteral("File to Register/Unregister"));
    SetSize(4680, 3195);
    setFixedSize(size());
    Move(Command1, 360, 960, 3975, 615);
    Move(cmdOK[0], 353, 2640, 1695, 375);
    Move(cmdCancel, 2633, 2640, 1695, 375);
    // Cancel() starts false, so pressing Run without browsing reports a not-cancelled choice with
    // an empty name, which the owner answers with its own message.
    setCancel(false);
    // The window frame and Escape cancel as the Cancel button does.
    SetCancelButton(cmdCancel);
    connect(Command1, &QPushButton::clicked, this, &frmAction::Command1_Click);
    // cmdOK is a one-element control array, so the lambda passes index 0 to the shared handler.
    connect(cmdOK[0], &QPushButton::clicked, this, [this] { cmdOK_Click(0); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmAction::cmdCancel_Click);
}

void frmAction::Command1_Click() {
    // Cancel in the open dialog keeps the name chosen before.
    if (const auto chosen = vb::forms::CommonDialogs().ShowOpen(QString(), kFilter, 1))
        fileName_ = *chosen;
}

void frmAction::cmdOK_Click(int16_t) {
    setCancel(false);
    hide();
    emit Done();
}

void frmAction::cmdCancel_Click() {
    setCancel(true);
    hide();
    emit Done();
}
