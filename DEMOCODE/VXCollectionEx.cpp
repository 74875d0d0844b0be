/*
 * Keeps records of a key, an Item Variant, a Long and a string in the list frame's DataArr. It
 * indexes them by key in mHashTable, an open-addressing table of 2 × capacity + 1 slots with
 * linear probing. A slot holds a record position (0 for empty), and each record holds its HashCode
 * and its slot (HashIndex), so when Add or Remove shifts records, RenumberSlots repoints the slots
 * instead of rehashing. HashTableReBuild makes a new table and places every record in it; it runs
 * on Clear, on growth, on a granularity change and after every Sort that sorts. Binary search in
 * key order serves a sorted Add, and other key lookups go through the table.
 */
#include "DEMOCODE/VXCollectionEx.h"

#include "addin/sort/modVexlane.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Conversion.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Rounding.h"

namespace vxdemo {

namespace {
// Granularity, the growth step, stays within 128 to 32768.
constexpr int32_t kMinGranularity = 128;
constexpr int32_t kMaxGranularity = 32768;
// The mask keeps a hash in 30 bits and non-negative, so hash % table size is never negative and a
// start slot runs from 1 to the size.
constexpr uint32_t kHashMask = 0x3FFFFFFF;
} // namespace

// Clear builds the first table at the granularity, which is at least 128.
VXCollectionEx::VXCollectionEx() : VXListFrame(QStringLiteral("VXCollectionEx")) { Clear(); }

// Hashes the first nUnits code units, each read as a signed 16-bit value. h starts at the first
// unit plus 17 and becomes 2 × h + unit for each later unit, masked to 30 bits. For "ab" (97, 98),
// 97 + 17 = 114, then 2 × 114 + 98 = 326.
int32_t VXCollectionEx::HashCodeCalc(const QString& Key, qsizetype nUnits) {
    const qsizetype n = std::min(Key.size(), nUnits);
    if (n == 0)
        return 0;
    const QChar* units = Key.constData();
    const auto unit = [&](qsizetype i) { return static_cast<int16_t>(units[i].unicode()); };
    // The first unit plus 17 wraps within 16 bits; every later step wraps within 32.
    uint32_t h = static_cast<uint32_t>(int32_t(static_cast<int16_t>(unit(0) + 17))) & kHashMask;
    for (qsizetype i = 1; i < n; ++i)
        h = (2 * h + static_cast<uint32_t>(int32_t(unit(i)))) & kHashMask;
    return static_cast<int32_t>(h);
}

// A HashCode of 0 means not yet known and is computed here. With no table (a failed rebuild in
// Clear) the key is reported missing at slot 0. Otherwise the probe runs from HashCode % size + 1,
// wrapping from the last slot to 1. It ends at a record with an equal hash and a vb::TextEqual
// key, giving true and its slot, or at an empty slot, giving false and that slot for an insert.
bool VXCollectionEx::HashTableIndex(const QString& Key, int32_t& HashIndex, int32_t& nHashCode) const {
    if (nHashCode == 0)
        nHashCode = HashCodeCalc(Key);
    if (mHashTableSize == 0) {
        HashIndex = 0;
        return false;
    }
    int32_t slot = nHashCode % mHashTableSize + 1;
    for (;;) {
        const int32_t p = mHashTable[size_t(slot)];
        if (p == 0) {
            HashIndex = slot;
            return false;
        }
        const VXCollectionExUdt& record = At(p);
        if (record.HashCode == nHashCode && vb::TextEqual(record.Key, Key)) {
            HashIndex = slot;
            return true;
        }
        slot = slot == mHashTableSize ? 1 : slot + 1;
    }
}

// Where a record that is not in the table goes: the first free slot of its probe. For unique keys
// this is the slot HashTableIndex gives, and every record keeps a slot of its own in any case.
int32_t VXCollectionEx::FreeSlot(int32_t nHashCode) const {
    int32_t slot = nHashCode % mHashTableSize + 1;
    while (mHashTable[size_t(slot)] != 0)
        slot = slot == mHashTableSize ? 1 : slot + 1;
    return slot;
}

// Uses the stored hash, computing it from the key if it is 0, and writes the chosen slot into both
// the table and the record's HashIndex.
void VXCollectionEx::PlaceRecord(int32_t position) {
    VXCollectionExUdt& record = At(position);
    if (record.HashCode == 0)
        record.HashCode = HashCodeCalc(record.Key);
    record.HashIndex = FreeSlot(record.HashCode);
    mHashTable[size_t(record.HashIndex)] = position;
}

// After a shift, points each record's slot, found through its HashIndex, at the record's current
// position.
void VXCollectionEx::RenumberSlots(int32_t from) {
    for (int32_t i = from; i <= mCount; ++i)
        mHashTable[size_t(At(i).HashIndex)] = i;
}

// Both arrays are made before either is replaced, so a size that cannot be had (std::bad_alloc)
// leaves the collection as it was.
void VXCollectionEx::HashTableReBuild(int64_t NewHashTableSize) {
    // The snapshot is dropped first. A new size of 128 gives 257 slots. Sizes below Count, or slot
    // counts past INT32_MAX, throw std::bad_alloc, and DataArr is resized only when the capacity
    // differs.
    mCollection.reset();
    const int64_t slotCount = 2 * NewHashTableSize + 1;
    if (NewHashTableSize < mCount || slotCount > INT32_MAX)
        throw std::bad_alloc();
    std::vector<int32_t> table(static_cast<size_t>(slotCount) + 1, 0);
    if (NewHashTableSize != Capacity())
        ResizeDataArr(NewHashTableSize);
    mHashTable = std::move(table);
    mHashTableSize = static_cast<int32_t>(slotCount);
    for (int32_t i = 1; i <= mCount; ++i)
        PlaceRecord(i);
}

// Builds a key for a keyless Add in an unsorted collection from a vb::Rnd value and the current
// time. It goes through the same duplicate test as any other key.
QString VXCollectionEx::GeneratedKey() {
    return vb::FormatSingle(vb::Rnd()) + vb::FormatLongTime(vb::Now().time());
}

// A string names a record by key through the table, and a missing key gives no position. Any other
// value is taken through VXWholeNumber.
std::optional<int32_t> VXCollectionEx::BeforeAfterPosition(const vb::Variant& named) const {
    if (const QString* key = named.asString()) {
        int32_t slot = 0;
        int32_t hash = 0;
        if (HashTableIndex(*key, slot, hash))
            return mHashTable[size_t(slot)];
        return std::nullopt;
    }
    return VXWholeNumber(named);
}

vb::Variant VXCollectionEx::Add(const vb::Variant& Item, const std::optional<QString>& Key,
                                const std::optional<vb::Variant>& Before, const std::optional<vb::Variant>& After,
                                int32_t Index, bool bvbError) {
    // The snapshot is dropped on every call, even one that is refused.
    mCollection.reset();
    const QString keyText = Key.value_or(QString());
    QString tmpKey = keyText;
    // A sorted collection refuses an empty or absent key, and an unsorted one takes a generated
    // key. Refusals report the key as it was given, not the generated one.
    if (tmpKey.isEmpty()) {
        if (mSorted)
            return Refuse(VXListError::Unknown, keyText, bvbError);
        tmpKey = GeneratedKey();
    }
    Place place;
    std::optional<VXListError> refusal;
    try {
        // When full, the capacity grows by the granularity, and always by at least one place. A
        // failed allocation, here or in ChoosePlace, becomes an Unknown refusal.
        if (mCount == Capacity())
            HashTableReBuild(std::max(int64_t(Capacity()) + mGranularity, int64_t(mCount) + 1));
        refusal = ChoosePlace(tmpKey, Before, After, Index, place);
    } catch (const std::bad_alloc&) {
        refusal = VXListError::Unknown;
    }
    if (refusal)
        return Refuse(*refusal, keyText, bvbError);
    const auto at = static_cast<int32_t>(place.position);
    // The new slot points at its position before OpenPlace. RenumberSlots then repoints the later
    // records, starting just past it.
    mHashTable[size_t(place.slot)] = at;
    OpenPlace(at);
    RenumberSlots(at + 1);
    VXCollectionExUdt& record = At(at);
    record.HashCode = place.hash;
    record.HashIndex = place.slot;
    record.Key = tmpKey;
    record.Item = Item;
    mChanged = true;
    // With bvbError the item is returned; otherwise its position is.
    return bvbError ? Item : vb::Variant(at);
}

// The free slot of a new key and its position: in a sorted collection the key's place in key order;
// otherwise the place Before or After names, or Index; or the refusal.
std::optional<VXListError> VXCollectionEx::ChoosePlace(const QString& tmpKey, const std::optional<vb::Variant>& Before,
                                                       const std::optional<vb::Variant>& After, int32_t Index,
                                                       Place& place) {
    // HashTableIndex fills in the hash and, on a miss, the free slot used for the insert.
    if (HashTableIndex(tmpKey, place.slot, place.hash))
        return VXListError::Duplicate;
    // BinaryExists may first re-sort by key, and Sort rebuilds the table, so the free slot found
    // above can be stale and is looked up again.
    if (mSorted) {
        const bool resorts = !KeyIsSortField();
        int32_t found = 0;
        BinaryExists(tmpKey, found);
        place.position = found;
        if (resorts)
            HashTableIndex(tmpKey, place.slot, place.hash);
        return std::nullopt;
    }
    if (Before || After) {
        const auto named = BeforeAfterPosition(Before ? *Before : *After);
        if (!named)
            return VXListError::BadBeforeAfter;
        // Before takes the named position and After the one past it, so After position 3 gives 4.
        // The result must be 1 to Count + 1, so with 3 records, After 4 gives 5 and is refused as
        // Unknown.
        place.position = int64_t(*named) + (Before ? 0 : 1);
        if (place.position < 1 || place.position > mCount + 1)
            return VXListError::Unknown;
        return std::nullopt;
    }
    // An Index of 0, a negative Index or one past Count + 1 appends the record.
    place.position = (Index <= 0 || Index > mCount + 1) ? mCount + 1 : Index;
    return std::nullopt;
}

bool VXCollectionEx::BinaryExists(const QString& Key) {
    int32_t Index = 0;
    return BinaryExists(Key, Index);
}

// Sorts by key first when another field is the sort field, so the search runs in key order.
// Descending flips which half is kept. On a miss Index is low, the insertion point: searching for
// d in a, c, e gives 3.
bool VXCollectionEx::BinaryExists(const QString& Key, int32_t& Index) {
    if (!KeyIsSortField())
        SortBy(QStringLiteral("Key"), true);
    const auto mode = static_cast<vb::CompareMethod>(mCompare);
    int32_t low = 1;
    int32_t high = mCount;
    while (low <= high) {
        const int32_t mid = vb::MidPoint(low, high);
        const int32_t order = vb::StrComp(At(mid).Key, Key, mode);
        if (order == 0) {
            Index = mid;
            return true;
        }
        if (mDescending ? order > 0 : order < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    Index = low;
    return false;
}

void VXCollectionEx::Clear() {
    DataArr.clear();
    // The table is cut to one empty slot of size 0 before the rebuild, so if the rebuild fails,
    // lookups report every key missing.
    mHashTable.assign(1, 0);
    mHashTableSize = 0;
    mChanged = false;
    mCollection.reset();
    mCompare = 0;
    mCount = 0;
    mDescending = false;
    // The granularity is raised to at least 128 and kept if larger. It is also the new capacity,
    // so 128 gives 257 slots.
    mGranularity = std::max(mGranularity, kMinGranularity);
    try {
        HashTableReBuild(mGranularity);
    } catch (const std::bad_alloc&) {
        // No records and no slotCount: every Add tries the growth again and fails on the general path.
    }
    mSorted = true;
    mUnique = true;
    mSortField = SortField::None;
    SortBy(QStringLiteral("Key"));
}

// Hash codes are taken from the keys rather than from the copied field, so that a list of another
// kind, whose second field means something else, cannot put a record outside the table.
void VXCollectionEx::CopyFrom(const std::shared_ptr<vb::Object>& oOriginal, bool bChanged) {
    Clear();
    if (const auto* source = dynamic_cast<const IVXCopySource*>(oOriginal.get())) {
        // Options come in through kOptionLayout. The source's item numbers 2 to 6 are HashIndex,
        // Item, ItemLong, ItemString and Key, as this class's CopyItemValue serves them; item 1,
        // the hash code, is not read.
        CopyOptions(*source, kOptionLayout);
        const int32_t count = source->Count();
        try {
            // DataArr grows past the table that Clear built without rebuilding it. When there are
            // records, the closing SortBy sorts them and, through Sort, rebuilds the table and
            // replaces every copied HashIndex.
            if (count > Capacity())
                ResizeDataArr(count);
            mCount = std::max(count, 0);
        } catch (const std::bad_alloc&) {
            // Too many records to hold: the copy stays empty.
        }
        for (int32_t i = 1; i <= mCount; ++i) {
            VXCollectionExUdt& record = At(i);
            VXCopyConverted(record.HashIndex, [&] { return source->CopyItemValue(i, 2).toLong(); });
            record.Item = source->CopyItemValue(i, 3);
            VXCopyConverted(record.ItemLong, [&] { return source->CopyItemValue(i, 4).toLong(); });
            VXCopyConverted(record.ItemString, [&] { return source->CopyItemValue(i, 5).toString(); });
            VXCopyConverted(record.Key, [&] { return source->CopyItemValue(i, 6).toString(); });
            record.HashCode = HashCodeCalc(record.Key);
        }
    }
    SortBy(QStringLiteral("Key"), true);
    if (bChanged)
        mChanged = true;
}

// An index below 1 gives an option through kOptionLayout, and an index past Count gives an empty
// Variant. Items 1 to 6 are HashCode, HashIndex, Item, ItemLong, ItemString and Key.
vb::Variant VXCollectionEx::CopyItemValue(int32_t Index, int32_t ItemNumber) const {
    if (Index < 1)
        return OptionValue(kOptionLayout, ItemNumber);
    if (Index > mCount)
        return vb::Variant();
    const VXCollectionExUdt& record = At(Index);
    switch (ItemNumber) {
    case 1:
        return vb::Variant(record.HashCode);
    case 2:
        return vb::Variant(record.HashIndex);
    case 3:
        return record.Item;
    case 4:
        return vb::Variant(record.ItemLong);
    case 5:
        return vb::Variant(record.ItemString);
    case 6:
        return vb::Variant(record.Key);
    default:
        return vb::Variant();
    }
}

bool VXCollectionEx::Exists(const vb::Variant& vKeyIndex) {
    int32_t Index = 0;
    return Exists(vKeyIndex, Index);
}

// A string is looked up through the table, which sets Index. A value that VXWholeNumber accepts is
// only range-checked and leaves Index as it was. Any other value gives false.
bool VXCollectionEx::Exists(const vb::Variant& vKeyIndex, int32_t& Index) {
    if (const QString* key = vKeyIndex.asString())
        return LookUp(*key, Index);
    if (const auto n = VXWholeNumber(vKeyIndex))
        return *n >= 1 && *n <= mCount;
    return false;
}

// A miss sets Index to Count + 1.
bool VXCollectionEx::LookUp(const QString& Key, int32_t& Index) {
    int32_t slot = 0;
    int32_t hash = 0;
    if (HashTableIndex(Key, slot, hash)) {
        Index = mHashTable[size_t(slot)];
        return true;
    }
    Index = mCount + 1;
    return false;
}

// The table is rebuilt at Count plus the new granularity, so the capacity can shrink or grow: 100
// records and 50 give a granularity of 128, a capacity of 228 and 457 slots. A failed allocation
// propagates to the caller.
void VXCollectionEx::Granularity(int32_t Granularity) {
    mGranularity = std::clamp(Granularity, kMinGranularity, kMaxGranularity);
    HashTableReBuild(int64_t(mCount) + mGranularity);
}

// Each field accessor passes its member pointer, and the name for error text, to the frame's
// templates.
vb::Variant VXCollectionEx::Item(const vb::Variant& vKeyIndex) {
    return FieldGet<&VXCollectionExUdt::Item>(vKeyIndex, u"::Item");
}

void VXCollectionEx::Item(const vb::Variant& vKeyIndex, const vb::Variant& Item) {
    FieldLet<&VXCollectionExUdt::Item>(vKeyIndex, Item, u"::Item");
}

bool VXCollectionEx::ItemFn(const vb::Variant& vKeyIndex, vb::Variant& Item) {
    return FieldFn<&VXCollectionExUdt::Item>(vKeyIndex, Item);
}

int32_t VXCollectionEx::ItemLong(const vb::Variant& vKeyIndex) {
    return FieldGet<&VXCollectionExUdt::ItemLong>(vKeyIndex, u"::ItemLong");
}

void VXCollectionEx::ItemLong(const vb::Variant& vKeyIndex, int32_t ItemLong) {
    FieldLet<&VXCollectionExUdt::ItemLong>(vKeyIndex, ItemLong, u"::ItemLong");
}

bool VXCollectionEx::ItemLongFn(const vb::Variant& vKeyIndex, int32_t& ItemLong) {
    return FieldFn<&VXCollectionExUdt::ItemLong>(vKeyIndex, ItemLong);
}

QString VXCollectionEx::ItemString(const vb::Variant& vKeyIndex) {
    return FieldGet<&VXCollectionExUdt::ItemString>(vKeyIndex, u"::Itemstring");
}

void VXCollectionEx::ItemString(const vb::Variant& vKeyIndex, const QString& ItemString) {
    FieldLet<&VXCollectionExUdt::ItemString>(vKeyIndex, ItemString, u"::Itemstring");
}

bool VXCollectionEx::ItemStringFn(const vb::Variant& vKeyIndex, QString& ItemString) {
    return FieldFn<&VXCollectionExUdt::ItemString>(vKeyIndex, ItemString);
}

vb::Variant VXCollectionEx::Remove(const vb::Variant& vKeyIndex, bool bvbError) {
    mCollection.reset();
    std::optional<int32_t> position;
    int32_t slot = 0;
    // With no records nothing is found. A key goes through the table. A number from VXWholeNumber
    // must be 1 to Count, and its slot comes from the record's HashIndex. A miss raises NoItem
    // with bvbError and otherwise returns an Integer 0.
    if (mCount > 0) {
        if (const QString* key = vKeyIndex.asString()) {
            int32_t hash = 0;
            if (HashTableIndex(*key, slot, hash))
                position = mHashTable[size_t(slot)];
        } else if (const auto n = VXWholeNumber(vKeyIndex); n && *n >= 1 && *n <= mCount) {
            position = *n;
            slot = At(*n).HashIndex;
        }
    }
    if (!position) {
        if (bvbError)
            RaiseError(VXListError::NoItem, u"::Remove", QStringLiteral("Key = "), VXIndexText(vKeyIndex));
        return vb::Variant(int16_t(0));
    }
    // The result is taken before ClosePlace removes the record: the item with bvbError, otherwise
    // the position.
    vb::Variant result = bvbError ? At(*position).Item : vb::Variant(*position);
    ClosePlace(*position);
    // Records from the removed position on have moved, so their slots are repointed.
    RenumberSlots(*position);
    // The records whose probe ran over the freed slot are placed again, so that each is found.
    mHashTable[size_t(slot)] = 0;
    // The walk ends at the first empty slot, and a record may be placed back where it was.
    for (int32_t i = slot == mHashTableSize ? 1 : slot + 1; mHashTable[size_t(i)] != 0;
         i = i == mHashTableSize ? 1 : i + 1) {
        const int32_t p = mHashTable[size_t(i)];
        mHashTable[size_t(i)] = 0;
        PlaceRecord(p);
    }
    mChanged = true;
    return result;
}

// Sorts by the chosen field, including the table fields HashIndex and HashCode. It then rebuilds
// the table at the same capacity, because the record positions have changed.
bool VXCollectionEx::Sort() {
    if (mCount <= 0 || mCount > Capacity() || mSortField == SortField::None)
        return false;
    using ::modVexlane::VX_ShellSortAny;
    using ::modVexlane::VXGetAddressOfCompare;
    const auto mode = static_cast<vb::CompareMethod>(mCompare);
    VXCollectionExUdt* first = DataArr.data();
    switch (mSortField) {
    case SortField::Key:
        VX_ShellSortAny(first, mCount, &VXCollectionExUdt::Key, VXGetAddressOfCompare(8), mode, mDescending);
        break;
    case SortField::ItemString:
        VX_ShellSortAny(first, mCount, &VXCollectionExUdt::ItemString, VXGetAddressOfCompare(8), mode,
                        mDescending);
        break;
    case SortField::ItemLong:
        VX_ShellSortAny(first, mCount, &VXCollectionExUdt::ItemLong, VXGetAddressOfCompare(3), mode, mDescending);
        break;
    case SortField::Item:
        VX_ShellSortAny(first, mCount, &VXCollectionExUdt::Item, VXGetAddressOfCompare(12), mode, mDescending);
        break;
    case SortField::HashIndex:
        VX_ShellSortAny(first, mCount, &VXCollectionExUdt::HashIndex, VXGetAddressOfCompare(3), mode,
                        mDescending);
        break;
    case SortField::HashCode:
        VX_ShellSortAny(first, mCount, &VXCollectionExUdt::HashCode, VXGetAddressOfCompare(3), mode, mDescending);
        break;
    case SortField::None:
        break;
    }
    try {
        HashTableReBuild(Capacity());
    } catch (const std::bad_alloc&) {
        // The slotCount still point at positions 1 to Count; the next rebuild puts them right.
    }
    return true;
}

// Names match in any case. An unknown name leaves no sort field and returns true. A known name
// returns false, after sorting only when bSort is set.
bool VXCollectionEx::SortBy(const QString& sSortBy, bool bSort) {
    static const struct {
        QLatin1String name;
        SortField field;
    } kFields[] = {
        {QLatin1String("key"), SortField::Key},           {QLatin1String("itemstring"), SortField::ItemString},
        {QLatin1String("itemlong"), SortField::ItemLong}, {QLatin1String("item"), SortField::Item},
        {QLatin1String("hashindex"), SortField::HashIndex}, {QLatin1String("hashcode"), SortField::HashCode},
    };
    const QString name = sSortBy.toLower();
    mSortField = SortField::None;
    for (const auto& f : kFields)
        if (name == f.name)
            mSortField = f.field;
    if (mSortField == SortField::None)
        return true;
    if (bSort)
        Sort();
    return false;
}

} // namespace vxdemo
