#pragma once
// The hash-table collection the timing benchmark sets against the generated classes. Its interface
// follows the platform's Collection and adds capacity control, an existence test, a key's position,
// a position's key and an optional sorted order. Keys are stored in lower case and compared by code
// unit, so "ABC" and "abc" are one key.
//
// Errors are the platform's own: 5 (a missing key, or Before and After given together), 9 (a position
// outside 1 to Count), 457 (a key already present). Every check runs before the collection changes,
// except that Add may already have grown the capacity.
#include "DEMOCODE/VXListFrame.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vxdemo {

struct CollectionExEntry {
    int32_t HashCode = 0;
    int32_t SlotIndex = 0;
    QString Key;
    vb::Variant Item;
};

class CollectionEx : public vb::Object {
public:
    CollectionEx();
    QString TypeName() const override { return QStringLiteral("CollectionEx"); }

    // "Allocate initial memory for the items of the collection, sets the allocation unit and the fill
    // ratio for the internal hash table structure". A collection that holds items keeps a capacity of
    // at least Count.
    void SetMemory(int32_t NumItems, int32_t AllocationChunk = 0, float FillRatio = 0);
    // "Remove all items from the collection"
    void Clear();
    // "Return the number of items in the collection"
    int32_t Count() const { return mCount; }
    // "Add a new item to the collection; Before and After arguments are ignored if the collection is
    // sorted"
    void Add(const vb::Variant& Item, const QString& Key, const std::optional<vb::Variant>& Before = std::nullopt,
             const std::optional<vb::Variant>& After = std::nullopt, bool IgnoreIfPresent = false);
    // "Return the item associated with this key or numeric index"
    vb::Variant Item(const vb::Variant& Index) const;
    // "Remove an item from the collection"
    void Remove(const vb::Variant& Index, bool IgnoreIfNotFound = false);
    VXEnumSnapshot NewEnum();
    // "Return True if an item with this key exists in the collection"
    bool Exists(const vb::Variant& Key) const;
    // "Return the numeric index of the item with this key, or -1 if the key is not found"
    int32_t Index(const QString& Key) const;
    // "Return the key of the item found in this position"
    QString Key(int32_t Index) const;
    // "Return or sets the sort status of the collection"
    bool Sorted() const { return mSorted; }
    void Sorted(bool newValue);

    // The capacity (entry places 1 to Allocated) and the number of slots of the table.
    int32_t Allocated() const { return mAllocated; }
    int32_t SlotCount() const { return mSlotCount; }

private:
    void CheckIndex(int32_t position) const;
    bool FindSorted(const QString& Key, int32_t& Pos) const;
    static int32_t KeyHash(const QString& Key);
    int32_t FindSlot(QString& Key, int32_t& HashCode, bool RaiseIfMissing) const;
    void ReHash(int64_t NewSize);
    void SortEntries();

    int32_t PositionOfKey(const QString& Key, bool RaiseIfMissing) const;
    void PlaceEntry(int32_t position);
    void RenumberSlots(int32_t from);
    int32_t SlotCountFor(int64_t allocated) const;

    int32_t mNumItems = 1000;
    int32_t mAllocationChunk = 1000;
    float mFillRatio = 2.0f;
    std::vector<CollectionExEntry> mEntries; // 0 to mAllocated; entry 0 stays blank
    int32_t mAllocated = 0;
    std::vector<int32_t> mSlots; // 0 to mSlotCount; slot 0 is never used
    int32_t mSlotCount = 0;
    int32_t mCount = 0;
    bool mSorted = false;
    std::shared_ptr<vb::Collection> mEnumCollection;
};

} // namespace vxdemo
