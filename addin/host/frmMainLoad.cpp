/*
 * Reads the active project's class modules into a fresh component model and shows them in a tree
 * under three groups: the project (named after it), Not_Vexlane and Interface. Form_Load resets
 * the window and opens a splash, whose progress bar ReadProject drives while it reads each class
 * module. It then builds the type list and the tree, and warns once if any class was not made by
 * Vexlane. Tree lookups match node text across the whole tree, so one class can have a node under
 * its group and another under a list class that holds it. Clicking a node makes its class current
 * and shows it in the control, or clears the control.
 */
#include "addin/host/frmMain.h"

#include "addin/common/ContextIDs.h"
#include "addin/common/frmSplash.h"
#include "addin/host/vxcontrol.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/QtDialogServices.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/ide/VBProject.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"

using vb::SkipFailure;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Texts of two group nodes, which BuildTree also uses as their picture keys; the third group takes
// the project name.
const QString kNotVexlane = QStringLiteral("Not_Vexlane");
const QString kInterface = QStringLiteral("Interface");

// Whether ListOf names an item class that gets a node under the list.
bool NamesItemClass(const QString& sListOf) {
    return !sListOf.isEmpty() && !vb::TextEqual(sListOf, QStringLiteral("List_Data")) &&
           !vb::TextEqual(sListOf, QStringLiteral("Class_Data")) &&
           !vb::TextEqual(sListOf, QStringLiteral("VXClass"));
}

QString KindName(ClassType nClassType) {
    // Kinds outside the named range give an empty name rather than an index past the end of
    // ClassTypeNames.
    return IsNamedKind(nClassType) ? modVexlaneMain::ClassTypeNames[KindNumber(nClassType)] : QString();
}

// Preorder: a node comes before its children, and all of a top-level item's descendants come
// before the next top-level item.
void CollectNodes(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& nodes) {
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectNodes(node->child(i), nodes);
}

// A snapshot: callers that delete nodes must collect again before trusting it.
QList<QTreeWidgetItem*> AllNodes(const QTreeWidget* tree) {
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        CollectNodes(tree->topLevelItem(i), nodes);
    return nodes;
}

// Texts from the top level down, joined by backslashes: a node "Item" under "Orders" under "Proj"
// gives "Proj\Orders\Item".
QString FullPath(const QTreeWidgetItem* node) {
    QString path = node->text(0);
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        path = parent->text(0) + QLatin1Char('\\') + path;
    return path;
}

} // namespace

// Each step skips its own failure, so a failing step does not stop the rest. The splash must exist
// before ReadProject drives its bar, and the model must be read before the type list and the tree
// are built from it.
void frmMain::Form_Load() {
    SkipFailure([&] { Help().HelpInit(this); });
    SkipFailure([&] { PlacePictureParent(); });
    // The window object outlives its loads: what an earlier load left (the splitter, the status text,
    // the focus, the member lists' tab and rows) starts afresh.
    SkipFailure([&] { LayoutPanes(); });
    barStatus->clearMessage();
    mFocusFlag = 0;
    mSplitterDrag = false;
    SkipFailure([&] { VXControl1->Load(); });
    SkipFailure([&] {
        mfrmSplash = std::make_unique<frmSplash>();
        mfrmSplash->ProgressBarVisible(true);
        mfrmSplash->show();
    });
    // Unguarded here because each step inside ReadProject already skips its own failure.
    ReadProject();
    SkipFailure([&] { RebuildTypeList(); });
    SkipFailure([&] { VXControl1->InitListViews(); });
    SkipFailure([&] { BuildTree(true); });
    SkipFailure([&] { EnableEditMenus(mProjectName); });
    // Clearing the flag after the load means Form_QueryUnload offers an update only if something
    // sets it again after the load.
    SkipFailure([&] { mVXComponents->Changed(false); });
    IsVisible = true;
    SkipFailure([&] { WarnOfForeignClasses(); });
    // Dropped only after the warning, which uses the splash as the box's owner.
    mfrmSplash.reset();
    vb::forms::SetMousePointer(vb::forms::MousePointer::Arrow);
}

