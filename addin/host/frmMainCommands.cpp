// The main window's commands: the editor dialogs opened from the menus and the toolbar (kept class,
// list-class and member dialogs; interface dialogs made for each use), the deletion of classes from
// the tree, and the About window. A failing step is skipped and the next one runs; no error leaves a
// command.
#include "addin/host/frmMain.h"

#include "addin/common/ContextIDs.h"
#include "addin/common/btn.h"
#include "addin/common/frmHelper.h"
#include "addin/common/frmSplash.h"
#include "addin/editors/frmClass.h"
#include "addin/editors/frmClassList.h"
#include "addin/editors/frmInterface.h"
#include "addin/editors/frmMethod.h"
#include "addin/editors/frmNewInterface.h"
#include "addin/editors/modVexlaneUtility.h"
#include "addin/host/LetterPicture.h"
#include "addin/host/vxcontrol.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"

#include <QPainter>

using vb::SkipFailure;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Walks up to the top-level item; a null node gives null.
QTreeWidgetItem* RootOf(QTreeWidgetItem* node) {
    while (node && node->parent())
        node = node->parent();
    return node;
}

// Counts the items at every level of the tree whose first-column text matches under vb::TextEqual.
// Example: "Order" under its group and again under the list "Orders" counts 2.
int CountNodes(const QTreeWidget* tree, const QString& sText) {
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        count += vb::TextEqual((*it)->text(0), sText) ? 1 : 0;
    return count;
}

} // namespace

void frmMain::BuildToolBar() {
    const struct {
        btn** button;
        const char* tip;
        const char* letter;
        QColor colour;
    } buttons[] = {
        {&btnNewCollection, "", "C", QColor(0, 130, 80)},
        {&btnNewKeyList, "New KeyList Component", "K", QColor(0, 90, 170)},
        {&btnNewList, "New List Component", "L", QColor(40, 110, 200)},
        {&btnNewQueue, "New Queue Component", "Q", QColor(170, 100, 0)},
        {&btnNewClass, "New Class", "c", QColor(150, 40, 40)},
        {&btnNewPropBag, "New VXPropertyBag", "P", QColor(90, 120, 30)},
        {&btnNewProp, "New Property", "p", QColor(60, 60, 160)},
        {&btnNewMethod, "New Method", "m", QColor(60, 60, 160)},
        {&btnNewEvent, "New Event", "e", QColor(60, 60, 160)},
        {&btnSpace1, "", "", QColor()},
        {&btnEditProperties, "Edit Component/Member", "E", QColor(90, 90, 90)},
        {&btnEditDelete, "Delete an Object/Member", "X", QColor(170, 30, 30)},
    };
    // A button's tip goes into its Tag; the collection button and the spacer get an empty one.
    for (const auto& entry : buttons) {
        auto* button = new btn(barTool);
        button->setTag(QString::fromLatin1(entry.tip));
        // The spacer's colour is invalid, so it gets no picture; it is given style 2 below.
        if (entry.colour.isValid())
            button->setPicture(LetterPicture(QString::fromLatin1(entry.letter), entry.colour, 15, 10));
        *entry.button = button;
    }
    btnSpace1->setStyle(2);
}

void frmMain::ArrangeToolBar() {
    int32_t gap = 8;
    // The buttons are placed as 22 by 22 in this left-to-right order, which matches the table in
    // BuildToolBar.
    modVexlaneUtility::ArrangeButtons(false, gap, barTool, 22, 22,
                                      {btnNewCollection, btnNewKeyList, btnNewList, btnNewQueue, btnNewClass,
                                       btnNewPropBag, btnNewProp, btnNewMethod, btnNewEvent, btnSpace1,
                                       btnEditProperties, btnEditDelete});
}

