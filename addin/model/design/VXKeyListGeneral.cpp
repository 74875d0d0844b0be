/*
 * A keyed list whose items and keys are both strings, where an empty key falls back to the item,
 * sorted and unique by default under text comparison. Head and Tail read the first or last item
 * through ItemAsNumber. The reporting forms put errors in vb::Err() and give 0. The Fn forms give
 * false on an empty list and let conversion errors through.
 */
#include "addin/model/design/VXKeyListGeneral.h"

#include "platform/runtime/Conversion.h"

namespace {

constexpr VXSortField<VXKeyListGeneralRecord> kSortFields[] = {
    VXField<&VXKeyListGeneralRecord::Item>("item"),
    VXField<&VXKeyListGeneralRecord::Key>("key"),
};

// Compare 1 selects text mode, so "ABC" and "abc" are the same key. BeforeCopy keeps an original's
// order in a copy.
constexpr VXKeyedListOptions<VXKeyListGeneralRecord> kOptions{
    .Compare = 1,
    .Descending = false,
    .Sorted = true,
    .Unique = true,
    .AddItemSetsChanged = true,
    .CopyKeySort = VXCopyKeySort::BeforeCopy,
    .SortFields = kSortFields,
};

} // namespace

VXKeyListGeneral::VXKeyListGeneral() : VXKeyedList(kOptions) {}

VXKeyListGeneralRecord VXKeyListGeneral::MakeRecord(QString Item, const QString& Key) const {
    VXKeyListGeneralRecord record;
    // MakeRecord("42", "") stores key "42", so AddItem("42") finds it again by "42".
    record.Key = Key.isEmpty() ? Item : Key;
    record.Item = std::move(Item);
    return record;
}

int32_t VXKeyListGeneral::ItemAsNumber(int32_t Index) const {
    // CLng throws vb::Error for text that is no number; Index must lie in 1..Count.
    return vb::CLng(RecordAt(Index).Item);
}

int32_t VXKeyListGeneral::Head() {
    if (mCount <= 0) {
        ReportError(28500, QStringLiteral("Head"),
                    modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Head = 1")));
        return 0;
    }
    try {
        return ItemAsNumber(1);
    } catch (const vb::Error& error) {
        vb::Err().Set(error);
        return 0;
    }
}

int32_t VXKeyListGeneral::Tail() {
    if (mCount <= 0) {
        ReportError(28500, QStringLiteral("Tail"),
                    modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Tail = mCount")));
        return 0;
    }
    try {
        return ItemAsNumber(mCount);
    } catch (const vb::Error& error) {
        vb::Err().Set(error);
        return 0;
    }
}

int32_t VXKeyListGeneral::RemoveHead() {
    if (mCount <= 0) {
        ReportError(28500, QStringLiteral("RemoveHead"),
                    modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = 1")));
        return 0;
    }
    // The item is read before RemoveAt shifts the records; a failed conversion still removes the
    // record and returns 0.
    int32_t taken = 0;
    try {
        taken = ItemAsNumber(1);
    } catch (const vb::Error& error) {
        vb::Err().Set(error);
    }
    return RemoveAt(1) ? taken : 0;
}

int32_t VXKeyListGeneral::RemoveTail() {
    if (mCount <= 0) {
        ReportError(28500, QStringLiteral("RemoveTail"),
                    modVexlane::VXErrorText(modVexlane::err28500, QStringLiteral("Key = mCount")));
        return 0;
    }
    int32_t taken = 0;
    try {
        taken = ItemAsNumber(mCount);
    } catch (const vb::Error& error) {
        vb::Err().Set(error);
    }
    return RemoveAt(mCount) ? taken : 0;
}

bool VXKeyListGeneral::HeadFn(int32_t& Item) {
    if (mCount <= 0)
        return false;
    Item = ItemAsNumber(1);
    return true;
}

bool VXKeyListGeneral::TailFn(int32_t& Item) {
    if (mCount <= 0)
        return false;
    Item = ItemAsNumber(mCount);
    return true;
}

// On an empty list Item is left as it was; a conversion error throws before RemoveAt, so the
// record stays.
bool VXKeyListGeneral::RemoveHeadFn(int32_t& Item) {
    if (mCount > 0)
        Item = ItemAsNumber(1);
    return RemoveAt(1);
}

bool VXKeyListGeneral::RemoveTailFn(int32_t& Item) {
    if (mCount > 0)
        Item = ItemAsNumber(mCount);
    return RemoveAt(mCount);
}

void VXKeyListGeneral::AddIfChanged(const QString& sOld, const QString& sNew) {
    // Index -1 appends at the end even in a sorted list; a unique list holding sOld as a key
    // refuses the pair.
    if (vb::StrComp(sNew, sOld, Mode()) != 0)
        AddItem(sNew, sOld, -1);
}