// Detaches this window from the old model before replacing it, so the old model no longer sends
// its events here. With no environment or no active project it returns, leaving the new model
// empty and mProjectName as it was.
void frmMain::ReadProject() {
    SkipFailure([&] {
        if (mVXComponents)
            mVXComponents->setEventListener(nullptr);
        mVXComponents = std::make_shared<VXComponents>();
        mVXComponents->setEventListener(this);
    });
    std::shared_ptr<VBIDE::VBProject> project;
    SkipFailure([&] {
        if (!VBInstance)
            return;
        project = VBInstance->ActiveVBProject();
        mProjectName = project->Name();
    });
    if (!project)
        return;
    SkipFailure([&] {
        // The maximum counts every component, but the status only advances for class modules: with
        // 10 components of which 4 are classes, the bar stops at 4 of 10.
        int32_t count = project->VBComponents()->Count();
        mfrmSplash->ProgressBarMax(count);
    });
    SkipFailure([&] { mVXComponents->HelpFileName(project->HelpFile()); });
    // The member dialog fits members to the project's types before any class is read or written.
    SkipFailure([&] { mVXComponents->VBProjectPtr(project); });
    int32_t read = 0;
    // Only class modules are read, and a class that fails to read is skipped alone.
    for (const auto& component : project->VBComponents()->items()) {
        if (component->Type() != VBIDE::ComponentType::ClassModule)
            continue;
        SkipFailure([&] {
            ++read;
            mfrmSplash->ProgressBarStatus(read);
            mfrmSplash->Refresh();
        });
        SkipFailure([&] { mVXComponents->ReadClass(*component); });
    }
    SkipFailure([&] {
        // The model is 1-based. Only Vexlane-made classes have their changed flag cleared; foreign
        // ones keep whatever reading left.
        for (int32_t i = 1; i <= mVXComponents->Count(); ++i) {
            const auto component = mVXComponents->Item(i);
            if (component && IsVexlaneMade(component->IsVexlane()))
                component->Changed(false);
        }
    });
}

void frmMain::WarnOfForeignClasses() {
    // Only the first foreign class found raises the box; the loop then returns, so later ones go
    // unreported.
    for (int32_t i = 1; i <= mVXComponents->Count(); ++i) {
        const auto component = mVXComponents->Item(i);
        if (component && !IsVexlaneMade(component->IsVexlane())) {
            // The splash stays up until the load ends, and a window manager may keep it above every
            // other window: as the box's owner it has the box stacked above it.
            const vb::forms::BoxOwner owner(mfrmSplash.get());
            vb::MsgBox(
                QStringLiteral("The Project contains a Class which was not created by Vexlane") + kCrLf +
                kCrLf + QStringLiteral("Vexlane will not alter the Code in Externally created Classes") +
                kCrLf + QStringLiteral("Nor will it permit Editing of Members not created by Vexlane"));
            return;
        }
    }
}

void frmMain::RebuildTypeList() {
    // Built in a local and moved in at the end, so mTypeList is replaced only once it is complete.
    // Unsorted, the list holds the AllTypes entries first and then the model's keys in model
    // order.
    auto list = std::make_shared<VXKeyListGeneral>();
    list->Sorted(false);
    if (modVexlaneMain::AllTypes)
        list->CopyFrom(*modVexlaneMain::AllTypes);
    for (int32_t i = 1; mVXComponents && i <= mVXComponents->Count(); ++i) {
        const QString name = mVXComponents->Key(i);
        list->AddItem(name, name, -1);
    }
    mTypeList = std::move(list);
}

QString frmMain::GroupNodeName(Origin nIsVexlane) const {
    // Every origin other than Not_Vexlane and Interface goes under the group named after the
    // project.
    switch (nIsVexlane) {
    case Origin::Not_Vexlane:
        return kNotVexlane;
    case Origin::Interface:
        return kInterface;
    default:
        return mProjectName;
    }
}

bool frmMain::IsGroupNodeName(const QString& sText) const {
    // Empty text never counts as a group, even when mProjectName is empty because no project was
    // read.
    if (sText.isEmpty())
        return false;
    return vb::TextEqual(sText, mProjectName) || vb::TextEqual(sText, kInterface) ||
           vb::TextEqual(sText, kNotVexlane);
}

QTreeWidgetItem* frmMain::FindGroupNode(const QString& sText) const {
    // Searches the whole tree in preorder, not just the top level, and returns the first node
    // whose text matches.
    for (QTreeWidgetItem* node : AllNodes(TreeView1))
        if (vb::TextEqual(node->text(0), sText))
            return node;
    return nullptr;
}

QTreeWidgetItem* frmMain::FindChildNode(QTreeWidgetItem* oNode, const QString& sText) {
    // Direct children only; a null parent finds nothing.
    for (int i = 0; oNode && i < oNode->childCount(); ++i)
        if (vb::TextEqual(oNode->child(i)->text(0), sText))
            return oNode->child(i);
    return nullptr;
}

QString frmMain::TVKeyIndex(const QString& s) {
    // The counter rises on each call and is not reset here, so keys stay distinct across rebuilds:
    // with the counter at 4, "Orders" gives "Orders5".
    return s + QString::number(++mNodeKeyCounter);
}

