#pragma once
// The frame the demonstration program's generated lists share: a 1-based array of records, its
// options, the error protocol, resolving a vKeyIndex, the field accessors, the enumeration snapshot
// and the block moves of insertion and removal.
//
// Properties keep the platform's shape: the get is the member without the value, the let is the same
// name with the value as the last argument (Changed() and Changed(true), Item(vKeyIndex) and
// Item(vKeyIndex, NewItem)).
//
// vKeyIndex is a vb::Variant: a String is a key, an Integer (int16_t) or a Long (int32_t) a position,
// anything else names no item. Variant's constructors are explicit, so nothing else turns into a
// position unnoticed.
#include "platform/runtime/Collection.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vxdemo {

inline constexpr QStringView kProjectName = u"VexlaneDemoProject";

enum class VXListError : int32_t {
    NoItem = 28500,
    Duplicate = 28501,
    Unknown = 28502,
    BadBeforeAfter = 28503,
};

// The message of an error, to which the description appends its label and value.
QString VXListErrorMessage(VXListError errNum);

// DoRaiseError: the object-error base plus errNum, with source and description as given.
[[noreturn]] void DoRaiseError(VXListError errNum, const QString& Procedure, const QString& ErrMsg);

// A position given as a 16-bit or 32-bit whole number; nothing for any other type.
std::optional<int32_t> VXWholeNumber(const vb::Variant& value);

// The text of a vKeyIndex in a description; a value with no text form (an object, an array, Null)
// gives the empty text.
QString VXIndexText(const vb::Variant& value);

// What CopyFrom asks of the list it copies, by name on the platform.
class IVXCopySource {
public:
    virtual ~IVXCopySource() = default;
    virtual vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const = 0;
    virtual int32_t Count() const = 0;
};

// Stores one value read from a copy source; a value that does not convert leaves the target as Clear
// left it, as CopyFrom goes on past a failing step.
template <class Target, class Convert> void VXCopyConverted(Target& target, Convert&& convert) {
    try {
        target = convert();
    } catch (const vb::Error&) {
    }
}

// The snapshot a for-each loop runs over.
using VXEnumSnapshot = std::shared_ptr<const vb::Collection>;

