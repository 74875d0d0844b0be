/*
 * Shows one component's members in four stacked tree lists under a tab strip, and only the list of
 * the selected tab is visible. The event filter turns mouse and key events on the lists into the
 * click, double click and Delete handlers. A release picks the row under the pointer and switches
 * its member's status. A double click undoes that switch and emits Selected, and Delete removes a
 * member that was never written. busy_ keeps the list fill and the status switch from running
 * inside each other, and clickToggle_ holds what one click changed until a double click or the
 * next click.
 */
#include "addin/host/vxcontrol.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/MsgBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

using vb::SkipFailure;

namespace {

// The side of each status icon in pixels; the icon column is made 8 pixels wider than this.
constexpr int kImageSize = 16;
const QString kCrLf = QStringLiteral("\r\n");
const QString kDeleteTitle = QStringLiteral("Vexlane - Delete");

// Tab n (1 to 4) shows lists_[n - 1], and kNameCaptions is indexed by the same list index, so both
// arrays must keep the order properties, methods, events, all.
constexpr const char* kTabCaptions[] = {"&Properties", "&Methods", "&Events", "&All"};
constexpr const char* kNameCaptions[] = {"Property Name", "Method Name", "Event Name", "All Names"};

// Wraps a member name in the project's quote character for the message boxes.
QString Quoted(const QString& sName) {
    return modVexlaneMain::QuoteChar + sName + modVexlaneMain::QuoteChar;
}

// Draws a box that is grey for a required member and white otherwise, with a dark red tick for a
// required member and a green one otherwise. The half-pixel coordinates put the 1-pixel border on
// pixel centres, so antialiasing keeps it sharp.
QIcon StatusIcon(bool checked, bool required) {
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(required ? QColor(200, 200, 200) : Qt::white);
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (checked) {
        painter.setPen(QPen(required ? QColor(128, 0, 0) : QColor(0, 128, 0), 2));
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
    }
    return QIcon(pixmap);
}

// Column 1 holds the member name. A null row gives an empty name, and MemberNamed treats an empty
// name as no member.
QString RowName(const QTreeWidgetItem* row) {
    return row ? row->text(1).trimmed() : QString();
}

// Status 2 gives "Required", 1 gives "Check", and 0 or any other value gives "UnCheck". These keys
// are the ones ImgList1 understands.
QString StatusIconKey(int32_t nstatus) {
    switch (nstatus) {
    case 2:
        return QStringLiteral("Required");
    case 1:
        return QStringLiteral("Check");
    default:
        return QStringLiteral("UnCheck");
    }
}

} // namespace

vxcontrol::vxcontrol(QWidget* parent) : QWidget(parent) {
    // The starting size is given in twips and converted to pixels.
    resize(vb::forms::Twips::ToPixelsX(7545), vb::forms::Twips::ToPixelsY(4875));
    TabStrip1 = new vb::forms::TabStrip(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* caption : kTabCaptions)
        TabStrip1->addTab(QString::fromLatin1(caption));
    // Filters the tab strip as well as the lists, so Ctrl+Tab changes tabs wherever the focus is.
    TabStrip1->installEventFilter(this);
    connect(TabStrip1, &vb::forms::TabStrip::Click, this, [this] { TabStrip1_Click(); });
    // The four lists share one geometry (see LayoutLists), and ShowList hides all but one of them.
    for (size_t i = 0; i < lists_.size(); ++i) {
        auto* list = new QTreeWidget(this);
        list->setObjectName(QStringLiteral("ListView1_%1").arg(i));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setIconSize(QSize(kImageSize, kImageSize));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The lists have no in-place editing and no expand on double click, because the event
        // filter turns a double click into "edit member".
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setExpandsOnDoubleClick(false);
        list->header()->setStretchLastSection(false);
        // Key events reach the list widget and mouse events reach its viewport, so both are
        // filtered.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        lists_[i] = list;
    }
    // GotFocus fires only when focus enters from outside the control. A move between the tab strip
    // and a list does not fire it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && (now == this || isAncestorOf(now)) && !(old && (old == this || isAncestorOf(old))))
            emit GotFocus();
    });
    // Load puts the control in its starting state: first tab, no component.
    Load();
}

