/*
 * Tests modVexlane's sorting and comparing helpers. VX_ShellSortAny is run beside RawShellSort, a
 * byte-level shell sort that calls its comparer through a function pointer, on the same random
 * records. It must leave every record, equal keys included, in the same place. Further tests pin
 * its comparison count on sorted input, its handling of no records, records that own their values,
 * and comparers chosen by VXComparer value. The rest checks each comparer on its own type, the
 * mapping from type codes to comparers, the field types each comparer accepts at compile time,
 * VXUnsignedAdd's wraparound and the error number VXmodRaiseError raises.
 */
#include "addin/sort/modVexlane.h"

#include "platform/runtime/Object.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using modVexlane::VX_ShellSortAny;
using modVexlane::VXComparer;
using vb::CompareMethod;

namespace {

// Id records the starting position, so equal keys show how they moved.
struct Rec {
    int32_t Key = 0;
    int32_t Id = 0;
};

// The Part's sort as it stands, on raw bytes: record addresses, a one-record buffer, field addresses by
// unsigned add, the comparer called through its address with the address of the compare mode.
using RawComparer = int32_t (*)(const void* first, const void* Second, const int32_t* DoCompare,
                                int32_t Unused2);

// Reads four bytes at each field address as an int32_t; the compare mode and the last argument are
// ignored.
int32_t RawCompareLong(const void* first, const void* Second, const int32_t*, int32_t) {
    int32_t a = 0;
    int32_t b = 0;
    std::memcpy(&a, first, 4);
    std::memcpy(&b, Second, 4);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void RawShellSort(unsigned char* arrPtr, int32_t numEls, int32_t ElSize, RawComparer compProc,
                  int32_t nOffset, int32_t DoCompare, int32_t Descending) {
    // The compare mode is handed on by address, as the comparer's signature takes it.
    const int32_t* mode = &DoCompare;
    std::vector<unsigned char> buffer(ElSize);
    // Gaps run 1, 4, 13, 40, 121, 364, 1093, each three times the last plus one. The loop stops at
    // the first gap above numEls, and the first pass divides that gap by 3 again. Worked: 13
    // records reach 40, so the passes use gaps 13, 4 and 1.
    int32_t gap = 0;
    do
        gap = gap * 3 + 1;
    while (!(gap > numEls));
    const auto field = [&](const unsigned char* record) { return record + nOffset; };
    // Descending is 0 or -1. With 0, a record moves only when the one a gap before is greater.
    // With -1, all bits set, the xor flips the test, so a record moves when the earlier one is
    // smaller or equal; this is why equal keys pass each other in descending order.
    const auto moves = [&](int32_t result) { return ((result > 0 ? -1 : 0) ^ Descending) != 0; };
    do {
        gap = gap / 3;
        const int32_t gapBytes = gap * ElSize;
        unsigned char* const end = arrPtr + (numEls - 1) * ElSize;
        // Each record from one gap in is compared once with the record a gap before it. A record
        // that stays costs that single comparison, which is all that sorted input costs in each
        // pass.
        for (unsigned char* v = arrPtr + gapBytes; v <= end; v += ElSize) {
            if (!moves(compProc(field(v - gapBytes), field(v), mode, 0)))
                continue;
            // The record is held in the buffer while larger ones shift up one gap at a time. The
            // comparison above already decided the first shift, so the loop copies before it
            // compares.
            std::memcpy(buffer.data(), v, ElSize);
            unsigned char* p = v;
            unsigned char* q = v - gapBytes;
            for (;;) {
                std::memcpy(p, q, ElSize);
                p = q;
                q = q - gapBytes;
                // Stops at the start of the array before reading in front of it.
                if (q < arrPtr)
                    break;
                if (!moves(compProc(field(q), field(buffer.data()), mode, 0)))
                    break;
            }
            // The held record lands in the last slot left open.
            std::memcpy(p, buffer.data(), ElSize);
        }
    } while (gap != 1);
    std::memset(buffer.data(), 0, ElSize);
}

// Keys are drawn from 0 to distinctKeys - 1 with a fixed seed, so each case is repeatable; Id is
// the index.
std::vector<Rec> RandomRecords(int32_t count, int32_t distinctKeys, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> key(0, distinctKeys - 1);
    std::vector<Rec> records(count);
    for (int32_t i = 0; i < count; ++i)
        records[i] = {key(random), i};
    return records;
}

struct Counting {
    // The count is held by pointer, so every copy of the comparer adds to the same counter that
    // the test reads.
    int* calls;
    int32_t operator()(int32_t first, int32_t Second, CompareMethod mode) const {
        ++*calls;
        return modVexlane::VX_CompareLong{}(first, Second, mode);
    }
};

// A plain vb::Object for the object comparer and for variants that hold an object.
class Obj : public vb::Object {
public:
    QString TypeName() const override { return QStringLiteral("Obj"); }
};

} // namespace

TEST(VX_ShellSortAny, GivesTheOrderOfThePartsAlgorithmEqualKeysIncluded) {
    struct Case {
        int32_t count;
        int32_t distinctKeys;
        bool descending;
    };
    // Counts 13 and 40 equal a gap, so the largest pass compares nothing; 14, 41 and 365 are one
    // above a gap, so that pass compares once. One distinct key makes all keys equal.
    const Case cases[] = {{1, 1, false},     {2, 1, false},      {2, 1, true},     {3, 1, true},
                          {5, 2, false},     {13, 3, true},      {14, 3, false},   {40, 5, true},
                          {41, 5, false},    {200, 7, true},     {200, 7, false},  {1000, 30, true},
                          {1000, 30, false}, {1000, 1000, true}, {365, 364, false}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << "count " << c.count << " keys " << c.distinctKeys
                                            << " descending " << c.descending << " seed " << seed);
            std::vector<Rec> typed = RandomRecords(c.count, c.distinctKeys, seed);
            std::vector<Rec> raw = typed;
            VX_ShellSortAny(typed.data(), c.count, &Rec::Key, modVexlane::VX_CompareLong{},
                            CompareMethod::Binary, c.descending);
            // Descending is passed as -1 and not 1: with 1, the xor in moves would be nonzero for
            // every result, and every record would move.
            RawShellSort(reinterpret_cast<unsigned char*>(raw.data()), c.count, sizeof(Rec), RawCompareLong,
                         0, 0, c.descending ? -1 : 0);
            for (int32_t i = 0; i < c.count; ++i) {
                // Ids are compared as well as keys, so the placing of equal keys must match too.
                ASSERT_EQ(typed[i].Id, raw[i].Id) << "at " << i;
                ASSERT_EQ(typed[i].Key, raw[i].Key) << "at " << i;
            }
        }
    }
}

