/*
 * Exercises VXCollectionEx, a keyed collection whose records keep a hash code (field 1) and a
 * hash-table slot (field 2) next to each item. The helpers read those fields through
 * CopyItemValue. They also check that every key is still found at its own position with a matching
 * hash, and turn a raised vb::Error into a plain struct. Each test builds its own collection and
 * covers one area: the hash function, a fresh collection's defaults, slot probing, duplicates,
 * growth, placement, removal, sorting, copying, error sources or enumeration.
 */
#include "DEMOCODE/VXCollectionEx.h"

#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vxdemo::VXCollectionEx;

// Refusal codes such as -28500 come back as 16-bit Integers, so expectations for them use I, while
// positions come back as Longs and use L.
vb::Variant S(const QString& text) { return vb::Variant(text); }
vb::Variant L(int32_t n) { return vb::Variant(n); }
vb::Variant I(int16_t n) { return vb::Variant(n); }

// Field 2 of a record is its slot in the hash table; positions start at 1.
int32_t slotOf(const VXCollectionEx& c, int32_t position) { return c.CopyItemValue(position, 2).toLong(); }

QStringList keys(const VXCollectionEx& c) {
    QStringList out;
    for (int32_t i = 1; i <= c.Count(); ++i)
        out << c.Key(i);
    return out;
}

// Every record is where its slot says and every key is found at its position.
void expectTableInStep(VXCollectionEx& c) {
    for (int32_t i = 1; i <= c.Count(); ++i) {
        int32_t at = 0;
        // Exists looks the key up and writes the position it was found at into at.
        ASSERT_TRUE(c.Exists(S(c.Key(i)), at)) << c.Key(i).toStdString();
        EXPECT_EQ(at, i);
        // Sorting and removal move records, so the stored hash must still equal the one recomputed
        // from the key.
        EXPECT_EQ(c.CopyItemValue(i, 1).toLong(), VXCollectionEx::HashCodeCalc(c.Key(i)));
    }
}

// A call that raised nothing leaves number 0 and empty texts.
struct Raised {
    int32_t number = 0;
    QString source;
    QString description;
};

// Only vb::Error is caught; any other exception still fails the test.
Raised raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return {e.number(), e.source(), e.description()};
    }
    return {};
}