template <class Record> class VXListFrame : public vb::Object, public IVXCopySource {
public:
    VXListFrame(const VXListFrame&) = delete;
    VXListFrame& operator=(const VXListFrame&) = delete;

    QString TypeName() const override { return className_; }
    QString ClassName() const { return kProjectName.toString() + QLatin1Char('.') + className_; }

    int32_t Count() const override { return mCount; }
    bool Changed() const { return mChanged; }
    void Changed(bool Changed) { mChanged = Changed; }
    int32_t Granularity() const { return mGranularity; }

    // The upper bound of the record array: places 1 to Capacity exist, 1 to Count are in use.
    int32_t Capacity() const { return static_cast<int32_t>(DataArr.size()); }

    // For Each over the items in position order, from a snapshot kept until the membership changes.
    VXEnumSnapshot NewEnum() {
        if (!mCollection) {
            auto snapshot = std::make_shared<vb::Collection>();
            for (int32_t i = 1; i <= mCount; ++i) {
                try {
                    snapshot->Add(At(i).Item, EnumKey(i));
                } catch (const vb::Error&) {
                    // A key the snapshot holds already leaves the item out.
                }
            }
            mCollection = std::move(snapshot);
        }
        vb::Err().Clear();
        return mCollection;
    }

protected:
    explicit VXListFrame(QString className) : className_(std::move(className)) {}

    // The lookup of a key: True with its position, or False with the position where it would go.
    virtual bool LookUp(const QString& Key, int32_t& Index) = 0;
    // The key under which NewEnum adds the item at a position.
    virtual std::optional<vb::Variant> EnumKey(int32_t position) const {
        return vb::Variant(At(position).Key);
    }

    Record& At(int32_t position) { return DataArr[static_cast<size_t>(position - 1)]; }
    const Record& At(int32_t position) const { return DataArr[static_cast<size_t>(position - 1)]; }

    QString Source(QStringView procedure) const { return ClassName() + procedure.toString(); }

    [[noreturn]] void RaiseError(VXListError errNum, QStringView procedure, const QString& label,
                                 const QString& value) const {
        DoRaiseError(errNum, Source(procedure), VXListErrorMessage(errNum) + label + value);
    }

    // The position a vKeyIndex names, if any.
    std::optional<int32_t> Resolve(const vb::Variant& vKeyIndex) {
        if (mCount == 0)
            return std::nullopt;
        if (const QString* key = vKeyIndex.asString()) {
            int32_t Index = 0;
            if (LookUp(*key, Index))
                return Index;
            return std::nullopt;
        }
        if (auto n = VXWholeNumber(vKeyIndex); n && *n >= 1 && *n <= mCount)
            return n;
        return std::nullopt;
    }

    int32_t ResolveOrRaise(const vb::Variant& vKeyIndex, QStringView procedure) {
        const auto position = Resolve(vKeyIndex);
        if (!position)
            RaiseError(VXListError::NoItem, procedure, QStringLiteral("KeyIndex = "), VXIndexText(vKeyIndex));
        return *position;
    }

    template <auto Field> auto FieldGet(const vb::Variant& vKeyIndex, QStringView procedure) {
        return At(ResolveOrRaise(vKeyIndex, procedure)).*Field;
    }

    template <auto Field, class Value>
    void FieldLet(const vb::Variant& vKeyIndex, Value NewValue, QStringView procedure) {
        At(ResolveOrRaise(vKeyIndex, procedure)).*Field = std::move(NewValue);
    }

    template <auto Field, class Value> bool FieldFn(const vb::Variant& vKeyIndex, Value& Out) {
        const auto position = Resolve(vKeyIndex);
        if (!position)
            return false;
        Out = At(*position).*Field;
        return true;
    }

    QString KeyAt(int32_t Index) const {
        CheckPosition(Index);
        return At(Index).Key;
    }

    void CheckPosition(int32_t Index) const {
        if (Index < 1 || Index > mCount)
            RaiseError(VXListError::NoItem, u"::Key", QStringLiteral("Index = "), QString::number(Index));
    }

    // The record array becomes exactly NewSize places, keeping the records; the places above mCount
    // are empty. A size that cannot be allocated throws std::bad_alloc and changes nothing.
    void ResizeDataArr(int64_t NewSize) {
        if (NewSize < 0 || NewSize > INT32_MAX)
            throw std::bad_alloc();
        std::vector<Record> resized;
        resized.reserve(static_cast<size_t>(NewSize));
        const int64_t keep = std::min<int64_t>(NewSize, static_cast<int64_t>(DataArr.size()));
        std::move(DataArr.begin(), DataArr.begin() + keep, std::back_inserter(resized));
        resized.resize(static_cast<size_t>(NewSize));
        DataArr = std::move(resized);
    }

    // Room for NewCount records: the array grows by the growth step when NewCount passes its end, and
    // always by at least the one record needed, whatever step a copied or loaded list brought along.
    void GrowFor(int32_t NewCount) {
        if (NewCount <= Capacity())
            return;
        ResizeDataArr(std::max<int64_t>(int64_t(NewCount) + mGranularity, int64_t(NewCount)));
    }

    // Opens place `position` (1 ... mCount + 1) for a record: the records from there to the end move
    // up one place as one block, and the count grows by one. Room must have been made.
    void OpenPlace(int32_t position) {
        auto first = DataArr.begin() + (position - 1);
        std::move_backward(first, DataArr.begin() + mCount, DataArr.begin() + mCount + 1);
        *first = Record{};
        ++mCount;
    }

    // Closes place `position`: the records behind it move down one place as one block, the last
    // place is cleared and the count drops by one.
    void ClosePlace(int32_t position) {
        std::move(DataArr.begin() + position, DataArr.begin() + mCount, DataArr.begin() + (position - 1));
        DataArr[static_cast<size_t>(mCount - 1)] = Record{};
        --mCount;
    }

    // A refused Add: raised with bvbError True, else the negative code as an Integer (-28500 for the
    // general failure path).
    vb::Variant Refuse(VXListError errNum, const QString& Key, bool bvbError) const {
        if (bvbError)
            RaiseError(errNum, u"::Add", QStringLiteral("Key = "), Key);
        const int32_t code = errNum == VXListError::Unknown ? int32_t(VXListError::NoItem) : int32_t(errNum);
        return vb::Variant(static_cast<int16_t>(-code));
    }

    // Add of the keyed lists: every refusal is decided before the count changes; a record array that
    // cannot grow takes the general failure path with the count as it was.
    vb::Variant AddRecord(const vb::Variant& Item, const std::optional<QString>& Key,
                          const std::optional<vb::Variant>& Before, const std::optional<vb::Variant>& After,
                          int32_t Index, bool bvbError) {
        mCollection.reset();
        int64_t position = 0;
        std::optional<VXListError> refusal = ChoosePlace(Key, Before, After, Index, position);
        if (!refusal) {
            try {
                GrowFor(mCount + 1);
                OpenPlace(static_cast<int32_t>(position));
            } catch (const std::bad_alloc&) {
                refusal = VXListError::Unknown;
            }
        }
        const QString keyText = Key.value_or(QString());
        if (refusal)
            return Refuse(*refusal, keyText, bvbError);
        Record& record = At(static_cast<int32_t>(position));
        record.Key = keyText;
        record.Item = Item;
        mChanged = true;
        return bvbError ? Item : vb::Variant(static_cast<int32_t>(position));
    }

    // Remove of the keyed lists; the array shrinks to the count once more than the growth step of its
    // places are spare, and never for the last item.
    vb::Variant RemoveRecord(const vb::Variant& vKeyIndex, bool bvbError) {
        mCollection.reset();
        const auto position = Resolve(vKeyIndex);
        if (!position) {
            if (bvbError)
                RaiseError(VXListError::NoItem, u"::Remove", QStringLiteral("Key = "),
                           VXIndexText(vKeyIndex));
            return vb::Variant(int16_t(0));
        }
        vb::Variant result = bvbError ? At(*position).Item : vb::Variant(*position);
        ClosePlace(*position);
        if (mCount > 0 && int64_t(mCount) < int64_t(Capacity()) - mGranularity) {
            try {
                ResizeDataArr(mCount);
            } catch (const std::bad_alloc&) {
                // The larger array serves as well.
            }
        }
        mChanged = true;
        return result;
    }

    // The options a list hands to a copy, in the order its CopyItemValue numbers them from 1 (record
    // index 0). Each generated list numbers only the options it has.
    enum class ListOption { Changed, Compare, Descending, Granularity, Sorted, Unique };

    vb::Variant OptionValue(std::span<const ListOption> layout, int32_t ItemNumber) const {
        if (ItemNumber < 1 || ItemNumber > static_cast<int32_t>(layout.size()))
            return vb::Variant();
        switch (layout[static_cast<size_t>(ItemNumber - 1)]) {
        case ListOption::Changed:
            return vb::Variant(mChanged);
        case ListOption::Compare:
            return vb::Variant(mCompare);
        case ListOption::Descending:
            return vb::Variant(mDescending);
        case ListOption::Granularity:
            return vb::Variant(mGranularity);
        case ListOption::Sorted:
            return vb::Variant(mSorted);
        case ListOption::Unique:
            return vb::Variant(mUnique);
        }
        return vb::Variant();
    }

    // CopyFrom's first step: the options the source numbers as this list does. A value that does not
    // convert leaves the option as Clear left it.
    void CopyOptions(const IVXCopySource& source, std::span<const ListOption> layout) {
        int32_t number = 0;
        for (const ListOption option : layout) {
            ++number;
            const auto value = [&] { return source.CopyItemValue(0, number); };
            switch (option) {
            case ListOption::Changed:
                VXCopyConverted(mChanged, [&] { return value().toBool(); });
                break;
            case ListOption::Compare:
                VXCopyConverted(mCompare, [&] { return value().toLong(); });
                break;
            case ListOption::Descending:
                VXCopyConverted(mDescending, [&] { return value().toBool(); });
                break;
            case ListOption::Granularity:
                VXCopyConverted(mGranularity, [&] { return value().toLong(); });
                break;
            case ListOption::Sorted:
                VXCopyConverted(mSorted, [&] { return value().toBool(); });
                break;
            case ListOption::Unique:
                VXCopyConverted(mUnique, [&] { return value().toBool(); });
                break;
            }
        }
    }

    // Room for exactly the source's records; Count is the source's once the room is there, and too many
    // records to hold leave the copy empty.
    void SizeForCopy(int32_t count) {
        if (count <= 0)
            return;
        try {
            ResizeDataArr(count);
            mCount = count;
        } catch (const std::bad_alloc&) {
        }
    }

    std::vector<Record> DataArr;
    int32_t mCount = 0;
    std::shared_ptr<vb::Collection> mCollection;
    bool mChanged = false;
    int32_t mCompare = 0;
    bool mDescending = false;
    int32_t mGranularity = 0;
    bool mSorted = true;
    bool mUnique = true;

private:
    // The place of a new item: in a sorted list the key's place, in front of equal keys; otherwise the
    // place Before or After names, or Index (the key's place when a key is given); or the refusal.
    std::optional<VXListError> ChoosePlace(const std::optional<QString>& Key,
                                           const std::optional<vb::Variant>& Before,
                                           const std::optional<vb::Variant>& After, int32_t Index,
                                           int64_t& position) {
        if (Key) {
            if (LookUp(*Key, Index) && mUnique)
                return VXListError::Duplicate;
        } else if (mSorted) {
            return VXListError::Unknown;
        }
        if (mSorted) {
            position = Index;
            return std::nullopt;
        }
        if (Before || After) {
            const auto named = BeforeAfterPosition(Before ? *Before : *After);
            if (!named)
                return VXListError::BadBeforeAfter;
            position = int64_t(*named) + (Before ? 0 : 1);
            if (position < 1 || position > mCount + 1)
                return VXListError::Unknown;
            return std::nullopt;
        }
        position = (Index <= 0 || Index > mCount + 1) ? mCount + 1 : Index;
        return std::nullopt;
    }

    // The place a Before or After argument names: a key's position, or a whole number as it is.
    std::optional<int32_t> BeforeAfterPosition(const vb::Variant& named) {
        if (const QString* key = named.asString()) {
            int32_t Index = 0;
            if (LookUp(*key, Index))
                return Index;
            return std::nullopt;
        }
        return VXWholeNumber(named);
    }

    QString className_;
};

} // namespace vxdemo