vxcontrol::~vxcontrol() = default;

void vxcontrol::Load() {
    component_.reset();
    releaseAfterDoubleClick_ = false;
    clickToggle_.reset();
    InitListViews();
    {
        // Blocking stops the tab change from running TabStrip1_Click, because ShowList(0) below
        // does the same work directly.
        const QSignalBlocker blocker(TabStrip1);
        TabStrip1->setSelectedItem(1);
    }
    ShowList(0);
}

// Any key other than "Check" or "Required", including an empty one, gives the unchecked icon.
QIcon vxcontrol::ImgList1(const QString& Key) const {
    if (Key == QLatin1String("Check"))
        return StatusIcon(true, false);
    if (Key == QLatin1String("Required"))
        return StatusIcon(true, true);
    return StatusIcon(false, false);
}

// While UpDateListViews is filling, a Clear from a handler is ignored, so rows being added are not
// wiped.
void vxcontrol::Clear() {
    if (!busy_)
        ClearListViews();
}

// InitListViews resets busy_ and empties every list. UpDateListViews then fills all four from the
// new component.
void vxcontrol::Component(std::shared_ptr<VXComponent> oVXComponent) {
    component_ = std::move(oVXComponent);
    InitListViews();
    UpDateListViews();
}

// A width or height of exactly -1 keeps the current pixel size. Any other negative value becomes
// 0, so Width -5 gives a zero-width control. x and y are always applied.
void vxcontrol::Move(double x, double y, double Width, double Height) {
    const double width = Width < 0 ? 0 : Width;
    const double height = Height < 0 ? 0 : Height;
    const QRect now = geometry();
    const QRect pixels = vb::forms::Twips::ToPixels(x, y, width, height);
    setGeometry(pixels.x(), pixels.y(), Width == -1 ? now.width() : pixels.width(),
                Height == -1 ? now.height() : pixels.height());
}

QString vxcontrol::SelectedItem() const {
    if (!currentList_)
        return QString();
    const auto selected = currentList_->selectedItems();
    return selected.isEmpty() ? QString() : RowName(selected.first());
}

void vxcontrol::DeleteItem() {
    if (currentList_)
        ListView1_DeleteKey();
}

// Uses currentRow_, the last row a click chose, not the selection. It does nothing when no row is
// chosen.
void vxcontrol::EditItem() {
    ListView1_DblClick();
}

void vxcontrol::InitListViews() {
    // busy_ is cleared first so that the Clear call below really empties the lists.
    busy_ = false;
    Clear();
    for (size_t i = 0; i < lists_.size(); ++i) {
        SetColumnHeaders(lists_[i], static_cast<int32_t>(i));
        // Lists 0 to 2 take focus only on a click, while list 3 keeps the focus policy it already
        // has. NextTab changes these policies later.
        if (i < 3)
            lists_[i]->setFocusPolicy(Qt::ClickFocus);
    }
}

// Index must be 0 to 3 because it indexes kNameCaptions. The five columns are status icon, name,
// declaration kind, return type and arguments.
void vxcontrol::SetColumnHeaders(QTreeWidget* list, int32_t Index) {
    list->clear();
    list->setColumnCount(5);
    list->setHeaderLabels({QString(), QString::fromLatin1(kNameCaptions[Index]), QStringLiteral("Declare"),
                           QStringLiteral("Return Type"), QStringLiteral("Arguments")});
    // The widths are in twips except the icon column: 16 + 8 = 24 pixels.
    const int widths[] = {kImageSize + 8, vb::forms::Twips::ToPixelsX(1500),
                          vb::forms::Twips::ToPixelsX(1500), vb::forms::Twips::ToPixelsX(1000),
                          vb::forms::Twips::ToPixelsX(10000)};
    for (int column = 0; column < 5; ++column)
        list->setColumnWidth(column, widths[column]);
}

// Signals are blocked while the rows are deleted. currentRow_ and any pending click record are
// dropped, since they could refer to the rows just deleted.
void vxcontrol::ClearListViews() {
    for (QTreeWidget* list : lists_) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    currentRow_ = nullptr;
    clickToggle_.reset();
}

