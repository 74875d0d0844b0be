#pragma once
// The platform's combo box. Positions are 0-based and -1 is no selection.
// Click follows every change of ListIndex, by the user or by code, once and after the index is
// stored; Change follows every change of the edited text of an editable box that no selection made.
// Setting a value the box already has raises nothing, and neither do AddItem, RemoveItem and Clear
// (AddItem never selects the first entry, as QComboBox would).
#include <QComboBox>
#include <cstdint>

namespace vb::forms {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, bool Editable = false);

    int32_t ListCount() const { return count(); }
    QString List(int32_t Index) const { return itemText(Index); }
    int32_t ListIndex() const { return listIndex_; }
    // An index outside -1 to ListCount - 1 raises error 380.
    void setListIndex(int32_t Index);

    QString Text() const { return currentText(); }
    void setText(const QString& Text);

    // The first entry from position 0 that begins with the text (FindString) or equals it
    // (FindStringExact), ignoring case; -1 when there is none.
    int32_t FindString(const QString& Text) const;
    int32_t FindStringExact(const QString& Text) const;

    // How wide the drop-down list is at least, in pixels.
    int32_t HorizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int32_t Extent);

    void AddItem(const QString& Item, int32_t Index = -1);
    void RemoveItem(int32_t Index);
    void Clear();

signals:
    void Click();
    void Change();

private:
    void indexMoved(int index);
    void textEdited(const QString& text);
    template <class F> void quietly(F change);

    bool quiet_ = false;
    int32_t listIndex_ = -1;
    int32_t horizontalExtent_ = 0;
};

} // namespace vb::forms