QTreeWidgetItem* frmMain::TVGetNodeFromPath(const QString& FullPathText) const {
    // Unlike the other lookups, this compares the whole path exactly, case included.
    for (QTreeWidgetItem* node : AllNodes(TreeView1))
        if (FullPath(node) == FullPathText)
            return node;
    return nullptr;
}

QTreeWidgetItem* frmMain::AddGroupNode(const QString& sText, const QString& sImage) {
    // Appended at the top level. Its key is its text, while class nodes get a counter suffix.
    auto* node = new QTreeWidgetItem(TreeView1, {sText});
    node->setData(0, NodeKeyRole, sText);
    node->setData(0, NodeImageRole, sImage);
    node->setIcon(0, imgSmallIcons.value(sImage));
    return node;
}

// A kind without a picture of its own (PropertyBag, and any kind outside the named ones) shows a
// related picture rather than losing its node, as a missing picture would.
QString frmMain::ImageKey(const VXComponent& oVXComponent) const {
    const QString kind = KindName(oVXComponent.ClassType());
    if (imgSmallIcons.contains(kind))
        return kind;
    return oVXComponent.ClassType() == ClassType::PropertyBag ? QStringLiteral("VXPropertyBag")
                                                              : QStringLiteral("VXClass");
}

// Children stand sorted by text, ignoring case, under every parent.
QTreeWidgetItem* frmMain::AddTreeNode(QTreeWidgetItem* oParent, const VXComponent& oVXComponent) {
    const QString name = oVXComponent.ComponentName();
    // Stops after the last child that sorts at or before the name, so an equal name goes after the
    // existing ones. Children "alpha" and "Gamma" put a new "beta" at position 1.
    int position = 0;
    while (position < oParent->childCount() &&
           oParent->child(position)->text(0).compare(name, Qt::CaseInsensitive) <= 0)
        ++position;
    auto* node = new QTreeWidgetItem({name});
    oParent->insertChild(position, node);
    const QString image = ImageKey(oVXComponent);
    node->setData(0, NodeKeyRole, TVKeyIndex(name));
    node->setData(0, NodeImageRole, image);
    node->setIcon(0, imgSmallIcons.value(image));
    return node;
}

void frmMain::BuildTree(bool bExpand) {
    // Groups are rebuilt in a fixed order: project, Not_Vexlane, Interface. One component that
    // fails is skipped, and the others are still placed.
    TreeView1->clear();
    QTreeWidgetItem* project = AddGroupNode(mProjectName, QStringLiteral("Project"));
    AddGroupNode(kNotVexlane, kNotVexlane);
    QTreeWidgetItem* interfaces = AddGroupNode(kInterface, kInterface);
    for (int32_t i = 1; mVXComponents && i <= mVXComponents->Count(); ++i) {
        SkipFailure([&] {
            const auto component = mVXComponents->Item(i);
            if (QTreeWidgetItem* group = FindGroupNode(GroupNodeName(component->IsVexlane()))) {
                TreeView1->setCurrentItem(group);
                AddComponentNode(group, component, false);
            }
        });
    }
    // Only the Interface and project groups follow bExpand; Not_Vexlane is left as built.
    for (QTreeWidgetItem* group : {interfaces, project}) {
        TreeView1->setCurrentItem(group);
        group->setExpanded(bExpand);
    }
    // The tree was rebuilt, so nothing stays current until the next click.
    SetCurrentComponent(nullptr);
    TreeView1->repaint();
}

// path holds the components above this one on the way down the item classes: a ListOf chain that
// comes back to one of them is a cycle, and the descent ends there.
void frmMain::AddComponentNode(QTreeWidgetItem* oParent, const std::shared_ptr<VXComponent>& oVXComponent,
                               bool bRefresh, QStringList path) {
    const QString name = oVXComponent->ComponentName();
    // An existing child of the same name is reused, so calling again for a class adds no
    // duplicate.
    QTreeWidgetItem* node = FindChildNode(oParent, name);
    if (!node)
        node = AddTreeNode(oParent, *oVXComponent);
    // Makes sure the class also has a node under its own group, expanded, so an item class reached
    // through a list is still visible there.
    SkipFailure([&] {
        QTreeWidgetItem* group = FindGroupNode(GroupNodeName(oVXComponent->IsVexlane()));
        if (group && !FindChildNode(group, name)) {
            AddTreeNode(group, *oVXComponent);
            group->setExpanded(true);
        }
    });
    const QString listOf = oVXComponent->ListOf();
    path.append(name);
    std::shared_ptr<VXComponent> item;
    // Descends only from generated classes whose item class is in the model and not already on the
    // path. If A lists B and B lists A, the path [A, B] stops the descent at B.
    if (NamesItemClass(listOf) && oVXComponent->IsVexlane() == Origin::Generated &&
        !path.contains(listOf, Qt::CaseInsensitive) && mVXComponents->ItemFn(vb::Variant(listOf), item))
        AddComponentNode(node, item, false, path);
    if (bRefresh)
        TreeView1->repaint();
}

