// The timing demonstration's phases (add, item by key, item by index, missing key, for each, remove
// by key, remove first) over the timing form's test data, 2 000 and 10 000 items, for the
// demonstration collections, the Collection stand-in and standard containers holding the same
// QString keys and vb::Variant items. The hash maps hash a key as the hashed collection does, as it
// is; the pair named "folded" hashes it folded to one case.
//
// As the demonstration runs them, one iteration is one pass through the phases in their order on a
// new collection: each phase starts from what the phases before it left, and no phase repeats the
// others' work as its own set-up. Each phase is timed on its own in this thread's processor time, and
// its counter gives its seconds per pass; the Time and CPU columns are the whole pass. Making the
// empty collection and destroying the emptied one are not timed. The demonstration's "for next" runs
// the loop of "item by index" again, so it is not repeated here. Argument: items.
#include "DEMOCODE/CollectionEx.h"
#include "DEMOCODE/CreateTestData.h"
#include "DEMOCODE/KeyListEX.h"
#include "DEMOCODE/VXCollectionEx.h"

#include "platform/runtime/Collection.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/VBError.h"

#include <benchmark/benchmark.h>

#include <QSet>
#include <QString>
#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

enum class Phase {
    AddItems,
    ItemByKey,
    ItemByIndex,
    MissingKey,
    ForEach,
    RemoveByKey,
    RemoveFirst,
};

// The phases in the order of a pass, with their counters (numbered, so that they are listed in order).
struct PhaseCounter {
    Phase phase;
    const char* counter;
};
constexpr PhaseCounter kPass[] = {
    {Phase::AddItems, "1_add_cpu_s"},
    {Phase::ItemByKey, "2_by_key_cpu_s"},
    {Phase::ItemByIndex, "3_by_index_cpu_s"},
    {Phase::MissingKey, "4_missing_key_cpu_s"},
    {Phase::ForEach, "5_for_each_cpu_s"},
    {Phase::RemoveByKey, "6_remove_by_key_cpu_s"},
    {Phase::RemoveFirst, "7_remove_first_cpu_s"},
};

