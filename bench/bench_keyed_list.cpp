// Keyed-list lookup by key against std::map with the same case-insensitive comparison, and the record
// sort against std::sort with the same comparer, on 100 000 random string keys. Each sort runs on a
// fresh copy of the unsorted records, made (and the sorted copy before it freed) with the clock
// stopped.
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/sort/modVexlane.h"

#include "platform/runtime/Compare.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int32_t kCount = 100000;

struct TextLess {
    bool operator()(const QString& a, const QString& b) const {
        return vb::StrComp(a, b, vb::CompareMethod::Text) < 0;
    }
};

// Distinct keys (ignoring case) of 6 to 14 letters and digits in mixed case.
const std::vector<QString>& RandomKeys() {
    // The keys are built once, on first call, and shared by every benchmark; the fixed seed makes
    // each run of the program draw the same keys in the same order.
    static const std::vector<QString> keys = [] {
        std::mt19937 random(20240601);
        const QString alphabet =
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
        std::uniform_int_distribution<int> length(6, 14);
        std::uniform_int_distribution<int> letter(0, alphabet.size() - 1);
        // TextLess treats keys that compare equal under the text comparison as one, so emplace
        // returns false for such a repeat and the key is dropped; the loop then draws again until
        // kCount distinct keys are gathered.
        std::map<QString, bool, TextLess> seen;
        std::vector<QString> result;
        while (static_cast<int32_t>(result.size()) < kCount) {
            QString key;
            for (int i = length(random); i > 0; --i)
                key += alphabet[letter(random)];
            if (seen.emplace(key, true).second)
                result.push_back(key);
        }
        return result;
    }();
    return keys;
}

// The order in which the lookups ask for the keys.
const std::vector<QString>& LookupOrder() {
    static const std::vector<QString> order = [] {
        std::vector<QString> result = RandomKeys();
        // A separate fixed generator reorders the same keys, so lookups do not follow insertion
        // order, yet every run asks for them in the same order.
        std::shuffle(result.begin(), result.end(), std::mt19937(7));
        return result;
    }();
    return order;
}

VXKeyListGeneral& SortedList() {
    static VXKeyListGeneral list;
    // A static initializer runs the fill only once, however many benchmarks call SortedList.
    static const bool filled = [] {
        list.Unique(false); // appended as they come, then sorted once
        for (const QString& key : RandomKeys())
            list.AddItem(QStringLiteral("item ") + key, key, -1);
        list.Sort();
        list.Unique(true);
        return true;
    }();
    (void)filled;
    return list;
}

const std::map<QString, QString, TextLess>& SortedMap() {
    static const std::map<QString, QString, TextLess> map = [] {
        std::map<QString, QString, TextLess> result;
        for (const QString& key : RandomKeys())
            result.emplace(key, QStringLiteral("item ") + key);
        return result;
    }();
    return map;
}

// Every key asked for is in the list, because LookupOrder is a permutation of RandomKeys.
void BM_KeyedList_Exists(benchmark::State& state) {
    VXKeyListGeneral& list = SortedList();
    const std::vector<QString>& order = LookupOrder();
    size_t i = 0;
    for (auto _ : state) {
        // Exists writes the found position through this reference; passing it to DoNotOptimize
        // keeps that write from being dropped.
        int32_t Index = 0;
        benchmark::DoNotOptimize(list.Exists(order[i], Index));
        benchmark::DoNotOptimize(Index);
        // Wraps to 0 after the last key (index 99 999), so long runs cycle through the lookups
        // repeatedly.
        i = i + 1 == order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_KeyedList_Exists);

void BM_Map_Find(benchmark::State& state) {
    const auto& map = SortedMap();
    const std::vector<QString>& order = LookupOrder();
    size_t i = 0;
    for (auto _ : state) {
        // Reduced to a bool so that it matches what Exists returns.
        benchmark::DoNotOptimize(map.find(order[i]) != map.end());
        i = i + 1 == order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_Map_Find);

void BM_KeyedList_ItemByKey(benchmark::State& state) {
    VXKeyListGeneral& list = SortedList();
    const std::vector<QString>& order = LookupOrder();
    size_t i = 0;
    for (auto _ : state) {
        QString item = list.Item(order[i]);
        benchmark::DoNotOptimize(item);
        i = i + 1 == order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_KeyedList_ItemByKey);

void BM_Map_ItemByKey(benchmark::State& state) {
    const auto& map = SortedMap();
    const std::vector<QString>& order = LookupOrder();
    size_t i = 0;
    for (auto _ : state) {
        const auto found = map.find(order[i]);
        // The empty-string branch is never taken here, since the map holds every key in the lookup
        // order.
        QString item = found != map.end() ? found->second : QString();
        benchmark::DoNotOptimize(item);
        i = i + 1 == order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_Map_ItemByKey);

std::vector<VXKeyListGeneralRecord> UnsortedRecords() {
    std::vector<VXKeyListGeneralRecord> records;
    // Reserving kCount avoids regrowing the vector during the 100 000 push_backs.
    records.reserve(kCount);
    for (const QString& key : RandomKeys())
        records.push_back({QStringLiteral("item ") + key, key});
    return records;
}

void BM_VX_ShellSortAny(benchmark::State& state) {
    // Built before the timed loop, so making the unsorted records is not measured.
    const std::vector<VXKeyListGeneralRecord> original = UnsortedRecords();
    std::vector<VXKeyListGeneralRecord> records;
    for (auto _ : state) {
        state.PauseTiming();
        // Restoring the unsorted order before each sort matters: without it, every iteration after
        // the first would sort records that are already in order.
        records = original;
        state.ResumeTiming();
        modVexlane::VX_ShellSortAny(records.data(), kCount, &VXKeyListGeneralRecord::Key,
                                    modVexlane::VX_CompareString{}, vb::CompareMethod::Text, false);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_VX_ShellSortAny)->Unit(benchmark::kMillisecond);

void BM_StdSort(benchmark::State& state) {
    const std::vector<VXKeyListGeneralRecord> original = UnsortedRecords();
    const modVexlane::VX_CompareString compare;
    std::vector<VXKeyListGeneralRecord> records;
    for (auto _ : state) {
        state.PauseTiming();
        records = original;
        state.ResumeTiming();
        // std::sort needs a strict less-than, so the three-way result of the comparer is turned
        // into a bool with < 0, using the same Text method as the shell sort.
        std::sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
            return compare(a.Key, b.Key, vb::CompareMethod::Text) < 0;
        });
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_StdSort)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
