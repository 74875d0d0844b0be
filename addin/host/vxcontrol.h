#pragma once
// The member lists of the main window: the members of one component in four tabbed lists
// (properties, methods, events, all), each row with an icon for the member's status. A click on a
// row switches the status, a double click asks for the member editor (Selected) and leaves the status
// and every change flag as they were, the Delete key removes a member that was never written. The
// control works on the component it is given.
#include "platform/forms/TabStrip.h"

#include <QIcon>
#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VXComponent;
class VXMember;

class vxcontrol : public QWidget {
    Q_OBJECT
public:
    // The item data of column 1 that holds the row's icon key ("Check", "UnCheck", "Required"), and
    // the row's tag (the member's status as text).
    static constexpr int IconKeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;

    explicit vxcontrol(QWidget* parent = nullptr);
    ~vxcontrol() override;

    // Unless the lists are being filled: empties them and forgets the current row.
    void Clear();
    std::shared_ptr<VXComponent> Component() const { return component_; }
    // Shows the members of oVXComponent in place of whatever was shown.
    void Component(std::shared_ptr<VXComponent> oVXComponent);
    // The position in twips; a negative width or height counts as 0, and only what is given moves.
    void Move(double x, double y, double Width = -1, double Height = -1);
    // The trimmed name of the current list's selected row; empty without one.
    QString SelectedItem() const;
    void DeleteItem();
    void EditItem();
    // Adds one row per listed member to every list but Exclude (0 to 3; -1 fills all four).
    void AddItemsToListView(int32_t Exclude = 0);
    void InitListViews();
    void UpDateListViews();
    // Each row shows its member as the model now has it (after a write that changed its accessors);
    // the rows, their order and the selection stay.
    void RefreshRows();
    // The state of a new control: the first tab and its list, no component, no row. The main window
    // outlives its loads, and each load starts from here as it would with a control made afresh.
    void Load();
    void Unload();

    vb::forms::TabStrip* TabStrip1 = nullptr;
    QTreeWidget* ListView1(int32_t Index) const { return lists_.at(static_cast<size_t>(Index)); }
    QTreeWidget* CurrentList() const { return currentList_; }
    QTreeWidgetItem* CurrentRow() const { return currentRow_; }
    QIcon ImgList1(const QString& Key) const;

signals:
    // A member name: the main window opens the member editor for it.
    void Selected(const QString& Item);
    // The focus came into the control or one of its lists from outside.
    void GotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetColumnHeaders(QTreeWidget* list, int32_t Index);
    void ClearListViews();
    void AddMemberListItem(QTreeWidgetItem* row, const VXMember& oMember);
    void RefreshListItems(const QString& sName);
    void ToggleMemberStatus();
    void UndoClickToggle();
    void RemoveListItem(QTreeWidget* list, QTreeWidgetItem* row);
    void RemoveMemberRows(const QString& sName);
    void RepaintLists();
    std::shared_ptr<VXMember> MemberNamed(const QString& sName) const;

    void ChooseRow(QTreeWidget* list, int y);
    void ListView1_Click();
    void ListView1_DblClick();
    void ListView1_DeleteKey();
    void TabStrip1_Click();
    void NextTab();
    void ShowList(int32_t Index);
    void LayoutLists();
    QTreeWidget* ListOfViewport(QObject* watched) const;

    std::array<QTreeWidget*, 4> lists_{};
    QTreeWidget* currentList_ = nullptr;
    QTreeWidgetItem* currentRow_ = nullptr;
    std::shared_ptr<VXComponent> component_;
    bool busy_ = false;
    // The release that ends a double click chooses the row but clicks nothing.
    bool releaseAfterDoubleClick_ = false;
    // A display reports the first half of a double click as a click, which has switched the status
    // already; the double click means "edit", so it puts back what that click switched: the status,
    // and every change flag the switch wrote (the member's, its class's, the project's and, for an
    // interface, those of each class that implements it and of its copy of the member).
    struct CopyFlags {
        std::weak_ptr<VXComponent> component;
        bool componentChanged = false;
        QString copyName;
        bool copyChanged = false;
    };
    struct ClickToggle {
        QString name;
        int32_t status = 0;
        bool changed = false;
        bool componentChanged = false;
        bool projectChanged = false;
        std::vector<CopyFlags> copies;
    };
    ClickToggle RecordClickToggle(const VXMember& oMember) const;
    void RestoreChangeFlags(const ClickToggle& toggle, VXMember& oMember);
    std::optional<ClickToggle> clickToggle_;
};