void vxcontrol::UpDateListViews() {
    // Stops a second fill from starting inside the first; busy_ also makes Clear a no-op while it
    // is set.
    if (busy_)
        return;
    busy_ = true;
    SkipFailure([&] {
        for (QTreeWidget* list : lists_) {
            const QSignalBlocker blocker(list);
            list->clear();
        }
        currentRow_ = nullptr;
        // Exclude -1 matches no list, so each listed member gets a row in its kind's list and
        // another in list 3.
        AddItemsToListView(-1);
    });
    // Cleared after SkipFailure returns, whatever happened inside the fill.
    busy_ = false;
    RepaintLists();
    repaint();
}

// Rows are rewritten in place. A row whose name the component no longer has keeps its old text.
void vxcontrol::RefreshRows() {
    for (QTreeWidget* list : lists_) {
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QTreeWidgetItem* row = list->topLevelItem(r);
            SkipFailure([&] {
                if (const auto member = MemberNamed(RowName(row)))
                    AddMemberListItem(row, *member);
            });
        }
    }
    RepaintLists();
}

void vxcontrol::AddItemsToListView(int32_t Exclude) {
    // Without a component nothing is added, and busy_ is left as it was.
    if (!component_)
        return;
    // All four lists stay blocked until the loop ends, so no selection or item signals fire while
    // rows are added.
    std::array<QSignalBlocker, 4> blockers{QSignalBlocker(lists_[0]), QSignalBlocker(lists_[1]),
                                           QSignalBlocker(lists_[2]), QSignalBlocker(lists_[3])};
    // The component's items are numbered from 1 to Count.
    for (int32_t i = 1; i <= component_->Count(); ++i) {
        SkipFailure([&] {
            const auto member = component_->Item(i);
            if (!member || !member->IsListed())
                return;
            // Methods go to list 1, events to list 2, and every other kind to list 0. For example,
            // with the default Exclude 0, a method gets rows in lists 1 and 3, but a property gets
            // only its row in list 3.
            int32_t list = 0;
            switch (member->MemberType()) {
            case MemberKind::Method:
                list = 1;
                break;
            case MemberKind::Event:
                list = 2;
                break;
            default:
                list = 0;
            }
            if (Exclude != list)
                AddMemberListItem(new QTreeWidgetItem(lists_[static_cast<size_t>(list)]), *member);
            if (Exclude != 3)
                AddMemberListItem(new QTreeWidgetItem(lists_[3]), *member);
        });
    }
    // Ends any busy_ state, including the one UpDateListViews set before calling this.
    busy_ = false;
}

void vxcontrol::AddMemberListItem(QTreeWidgetItem* row, const VXMember& oMember) {
    QString kind;
    int32_t nstatus = 0;
    // An internal member keeps status 0 and an empty kind, but its name, return type and arguments
    // are still shown.
    if (!IsInternal(oMember.Required())) {
        nstatus = oMember.Status();
        // Only scopes 0 to 3 have a name; any other scope leaves the kind without one.
        if (const int32_t scope = ScopeNumber(oMember.ScopeGet); scope >= 0 && scope <= 3)
            kind = modVexlaneMain::ScopeNames[static_cast<size_t>(scope)];
        switch (oMember.MemberType()) {
        case MemberKind::Method:
            if (oMember.HasMemberGet)
                kind += QStringLiteral("Method");
            break;
        case MemberKind::Event:
            kind += QStringLiteral(" Event");
            break;
        // Variables and constants return before any column or data is written, so the row keeps
        // whatever it had.
        case MemberKind::Variable:
        case MemberKind::Constant:
            return;
        default:
            // A property's kind lists its accessors in order, so one with Get and Let shows the
            // scope name followed by " Get Let".
            if (oMember.HasMemberGet)
                kind += QStringLiteral(" Get");
            if (oMember.HasMemberLet)
                kind += QStringLiteral(" Let");
            if (oMember.HasMemberSet)
                kind += QStringLiteral(" Set");
            if (oMember.HasMemberFn)
                kind += QStringLiteral(" Fn");
        }
    }
    const QString icon = StatusIconKey(nstatus);
    // The status is stored as text under TagRole, and the icon key under IconKeyRole.
    row->setData(0, TagRole, QString::number(nstatus));
    row->setData(0, IconKeyRole, icon);
    row->setIcon(0, ImgList1(icon));
    row->setText(1, oMember.MemberName());
    row->setText(2, kind);
    row->setText(3, oMember.ReturnType());
    row->setText(4, oMember.Arguments());
}