TEST(VX_ShellSortAny, EqualKeysStayInAscendingAndPassEachOtherInDescending) {
    std::vector<Rec> ascending = {{1, 1}, {1, 2}, {1, 3}};
    VX_ShellSortAny(ascending.data(), 3, &Rec::Key, modVexlane::VX_CompareLong{}, CompareMethod::Binary,
                    false);
    EXPECT_EQ(ascending[0].Id, 1);
    EXPECT_EQ(ascending[1].Id, 2);
    EXPECT_EQ(ascending[2].Id, 3);

    std::vector<Rec> two = {{1, 1}, {1, 2}};
    // Worked: two equal keys give 0 from the comparer, and in descending order a 0 moves the
    // record, so the two swap.
    VX_ShellSortAny(two.data(), 2, &Rec::Key, modVexlane::VX_CompareLong{}, CompareMethod::Binary, true);
    EXPECT_EQ(two[0].Id, 2);
    EXPECT_EQ(two[1].Id, 1);

    // Within one insertion pass the later of two equal records always moves in front.
    std::vector<Rec> three = {{1, 1}, {1, 2}, {1, 3}};
    VX_ShellSortAny(three.data(), 3, &Rec::Key, modVexlane::VX_CompareLong{}, CompareMethod::Binary, true);
    EXPECT_EQ(three[0].Id, 3);
    EXPECT_EQ(three[1].Id, 2);
    EXPECT_EQ(three[2].Id, 1);
}

