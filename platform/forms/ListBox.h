#pragma once
// The platform's list box, optionally with a check box per entry. Positions are 0-based and -1 is
// no selection, as the platform counts them.
// Click follows every change of ListIndex, by the user or by code, once and after the index is
// stored; setting the index it already has raises nothing, and so do AddItem, RemoveItem and Clear.
// ItemCheck(Item) follows every change of an entry's check mark, by the user or by code.
#include <QListWidget>
#include <cstdint>

namespace vb::forms {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr, bool CheckBoxes = false);

    bool CheckBoxes() const { return checkBoxes_; }
    int32_t ListCount() const { return count(); }
    QString List(int32_t Index) const;
    int32_t ListIndex() const { return listIndex_; }
    // An index outside -1 to ListCount - 1 raises error 380, as the platform does.
    void setListIndex(int32_t Index);

    // Index -1 (or beyond the end) appends.
    void AddItem(const QString& Item, int32_t Index = -1);
    void RemoveItem(int32_t Index);
    void Clear();

    // The first entry from position 0 that begins with the text (FindString) or equals it
    // (FindStringExact), ignoring case; -1 when there is none.
    int32_t FindString(const QString& Text) const;
    int32_t FindStringExact(const QString& Text) const;

    // How far the list scrolls sideways, in pixels (0: as far as its entries need).
    int32_t HorizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int32_t Extent);

    // With check boxes, an entry's check mark; otherwise whether it is selected.
    bool Selected(int32_t Index) const;
    void setSelected(int32_t Index, bool Value);

signals:
    void Click();
    void ItemCheck(int32_t Item);

protected:
    void updateGeometries() override;

private:
    void currentMoved(int row);
    void checkMayHaveChanged(QListWidgetItem* item);
    template <class F> void quietly(F change);

    bool checkBoxes_;
    bool quiet_ = false;
    int32_t listIndex_ = -1;
    int32_t horizontalExtent_ = 0;
    bool updatingGeometries_ = false;
};

} // namespace vb::forms
