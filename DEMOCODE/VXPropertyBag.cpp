/*
 * Stores named properties in a keyed list of records (Item, Key, ObjName) and turns the whole list
 * into one stream of 16-bit words and back. WriteProperty and ReadProperty go through WriteValue
 * and ReadValue, which find a record by position or by the binary search in Exists. They store a
 * font or an object as a nested bag whose Contents becomes the record's value. Contents writes
 * markers, count, names, object names, values and settings into a word buffer; the setter clears
 * the bag and Load reads the same order back, stopping at the first damage. Lookup, reading and
 * writing all share the mSorted and mUnique switches, and once they are off no name is looked up.
 */
#include "DEMOCODE/VXPropertyBag.h"

#include "DEMOCODE/modVexlane.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Interaction.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/StdFont.h"

namespace vxdemo {

namespace {

// Bounds for the growth step. The Granularity setter and Load both clamp to them, so a stream
// cannot carry in a step the setter would refuse.
constexpr int32_t kMinGranularity = 16;
constexpr int32_t kMaxGranularity = 32768;
// Upper bound of the word buffer Contents starts with (indexes 0 to 65536). It is passed, together
// with the write index, to every VXWriteToBuffer call.
constexpr int32_t kFirstBufferBound = 65536;
constexpr int16_t kRecordsMarker = -1;
constexpr int16_t kEmptyMarker = -9999;

const QString kNothingName = QStringLiteral("\r");
const QString kFontName = QStringLiteral("Font");

// ReadValue returns default objects of these two type names as they are, and never asks them to
// initialise or read their properties.
bool isFontOrPicture(const std::shared_ptr<vb::Object>& object) {
    const QString name = vb::TypeName(object);
    return name == kFontName || name == QLatin1String("Picture");
}

[[noreturn]] void unsupported() {
    vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, kProjectName.toString());
}

// Any object without IVXPropertyBag, a null one included (dynamic_cast of a null pointer gives
// null), raises ObjectDoesNotSupport instead of returning, so callers use the reference directly.
IVXPropertyBag& GetIVXPropertyBag(const std::shared_ptr<vb::Object>& Obj) {
    auto* bag = dynamic_cast<IVXPropertyBag*>(Obj.get());
    if (!bag)
        unsupported();
    return *bag;
}

// The platform's = on two Variants: numbers by value across numeric types, texts exactly, Empty as 0
// or "", a number never equal to a text; Null equals nothing. Objects, arrays and error values cannot
// be compared (error 13).
bool VariantEquals(const vb::Variant& a, const vb::Variant& b) {
    const auto comparable = [](const vb::Variant& v) {
        return !v.isObject() && !v.isArray() && v.type() != vb::VarType::Error;
    };
    if (!comparable(a) || !comparable(b))
        vb::RaiseStandardError(vb::StandardError::TypeMismatch, kProjectName.toString());
    if (a.isNull() || b.isNull())
        return false;
    // Empty takes the other side's kind. Empty against "" compares as text and is equal, Empty
    // against 0 compares as numbers and is equal, while "0" against 0 has one text side and is
    // unequal.
    const bool aText = a.isString() || (a.isEmpty() && b.isString());
    const bool bText = b.isString() || (b.isEmpty() && a.isString());
    if (aText != bText)
        return false;
    if (aText)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// The font's properties, in the order both directions use, with the defaults they are compared to.
struct FontProperty {
    const char* name;
    vb::Variant (*value)(const vb::StdFont&);
    void (*apply)(vb::StdFont&, const vb::Variant&);
    vb::Variant (*defaultValue)();
};

// Each entry pairs a getter and a setter on StdFont with the default that WriteProperty compares
// against. fontContents and fontFrom walk this same table, so an entry added here is both written
// and read.
const FontProperty kFontProperties[] = {
    {"Name", [](const vb::StdFont& f) { return vb::Variant(f.Name()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setName(v.toString()); },
     [] { return vb::Variant(QStringLiteral("Roman")); }},
    {"Size", [](const vb::StdFont& f) { return vb::Variant(f.Size()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setSize(v.toDouble()); }, [] { return vb::Variant(8.25); }},
    {"Weight", [](const vb::StdFont& f) { return vb::Variant(f.Weight()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setWeight(v.toInteger()); }, [] { return vb::Variant(false); }},
    {"Bold", [](const vb::StdFont& f) { return vb::Variant(f.Bold()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setBold(v.toBool()); }, [] { return vb::Variant(false); }},
    {"Charset", [](const vb::StdFont& f) { return vb::Variant(f.Charset()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setCharset(v.toInteger()); },
     [] { return vb::Variant(int16_t(0)); }},
    {"Italic", [](const vb::StdFont& f) { return vb::Variant(f.Italic()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setItalic(v.toBool()); }, [] { return vb::Variant(false); }},
    {"Strikethrough", [](const vb::StdFont& f) { return vb::Variant(f.Strikethrough()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setStrikethrough(v.toBool()); },
     [] { return vb::Variant(false); }},
    {"Underline", [](const vb::StdFont& f) { return vb::Variant(f.Underline()); },
     [](vb::StdFont& f, const vb::Variant& v) { f.setUnderline(v.toBool()); }, [] { return vb::Variant(false); }},
};

// Writes each property into a fresh, sorted bag together with its default, so properties still at
// their defaults are left out of the stream.
vb::Variant fontContents(const vb::StdFont& font) {
    VXPropertyBag nested;
    for (const FontProperty& p : kFontProperties)
        nested.WriteProperty(QString::fromLatin1(p.name), p.value(font), p.defaultValue());
    return nested.Contents();
}

std::shared_ptr<vb::StdFont> fontFrom(VXPropertyBag& nested) {
    auto font = std::make_shared<vb::StdFont>();
    for (const FontProperty& p : kFontProperties)
        p.apply(*font, nested.ReadProperty(QString::fromLatin1(p.name), p.defaultValue()));
    return font;
}

// Builds a one-dimensional String array with bounds 1 to count from one field of each record;
// Contents passes exactly count records.
vb::Variant stringArray(int32_t count, std::span<const VXPropertyBagUdt> records, QString VXPropertyBagUdt::*field) {
    vb::VariantArray array{vb::VarType::String, {1}, {count}, {}};
    array.elements.reserve(records.size());
    for (const VXPropertyBagUdt& record : records)
        array.elements.emplace_back(record.*field);
    return vb::Variant(std::move(array));
}

// How many of the elements 1, 2, ... up to `count` an array read from a stream holds.
int32_t elementsFromOne(const vb::Variant& value, int32_t count) {
    const vb::VariantArray* array = value.asArray();
    // Only one dimension starting at 1 or lower counts, because a lower bound of 2 would lack
    // element 1 and gives 0. For bounds 0 to 4 (five elements) and count 3: last is 0 + 5 - 1 = 4,
    // the minimum with the upper bound is 4, and the clamp gives 3.
    if (!array || array->lowerBounds.size() != 1 || array->lowerBounds[0] > 1)
        return 0;
    const int64_t last = int64_t(array->lowerBounds[0]) + int64_t(array->elements.size()) - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(last, array->upperBounds[0]), 0, count));
}

// There is no bounds check: callers pass only i from 1 up to what elementsFromOne returned for the
// same value, which also proves that the value is an array.
const vb::Variant& elementAt(const vb::Variant& value, int32_t i) {
    const vb::VariantArray* array = value.asArray();
    return array->elements[size_t(i - array->lowerBounds[0])];
}

} // namespace

// Clear sets every default, so a new bag starts sorted and unique with the smallest growth step.
VXPropertyBag::VXPropertyBag() : VXListFrame(QStringLiteral("VXPropertyBag")) { Clear(); }

vb::Variant VXPropertyBag::Add(const vb::Variant& Item, const std::optional<QString>& Key,
                               const std::optional<vb::Variant>& Before, const std::optional<vb::Variant>& After,
                               int32_t Index, bool bvbError) {
    return AddRecord(Item, Key, Before, After, Index, bvbError);
}

void VXPropertyBag::Clear() {
    DataArr.clear();
    mCount = 0;
    ResizeDataArr(2);
    mChanged = false;
    mCollection.reset();
    mCompare = 1;
    mGranularity = kMinGranularity;
    mSorted = true;
    mUnique = true;
}

// Binary search over records 1 to mCount. On a hit with duplicates allowed, it walks back to the
// first equal key. On a miss, Index is where the key would be inserted: for keys a, c, e and the
// key d, mid 2 (c < d) sets low to 3, mid 3 (e > d) sets high to 2, and Index is 3. For f, low
// ends at 4, past mid 3, so Index is 4. An empty bag gives 1, and an unsorted bag gives -1 with no
// hit.
bool VXPropertyBag::Exists(const QString& Key, int32_t& Index) const {
    if (!mSorted) {
        Index = -1;
        return false;
    }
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
        if (order < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    Index = low > mid ? low : mid;
    return false;
}

// Both markers are written first and are overwritten with the empty marker only when there are no
// records, so the setter treats an empty bag's stream as one without records and leaves the bag
// cleared. The count is written in both cases.
vb::Variant VXPropertyBag::Contents() const {
    modVexlane::WordBuffer buffer(size_t(kFirstBufferBound) + 1, 0);
    int32_t nUBound = kFirstBufferBound;
    int32_t ndx = 2;
    buffer[0] = buffer[1] = kRecordsMarker;
    modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, vb::Variant(mCount));
    if (mCount != 0) {
        const std::span<const VXPropertyBagUdt> records(DataArr.data(), size_t(mCount));
        modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, stringArray(mCount, records, &VXPropertyBagUdt::Key));
        modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, stringArray(mCount, records, &VXPropertyBagUdt::ObjName));
        for (const VXPropertyBagUdt& record : records)
            modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, record.Item);
    } else {
        buffer[0] = buffer[1] = kEmptyMarker;
    }
    modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, vb::Variant(mGranularity));
    modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, vb::Variant(mSorted));
    modVexlane::VXWriteToBuffer(buffer, nUBound, ndx, vb::Variant(mUnique));
    // Only the ndx words actually written are returned, not the whole buffer.
    return modVexlane::integerArrayFromWords(std::span<const int16_t>(buffer.data(), size_t(ndx)));
}

void VXPropertyBag::Contents(vb::Variant Contents) {
    Clear();
    const std::optional<modVexlane::WordBuffer> words = modVexlane::wordsFromIntegerArray(Contents);
    // Fewer than three words cannot hold the two markers and a count.
    if (!words || words->size() < 3 || (*words)[0] != kRecordsMarker || (*words)[1] != kRecordsMarker)
        return;
    // The switches are turned off before loading, so a stream cut before its settings leaves a
    // list reached by position; Load sets them again only if it reaches them.
    mSorted = false;
    mUnique = false;
    Load(*words);
}

// The records come in until the first one whose name or object name the stream lacks, or until the
// stream ends; the settings after them are read only when every record came in and words are left.
void VXPropertyBag::Load(std::span<const int16_t> words) {
    // When ndx passes lastWord the stream is used up; the record loop breaks there and the
    // settings are skipped.
    const int64_t lastWord = static_cast<int64_t>(words.size()) - 1;
    int32_t ndx = 2;
    try {
        const int32_t count = modVexlane::VXReadFromBuffer(words, ndx).toLong();
        if (count > 0) {
            const vb::Variant keys = modVexlane::VXReadFromBuffer(words, ndx);
            const vb::Variant names = modVexlane::VXReadFromBuffer(words, ndx);
            // Records beyond what either array holds are never loaded. With count 5 and a names
            // array of two elements, two records come in, and mCount < count ends the load before
            // the settings.
            const int32_t loadable = std::min(elementsFromOne(keys, count), elementsFromOne(names, count));
            if (loadable > 0)
                ResizeDataArr(loadable);
            for (int32_t i = 1; i <= loadable; ++i) {
                QString key = elementAt(keys, i).toString();
                QString objName = elementAt(names, i).toString();
                VXPropertyBagUdt& record = At(i);
                record.Item = modVexlane::VXReadFromBuffer(words, ndx);
                record.Key = std::move(key);
                record.ObjName = std::move(objName);
                // mCount grows with each record, so a throw from the next read leaves Count equal
                // to the records already loaded.
                mCount = i;
                if (ndx > lastWord)
                    break;
            }
            if (mCount < count || ndx > lastWord)
                return;
        }
        // A damaged growth step would have the next record allocate that many: it is held to what
        // the Granularity setter allows.
        mGranularity =
            std::clamp(modVexlane::VXReadFromBuffer(words, ndx).toLong(), kMinGranularity, kMaxGranularity);
        mSorted = modVexlane::VXReadFromBuffer(words, ndx).toBool();
        mUnique = modVexlane::VXReadFromBuffer(words, ndx).toBool();
    } catch (const vb::Error&) {
        // A value that does not convert ends the load; what came in stays.
    } catch (const std::bad_alloc&) {
        // So does a count of records that cannot be held.
    }
}

void VXPropertyBag::CopyFrom(const std::shared_ptr<vb::Object>& oOriginal, bool bChanged) {
    // Clear runs first, so a source without IVXCopySource leaves a cleared bag, marked changed
    // only when bChanged is set.
    Clear();
    if (const auto* source = dynamic_cast<const IVXCopySource*>(oOriginal.get())) {
        CopyOptions(*source, kOptionLayout);
        SizeForCopy(source->Count());
        // The loop runs to mCount as SizeForCopy leaves it; item numbers 1, 2 and 3 are the same
        // ones CopyItemValue hands out.
        for (int32_t i = 1; i <= mCount; ++i) {
            VXPropertyBagUdt& record = At(i);
            record.Item = source->CopyItemValue(i, 1);
            VXCopyConverted(record.Key, [&] { return source->CopyItemValue(i, 2).toString(); });
            VXCopyConverted(record.ObjName, [&] { return source->CopyItemValue(i, 3).toString(); });
        }
    }
    if (bChanged)
        mChanged = true;
}

vb::Variant VXPropertyBag::CopyItemValue(int32_t Index, int32_t ItemNumber) const {
    // Positions below 1 expose the options, numbered by the order of kOptionLayout. Positions
    // above Count and unknown item numbers give Empty.
    if (Index < 1)
        return OptionValue(kOptionLayout, ItemNumber);
    if (Index > mCount)
        return vb::Variant();
    const VXPropertyBagUdt& record = At(Index);
    switch (ItemNumber) {
    case 1:
        return record.Item;
    case 2:
        return vb::Variant(record.Key);
    case 3:
        return vb::Variant(record.ObjName);
    default:
        return vb::Variant();
    }
}

void VXPropertyBag::Granularity(int32_t Granularity) {
    // For example, 10 becomes 16 and 100000 becomes 32768.
    mGranularity = std::clamp(Granularity, kMinGranularity, kMaxGranularity);
}

vb::Variant VXPropertyBag::Item(const vb::Variant& vKeyIndex) {
    return FieldGet<&VXPropertyBagUdt::Item>(vKeyIndex, u"::Item");
}

bool VXPropertyBag::ItemFn(const vb::Variant& vKeyIndex, vb::Variant& Item) {
    return FieldFn<&VXPropertyBagUdt::Item>(vKeyIndex, Item);
}

QString VXPropertyBag::ObjName(const vb::Variant& vKeyIndex) {
    return FieldGet<&VXPropertyBagUdt::ObjName>(vKeyIndex, u"::ObjName");
}

bool VXPropertyBag::PropIsObject(const vb::Variant& vKeyIndex) {
    const auto position = Resolve(vKeyIndex);
    // True for any non-empty object name, so a stored Nothing and a stored font both count as
    // objects; an unknown key or position gives false.
    return position && !At(*position).ObjName.isEmpty();
}

vb::Variant VXPropertyBag::ReadProperty(const QString& PropertyName, const vb::Variant& DefaultValue,
                                        int32_t Index) {
    // Every vb::Error or allocation failure while reading, including one from a nested object's
    // ReadProperties, is reported as VXListError::Unknown under the name ReadProperty.
    try {
        return ReadValue(PropertyName, DefaultValue, Index);
    } catch (const vb::Error&) {
    } catch (const std::bad_alloc&) {
    }
    RaiseError(VXListError::Unknown, u"::ReadProperty", QString(), QString());
}

vb::Variant VXPropertyBag::ReadValue(const QString& PropertyName, const vb::Variant& DefaultValue, int32_t Index) {
    int32_t position = 0;
    // A position from 1 to Count wins over the name. Otherwise an unsorted bag gives Empty rather
    // than the default, and a sorted bag looks the name up, where a miss means there is no record.
    if (Index >= 1 && Index <= mCount)
        position = Index;
    else if (!mSorted)
        return vb::Variant();
    else if (!Exists(PropertyName, position))
        position = 0;

    const std::shared_ptr<vb::Object> defaultObject = DefaultValue.asObject();
    if (position == 0) {
        // With no record, a default object other than a Font or Picture is told to initialise its
        // properties, then returned as the value.
        if (!DefaultValue.isObject() || isFontOrPicture(defaultObject))
            return DefaultValue;
        GetIVXPropertyBag(defaultObject).InitProperties();
        return DefaultValue;
    }
    const vb::Variant stored = At(position).Item;
    const QString objName = At(position).ObjName;
    // When a record exists, a default object is refilled from the nested bag and returned,
    // whatever object name was stored.
    if (defaultObject && !isFontOrPicture(defaultObject)) {
        VXPropertyBag nested;
        nested.Contents(stored);
        GetIVXPropertyBag(defaultObject).ReadProperties(nested);
        return DefaultValue;
    }
    if (objName == kNothingName)
        return vb::Variant(std::shared_ptr<vb::Object>());
    if (objName.isEmpty())
        return stored;
    // Otherwise a stored font is rebuilt from its nested bag, and any other object name is created
    // by name and asked to read its properties.
    VXPropertyBag nested;
    nested.Contents(stored);
    if (objName == kFontName)
        return vb::Variant(std::shared_ptr<vb::Object>(fontFrom(nested)));
    const std::shared_ptr<vb::Object> object = vb::CreateObject(objName);
    GetIVXPropertyBag(object).ReadProperties(nested);
    return vb::Variant(object);
}

void VXPropertyBag::WriteProperty(const QString& PropertyName, const vb::Variant& PropertyValue,
                                  const std::optional<vb::Variant>& DefaultValue, int32_t Index) {
    // As in ReadProperty, any error from writing, including one from an object's WriteProperties,
    // surfaces as VXListError::Unknown.
    try {
        WriteValue(PropertyName, PropertyValue, DefaultValue, Index);
        return;
    } catch (const vb::Error&) {
    } catch (const std::bad_alloc&) {
    }
    RaiseError(VXListError::Unknown, u"::WriteProperty", QString(), QString());
}

// The value is worked out before the record is looked up, so that an object writing its properties
// cannot move the record under the write.
void VXPropertyBag::WriteValue(const QString& PropertyName, const vb::Variant& PropertyValue,
                               const std::optional<vb::Variant>& DefaultValue, int32_t Index) {
    // A position above 0 turns sorting and uniqueness off until Clear or a new Contents. Without a
    // position, an unsorted bag ignores the write.
    if (Index > 0) {
        mSorted = false;
        mUnique = false;
    } else if (!mSorted) {
        return;
    }
    vb::Variant value;
    QString objName;
    bool equalsDefault = false;
    // A null object is kept as the Nothing name with an Empty value. A font is kept as its
    // property bag, and any other object as the bag its WriteProperties fills plus its ClassName.
    if (PropertyValue.isObject()) {
        const std::shared_ptr<vb::Object> object = PropertyValue.asObject();
        if (!object) {
            objName = kNothingName;
        } else if (vb::TypeName(object) == kFontName) {
            const auto* font = dynamic_cast<const vb::StdFont*>(object.get());
            if (!font)
                unsupported();
            value = fontContents(*font);
            objName = kFontName;
        } else {
            IVXPropertyBag& stored = GetIVXPropertyBag(object);
            VXPropertyBag nested;
            stored.WriteProperties(nested);
            objName = stored.ClassName();
            value = nested.Contents();
        }
    } else if (!PropertyValue.isArray() && DefaultValue && VariantEquals(PropertyValue, *DefaultValue)) {
        equalsDefault = true;
    } else {
        value = PropertyValue;
    }

    int32_t position = Index;
    bool found = false;
    // By position, the record exists only up to Count; by name, Exists also supplies the insertion
    // point that Add receives.
    if (Index > 0)
        found = Index <= mCount;
    else
        found = Exists(PropertyName, position);
    // A value equal to its default is removed rather than stored, so a later ReadProperty returns
    // the default.
    if (equalsDefault) {
        if (found)
            Remove(vb::Variant(position));
        return;
    }
    if (found) {
        VXPropertyBagUdt& record = At(position);
        record.ObjName = objName;
        record.Item = std::move(value);
        return;
    }
    // Add runs with bvbError false. The object name is set only when Add returns a Long above 0,
    // which is used as the new record's position.
    const vb::Variant added = Add(value, PropertyName, std::nullopt, std::nullopt, position, false);
    if (const int32_t* at = added.asLong(); at && *at > 0)
        At(*at).ObjName = objName;
}

} // namespace vxdemo