void frmMain::ConnectCommands() {
    // Every command runs inside SkipFailure, so a failing command ends quietly instead of leaving
    // the slot.
    const auto on = [this](auto* sender, auto signal, std::function<void()> command) {
        connect(sender, signal, this, [command] { SkipFailure(command); });
    };
    // An empty item name opens the list dialog for a new class of the given kind.
    const auto listClass = [this](ClassType kind) {
        return [this, kind] { EditListClass(QString(), kind); };
    };
    const auto member = [this](MemberKind kind) { return [this, kind] { EditMember(QString(), kind); }; };
    // The menu's new list class makes a VXCollection, the same as the first toolbar button.
    on(mnuFileNewListClass, &QAction::triggered, listClass(ClassType::VXCollection));
    on(mnuFileNewClass, &QAction::triggered, [this] { EditClass(QString(), ClassType::VXClass); });
    on(mnuFileNewProperty, &QAction::triggered, member(MemberKind::Property));
    on(mnuFileNewMethod, &QAction::triggered, member(MemberKind::Method));
    on(mnuFileNewEvent, &QAction::triggered, member(MemberKind::Event));
    on(mnuFileNewInterface, &QAction::triggered, [this] { NewInterface(); });
    on(mnuFileAddInterface, &QAction::triggered, [this] { AddInterface(); });
    on(mnuEditDelete, &QAction::triggered, [this] { DeleteTreeNode(); });
    on(mnuEditProperties, &QAction::triggered, [this] { Edit(); });
    on(mnuHelpAbout, &QAction::triggered, [this] { About(); });
    on(mnuHelpContents, &QAction::triggered, [] { Help().HelpContents(); });
    on(btnNewCollection, &btn::Click, listClass(ClassType::VXCollection));
    on(btnNewKeyList, &btn::Click, listClass(ClassType::VXKeyedList));
    on(btnNewList, &btn::Click, listClass(ClassType::VXList));
    on(btnNewQueue, &btn::Click, listClass(ClassType::VXQueue));
    on(btnNewClass, &btn::Click, [this] { EditClass(QString(), ClassType::VXClass); });
    on(btnNewPropBag, &btn::Click, listClass(ClassType::VXPropertyBag));
    on(btnNewProp, &btn::Click, member(MemberKind::Property));
    on(btnNewMethod, &btn::Click, member(MemberKind::Method));
    on(btnNewEvent, &btn::Click, member(MemberKind::Event));
    on(btnEditProperties, &btn::Click, [this] { Edit(); });
    on(btnEditDelete, &btn::Click, [this] { Delete(); });
    // A selection in the member lists opens the member dialog on the selected row's name.
    connect(VXControl1, &vxcontrol::Selected, this,
            [this](const QString& Item) { SkipFailure([&] { EditMember(Item); }); });
}

void frmMain::Edit() {
    // Without a current class, Edit does nothing.
    if (!mVXComponent)
        return;
    // A flag of 1 edits the selected member and 2 edits the tree's class; 0, before either pane
    // has had the focus, does nothing.
    if (mFocusFlag == 1) {
        EditMember(VXControl1->SelectedItem());
    } else if (mFocusFlag == 2) {
        const QString text = TreeView1->currentItem() ? TreeView1->currentItem()->text(0) : QString();
        // The current class's kind chooses the dialog, and ClassType(-1) makes the dialog edit the
        // class the text names.
        if (IsListKind(mVXComponent->ClassType()))
            EditListClass(text, ClassType(-1));
        else
            EditClass(text, ClassType(-1));
    }
}

void frmMain::Delete() {
    if (!mVXComponent)
        return;
    // Same dispatch as Edit: flag 1 deletes a member row, flag 2 deletes the tree's class.
    if (mFocusFlag == 1)
        VXControl1->DeleteItem();
    else if (mFocusFlag == 2)
        DeleteTreeNode();
}

void frmMain::EditClass(const QString& sItem, ClassType nClassType) {
    EditComponent(false, sItem, nClassType);
}

void frmMain::EditListClass(const QString& sItem, ClassType nClassType) {
    EditComponent(true, sItem, nClassType);
}

