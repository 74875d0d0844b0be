/*
 * Exercises CollectionEx, a keyed collection that stores keys in lower case and looks them up
 * without regard to case. The tests cover its capacity settings, error numbers, Before/After
 * placement, sorting, removal and enumeration snapshots, and every position is 1-based. The
 * helpers read each key back by position and check that Index and an upper-cased Exists still find
 * it. A test can therefore call them after growth, resizing or removal to show that lookup still
 * agrees with order.
 */
#include "DEMOCODE/CollectionEx.h"

#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vxdemo::CollectionEx;

vb::Variant S(const QString& text) { return vb::Variant(text); }
vb::Variant L(int32_t n) { return vb::Variant(n); }

// Returns the number of the vb::Error the call raises, or 0 when the call returns normally. Any
// raised error must carry the project's source name, and exceptions of other types pass through.
int32_t errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.source(), QStringLiteral("VexlaneDemoProject"));
        return e.number();
    }
    return 0;
}

// Lists the keys by position 1..Count, so a comparison checks both the stored lower-case form and
// the order.
QStringList keys(const CollectionEx& c) {
    QStringList out;
    for (int32_t i = 1; i <= c.Count(); ++i)
        out << c.Key(i);
    return out;
}

// Checks both lookups for every entry: Index must give back the entry's own position, and Exists
// must find the key when it is upper-cased.
void expectEveryKeyFound(const CollectionEx& c) {
    for (int32_t i = 1; i <= c.Count(); ++i) {
        EXPECT_EQ(c.Index(c.Key(i)), i);
        EXPECT_TRUE(c.Exists(S(c.Key(i).toUpper())));
    }
}

// A default collection holds 1000 entries with 2001 slots, and the 1001st Add doubles these to
// 2000 and 4001. After SetMemory(10000) the slot count is 1.5 times the size plus one, so 15001.
// Growth then adds the initial size again, giving 20000 and 30001. SetMemory(5, 0, 3.0) still
// allocates 20, with 3 * 20 + 1 = 61 slots.
TEST(CollectionEx, CapacityAndSlots) {
    CollectionEx c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Sorted());
    EXPECT_EQ(c.Allocated(), 1000);
    EXPECT_EQ(c.SlotCount(), 2001);
    for (int32_t i = 1; i <= 1001; ++i)
        c.Add(L(i), QStringLiteral("k%1").arg(i));
    EXPECT_EQ(c.Allocated(), 2000);
    EXPECT_EQ(c.SlotCount(), 4001);
    expectEveryKeyFound(c);

    CollectionEx big;
    big.SetMemory(10000);
    EXPECT_EQ(big.Allocated(), 10000);
    EXPECT_EQ(big.SlotCount(), 15001);
    for (int32_t i = 1; i <= 10001; ++i)
        big.Add(L(i), QStringLiteral("k%1").arg(i));
    EXPECT_EQ(big.Allocated(), 20000);
    EXPECT_EQ(big.SlotCount(), 30001);

    CollectionEx small;
    small.SetMemory(5, 0, 3.0f);
    EXPECT_EQ(small.Allocated(), 20);
    EXPECT_EQ(small.SlotCount(), 61);

    // A step other than the initial size: the 41st item grows the capacity by the step.
    CollectionEx stepped;
    stepped.SetMemory(40, 25);
    for (int32_t i = 1; i <= 41; ++i)
        stepped.Add(L(i), QStringLiteral("k%1").arg(i));
    EXPECT_EQ(stepped.Allocated(), 65);
    EXPECT_EQ(stepped.SlotCount(), 99); // 1.5 * 65 = 97.5, to even 98, made odd
    expectEveryKeyFound(stepped);
}

