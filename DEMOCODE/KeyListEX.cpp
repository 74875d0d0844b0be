/*
 * Stores records of an Item Variant, a Long, a string and a key in the list frame's DataArr. Keys
 * are found by binary search while the list is sorted and by a linear scan otherwise, both in
 * compare mode mCompare. A lookup in a sorted list first re-sorts by key when another field is the
 * sort field, so a search can reorder the records. SortBy selects the field and Sort hands it to
 * the Vexlane shell sort. CopyFrom reads another list through IVXCopySource, field by field, in
 * the numbering that CopyItemValue serves.
 */
#include "DEMOCODE/KeyListEX.h"

#include "addin/sort/modVexlane.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Rounding.h"

namespace vxdemo {

namespace {
// Granularity is clamped to 16 to 32768 when set. Clear raises it to at least 32 but keeps any
// larger value.
constexpr int32_t kMinGranularity = 16;
constexpr int32_t kMaxGranularity = 32768;
constexpr int32_t kClearGranularity = 32;
} // namespace

// Clear gives the new list its options and the key sort field.
KeyListEX::KeyListEX() : VXListFrame(QStringLiteral("KeyListEX")) { Clear(); }

vb::Variant KeyListEX::Add(const vb::Variant& Item, const std::optional<QString>& Key,
                           const std::optional<vb::Variant>& Before, const std::optional<vb::Variant>& After,
                           int32_t Index, bool bvbError) {
    return AddRecord(Item, Key, Before, After, Index, bvbError);
}

// Resets to an empty, sorted, unique, ascending list in compare mode 0. SortBy here only records
// Key as the sort field.
void KeyListEX::Clear() {
    DataArr.clear();
    mChanged = false;
    mCollection.reset();
    mCompare = 0;
    mCount = 0;
    mDescending = false;
    mGranularity = std::max(mGranularity, kClearGranularity);
    ResizeDataArr(2);
    mSorted = true;
    mUnique = true;
    mSortField = SortField::None;
    SortBy(QStringLiteral("Key"));
}

// Clear comes first, so a source without IVXCopySource leaves an empty list. Options are copied
// through kOptionLayout, and the loop fills positions 1 to Count as SizeForCopy leaves them. The
// closing sort puts the records in key order, whatever order the source had.
void KeyListEX::CopyFrom(const std::shared_ptr<vb::Object>& oOriginal, bool bChanged) {
    Clear();
    if (const auto* source = dynamic_cast<const IVXCopySource*>(oOriginal.get())) {
        CopyOptions(*source, kOptionLayout);
        SizeForCopy(source->Count());
        for (int32_t i = 1; i <= mCount; ++i) {
            KeyListEXUdt& record = At(i);
            record.Item = source->CopyItemValue(i, 1);
            VXCopyConverted(record.ItemLong, [&] { return source->CopyItemValue(i, 2).toLong(); });
            VXCopyConverted(record.ItemString, [&] { return source->CopyItemValue(i, 3).toString(); });
            VXCopyConverted(record.Key, [&] { return source->CopyItemValue(i, 4).toString(); });
        }
    }
    SortBy(QStringLiteral("Key"), true);
    if (bChanged)
        mChanged = true;
}

// An index below 1 gives option ItemNumber through kOptionLayout. An index past Count, or an
// unknown ItemNumber, gives an empty Variant. Item numbers 1 to 4 are Item, ItemLong, ItemString
// and Key, the order CopyFrom reads.
vb::Variant KeyListEX::CopyItemValue(int32_t Index, int32_t ItemNumber) const {
    if (Index < 1)
        return OptionValue(kOptionLayout, ItemNumber);
    if (Index > mCount)
        return vb::Variant();
    const KeyListEXUdt& record = At(Index);
    switch (ItemNumber) {
    case 1:
        return record.Item;
    case 2:
        return vb::Variant(record.ItemLong);
    case 3:
        return vb::Variant(record.ItemString);
    case 4:
        return vb::Variant(record.Key);
    default:
        return vb::Variant();
    }
}

bool KeyListEX::Exists(const QString& Key) {
    int32_t Index = 0;
    return Exists(Key, Index);
}

// On a miss, Index is the insertion point from BinarySearch in a sorted list, or Count + 1 in an
// unsorted one. A hit in an unsorted list gives the first match.
bool KeyListEX::Exists(const QString& Key, int32_t& Index) {
    if (mSorted) {
        if (!KeyIsSortField())
            SortBy(QStringLiteral("Key"), true);
        return BinarySearch(Key, Index);
    }
    Index = mCount + 1;
    const auto mode = static_cast<vb::CompareMethod>(mCompare);
    for (int32_t i = 1; i <= mCount; ++i) {
        if (vb::StrComp(At(i).Key, Key, mode) == 0) {
            Index = i;
            return true;
        }
    }
    return false;
}

// Descending flips which half is kept. In a non-unique list a hit steps back to the first equal
// key. On a miss, Index is low or the last probe, whichever is larger; in an empty list the loop
// never runs, mid stays 0 and Index is 1.
bool KeyListEX::BinarySearch(const QString& Key, int32_t& Index) const {
    const auto mode = static_cast<vb::CompareMethod>(mCompare);
    int32_t low = 1;
    int32_t high = mCount;
    int32_t mid = 0;
    while (low <= high) {
        mid = vb::MidPoint(low, high);
        const int32_t order = vb::StrComp(At(mid).Key, Key, mode);
        if (order == 0) {
            if (!mUnique) {
                while (mid > 1 && vb::StrComp(At(mid - 1).Key, Key, mode) == 0)
                    --mid;
            }
            Index = mid;
            return true;
        }
        if (mDescending ? order > 0 : order < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    Index = low > mid ? low : mid;
    return false;
}

// Values outside 16 to 32768 are pulled in: 10 becomes 16 and 50000 becomes 32768.
void KeyListEX::Granularity(int32_t Granularity) {
    mGranularity = std::clamp(Granularity, kMinGranularity, kMaxGranularity);
}

// Each field accessor passes its member pointer, and the name used in error text, to the frame's
// templates.
vb::Variant KeyListEX::Item(const vb::Variant& vKeyIndex) {
    return FieldGet<&KeyListEXUdt::Item>(vKeyIndex, u"::Item");
}

void KeyListEX::Item(const vb::Variant& vKeyIndex, const vb::Variant& Item) {
    FieldLet<&KeyListEXUdt::Item>(vKeyIndex, Item, u"::Item");
}

bool KeyListEX::ItemFn(const vb::Variant& vKeyIndex, vb::Variant& Item) {
    return FieldFn<&KeyListEXUdt::Item>(vKeyIndex, Item);
}

int32_t KeyListEX::ItemLong(const vb::Variant& vKeyIndex) {
    return FieldGet<&KeyListEXUdt::ItemLong>(vKeyIndex, u"::ItemLong");
}

void KeyListEX::ItemLong(const vb::Variant& vKeyIndex, int32_t ItemLong) {
    FieldLet<&KeyListEXUdt::ItemLong>(vKeyIndex, ItemLong, u"::ItemLong");
}

bool KeyListEX::ItemLongFn(const vb::Variant& vKeyIndex, int32_t& ItemLong) {
    return FieldFn<&KeyListEXUdt::ItemLong>(vKeyIndex, ItemLong);
}

QString KeyListEX::ItemString(const vb::Variant& vKeyIndex) {
    return FieldGet<&KeyListEXUdt::ItemString>(vKeyIndex, u"::ItemString");
}

void KeyListEX::ItemString(const vb::Variant& vKeyIndex, const QString& ItemString) {
    FieldLet<&KeyListEXUdt::ItemString>(vKeyIndex, ItemString, u"::ItemString");
}

bool KeyListEX::ItemStringFn(const vb::Variant& vKeyIndex, QString& ItemString) {
    return FieldFn<&KeyListEXUdt::ItemString>(vKeyIndex, ItemString);
}

// The item named by Index when the call begins takes the new key. When a sorted list is ordered by
// another field, the uniqueness test scans the records as they stand, and key order is restored by
// the sort that follows (or, for a refused key, before the error), as the lookup would have done.
void KeyListEX::Key(int32_t Index, const QString& Key) {
    CheckPosition(Index);
    if (mUnique) {
        bool taken = false;
        if (!mSorted || KeyIsSortField()) {
            taken = Exists(Key);
        } else {
            const auto mode = static_cast<vb::CompareMethod>(mCompare);
            for (int32_t i = 1; i <= mCount && !taken; ++i)
                taken = vb::StrComp(At(i).Key, Key, mode) == 0;
            if (taken)
                SortBy(QStringLiteral("Key"), true);
        }
        if (taken)
            RaiseError(VXListError::Duplicate, u"::Key", QStringLiteral("Key = "), Key);
    }
    At(Index).Key = Key;
    // A unique list is re-sorted by key, which also makes Key the sort field again. A non-unique
    // list is re-sorted by whatever field it is sorted by.
    if (mSorted) {
        if (mUnique)
            SortBy(QStringLiteral("Key"), true);
        else
            Sort();
    }
}

// Returns false without sorting for an empty list, a Count beyond the capacity, or no sort field.
// Both string fields use one compare selector, ItemLong another and Item a third, each passed with
// mCompare and mDescending.
bool KeyListEX::Sort() {
    if (mCount <= 0 || mCount > Capacity() || mSortField == SortField::None)
        return false;
    using ::modVexlane::VX_ShellSortAny;
    using ::modVexlane::VXGetAddressOfCompare;
    const auto mode = static_cast<vb::CompareMethod>(mCompare);
    KeyListEXUdt* first = DataArr.data();
    switch (mSortField) {
    case SortField::Key:
        VX_ShellSortAny(first, mCount, &KeyListEXUdt::Key, VXGetAddressOfCompare(8), mode, mDescending);
        break;
    case SortField::ItemString:
        VX_ShellSortAny(first, mCount, &KeyListEXUdt::ItemString, VXGetAddressOfCompare(8), mode, mDescending);
        break;
    case SortField::ItemLong:
        VX_ShellSortAny(first, mCount, &KeyListEXUdt::ItemLong, VXGetAddressOfCompare(3), mode, mDescending);
        break;
    case SortField::Item:
        VX_ShellSortAny(first, mCount, &KeyListEXUdt::Item, VXGetAddressOfCompare(12), mode, mDescending);
        break;
    case SortField::None:
        break;
    }
    return true;
}

// Field names match in any case. An unknown name clears the sort field and returns true. A known
// name returns false, after sorting only when bSort is set.
bool KeyListEX::SortBy(const QString& sSortBy, bool bSort) {
    const QString name = sSortBy.toLower();
    if (name == QLatin1String("key"))
        mSortField = SortField::Key;
    else if (name == QLatin1String("itemstring"))
        mSortField = SortField::ItemString;
    else if (name == QLatin1String("itemlong"))
        mSortField = SortField::ItemLong;
    else if (name == QLatin1String("item"))
        mSortField = SortField::Item;
    else {
        mSortField = SortField::None;
        return true;
    }
    if (bSort)
        Sort();
    return false;
}

} // namespace vxdemo
