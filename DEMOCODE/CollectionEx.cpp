/*
 * Keeps keyed items in a 1-based entry array and finds them through an open-addressing slot table
 * with linear probing. Each slot holds an entry position (0 for empty), and each entry records its
 * own slot, so shifting entries only needs the slots renumbered, not rehashed. FindSlot lowercases
 * and hashes a key on its first lookup, and Add stores that lowercased copy. Add and Remove shift
 * entries and then call RenumberSlots, and Remove also re-places the probe run after the freed
 * slot. ReHash rebuilds every slot when the capacity changes, and Add, Remove and Clear drop the
 * snapshot that NewEnum builds on demand.
 */
#include "DEMOCODE/CollectionEx.h"

#include "DEMOCODE/VXCollectionEx.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/StandardErrors.h"

namespace vxdemo {

namespace {
constexpr int32_t kMinItems = 20;
// Add grows the capacity before Count can pass it, and the slot count is at least 1.5 times the
// capacity, so the table keeps an empty slot and every probe loop ends.
constexpr float kMinFillRatio = 1.5f;
// Only the first 256 code units feed the hash. Keys sharing that prefix probe from the same slot
// and are told apart by the key comparison in FindSlot.
constexpr qsizetype kHashedUnits = 256;

[[noreturn]] void raise(vb::StandardError number) { vb::RaiseStandardError(number, kProjectName.toString()); }

int32_t binaryOrder(const QString& a, const QString& b) { return vb::StrComp(a, b, vb::CompareMethod::Binary); }
} // namespace

// Clear builds the arrays from the member defaults: 1000 entry places and, at fill ratio 2, 2001
// slots.
CollectionEx::CollectionEx() { Clear(); }

// Rounds half to even and then sets the low bit, so the count is odd. Fill 1.5 and 21 places give
// 31.5, which rounds to 32 and is returned as 33. A count at INT32_MAX or above is reported as
// std::bad_alloc.
int32_t CollectionEx::SlotCountFor(int64_t allocated) const {
    const double slotCount = vb::RoundHalfEven(double(mFillRatio) * double(allocated));
    if (slotCount >= INT32_MAX)
        throw std::bad_alloc();
    return static_cast<int32_t>(slotCount) | 1;
}

// Values below the minimums are replaced. SetMemory(50, 10, 1) gives 50 items, a chunk of 50 (a
// short chunk takes NumItems, not 20) and fill 1.5.
void CollectionEx::SetMemory(int32_t NumItems, int32_t AllocationChunk, float FillRatio) {
    if (NumItems < kMinItems)
        NumItems = kMinItems;
    if (AllocationChunk < kMinItems)
        AllocationChunk = NumItems;
    if (FillRatio < kMinFillRatio)
        FillRatio = kMinFillRatio;
    mNumItems = NumItems;
    mAllocationChunk = AllocationChunk;
    mFillRatio = FillRatio;
    // An empty collection is rebuilt at NumItems places. One that holds items is rehashed to
    // NumItems or Count, whichever is larger, so the capacity can shrink but never below Count.
    if (mCount == 0)
        Clear();
    else
        ReHash(std::max(NumItems, mCount));
}

// Entry 0 and slot 0 are never used, so a 0 in a slot can mean empty. That is why both arrays are
// one longer than their counts.
void CollectionEx::Clear() {
    mCount = 0;
    mAllocated = mNumItems;
    mEntries.assign(size_t(mAllocated) + 1, CollectionExEntry{});
    mSlotCount = SlotCountFor(mAllocated);
    mSlots.assign(size_t(mSlotCount) + 1, 0);
    mEnumCollection.reset();
}

int32_t CollectionEx::KeyHash(const QString& Key) { return VXCollectionEx::HashCodeCalc(Key, kHashedUnits); }

// A HashCode of 0 means not yet known: the key is then lowercased in place and hashed, and the
// caller keeps both. Probing starts at HashCode % SlotCount + 1 and wraps from SlotCount to 1, so
// for SlotCount 2001 and hash 4005 it starts at slot 4. A match needs an equal hash and an equal
// key. The result is the matching slot, or else the empty slot that ended the probe, negated, so
// the sign tells the two apart.
int32_t CollectionEx::FindSlot(QString& Key, int32_t& HashCode, bool RaiseIfMissing) const {
    if (HashCode == 0) {
        Key = Key.toLower();
        HashCode = KeyHash(Key);
    }
    int32_t slot = HashCode % mSlotCount + 1;
    for (;;) {
        const int32_t p = mSlots[size_t(slot)];
        if (p == 0)
            break;
        const CollectionExEntry& entry = mEntries[size_t(p)];
        if (entry.HashCode == HashCode && entry.Key == Key)
            return slot;
        slot = slot == mSlotCount ? 1 : slot + 1;
    }
    if (RaiseIfMissing)
        raise(vb::StandardError::InvalidProcedureCall);
    return -slot;
}

// Puts the entry at this position into the first empty slot of its probe. The entry must not be in
// the table yet, so that FindSlot returns a negated empty slot. The key copy keeps FindSlot from
// writing to the stored key.
void CollectionEx::PlaceEntry(int32_t position) {
    CollectionExEntry& entry = mEntries[size_t(position)];
    QString key = entry.Key;
    const int32_t slot = -FindSlot(key, entry.HashCode, false);
    entry.SlotIndex = slot;
    mSlots[size_t(slot)] = position;
}

// After the entries from `from` on have shifted, points each one's slot at its new position
// through the SlotIndex it carries.
void CollectionEx::RenumberSlots(int32_t from) {
    for (int32_t i = from; i <= mCount; ++i)
        mSlots[size_t(mEntries[size_t(i)].SlotIndex)] = i;
}

// Sizes below Count are refused with std::bad_alloc. The slot table is made before the entries are
// resized, so a failed table allocation leaves the collection unchanged. Every entry is then
// placed anew, because slot numbers depend on SlotCount.
void CollectionEx::ReHash(int64_t NewSize) {
    if (NewSize < mCount || NewSize >= INT32_MAX)
        throw std::bad_alloc();
    const int32_t slotCount = SlotCountFor(NewSize);
    std::vector<int32_t> slotTable(size_t(slotCount) + 1, 0);
    mEntries.resize(size_t(NewSize) + 1);
    mAllocated = static_cast<int32_t>(NewSize);
    mSlotCount = slotCount;
    mSlots = std::move(slotTable);
    for (int32_t i = 1; i <= mCount; ++i)
        PlaceEntry(i);
}

// Gives the entry position for a key, or 0 when the key is missing and RaiseIfMissing is false.
int32_t CollectionEx::PositionOfKey(const QString& Key, bool RaiseIfMissing) const {
    QString k = Key;
    int32_t hash = 0;
    const int32_t slot = FindSlot(k, hash, RaiseIfMissing);
    return slot > 0 ? mSlots[size_t(slot)] : 0;
}

void CollectionEx::Add(const vb::Variant& Item, const QString& Key, const std::optional<vb::Variant>& Before,
                       const std::optional<vb::Variant>& After, bool IgnoreIfPresent) {
    QString k = Key;
    int32_t hash = 0;
    int32_t slot = FindSlot(k, hash, false);
    // With IgnoreIfPresent, a present key keeps its position and only its item is replaced; Before
    // and After are not used.
    if (slot > 0) {
        if (!IgnoreIfPresent)
            raise(vb::StandardError::KeyAlreadyAssociated);
        mEntries[size_t(mSlots[size_t(slot)])].Item = Item;
        mEnumCollection.reset();
        return;
    }
    // When the collection is full, the capacity grows by AllocationChunk. The slot found earlier
    // belongs to the old table, so the key is looked up again, reusing its hash.
    if (mCount == mAllocated) {
        ReHash(int64_t(mAllocated) + mAllocationChunk);
        slot = FindSlot(k, hash, false);
    }
    const int32_t freeSlot = -slot;
    int32_t p = mCount + 1;
    // The slot lookup missed the key, so FindSorted misses too and gives the insertion point
    // negated.
    if (mSorted) {
        FindSorted(k, p);
        p = -p;
    } else if (Before || After) {
        if (Before && After)
            raise(vb::StandardError::InvalidProcedureCall);
        // The item that Before or After names, by key or by number, gives up its position to the
        // new entry.
        const vb::Variant& named = Before ? *Before : *After;
        if (const QString* key = named.asString()) {
            p = PositionOfKey(*key, true);
        } else {
            p = named.toLong();
            CheckIndex(p);
        }
    }
    ++mCount;
    // The free slot points at p before the shift. RenumberSlots starts at p + 1, so it leaves this
    // slot alone.
    mSlots[size_t(freeSlot)] = p;
    // Count is already raised, so entries p to Count - 1 move up one place. Inserting at 2 into 3
    // entries moves entries 2 and 3 to 3 and 4, and the slots are renumbered from 3.
    if (p != mCount) {
        std::move_backward(mEntries.begin() + p, mEntries.begin() + mCount, mEntries.begin() + mCount + 1);
        mEntries[size_t(p)] = CollectionExEntry{};
        RenumberSlots(p + 1);
    }
    CollectionExEntry& entry = mEntries[size_t(p)];
    entry.HashCode = hash;
    entry.SlotIndex = freeSlot;
    entry.Key = k;
    entry.Item = Item;
    mEnumCollection.reset();
}

// Binary search over positions 1 to Count in code unit order. On a miss Pos is the insertion point
// negated: searching for d in a, c, e ends with low at 3, so Pos is -3.
bool CollectionEx::FindSorted(const QString& Key, int32_t& Pos) const {
    int32_t low = 1;
    int32_t high = mCount;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        const int32_t order = binaryOrder(mEntries[size_t(mid)].Key, Key);
        if (order == 0) {
            Pos = mid;
            return true;
        }
        if (order < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    Pos = -low;
    return false;
}

// Positions run from 1 to Count; any other position raises SubscriptOutOfRange.
void CollectionEx::CheckIndex(int32_t position) const {
    if (position <= 0 || position > mCount)
        raise(vb::StandardError::SubscriptOutOfRange);
}

// A string is taken as a key, and a missing key raises InvalidProcedureCall. Any other value is
// converted to a position and range-checked.
vb::Variant CollectionEx::Item(const vb::Variant& Index) const {
    int32_t p = 0;
    if (const QString* key = Index.asString()) {
        p = PositionOfKey(*key, true);
    } else {
        p = Index.toLong();
        CheckIndex(p);
    }
    return mEntries[size_t(p)].Item;
}

// Finds the position and the slot: by key through the table, by number through the entry's
// SlotIndex. A miss returns quietly when IgnoreIfNotFound is set.
void CollectionEx::Remove(const vb::Variant& Index, bool IgnoreIfNotFound) {
    int32_t p = 0;
    int32_t slot = 0;
    if (const QString* key = Index.asString()) {
        QString k = *key;
        int32_t hash = 0;
        slot = FindSlot(k, hash, false);
        if (slot <= 0) {
            if (IgnoreIfNotFound)
                return;
            raise(vb::StandardError::InvalidProcedureCall);
        }
        p = mSlots[size_t(slot)];
    } else {
        p = Index.toLong();
        if (p <= 0 || p > mCount) {
            if (IgnoreIfNotFound)
                return;
            raise(vb::StandardError::SubscriptOutOfRange);
        }
        slot = mEntries[size_t(p)].SlotIndex;
    }
    // When p is Count no shift follows, so this blanking is what clears the entry. Otherwise the
    // move overwrites it and the old last place is blanked instead.
    mEntries[size_t(p)] = CollectionExEntry{};
    if (p < mCount) {
        std::move(mEntries.begin() + p + 1, mEntries.begin() + mCount + 1, mEntries.begin() + p);
        mEntries[size_t(mCount)] = CollectionExEntry{};
    }
    --mCount;
    RenumberSlots(p);
    // The entries whose probe ran over the freed slot are placed again, so that each is found.
    mSlots[size_t(slot)] = 0;
    // The walk stops at the first empty slot. Re-placing an entry may put it back in the same
    // slot.
    for (int32_t i = slot == mSlotCount ? 1 : slot + 1; mSlots[size_t(i)] != 0; i = i == mSlotCount ? 1 : i + 1) {
        const int32_t moved = mSlots[size_t(i)];
        mSlots[size_t(i)] = 0;
        PlaceEntry(moved);
    }
    mEnumCollection.reset();
}

// Builds, once, a vb::Collection of the items keyed by their stored lowercase keys. Later calls
// share it until Add, Remove or Clear drops it.
VXEnumSnapshot CollectionEx::NewEnum() {
    if (!mEnumCollection) {
        auto snapshot = std::make_shared<vb::Collection>();
        for (int32_t i = 1; i <= mCount; ++i)
            snapshot->Add(mEntries[size_t(i)].Item, vb::Variant(mEntries[size_t(i)].Key));
        mEnumCollection = std::move(snapshot);
    }
    return mEnumCollection;
}

// A string is a key. Any other value is compared as a Double against 1 to Count.
bool CollectionEx::Exists(const vb::Variant& Key) const {
    if (const QString* key = Key.asString())
        return PositionOfKey(*key, false) > 0;
    const double position = Key.toDouble();
    return position >= 1 && position <= mCount;
}

int32_t CollectionEx::Index(const QString& Key) const {
    const int32_t p = PositionOfKey(Key, false);
    return p > 0 ? p : -1;
}

QString CollectionEx::Key(int32_t Index) const {
    CheckIndex(Index);
    return mEntries[size_t(Index)].Key;
}

// Turning sorting on sorts the entries by key; turning it off keeps the current order. The flag
// only decides where Add puts new entries.
void CollectionEx::Sorted(bool newValue) {
    if (newValue == mSorted)
        return;
    mSorted = newValue;
    if (mSorted)
        SortEntries();
}

// Shell sort with gaps 1, 4, 13, 40 and so on. The gap first grows past Count and is then divided
// by 3 before each pass, so Count 10 gives passes with gaps 4 and 1. Entries move together with
// their SlotIndex, so the final loop only repoints each slot and no rehash is needed.
void CollectionEx::SortEntries() {
    int32_t gap = 1;
    while (gap <= mCount)
        gap = gap * 3 + 1;
    do {
        gap /= 3;
        for (int32_t i = gap + 1; i <= mCount; ++i) {
            // An entry already in order with the one a gap before it stays where it is.
            if (binaryOrder(mEntries[size_t(i - gap)].Key, mEntries[size_t(i)].Key) <= 0)
                continue;
            CollectionExEntry held = std::move(mEntries[size_t(i)]);
            int32_t j = i;
            while (j > gap && binaryOrder(mEntries[size_t(j - gap)].Key, held.Key) > 0) {
                mEntries[size_t(j)] = std::move(mEntries[size_t(j - gap)]);
                j -= gap;
            }
            mEntries[size_t(j)] = std::move(held);
        }
    } while (gap > 1);
    for (int32_t i = 1; i <= mCount; ++i)
        mSlots[size_t(mEntries[size_t(i)].SlotIndex)] = i;
}

} // namespace vxdemo