// Returns null when there is no component, the name is empty, or the component has no member of
// that name. ItemFn is only called after Exists confirms the name.
std::shared_ptr<VXMember> vxcontrol::MemberNamed(const QString& sName) const {
    std::shared_ptr<VXMember> member;
    if (component_ && !sName.isEmpty() && component_->Exists(sName))
        component_->ItemFn(vb::Variant(sName), member);
    return member;
}

// In each list, only the first row holding sName in any of columns 1 to 4 (ignoring case) is
// rewritten. The return ends that list's scan only.
void vxcontrol::RefreshListItems(const QString& sName) {
    for (QTreeWidget* list : lists_) {
        SkipFailure([&] {
            for (int r = 0; r < list->topLevelItemCount(); ++r) {
                QTreeWidgetItem* row = list->topLevelItem(r);
                bool found = false;
                for (int column = 1; column <= 4 && !found; ++column)
                    found = row->text(column).compare(sName, Qt::CaseInsensitive) == 0;
                if (!found)
                    continue;
                if (const auto member = MemberNamed(sName))
                    AddMemberListItem(row, *member);
                return;
            }
        });
    }
    // Releases the busy_ that ToggleMemberStatus and UndoClickToggle set before calling this.
    busy_ = false;
}

void vxcontrol::ToggleMemberStatus() {
    // Nothing is switched while a fill or another switch is running, or when there is no row or no
    // member.
    if (!currentRow_ || !component_ || component_->Count() == 0 || busy_)
        return;
    const QString name = RowName(currentRow_);
    const auto member = MemberNamed(name);
    if (!member)
        return;
    const QString quoted = Quoted(name);
    // Internal members are never switched. Standard and required members can only be switched in
    // an interface. A member an interface brings in must be changed in that interface.
    switch (member->Required()) {
    case Requirement::Internal:
    case Requirement::InternalToo:
        return;
    case Requirement::Standard:
    case Requirement::Required:
        if (component_->IsVexlane() != Origin::Interface) {
            vb::MsgBox(QStringLiteral("Member :- ") + quoted + kCrLf + kCrLf +
                       QStringLiteral("CANNOT be edited") + kCrLf + kCrLf +
                       (member->Required() == Requirement::Standard ? QStringLiteral("CAN be Deleted.")
                                                                    : QStringLiteral("CANNOT be Deleted.")));
            return;
        }
        break;
    default:
        if (member->IsVexlane() == Origin::Interface &&
            modVexlaneMain::IsImplementedProc(*component_, name)) {
            vb::MsgBox(QStringLiteral("You may only alter Status of an Interface Member") + kCrLf +
                       QStringLiteral("by editing the Member in the Interface"));
            return;
        }
    }
    // The record is taken before anything changes, so a following double click can put back the
    // state from before the click.
    busy_ = true;
    clickToggle_ = RecordClickToggle(*member);
    SkipFailure([&] {
        // Status 2 stays 2 and status 1 becomes 0. Any other status becomes 1 unless the member
        // has no members, in which case it becomes 0.
        int32_t nstatus = 0;
        if (member->Status() == 2)
            nstatus = 2;
        else if (member->Status() != 1 && !member->NoMembers())
            nstatus = 1;
        member->Changed(true);
        member->Status(nstatus);
        // For an interface, the model is told of the change so it can pass it on to the classes
        // that implement it.
        if (component_->IsVexlane() == Origin::Interface) {
            if (const auto model = modVexlaneMain::ComponentsFromPtr(component_->VXComponentsPtr()))
                model->Interface_MemberChanged(*component_, *member);
        }
    });
    RefreshListItems(name);
    RepaintLists();
}

