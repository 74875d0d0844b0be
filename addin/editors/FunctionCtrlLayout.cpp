// What the member definition control shows for each member kind, where it places its children, and
// the editing of the argument list with the four argument buttons.
#include "addin/editors/FunctionCtrl.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "addin/editors/frmArgument.h"
#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <vector>

namespace {

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::Move;

// How SetControlState shows a control: Enabled is visible, a tab stop and enabled; Disabled stays
// visible and a tab stop but is not enabled; DisabledNoStop is visible, not enabled and no tab
// stop; Hidden is invisible and no tab stop.
enum class Shown { Enabled, Disabled, DisabledNoStop, Hidden };

// The type marks are stripped first, and the keyword must be followed by a space, in any case, so
// an entry that begins "ParamArrayX" does not count.
bool IsParamArrayEntry(const QString& sEntry) {
    return modVexlaneUtility::StripTypeMarks(sEntry).startsWith(QStringLiteral("ParamArray "),
                                                                Qt::CaseInsensitive);
}

// One row of a layout: the control, how it is shown and its new tab index.
struct ControlState {
    QWidget* control;
    Shown state;
    int32_t tabIndex; // -1 keeps the index it had
};

// The geometry helpers give a child's pixel position and size, relative to its parent, in twips,
// the unit Move takes, so Place can chain one child's edge into the next one's position.
double Left(const QWidget* w) {
    return FromPixelsX(w->x());
}
double Top(const QWidget* w) {
    return FromPixelsY(w->y());
}
double Width(const QWidget* w) {
    return FromPixelsX(w->width());
}
double Height(const QWidget* w) {
    return FromPixelsY(w->height());
}
double Bottom(const QWidget* w) {
    return Top(w) + Height(w);
}
double Right(const QWidget* w) {
    return Left(w) + Width(w);
}

// A control that forwards its focus to a proxy has the proxy take the focus policy and the place
// in the tab chain.
QWidget* FocusTarget(QWidget* control) {
    return control->focusProxy() ? control->focusProxy() : control;
}

// Labels, group boxes and the btns container never take focus themselves; the four buttons inside
// btns do, with their own tab indexes.
bool TakesFocus(QWidget* control) {
    return !qobject_cast<QLabel*>(control) && !qobject_cast<QGroupBox*>(control) &&
           control->objectName() != QStringLiteral("btns");
}

// Each property by itself, Enabled last, so that a control lacking one keeps the others.
void SetControlState(const ControlState& row) {
    // The control is enabled while its other properties change, and it takes its final enabled
    // state only at the end.
    QWidget* control = row.control;
    control->setEnabled(true);
    if (row.tabIndex >= 0)
        control->setProperty("TabIndex", row.tabIndex);
    control->setVisible(row.state != Shown::Hidden);
    // Only Enabled and Disabled keep a tab stop; an event's Declare As frame, shown
    // DisabledNoStop, and every Hidden control drop it.
    const bool tabStop = row.state == Shown::Enabled || row.state == Shown::Disabled;
    control->setProperty("TabStop", tabStop);
    // A control that loses its tab stop gets ClickFocus rather than no focus, so Tab passes it but
    // a click can still focus it.
    if (TakesFocus(control))
        FocusTarget(control)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    control->setEnabled(row.state == Shown::Enabled);
}

// Draws each argument button's 16 by 16 icon: a plus for Add, a red bar for Delete, an up arrow
// for MoveUp, and a down arrow for MoveDown and any other index.
QIcon ButtonPicture(int32_t Index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    switch (Index) {
    case FunctionCtrl::AddArgument:
        painter.drawRect(7, 2, 2, 12);
        painter.drawRect(2, 7, 12, 2);
        break;
    case FunctionCtrl::DeleteArgument:
        painter.setBrush(QColor(160, 0, 0));
        painter.drawRect(2, 7, 12, 2);
        break;
    case FunctionCtrl::MoveUp:
        painter.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 10), QPoint(2, 10)}));
        painter.drawRect(6, 10, 4, 4);
        break;
    default:
        painter.drawPolygon(QPolygon({QPoint(8, 14), QPoint(14, 6), QPoint(2, 6)}));
        painter.drawRect(6, 2, 4, 4);
        break;
    }
    return QIcon(pixmap);
}

} // namespace

