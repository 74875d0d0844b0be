#pragma once
// The keyed list that every collection of the class model is: a 1-based array of records, each with a
// Key string and an Item, addressed by position or by key, optionally kept sorted by key and free of
// duplicate keys, searched by binary search when sorted.
//
// How a class instantiates it:
//
//     struct VXFooRecord {                   // fields in the order of the class's record
//         std::shared_ptr<VXMember> Item;    // the item type: vb::Variant, QString, shared_ptr<...>
//         int16_t Extra = 0;                 // further fields of the class, default = empty
//         QString Key;
//     };
//     class VXFoo : public VXKeyedList<VXFooRecord> {
//     public:
//         VXFoo() : VXKeyedList(kOptions) {}      // then Clear() if the hooks below must run at creation
//     private:
//         static constexpr VXSortField<VXFooRecord> kSortFields[] = {
//             VXField<&VXFooRecord::Key>("key"),  // names in lower case; the type code comes from the
//             VXField<&VXFooRecord::Item>("item"),// field's C++ type (QString 8, Variant 12, shared_ptr 9,
//         };                                      // int16_t 2, ...)
//         static constexpr VXKeyedListOptions<VXFooRecord> kOptions{
//             .Compare = 1, .Descending = false, .Sorted = true, .Unique = true, .SortFields = kSortFields};
//         // override the hooks (protected, virtual) where the class differs from the shared design
//     };
//
// Properties keep the platform's shape: the Get is the member without the value, the Let is the same
// name with the value as the last argument (Changed() and Changed(true), Item(vKeyIndex) and
// Item(vKeyIndex, NewItem), Key(Index) and Key(Index, NewKey)).
//
// vKeyIndex is a vb::Variant: a Long (int32_t) is a position, a String a key, anything else (an Integer
// included) a missing item. The convenience overloads Item(int32_t) and Item(QString) take exactly those
// two types; every other argument type is deleted, so an int16_t, a char*, a bool never becomes one.
//
// Reports of the members that run with errors ignored go into vb::Err() and the member returns the empty
// value of its result; RaiseError throws vb::Error for the operations whose errors reach the caller.
#include "addin/sort/modVexlane.h"

#include "platform/runtime/Compare.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <class Record> struct VXSortField {
    const char* Name; // lower case
    int32_t VarType;  // type code of the field, chooses the comparer
    void (*SortRecords)(Record* arrPtr, int32_t numEls, modVexlane::VXComparer compProc,
                        vb::CompareMethod DoCompare, bool Descending);
};

namespace vxkeyedlist_detail {
template <class M> struct MemberPointer;
template <class C, class F> struct MemberPointer<F C::*> {
    using Class = C;
    using Field = F;
};

template <auto Member>
void SortByMember(typename MemberPointer<decltype(Member)>::Class* arrPtr, int32_t numEls,
                  modVexlane::VXComparer compProc, vb::CompareMethod DoCompare, bool Descending) {
    modVexlane::VX_ShellSortAny(arrPtr, numEls, Member, compProc, DoCompare, Descending);
}
} // namespace vxkeyedlist_detail

// One SortBy name of a record type: VXField<&Rec::Field>("field").
template <auto Member>
constexpr VXSortField<typename vxkeyedlist_detail::MemberPointer<decltype(Member)>::Class>
VXField(const char* Name) {
    using Field = typename vxkeyedlist_detail::MemberPointer<decltype(Member)>::Field;
    static_assert(modVexlane::VXVarTypeOf_v<Field> != 0, "a sort field needs a type with a type code");
    return {Name, modVexlane::VXVarTypeOf_v<Field>, &vxkeyedlist_detail::SortByMember<Member>};
}

// Where CopyFrom chooses the key as sort field: before the records come (the copy keeps the original's
// order) or after (the copy is re-ordered by key).
enum class VXCopyKeySort { BeforeCopy, AfterCopy };

template <class Record> struct VXKeyedListOptions {
    // Defaults after Clear.
    int32_t Compare = 0;
    bool Descending = false;
    bool Sorted = false;
    bool Unique = false;
    // AddItem sets Changed (every class but VXCodeLines).
    bool AddItemSetsChanged = true;
    VXCopyKeySort CopyKeySort = VXCopyKeySort::AfterCopy;
    std::span<const VXSortField<Record>> SortFields;
};

