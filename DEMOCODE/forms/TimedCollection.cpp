/*
 * Puts four collection classes behind the TimedCollection interface, so the timing form runs the
 * same eight phases on each. Each Ops struct wraps one collection with an identical set of calls.
 * TimedCollectionOf<Ops> owns one Ops and turns a phase number into a loop over those calls. Every
 * call is wrapped in vb::Ignoring, so a failure skips only that call. Create picks the Ops by
 * TimedKind, and each run gets a fresh instance with an empty collection.
 */
#include "DEMOCODE/forms/TimedCollection.h"

#include "DEMOCODE/CollectionEx.h"
#include "DEMOCODE/KeyListEX.h"
#include "DEMOCODE/VXCollectionEx.h"

#include "platform/runtime/Collection.h"
#include "platform/runtime/Ignoring.h"

#include <optional>

namespace vxdemo {

namespace {

// The scratch variable every fetch is stored into; volatile, so that no fetch is dropped.
volatile int32_t gScratch = 0;

// A timed statement that fails ends alone and the run goes on with the next, leaving Err as it was.
constexpr auto kErrAfterFailure = vb::ErrAfterFailure::Unchanged;

// The key that phase 4 probes K times; the keyed classes return -1 when it is present and 0 when
// it is not.
const QString kMissingKey = QStringLiteral("cccc");

// Walks the whole collection with a range-for, storing each element as a whole number, and returns
// how many elements it visited; phase 5 reports this count.
template <class Items> int32_t FetchEach(const Items& items) {
    int32_t n = 0;
    for (const vb::Variant& item : items) {
        gScratch = item.toLong();
        ++n;
    }
    return n;
}

struct CollectionOps {
    // False, so the form shows a text in the removal-by-key row instead of timing RemoveKey here.
    static constexpr bool kTimesRemoveByKey = false;
    vb::Collection coll;
    void Settings() {}
    int32_t Count() const { return coll.Count(); }
    void Add(int32_t item, const QString& key) { coll.Add(vb::Variant(item), vb::Variant(key)); }
    int32_t ByKey(const QString& key) { return coll.Item(vb::Variant(key)).toLong(); }
    int32_t ByIndex(int32_t i) { return coll.Item(vb::Variant(i)).toLong(); }
    // The Collection is probed by fetching the key with Item rather than by an existence test; if
    // the key is absent the fetch fails, and the Ignoring in RunPhase drops that failure.
    int32_t Missing() { return coll.Item(vb::Variant(kMissingKey)).toLong(); }
    int32_t Each() { return FetchEach(coll); }
    void RemoveKey(const QString& key) { coll.Remove(vb::Variant(key)); }
    // Always removes position 1, so K calls take the front element off K times.
    void RemoveFirst() { coll.Remove(vb::Variant(int16_t(1))); }
};

struct KeyListOps {
    static constexpr bool kTimesRemoveByKey = true;
    KeyListEX list;
    // Applied once before phase 1; failures are dropped through ApplySettings.
    void Settings() {
        list.Granularity(2000);
        list.Sorted(true);
        list.Unique(true);
    }
    int32_t Count() const { return list.Count(); }
    void Add(int32_t item, const QString& key) {
        list.Add(vb::Variant(item), key, std::nullopt, std::nullopt, 0, false);
    }
    int32_t ByKey(const QString& key) { return list.Item(vb::Variant(key)).toLong(); }
    int32_t ByIndex(int32_t i) { return list.Item(vb::Variant(i)).toLong(); }
    // Exists answers without fetching, so no failure arises for an absent key.
    int32_t Missing() { return list.Exists(kMissingKey) ? -1 : 0; }
    int32_t Each() { return FetchEach(*list.NewEnum()); }
    void RemoveKey(const QString& key) { list.Remove(vb::Variant(key), false); }
    void RemoveFirst() { list.Remove(vb::Variant(int16_t(1)), false); }
};

struct VXCollectionOps {
    static constexpr bool kTimesRemoveByKey = true;
    VXCollectionEx coll;
    void Settings() {
        coll.Granularity(10000);
        coll.Sorted(false);
    }
    int32_t Count() const { return coll.Count(); }
    void Add(int32_t item, const QString& key) {
        coll.Add(vb::Variant(item), key, std::nullopt, std::nullopt, 0, false);
    }
    int32_t ByKey(const QString& key) { return coll.Item(vb::Variant(key)).toLong(); }
    int32_t ByIndex(int32_t i) { return coll.Item(vb::Variant(i)).toLong(); }
    int32_t Missing() { return coll.Exists(vb::Variant(kMissingKey)) ? -1 : 0; }
    int32_t Each() { return FetchEach(*coll.NewEnum()); }
    void RemoveKey(const QString& key) { coll.Remove(vb::Variant(key), false); }
    void RemoveFirst() { coll.Remove(vb::Variant(int16_t(1)), false); }
};

struct CollectionExOps {
    static constexpr bool kTimesRemoveByKey = true;
    CollectionEx coll;
    void Settings() { coll.SetMemory(10000, 0, 0); }
    int32_t Count() const { return coll.Count(); }
    void Add(int32_t item, const QString& key) {
        coll.Add(vb::Variant(item), key, std::nullopt, std::nullopt, true);
    }
    int32_t ByKey(const QString& key) { return coll.Item(vb::Variant(key)).toLong(); }
    int32_t ByIndex(int32_t i) { return coll.Item(vb::Variant(i)).toLong(); }
    int32_t Missing() { return coll.Exists(vb::Variant(kMissingKey)) ? -1 : 0; }
    int32_t Each() { return FetchEach(*coll.NewEnum()); }
    void RemoveKey(const QString& key) { coll.Remove(vb::Variant(key), false); }
    void RemoveFirst() { coll.Remove(vb::Variant(int16_t(1)), false); }
};

// The phases' loops, written once; each loop does nothing but its call and the store.
template <class Ops> class TimedCollectionOf final : public TimedCollection {
public:
    // A failing settings call is dropped like any timed statement.
    void ApplySettings() override {
        vb::Ignoring<kErrAfterFailure>([&] { ops_.Settings(); });
    }
    int32_t Count() const override { return ops_.Count(); }
    bool TimesRemoveByKey() const override { return Ops::kTimesRemoveByKey; }

    // K is the Count that the form reads just before each phase, so after phase 7 the following
    // phase loops over fewer elements.
    int32_t RunPhase(int32_t nPhase, const TestData& data, int32_t nItemCount, int32_t K) override {
        const auto& items = data.mItems;
        const auto& keys = data.mKeys;
        switch (nPhase) {
        case 1:
            // Items and keys are read from index 1 up to nItemCount, so the test data must hold at
            // least nItemCount + 1 entries; index 0 is never read.
            for (int32_t i = 1; i <= nItemCount; ++i)
                vb::Ignoring<kErrAfterFailure>([&] { ops_.Add(items[size_t(i)], keys[size_t(i)]); });
            break;
        case 2:
            for (int32_t i = 1; i <= K; ++i)
                vb::Ignoring<kErrAfterFailure>([&] { gScratch = ops_.ByKey(keys[size_t(i)]); });
            break;
        case 3:
        // Phases 3 and 6 run the same loop of fetches by position.
        case 6:
            for (int32_t i = 1; i <= K; ++i)
                vb::Ignoring<kErrAfterFailure>([&] { gScratch = ops_.ByIndex(i); });
            break;
        case 4:
            for (int32_t i = 1; i <= K; ++i)
                vb::Ignoring<kErrAfterFailure>([&] { gScratch = ops_.Missing(); });
            break;
        case 5: {
            int32_t n = 0;
            // n is set only after Each returns, so an enumeration that fails part-way reports 0.
            vb::Ignoring<kErrAfterFailure>([&] { n = ops_.Each(); });
            return n;
        }
        case 7:
            // Removes keys 1 to K/2 by key; with K = 1001 that is 500 removals, since the division
            // truncates.
            for (int32_t i = 1; i <= K / 2; ++i)
                vb::Ignoring<kErrAfterFailure>([&] { ops_.RemoveKey(keys[size_t(i)]); });
            break;
        case 8:
            // The countdown index is not passed to the call, so only the number of passes matters;
            // with K equal to the current count the collection ends empty.
            for (int32_t i = K; i >= 1; --i)
                vb::Ignoring<kErrAfterFailure>([&] { ops_.RemoveFirst(); });
            break;
        // Any other phase number does nothing and returns 0.
        default:
            break;
        }
        return 0;
    }

private:
    Ops ops_;
};

} // namespace

// Each enum value has a case; the trailing null covers a value cast from outside the enum.
std::unique_ptr<TimedCollection> TimedCollection::Create(TimedKind kind) {
    switch (kind) {
    case TimedKind::Collection:
        return std::make_unique<TimedCollectionOf<CollectionOps>>();
    case TimedKind::KeyListEX:
        return std::make_unique<TimedCollectionOf<KeyListOps>>();
    case TimedKind::VXCollectionEx:
        return std::make_unique<TimedCollectionOf<VXCollectionOps>>();
    case TimedKind::CollectionEx:
        return std::make_unique<TimedCollectionOf<CollectionExOps>>();
    }
    return nullptr;
}

} // namespace vxdemo
