#pragma once
// The demonstration program's keyed list: items of a Variant and two data fields under a string key,
// kept in key order and found by binary search while sorted, and re-sortable by any field.
//
// Add and Remove take bvbError: False (the default) reports a failure in the result (Add -28501,
// -28503 or -28500, Remove 0) and success as the position; True raises the failure and returns the
// item itself.
#include "DEMOCODE/VXListFrame.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace vxdemo {

struct KeyListEXUdt {
    vb::Variant Item;
    int32_t ItemLong = 0;
    QString ItemString;
    QString Key;
};

class KeyListEX : public VXListFrame<KeyListEXUdt> {
public:
    KeyListEX();

    vb::Variant Add(const vb::Variant& Item, const std::optional<QString>& Key = std::nullopt,
                    const std::optional<vb::Variant>& Before = std::nullopt,
                    const std::optional<vb::Variant>& After = std::nullopt, int32_t Index = 0,
                    bool bvbError = false);
    void Clear();
    int32_t Compare() const { return mCompare; }
    void Compare(int32_t Compare) { mCompare = Compare == 0 ? 0 : 1; }
    void CopyFrom(const std::shared_ptr<vb::Object>& oOriginal, bool bChanged = false);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;
    bool Descending() const { return mDescending; }
    void Descending(bool Descending) { mDescending = Descending; }
    bool Exists(const QString& Key);
    bool Exists(const QString& Key, int32_t& Index);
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
    void Key(int32_t Index, const QString& Key);

    vb::Variant Remove(const vb::Variant& vKeyIndex, bool bvbError = false) {
        return RemoveRecord(vKeyIndex, bvbError);
    }
    bool Sort();
    bool SortBy(const QString& sSortBy, bool bSort = false);
    bool Sorted() const { return mSorted; }
    void Sorted(bool Sorted) { mSorted = Sorted; }
    bool Unique() const { return mUnique; }
    void Unique(bool Unique) { mUnique = Unique; }

private:
    // The options as CopyItemValue numbers them.
    static constexpr ListOption kOptionLayout[] = {ListOption::Changed,    ListOption::Compare,
                                                   ListOption::Descending, ListOption::Granularity,
                                                   ListOption::Sorted,     ListOption::Unique};
    enum class SortField { None, Key, ItemString, ItemLong, Item };

    bool LookUp(const QString& Key, int32_t& Index) override { return Exists(Key, Index); }
    bool BinarySearch(const QString& Key, int32_t& Index) const;
    bool KeyIsSortField() const { return mSortField == SortField::Key; }

    SortField mSortField = SortField::None;
};

} // namespace vxdemo