// The processor time of this thread in nanoseconds, so that other programs busy on the machine do not
// count.
double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The demonstration's own data, from a generator of the benchmark's own (the sequence the unseeded
// program-wide generator starts with).
const vxdemo::TestData& Data() {
    static const vxdemo::TestData data = [] {
        vb::RndGenerator rnd;
        return vxdemo::CreateTestData([&rnd] { return rnd.Next(); });
    }();
    return data;
}

// Item i counted from 0.
int32_t ItemOf(int32_t i) {
    return Data().mItems[size_t(i) + 1];
}
const QString& KeyOf(int32_t i) {
    return Data().mKeys[size_t(i) + 1];
}

const QString kMissing = QStringLiteral("cccc");

// For Each over a snapshot or a Collection, fetching every element.
void EachOf(const vb::Collection& items) {
    for (const vb::Variant& v : items)
        benchmark::DoNotOptimize(v.toLong());
}

vb::Variant Long(int32_t n) {
    return vb::Variant(n);
}

// --- the demonstration collections ------------------------------------------------------------------

struct KeyListAdapter {
    vxdemo::KeyListEX list;
    KeyListAdapter() {
        list.Granularity(2000);
        list.Sorted(true);
        list.Unique(true);
    }
    int32_t Count() const { return list.Count(); }
    void Add(int32_t i) { list.Add(Long(ItemOf(i)), KeyOf(i)); }
    int32_t ByKey(int32_t i) { return list.Item(vb::Variant(KeyOf(i))).toLong(); }
    int32_t ByIndex(int32_t i) { return list.Item(vb::Variant(i)).toLong(); }
    bool Missing() { return list.Exists(kMissing); }
    void EachItem() { EachOf(*list.NewEnum()); }
    void RemoveKey(int32_t i) { list.Remove(vb::Variant(KeyOf(i))); }
    void RemoveFirst() { list.Remove(vb::Variant(int16_t(1))); }
};

struct VXCollectionAdapter {
    vxdemo::VXCollectionEx coll;
    VXCollectionAdapter() {
        coll.Granularity(10000);
        coll.Sorted(false);
    }
    int32_t Count() const { return coll.Count(); }
    void Add(int32_t i) { coll.Add(Long(ItemOf(i)), KeyOf(i)); }
    int32_t ByKey(int32_t i) { return coll.Item(vb::Variant(KeyOf(i))).toLong(); }
    int32_t ByIndex(int32_t i) { return coll.Item(vb::Variant(i)).toLong(); }
    bool Missing() { return coll.Exists(vb::Variant(kMissing)); }
    void EachItem() { EachOf(*coll.NewEnum()); }
    void RemoveKey(int32_t i) { coll.Remove(vb::Variant(KeyOf(i))); }
    void RemoveFirst() { coll.Remove(vb::Variant(int16_t(1))); }
};

struct CollectionExAdapter {
    vxdemo::CollectionEx coll;
    CollectionExAdapter() { coll.SetMemory(10000); }
    int32_t Count() const { return coll.Count(); }
    void Add(int32_t i) { coll.Add(Long(ItemOf(i)), KeyOf(i), std::nullopt, std::nullopt, true); }
    int32_t ByKey(int32_t i) { return coll.Item(vb::Variant(KeyOf(i))).toLong(); }
    int32_t ByIndex(int32_t i) { return coll.Item(vb::Variant(i)).toLong(); }
    bool Missing() { return coll.Exists(vb::Variant(kMissing)); }
    void EachItem() { EachOf(*coll.NewEnum()); }
    void RemoveKey(int32_t i) {
        try {
            coll.Remove(vb::Variant(KeyOf(i)));
        } catch (const vb::Error&) {
            // A key met twice in the data was added once; the run goes on.
        }
    }
    void RemoveFirst() { coll.Remove(vb::Variant(int16_t(1))); }
};

struct CollectionAdapter {
    vb::Collection coll;
    int32_t Count() const { return coll.Count(); }
    void Add(int32_t i) {
        try {
            coll.Add(Long(ItemOf(i)), vb::Variant(KeyOf(i)));
        } catch (const vb::Error&) {
            // A repeated key is refused; the run goes on.
        }
    }
    int32_t ByKey(int32_t i) { return coll.Item(vb::Variant(KeyOf(i))).toLong(); }
    int32_t ByIndex(int32_t i) { return coll.Item(vb::Variant(i)).toLong(); }
    bool Missing() {
        try {
            coll.Item(vb::Variant(kMissing));
            return true;
        } catch (const vb::Error&) {
            return false;
        }
    }
    void EachItem() { EachOf(coll); }
    void RemoveKey(int32_t i) {
        try {
            coll.Remove(vb::Variant(KeyOf(i)));
        } catch (const vb::Error&) {
        }
    }
    void RemoveFirst() { coll.Remove(vb::Variant(int16_t(1))); }
};

// --- standard containers ----------------------------------------------------------------------------

// The hashed collection's key comparison: the text ignoring case, made only between keys of equal
// hash. It hashes a key as it is, so the first two maps below do too, and compare like with like; the
// folded pair hashes the key folded character by character, as the comparison folds it, which a map
// needs for keys that differ only in case (the keys come from the ANSI code page: no surrogate pairs).
struct TextEqual {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};
// The key folded into a buffer kept between calls, so that hashing allocates nothing.
const QString& Folded(const QString& key) {
    thread_local QString folded;
    folded.resize(key.size());
    QChar* out = folded.data();
    for (qsizetype i = 0; i < key.size(); ++i)
        out[i] = key[i].toCaseFolded();
    return folded;
}
struct StdHash {
    size_t operator()(const QString& key) const { return std::hash<QString>{}(key); }
};
struct KeyHash {
    size_t operator()(const QString& key) const { return size_t(vxdemo::VXCollectionEx::HashCodeCalc(key)); }
};
struct FoldedStdHash {
    size_t operator()(const QString& key) const { return std::hash<QString>{}(Folded(key)); }
};
struct FoldedKeyHash {
    size_t operator()(const QString& key) const {
        return size_t(vxdemo::VXCollectionEx::HashCodeCalc(Folded(key)));
    }
};

// Whether no two keys of the data (the missing key among them) differ only in case: then a map that
// hashes keys as they are keeps the rule that keys the comparison finds equal hash alike.
bool NoKeysDifferOnlyInCase() {
    static const bool none = [] {
        QSet<QString> exact{kMissing}, folded{kMissing.toCaseFolded()};
        for (int32_t i = 0; i < vxdemo::kTestDataCount; ++i) {
            exact.insert(KeyOf(i));
            folded.insert(KeyOf(i).toCaseFolded());
        }
        return exact.size() == folded.size();
    }();
    return none;
}

// A hash map with the insertion order kept beside it as a vector of its nodes.
template <class Hash> struct OrderedHashAdapter {
    struct Node {
        QString key;
        vb::Variant item;
    };
    std::unordered_map<QString, std::unique_ptr<Node>, Hash, TextEqual> map;
    std::vector<Node*> order;

    int32_t Count() const { return int32_t(order.size()); }
    void Add(int32_t i) {
        const QString& key = KeyOf(i);
        auto [at, added] = map.try_emplace(key, nullptr);
        if (added) {
            at->second = std::make_unique<Node>(Node{key, Long(ItemOf(i))});
            order.push_back(at->second.get());
        }
    }
    int32_t ByKey(int32_t i) { return map.find(KeyOf(i))->second->item.toLong(); }
    int32_t ByIndex(int32_t i) { return order[size_t(i - 1)]->item.toLong(); }
    bool Missing() { return map.find(kMissing) != map.end(); }
    void EachItem() {
        for (const Node* node : order)
            benchmark::DoNotOptimize(node->item.toLong());
    }
    void RemoveKey(int32_t i) {
        const auto at = map.find(KeyOf(i));
        if (at == map.end())
            return;
        order.erase(std::find(order.begin(), order.end(), at->second.get()));
        map.erase(at);
    }
    void RemoveFirst() {
        const QString key = order.front()->key;
        order.erase(order.begin());
        map.erase(key);
    }
};

// An ordered map: its positions are its key order, reached through a cursor that a run of
// ascending positions moves one step at a time.
struct OrderedMapAdapter {
    std::map<QString, vb::Variant> map;
    std::map<QString, vb::Variant>::iterator cursor;
    int32_t cursorIndex = 0;

    int32_t Count() const { return int32_t(map.size()); }
    void Add(int32_t i) {
        map.try_emplace(KeyOf(i), Long(ItemOf(i)));
        cursorIndex = 0;
    }
    int32_t ByKey(int32_t i) { return map.find(KeyOf(i))->second.toLong(); }
    int32_t ByIndex(int32_t i) {
        if (cursorIndex != 0 && cursorIndex + 1 == i)
            ++cursor;
        else
            cursor = std::next(map.begin(), i - 1);
        cursorIndex = i;
        return cursor->second.toLong();
    }
    bool Missing() { return map.find(kMissing) != map.end(); }
    void EachItem() {
        for (const auto& entry : map)
            benchmark::DoNotOptimize(entry.second.toLong());
    }
    void RemoveKey(int32_t i) {
        map.erase(KeyOf(i));
        cursorIndex = 0;
    }
    void RemoveFirst() {
        map.erase(map.begin());
        cursorIndex = 0;
    }
};

template <class A> void RunPhase(A& a, Phase phase, int32_t items) {
    const int32_t k = a.Count();
    switch (phase) {
    case Phase::AddItems:
        for (int32_t i = 0; i < items; ++i)
            a.Add(i);
        break;
    case Phase::ItemByKey:
        for (int32_t i = 0; i < k; ++i)
            benchmark::DoNotOptimize(a.ByKey(i));
        break;
    case Phase::ItemByIndex:
        for (int32_t i = 1; i <= k; ++i)
            benchmark::DoNotOptimize(a.ByIndex(i));
        break;
    case Phase::MissingKey:
        for (int32_t i = 1; i <= k; ++i)
            benchmark::DoNotOptimize(a.Missing());
        break;
    case Phase::ForEach:
        a.EachItem();
        break;
    case Phase::RemoveByKey:
        for (int32_t i = 0; i < k / 2; ++i)
            a.RemoveKey(i);
        break;
    case Phase::RemoveFirst:
        for (int32_t i = k; i >= 1; --i)
            a.RemoveFirst();
        break;
    }
}

template <class A> void BM_Pass(benchmark::State& state) {
    const auto items = int32_t(state.range(0));
    Data();
    if (!NoKeysDifferOnlyInCase()) {
        state.SkipWithError("keys of the data differ only in case");
        return;
    }
    std::array<double, std::size(kPass)> spent{};
    auto a = std::make_unique<A>();
    for (auto _ : state) {
        double start = ThreadNanoseconds();
        for (size_t p = 0; p < std::size(kPass); ++p) {
            RunPhase(*a, kPass[p].phase, items);
            const double now = ThreadNanoseconds();
            spent[p] += now - start;
            start = now;
        }
        state.PauseTiming();
        a = std::make_unique<A>();
        state.ResumeTiming();
    }
    for (size_t p = 0; p < std::size(kPass); ++p)
        state.counters[kPass[p].counter] =
            benchmark::Counter(spent[p] / 1e9, benchmark::Counter::kAvgIterations);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("items")->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_Pass, KeyListAdapter)->Name("KeyListEX")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, VXCollectionAdapter)->Name("VXCollectionEx")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, CollectionExAdapter)->Name("CollectionEx")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, CollectionAdapter)->Name("Collection")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, OrderedHashAdapter<StdHash>)->Name("unordered_map/std::hash")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, OrderedHashAdapter<KeyHash>)->Name("unordered_map/HashCodeCalc")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, OrderedHashAdapter<FoldedStdHash>)
    ->Name("unordered_map/folded std::hash")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, OrderedHashAdapter<FoldedKeyHash>)
    ->Name("unordered_map/folded HashCodeCalc")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Pass, OrderedMapAdapter)->Name("std::map")->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