void frmMain::EditComponent(bool bListClass, const QString& sItem, ClassType nClassType) {
    // An empty item means a new class, so the checks below are skipped.
    if (!sItem.isEmpty()) {
        if (IsGroupNodeName(sItem))
            return;
        std::shared_ptr<VXComponent> component;
        // A class found in the model but not made by the add-in is refused with a box; a name that
        // is not found goes on to the dialog.
        if (mVXComponents && mVXComponents->ItemFn(vb::Variant(sItem), component) &&
            !IsVexlaneMade(component->IsVexlane())) {
            vb::MsgBox(bListClass ? QStringLiteral("Cannot Edit Class ") + sItem + kCrLf + kCrLf +
                                        QStringLiteral("The selected class is was") + kCrLf +
                                        QStringLiteral(" not generated by Vexlane Code Generator")
                                  : QStringLiteral("Cannot edit Class ") + sItem + kCrLf + kCrLf +
                                        QStringLiteral("The selected class was not generated by Vexlane Code "
                                                       "Generator"));
            return;
        }
    }
    // The type list is rebuilt before the dialog opens, and again after a saved edit so it
    // includes the class the dialog made.
    SkipFailure([&] { RebuildTypeList(); });
    ComponentDialog* dialog = nullptr;
    if (bListClass) {
        // The dialog is made on first use and kept as a child of this window; InitForm sets it up
        // afresh each time.
        if (!mfrmClassList)
            mfrmClassList = new frmClassList(this);
        SkipFailure([&] { mfrmClassList->InitForm(this, mVXComponents, sItem, nClassType); });
        dialog = mfrmClassList;
    } else {
        if (!mfrmClass)
            mfrmClass = new frmClass(this);
        SkipFailure([&] { mfrmClass->InitForm(this, mVXComponents, sItem, nClassType); });
        dialog = mfrmClass;
    }
    SkipFailure([&] { dialog->ShowModal(this); });
    // After a cancel neither the current class nor the views change.
    if (dialog->Cancel())
        return;
    TakeDialogComponent(dialog->VXComponent());
    // Without the class's group node in the tree, the type list and the list views are left alone.
    if (!mVXComponent || !FindGroupNode(GroupNodeName(mVXComponent->IsVexlane())))
        return;
    SkipFailure([&] { RebuildTypeList(); });
    // A list class based on VXPropertyBag also gets the IVXPropertyBag check.
    if (bListClass && vb::TextEqual(mVXComponent->BaseOn(), QStringLiteral("VXPropertyBag")))
        SkipFailure([&] { mVXComponents->CheckIVXPropertyBagIncluded(*mVXComponent, true); });
    SkipFailure([&] { VXControl1->UpDateListViews(); });
}

// The new current class is also the one the member lists show and the tree selects, so the member
// commands that follow act on the class the user sees.
void frmMain::TakeDialogComponent(const std::shared_ptr<VXComponent>& oVXComponent) {
    // The class is made current before the null check, so a null result clears the current class.
    SetCurrentComponent(oVXComponent);
    if (!oVXComponent)
        return;
    SkipFailure([&] { VXControl1->Component(oVXComponent); });
    SkipFailure([&] { FollowCurrentComponent(); });
}

void frmMain::SelectComponentNode(const VXComponent& oVXComponent) {
    QTreeWidgetItem* group = FindGroupNode(GroupNodeName(oVXComponent.IsVexlane()));
    if (QTreeWidgetItem* node = FindChildNode(group, oVXComponent.ComponentName()))
        TreeView1->setCurrentItem(node);
}

void frmMain::EditMember(const QString& sMemberName, MemberKind nMemberType) {
    if (!mVXComponent)
        return;
    QString listOf;
    // An empty name opens the dialog for a new member of the given kind.
    if (!sMemberName.isEmpty()) {
        if (IsGroupNodeName(sMemberName))
            return;
        // A stale row names a member the class no longer holds: there is nothing to edit.
        if (!mVXComponent->Exists(sMemberName))
            return;
        const auto member = mVXComponent->Item(sMemberName);
        const Origin isVexlane = member->IsVexlane();
        // Members the add-in did not make are refused, as are members that implement an interface,
        // which are edited through the interface.
        if (!IsVexlaneMade(isVexlane)) {
            vb::MsgBox(QStringLiteral("Cannot Edit Class Member :- ") + sMemberName + kCrLf + kCrLf +
                       QStringLiteral("The selected Member was not generated") + kCrLf +
                       QStringLiteral("by Vexlane Code Generator"));
            return;
        }
        if (modVexlaneMain::IsImplementedProc(*mVXComponent, sMemberName)) {
            vb::MsgBox(QStringLiteral("Cannot Edit Class Member :- ") + sMemberName + kCrLf + kCrLf +
                       QStringLiteral("The selected Member is a Member of an Interface") + kCrLf +
                       QStringLiteral("You need to Edit the Interface Component"));
            return;
        }
        // ListOf is remembered only for generated members of a class whose ListOf is a project
        // class. After an edit of "Item", a different ListOf refreshes the item nodes. Example:
        // "Order" before and "Invoice" after refreshes them; an empty listOf with any ListOf
        // refreshes too.
        if (isVexlane == Origin::Generated && mVXComponents->IsProjectClass(mVXComponent->ListOf(), true))
            listOf = mVXComponent->ListOf();
    }
    if (!mfrmMethod)
        mfrmMethod = new frmMethod(this);
    SkipFailure([&] { RebuildTypeList(); });
    // The edited class is held in a local, so the steps after the dialog act on that class.
    const auto component = mVXComponent;
    // If InitForm fails, the dialog is never shown.
    if (!mfrmMethod->InitForm(component, sMemberName, mTypeList, nMemberType))
        return;
    mfrmMethod->ShowModal(this);
    if (mfrmMethod->Cancel())
        return;
    if (vb::TextEqual(sMemberName, QStringLiteral("Item")) && !vb::TextEqual(component->ListOf(), listOf))
        SkipFailure([&] { RefreshItemNodes(*component); });
    // The tree and the lists follow the class only when its group node exists.
    if (FindGroupNode(GroupNodeName(component->IsVexlane()))) {
        SkipFailure([&] { FollowCurrentComponent(); });
        SkipFailure([&] { VXControl1->UpDateListViews(); });
    }
}