void vxcontrol::UndoClickToggle() {
    // Taking the record clears it, so one click can be undone only once.
    const std::optional<ClickToggle> toggle = std::exchange(clickToggle_, std::nullopt);
    if (!toggle || !component_ || busy_)
        return;
    const auto member = MemberNamed(toggle->name);
    if (!member)
        return;
    busy_ = true;
    SkipFailure([&] {
        member->Status(toggle->status);
        if (component_->IsVexlane() == Origin::Interface) {
            if (const auto model = modVexlaneMain::ComponentsFromPtr(component_->VXComponentsPtr()))
                model->Interface_MemberChanged(*component_, *member);
        }
        // Runs after the model call because that call writes the change flags of the implementing
        // classes, and those writes must be overwritten here.
        RestoreChangeFlags(*toggle, *member);
    });
    RefreshListItems(toggle->name);
    RepaintLists();
}

// component_ must not be null; the only caller checks it first. Without a model, projectChanged
// stays false and no copies are recorded.
vxcontrol::ClickToggle vxcontrol::RecordClickToggle(const VXMember& oMember) const {
    ClickToggle toggle{
        oMember.MemberName(), oMember.Status(), oMember.Changed(), component_->Changed(), false, {}};
    const auto model = modVexlaneMain::ComponentsFromPtr(component_->VXComponentsPtr());
    if (!model)
        return toggle;
    toggle.projectChanged = model->Changed();
    if (component_->IsVexlane() != Origin::Interface)
        return toggle;
    // The classes the model passes the switch on to: each implementer's copy, and on through an
    // implementer that is an interface itself, never back along the path.
    const auto record = [&](const auto& self, const VXComponent& oInterface, const QString& sName,
                            QStringList path) -> void {
        // Each level names its copy as interface name, underscore, then the name passed down. For
        // example, member "Area" of interface "IShape" becomes "IShape_Area". If an implementer
        // "IShape2" is itself an interface, it passes on "IShape2_IShape_Area".
        path.append(oInterface.ComponentName());
        const QString copyName = oInterface.ComponentName() + u'_' + sName;
        for (int32_t i = 1; i <= model->Count(); ++i) {
            const auto component = model->Item(i);
            if (!component || path.contains(component->ComponentName(), Qt::CaseInsensitive) ||
                !component->ImplementedList()->Exists(oInterface.ComponentName()))
                continue;
            const bool copied = component->Exists(copyName);
            toggle.copies.push_back(
                {component, component->Changed(), copyName, copied && component->Item(copyName)->Changed()});
            if (component->IsVexlane() == Origin::Interface)
                self(self, *component, copyName, path);
        }
    };
    // The walk starts with an empty path, and its first step adds the interface itself.
    record(record, *component_, oMember.MemberName(), QStringList());
    return toggle;
}

// A member's flag writes its class's, and a class's marks the project changed whatever it is given:
// the flags go back from the members up, the project's last.
void vxcontrol::RestoreChangeFlags(const ClickToggle& toggle, VXMember& oMember) {
    oMember.Changed(toggle.changed);
    for (const CopyFlags& copy : toggle.copies) {
        // A class released since the click is skipped, and a copy is restored only if it still
        // exists.
        const auto component = copy.component.lock();
        if (!component)
            continue;
        if (component->Exists(copy.copyName))
            component->Item(copy.copyName)->Changed(copy.copyChanged);
        component->Changed(copy.componentChanged);
    }
    component_->Changed(toggle.componentChanged);
    if (const auto model = modVexlaneMain::ComponentsFromPtr(component_->VXComponentsPtr()))
        model->Changed(toggle.projectChanged);
}

void vxcontrol::RemoveListItem(QTreeWidget* list, QTreeWidgetItem* row) {
    // currentRow_ is cleared before the row is deleted, so it never points at a deleted row.
    if (row == currentRow_)
        currentRow_ = nullptr;
    delete list->takeTopLevelItem(list->indexOfTopLevelItem(row));
}

void vxcontrol::RemoveMemberRows(const QString& sName) {
    for (QTreeWidget* list : lists_) {
        // Walks backwards so that removing a row does not shift the rows still to be checked.
        for (int r = list->topLevelItemCount() - 1; r >= 0; --r) {
            if (RowName(list->topLevelItem(r)).compare(sName, Qt::CaseInsensitive) == 0)
                RemoveListItem(list, list->topLevelItem(r));
        }
    }
}

