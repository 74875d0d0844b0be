#pragma once
// The demonstration program's property bag: named properties of any value type, arrays, fonts and
// objects with IVXPropertyBag, kept in a keyed list and turned as a whole into one array of 16-bit
// words (Contents) and back.
//
// By name (after Clear) the records stay sorted by name, names are unique and compared without regard
// to case. The first WriteProperty with a position above 0 turns the bag into a list reached by
// position, in which no name is ever found.
#include "DEMOCODE/IVXPropertyBag.h"
#include "DEMOCODE/VXListFrame.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace vxdemo {

struct VXPropertyBagUdt {
    vb::Variant Item; // a font's or an object's value is its nested bag's Contents
    QString Key;
    QString ObjName; // "" a value, "Font", an object's ClassName, or a carriage return for Nothing
};

class VXPropertyBag : public VXListFrame<VXPropertyBagUdt> {
public:
    VXPropertyBag();

    vb::Variant Add(const vb::Variant& Item, const std::optional<QString>& Key = std::nullopt,
                    const std::optional<vb::Variant>& Before = std::nullopt,
                    const std::optional<vb::Variant>& After = std::nullopt, int32_t Index = 0,
                    bool bvbError = false);
    void Clear();

    // The property-bag stream: marker words -1, -1 (-9999, -9999 for an empty bag), the count, the
    // names and object names, every value, the growth step and the two switches.
    vb::Variant Contents() const;
    // Clears the bag, then loads a stream. A value that is no stream with records leaves the bag
    // cleared; a damaged stream loads the records before the first bad one, and Count is the number
    // loaded.
    void Contents(vb::Variant Contents);

    void CopyFrom(const std::shared_ptr<vb::Object>& oOriginal, bool bChanged = false);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;
    using VXListFrame::Granularity;
    void Granularity(int32_t Granularity);
    vb::Variant Item(const vb::Variant& vKeyIndex);
    bool ItemFn(const vb::Variant& vKeyIndex, vb::Variant& Item);
    QString Key(int32_t Index) const { return KeyAt(Index); }
    QString ObjName(const vb::Variant& vKeyIndex);
    bool PropIsObject(const vb::Variant& vKeyIndex);
    vb::Variant ReadProperty(const QString& PropertyName, const vb::Variant& DefaultValue = vb::Variant(),
                             int32_t Index = 0);
    vb::Variant Remove(const vb::Variant& vKeyIndex, bool bvbError = false) {
        return RemoveRecord(vKeyIndex, bvbError);
    }
    bool Sorted() const { return mSorted; }
    void WriteProperty(const QString& PropertyName, const vb::Variant& PropertyValue,
                       const std::optional<vb::Variant>& DefaultValue = std::nullopt, int32_t Index = 0);

private:
    // The options as CopyItemValue numbers them.
    static constexpr ListOption kOptionLayout[] = {ListOption::Changed, ListOption::Granularity,
                                                   ListOption::Sorted, ListOption::Unique};
    bool LookUp(const QString& Key, int32_t& Index) override { return Exists(Key, Index); }
    bool Exists(const QString& Key, int32_t& Index) const;

    vb::Variant ReadValue(const QString& PropertyName, const vb::Variant& DefaultValue, int32_t Index);
    void WriteValue(const QString& PropertyName, const vb::Variant& PropertyValue,
                    const std::optional<vb::Variant>& DefaultValue, int32_t Index);
    void Load(std::span<const int16_t> words);
};

} // namespace vxdemo
