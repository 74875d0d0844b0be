#include "platform/forms/ListBox.h"

#include "platform/runtime/VBError.h"

#include <QScrollBar>

namespace vb::forms {

namespace {
// The check mark each entry had when last seen, so a change of its text is no ItemCheck.
constexpr int kCheckSeen = Qt::UserRole + 1;

// An entry's text, as text() gives it. The searches read every entry, and converting each one's value
// into a second copy of its text was most of their time; text held as text is taken as it is.
QString EntryText(const QListWidgetItem* entry) {
    QVariant value = entry->data(Qt::DisplayRole);
    if (value.typeId() == QMetaType::QString)
        return std::move(*static_cast<QString*>(value.data()));
    return value.toString();
}
} // namespace

ListBox::ListBox(QWidget* parent, bool CheckBoxes) : QListWidget(parent), checkBoxes_(CheckBoxes) {
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::currentMoved);
    connect(this, &QListWidget::itemChanged, this, &ListBox::checkMayHaveChanged);
}

template <class F> void ListBox::quietly(F change) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    change();
    quiet_ = wasQuiet;
    listIndex_ = currentRow();
}

QString ListBox::List(int32_t Index) const {
    const QListWidgetItem* entry = item(Index);
    return entry ? entry->text() : QString();
}

void ListBox::setListIndex(int32_t Index) {
    if (Index < -1 || Index >= count())
        throw vb::Error(380, QStringLiteral("ListIndex"), QStringLiteral("Invalid property value"));
    if (Index == listIndex_)
        return;
    quietly([&] {
        setCurrentRow(Index);
        if (Index == -1)
            clearSelection();
    });
    emit Click();
}

void ListBox::currentMoved(int row) {
    if (quiet_ || row == listIndex_)
        return;
    listIndex_ = row;
    emit Click();
}

void ListBox::AddItem(const QString& Item, int32_t Index) {
    auto* entry = new QListWidgetItem(Item);
    if (checkBoxes_) {
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
        entry->setData(kCheckSeen, false);
    }
    quietly([&] { insertItem(Index < 0 || Index > count() ? count() : Index, entry); });
}

void ListBox::RemoveItem(int32_t Index) {
    quietly([&] { delete takeItem(Index); });
}

void ListBox::Clear() {
    quietly([this] { clear(); });
}

int32_t ListBox::FindString(const QString& Text) const {
    for (int32_t i = 0; i < count(); ++i) {
        if (EntryText(item(i)).startsWith(Text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int32_t ListBox::FindStringExact(const QString& Text) const {
    for (int32_t i = 0; i < count(); ++i) {
        const QString entry = EntryText(item(i));
        if (entry.size() == Text.size() && entry.compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ListBox::setHorizontalExtent(int32_t Extent) {
    horizontalExtent_ = Extent;
    updateGeometries();
}

// The scroll range reaches at least the extent, however narrow the entries are. The list's own measure
// hides the bar whenever its entries fit; a bar that the extent then showed again would change the
// viewport, lay the list out anew through the event loop and be hidden again, without end. So while the
// extent is wider than the viewport (which the bar does not narrow) the bar stays shown throughout.
// A nested pass (the bar shown or hidden at once) is left to this one.
void ListBox::updateGeometries() {
    if (updatingGeometries_)
        return;
    updatingGeometries_ = true;
    const Qt::ScrollBarPolicy policy =
        horizontalExtent_ > viewport()->width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (horizontalScrollBarPolicy() != policy)
        setHorizontalScrollBarPolicy(policy);
    QListWidget::updateGeometries();
    const int beyond = horizontalExtent_ - viewport()->width();
    if (beyond > horizontalScrollBar()->maximum())
        horizontalScrollBar()->setRange(0, beyond);
    updatingGeometries_ = false;
}

bool ListBox::Selected(int32_t Index) const {
    const QListWidgetItem* entry = item(Index);
    if (!entry)
        return false;
    return checkBoxes_ ? entry->checkState() == Qt::Checked : entry->isSelected();
}

void ListBox::setSelected(int32_t Index, bool Value) {
    QListWidgetItem* entry = item(Index);
    if (!entry)
        return;
    if (checkBoxes_)
        entry->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
    else
        entry->setSelected(Value);
}

void ListBox::checkMayHaveChanged(QListWidgetItem* entry) {
    if (!checkBoxes_)
        return;
    const bool checked = entry->checkState() == Qt::Checked;
    if (entry->data(kCheckSeen).toBool() == checked)
        return;
    entry->setData(kCheckSeen, checked);
    emit ItemCheck(row(entry));
}

} // namespace vb::forms