// SetMemory below the current count keeps room for all 50 items but adopts 30 as the step, so item
// 51 grows 50 to 80. A larger SetMemory with factor 2.0 then gives 500 and 2 * 500 + 1 slots, and
// every key must stay findable.
TEST(CollectionEx, SetMemoryKeepsEveryItem) {
    CollectionEx c;
    for (int32_t i = 1; i <= 50; ++i)
        c.Add(L(i), QStringLiteral("k%1").arg(i));
    c.SetMemory(30);
    EXPECT_EQ(c.Allocated(), 50);
    EXPECT_EQ(c.Count(), 50);
    expectEveryKeyFound(c);
    c.Add(L(51), QStringLiteral("k51"));
    EXPECT_EQ(c.Allocated(), 80); // grown by the new step of 30
    c.SetMemory(500, 100, 2.0f);
    EXPECT_EQ(c.Allocated(), 500);
    EXPECT_EQ(c.SlotCount(), 1001);
    expectEveryKeyFound(c);
}

// Add stores "ABC" as "abc". A second Add of the same key raises 457 unless the last argument is
// true; then the existing entry's item is replaced in place and the count stays 1.
TEST(CollectionEx, KeysAreLowerCase) {
    CollectionEx c;
    c.Add(L(7), QStringLiteral("ABC"));
    EXPECT_TRUE(c.Exists(S("abc")));
    EXPECT_EQ(c.Index(QStringLiteral("Abc")), 1);
    EXPECT_EQ(c.Key(1), QStringLiteral("abc"));
    EXPECT_EQ(c.Item(S("aBc")), L(7));
    EXPECT_EQ(errorOf([&] { c.Add(L(8), QStringLiteral("abc")); }), 457);
    c.Add(L(8), QStringLiteral("abc"), std::nullopt, std::nullopt, true);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(L(1)), L(8));
}