void frmMain::NewInterface() {
    SkipFailure([&] { RebuildTypeList(); });
    // Interface dialogs are made for each use and unloaded at the end, whether the user cancelled
    // or not.
    frmNewInterface dialog(this);
    // A failing InitForm also skips ShowModal; Cancel and VXComponent then decide what follows.
    SkipFailure([&] {
        dialog.InitForm(this, mVXComponents);
        dialog.ShowModal(this);
    });
    if (!dialog.Cancel() && dialog.VXComponent()) {
        // The new interface becomes current before AddNode, then TakeDialogComponent shows it in
        // the lists and selects its node.
        SetCurrentComponent(dialog.VXComponent());
        SkipFailure([&] { AddNode(mVXComponent); });
        SkipFailure([&] { RebuildTypeList(); });
        if (vb::TextEqual(mVXComponent->BaseOn(), QStringLiteral("VXPropertyBag")))
            SkipFailure([&] { mVXComponents->CheckIVXPropertyBagIncluded(*mVXComponent, true); });
        TakeDialogComponent(mVXComponent);
        SkipFailure([&] { VXControl1->UpDateListViews(); });
    }
    dialog.Unload();
}

void frmMain::AddInterface() {
    // An interface can only be added to a current class, and not to one of Not_Vexlane origin.
    if (!mVXComponent) {
        vb::MsgBox(QStringLiteral("A Vexlane Component must be selected before") + kCrLf + kCrLf +
                   QStringLiteral("an Interface can be added"));
        return;
    }
    if (mVXComponent->IsVexlane() == Origin::Not_Vexlane) {
        vb::MsgBox(QStringLiteral("Cannot Add Interface to Non Vexlane Class : ") +
                   mVXComponent->ComponentName());
        return;
    }
    frmInterface dialog(this);
    SkipFailure([&] {
        dialog.InitForm(this, *mVXComponents, *mVXComponent);
        dialog.ShowModal(this);
    });
    if (!dialog.Cancel()) {
        // The dialog's choices reach the model first; the IVXPropertyBag check and the update of
        // every interface member run on the updated class.
        SkipFailure([&] { dialog.Update(*mVXComponents, *mVXComponent); });
        SkipFailure([&] { mVXComponents->CheckIVXPropertyBagIncluded(*mVXComponent, false); });
        SkipFailure([&] { mVXComponents->Interface_UpDateAll(*mVXComponent); });
        SkipFailure([&] { VXControl1->UpDateListViews(); });
        // The tree is repainted so it shows the class's new state.
        TreeView1->viewport()->update();
    }
    dialog.Unload();
}

void frmMain::DeleteTreeNode() {
    QTreeWidgetItem* Node = TreeView1->currentItem();
    if (!Node)
        return;
    const QString T = Node->text(0);
    // Group nodes are never deleted.
    if (IsGroupNodeName(T))
        return;
    // With no current class, or a foreign one, only a node under the foreign group gets the
    // message; any other node is ignored silently.
    if (!mVXComponent || mVXComponent->IsVexlane() == Origin::Not_Vexlane) {
        QTreeWidgetItem* root = RootOf(Node);
        if (root && root->text(0) == GroupNodeName(Origin::Not_Vexlane))
            vb::MsgBox(QStringLiteral("Cannot Delete Class :- ") + T + kCrLf + kCrLf +
                       QStringLiteral("Class must be Deleted manually from the Project"));
        return;
    }
    // A count of 1 means the name appears only as a class node; more means it also appears as a
    // list's item node.
    const int count = CountNodes(TreeView1, T);
    if (count == 1)
        DeleteClassNode(Node, T);
    else if (count > 1)
        DeleteItemNode(Node, T);
}