void vxcontrol::RepaintLists() {
    // Repaints each viewport at once rather than waiting for a later update.
    for (QTreeWidget* list : lists_)
        list->viewport()->repaint();
}

void vxcontrol::Unload() {
    currentList_ = nullptr;
    currentRow_ = nullptr;
    clickToggle_.reset();
    component_.reset();
}

// y is in the list's viewport coordinates. Only the visible list can choose a row. Bounds are
// strict: with 20-pixel rows at tops 0 and 20, y = 20 picks no row and y = 21 picks the second.
void vxcontrol::ChooseRow(QTreeWidget* list, int y) {
    currentRow_ = nullptr;
    if (list != currentList_)
        return;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = list->topLevelItem(r);
        const QRect rect = list->visualItemRect(row);
        if (rect.top() < y && y < rect.top() + rect.height()) {
            // Blocking keeps setCurrentItem from sending its own selection signals.
            const QSignalBlocker blocker(list);
            list->setCurrentItem(row);
            currentRow_ = row;
            return;
        }
    }
}

void vxcontrol::ListView1_Click() {
    // The record of the previous click is dropped, so a double click only undoes the click that
    // started it.
    clickToggle_.reset();
    if (!currentRow_)
        return;
    const QString name = RowName(currentRow_);
    // A member with no members opens its editor at once, and its status is still switched after
    // that.
    if (const auto member = MemberNamed(name); member && member->NoMembers())
        emit Selected(name);
    ToggleMemberStatus();
    // Clears busy_ in case ToggleMemberStatus returned before RefreshListItems could clear it.
    busy_ = false;
}

void vxcontrol::ListView1_DblClick() {
    const QString name = RowName(currentRow_);
    if (!name.isEmpty())
        emit Selected(name);
}

void vxcontrol::ListView1_DeleteKey() {
    // The current list must keep at least one row, so its last row can never be deleted. The row
    // used is the selected one, not currentRow_.
    if (!currentList_ || currentList_->topLevelItemCount() <= 1 || !component_ || component_->Count() == 0)
        return;
    const auto selected = currentList_->selectedItems();
    QTreeWidgetItem* row = selected.isEmpty() ? nullptr : selected.first();
    const QString name = RowName(row);
    const auto member = MemberNamed(name);
    if (!member)
        return;
    const QString quoted = Quoted(name);
    // NotDeletable and Required members are refused with a message. Internal members are refused
    // without one.
    switch (member->Required()) {
    case Requirement::NotDeletable:
    case Requirement::Required:
        vb::MsgBox(QStringLiteral("Class Member : - ") + quoted + kCrLf + kCrLf +
                       QStringLiteral("Is a required Member and cannot be Deleted."),
                   vb::vbOKOnly, kDeleteTitle);
        return;
    case Requirement::Internal:
    case Requirement::InternalToo:
        return;
    default:
        break;
    }
    // A member already written to the code module cannot be deleted here; its check box has to be
    // cleared instead.
    if (!member->NewComponent()) {
        vb::MsgBox(QStringLiteral("Class Member : - ") + quoted + kCrLf + kCrLf +
                       QStringLiteral("Delete Member by Clearing the Check Box.") + kCrLf + kCrLf +
                       QStringLiteral("Code will be commented out in Component") + kCrLf + kCrLf +
                       QStringLiteral("You must complete the delete manually"),
                   vb::vbOKOnly, kDeleteTitle);
        return;
    }
    int32_t position = 0;
    if (!component_->Exists(name, position))
        return;
    const QString lead = QStringLiteral("Class Member : - ") + quoted;
    const QString delete1 = QStringLiteral("You can Only Delete Interface Member by deleting.");
    const QString delete2 = QStringLiteral("the Member from the Base Interface Component");
    // In an interface, a member that comes from the interface's own procedure name is refused. Any
    // other member is first removed from the implementing classes through the model.
    if (component_->IsVexlane() == Origin::Interface) {
        if (modVexlaneMain::IsInterfaceProcName(component_->ComponentName(), name)) {
            vb::MsgBox(lead + kCrLf + delete1 + kCrLf + kCrLf + delete2);
            return;
        }
        SkipFailure([&] {
            if (const auto model = modVexlaneMain::ComponentsFromPtr(component_->VXComponentsPtr()))
                model->Interface_MemberRemove(component_->ComponentName(), name);
        });
    } else if (modVexlaneMain::IsImplementedProc(*component_, name)) {
        vb::MsgBox(lead + kCrLf + kCrLf + delete1 + kCrLf + delete2);
        return;
    }
    // Removed by the position found through Exists above.
    SkipFailure([&] { component_->RemoveAt(position); });
    // The member is gone from every list at once: a row left in another list would name a member
    // that no longer exists.
    RemoveMemberRows(name);
    RepaintLists();
}

