#pragma once
// What every modal editor dialog keeps with the window that opens it. The caller fills the dialog
// through its entry (InitForm), shows it with ShowModal, and reads Cancel (and the dialog's results)
// once the show returns. OK and Cancel hide the dialog and never destroy it, so the results stay
// readable; only an OK that saved everything leaves Cancel False. An error inside an entry or a button's
// handler ends it without a message (vb::ResumeNext); what was done before the error stays done.
//
// Both buttons are in cmdAction: 0 "&OK", 1 "&Cancel". Cancel is the default and the cancel button,
// so Enter (unless the focused control takes it), Escape and the window's close all cancel.
#include "platform/forms/Dialog.h"
#include "platform/runtime/Ignoring.h"

#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QFrame;
namespace vb::forms {
class TabStrip;
}

class EditorDialog : public vb::forms::Dialog {
    Q_OBJECT
public:
    // Shows the dialog modally, owned by (and centred on) the owner, and returns once it is hidden.
    void ShowModal(QWidget* owner);

    // Replaces the blocking modal show for the whole process (null restores it): the script gets the
    // dialog shown and plays the user's part, such as filling it and clicking one of its buttons.
    using ModalScript = std::function<void(EditorDialog&)>;
    static void SetModalScript(ModalScript script);

    std::array<QPushButton*, 2> cmdAction;

protected:
    EditorDialog(QWidget* parent, Qt::WindowFlags flags);

    virtual void cmdAction_Click(int16_t Index) = 0;

    // The layout the tabbed editors share: the tab strip over 90 % of the form with its panel below the
    // tabs, and the two buttons in the band beneath; gives the panel's client area, which each page
    // fills.
    QRect LayOutTabbedForm(vb::forms::TabStrip& oTabStrip, QFrame& oPanel);
    // Ctrl+Tab (exactly Ctrl) selects the next tab, wrapping, and takes the key.
    static void NextTabOnCtrlTab(vb::forms::TabStrip& oTabStrip, int16_t& KeyCode, int16_t Shift);

    // A box with an OK button and the application's title; the dialog stays as it is.
    static void Message(const QString& sText);
    // Why an interface is refused: the head, the members named with "_" one a line, and the reason.
    static QString UnderscoredMembersRefusal(const QString& sHead, const QStringList& sNames);
    // Why a name is refused: the head, the names that stand in its way one a line, and the reason.
    static QString NamesRefusal(const QString& sHead, const QStringList& sNames, const QString& sReason);
};