TEST(VX_ShellSortAny, SortedInputCostsOneComparisonPerRecordAndPass) {
    struct Case {
        int32_t count;
        int expected; // sum over the gaps <= count of (count - gap)
    };
    // Worked for 100: the gaps stop at 121, and the passes use gaps 40, 13, 4 and 1, costing 60 +
    // 87 + 96 + 99. For 1, the single pass with gap 1 has no record to compare.
    const Case cases[] = {{1, 0}, {2, 1}, {4, 3 + 0}, {13, 12 + 9}, {100, 99 + 96 + 87 + 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<int32_t> values(c.count);
        for (int32_t i = 0; i < c.count; ++i)
            values[i] = i;
        int calls = 0;
        VX_ShellSortAny(
            values.data(), c.count, [](const int32_t& v) -> const int32_t& { return v; }, Counting{&calls},
            CompareMethod::Binary, false);
        EXPECT_EQ(calls, c.expected);
        for (int32_t i = 0; i < c.count; ++i)
            EXPECT_EQ(values[i], i);
    }
}

TEST(VX_ShellSortAny, NoRecordsReturnAtOnce) {
    int calls = 0;
    // A null array with a count of zero or a negative count reaches no comparer call.
    int32_t* none = nullptr;
    VX_ShellSortAny(
        none, 0, [](const int32_t& v) -> const int32_t& { return v; }, Counting{&calls},
        CompareMethod::Binary, false);
    VX_ShellSortAny(
        none, -5, [](const int32_t& v) -> const int32_t& { return v; }, Counting{&calls},
        CompareMethod::Binary, true);
    EXPECT_EQ(calls, 0);
}

TEST(VX_ShellSortAny, MovesRecordsThatOwnTheirValues) {
    // A unique_ptr makes Row move-only, and each payload must still travel with its key after the
    // sort.
    struct Row {
        QString Key;
        std::unique_ptr<int> Payload;
    };
    std::vector<Row> rows;
    for (const char* key : {"d", "b", "a", "c"})
        rows.push_back({QString::fromLatin1(key), std::make_unique<int>(key[0])});
    VX_ShellSortAny(rows.data(), 4, &Row::Key, modVexlane::VX_CompareString{}, CompareMethod::Text, false);
    const char expected[] = {'a', 'b', 'c', 'd'};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].Key, QString(QChar(expected[i])));
        ASSERT_TRUE(rows[i].Payload);
        EXPECT_EQ(*rows[i].Payload, expected[i]);
    }
}