void frmMain::DeleteClassNode(QTreeWidgetItem* Node, const QString& T) {
    // P is the parent's text, empty for a top-level node.
    const QString P = Node->parent() ? Node->parent()->text(0) : QString();
    if (P == GroupNodeName(Origin::Not_Vexlane))
        return;
    // An interface that a component uses is refused.
    if (P == GroupNodeName(Origin::Interface) && mVXComponents->Interface_InUse(T)) {
        vb::MsgBox(QStringLiteral("Cannot Delete Interface :- ") + T + kCrLf + kCrLf +
                   QStringLiteral("Interface being used by a Component"));
        return;
    }
    int32_t position = 0;
    // Exists fills in position; a name the model lacks stops here.
    if (!mVXComponents->Exists(T, position))
        return;
    const auto component = mVXComponents->Item(position);
    // Only classes that are new to the model can be removed here; the box says the others must be
    // deleted from the project by hand.
    if (!component->NewComponent()) {
        vb::MsgBox(QStringLiteral("Cannot Delete Class :- ") + T + kCrLf + kCrLf +
                   QStringLiteral("Class must be Deleted manually from the Project"));
        return;
    }
    // An interface also leaves the interface list before it is removed from the collection.
    if (component->IsVexlane() == Origin::Interface)
        SkipFailure([&] { mVXComponents->Interface_Remove(T); });
    SkipFailure([&] { mVXComponents->RemoveAt(position); });
    delete Node;
    SkipFailure([&] { VXControl1->Clear(); });
    // With the current class cleared, FollowCurrentComponent blanks the status bar.
    SetCurrentComponent(nullptr);
    FollowCurrentComponent();
    // The local still holds the removed component, so its origin can still be read to find its
    // group and select it.
    if (QTreeWidgetItem* group = FindGroupNode(GroupNodeName(component->IsVexlane())))
        TreeView1->setCurrentItem(group);
    TreeView1->viewport()->update();
}

void frmMain::DeleteItemNode(QTreeWidgetItem* Node, const QString& T) {
    const QString P = Node->parent() ? Node->parent()->text(0) : QString();
    if (!mVXComponents->Exists(T))
        return;
    // A parent that is a group node means this is the class's own node while the same name is also
    // an item elsewhere, so it is refused. Under the list "Orders", P is "Orders" and the item is
    // removed.
    if (P == GroupNodeName(Origin::Generated) || P == GroupNodeName(Origin::Interface)) {
        vb::MsgBox(QStringLiteral("Cannot Delete Class :- ") + T + kCrLf + kCrLf +
                   QStringLiteral("Class being used as an Item in another class"));
        return;
    }
    if (P == GroupNodeName(Origin::Not_Vexlane))
        return;
    std::shared_ptr<VXComponent> list;
    // The list's ListOf is cleared only when it names T and T is a project class; the item nodes
    // under P are removed either way.
    if (mVXComponents->ItemFn(vb::Variant(P), list) && mVXComponents->IsProjectClass(list->ListOf(), true) &&
        vb::TextEqual(list->ListOf(), T))
        SkipFailure([&] { list->ListOf(QString()); });
    SkipFailure([&] { RemoveNodesByText(T, P); });
    SetCurrentComponent(nullptr);
    FollowCurrentComponent();
    SkipFailure([&] { VXControl1->Clear(); });
}

void frmMain::About() {
    // The About box is a splash window with its close button shown, made for each use and shown
    // modally.
    frmSplash about;
    about.CloseVisible(true);
    about.exec();
}

frmClass* frmMain::ClassDialog() const {
    return mfrmClass;
}

frmClassList* frmMain::ListClassDialog() const {
    return mfrmClassList;
}

frmMethod* frmMain::MemberDialog() const {
    return mfrmMethod;
}

void frmMain::UnloadDialogs() {
    // Deleting a null pointer does nothing, so dialogs never opened are skipped; the QPointers
    // read null afterwards, so the next use makes new dialogs.
    delete mfrmClass;
    delete mfrmClassList;
    delete mfrmMethod;
}
