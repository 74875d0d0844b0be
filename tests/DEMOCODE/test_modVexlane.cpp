/*
 * Checks how the module's routines turn values and property bags into streams of 16-bit words,
 * read those streams back, and store them as files. Small helpers build the expected streams and
 * write a single item into a 65537-word buffer. Golden tests pin exact layouts, damage tests feed
 * cut or forged streams and check where the read index stops, and file tests work in temporary
 * folders. The replaced global operator new and delete send every allocation through a
 * size-prefixed counter, so the memory tests can cap single allocations and measure the peak bytes
 * held while a routine runs.
 */
#include "DEMOCODE/modVexlane.h"
#include "platform/runtime/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <thread>
#include <vector>

// Memory running out, made on purpose: while a limit is set, every allocation through operator new
// above it fails. The bytes held at once are counted, so that a test can see a file held twice.
namespace allocation {

// Largest single request allowed. It caps each allocation, not the total held, and SIZE_MAX means
// no cap.
std::atomic<size_t> limit{SIZE_MAX};
// Bytes handed out by take and not yet given back, summed over all threads.
std::atomic<size_t> held{0};
// Highest value of held since the last Limit reset it.
std::atomic<size_t> peak{0};
// Each block starts with a header that stores the request size. Sizing the header to max_align_t
// keeps the pointer after it as aligned as malloc's own.
constexpr size_t kHeader = alignof(std::max_align_t);

// Returns null when the request is above the limit or malloc fails; the caller decides whether
// null throws. Otherwise it stores the size in the header, adds it to held, and returns the
// address just past the header.
void* take(size_t size) {
    if (size > limit)
        return nullptr;
    auto* block = static_cast<std::byte*>(std::malloc(size + kHeader));
    if (!block)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    const size_t now = held += size;
    // Raises peak to now unless another thread has already pushed it higher. On failure
    // compare_exchange_weak reloads top, spurious failures included, so the loop retries until
    // peak is at least now.
    for (size_t top = peak; now > top && !peak.compare_exchange_weak(top, now);) {
    }
    return block + kHeader;
}

// Ignores null as delete must. Reads the size back from the header to undo take's count, so only
// pointers that came from take may arrive here.
void give(void* pointer) {
    if (!pointer)
        return;
    std::byte* block = static_cast<std::byte*>(pointer) - kHeader;
    held -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

// Sets a limit and counts the peak from here, for the life of the object.
struct Limit {
    // Resets peak to the bytes held now, so peakAbove counts only growth during this object's
    // life.
    explicit Limit(size_t bytes) : start(held) {
        peak = start;
        limit = bytes;
    }
    // Lifts the cap but leaves peak as it is, so peakAbove must be read before the object ends, as
    // at 775.
    ~Limit() { limit = SIZE_MAX; }
    // For example, start 1000 and peak 5000 give 4000.
    size_t peakAbove() const { return peak - start; }
    size_t start;
};

} // namespace allocation

// A null from take becomes bad_alloc, so a cap looks like ordinary memory exhaustion to the code
// under test.
void* operator new(size_t size) {
    if (void* pointer = allocation::take(size))
        return pointer;
    throw std::bad_alloc();
}
// Array requests forward here, so they are capped and counted the same way.
void* operator new[](size_t size) {
    return operator new(size);
}
// The nothrow forms hand back take's null instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocation::take(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocation::take(size);
}
// None of the delete forms use a size argument, because the header already holds the size.
void operator delete(void* pointer) noexcept {
    allocation::give(pointer);
}
void operator delete[](void* pointer) noexcept {
    allocation::give(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    allocation::give(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    allocation::give(pointer);
}

namespace {

using namespace vxdemo::modVexlane;
using vb::Variant;
using vb::VariantArray;
using vb::VarType;

// Minimal object type that lets a test put an object reference into a Variant.
struct Thing : vb::Object {
    QString TypeName() const override { return QStringLiteral("Thing"); }
};

// Narrows each int to int16_t, so expected streams can be written with literals such as 8200 or
// -1; a value outside the int16 range would wrap.
WordBuffer words(std::initializer_list<int> values) {
    WordBuffer out;
    for (int v : values)
        out.push_back(static_cast<int16_t>(v));
    return out;
}

// Adds one word per char and no length word; the caller writes the count itself, as at 176.
void appendText(WordBuffer& out, const char* text) {
    for (const char* c = text; *c; ++c)
        out.push_back(static_cast<int16_t>(*c));
}

// The words of one item written at position 0 of a fresh 65537-word buffer.
WordBuffer itemWords(const Variant& value) {
    // upper is the last index the writer may use, so the buffer holds upper + 1 words (see 403).
    // It is large enough that no item in these tests makes it grow.
    WordBuffer buffer(65537, 0);
    int32_t upper = 65536;
    int32_t index = 0;
    // An EXPECT inside a helper records the failure but still returns the trimmed words.
    EXPECT_TRUE(VXWriteToBuffer(buffer, upper, index, value));
    // index ends one past the item's last word, so trimming to it leaves just the item.
    buffer.resize(static_cast<size_t>(index));
    return buffer;
}

// index is passed by reference and moved past what was read; the damage tests check where it
// rests.
Variant readAt(const WordBuffer& buffer, int32_t& index) {
    return VXReadFromBuffer(buffer, index);
}

// upper = lower + n - 1. Lower bound 1 with two elements gives bounds 1..2; no elements gives an
// upper bound of lower - 1.
Variant array(VarType type, int32_t lower, std::vector<Variant> elements) {
    const int32_t upper = lower + static_cast<int32_t>(elements.size()) - 1;
    return Variant(VariantArray{type, {lower}, {upper}, std::move(elements)});
}

// Gives an empty array when the file cannot be opened, so here a missing file looks the same as an
// empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only returns from the helper; the calling test keeps running.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Streams word by word.

TEST(StreamGolden, EmptyBagIsSixteenWords) {
    // Two -9999 markers, a Long count of 0 (3,4,0,0), the Long growth step 16, then True twice for
    // sorted and unique. With no records there are no key or name arrays.
    EXPECT_EQ(writeBagStream(BagContents{}),
              words({-9999, -9999, 3, 4, 0, 0, 3, 4, 16, 0, 11, 2, -1, 11, 2, -1}));
}

TEST(StreamGolden, BagWithOneRecordIsFortyWords) {
    BagContents bag;
    bag.records.push_back({Variant(int16_t(5)), QStringLiteral("A"), QString()});
    const WordBuffer stream = writeBagStream(bag);
    // Markers -1,-1 and Long count 1, then a one-element String key array with bounds 1..1 holding
    // "A" (count 1, then 65). Next comes the name array holding one empty string (0,0), then the
    // item Integer 5 (2,2,5), and finally the three settings: 2+4+11+10+3+10 = 40.
    EXPECT_EQ(stream, words({-1, -1, 3, 4, 1, 0, 8200, 4, 1, 0, 1, 0, 1,  0, 1,  0, 65, 8200, 4, 1,
                             0,  1,  0, 1, 0, 0, 0,    2, 2, 5, 3, 4, 16, 0, 11, 2, -1, 11,   2, -1}));
    EXPECT_EQ(stream.size(), 40u);

    const BagStreamLoad load = readBagStream(stream);
    ASSERT_TRUE(load.usable);
    EXPECT_EQ(load.count, 1);
    ASSERT_EQ(load.contents.records.size(), 1u);
    EXPECT_EQ(load.contents.records[0].Key, QStringLiteral("A"));
    EXPECT_TRUE(load.contents.records[0].ObjName.isEmpty());
    EXPECT_EQ(load.contents.records[0].Item, Variant(int16_t(5)));
    EXPECT_EQ(load.contents.granularity, 16);
    EXPECT_TRUE(load.contents.sorted);
    EXPECT_TRUE(load.contents.unique);
}

TEST(StreamGolden, BagWithCaptionForm) {
    BagContents bag;
    bag.records.push_back({Variant("Form"), QStringLiteral("Caption"), QString()});
    // Same layout as the 40-word bag, except the key array holds the 7 chars of "Caption" and the
    // item is the String "Form" as 8,0,4,0 and its chars.
    WordBuffer expected = words({-1, -1, 3, 4, 1, 0, 8200, 4, 1, 0, 1, 0, 1, 0, 7, 0});
    appendText(expected, "Caption");
    for (int w : {8200, 4, 1, 0, 1, 0, 1, 0, 0, 0, 8, 0, 4, 0})
        expected.push_back(int16_t(w));
    appendText(expected, "Form");
    for (int w : {3, 4, 16, 0, 11, 2, -1, 11, 2, -1})
        expected.push_back(int16_t(w));
    EXPECT_EQ(writeBagStream(bag), expected);
}

TEST(StreamGolden, Byte200) {
    const WordBuffer stream = itemWords(Variant(uint8_t(200)));
    // A type word, a size word of 1, and the byte in a whole word.
    EXPECT_EQ(stream, words({17, 1, 200}));
    int32_t index = 0;
    const Variant back = readAt(stream, index);
    ASSERT_TRUE(back.get_if<uint8_t>());
    EXPECT_EQ(*back.get_if<uint8_t>(), 200);
    EXPECT_EQ(index, 3);
}

TEST(StreamGolden, VariantArrayWithAStringAndANestedIntegerArray) {
    const Variant nested = array(VarType::Integer, 1, {Variant(int16_t(7)), Variant(int16_t(-8))});
    const Variant value = array(VarType::Variant, 0, {Variant("ab"), nested});
    const WordBuffer stream = itemWords(value);
    // The Variant array header is type, size 16, a two-word count of 2, and two-word bounds 0 and
    // 1. Each element follows as a full item: "ab" as 8,0,2,0,'a','b', then the Integer array with
    // bounds 1..2 and its raw block 7,-8.
    EXPECT_EQ(stream,
              words({8204, 16, 2, 0, 0, 0, 1, 0, 8, 0, 2, 0, 'a', 'b', 8194, 2, 2, 0, 1, 0, 2, 0, 7, -8}));
    int32_t index = 0;
    EXPECT_EQ(readAt(stream, index), value);
    EXPECT_EQ(index, int32_t(stream.size()));
}

TEST(StreamGolden, ObjectsAndNullReadBackAsEmpty) {
    const Variant object(std::shared_ptr<vb::Object>(std::make_shared<Thing>()));
    const Variant nothing{std::shared_ptr<vb::Object>()};
    struct Case {
        const char* name;
        Variant value;
        WordBuffer stream;
    } cases[] = {
        {"object", object, words({0, 0})},
        {"Nothing", nothing, words({0, 0})},
        {"Null", Variant::Null(), words({1, 0})},
        {"Empty", Variant(), words({0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An object and Nothing are both written like Empty, as 0,0. Null gets 1,0, yet all four
        // cases read back as Empty.
        EXPECT_EQ(itemWords(c.value), c.stream);
        int32_t index = 0;
        EXPECT_TRUE(readAt(c.stream, index).isEmpty());
        EXPECT_EQ(index, 2);
    }
}

TEST(StreamGolden, ArrayOfObjectsIsSkippedAndTheNextItemRead) {
    const Variant object(std::shared_ptr<vb::Object>(std::make_shared<Thing>()));
    WordBuffer buffer(65537, 0);
    int32_t upper = 65536;
    int32_t index = 0;
    EXPECT_TRUE(
        VXWriteToBuffer(buffer, upper, index, array(VarType::Object, 1, {object, object, Variant()})));
    EXPECT_TRUE(VXWriteToBuffer(buffer, upper, index, Variant(int32_t(16))));
    buffer.resize(static_cast<size_t>(index));
    // The object array keeps its 8-word header and a zero block of 6 words, three elements of 4
    // bytes each. The Long 16 follows it.
    EXPECT_EQ(buffer, words({8201, 4, 3, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 4, 16, 0}));

    int32_t at = 0;
    EXPECT_TRUE(readAt(buffer, at).isEmpty());
    // 14 = 8 header words + 6 block words: the block is skipped even though the array yields
    // Empty.
    EXPECT_EQ(at, 14);
    EXPECT_EQ(readAt(buffer, at), Variant(int32_t(16)));
    EXPECT_EQ(at, 18);
}

TEST(StreamGolden, EmptyFileReadsAsOneWordZero) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PropBag.dat"));
    writeFile(path, QByteArray());
    // An empty file does not give an empty buffer; it gives one word of 0.
    EXPECT_EQ(readWordsFromDisk(path), std::optional<WordBuffer>(words({0})));
    const Variant loaded = VXReadPropertyBagFromDisk(path);
    // The same single word becomes an Integer array with bounds 0..0.
    EXPECT_EQ(loaded, array(VarType::Integer, 0, {Variant(int16_t(0))}));
    EXPECT_FALSE(readBagStream(*readWordsFromDisk(path)).usable);
}

TEST(StreamGolden, SixteenWordStreamOverALongerFileLeavesThirtyTwoBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PropBag.dat"));
    writeFile(path, QByteArray(100, 'x'));
    const WordBuffer stream = writeBagStream(BagContents{});
    VXWritePropertyBagToDisk(path, integerArrayFromWords(stream));
    const QByteArray bytes = fileBytes(path);
    // 16 words at 2 bytes each; none of the old 100 bytes survive past the new end.
    ASSERT_EQ(bytes.size(), 32);
    EXPECT_EQ(readWordsFromDisk(path), std::optional<WordBuffer>(stream));
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xF1); // -9999 = 0xD8F1, low byte first
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xD8);
}

// Single items.

TEST(StreamItems, ScalarsAsThePartWritesThem) {
    WordBuffer left = words({8, 0, 4, 0});
    appendText(left, "Left");
    // Wider scalars are split into words with the low word first. Long -2 is -2,-1; Single 1.5 has
    // IEEE bits 0x3FC00000; Double 1.0 has 0x3FF0000000000000 with its top word last; Currency 1
    // is stored as the scaled integer 10000.
    struct Case {
        const char* name;
        Variant value;
        WordBuffer stream;
    } cases[] = {
        {"String Left", Variant("Left"), left},
        {"empty String", Variant(QString()), words({8, 0, 0, 0})},
        {"True", Variant(true), words({11, 2, -1})},
        {"False", Variant(false), words({11, 2, 0})},
        {"Long 16", Variant(int32_t(16)), words({3, 4, 16, 0})},
        {"Long -2", Variant(int32_t(-2)), words({3, 4, -2, -1})},
        {"Integer -3", Variant(int16_t(-3)), words({2, 2, -3})},
        {"Error 7", Variant(vb::ErrorValue{7}), words({10, 4, 7, 0})},
        {"Single 1.5", Variant(1.5f), words({4, 4, 0, 0x3FC0})},
        {"Double 1", Variant(1.0), words({5, 8, 0, 0, 0, 0x3FF0})},
        {"Currency 1", Variant(vb::CurrencyValue{10000}), words({6, 8, 10000, 0, 0, 0})},
        {"Date 2", Variant(vb::DateValue{2.0}), words({7, 8, 0, 0, 0, 0x4000})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemWords(c.value), c.stream);
        int32_t index = 0;
        // Each case must also read back equal to its value, leaving the index at the end of the
        // stream.
        EXPECT_EQ(readAt(c.stream, index), c.value);
        EXPECT_EQ(index, int32_t(c.stream.size()));
    }
}

TEST(StreamItems, EmptyStringReadsAsTheNullString) {
    int32_t index = 0;
    const Variant back = readAt(words({8, 0, 0, 0}), index);
    // The read gives a null QString, not merely an empty one, so a test comparing with isNull
    // would notice the difference.
    ASSERT_TRUE(back.isString());
    EXPECT_TRUE(back.asString()->isNull());
}

TEST(StreamItems, StringArrayWithAnEmptyText) {
    const Variant value = array(VarType::String, 1, {Variant("a"), Variant(QString())});
    const WordBuffer stream = itemWords(value);
    // Each String element is a two-word length followed by its chars, so "a" takes 1,0,'a' and the
    // null string takes 0,0.
    EXPECT_EQ(stream, words({8200, 4, 2, 0, 1, 0, 2, 0, 1, 0, 'a', 0, 0}));
    int32_t index = 0;
    EXPECT_EQ(readAt(stream, index), value);
    EXPECT_EQ(index, 13);
}

TEST(StreamItems, ByteArrayOfThreeTakesTwoBlockWords) {
    const Variant value =
        array(VarType::Byte, 0, {Variant(uint8_t(1)), Variant(uint8_t(2)), Variant(uint8_t(3))});
    const WordBuffer stream = itemWords(value);
    // The size word 1 and count 3 give a 3-byte block in 2 words. Bytes are packed low half first:
    // 1 and 2 make 0x0201, and 3 fills the low half of the last word.
    EXPECT_EQ(stream, words({8209, 1, 3, 0, 0, 0, 2, 0, 0x0201, 3}));
    int32_t index = 0;
    EXPECT_EQ(readAt(stream, index), value);
    EXPECT_EQ(index, 8 + 2);
}

TEST(StreamItems, VariantArrayOfALongAndAString) {
    const Variant value = array(VarType::Variant, -1, {Variant(int32_t(70000)), Variant("xy")});
    const WordBuffer stream = itemWords(value);
    // The lower bound -1 is -1,-1 and the upper bound 0 is 0,0. Long 70000 is 0x11170, so its
    // words are 0x1170 = 4464 and 1.
    EXPECT_EQ(stream, words({8204, 16, 2, 0, -1, -1, 0, 0, 3, 4, 4464, 1, 8, 0, 2, 0, 'x', 'y'}));
    int32_t index = 0;
    EXPECT_EQ(readAt(stream, index), value);
}

TEST(StreamItems, EveryNumericArrayTypeRoundTrips) {
    const Variant arrays[] = {
        array(VarType::Integer, -2, {Variant(int16_t(-1)), Variant(int16_t(32767))}),
        array(VarType::Long, 5, {Variant(int32_t(-70000)), Variant(int32_t(1)), Variant(int32_t(2))}),
        array(VarType::Single, 0, {Variant(0.25f)}),
        array(VarType::Double, 0, {Variant(-3.5), Variant(1e300)}),
        array(VarType::Currency, 1, {Variant(vb::CurrencyValue{-123456789012})}),
        array(VarType::Date, 1, {Variant(vb::DateValue{45000.5})}),
        array(VarType::Boolean, 1, {Variant(true), Variant(false), Variant(true)}),
        array(VarType::Byte, 1, {Variant(uint8_t(255))}),
    };
    for (const Variant& value : arrays) {
        // Trace by element type, so a failure names the array that broke.
        SCOPED_TRACE(value.varType());
        const WordBuffer stream = itemWords(value);
        int32_t index = 0;
        EXPECT_EQ(readAt(stream, index), value);
        EXPECT_EQ(index, int32_t(stream.size()));
    }
}

TEST(StreamItems, ANumericArraysBlockIsTheArraysMemory) {
    // Three bytes in two words: the block comes in as it is and goes out again word for word.
    const WordBuffer bytes = words({8209, 1, 3, 0, 0, 0, 2, 0, 0x0201, 0x0003});
    // A Boolean word of 1 is True as the platform sees it, and its memory stays 1.
    const WordBuffer booleans = words({8203, 2, 1, 0, 0, 0, 0, 0, 1});
    for (const WordBuffer& stream : {bytes, booleans}) {
        int32_t index = 0;
        const Variant back = readAt(stream, index);
        EXPECT_EQ(index, int32_t(stream.size()));
        // Writing back what was read gives the same words, so the block travels as raw memory and
        // is not rebuilt element by element.
        EXPECT_EQ(itemWords(back), stream);
    }
    int32_t index = 0;
    const Variant three = readAt(bytes, index);
    const auto data = three.asArray()->data();
    EXPECT_EQ(std::vector<std::byte>(data.begin(), data.end()),
              (std::vector<std::byte>{std::byte{1}, std::byte{2}, std::byte{3}}));
    index = 0;
    // The raw 1 still compares equal to True, even though the writer itself writes True as -1 (see
    // 282).
    EXPECT_EQ(readAt(booleans, index), array(VarType::Boolean, 0, {Variant(true)}));
}

TEST(StreamItems, ElementsAreStoredAsTheArraysElementType) {
    // An element never set is Empty: 0 in a numeric array, the null string in a String array.
    const WordBuffer integers = itemWords(array(VarType::Integer, 0, {Variant(int32_t(3)), Variant()}));
    // The Long 3 is stored as an Integer word, and the Empty element as 0.
    EXPECT_EQ(integers, words({8194, 2, 2, 0, 0, 0, 1, 0, 3, 0}));
    const WordBuffer strings = itemWords(Variant(VariantArray{VarType::String, {0}, {1}, {}}));
    // The element list is empty but the bounds 0..1 span two, so two null strings are written,
    // each as 0,0.
    EXPECT_EQ(strings, words({8200, 4, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(StreamItems, ArraysOutsideTheFormatAreWrittenAsEmpty) {
    const Variant noStorage(VariantArray{VarType::Long, {}, {}, {}});
    const Variant twoDimensions(VariantArray{VarType::Long, {0, 0}, {1, 1}, {}});
    // Neither array has exactly one pair of bounds, so both go out as an Empty item.
    EXPECT_EQ(itemWords(noStorage), words({0, 0}));
    EXPECT_EQ(itemWords(twoDimensions), words({0, 0}));
}

TEST(StreamItems, GrowsByTheStepPlusTheItem) {
    WordBuffer buffer(65537, 0);
    int32_t upper = 65536;
    int32_t index = 2;
    // 100 Longs from index 2 end at 402, well inside upper, so the buffer does not grow.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(VXWriteToBuffer(buffer, upper, index, Variant(int32_t(i))));
    EXPECT_EQ(upper, 65536);
    EXPECT_EQ(buffer.size(), 65537u);

    index = 2;
    ASSERT_TRUE(VXWriteToBuffer(buffer, upper, index, Variant(QString(70000, QLatin1Char('z')))));
    // A 70000-char string at index 2 needs 4 + 70000 words. upper becomes 65536 + 70000 + 32768 =
    // 168304, and the buffer follows at upper + 1 words.
    EXPECT_EQ(upper, 65536 + 70000 + 32768);
    EXPECT_EQ(buffer.size(), size_t(upper) + 1);
    EXPECT_EQ(index, 2 + 4 + 70000);
}

TEST(StreamItems, GrowsWhenTheBufferStartsEmpty) {
    WordBuffer buffer;
    int32_t upper = -1;
    int32_t index = 0;
    ASSERT_TRUE(VXWriteToBuffer(buffer, upper, index, Variant(int16_t(9))));
    // From an empty buffer with upper -1, a 3-word item leaves upper at 32767 and the buffer at
    // 32768 words.
    EXPECT_EQ(upper, 32767);
    EXPECT_EQ(buffer.size(), 32768u);
    buffer.resize(size_t(index));
    EXPECT_EQ(buffer, words({2, 2, 9}));
}

TEST(StreamItems, WriterNeverWritesOutsideABufferItWasToldWrongAbout) {
    WordBuffer buffer(4, 0);
    int32_t upper = 100000; // claims room the buffer does not have
    int32_t index = 2;
    // Only the buffer's real length counts, not the upper it was given: the header words 5,8 land
    // at 2 and 3, and the 4 data words are not written.
    EXPECT_FALSE(VXWriteToBuffer(buffer, upper, index, Variant(1.0)));
    // The header fitted and stays; the data did not and was not written.
    EXPECT_EQ(buffer, words({0, 0, 5, 8}));
    // The index moved past the header that was written, even though the call failed.
    EXPECT_EQ(index, 4);
}

// Damaged streams: the read stops, never reading outside the stream.

struct Damaged {
    const char* name;
    WordBuffer stream;
    // Where the read must leave the index.
    int32_t endIndex;
};

TEST(StreamDamage, StopsAsForAnyError) {
    // A header that is cut leaves the index at the start. A header read in full moves it past
    // those words: 2 for a scalar, 8 for an array. A count read in full moves it past the count.
    // Each case must read as Empty.
    const Damaged cases[] = {
        {"header cut", words({3}), 0},
        {"Long data cut", words({3, 4, 16}), 2},
        {"Double data cut", words({5, 8, 0, 0, 0}), 2},
        {"array header cut", words({8194, 2, 1, 0, 0}), 2},
        {"negative count", words({8194, 2, -1, -1, 0, 0, 0, 0}), 8},
        {"count not the span", words({8194, 2, 2, 0, 1, 0, 1, 0, 5, 6}), 8},
        {"size word not the element size", words({8194, 4, 1, 0, 1, 0, 1, 0, 5, 6}), 8},
        {"block past the end", words({8195, 4, 2, 0, 1, 0, 2, 0, 1, 0, 2}), 8},
        {"upper bound below lower bound", words({8194, 2, 0, 0, 1, 0, 0, 0}), 8},
        {"String array size word", words({8200, 2, 1, 0, 1, 0, 1, 0, 0, 0}), 8},
        {"String array element cut", words({8200, 4, 2, 0, 1, 0, 2, 0, 1, 0, 'a', 5, 0}), 13},
        {"Variant array promising more than the stream holds",
         words({8204, 16, 100, 0, 1, 0, 100, 0, 2, 2, 5}), 8},
        {"Variant array size word", words({8204, 8, 1, 0, 1, 0, 1, 0, 2, 2, 5}), 8},
        {"object array with a negative size", words({8201, -4, 1, 0, 1, 0, 1, 0, 0, 0}), 8},
        {"object array block past the end", words({8201, 4, 3, 0, 1, 0, 3, 0, 0, 0}), 8},
        {"String count past the end", words({8, 0, 10, 0, 65}), 4},
        {"String count cut", words({8, 0, 10}), 2},
        {"object reference forged from data", words({9, 4, 0x1000, 0x0040}), 2},
        {"Variant type with data", words({12, 8, 1, 2, 3, 4}), 2},
        {"String type read as data is a count", words({8, 2, 1}), 2},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t index = 0;
        EXPECT_TRUE(readAt(c.stream, index).isEmpty());
        EXPECT_EQ(index, c.endIndex);
    }
}

TEST(StreamDamage, IndexOutsideTheStreamReadsNothing) {
    const WordBuffer stream = words({2, 2, 5});
    // Starting at 2 leaves one word, too few for a header, so that start reads nothing, just like
    // one outside the stream.
    for (int32_t start : {-1, 2, 3, 1000}) {
        SCOPED_TRACE(start);
        int32_t index = start;
        EXPECT_TRUE(readAt(stream, index).isEmpty());
        EXPECT_EQ(index, start);
    }
}

TEST(StreamDamage, ScalarsWithoutDataOrWithTooMuchReadAsEmpty) {
    const Damaged cases[] = {
        {"size 0", words({3, 0, 1, 2}), 2},
        {"size above 8", words({5, 9, 1, 2, 3, 4, 5}), 2},
        {"negative size", words({3, -4, 1, 2}), 2},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t index = 0;
        EXPECT_TRUE(readAt(c.stream, index).isEmpty());
        EXPECT_EQ(index, c.endIndex);
    }
}

TEST(StreamDamage, ShortScalarDataIsMadeUpWithZeros) {
    int32_t index = 0;
    // The Long has one data word, -1. The missing high word reads as zero, so the result is 65535,
    // not -1.
    EXPECT_EQ(readAt(words({3, 2, -1}), index), Variant(int32_t(0xFFFF)));
    EXPECT_EQ(index, 3);
}

TEST(StreamDamage, NegativeStringCountGivesTheNullString) {
    int32_t index = 0;
    // The index rests just past the count; the char 65 is not consumed.
    const Variant back = readAt(words({8, 0, -5, -1, 65}), index);
    ASSERT_TRUE(back.isString());
    EXPECT_TRUE(back.asString()->isNull());
    EXPECT_EQ(index, 4);
}

TEST(StreamDamage, ElementTypeBeyondThePlatformsSkipsTwoWords) {
    int32_t index = 0;
    // Gives Empty, with the index ending at 10, the end of this stream.
    EXPECT_TRUE(readAt(words({0x6000, 0, 0, 0, 0, 0, 0, 0, 0, 0}), index).isEmpty());
    EXPECT_EQ(index, 10);
}

TEST(StreamDamage, VariantArrayCutShortKeepsWhatItRead) {
    int32_t index = 0;
    // Count 2 with bounds 1..2. The first element is Integer 5; the second is a Long with only one
    // data word, so it becomes Empty. The array is kept, and the index rests past that Long's
    // header.
    const Variant back = readAt(words({8204, 16, 2, 0, 1, 0, 2, 0, 2, 2, 5, 3, 4, 1}), index);
    EXPECT_EQ(back, array(VarType::Variant, 1, {Variant(int16_t(5)), Variant()}));
    EXPECT_EQ(index, 13);
}

TEST(StreamDamage, NestedArraysCannotPromiseMoreElementsThanTheStreamHolds) {
    // The outer array promises 14 elements, the first of them an array of 10 more, in 36 words.
    WordBuffer stream = words({8204, 16, 14, 0, 0, 0, 13, 0, 8204, 16, 10, 0, 0, 0, 9, 0});
    // The padding adds 20 zero words; each 0,0 pair reads as an Empty item.
    stream.resize(36, 0);
    int32_t index = 0;
    const Variant back = readAt(stream, index);
    ASSERT_TRUE(back.asArray());
    ASSERT_EQ(back.asArray()->elements.size(), 14u);
    EXPECT_TRUE(back.asArray()->elements[0].isEmpty());
    // The outer array still has all 14 slots and the read reaches the stream's end, while the
    // inner array's slot stays Empty.
    EXPECT_EQ(index, 36);
}

TEST(StreamDamage, DeepNestingStops) {
    WordBuffer stream;
    // Each level is a Variant array of one element with bounds 0..0, a header of 8 words.
    for (int level = 0; level < 1100; ++level)
        for (int w : {8204, 16, 1, 0, 0, 0, 0, 0})
            stream.push_back(int16_t(w));
    for (int w : {2, 2, 7})
        stream.push_back(int16_t(w));
    int32_t index = 0;
    const Variant back = readAt(stream, index);
    EXPECT_TRUE(back.isArray());
    // A thousand arrays are read; the next array header ends its item.
    EXPECT_EQ(index, 8 * 1000 + 2);

    const Variant tooDeep = [] {
        Variant value(int16_t(1));
        // 1001 array levels around an Integer 1 is one level deeper than the reader's limit of a
        // thousand, and the writer refuses it.
        for (int level = 0; level < 1001; ++level)
            value = array(VarType::Variant, 0, {value});
        return value;
    }();
    WordBuffer buffer(65537, 0);
    int32_t upper = 65536;
    index = 0;
    EXPECT_FALSE(VXWriteToBuffer(buffer, upper, index, tooDeep));
}

// Whole bags.

TEST(BagStream, RoundTripsRecordsAndSettings) {
    BagContents bag;
    bag.granularity = 64;
    bag.sorted = false;
    bag.unique = false;
    // The records cover an Empty item, a name holding a control character, an Integer array that
    // itself holds a bag stream, and a Variant array.
    bag.records = {
        {Variant(int32_t(10)), QStringLiteral("Left"), QString()},
        {Variant(), QStringLiteral("F"), QStringLiteral("\r")},
        {integerArrayFromWords(writeBagStream(BagContents{})), QStringLiteral("Font"),
         QStringLiteral("Font")},
        {array(VarType::Variant, 0, {Variant(1.5), Variant("x")}), QStringLiteral("List"), QString()},
    };
    const BagStreamLoad load = readBagStream(writeBagStream(bag));
    ASSERT_TRUE(load.usable);
    EXPECT_EQ(load.count, 4);
    ASSERT_EQ(load.contents.records.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(load.contents.records[i].Key, bag.records[i].Key);
        EXPECT_EQ(load.contents.records[i].ObjName, bag.records[i].ObjName);
        EXPECT_EQ(load.contents.records[i].Item, bag.records[i].Item);
    }
    EXPECT_EQ(load.contents.granularity, 64);
    EXPECT_FALSE(load.contents.sorted);
    EXPECT_FALSE(load.contents.unique);
}

TEST(BagStream, UnusableStreamsLeaveTheBagCleared) {
    // The cases are: no words at all, markers only, the empty bag's own stream with its -9999
    // markers, a first marker of 0, and a second marker of 0.
    const WordBuffer cases[] = {
        words({}),
        words({-1, -1}),
        writeBagStream(BagContents{}),
        words({0, 0, 3, 4, 1, 0}),
        words({-1, 0, 3, 4, 1, 0}),
    };
    for (const WordBuffer& stream : cases) {
        const BagStreamLoad load = readBagStream(stream);
        EXPECT_FALSE(load.usable);
        EXPECT_EQ(load.count, 0);
        EXPECT_TRUE(load.contents.records.empty());
        // A cleared bag keeps the defaults: growth step 16, sorted and unique True.
        EXPECT_EQ(load.contents.granularity, 16);
        EXPECT_TRUE(load.contents.sorted);
        EXPECT_TRUE(load.contents.unique);
    }
}

TEST(BagStream, StreamCutAfterTheFirstRecordKeepsIt) {
    BagContents bag;
    bag.records = {{Variant(int16_t(1)), QStringLiteral("a"), QString()},
                   {Variant(int16_t(2)), QStringLiteral("b"), QString()}};
    WordBuffer stream = writeBagStream(bag);
    // Markers 2, count 4, keys 8 + 3 + 3, names 8 + 2 + 2, first record 3.
    stream.resize(2 + 4 + 14 + 12 + 3);
    const BagStreamLoad load = readBagStream(stream);
    ASSERT_TRUE(load.usable);
    // count keeps the stream's 2 even though only one record could be made.
    EXPECT_EQ(load.count, 2);
    ASSERT_EQ(load.contents.records.size(), 1u) << "the record the stream broke off before is not made";
    EXPECT_EQ(load.contents.records[0].Key, QStringLiteral("a"));
    EXPECT_EQ(load.contents.records[0].Item, Variant(int16_t(1)));
    // The switches and the growth step read as Empty past the end of the stream.
    EXPECT_EQ(load.contents.granularity, 0);
    EXPECT_FALSE(load.contents.sorted);
    EXPECT_FALSE(load.contents.unique);
}

TEST(BagStream, ACountTheStreamCannotHoldMakesNoRecords) {
    // The count words -1 and 0x7FFF, low first, make 0x7FFFFFFF.
    const BagStreamLoad load = readBagStream(words({-1, -1, 3, 4, -1, 0x7FFF, 3, 4, 16, 0}));
    ASSERT_TRUE(load.usable);
    EXPECT_EQ(load.count, 0x7FFFFFFF);
    EXPECT_TRUE(load.contents.records.empty());
    EXPECT_EQ(load.contents.granularity, 16);
    EXPECT_FALSE(load.contents.sorted);
}

TEST(BagStream, KeysThatAreNoArrayStopTheLoad) {
    const BagStreamLoad load =
        readBagStream(words({-1, -1, 3, 4, 1, 0, 2, 2, 5, 2, 2, 5, 2, 2, 5, 3, 4, 8, 0}));
    ASSERT_TRUE(load.usable);
    EXPECT_EQ(load.count, 1);
    EXPECT_TRUE(load.contents.records.empty());
    EXPECT_EQ(load.contents.granularity, 16);
}

TEST(BagStream, AForgedCountMakesRoomOnlyForTheRecordsTheStreamNames) {
    // A count of a million in a stream long enough to pass for it, but with two names only.
    constexpr int32_t kClaimed = 1000000;
    // 1000000 splits into a low word of 16960 (1000000 & 0xFFFF) and a high word of 15.
    WordBuffer stream = words({-1, -1, 3, 4, kClaimed & 0xFFFF, kClaimed >> 16});
    for (int i = 0; i < 2; ++i) {
        // A String array with bounds 1..2 holding "a" and "b", written twice: once as the keys and
        // once as the names.
        for (int w : {8200, 4, 2, 0, 1, 0, 2, 0, 1, 0, int('a'), 1, 0, int('b')})
            stream.push_back(int16_t(w));
    }
    // Zero padding to 2,000,016 words makes the stream long enough for the claimed count.
    stream.resize(2 * size_t(kClaimed) + 16, 0);
    const BagStreamLoad load = readBagStream(stream);
    ASSERT_TRUE(load.usable);
    EXPECT_EQ(load.count, kClaimed);
    ASSERT_EQ(load.contents.records.size(), 2u);
    // Room is made only for the two records named in the stream, not for the million claimed.
    EXPECT_LE(load.contents.records.capacity(), 2u);
    EXPECT_EQ(load.contents.records[1].Key, QStringLiteral("b"));
}

// Files.

TEST(StreamFile, MissingFileReadsAsEmpty) {
    QTemporaryDir dir;
    EXPECT_TRUE(VXReadPropertyBagFromDisk(dir.filePath(QStringLiteral("none.dat"))).isEmpty());
    EXPECT_FALSE(readWordsFromDisk(dir.filePath(QStringLiteral("none.dat"))).has_value());
    // A folder path gives Empty as well, like a missing file.
    EXPECT_TRUE(VXReadPropertyBagFromDisk(dir.path()).isEmpty()); // a folder is no file
}

TEST(StreamFile, FiveBytesLoadAsThreeWords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("five.dat"));
    writeFile(path, QByteArray::fromHex("0102030405"));
    // The odd fifth byte fills the low half of the last word, and the high half is zero.
    EXPECT_EQ(readWordsFromDisk(path), std::optional<WordBuffer>(words({0x0201, 0x0403, 0x0005})));
}

TEST(StreamFile, SavedWordsAreLittleEndianWithNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.dat"));
    ASSERT_TRUE(writeWordsToDisk(path, words({0x0102, -1, 0})));
    // Each word is written low byte first, with no header or length in front.
    EXPECT_EQ(fileBytes(path), QByteArray::fromHex("0201ffff0000"));
}

TEST(StreamFile, ValueThatIsNoIntegerArrayWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PropBag.dat"));
    writeFile(path, QByteArray("old"));
    VXWritePropertyBagToDisk(path, Variant(int32_t(1)));
    VXWritePropertyBagToDisk(path, array(VarType::Long, 0, {Variant(int32_t(1))}));
    // Only an Integer array is written; the Long scalar and the Long array both leave the old
    // bytes untouched.
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
}

TEST(StreamFile, FailedWriteLeavesWhatWasThere) {
    QTemporaryDir dir;
    // A folder stands where the file is to go: the rename into place fails and the folder stays.
    const QString path = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(writeWordsToDisk(path, words({1, 2, 3})));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0); // no temporary file left behind
    // A path whose folders do not exist also fails.
    EXPECT_FALSE(writeWordsToDisk(dir.filePath(QStringLiteral("no/such/folder/x.dat")), words({1})));
}

// The bag's writer holds the lock every writer of the file takes, and removes what a killed writer
// left only once it has it, so that it never takes the temporary file of a program writing now.
TEST(StreamFile, TheFileIsWrittenUnderItsLockOnceWhatKilledWritersLeftIsGone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PropBag.dat"));
    // A leftover temporary name of the kind a killed writer of PropBag.dat leaves next to it.
    const QString left = dir.filePath(QStringLiteral(".PropBag.dat.vbide-12345678.tmp"));
    writeFile(left, QByteArray("another writer's"));
    auto other = std::make_unique<vb::FileLock>(path + QStringLiteral(".lock"));
    // Another holder takes the file's .lock path first, so the writer thread has to wait.
    ASSERT_TRUE(other->Take(0));
    bool written = false;
    // written is a plain bool; it is read only after join, which orders the thread's store before
    // that read.
    std::thread writer([&] { written = writeWordsToDisk(path, words({1})); });
    // Gives the writer time to reach the lock. The checks that follow rely on it still waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(QFileInfo::exists(left)) << "removed while another program held the lock";
    EXPECT_FALSE(QFileInfo::exists(path));
    // Destroying the lock releases it and lets the writer go on.
    other.reset();
    writer.join();
    EXPECT_TRUE(written);
    // The single word 1 is written as the bytes 01 00.
    EXPECT_EQ(fileBytes(path), QByteArray::fromHex("0100"));
    EXPECT_FALSE(QFileInfo::exists(left));
}

TEST(StreamFile, BagSurvivesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PropBag.dat"));
    BagContents bag;
    bag.records = {{Variant(QStringLiteral("Vexlane")), QStringLiteral("Caption"), QString()}};
    VXWritePropertyBagToDisk(path, integerArrayFromWords(writeBagStream(bag)));
    // Goes through the whole path: bag stream, Integer array, file, Integer array, and words
    // again.
    const std::optional<WordBuffer> back = wordsFromIntegerArray(VXReadPropertyBagFromDisk(path));
    ASSERT_TRUE(back);
    const BagStreamLoad load = readBagStream(*back);
    ASSERT_EQ(load.contents.records.size(), 1u);
    EXPECT_EQ(load.contents.records[0].Item, Variant(QStringLiteral("Vexlane")));
}

// Memory.

constexpr size_t kFourMegabytes = size_t(1) << 22;

WordBuffer bigWords() {
    // 2M words make a 4 MiB file. Each word i is i * 7 cut to 16 bits, so neighbouring words
    // differ and any misplaced word would show.
    WordBuffer words(kFourMegabytes / 2);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = int16_t(i * 7);
    return words;
}

TEST(StreamMemory, TheFileRoutinesHoldAFileOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.dat"));
    const WordBuffer words = bigWords();
    const Variant array = integerArrayFromWords(words);
    ASSERT_TRUE(writeWordsToDisk(path, words));
    // Allowance for everything apart from the file's own bytes.
    constexpr size_t kSlack = 64 * 1024;
    struct Case {
        const char* routine;
        std::function<void()> call;
        size_t most;
    } cases[] = {
        {"readWordsFromDisk",
         [&] {
             const std::optional<WordBuffer> read = readWordsFromDisk(path);
             EXPECT_TRUE(read && *read == words);
         },
         kFourMegabytes + kSlack},
        {"VXReadPropertyBagFromDisk", [&] { EXPECT_EQ(VXReadPropertyBagFromDisk(path), array); },
         kFourMegabytes + kSlack},
        {"writeWordsToDisk", [&] { EXPECT_TRUE(writeWordsToDisk(path, words)); }, kSlack},
        {"VXWritePropertyBagToDisk", [&] { VXWritePropertyBagToDisk(path, array); }, kSlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        size_t peak = 0;
        {
            // A Limit of SIZE_MAX caps nothing; it is used here only to reset and read the peak.
            const allocation::Limit unlimited(SIZE_MAX);
            c.call();
            peak = unlimited.peakAbove();
        }
        // Readers may hold the file once plus the slack, and writers only the slack, so no copy of
        // the words is made while writing.
        EXPECT_LE(peak, c.most);
        // After each case the file still holds the same words, so each write case rewrote
        // identical content.
        EXPECT_EQ(readWordsFromDisk(path), std::optional(words));
    }
}

TEST(StreamMemory, MemoryRunningOutGivesTheDocumentedResults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.dat"));
    const WordBuffer words = bigWords();
    const Variant array = integerArrayFromWords(words);
    ASSERT_TRUE(writeWordsToDisk(path, words));
    // Every single allocation above 1 MiB now fails, so no routine can hold the 4 MiB file in one
    // block.
    const allocation::Limit limit(kFourMegabytes / 4);
    // Each reader reports running out differently: an empty buffer rather than nullopt, an Integer
    // array with no bounds, and nullopt when converting.
    EXPECT_EQ(readWordsFromDisk(path), std::optional(WordBuffer{}));
    EXPECT_EQ(VXReadPropertyBagFromDisk(path), Variant(VariantArray{VarType::Integer, {}, {}}));
    EXPECT_FALSE(wordsFromIntegerArray(array).has_value());
    // Writing needs no copy of the words, so it still works.
    VXWritePropertyBagToDisk(path, array);
    EXPECT_TRUE(writeWordsToDisk(path, words));
}

TEST(StreamMemory, ABagWhoseRecordsCannotBeHeldKeepsWhatCameBefore) {
    constexpr int32_t kRecords = 20000;
    BagContents bag;
    bag.granularity = 64;
    for (int32_t i = 0; i < kRecords; ++i)
        bag.records.push_back({Variant(i), QString::number(i), QString()});
    const WordBuffer stream = writeBagStream(bag);
    // Room for the key and name arrays, whose elements are Variants, but not for the records.
    const allocation::Limit limit(kRecords * sizeof(Variant));
    const BagStreamLoad load = readBagStream(stream);
    EXPECT_TRUE(load.usable);
    EXPECT_EQ(load.count, kRecords);
    EXPECT_TRUE(load.contents.records.empty());
    // The growth step is the default 16, not the stream's 64, so the load stopped before it
    // reached the settings.
    EXPECT_EQ(load.contents.granularity, 16);
}

TEST(StreamTypes, ElementSizesOfThe32BitPlatform) {
    // These match the size words in the array headers above: String 4 (8200,4), Variant 16
    // (8204,16), Object 4 (8201,4), Byte 1 (8209,1), Boolean 2 (8203,2).
    EXPECT_EQ(arrayElementSize(VarType::String), 4);
    EXPECT_EQ(arrayElementSize(VarType::Variant), 16);
    EXPECT_EQ(arrayElementSize(VarType::Object), 4);
    EXPECT_EQ(arrayElementSize(VarType::Byte), 1);
    EXPECT_EQ(arrayElementSize(VarType::Boolean), 2);
    EXPECT_EQ(arrayElementSize(VarType::Currency), 8);
}

} // namespace