void frmMain::AddNode(const std::shared_ptr<VXComponent>& oBaseVXComponent) {
    // A null component adds nothing.
    if (!oBaseVXComponent)
        return;
    SkipFailure([&] {
        if (QTreeWidgetItem* group = FindGroupNode(GroupNodeName(oBaseVXComponent->IsVexlane())))
            AddComponentNode(group, oBaseVXComponent, false);
    });
}

// Re-adds each node named after the class under its parent, so its item subtree follows the
// class's current ListOf. A class not in the model changes nothing.
void frmMain::RefreshItemNodes(const VXComponent& oVXComponent) {
    std::shared_ptr<VXComponent> component;
    if (!mVXComponents || !mVXComponents->ItemFn(vb::Variant(oVXComponent.ComponentName()), component))
        return;
    // Collected before any deletion, since deleting while walking the tree would change what is
    // walked.
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItem* node : AllNodes(TreeView1))
        if (vb::TextEqual(node->text(0), oVXComponent.ComponentName()))
            nodes.append(node);
    for (QTreeWidgetItem* node : nodes) {
        // Removing one node may have taken a collected one with it.
        if (!AllNodes(TreeView1).contains(node))
            continue;
        SkipFailure([&] {
            QTreeWidgetItem* parent = node->parent();
            if (!parent)
                return;
            // A node with children is deleted so its old subtree goes. A leaf is kept, and
            // AddComponentNode finds it again by name and descends from it.
            if (node->childCount() > 0)
                delete node;
            AddComponentNode(parent, component, true);
        });
    }
}

void frmMain::RemoveNodesByText(const QString& sText, const QString& sParentText) {
    // Top-level nodes never match, because they have no parent.
    const auto matches = [&](const QTreeWidgetItem* node) {
        return vb::TextEqual(node->text(0), sText) && node->parent() &&
               vb::TextEqual(node->parent()->text(0), sParentText);
    };
    // One at a time: a removed node takes its children with it.
    for (bool removed = true; removed;) {
        removed = false;
        for (QTreeWidgetItem* node : AllNodes(TreeView1)) {
            if (matches(node)) {
                delete node;
                removed = true;
                break;
            }
        }
    }
}

void frmMain::TreeView1_NodeClick(QTreeWidgetItem* Node) {
    if (!Node)
        return;
    barStatus->clearMessage();
    // Cleared first, so any path that returns early leaves no class current.
    SetCurrentComponent(nullptr);
    const QString text = Node->text(0).trimmed();
    std::shared_ptr<VXComponent> component;
    // A node whose class the model does not hold has nothing to show: it acts as a group node.
    if (IsGroupNodeName(text) || !mVXComponents || !mVXComponents->ItemFn(vb::Variant(text), component)) {
        VXControl1->Clear();
        return;
    }
    // Vexlane-made classes become current and are shown. FollowCurrentComponent then brings the
    // selection and status bar into line.
    if (IsVexlaneMade(component->IsVexlane())) {
        EnableEditMenus(Node->text(0));
        SetCurrentComponent(component);
        SkipFailure([&] { VXControl1->Component(component); });
        FollowCurrentComponent();
        return;
    }
    // A foreign class is refused with a message and the control is cleared.
    vb::MsgBox(QStringLiteral("Cannot Edit Class :-  ") + Node->text(0) + kCrLf + kCrLf +
               QStringLiteral("Selected class was not generated") + kCrLf +
               QStringLiteral("by Vexlane Code Generator"));
    VXControl1->Clear();
}

// A node elsewhere that names the class (an item node under its list, as clicked) shows it as well
// as the node under its group does.
void frmMain::FollowCurrentComponent() {
    if (!mVXComponent) {
        barStatus->clearMessage();
        return;
    }
    const QTreeWidgetItem* node = TreeView1->currentItem();
    // When the selected node does not name the class, SelectComponentNode selects a node that
    // does.
    if (!node || !vb::TextEqual(node->text(0).trimmed(), mVXComponent->ComponentName()))
        SelectComponentNode(*mVXComponent);
    barStatus->showMessage(
        QStringLiteral("Class Name :-  ") + mVXComponent->ComponentName() +
        (mVXComponent->IsVexlane() == Origin::Interface ? QStringLiteral(" (Interface)") : QString()) +
        QStringLiteral(" ... ClassType: ") + KindName(mVXComponent->ClassType()));
}