// Every failing call must leave the keys a, b untouched. Error 5 marks a missing key or Before and
// After given together, and 9 a position out of range. The ignore flag on Remove turns both into a
// silent no-op.
TEST(CollectionEx, Errors) {
    CollectionEx c;
    c.Add(L(1), QStringLiteral("a"));
    c.Add(L(2), QStringLiteral("b"));
    struct Case {
        const char* what;
        std::function<void()> call;
        int32_t error;
    } cases[] = {
        {"item of a missing key", [&] { c.Item(S("x")); }, 5},
        {"item 0", [&] { c.Item(L(0)); }, 9},
        {"key past the end", [&] { c.Key(3); }, 9},
        {"remove a missing key", [&] { c.Remove(S("x")); }, 5},
        {"remove 3", [&] { c.Remove(vb::Variant(int16_t(3))); }, 9},
        {"remove a missing key, ignored", [&] { c.Remove(S("x"), true); }, 0},
        {"remove 0, ignored", [&] { c.Remove(L(0), true); }, 0},
        {"before and after", [&] { c.Add(L(3), QStringLiteral("c"), L(1), L(1)); }, 5},
        {"before a missing key", [&] { c.Add(L(3), QStringLiteral("c"), S("x")); }, 5},
        {"after 3", [&] { c.Add(L(3), QStringLiteral("c"), std::nullopt, L(3)); }, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(errorOf(k.call), k.error);
        EXPECT_EQ(keys(c), (QStringList{"a", "b"}));
    }
    EXPECT_EQ(c.Index(QStringLiteral("x")), -1);
    EXPECT_FALSE(c.Exists(S("x")));
    // A Double 2.0 is accepted as position 2, while 3 is past the two entries.
    EXPECT_TRUE(c.Exists(vb::Variant(2.0)));
    EXPECT_FALSE(c.Exists(L(3)));
}

// Both After and Before put the new entry in front of the one named. After position 3 puts x ahead
// of c, Before "B" matches b without regard to case, and After "a" makes z the first entry.
TEST(CollectionEx, BeforeAndAfterBothInsertAheadOfTheNamedEntry) {
    CollectionEx c;
    for (const char* k : {"a", "b", "c"})
        c.Add(S(k), QString::fromLatin1(k));
    c.Add(S("x"), QStringLiteral("x"), std::nullopt, L(3));
    EXPECT_EQ(keys(c), (QStringList{"a", "b", "x", "c"}));
    c.Add(S("y"), QStringLiteral("y"), S("B"));
    EXPECT_EQ(keys(c), (QStringList{"a", "y", "b", "x", "c"}));
    c.Add(S("z"), QStringLiteral("z"), std::nullopt, S("a"));
    EXPECT_EQ(keys(c), (QStringList{"z", "a", "y", "b", "x", "c"}));
    expectEveryKeyFound(c);
}

// Sorted(true) reorders the stored lower-case keys. While sorted, Before/After arguments are
// passed but entries still land in key order, so "b" goes between alpha and bravo. Item values
// keep their original case.
TEST(CollectionEx, SortedOrder) {
    CollectionEx c;
    for (const char* k : {"delta", "Alpha", "charlie", "Bravo"})
        c.Add(S(k), QString::fromLatin1(k));
    c.Sorted(true);
    EXPECT_TRUE(c.Sorted());
    EXPECT_EQ(keys(c), (QStringList{"alpha", "bravo", "charlie", "delta"}));
    expectEveryKeyFound(c);
    c.Add(S("Echo"), QStringLiteral("ECHO"), L(1));
    c.Add(S("b"), QStringLiteral("b"), std::nullopt, L(4));
    EXPECT_EQ(keys(c), (QStringList{"alpha", "b", "bravo", "charlie", "delta", "echo"}));
    EXPECT_EQ(c.Item(S("bravo")), S("Bravo"));
    // Once the collection is unsorted again, a new key is appended at position 7 rather than
    // placed by order.
    c.Sorted(false);
    c.Add(S("a"), QStringLiteral("a"));
    EXPECT_EQ(c.Key(7), QStringLiteral("a"));
    expectEveryKeyFound(c);
}

// Removes each of the 30 positions in turn, odd ones by number and even ones by the upper-cased
// key. SetMemory(20) makes the adds pass through a growth first. Items behind the removed one must
// each move up one position, and the removed key must no longer be found.
TEST(CollectionEx, RemovalKeepsEveryOtherKey) {
    for (int32_t removed = 1; removed <= 30; ++removed) {
        SCOPED_TRACE(removed);
        CollectionEx c;
        c.SetMemory(20);
        for (int32_t i = 1; i <= 30; ++i)
            c.Add(L(i), QString(QChar(u'a' + i % 5)) + QString::number(i));
        const QString key = c.Key(removed);
        if (removed % 2)
            c.Remove(L(removed));
        else
            c.Remove(S(key.toUpper()));
        EXPECT_EQ(c.Index(key), -1);
        for (int32_t i = 1; i < 30; ++i)
            EXPECT_EQ(c.Item(L(i)), L(i < removed ? i : i + 1));
        expectEveryKeyFound(c);
    }
}

// NewEnum hands back the same snapshot object until the contents change. A Remove of a missing key
// with ignore set keeps the snapshot, while removing an entry replaces it.
TEST(CollectionEx, EnumerationAndClear) {
    CollectionEx c;
    c.Add(S("x"), QStringLiteral("K"));
    c.Add(S("y"), QStringLiteral("k2"));
    auto snapshot = c.NewEnum();
    EXPECT_EQ(c.NewEnum(), snapshot);
    QStringList seen;
    for (const vb::Variant& v : *snapshot)
        seen << v.toString();
    EXPECT_EQ(seen, (QStringList{"x", "y"}));
    c.Remove(S("missing"), true);
    EXPECT_EQ(c.NewEnum(), snapshot);
    c.Remove(L(1));
    EXPECT_NE(c.NewEnum(), snapshot);
    c.SetMemory(40, 50, 2.5f);
    // Clear empties the collection but keeps the sizing from SetMemory: 40 allocated and 2.5 * 40
    // + 1 = 101 slots.
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Allocated(), 40);
    EXPECT_EQ(c.SlotCount(), 101);
    EXPECT_EQ(c.NewEnum()->Count(), 0);
}

} // namespace
