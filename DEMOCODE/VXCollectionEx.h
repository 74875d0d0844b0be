#pragma once
// The demonstration program's hashed collection: the keyed list with an open-addressing table over
// its keys. Every record carries its key's hash code and the number of the slot that points at it,
// so a key is found by a few whole-number comparisons; adding, removing, sorting and growing keep
// the table in step with the positions.
//
// Keys are unique ignoring case whatever Unique says (two keys that differ only in case are, as a
// rule, told apart by their hash codes). The table has 2 × capacity + 1 slots, so a probe always
// ends at a free slot.
#include "DEMOCODE/VXListFrame.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vxdemo {

struct VXCollectionExUdt {
    int32_t HashCode = 0; // 0: not computed yet
    int32_t HashIndex = 0;
    vb::Variant Item;
    int32_t ItemLong = 0;
    QString ItemString;
    QString Key;
};

class VXCollectionEx : public VXListFrame<VXCollectionExUdt> {
public:
    VXCollectionEx();

    vb::Variant Add(const vb::Variant& Item, const std::optional<QString>& Key = std::nullopt,
                    const std::optional<vb::Variant>& Before = std::nullopt,
                    const std::optional<vb::Variant>& After = std::nullopt, int32_t Index = 0,
                    bool bvbError = false);
    bool BinaryExists(const QString& Key);
    bool BinaryExists(const QString& Key, int32_t& Index);
    void Clear();
    int32_t Compare() const { return mCompare; }
    void Compare(int32_t Compare) { mCompare = Compare == 0 ? 0 : 1; }
    void CopyFrom(const std::shared_ptr<vb::Object>& oOriginal, bool bChanged = false);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;
    bool Descending() const { return mDescending; }
    void Descending(bool Descending) { mDescending = Descending; }
    bool Exists(const vb::Variant& vKeyIndex);
    bool Exists(const vb::Variant& vKeyIndex, int32_t& Index);
    using VXListFrame::Granularity;
    void Granularity(int32_t Granularity);

    vb::Variant Item(const vb::Variant& vKeyIndex);
    void Item(const vb::Variant& vKeyIndex, const vb::Variant& Item);
    bool ItemFn(const vb::Variant& vKeyIndex, vb::Variant& Item);
    int32_t ItemLong(const vb::Variant& vKeyIndex);
    void ItemLong(const vb::Variant& vKeyIndex, int32_t ItemLong);
    bool ItemLongFn(const vb::Variant& vKeyIndex, int32_t& ItemLong);
    QString ItemString(const vb::Variant& vKeyIndex);
    void ItemString(const vb::Variant& vKeyIndex, const QString& ItemString);
    bool ItemStringFn(const vb::Variant& vKeyIndex, QString& ItemString);
    QString Key(int32_t Index) const { return KeyAt(Index); }

    vb::Variant Remove(const vb::Variant& vKeyIndex, bool bvbError = false);
    bool Sort();
    bool SortBy(const QString& sSortBy, bool bSort = false);
    bool Sorted() const { return mSorted; }
    void Sorted(bool Sorted) { mSorted = Sorted; }
    bool Unique() const { return mUnique; }
    void Unique(bool Unique) { mUnique = Unique; }

    // The key hash over the first nUnits UTF-16 units of the key, each read as a signed 16-bit number;
    // 0 to &H3FFFFFFF ("abc" 751, "ABC" 527, "a" 114). CollectionEx hashes its keys the same way.
    static int32_t HashCodeCalc(const QString& Key, qsizetype nUnits = 128);
    int32_t HashTableSize() const { return mHashTableSize; }

private:
    // The options as CopyItemValue numbers them.
    static constexpr ListOption kOptionLayout[] = {ListOption::Changed,    ListOption::Compare,
                                                   ListOption::Descending, ListOption::Granularity,
                                                   ListOption::Sorted,     ListOption::Unique};
    enum class SortField { None, Key, ItemString, ItemLong, Item, HashIndex, HashCode };

    bool LookUp(const QString& Key, int32_t& Index) override;
    std::optional<vb::Variant> EnumKey(int32_t) const override { return std::nullopt; }
    bool KeyIsSortField() const { return mSortField == SortField::Key; }

    struct Place {
        int32_t slot = 0;
        int32_t hash = 0;
        int64_t position = 0;
    };
    std::optional<VXListError> ChoosePlace(const QString& tmpKey, const std::optional<vb::Variant>& Before,
                                           const std::optional<vb::Variant>& After, int32_t Index,
                                           Place& place);

    bool HashTableIndex(const QString& Key, int32_t& HashIndex, int32_t& nHashCode) const;
    int32_t FreeSlot(int32_t nHashCode) const;
    void HashTableReBuild(int64_t NewHashTableSize);
    void PlaceRecord(int32_t position);
    void RenumberSlots(int32_t from);
    std::optional<int32_t> BeforeAfterPosition(const vb::Variant& named) const;
    static QString GeneratedKey();

    std::vector<int32_t> mHashTable{0}; // slots 1 to mHashTableSize; 0 is never used
    int32_t mHashTableSize = 0;
    SortField mSortField = SortField::None;
};

} // namespace vxdemo
