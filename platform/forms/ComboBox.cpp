/*
 * Wraps QComboBox so that Click and Change are judged against listIndex_, a copy of the current
 * index. Changes made by code run inside quietly, which mutes indexMoved and textEdited and then
 * brings listIndex_ back in step. setListIndex is the only one of these that adds its own single
 * Click.
 */
#include "platform/forms/ComboBox.h"

#include "platform/runtime/VBError.h"

#include <QAbstractItemView>

namespace vb::forms {

ComboBox::ComboBox(QWidget* parent, bool Editable) : QComboBox(parent) {
    setEditable(Editable);
    // Text typed and confirmed with Enter is not added as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::indexMoved);
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::textEdited);
}

template <class F> void ComboBox::quietly(F change) {
    // Restores the earlier flag rather than clearing it, so a nested quietly leaves the outer one
    // muted.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    change();
    quiet_ = wasQuiet;
    // Resynced afterwards because QComboBox may move the index by itself, for example when the
    // selected entry is removed.
    listIndex_ = currentIndex();
}

void ComboBox::setListIndex(int32_t Index) {
    if (Index < -1 || Index >= count())
        throw vb::Error(380, QStringLiteral("ListIndex"), QStringLiteral("Invalid property value"));
    if (Index == listIndex_)
        return;
    quietly([&] { setCurrentIndex(Index); });
    emit Click();
}

void ComboBox::setText(const QString& Text) {
    if (!isEditable() || Text == currentText())
        return;
    setEditText(Text);
}

void ComboBox::indexMoved(int index) {
    // A move by the user to the index already stored raises nothing.
    if (quiet_ || index == listIndex_)
        return;
    listIndex_ = index;
    emit Click();
}

// A selection puts the entry's text into the edit box first; that is the selection's Click, not a Change.
void ComboBox::textEdited(const QString& text) {
    if (quiet_ || (currentIndex() >= 0 && text == itemText(currentIndex())))
        return;
    emit Change();
}

int32_t ComboBox::FindString(const QString& Text) const {
    for (int32_t i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(Text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int32_t ComboBox::FindStringExact(const QString& Text) const {
    for (int32_t i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (entry.size() == Text.size() && entry.compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ComboBox::setHorizontalExtent(int32_t Extent) {
    horizontalExtent_ = Extent;
    view()->setMinimumWidth(Extent);
}

void ComboBox::AddItem(const QString& Item, int32_t Index) {
    quietly([&] {
        // An index below 0 or past the end appends the item.
        insertItem(Index < 0 || Index > count() ? count() : Index, Item);
        // QComboBox selects the first item added to an empty box. With no selection stored this is
        // undone, so AddItem on an empty box leaves ListIndex at -1.
        if (listIndex_ == -1)
            setCurrentIndex(-1);
    });
}

void ComboBox::RemoveItem(int32_t Index) {
    quietly([&] { removeItem(Index); });
}

void ComboBox::Clear() {
    quietly([this] { clear(); });
}

} // namespace vb::forms
