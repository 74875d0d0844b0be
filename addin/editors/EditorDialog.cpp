/*
 * Gives every modal editor dialog its OK and Cancel buttons and routes their clicks to
 * cmdAction_Click with index 0 or 1. ShowModal either blocks in the platform's modal loop or, when
 * a process-wide script is set, shows the dialog and lets the script act for the user. The file
 * also builds refusal texts for message boxes, lays out the tabbed editors in twips and lets
 * Ctrl+Tab step through their tabs.
 */
#include "addin/editors/EditorDialog.h"

#include "addin/editors/modVexlaneUtility.h"
#include "platform/forms/Keys.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Rounding.h"

#include <QFrame>

namespace {

const QString kUnderscoreReason =
    QStringLiteral("A Class cannot Implement an Interface whose Public Members have \"_\" in their Names");

// A function-local static is created on first use, and every dialog in the process shares this one
// script.
EditorDialog::ModalScript& modalScript() {
    static EditorDialog::ModalScript script;
    return script;
}

} // namespace

EditorDialog::EditorDialog(QWidget* parent, Qt::WindowFlags flags)
    : Dialog(parent, flags), cmdAction{new QPushButton(QStringLiteral("&OK"), this),
                                       new QPushButton(QStringLiteral("&Cancel"), this)} {
    SetDefaultButton(cmdAction[1]);
    SetCancelButton(cmdAction[1]);
    // Each button captures its own index by value, so OK calls with 0 and Cancel with 1.
    for (int16_t Index = 0; Index < 2; ++Index)
        connect(cmdAction[Index], &QPushButton::clicked, this, [this, Index] { cmdAction_Click(Index); });
}

void EditorDialog::SetModalScript(ModalScript script) {
    modalScript() = std::move(script);
}

void EditorDialog::ShowModal(QWidget* owner) {
    // Passing the window flags with the new parent keeps the dialog a separate window; Qt's
    // one-argument setParent would reset its flags.
    if (owner != parentWidget())
        setParent(owner, windowFlags());
    // The form is loaded before it is shown, whichever way it is shown.
    Load();
    if (!modalScript()) {
        // Blocks until the dialog is hidden by one of its buttons or closed.
        exec();
        return;
    }
    // Shows the dialog without blocking, so the script can act on it; ShowModal returns once the
    // script has returned.
    open();
    modalScript()(*this);
}

void EditorDialog::Message(const QString& sText) {
    vb::MsgBox(sText, vb::vbOKOnly);
}

QString EditorDialog::UnderscoredMembersRefusal(const QString& sHead, const QStringList& sNames) {
    return NamesRefusal(sHead, sNames, kUnderscoreReason);
}

QString EditorDialog::NamesRefusal(const QString& sHead, const QStringList& sNames, const QString& sReason) {
    const QString twoLines = QStringLiteral("\r\n\r\n");
    // A head "H" with the names "a_b" and "c_d" gives H, a blank line, a_b and c_d on two lines,
    // another blank line, then the reason.
    return sHead + twoLines + sNames.join(QStringLiteral("\r\n")) + twoLines + sReason;
}

QRect EditorDialog::LayOutTabbedForm(vb::forms::TabStrip& oTabStrip, QFrame& oPanel) {
    using namespace vb::forms;
    const double width = ScaleWidth();
    const double height = ScaleHeight();
    // The strip starts 50 twips in from the left and 100 twips down, leaves 50 twips on the right
    // and covers 90 % of the height.
    const QRect strip = Twips::ToPixels(50, 100, width - 100, height * 0.9);
    const int tabsHeight = oTabStrip.sizeHint().height();
    oTabStrip.setGeometry(strip.x(), strip.y(), strip.width(), tabsHeight);
    // The panel starts one pixel above the bottom of the tabs, so its top edge overlaps the
    // strip's border.
    oPanel.setGeometry(strip.adjusted(0, tabsHeight - 1, 0, 0));
    int32_t gap = 1000;
    // The band takes the lower 10 % of the form; halves round to even, so a height of 4005 twips
    // puts its top at 3604.
    const auto bandTop = static_cast<int32_t>(vb::RoundHalfEven(height * 0.9));
    const auto bandHeight = static_cast<int32_t>(vb::RoundHalfEven(height * 0.1));
    modVexlaneUtility::ArrangeFormButtons(false, gap, 2000, 300, 0, bandTop, static_cast<int32_t>(width),
                                          bandHeight, {cmdAction[0], cmdAction[1]});
    // Inset by the frame's width plus one pixel, so pages placed in the area never cover the
    // panel's border.
    const int frame = oPanel.frameWidth() + 1;
    return oPanel.geometry().adjusted(frame, frame, -frame, -frame);
}

void EditorDialog::NextTabOnCtrlTab(vb::forms::TabStrip& oTabStrip, int16_t& KeyCode, int16_t Shift) {
    if (KeyCode != vb::forms::vbKeyTab || Shift != vb::forms::vbCtrlMask)
        return;
    const int32_t selected = oTabStrip.SelectedItem();
    // Tabs are numbered from 1; with three tabs and the third selected, the next is the first.
    oTabStrip.setSelectedItem(selected == oTabStrip.TabCount() ? 1 : selected + 1);
    // Setting the key to 0 stops it from being handled any further as an ordinary Tab.
    KeyCode = 0;
}