void vxcontrol::TabStrip1_Click() {
    // Tabs are numbered 1 to 4 and lists 0 to 3.
    ShowList(TabStrip1->SelectedItem() - 1);
    busy_ = false;
}

void vxcontrol::NextTab() {
    // Moves to the next tab and wraps around. With 4 tabs, tab 2 gives 2 % 4 + 1 = 3, and tab 4
    // gives 1.
    const int32_t next = TabStrip1->SelectedItem() % TabStrip1->TabCount() + 1;
    TabStrip1->setSelectedItem(next);
    // Only the list shown for the first tab takes focus from the keyboard; the others take it only
    // on a click.
    currentList_->setFocusPolicy(next == 1 ? Qt::StrongFocus : Qt::ClickFocus);
}

void vxcontrol::ShowList(int32_t Index) {
    // An index outside 0 to 3 leaves the shown list unchanged.
    if (Index < 0 || Index >= static_cast<int32_t>(lists_.size()))
        return;
    currentList_ = lists_[static_cast<size_t>(Index)];
    for (QTreeWidget* list : lists_)
        list->setVisible(list == currentList_);
    currentList_->raise();
}

void vxcontrol::LayoutLists() {
    // The tab strip takes its preferred height across the top, and every list fills the rest. The
    // height is clamped at 0 when the control is shorter than the strip.
    const int tabHeight = TabStrip1->sizeHint().height();
    TabStrip1->setGeometry(0, 0, width(), tabHeight);
    for (QTreeWidget* list : lists_)
        list->setGeometry(0, tabHeight, width(), std::max(0, height() - tabHeight));
}

void vxcontrol::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutLists();
}

// Returns the list whose viewport is watched. It returns null for the tab strip and for the list
// widgets themselves.
QTreeWidget* vxcontrol::ListOfViewport(QObject* watched) const {
    for (QTreeWidget* list : lists_)
        if (list->viewport() == watched)
            return list;
    return nullptr;
}

bool vxcontrol::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab is handled and consumed for every watched object.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            SkipFailure([&] { NextTab(); });
            return true;
        }
    }
    // Delete acts only on the visible list and not on auto-repeat. The event still goes on to the
    // list.
    if (event->type() == QEvent::KeyRelease && watched == currentList_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
            SkipFailure([&] { ListView1_DeleteKey(); });
        return false;
    }
    QTreeWidget* list = ListOfViewport(watched);
    if (!list)
        return QWidget::eventFilter(watched, event);
    // The editor a double click opens may take the release that ends it; a new press starts a new
    // click whatever became of that release.
    if (event->type() == QEvent::MouseButtonPress)
        releaseAfterDoubleClick_ = false;
    // The release is consumed, so the list never treats it as a click of its own. The press is not
    // consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        SkipFailure([&] {
            ChooseRow(list, qRound(mouse->position().y()));
            // Reads and clears the flag in one step. Qt delivers press, release, double click,
            // release. The first release switches the status, and the flag makes the last release
            // only choose the row.
            if (!std::exchange(releaseAfterDoubleClick_, false))
                ListView1_Click();
        });
        return true;
    }
    // Undoes what the first release switched before asking for the editor.
    if (event->type() == QEvent::MouseButtonDblClick) {
        releaseAfterDoubleClick_ = true;
        SkipFailure([&] {
            UndoClickToggle();
            ListView1_DblClick();
        });
        return true;
    }
    // A double click whose first press fell outside the list clicked no row of it.
    if (event->type() == QEvent::Leave)
        clickToggle_.reset();
    return QWidget::eventFilter(watched, event);
}
