#pragma once
// The add-in's main window: the classes of the open project as a tree (group nodes for the project's
// own classes, for classes the add-in did not make and for interfaces, with the item class of a list
// under the list), the members of the selected class in the member lists, and Update Project, which
// writes every changed component into the project. Each load reads the project afresh into a new
// project model; the window object outlives its loads, so Connect can read IsVisible after an unload.
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "platform/forms/Form.h"

#include "addin/codetext/VXCodes.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStatusBar>
#include <QTreeWidget>

#include <cstdint>
#include <memory>

class btn;
class ContextIDs;
class Connect;
class frmClass;
class frmClassList;
class frmMethod;
class frmSplash;
class frmStatus;
class vxcontrol;
class VXKeyListGeneral;
namespace VBIDE {
class VBE;
}

class frmMain : public vb::forms::Form<QMainWindow>, private IVXComponentsEvents, private IVXComponentEvents {
    Q_OBJECT
public:
    // The item data of a tree node: its key, and the key of its image.
    static constexpr int NodeKeyRole = Qt::UserRole;
    static constexpr int NodeImageRole = Qt::UserRole + 1;

    frmMain();
    ~frmMain() override;

    // Handed over by Connect before every show.
    std::shared_ptr<VBIDE::VBE> VBInstance;
    std::weak_ptr<::Connect> Connect;
    // From the end of a load until the unload.
    bool IsVisible = false;

    // Adds the nodes of a component the tree lacks; nodes that exist are kept.
    void AddNode(const std::shared_ptr<VXComponent>& oBaseVXComponent);
    // The first node whose path of texts, joined by "\", is FullPath (case counts).
    QTreeWidgetItem* TVGetNodeFromPath(const QString& FullPath) const;
    // s followed by a number that no earlier key of this window had.
    QString TVKeyIndex(const QString& s);

    // The tree procedures the commands work with.
    QString GroupNodeName(Origin nIsVexlane) const;
    bool IsGroupNodeName(const QString& sText) const;
    QTreeWidgetItem* FindGroupNode(const QString& sText) const;
    static QTreeWidgetItem* FindChildNode(QTreeWidgetItem* oNode, const QString& sText);
    void BuildTree(bool bExpand);
    void RefreshItemNodes(const VXComponent& oVXComponent);
    void RemoveNodesByText(const QString& sText, const QString& sParentText);
    void RebuildTypeList();
    void EnableEditMenus(const QString& sText);

    // The commands of the menus and the toolbar. A kind of -1 edits the item named by the text.
    void Edit();
    void Delete();
    void EditClass(const QString& sItem, ClassType nClassType);
    void EditListClass(const QString& sItem, ClassType nClassType);
    void EditMember(const QString& sMemberName, MemberKind nMemberType = MemberKind::Property);
    void NewInterface();
    void AddInterface();
    // Deletes the class of the selected tree node, or the item node of a list.
    void DeleteTreeNode();
    void About();
    // The kept dialogs, none before their first use.
    frmClass* ClassDialog() const;
    frmClassList* ListClassDialog() const;
    frmMethod* MemberDialog() const;

    // The menu commands "&Update Project" and "E&xit".
    void UpDateProject();
    void Exit();
    // Closing when the add-in goes away: the offer to update is made, but nothing can keep the window.
    void UnloadUnconditionally();

    std::shared_ptr<VXComponents> Components() const { return mVXComponents; }
    std::shared_ptr<VXComponent> CurrentComponent() const { return mVXComponent; }
    std::shared_ptr<VXKeyListGeneral> TypeList() const { return mTypeList; }
    // 1 when the member lists had the focus last, 2 the tree, 0 neither yet.
    int16_t FocusFlag() const { return mFocusFlag; }
    frmSplash* SplashWindow() const { return mfrmSplash.get(); }
    frmStatus* StatusWindow() const { return mfrmStatus.get(); }
    QIcon SmallIcon(const QString& Key) const { return imgSmallIcons.value(Key); }

    QWidget* barTool = nullptr;
    QWidget* PictureParent = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLabel* Splitter = nullptr;
    vxcontrol* VXControl1 = nullptr;
    QStatusBar* barStatus = nullptr;