template <class Record> class VXKeyedList {
public:
    using RecordType = Record;
    using ItemType = decltype(Record::Item);

    explicit VXKeyedList(const VXKeyedListOptions<Record>& options) : options_(options) { ClearList(); }
    virtual ~VXKeyedList() = default;
    VXKeyedList(const VXKeyedList&) = delete;
    VXKeyedList& operator=(const VXKeyedList&) = delete;

    int32_t Count() const { return mCount; }
    bool Changed() const { return mChanged; }
    void Changed(bool value) {
        mChanged = value;
        ChangedWritten();
    }
    int32_t Compare() const { return mCompare; }
    void Compare(int32_t value) { mCompare = value == 0 ? 0 : 1; }
    bool Descending() const { return mDescending; }
    void Descending(bool value) { mDescending = value; }
    bool Sorted() const { return mSorted; }
    void Sorted(bool value) { mSorted = value; }
    bool Unique() const { return mUnique; }
    void Unique(bool value) { mUnique = value; }

    // The array's upper bound (places 1 to UBound exist; 1 to Count are in use).
    int32_t UBound() const { return static_cast<int32_t>(DataArr.size()); }

    bool Exists(const QString& Key) {
        int32_t Index = 0;
        return Exists(Key, Index);
    }

    bool Exists(const QString& Key, int32_t& Index) {
        if (mSorted)
            return SortedSearch(Key, Index);
        Index = mCount + 1;
        for (int32_t i = 1; i <= mCount; ++i) {
            if (vb::StrComp(DataArr[i - 1].Key, Key, Mode()) == 0) {
                Index = i;
                return true;
            }
        }
        return false;
    }

    ItemType Item(const vb::Variant& vKeyIndex) {
        const int32_t Index = ResolveIndex(vKeyIndex);
        if (Index == 0) {
            ReportMissing(QStringLiteral("Item"), QStringLiteral("KeyIndex = "), vKeyIndex);
            return ItemType{};
        }
        return ItemOf(DataArr[Index - 1]);
    }
    ItemType Item(int32_t Index) { return Item(vb::Variant(Index)); }
    ItemType Item(const QString& Key) { return Item(vb::Variant(Key)); }
    template <class U> ItemType Item(U) = delete;

    void Item(const vb::Variant& vKeyIndex, ItemType NewItem) {
        const int32_t Index = ResolveIndex(vKeyIndex);
        if (Index == 0) {
            ReportMissing(QStringLiteral("Item"), QStringLiteral("KeyIndex = "), vKeyIndex);
            return;
        }
        StoreItem(DataArr[Index - 1], std::move(NewItem));
    }

    bool ItemFn(const vb::Variant& vKeyIndex, ItemType& Item) {
        const int32_t Index = ResolveIndex(vKeyIndex);
        if (Index == 0)
            return false;
        Item = ItemOf(DataArr[Index - 1]);
        return true;
    }

    QString Key(int32_t Index) const {
        if (Index < 1 || Index > mCount) {
            ReportError(28500, QStringLiteral("Key"),
                        modVexlane::VXErrorText(modVexlane::err28500,
                                                QStringLiteral("Index = ") + QString::number(Index)));
            return QString();
        }
        return DataArr[Index - 1].Key;
    }

    // A rename: refused for a position outside the list and, in a unique list, for a key that is
    // present (the record's own key included); a sorted list sorts again by its current sort field.
    void Key(int32_t Index, const QString& NewKey) {
        if (Index < 1 || Index > mCount) {
            ReportError(28500, QStringLiteral("Key"),
                        modVexlane::VXErrorText(modVexlane::err28500,
                                                QStringLiteral("Index = ") + QString::number(Index)));
            return;
        }
        if (mUnique && Exists(NewKey)) {
            ReportError(28501, QStringLiteral("Key"),
                        modVexlane::VXErrorText(modVexlane::err28501, QStringLiteral("Key = ") + NewKey));
            return;
        }
        StoreKey(DataArr[Index - 1], NewKey);
        if (mSorted)
            Sort();
    }

    // Index 0: at the key's place (in front of equal keys; the end of an unsorted list); a negative
    // Index or one beyond Count + 1: the end; any other Index as given. Returns the position, or 0 when
    // a unique list holds the key already.
    int32_t AddItem(ItemType Item, const QString& Key, int32_t Index = 0) {
        try {
            return AddRecord(MakeRecord(std::move(Item), Key), Index);
        } catch (const vb::Error&) {
            vb::Err().Clear();
            return 0;
        }
    }

    // AddItem that reports a refusal (28500, "Key = " and the key, source "Add").
    int32_t Add(ItemType Item, const QString& Key, int32_t Index = 0) {
        const QString key = Key;
        const int32_t position = AddItem(std::move(Item), key, Index);
        if (position <= 0)
            ReportError(28500, QStringLiteral("Add"),
                        modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = ") + key));
        return position;
    }

    bool RemoveAt(int32_t Index) {
        if (mCount <= 0 || Index < 1 || Index > mCount)
            return false;
        SetDataMembersToNull(Index);
        if (Index < mCount) {
            std::move(DataArr.begin() + Index, DataArr.begin() + mCount, DataArr.begin() + (Index - 1));
            DataArr[mCount - 1] = Record{};
        }
        RemovingAt(Index);
        --mCount;
        if (mCount > 0 && mCount < UBound() - 10) {
            DataArr.resize(mCount);
            DataArr.shrink_to_fit();
        }
        Changed(true);
        return true;
    }

    ItemType Remove(const QString& Key) {
        int32_t Index = 0;
        if (Exists(Key, Index)) {
            ItemType removed = DataArr[Index - 1].Item;
            if (RemoveAt(Index))
                return removed;
        }
        ReportError(28500, QStringLiteral("Remove"),
                    modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = ") + Key));
        return ItemType{};
    }

    // Chooses the sort field by name (any case). Returns true when the name is unknown; Sort then does
    // nothing until the next successful SortBy.
    bool SortBy(const QString& sSortBy, bool bSort = false) {
        mSortField = -1;
        mSortAddressPtr = modVexlane::VXComparer::None;
        for (size_t i = 0; i < options_.SortFields.size(); ++i) {
            const VXSortField<Record>& field = options_.SortFields[i];
            if (!NamesField(sSortBy, field.Name))
                continue;
            mSortField = static_cast<int32_t>(i);
            mSortAddressPtr = modVexlane::VXGetAddressOfCompare(field.VarType);
            if (std::string_view(field.Name) == "key")
                mSortBasePtr = mSortAddressPtr;
            if (bSort)
                Sort();
            return false;
        }
        return true;
    }

    // Sorts the records by the current sort field, whatever Sorted says.
    bool Sort() {
        if (UBound() < mCount || mCount <= 0)
            return false;
        if (mSortAddressPtr == modVexlane::VXComparer::None || mSortField < 0)
            return false;
        try {
            options_.SortFields[mSortField].SortRecords(DataArr.data(), mCount, mSortAddressPtr, Mode(),
                                                        mDescending);
        } catch (const vb::Error& error) {
            vb::Err().Set(error);
        }
        return true;
    }

    void Clear() {
        SetClassMembersToNull();
        ClearList();
        ClearRest();
    }

    // Clear, the options of oOriginal, then its records (shared objects stay shared); the key becomes the
    // sort field before or after the records come, as the class's options say.
    void CopyFrom(const VXKeyedList& oOriginal, bool bChanged = false) {
        Clear();
        CopyOptionsFrom(oOriginal);
        if (options_.CopyKeySort == VXCopyKeySort::BeforeCopy)
            SortBy(QStringLiteral("Key"), true);
        CopyRecordsFrom(oOriginal);
        if (options_.CopyKeySort == VXCopyKeySort::AfterCopy)
            SortBy(QStringLiteral("Key"), true);
        if (bChanged)
            Changed(true);
    }

    // Index below 1: the options (1 Changed, 2 Compare, 3 Descending, 4 Sorted, 5 Unique); Index in
    // 1..Count: 1 Item, 2 Key. Anything else: Empty. Classes with other numbers override.
    virtual vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const {
        if (Index < 1)
            return OptionValue(ItemNumber);
        if (Index > mCount)
            return vb::Variant();
        const Record& record = DataArr[Index - 1];
        switch (ItemNumber) {
        case 1:
            if constexpr (std::is_constructible_v<vb::Variant, const ItemType&>)
                return vb::Variant(record.Item);
            else
                return vb::Variant();
        case 2:
            return vb::Variant(record.Key);
        default:
            return vb::Variant();
        }
    }

    // The comparer identities (for tests and for classes that mirror the design).
    modVexlane::VXComparer SortComparer() const { return mSortAddressPtr; }
    modVexlane::VXComparer KeyComparer() const { return mSortBasePtr; }

protected:
    // Hooks: where a class differs from the shared design.
    // The record AddItem stores: the key, the item, every further field empty.
    virtual Record MakeRecord(ItemType Item, const QString& Key) const {
        Record record{};
        record.Key = Key;
        record.Item = std::move(Item);
        return record;
    }
    // AddItem's completion step, after the record is stored at Index and before Changed is set.
    virtual void ItemAdded(int32_t /*Index*/) {}
    // Runs after Changed is stored (owners learn of the change here).
    virtual void ChangedWritten() {}
    // Item read, ItemFn: what the caller sees of a record's item.
    virtual ItemType ItemOf(const Record& record) const { return record.Item; }
    // Item write: how a new item goes into a found record.
    virtual void StoreItem(Record& record, ItemType NewItem) { record.Item = std::move(NewItem); }
    // Key write: how a new key goes into a found record, before the list sorts again.
    virtual void StoreKey(Record& record, const QString& NewKey) { record.Key = NewKey; }
    // RemoveAt, after the records moved and before Count drops (Count() is still the old count).
    virtual void RemovingAt(int32_t /*Index*/) {}
    // Clear: the class members first, then what else the class holds, after the records are gone.
    virtual void SetClassMembersToNull() {}
    virtual void ClearRest() {}
    // The source of every report and raise.
    virtual QString ErrorSource(const QString& Procedure) const { return Procedure; }
    // The last position the sorted search looks at.
    virtual int32_t SortedSearchHigh() const { return mCount; }

    // Building blocks for the classes.
    vb::CompareMethod Mode() const {
        return mCompare == 0 ? vb::CompareMethod::Binary : vb::CompareMethod::Text;
    }

    // 1-based access to a record in use; Index must lie in 1..Count.
    Record& RecordAt(int32_t Index) { return DataArr[Index - 1]; }
    const Record& RecordAt(int32_t Index) const { return DataArr[Index - 1]; }

    // The position vKeyIndex names, or 0 for a missing item (the index rule above).
    int32_t ResolveIndex(const vb::Variant& vKeyIndex) {
        if (const int32_t* position = vKeyIndex.asLong())
            return (*position >= 1 && *position <= mCount) ? *position : 0;
        if (const QString* key = vKeyIndex.asString()) {
            int32_t Index = 0;
            return Exists(*key, Index) ? Index : 0;
        }
        return 0;
    }

    // AddItem, steps 2 to 8, with a finished record. Errors of the hooks reach the caller.
    int32_t AddRecord(Record record, int32_t Index) {
        if (Index == 0) {
            if (Exists(record.Key, Index) && mUnique)
                return 0;
        } else {
            if (mUnique && Exists(record.Key))
                return 0;
            if (Index < 0 || Index > mCount + 1)
                Index = mCount + 1;
        }
        ++mCount;
        DataArr.resize(mCount);
        if (Index < mCount) {
            std::move_backward(DataArr.begin() + (Index - 1), DataArr.begin() + (mCount - 1),
                               DataArr.begin() + mCount);
            DataArr[Index - 1] = Record{};
        }
        DataArr[Index - 1] = std::move(record);
        ItemAdded(Index);
        if (options_.AddItemSetsChanged)
            Changed(true);
        return Index;
    }

    // The options a copy takes over, stored directly so that owners are not told of the copy.
    void CopyOptionsFrom(const VXKeyedList& oOriginal) {
        mChanged = oOriginal.mChanged;
        mCompare = oOriginal.mCompare;
        mDescending = oOriginal.mDescending;
        mSorted = oOriginal.mSorted;
        mUnique = oOriginal.mUnique;
    }

    // The copied records: the array sized exactly to the original's count, record by record.
    void CopyRecordsFrom(const VXKeyedList& oOriginal) {
        mCount = oOriginal.mCount;
        if (mCount <= 0)
            return;
        DataArr.assign(oOriginal.DataArr.begin(), oOriginal.DataArr.begin() + mCount);
    }

    vb::Variant OptionValue(int32_t ItemNumber) const {
        switch (ItemNumber) {
        case 1:
            return vb::Variant(mChanged);
        case 2:
            return vb::Variant(mCompare);
        case 3:
            return vb::Variant(mDescending);
        case 4:
            return vb::Variant(mSorted);
        case 5:
            return vb::Variant(mUnique);
        default:
            return vb::Variant();
        }
    }

    vb::Error MakeError(int32_t errNum, const QString& Procedure, const QString& ErrMsg) const {
        return vb::Error(vb::ObjectErrorBase + errNum, ErrorSource(Procedure), ErrMsg);
    }
    // A report of a member that runs with errors ignored: it lands in vb::Err() and the member goes on.
    void ReportError(int32_t errNum, const QString& Procedure, const QString& ErrMsg) const {
        vb::Err().Set(MakeError(errNum, Procedure, ErrMsg));
    }
    // An error that reaches the caller.
    [[noreturn]] void RaiseError(int32_t errNum, const QString& Procedure, const QString& ErrMsg) const {
        throw MakeError(errNum, Procedure, ErrMsg);
    }
    // 28500 with a suffix and vKeyIndex as text. A vKeyIndex without a text form (an object) makes the
    // report itself fail; that conversion error is what remains.
    void ReportMissing(const QString& Procedure, const QString& suffix, const vb::Variant& vKeyIndex) const {
        try {
            ReportError(28500, Procedure,
                        modVexlane::VXErrorText(modVexlane::err28500, suffix + vKeyIndex.toString()));
        } catch (const vb::Error& error) {
            vb::Err().Set(error);
        }
    }

    // "Vexlane." & the class's type name, as ClassName gives it.
    static QString ClassNameOf(const QString& typeName) { return vb::DefaultErrorSource() + u'.' + typeName; }

    // State, in the design's order. Place i of the array is DataArr[i - 1].
    std::vector<Record> DataArr;
    int32_t mCount = 0;
    int32_t mSortField = -1; // index into the SortFields table; -1 none
    modVexlane::VXComparer mSortAddressPtr = modVexlane::VXComparer::None;
    modVexlane::VXComparer mSortBasePtr = modVexlane::VXComparer::None;
    bool mChanged = false;
    int32_t mCompare = 0;
    bool mDescending = false;
    bool mSorted = false;
    bool mUnique = false;

private:
    // Clear, steps 2 to 4.
    void ClearList() {
        std::vector<Record>(2).swap(DataArr);
        mChanged = false;
        mCount = 0;
        mCompare = options_.Compare == 0 ? 0 : 1;
        mDescending = options_.Descending;
        mSorted = options_.Sorted;
        mUnique = options_.Unique;
        mSortField = -1;
        mSortAddressPtr = modVexlane::VXComparer::None;
        SortBy(QStringLiteral("Key"), false);
    }

    void SetDataMembersToNull(int32_t Index) { DataArr[Index - 1] = Record{}; }

    bool SortedSearch(const QString& Key, int32_t& Index) {
        if (mSortAddressPtr != mSortBasePtr)
            SortBy(QStringLiteral("Key"), true);
        int32_t low = 1;
        int32_t high = SortedSearchHigh();
        const vb::CompareMethod mode = Mode();
        const int32_t before = mDescending ? 1 : -1; // the record lies before the key's place
        while (low <= high) {
            const int32_t mid = vb::MidPoint(low, high);
            const int32_t result = vb::StrComp(DataArr[mid - 1].Key, Key, mode);
            if (result == 0) {
                Index = mid;
                if (!mUnique) {
                    while (Index > 1 && vb::StrComp(DataArr[Index - 2].Key, Key, mode) == 0)
                        --Index;
                }
                return true;
            }
            if (result == before)
                low = mid + 1;
            else
                high = mid - 1;
        }
        Index = low;
        return false;
    }

    // Whether the name, made lower case, is the field's (lower case) name. Every list chooses its sort
    // field when it is cleared, so plain ASCII names are compared without making a lower-case copy.
    static bool NamesField(const QString& sSortBy, std::string_view fieldName) {
        const bool ascii =
            std::all_of(sSortBy.begin(), sSortBy.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii)
            return sSortBy.toLower() ==
                   QLatin1String(fieldName.data(), static_cast<qsizetype>(fieldName.size()));
        if (static_cast<size_t>(sSortBy.size()) != fieldName.size())
            return false;
        for (size_t i = 0; i < fieldName.size(); ++i) {
            const char16_t unit = sSortBy[static_cast<qsizetype>(i)].unicode();
            const char16_t lower = unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
            if (lower != static_cast<char16_t>(static_cast<unsigned char>(fieldName[i])))
                return false;
        }
        return true;
    }

    VXKeyedListOptions<Record> options_;
};
