// The property-bag stream: a bag of 100 000 mixed values written and read back, and one 10 MB Byte
// array written and read back, against memcpy of the same bytes. The array is written two ways, each
// beside a memcpy that does the same with its buffer: into a buffer that grows as the program's does
// (from 65 537 words, the new words zeroed) against a copy into a zeroed buffer made in the loop, and
// into a buffer made large enough beforehand against a copy into a buffer made beforehand. Freeing
// what an iteration made is not timed. A write that fails, or a stream that does not read back whole,
// ends the run with an error instead of a time.
#include "DEMOCODE/modVexlane.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

using namespace vxdemo::modVexlane;
using vb::Variant;
using vb::VariantArray;
using vb::VarType;

namespace {

constexpr int kBagRecords = 100000;
constexpr int64_t kArrayBytes = 10 * 1024 * 1024;

// Frees what an iteration made with the clock stopped: the figure is the work named, not the freeing.
template <class T> void FreeUntimed(benchmark::State& state, T& made) {
    state.PauseTiming();
    made = T();
    state.ResumeTiming();
}

Variant mixedValue(int i) {
    switch (i % 8) {
    case 0:
        return Variant(int16_t(i));
    case 1:
        return Variant(int32_t(i) * 3);
    case 2:
        return Variant(i * 0.5);
    case 3:
        return Variant(QStringLiteral("value %1").arg(i));
    case 4:
        return Variant(i % 2 == 0);
    case 5:
        return Variant(vb::CurrencyValue{int64_t(i) * 10000});
    case 6:
        return Variant(
            VariantArray{VarType::Long, {1}, {3}, {Variant(int32_t(i)), Variant(int32_t(-i)), Variant()}});
    default:
        return Variant(VariantArray{VarType::Variant, {0}, {1}, {Variant(uint8_t(i)), Variant("x")}});
    }
}

const BagContents& bag() {
    static const BagContents contents = [] {
        BagContents out;
        out.records.reserve(kBagRecords);
        for (int i = 0; i < kBagRecords; ++i)
            out.records.push_back(
                {mixedValue(i), QStringLiteral("Key%1").arg(i, 6, 10, QLatin1Char('0')), QString()});
        return out;
    }();
    return contents;
}

const Variant& byteArray() {
    static const Variant array = [] {
        std::vector<std::byte> bytes(static_cast<size_t>(kArrayBytes));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::byte(i * 7);
        VariantArray out{VarType::Byte, {0}, {int32_t(kArrayBytes - 1)}};
        out.assignData(bytes);
        return Variant(std::move(out));
    }();
    return array;
}

// The words of one item, in a buffer grown from 65 537 words as the program grows it; nothing when the
// write fails.
std::optional<WordBuffer> writeOne(const Variant& value) {
    WordBuffer buffer(65537, 0);
    int32_t upper = 65536;
    int32_t index = 0;
    if (!VXWriteToBuffer(buffer, upper, index, value))
        return std::nullopt;
    buffer.resize(size_t(index));
    return buffer;
}

// The words the 10 MB array takes in the stream.
size_t arrayWords() {
    static const size_t words = [] {
        const std::optional<WordBuffer> stream = writeOne(byteArray());
        return stream ? stream->size() : 0;
    }();
    return words;
}

// Whether a bag stream reads back with every record: the bag writer reports no failure of its own.
bool readsBackWhole(const WordBuffer& stream) {
    const BagStreamLoad load = readBagStream(stream);
    return load.usable && load.count == kBagRecords;
}

void BM_WriteBag100k(benchmark::State& state) {
    const BagContents& contents = bag();
    if (!readsBackWhole(writeBagStream(contents))) {
        state.SkipWithError("the bag's stream does not read back whole");
        return;
    }
    size_t words = 0;
    for (auto _ : state) {
        WordBuffer stream = writeBagStream(contents);
        words = stream.size();
        benchmark::DoNotOptimize(stream.data());
        FreeUntimed(state, stream);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(words) * 2);
    state.counters["stream_words"] = double(words);
}

void BM_ReadBag100k(benchmark::State& state) {
    const WordBuffer stream = writeBagStream(bag());
    for (auto _ : state) {
        BagStreamLoad load = readBagStream(stream);
        if (load.count != kBagRecords) {
            state.SkipWithError("the bag's stream does not read back whole");
            break;
        }
        benchmark::DoNotOptimize(load.contents.records.data());
        FreeUntimed(state, load);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()) * 2);
}

// Into a buffer that grows as the program's does.
void BM_WriteByteArray10MB(benchmark::State& state) {
    const Variant& array = byteArray();
    for (auto _ : state) {
        std::optional<WordBuffer> stream = writeOne(array);
        if (!stream) {
            state.SkipWithError("the write failed");
            break;
        }
        benchmark::DoNotOptimize(stream->data());
        FreeUntimed(state, stream);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kArrayBytes);
}

// Into a buffer made large enough beforehand: the write itself.
void BM_WriteByteArray10MBPresized(benchmark::State& state) {
    const Variant& array = byteArray();
    WordBuffer buffer(arrayWords() + 1, 0);
    for (auto _ : state) {
        int32_t upper = int32_t(buffer.size()) - 1;
        int32_t index = 0;
        if (!VXWriteToBuffer(buffer, upper, index, array) || size_t(index) != arrayWords()) {
            state.SkipWithError("the write failed or did not fit the buffer made for it");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kArrayBytes);
}

void BM_ReadByteArray10MB(benchmark::State& state) {
    const std::optional<WordBuffer> stream = writeOne(byteArray());
    if (!stream) {
        state.SkipWithError("the write failed");
        return;
    }
    for (auto _ : state) {
        int32_t index = 0;
        Variant back = VXReadFromBuffer(*stream, index);
        if (size_t(index) != stream->size()) {
            state.SkipWithError("the read stopped before the end of the stream");
            break;
        }
        benchmark::DoNotOptimize(back.asArray());
        FreeUntimed(state, back);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kArrayBytes);
}

// The baseline of the growing write: a zeroed buffer made in the loop, then the copy.
void BM_Memcpy10MBIntoNewBuffer(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(kArrayBytes), 7);
    for (auto _ : state) {
        std::vector<uint8_t> to(size_t(kArrayBytes), 0);
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        FreeUntimed(state, to);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kArrayBytes);
}

// The baseline of the presized write: a copy into a buffer made beforehand.
void BM_Memcpy10MB(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(kArrayBytes), 7);
    std::vector<uint8_t> to(size_t(kArrayBytes), 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kArrayBytes);
}

BENCHMARK(BM_WriteBag100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBag100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteByteArray10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy10MBIntoNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteByteArray10MBPresized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByteArray10MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