// Creates every child at its first position in twips, and Place moves most of them again on each
// resize. The argument list, the button column, both frames and CkArray get their positions only
// from Place. Each label is the buddy of the control below it, so its mnemonic moves the focus
// there.
void FunctionCtrl::BuildControls() {
    // Each label takes the same width, 2776, and height, 255, at the position given.
    const auto label = [this](int32_t Index, const char* caption, double left, double top) {
        Label1[Index] = new QLabel(QString::fromLatin1(caption), this);
        Move(Label1[Index], left, top, 2776, 255);
    };
    label(0, "&Name:", 360, 120);
    TxtName = new TextBoxHookCtrl(this);
    TxtName->setToolTip(QStringLiteral("Member Name"));
    Move(TxtName, 360, 360, 2776, 300);
    label(1, "&Arguments:", 360, 860);
    lstArgs = new vb::forms::ListBox(this);
    lstArgs->setToolTip(QStringLiteral("Parameters "));
    BuildArgumentButtons();
    FrameProperty = new QGroupBox(QStringLiteral("&Declaration"), this);
    FrameProperty->setToolTip(QStringLiteral("Scope of member"));
    BuildRows();
    label(3, "&Base Procedure On:", 4685, 120);
    cboBaseOn = new vb::forms::ComboBox(this);
    cboBaseOn->setToolTip(QStringLiteral("Base Member On"));
    Move(cboBaseOn, 4685, 360, 2776, 315);
    label(2, "&Return Data Type:", 4685, 860);
    lstRetType = new vb::forms::ListBox(this);
    lstRetType->setToolTip(QStringLiteral("Property Return Types"));
    Move(lstRetType, 4685, 1115, 2776, 3555);
    CkArray = new vb::forms::CheckBox(QStringLiteral("Return as Array"), this);
    CkArray->setToolTip(QStringLiteral("Return Array From Member"));
    Label1[0]->setBuddy(TxtName);
    Label1[1]->setBuddy(lstArgs);
    Label1[2]->setBuddy(lstRetType);
    Label1[3]->setBuddy(cboBaseOn);
    Move(this, 0, 0, 7700, 5200);
}

// Builds six rows. Row 0 is the Declare As frame of a method or event and sits on the control
// itself; rows 1 to 4 are the Get, Let, Set and Function rows inside the Declaration frame; row 5
// is the Use as row. Row r's scopes are OptPFP[3r] to OptPFP[3r+2] in the order Private, Public,
// Friend, so the Let row's Public is OptPFP[7].
void FunctionCtrl::BuildRows() {
    const char* const scopes[] = {"Pri&vate", "&Public", "&Friend"};
    for (int32_t row = 0; row < 6; ++row) {
        QWidget* parent = row == 0 ? static_cast<QWidget*>(this) : FrameProperty;
        FramePFP[row] = new QGroupBox(parent);
        if (row == 0) {
            FramePFP[row]->setTitle(QStringLiteral("&Declare As"));
            FramePFP[row]->setToolTip(QStringLiteral("Declare As"));
        } else {
            // Rows 1 to 5 stand 700 twips apart, so the Set row, row 3, sits at 240 + 2 × 700 =
            // 1640.
            Move(FramePFP[row], 120, 240 + (row - 1) * 700, 3860, 615);
        }
        if (row == 4)
            FramePFP[row]->setTitle(QStringLiteral("Include Function"));
        // Row 0 has no checkbox, so its options start at the frame's left; the other rows leave
        // 1200 twips for the checkbox, giving Private 1200, Public 2100 and Friend 3000.
        const double first = row == 0 ? 120 : 1200;
        if (row >= 1 && row <= 4) {
            const char* const accessors[] = {"&Get", "&Let", "&Set", "&Funct"};
            CkGet[row - 1] = new vb::forms::CheckBox(QString::fromLatin1(accessors[row - 1]), FramePFP[row]);
            Move(CkGet[row - 1], 120, 260, 1000, 255);
        }
        // Row 5 has no scopes; its two options follow the loop as OptPFP[15] and OptPFP[16], so
        // the 17 options are 15 scopes and these two.
        if (row == 5)
            continue;
        for (int32_t position = 0; position < 3; ++position) {
            auto* option = new vb::forms::OptionButton(QString::fromLatin1(scopes[position]), FramePFP[row]);
            Move(option, first + position * 900, 260, 880, 255);
            OptPFP[3 * row + position] = option;
        }
        // Each row starts on Private.
        OptPFP[3 * row]->setValue(true);
    }
    CkAsKey = new vb::forms::CheckBox(QStringLiteral("&Use as:"), FramePFP[5]);
    Move(CkAsKey, 120, 260, 1000, 255);
    OptPFP[15] = new vb::forms::OptionButton(QStringLiteral("&Key for List"), FramePFP[5]);
    Move(OptPFP[15], 1200, 260, 1300, 255);
    OptPFP[16] = new vb::forms::OptionButton(QStringLiteral("&Default Item"), FramePFP[5]);
    Move(OptPFP[16], 2550, 260, 1300, 255);
    // Key for List is the Use as option chosen at first.
    OptPFP[15]->setValue(true);
}