    QAction* mnuFileNewListClass = nullptr;
    QAction* mnuFileNewClass = nullptr;
    QAction* mnuFileNewProperty = nullptr;
    QAction* mnuFileNewMethod = nullptr;
    QAction* mnuFileNewEvent = nullptr;
    QAction* mnuFileNewInterface = nullptr;
    QAction* mnuFileAddInterface = nullptr;
    QAction* mnuFileUpdateProject = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditProperties = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuHelpContents = nullptr;

    // The toolbar's buttons, from left to right; btnSpace1 is a spacer.
    btn* btnNewCollection = nullptr;
    btn* btnNewKeyList = nullptr;
    btn* btnNewList = nullptr;
    btn* btnNewQueue = nullptr;
    btn* btnNewClass = nullptr;
    btn* btnNewPropBag = nullptr;
    btn* btnNewProp = nullptr;
    btn* btnNewMethod = nullptr;
    btn* btnNewEvent = nullptr;
    btn* btnSpace1 = nullptr;
    btn* btnEditProperties = nullptr;
    btn* btnEditDelete = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int16_t& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The model's events.
    void ProgressBarText(const QString& Text) override;
    void UpDatefrmMain(const std::shared_ptr<VXComponent>& oVXComponent) override;
    void GetVBVersion(QString& VBVersion) override;
    // The current component's events, while Update Project writes it.
    void Status(int32_t nstatus) override;
    void StatusClear(int32_t Count) override;
    void StatusLabelText(const QString& Text) override;
    void StatusRefresh() override;
    void StatusItemText(const QString& Text) override;
    void StatusUpDate(int32_t Count, const QString& Text) override;

    void BuildMenus();
    void BuildToolBar();
    void ConnectCommands();
    void ArrangeToolBar();
    void EditComponent(bool bListClass, const QString& sItem, ClassType nClassType);
    // Makes the dialog's component current, in the member lists and the tree as well.
    void TakeDialogComponent(const std::shared_ptr<VXComponent>& oVXComponent);
    void SelectComponentNode(const VXComponent& oVXComponent);
    // The tree selects the current class and the status bar names it, as after a click on its node;
    // without one the status bar is blank.
    void FollowCurrentComponent();
    void DeleteClassNode(QTreeWidgetItem* Node, const QString& T);
    void DeleteItemNode(QTreeWidgetItem* Node, const QString& T);
    void UnloadDialogs();
    void BuildImageList();
    void PlacePictureParent();
    void LayoutPanes();
    void PaintToolBar();
    void DragSplitter(QEvent* event);
    void Form_QueryUnload(int16_t& Cancel);
    void ReadProject();
    void WarnOfForeignClasses();
    void TreeView1_NodeClick(QTreeWidgetItem* Node);
    void AddComponentNode(QTreeWidgetItem* oParent, const std::shared_ptr<VXComponent>& oVXComponent,
                          bool bRefresh, QStringList path = {});
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* oParent, const VXComponent& oVXComponent);
    QTreeWidgetItem* AddGroupNode(const QString& sText, const QString& sImage);
    QString ImageKey(const VXComponent& oVXComponent) const;
    // The current component; only it hears the writer's status events.
    void SetCurrentComponent(std::shared_ptr<VXComponent> oVXComponent);
    void WriteComponents();
    static ContextIDs& Help();

    std::shared_ptr<VXComponents> mVXComponents;
    std::shared_ptr<VXComponent> mVXComponent;
    std::shared_ptr<VXKeyListGeneral> mTypeList;
    std::unique_ptr<frmSplash> mfrmSplash;
    std::unique_ptr<frmStatus> mfrmStatus;
    QString mProjectName;
    int16_t mFocusFlag = 0;
    bool mSplitterDrag = false;
    int32_t mNodeKeyCounter = 0;
    bool mMustClose = false;
    QMap<QString, QIcon> imgSmallIcons;
    QPointer<frmClass> mfrmClass;
    QPointer<frmClassList> mfrmClassList;
    QPointer<frmMethod> mfrmMethod;
};