TEST(VXCollectionEx, HashCodes) {
    struct Case {
        QString key;
        int32_t hash;
    } cases[] = {
        {QStringLiteral("abc"), 751},
        {QStringLiteral("ABC"), 527},
        {QStringLiteral("a"), 114},
        {QString(QChar(0xFFFF)), 16},                  // -1 + 17
        {QString(QChar(0x7FF0)), 0x3FFF8001},          // 0x7FF0 + 17 wraps to -32767
        {QString(QChar(0x7FF0)) + QChar(0x8000), 0x3FFE8002 /* 2 × 0x3FFF8001 - 32768, masked */},
        {QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(VXCollectionEx::HashCodeCalc(c.key), c.hash);
    }
    // Two keys that differ only in their 129th code unit hash alike by default. Passing 256 as the
    // second argument takes that unit into account, so the hashes differ.
    const QString head(128, QLatin1Char('x'));
    EXPECT_EQ(VXCollectionEx::HashCodeCalc(head + QStringLiteral("1")),
              VXCollectionEx::HashCodeCalc(head + QStringLiteral("2")));
    EXPECT_NE(VXCollectionEx::HashCodeCalc(head + QStringLiteral("1"), 256),
              VXCollectionEx::HashCodeCalc(head + QStringLiteral("2"), 256));
}

TEST(VXCollectionEx, NewCollection) {
    VXCollectionEx c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(c.Sorted());
    EXPECT_TRUE(c.Unique());
    EXPECT_EQ(c.Compare(), 0);
    EXPECT_EQ(c.Granularity(), 128);
    EXPECT_EQ(c.Capacity(), 128);
    // The table has 2 × capacity + 1 slots: 2 × 128 + 1 = 257.
    EXPECT_EQ(c.HashTableSize(), 257);
    int32_t at = 0;
    EXPECT_FALSE(c.Exists(S("x"), at));
    // A miss still reports where the key would go, here position 1 of an empty collection.
    EXPECT_EQ(at, 1);
    EXPECT_EQ(c.ClassName(), QStringLiteral("VexlaneDemoProject.VXCollectionEx"));
}

TEST(VXCollectionEx, SlotPlacementAndRepairAfterRemoval) {
    VXCollectionEx c;
    // Unsorted, so positions follow the order of the Add calls.
    c.Sorted(false);
    // 751, 1008 and 752 start their probes at slots 238, 238 and 239 of 257.
    const QString abc = QStringLiteral("abc"), second(QChar(1008 - 17)), third(QChar(752 - 17));
    c.Add(L(1), abc);
    c.Add(L(2), second);
    c.Add(L(3), third);
    EXPECT_EQ(slotOf(c, 1), 238);
    // The second key collides with "abc" and takes the next slot, which pushes the third from its
    // own start 239 on to 240.
    EXPECT_EQ(slotOf(c, 2), 239);
    EXPECT_EQ(slotOf(c, 3), 240);
    EXPECT_EQ(c.Remove(S(abc)), L(1));
    EXPECT_EQ(keys(c), (QStringList{second, third}));
    // Removing "abc" frees slot 238, and the collided records move back towards their start slots
    // instead of leaving a gap inside their probe chain.
    EXPECT_EQ(slotOf(c, 1), 238);
    EXPECT_EQ(slotOf(c, 2), 239);
    expectTableInStep(c);
}

TEST(VXCollectionEx, DuplicatesWhateverUniqueSays) {
    VXCollectionEx c;
    EXPECT_EQ(c.Add(L(1), QStringLiteral("abc")), L(1));
    // A second "abc" is refused with the code -28501 instead of a position.
    EXPECT_EQ(c.Add(L(2), QStringLiteral("abc")), I(-28501));
    c.Unique(false);
    // Unique(false) still does not let an equal key in.
    EXPECT_EQ(c.Add(L(2), QStringLiteral("abc")), I(-28501));
    // The last argument makes Add raise instead of returning the code.
    const Raised e = raised([&] { c.Add(L(2), QStringLiteral("abc"), {}, {}, 0, true); });
    EXPECT_EQ(e.number, -2147193003);
    EXPECT_EQ(e.description, QStringLiteral("There is already an item with this vKeyIndex.Key = abc"));

    // Keys compare by code unit, so "ABC" is a separate key that sorts before "abc" and takes
    // position 1.
    EXPECT_EQ(c.Add(L(3), QStringLiteral("ABC")), L(1));
    EXPECT_EQ(c.Item(S("abc")), L(1));
    EXPECT_EQ(c.Item(S("ABC")), L(3));

    const QString b25(25, QLatin1Char('b')), b24(24, QLatin1Char('b'));
    // At 26 code units, keys differing only in the case of their first letter count as one key,
    // while at 25 code units both are taken.
    EXPECT_EQ(c.Add(L(4), QStringLiteral("A") + b25).toLong(), 2); // after "ABC" by code unit
    EXPECT_EQ(c.Add(L(5), QStringLiteral("a") + b25), I(-28501));
    EXPECT_GT(c.Add(L(6), QStringLiteral("A") + b24).toLong(), 0);
    EXPECT_GT(c.Add(L(7), QStringLiteral("a") + b24).toLong(), 0);

    const QString head(128, QLatin1Char('q'));
    // These keys hash alike (see HashCodes), so they share a probe chain and are told apart only
    // by comparing keys.
    c.Add(L(8), head + QStringLiteral("1"));
    c.Add(L(9), head + QStringLiteral("2"));
    EXPECT_EQ(c.Item(S(head + QStringLiteral("1"))), L(8));
    EXPECT_EQ(c.Item(S(head + QStringLiteral("2"))), L(9));
    expectTableInStep(c);
}

TEST(VXCollectionEx, GrowsByTheStep) {
    VXCollectionEx c;
    // The 129th Add overflows the first 128 places, so capacity grows by the step to 256 and the
    // table to 2 × 256 + 1 = 513.
    for (int32_t i = 1; i <= 129; ++i)
        c.Add(L(i), QStringLiteral("key%1").arg(i));
    EXPECT_EQ(c.Capacity(), 256);
    EXPECT_EQ(c.HashTableSize(), 513);
    expectTableInStep(c);
    // A step of 5 is refused and 128 stays, yet the call still resizes capacity to count plus
    // step, 257, and rebuilds the table at 2 × 257 + 1.
    c.Granularity(5);
    EXPECT_EQ(c.Granularity(), 128);
    EXPECT_EQ(c.Capacity(), 129 + 128);
    EXPECT_EQ(c.HashTableSize(), 2 * (129 + 128) + 1);
    expectTableInStep(c);
}

TEST(VXCollectionEx, GeneratedKeys) {
    VXCollectionEx c;
    // A sorted collection will not generate a key for an Add without one and returns -28500.
    EXPECT_EQ(c.Add(L(1)), I(-28500));
    const Raised e = raised([&] { c.Add(L(1), QString(), {}, {}, 0, true); });
    EXPECT_EQ(e.number, -2147193002);
    EXPECT_EQ(e.description, QStringLiteral("Unknown errorKey = "));
    // Unsorted, an Add without a key gets a generated key that is unique and can be found like any
    // other.
    c.Sorted(false);
    EXPECT_EQ(c.Add(L(1)), L(1));
    EXPECT_EQ(c.Add(L(2), QString()), L(2));
    EXPECT_FALSE(c.Key(1).isEmpty());
    EXPECT_NE(c.Key(1), c.Key(2));
    EXPECT_TRUE(c.Exists(S(c.Key(2))));
    EXPECT_EQ(c.Item(S(c.Key(2))), L(2));
}

// Before and after take either a position or a key. A position out of range is refused with
// -28500, and a missing key or a value of another type, such as a Double, with -28503.
TEST(VXCollectionEx, UnsortedPlacementAndRefusals) {
    struct Case {
        const char* what;
        std::optional<vb::Variant> before, after;
        vb::Variant result;
    } cases[] = {
        {"after the count appends", {}, L(3), L(4)},
        {"after 0 goes first", {}, L(0), L(1)},
        {"after a key", {}, S("k1"), L(2)},
        {"before a key", S("k2"), {}, L(2)},
        {"before 0", L(0), {}, I(-28500)},
        {"before past the end", L(5), {}, I(-28500)},
        {"before a missing key", S("zz"), {}, I(-28503)},
        {"before a Double", vb::Variant(1.0), {}, I(-28503)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VXCollectionEx coll;
        coll.Sorted(false);
        for (int32_t i = 1; i <= 3; ++i)
            coll.Add(L(i), QStringLiteral("k%1").arg(i));
        EXPECT_EQ(coll.Add(L(9), QStringLiteral("new"), c.before, c.after), c.result);
        // Only a positive result is a position that can be read back.
        if (c.result.toLong() > 0) {
            EXPECT_EQ(coll.Item(c.result), L(9));
        }
        expectTableInStep(coll);
    }
}

TEST(VXCollectionEx, RemovalKeepsEveryOtherKey) {
    // Each of the 40 positions is removed in turn from a fresh collection; the leading letters of
    // the keys cycle through seven characters.
    for (int32_t removed = 1; removed <= 40; ++removed) {
        SCOPED_TRACE(removed);
        VXCollectionEx c;
        c.Sorted(false);
        for (int32_t i = 1; i <= 40; ++i)
            c.Add(L(i), QString(QChar(u'A' + i % 7)) + QString::number(i));
        EXPECT_EQ(c.Remove(L(removed)), L(removed));
        for (int32_t i = 1; i < 40; ++i)
            EXPECT_EQ(c.Item(L(i)), L(i < removed ? i : i + 1));
        expectTableInStep(c);
    }
    VXCollectionEx c;
    c.Add(L(1), QStringLiteral("a"));
    // Out-of-range positions and unknown keys return Integer 0 and leave the collection as it was,
    // unless the second argument asks for an error.
    EXPECT_EQ(c.Remove(L(0)), I(0));
    EXPECT_EQ(c.Remove(L(2)), I(0));
    EXPECT_EQ(c.Remove(S("b")), I(0));
    const Raised e = raised([&] { c.Remove(L(2), true); });
    EXPECT_EQ(e.number, -2147193004);
    EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.VXCollectionEx::Remove"));
    EXPECT_EQ(e.description, QStringLiteral("There is no item with the vKeyIndex specified.Key = 2"));
    EXPECT_EQ(c.Count(), 1);
}

TEST(VXCollectionEx, SortingByAFieldKeepsTheTable) {
    VXCollectionEx c;
    const int32_t numbers[] = {5, 3, 9, 1};
    // In a sorted collection k0 to k3 arrive in key order, so record i sits at position i + 1 when
    // ItemLong sets its number.
    for (int32_t i = 0; i < 4; ++i) {
        c.Add(L(i), QStringLiteral("k%1").arg(i));
        c.ItemLong(L(i + 1), numbers[i]);
    }
    c.SortBy(QStringLiteral("ItemLong"), true);
    // Ascending by ItemLong: the numbers 1, 3, 5 and 9 belong to k3, k1, k0 and k2.
    EXPECT_EQ(keys(c), (QStringList{"k3", "k1", "k0", "k2"}));
    expectTableInStep(c);
    // The next Add puts the records back in key order, and k11 falls between k1 and k2 at position
    // 3.
    EXPECT_EQ(c.Add(L(4), QStringLiteral("k11")), L(3));
    EXPECT_EQ(keys(c), (QStringList{"k0", "k1", "k11", "k2", "k3"}));
    expectTableInStep(c);
    c.SortBy(QStringLiteral("HashCode"), true);
    for (int32_t i = 2; i <= c.Count(); ++i)
        EXPECT_LE(c.CopyItemValue(i - 1, 1).toLong(), c.CopyItemValue(i, 1).toLong());
    c.Descending(true);
    // Field names match regardless of case, and Descending reverses the order of field 2.
    c.SortBy(QStringLiteral("hashindex"), true);
    for (int32_t i = 2; i <= c.Count(); ++i)
        EXPECT_GE(c.CopyItemValue(i - 1, 2).toLong(), c.CopyItemValue(i, 2).toLong());
    expectTableInStep(c);
    EXPECT_TRUE(c.SortBy(QStringLiteral("other")));
    EXPECT_FALSE(c.Sort());
}

TEST(VXCollectionEx, CopyFromALargerCollection) {
    auto original = std::make_shared<VXCollectionEx>();
    original->Sorted(false);
    for (int32_t i = 200; i >= 1; --i)
        original->Add(L(i), QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')));
    VXCollectionEx copy;
    // CopyFrom takes a shared pointer to the source.
    copy.CopyFrom(original);
    EXPECT_EQ(copy.Count(), 200);
    // The copy is sized to exactly 200 records, not to a multiple of the 128 step.
    EXPECT_EQ(copy.Capacity(), 200);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_EQ(copy.Key(1), QStringLiteral("k001"));
    EXPECT_EQ(copy.Item(S("k150")), L(150));
    expectTableInStep(copy);
}

TEST(VXCollectionEx, AccessorSources) {
    VXCollectionEx c;
    c.Add(L(1), QStringLiteral("a"));
    struct Case {
        std::function<void()> call;
        const char* source;
        const char* description;
    } cases[] = {
        {[&] { c.Item(S("b")); }, "::Item", "KeyIndex = b"},
        {[&] { c.ItemLong(L(2), 1); }, "::ItemLong", "KeyIndex = 2"},
        {[&] { c.ItemString(L(0)); }, "::Itemstring", "KeyIndex = 0"},
        {[&] { c.Key(2); }, "::Key", "Index = 2"},
    };
    for (const Case& k : cases) {
        const Raised e = raised(k.call);
        EXPECT_EQ(e.number, -2147193004);
        // Each accessor puts its own name into the source and appends the missing key or index to
        // a fixed description.
        EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.VXCollectionEx") + k.source);
        EXPECT_EQ(e.description, QStringLiteral("There is no item with the vKeyIndex specified.") + k.description);
    }
    QString text;
    // ItemStringFn reports a missing key by returning false instead of raising.
    EXPECT_FALSE(c.ItemStringFn(S("b"), text));
    EXPECT_TRUE(c.ItemStringFn(S("a"), text));
}

TEST(VXCollectionEx, EnumerationYieldsEveryItemInPositionOrder) {
    VXCollectionEx c;
    c.Sorted(false);
    c.Add(S("x"), QStringLiteral("Key"));
    // The keys differ in case, so both records stay.
    c.Add(S("y"), QStringLiteral("KEY"));
    c.Add(S("z"));
    // Placed before position 1, "w" enumerates first.
    c.Add(S("w"), QStringLiteral("a"), L(1));
    QStringList seen;
    // The enumerator yields items, not keys, in position order.
    for (const vb::Variant& v : *c.NewEnum())
        seen << v.toString();
    EXPECT_EQ(seen, (QStringList{"w", "x", "y", "z"}));
}

} // namespace