// The buttons are made in the order of ArgumentButton, so btn[i] gets the icon and tip of that
// kind.
void FunctionCtrl::BuildArgumentButtons() {
    btns = new QWidget(this);
    // TakesFocus tests this object name to keep the container out of the tab chain.
    btns->setObjectName(QStringLiteral("btns"));
    const char* const tips[] = {"Add Parameter", "Delete Parameter", "Move Parameter Up",
                                "Move Parameter Down"};
    for (int32_t i = 0; i < 4; ++i) {
        btn[i] = new QPushButton(btns);
        btn[i]->setToolTip(QString::fromLatin1(tips[i]));
        btn[i]->setIcon(ButtonPicture(i));
        // A keyboard user presses the button the focus is on with Enter; the dialog's default button
        // takes Enter only while the focus is elsewhere.
        btn[i]->setAutoDefault(true);
    }
}

// busy_ is held for the whole layout, so handlers that test it ignore what the state changes
// raise. The name rows always take tab indexes 0 and 1. A kind other than Property, Method or
// Event gets only those rows, and every other child keeps the state it had.
void FunctionCtrl::LayoutForMemberType(MemberKind nMemberType) {
    busy_ = true;
    SetControlState({Label1[0], Shown::Enabled, 0});
    SetControlState({TxtName, Shown::Enabled, 1});
    if (nMemberType == MemberKind::Property)
        LayoutProperty();
    else if (nMemberType == MemberKind::Method || nMemberType == MemberKind::Event)
        LayoutMethodOrEvent(nMemberType == MemberKind::Event);
    ApplyTabOrder();
    busy_ = false;
}

// Tab indexes run five to an accessor row, first = 3 + (row − 1) × 5: the Get row takes 3 for the
// frame, 4 for the checkbox and 5 to 7 for the scopes, and the Function row takes 18 to 22,
// leaving 23 for the Use as frame. The Use as checkbox and options show Disabled. The argument
// rows and the Declare As frame are hidden with the tab index they had.
void FunctionCtrl::LayoutProperty() {
    std::vector<ControlState> rows{{FrameProperty, Shown::Enabled, 2}};
    for (int32_t row = 1; row <= 4; ++row) {
        const int32_t first = 3 + (row - 1) * 5;
        rows.push_back({FramePFP[row], Shown::Enabled, first});
        rows.push_back({CkGet[row - 1], Shown::Enabled, first + 1});
        for (int32_t position = 0; position < 3; ++position)
            rows.push_back({OptPFP[3 * row + position], Shown::Enabled, first + 2 + position});
    }
    rows.insert(rows.end(), {
                                {FramePFP[5], Shown::Enabled, 23},
                                {CkAsKey, Shown::Disabled, 24},
                                {OptPFP[15], Shown::Disabled, 25},
                                {OptPFP[16], Shown::Disabled, 26},
                                {Label1[3], Shown::Enabled, 27},
                                {cboBaseOn, Shown::Enabled, 28},
                                {Label1[2], Shown::Enabled, 29},
                                {lstRetType, Shown::Enabled, 30},
                                {CkArray, Shown::Enabled, 31},
                                {Label1[1], Shown::Hidden, -1},
                                {lstArgs, Shown::Hidden, -1},
                                {btns, Shown::Hidden, -1},
                                {FramePFP[0], Shown::Hidden, -1},
                            });
    // The Declare As options are hidden one by one as well, so each one also loses its tab stop,
    // not only its frame's visibility.
    for (int32_t option = 0; option < 3; ++option)
        rows.push_back({OptPFP[option], Shown::Hidden, -1});
    for (const ControlState& row : rows)
        SetControlState(row);
}

