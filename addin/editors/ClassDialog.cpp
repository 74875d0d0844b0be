/*
 * Runs the shared part of the class dialogs. The constructor builds a two-tab frame around the
 * properties control the subclass passes in. Form_Resize lays both tab controls over one client
 * rectangle, and TabStrip1_Click brings one of them forward. OpenClass picks a new or an existing
 * component and fills both tabs, setting mNewItem, which later decides the path AcceptName takes.
 * AcceptName, AddToModel and Finish are the steps of OK: the name checked, the component added,
 * then the attributes saved and the main window told.
 */
#include "addin/editors/ClassDialog.h"

#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"

namespace {

QString Quoted(const QString& sName) {
    return QLatin1Char('"') + sName + QLatin1Char('"');
}

// Separates a message's subject from its reason by one blank line.
const QString kTwoLines = QStringLiteral("\r\n\r\n");

} // namespace

ClassDialog::ClassDialog(const QString& sCaption, ClassPropBase* oPropertiesCtrl, QWidget* parent)
    : ComponentDialog(parent), TabStrip1(new vb::forms::TabStrip(this)),
      AttributesCtrl1(new AttributesCtrl(this)), propertiesCtrl_(oPropertiesCtrl),
      tabPanel_(new QFrame(this)) {
    setWindowTitle(sCaption);
    // Reparenting makes the dialog the control's Qt parent, so the control is deleted with the
    // dialog.
    propertiesCtrl_->setParent(this);
    tabPanel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // The panel goes behind every sibling, so the tab controls laid over it stay visible.
    tabPanel_->lower();
    // The strip counts from 1: item 1 is "&Properties" and item 2 is "&Attributes", as
    // TabStrip1_Click and ShowPropertiesTab read it.
    TabStrip1->addTab(QStringLiteral("&Properties"));
    TabStrip1->addTab(QStringLiteral("&Attributes"));
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    AttributesCtrl1->setAutoFillBackground(true);
    setTabOrder(TabStrip1, propertiesCtrl_);
    setTabOrder(propertiesCtrl_, AttributesCtrl1);
    setTabOrder(AttributesCtrl1, cmdAction[0]);
    setTabOrder(cmdAction[0], cmdAction[1]);
    connect(TabStrip1, &vb::forms::TabStrip::Click, this, &ClassDialog::TabStrip1_Click);
    // Key preview lets the form see a key before the focused control does, which is how
    // Form_KeyDown can turn Ctrl+Tab into a tab change.
    SetKeyPreview(true);
    // The size is in twips; fixing it afterwards keeps the user from resizing the dialog.
    SetSize(7875, 6120);
    setFixedSize(size());
}

void ClassDialog::Form_Load() {
    Form_Resize();
    // The tab is shown after the layout, so the front control already has its final geometry.
    ShowPropertiesTab();
}

// The tab strip's client area lies below its tabs, inside the panel's frame; both controls fill it.
void ClassDialog::Form_Resize() {
    const QRect client = LayOutTabbedForm(*TabStrip1, *tabPanel_);
    propertiesCtrl_->setGeometry(client);
    AttributesCtrl1->setGeometry(client);
}

void ClassDialog::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    NextTabOnCtrlTab(*TabStrip1, KeyCode, Shift);
}

// The control of the selected tab lies in front and holds the tab stop; the other one is out of
// sight and out of the tab order.
void ClassDialog::TabStrip1_Click() {
    // Any selection other than 1 brings the attributes forward.
    QWidget* front =
        TabStrip1->SelectedItem() == 1 ? static_cast<QWidget*>(propertiesCtrl_) : AttributesCtrl1;
    QWidget* back = front == propertiesCtrl_ ? static_cast<QWidget*>(AttributesCtrl1) : propertiesCtrl_;
    // Qt skips hidden widgets when tabbing, so hiding the back control takes its fields out of the
    // tab chain.
    back->hide();
    front->show();
    front->raise();
}

void ClassDialog::OpenClass(const QPointer<QWidget>& ParentFormPtr,
                            const std::weak_ptr<VXComponents>& nVXComponentsPtr, const QString& sItem,
                            const std::function<void(VXComponents&)>& PrepareNew,
                            const std::function<void()>& FillProperties) {
    const auto model = OpenEntry(ParentFormPtr, nVXComponentsPtr);
    if (!model)
        return;
    vb::ResumeNext([&] {
        // An item made only of blanks counts as empty and opens a new class.
        mNewItem = sItem.trimmed().isEmpty();
        if (mNewItem) {
            VXComponent(model->NewComponentObject());
            PrepareNew(*model);
        } else {
            VXComponent(model->Item(sItem));
        }
        // The tab is shown before FocusFirstField runs, because that method only takes a widget
        // visible within the dialog.
        LoadAttributes();
        FillProperties();
        ShowPropertiesTab();
        FocusFirstField();
    });
}

void ClassDialog::FocusFirstField() {
    // The walk starts after the properties control and stops when the chain comes back to it.
    // Widgets outside the control are skipped, and when none qualifies the focus stays where it
    // was.
    for (QWidget* w = propertiesCtrl_->nextInFocusChain(); w != propertiesCtrl_; w = w->nextInFocusChain()) {
        if (!propertiesCtrl_->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool ClassDialog::AcceptName(VXComponents& oVXComponents, QString& sName) {
    // An existing class is not renamed here: a name that looks like a kind's was the user's choice
    // when it was made, and rewriting it would file the class under a second key.
    if (!mNewItem) {
        sName = Component().ComponentName();
        return true;
    }
    // The box is overwritten with the checked name, so the user sees the name that is stored.
    propertiesCtrl_->setClassName(oVXComponents.CheckVXClassName(propertiesCtrl_->ClassName()));
    sName = propertiesCtrl_->ClassName();
    // For example, "ab" is refused here, while "abc" passes on to the blank check.
    if (sName.size() < 3) {
        Message(QStringLiteral("Member Name CANNOT have less than 3 Characters"));
        return false;
    }
    if (sName.contains(QLatin1Char(' '))) {
        Message(QStringLiteral("Member Name CANNOT contain Spaces"));
        return false;
    }
    if (mNewItem && oVXComponents.Exists(sName)) {
        Message(QStringLiteral("Component - ") + Quoted(sName) + kTwoLines +
                QStringLiteral("Cannot be the same as an existing Component Name"));
        return false;
    }
    return true;
}

bool ClassDialog::AddToModel(VXComponents& oVXComponents, const QString& sName) {
    // A result above 0 means the component was added under sName.
    if (oVXComponents.AddItem(VXComponent(), sName) > 0)
        return true;
    // The model reports a refused name in Err as well; the dialog shows it and leaves Err clear.
    vb::Err().Clear();
    const QString refusal = oVXComponents.ComponentNameRefusal(sName);
    Message(!refusal.isEmpty() ? refusal
                               : QStringLiteral("Member - ") + Quoted(sName) + kTwoLines +
                                     QStringLiteral("Error adding to Components List"));
    return false;
}

void ClassDialog::Finish(VXComponents& oVXComponents) {
    // Passing false saves the control's values into the component.
    AttributesCtrl1->Update(Component(), false);
    // The component is marked changed before the main window is told of it.
    Component().Changed(true);
    oVXComponents.UpDateFormMain(VXComponent());
    hide();
}

void ClassDialog::LoadAttributes() {
    AttributesCtrl1->Update(Component(), true);
    // The box is disabled only after the load, so the project's help file shows but cannot be
    // edited here.
    AttributesCtrl1->setHelpFileNameEdit(false);
}