TEST(VX_ShellSortAny, ComparerByIdentity) {
    struct Row {
        QString Key;
        int32_t Id;
    };
    const std::vector<Row> original = {{"b", 1}, {"A", 2}, {"a", 3}, {"C", 4}};
    struct Case {
        VXComparer comparer;
        CompareMethod mode;
        bool descending;
        std::vector<int32_t> ids;
    };
    // Text ignores case, so A and a tie and keep their order when ascending, while Binary puts
    // capitals first. In descending order the tie reverses to 3, 2, after C and b.
    const Case cases[] = {
        {VXComparer::String, CompareMethod::Text, false, {2, 3, 1, 4}},
        {VXComparer::String, CompareMethod::Binary, false, {2, 4, 3, 1}},
        {VXComparer::String, CompareMethod::Text, true, {4, 1, 3, 2}},
        {VXComparer::None, CompareMethod::Text, false, {1, 2, 3, 4}},
        {VXComparer::Long, CompareMethod::Text, false, {1, 2, 3, 4}}, // takes no string: sorts nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.comparer));
        std::vector<Row> rows = original;
        VX_ShellSortAny(rows.data(), 4, &Row::Key, c.comparer, c.mode, c.descending);
        std::vector<int32_t> ids;
        for (const Row& row : rows)
            ids.push_back(row.Id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(VXGetAddressOfCompare, ChoosesByTypeCode) {
    struct Case {
        int32_t code;
        VXComparer comparer;
    };
    // Any code without a comparer of its own, including 10 among the listed ones, gives None.
    const Case cases[] = {{2, VXComparer::Integer},  {3, VXComparer::Long},     {4, VXComparer::Single},
                          {5, VXComparer::Double},   {6, VXComparer::Currency}, {7, VXComparer::Date},
                          {8, VXComparer::String},   {9, VXComparer::Object},   {11, VXComparer::Boolean},
                          {12, VXComparer::Variant}, {17, VXComparer::None},    {10, VXComparer::None},
                          {0, VXComparer::None},     {1, VXComparer::None},     {8192, VXComparer::None},
                          {20007, VXComparer::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(modVexlane::VXGetAddressOfCompare(c.code), c.comparer);
    }
}

// Each comparer takes its own field type and no other.
static_assert(modVexlane::VXComparerFor<modVexlane::VX_CompareInteger, int16_t>);
// A type the language would convert to is still refused, such as int16_t to int32_t, bool to
// int32_t or float to double.
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareInteger, int32_t>);
static_assert(modVexlane::VXComparerFor<modVexlane::VX_CompareLong, int32_t>);
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareLong, int16_t>);
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareLong, bool>);
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareDouble, float>);
static_assert(modVexlane::VXComparerFor<modVexlane::VX_CompareString, QString>);
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareString, vb::Variant>);
static_assert(modVexlane::VXComparerFor<modVexlane::VX_CompareObject, std::shared_ptr<Obj>>);
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareObject, int32_t>);
static_assert(modVexlane::VXComparerFor<modVexlane::VX_CompareBoolean, bool>);
static_assert(!modVexlane::VXComparerFor<modVexlane::VX_CompareBoolean, int16_t>);
static_assert(modVexlane::VXComparerFor<modVexlane::VX_CompareVariant, vb::Variant>);

TEST(Comparers, CompareTheirTypes) {
    const auto text = CompareMethod::Text;
    const auto binary = CompareMethod::Binary;
    EXPECT_EQ(modVexlane::VX_CompareInteger{}(int16_t(-3), int16_t(2), binary), -1);
    EXPECT_EQ(modVexlane::VX_CompareLong{}(7, 7, binary), 0);
    EXPECT_EQ(modVexlane::VX_CompareLong{}(8, 7, binary), 1);
    EXPECT_EQ(modVexlane::VX_CompareSingle{}(1.5f, 1.25f, binary), 1);
    // A NaN is neither less nor greater than 1.0, so the result is 0.
    EXPECT_EQ(modVexlane::VX_CompareDouble{}(std::nan(""), 1.0, binary), 0);
    EXPECT_EQ(modVexlane::VX_CompareCurrency{}(vb::CurrencyValue{-10000}, vb::CurrencyValue{5}, binary), -1);
    EXPECT_EQ(modVexlane::VX_CompareDate{}(vb::DateValue{2.5}, vb::DateValue{2.25}, binary), 1);
    EXPECT_EQ(modVexlane::VX_CompareString{}(QStringLiteral("abc"), QStringLiteral("ABC"), text), 0);
    EXPECT_NE(modVexlane::VX_CompareString{}(QStringLiteral("abc"), QStringLiteral("ABC"), binary), 0);
    // A null QString and an empty one compare equal.
    EXPECT_EQ(modVexlane::VX_CompareString{}(QString(), QStringLiteral(""), binary), 0);
    // Booleans as the platform stores them: True (-1) before False (0).
    EXPECT_EQ(modVexlane::VX_CompareBoolean{}(true, false, binary), -1);
    EXPECT_EQ(modVexlane::VX_CompareBoolean{}(false, true, binary), 1);
    // Variants by their text: 10 before 9.
    EXPECT_EQ(modVexlane::VX_CompareVariant{}(vb::Variant(int32_t(10)), vb::Variant(int32_t(9)), text), -1);
    // An empty Variant equals one that holds a null string, and Text ignores case.
    EXPECT_EQ(modVexlane::VX_CompareVariant{}(vb::Variant(), vb::Variant(QString()), text), 0);
    EXPECT_EQ(modVexlane::VX_CompareVariant{}(vb::Variant("Abc"), vb::Variant("aBC"), text), 0);
}