// Hides the Declaration frame, all its rows and OptPFP[3] to OptPFP[16]. The tab indexes, not the
// order of the rows here, set the order: name, argument list, buttons 6 to 9, Declare As 10 to 13,
// base 14 and 15, returns 16 to 18. An event loses the return rows, and its scopes are shown but
// not enabled.
void FunctionCtrl::LayoutMethodOrEvent(bool bEvent) {
    std::vector<ControlState> rows{{FrameProperty, Shown::Hidden, -1}};
    for (int32_t row = 1; row <= 5; ++row) {
        rows.push_back({FramePFP[row], Shown::Hidden, -1});
        rows.push_back({row == 5 ? static_cast<QWidget*>(CkAsKey) : CkGet[row - 1], Shown::Hidden, -1});
    }
    for (int32_t option = 3; option < 17; ++option)
        rows.push_back({OptPFP[option], Shown::Hidden, -1});
    const Shown returns = bEvent ? Shown::Hidden : Shown::Enabled;
    rows.insert(rows.end(), {
                                {Label1[3], Shown::Enabled, 14},
                                {cboBaseOn, Shown::Enabled, 15},
                                {Label1[2], returns, 16},
                                {lstRetType, returns, 17},
                                {CkArray, returns, 18},
                                {Label1[1], Shown::Enabled, 3},
                                {lstArgs, Shown::Enabled, 4},
                                {btns, Shown::Enabled, 5},
                                {FramePFP[0], bEvent ? Shown::DisabledNoStop : Shown::Enabled, 10},
                            });
    for (int32_t i = 0; i < 4; ++i)
        rows.push_back({btn[i], Shown::Enabled, 6 + i});
    for (int32_t option = 0; option < 3; ++option)
        rows.push_back({OptPFP[option], bEvent ? Shown::Disabled : Shown::Enabled, 11 + option});
    for (const ControlState& row : rows)
        SetControlState(row);
}

// Tab moves through the controls by their tab indexes.
void FunctionCtrl::ApplyTabOrder() {
    // findChildren reaches every descendant, so the rows inside the frames join too. A hidden
    // control keeps its TabIndex and stays in the chain, and Tab passes over it because it is
    // hidden or has only ClickFocus.
    std::vector<QWidget*> chain;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->property("TabIndex").isValid() && TakesFocus(child))
            chain.push_back(child);
    }
    // stable_sort keeps the findChildren order among equal indexes, such as a hidden control left
    // with an index that a shown one now uses.
    std::stable_sort(chain.begin(), chain.end(), [](const QWidget* a, const QWidget* b) {
        return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
    });
    // Links each neighbouring pair through their focus proxies.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(FocusTarget(chain[i - 1]), FocusTarget(chain[i]));
}

// Every resize lays the children out again.
void FunctionCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

// Each Move reads edges that earlier ones set, so the order matters. With the name box at 360 and
// 300 high, the arguments label comes to 860 and the list to 860 + 255 = 1115, the tops
// BuildControls gave the right column.
void FunctionCtrl::Place() {
    Move(Label1[1], 360, Bottom(TxtName) + 200, Width(Label1[1]), Height(Label1[1]));
    Move(lstArgs, 360, Bottom(Label1[1]), 2776, 2400);
    Move(FramePFP[0], 240, Bottom(lstArgs) + 100, Width(lstArgs) + 200, 615);
    Move(btns, Right(lstArgs) + 200, Top(lstArgs), 400, Height(lstArgs));
    int32_t gap = -1;
    // The four buttons are sized 22 by 22 inside the column beside the list.
    modVexlaneUtility::ArrangeButtons(true, gap, btns, 22, 22, {btn[0], btn[1], btn[2], btn[3]});
    btns->update();
    // The Declaration frame starts 100 twips above the list and covers the place of the list and
    // the Declare As frame; each layout shows only one of the two.
    Move(FrameProperty, 240, Top(lstArgs) - 100, 4100, 3855);
    Move(Label1[3], 4685, Top(Label1[0]), Width(Label1[3]), Height(Label1[3]));
    Move(cboBaseOn, 4685, Top(TxtName), Width(cboBaseOn), Height(cboBaseOn));
    Move(Label1[2], 4685, Top(Label1[1]), Width(Label1[2]), Height(Label1[2]));
    Move(CkArray, Left(lstRetType), Height(this) - 400, 2776, 255);
    // The return list's height follows the frame: 3855 − 300 = 3555.
    Move(lstRetType, 4685, Top(lstArgs), 2776, Height(FrameProperty) - 300);
}

void FunctionCtrl::EnableArgumentButtons(bool bEnabled) {
    btns->setEnabled(bEnabled);
    for (QPushButton* button : btn)
        button->setEnabled(bEnabled);
}

