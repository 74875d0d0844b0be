#pragma once
// The general list of strings: items and keys both strings, an empty key standing for the item, head
// and tail operations that give the first or last item as a number, and pairs of old and new texts.
// A fresh list is a sorted set compared without regard to case.
#include "addin/model/design/VXKeyedList.h"

#include <QString>
#include <cstdint>

struct VXKeyListGeneralRecord {
    QString Item;
    QString Key;
};

class VXKeyListGeneral : public VXKeyedList<VXKeyListGeneralRecord> {
public:
    VXKeyListGeneral();

    // AddItem with the key left out: the item keyed by itself.
    using VXKeyedList::AddItem;
    int32_t AddItem(QString Item) { return AddItem(std::move(Item), QString()); }

    // Head and Tail run with errors ignored: an empty list reports 28500, a text that is no number
    // leaves the conversion error in vb::Err(); both give 0.
    int32_t Head();
    int32_t Tail();
    int32_t RemoveHead();
    int32_t RemoveTail();

    // The Boolean forms report nothing; a text that is no number raises the conversion error.
    bool HeadFn(int32_t& Item);
    bool TailFn(int32_t& Item);
    bool RemoveHeadFn(int32_t& Item);
    bool RemoveTailFn(int32_t& Item);

    // Appends the pair (item = new text, key = old text) when the two differ in the list's Compare mode.
    // For the add-in's own use only.
    void AddIfChanged(const QString& sOld, const QString& sNew);

protected:
    VXKeyListGeneralRecord MakeRecord(QString Item, const QString& Key) const override;

private:
    int32_t ItemAsNumber(int32_t Index) const;
};