TEST(Comparers, ObjectsCompareByAddress) {
    auto first = std::make_shared<Obj>();
    auto second = std::make_shared<Obj>();
    auto same = first;
    const auto binary = CompareMethod::Binary;
    EXPECT_EQ(modVexlane::VX_CompareObject{}(first, same, binary), 0);
    // The order of two allocations is not fixed, so the expected sign is read from the addresses;
    // swapping the arguments must negate it.
    const int32_t expected = first.get() < second.get() ? -1 : 1;
    EXPECT_EQ(modVexlane::VX_CompareObject{}(first, second, binary), expected);
    EXPECT_EQ(modVexlane::VX_CompareObject{}(second, first, binary), -expected);

    // A variant holding an object compares by the decimal text of its address.
    const vb::Variant a{std::shared_ptr<vb::Object>(first)};
    const vb::Variant b{std::shared_ptr<vb::Object>(same)};
    EXPECT_EQ(modVexlane::VX_CompareVariant{}(a, b, binary), 0);
    // The compared text is QString::number of the address taken as an intptr_t.
    EXPECT_EQ(modVexlane::VXVariantCompareText(a),
              QString::number(reinterpret_cast<std::intptr_t>(first.get())));
}

TEST(VX_ShellSortAny, BooleanFieldPutsTrueFirst) {
    struct Row {
        bool Flag;
        int32_t Id;
    };
    std::vector<Row> rows = {{false, 1}, {true, 2}, {false, 3}, {true, 4}};
    // Although the sort is ascending, the true rows come first, because the comparer puts True
    // before False.
    VX_ShellSortAny(rows.data(), 4, &Row::Flag, VXComparer::Boolean, CompareMethod::Binary, false);
    EXPECT_TRUE(rows[0].Flag);
    EXPECT_TRUE(rows[1].Flag);
    EXPECT_FALSE(rows[2].Flag);
    EXPECT_FALSE(rows[3].Flag);
}

TEST(VXUnsignedAdd, WrapsAroundWithoutOverflow) {
    // As unsigned values, 0x7FFFFFF0 + 0x20 is 0x80000010, which reads back as a negative int32_t;
    // a signed add of these would overflow.
    EXPECT_EQ(modVexlane::VXUnsignedAdd(0x7FFFFFF0, 0x20), static_cast<int32_t>(0x80000010u));
    // 0xFFFFFFFF + 1 wraps to 0.
    EXPECT_EQ(modVexlane::VXUnsignedAdd(-1, 1), 0);
    EXPECT_EQ(modVexlane::VXUnsignedAdd(100, 28), 128);
}

TEST(VXmodRaiseError, AlwaysRaisesFromTheObjectErrorBase) {
    try {
        modVexlane::VXmodRaiseError(28500, QStringLiteral("ArgDataType"),
                                    QStringLiteral("There is no item with the vKeyIndex specified."));
        FAIL() << "no error raised";
    } catch (const vb::Error& error) {
        // This is vb::ObjectErrorBase + 28500, the same rule that the second call checks using the
        // constant.
        EXPECT_EQ(error.number(), -2147193004);
        EXPECT_EQ(error.source(), QStringLiteral("ArgDataType"));
        EXPECT_EQ(error.description(), QStringLiteral("There is no item with the vKeyIndex specified."));
    }
    try {
        // With no description given, the error carries an empty one.
        modVexlane::VXmodRaiseError(28502, QStringLiteral("X"));
        FAIL() << "no error raised";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::ObjectErrorBase + 28502);
        EXPECT_TRUE(error.description().isEmpty());
    }
}