// Nothing happens while busy_ is set, during a layout or another button's action, or once the
// component is gone. busy_ stays set through the action so that clicks it raises cannot start a
// second one; a vb::Error ends the action and busy_ is still cleared.
void FunctionCtrl::btn_Click(int32_t Index) {
    const auto component = Component();
    if (busy_ || !component)
        return;
    busy_ = true;
    try {
        switch (Index) {
        case AddArgument:
            AddArgumentFromDialog(*component);
            break;
        case DeleteArgument:
            DeleteSelectedArgument();
            break;
        case MoveUp:
            MoveSelectedArgument(-1);
            break;
        case MoveDown:
            MoveSelectedArgument(1);
            break;
        default:
            break;
        }
    } catch (const vb::Error&) {
        // The action ends; the list keeps what was done.
    }
    busy_ = false;
}

// Only a property written by a Let, Set or Function can refuse; a Get-only property, a method or
// an event takes a ParamArray as it stands. Any ParamArray entry in the list is enough to refuse.
QString FunctionCtrl::ParamArrayRefusal() const {
    if (memberType_ != MemberKind::Property ||
        (HasMemberLet() == 0 && HasMemberSet() == 0 && HasMemberFn() == 0))
        return QString();
    for (int32_t i = 0; i < lstArgs->ListCount(); ++i) {
        if (IsParamArrayEntry(lstArgs->List(i)))
            return QStringLiteral("\"ParamArray Argument\"\r\n\r\nCannot be taken by a Property with a Let, "
                                  "Set or Function:\r\nits value would follow the ParamArray, which can "
                                  "only be the last Parameter.");
    }
    return QString();
}

// The dialog gets the existing arguments as a new arguments object filled from the list, the held
// return types, the member's name and whether the argument belongs to an event.
void FunctionCtrl::AddArgumentFromDialog(VXComponent& oVXComponent) {
    const auto arguments = oVXComponent.NewArgumentObject();
    modVexlaneUtility::FillArgumentsFromList(lstArgs, *arguments);
    frmArgument dialog(window());
    ArgumentInit data;
    data.oExistingArguments = arguments;
    data.oReturnTypes = heldTypes_;
    data.sParentName = TxtName->Text();
    data.bEventArgument = memberType_ == MemberKind::Event;
    dialog.InitData(data);
    dialog.exec();
    if (dialog.Cancel())
        return;
    // The new argument goes to the end of the list; when that leaves a ParamArray the property's
    // value would have to follow, that last entry comes out again and the reason is shown.
    lstArgs->AddItem(dialog.Argument);
    if (const QString refusal = ParamArrayRefusal(); !refusal.isEmpty()) {
        lstArgs->RemoveItem(lstArgs->ListCount() - 1);
        vb::MsgBox(refusal);
        return;
    }
    SetListExtent(lstArgs);
}

void FunctionCtrl::DeleteSelectedArgument() {
    const int32_t Index = lstArgs->ListIndex();
    // Without a selection nothing happens; an entry with a star is a required argument and stays.
    if (Index < 0)
        return;
    if (lstArgs->List(Index).contains(u'*')) {
        vb::MsgBox(QStringLiteral("Cannot remove a required Argument"));
        return;
    }
    lstArgs->RemoveItem(Index);
    SetListExtent(lstArgs);
    // The selection moves to the entry above the removed one: removing index 2 of 3 selects 1, and
    // removing index 0 leaves no selection.
    lstArgs->setListIndex(Index > 0 && lstArgs->ListCount() > 0 ? Index - 1 : -1);
}

// A ParamArray is declared only as the last argument: the save would drop its keyword anywhere else.
void FunctionCtrl::MoveSelectedArgument(int32_t nStep) {
    const int32_t count = lstArgs->ListCount();
    const int32_t Index = lstArgs->ListIndex();
    // Moving needs at least two entries and a selection.
    if (count < 2 || Index < 0)
        return;
    const QString entry = lstArgs->List(Index);
    // The target wraps around: with 4 entries, up from 0 goes to 3 and down from 3 goes to 0.
    const int32_t target = (Index + nStep + count) % count;
    // Either the ParamArray itself moves, or another argument would come to stand after it.
    if (IsParamArrayEntry(entry) || (target == count - 1 && IsParamArrayEntry(lstArgs->List(count - 1)))) {
        // With the ParamArray at index 2 of 3, moving index 1 down and moving index 0 up both
        // target 2 and are refused.
        vb::MsgBox(QStringLiteral("\"ParamArray Argument\"\r\n\r\nCan only be the last Parameter."));
        return;
    }
    // Removing first and then inserting at target leaves the entry at target either way: down from
    // 1 of 4 removes at 1 and inserts at 2.
    lstArgs->RemoveItem(Index);
    lstArgs->AddItem(entry, target);
    lstArgs->setListIndex(target);
    SetListExtent(lstArgs);
    lstArgs->update();
}
