/*
 * Tests KeyListEX, a list of items under string keys. The list can be sorted or unsorted, unique
 * or not, compared as binary or text, and ascending or descending. The tests cover defaults,
 * growth and shrinking of capacity, and the negative codes Add and Remove return. They also cover
 * the error number, source and description raised when a call asks for raising. Further tests
 * cover placement with Before/After and index hints, sorting by other fields, key renames, the
 * enumeration snapshot and copying. Positions are 1-based.
 */
#include "DEMOCODE/KeyListEX.h"

#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vxdemo::KeyListEX;

vb::Variant S(const QString& text) { return vb::Variant(text); }
vb::Variant L(int32_t n) { return vb::Variant(n); }
// Builds an Int16 Variant, the type that a refused Add or a missed Remove is expected to return.
vb::Variant I(int16_t n) { return vb::Variant(n); }

QStringList keys(const KeyListEX& list) {
    QStringList out;
    for (int32_t i = 1; i <= list.Count(); ++i)
        out << list.Key(i);
    return out;
}

struct Raised {
    int32_t number = 0;
    QString source;
    QString description;
};

// Captures the number, source and description of a vb::Error. A call that does not raise yields
// number 0 and empty strings.
Raised raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return {e.number(), e.source(), e.description()};
    }
    return {};
}

// Items are numbered 1, 2, ... in the order the keys are given, so an item shows the order in
// which its key was added.
std::shared_ptr<KeyListEX> listOf(std::initializer_list<const char*> keyNames, bool sorted = true) {
    auto list = std::make_shared<KeyListEX>();
    list->Sorted(sorted);
    int32_t n = 0;
    for (const char* k : keyNames)
        list->Add(L(++n), QString::fromUtf8(k));
    return list;
}

// Reading from an empty list raises, with the index in the description, and ItemFn reports the
// same miss as false.
TEST(KeyListEX, NewListDefaults) {
    KeyListEX list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Sorted());
    EXPECT_TRUE(list.Unique());
    EXPECT_EQ(list.Compare(), 0);
    EXPECT_FALSE(list.Descending());
    EXPECT_EQ(list.Granularity(), 32);
    EXPECT_FALSE(list.Changed());
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(list.ClassName(), QStringLiteral("VexlaneDemoProject.KeyListEX"));
    const Raised e = raised([&] { list.Item(L(1)); });
    EXPECT_EQ(e.number, -2147193004);
    EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.KeyListEX::Item"));
    EXPECT_EQ(e.description, QStringLiteral("There is no item with the vKeyIndex specified.KeyIndex = 1"));
    vb::Variant v;
    EXPECT_FALSE(list.ItemFn(L(1), v));
}

// Add returns the new position, so "a" goes in front of "b" at 1. The third add grows capacity
// from 2 to 35, 33 more slots with the default granularity of 32.
TEST(KeyListEX, SortedAddsReturnTheirPositionsAndGrowByTheStep) {
    KeyListEX list;
    EXPECT_EQ(list.Add(L(2), QStringLiteral("b")), L(1));
    EXPECT_EQ(list.Add(L(1), QStringLiteral("a")), L(1));
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(list.Add(L(3), QStringLiteral("c")), L(3));
    EXPECT_EQ(list.Capacity(), 35);
    EXPECT_EQ(keys(list), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(list.Add(L(4), QStringLiteral("d"), std::nullopt, std::nullopt, 0, true), L(4)); // the item
}

// Capacity shrinks to the count only when more than 32 slots are free. At 36 of 68 the spare is 32
// and nothing changes, while at 35 it is 33 and capacity drops to 35. Likewise 3 of 35 keeps the
// capacity and 2 drops it; it never goes below 2.
TEST(KeyListEX, ShrinksOnlyWhenMoreThanTheStepIsSpare) {
    KeyListEX list;
    for (int32_t i = 1; i <= 40; ++i)
        list.Add(L(i), QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')));
    ASSERT_EQ(list.Capacity(), 68);
    struct Step {
        int32_t countAfter;
        int32_t capacity;
    } steps[] = {{36, 68}, {35, 35}, {3, 35}, {2, 2}, {1, 2}, {0, 2}};
    for (const Step& s : steps) {
        while (list.Count() > s.countAfter)
            list.Remove(L(1));
        SCOPED_TRACE(s.countAfter);
        EXPECT_EQ(list.Capacity(), s.capacity);
    }
}

// Each refusal is checked twice: as a negative Int16 code from a plain Add, and as a raised error
// when the last argument is true. The codes map -28501 to -2147193003, -28500 to -2147193002 and
// -28503 to -2147193001. Neither form adds an entry or sets Changed.
TEST(KeyListEX, AddRefusalsInBothModes) {
    struct Case {
        const char* what;
        bool sorted;
        std::optional<QString> key;
        std::optional<vb::Variant> before, after;
        int16_t code;
        int32_t raisedNumber;
        const char* description;
    } cases[] = {
        {"duplicate", true, QStringLiteral("a"), {}, {}, -28501, -2147193003,
         "There is already an item with this vKeyIndex.Key = a"},
        {"no key, sorted", true, std::nullopt, {}, {}, -28500, -2147193002, "Unknown error" "Key = "},
        {"before 0", false, QStringLiteral("n"), L(0), {}, -28500, -2147193002, "Unknown error" "Key = n"},
        {"before past the end", false, QStringLiteral("n"), L(5), {}, -28500, -2147193002, "Unknown errorKey = n"},
        {"before a missing key", false, QStringLiteral("n"), S("missing"), {}, -28503, -2147193001,
         "Bad Before/After Value in call to AddKey = n"},
        {"before a Double", false, QStringLiteral("n"), vb::Variant(2.5), {}, -28503, -2147193001,
         "Bad Before/After Value in call to AddKey = n"},
        {"after a missing key", false, QStringLiteral("n"), {}, S("zz"), -28503, -2147193001,
         "Bad Before/After Value in call to AddKey = n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = listOf({"a", "b", "c"}, c.sorted);
        list->Changed(false);
        EXPECT_EQ(list->Add(L(9), c.key, c.before, c.after), I(c.code));
        const Raised e = raised([&] { list->Add(L(9), c.key, c.before, c.after, 0, true); });
        EXPECT_EQ(e.number, c.raisedNumber);
        EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.KeyListEX::Add"));
        EXPECT_EQ(e.description, QString::fromUtf8(c.description));
        EXPECT_EQ(list->Count(), 3);
        EXPECT_FALSE(list->Changed());
    }
}

// Remove by key returns 0 as an Int16 on a miss and the position as a Long on success. With the
// flag set, Remove returns the removed item and raises on a miss. A Double is not taken as a
// position, so Remove(1.0) removes nothing.
TEST(KeyListEX, RemoveResultsAndFailures) {
    auto list = listOf({"a", "b", "c", "d"});
    EXPECT_EQ(list->Remove(S("missing")), I(0));
    EXPECT_EQ(list->Remove(L(3)), L(3));
    EXPECT_EQ(list->Remove(I(1), true), L(1)); // the removed item
    EXPECT_EQ(keys(*list), (QStringList{"b", "d"}));
    const Raised e = raised([&] { list->Remove(L(7), true); });
    EXPECT_EQ(e.number, -2147193004);
    EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.KeyListEX::Remove"));
    EXPECT_EQ(e.description, QStringLiteral("There is no item with the vKeyIndex specified.Key = 7"));
    EXPECT_EQ(list->Remove(vb::Variant(1.0)), I(0));
}

// Only Long and Int16 values are positions; a Double, Single, Empty or Boolean index raises the
// missing-item error. Each method names itself in the error source.
TEST(KeyListEX, PositionsAreWholeNumbersOnly) {
    auto list = listOf({"a", "b", "c"});
    EXPECT_EQ(list->Item(L(2)), L(2));
    EXPECT_EQ(list->Item(I(2)), L(2));
    EXPECT_EQ(list->Item(S("c")), L(3));
    for (const vb::Variant& index : {vb::Variant(2.0), vb::Variant(2.0f), vb::Variant(), vb::Variant(true)}) {
        const Raised e = raised([&] { list->Item(index); });
        EXPECT_EQ(e.number, -2147193004);
    }
    const Raised e = raised([&] { list->ItemString(L(4), QStringLiteral("x")); });
    EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.KeyListEX::ItemString"));
    EXPECT_EQ(raised([&] { list->Key(4); }).description,
              QStringLiteral("There is no item with the vKeyIndex specified.Index = 4"));
    int32_t n = 0;
    EXPECT_TRUE(list->ItemLongFn(S("b"), n));
    EXPECT_FALSE(list->ItemLongFn(S("z"), n));
}

// Compare 0 is case-sensitive, so "ABC" is not found and, sorting first in binary order, goes to
// position 1. After Compare(1) and Sort, the same lookup matches. Compare(5) is rejected and the
// mode stays 1.
TEST(KeyListEX, CompareModes) {
    KeyListEX list;
    list.Add(L(1), QStringLiteral("abc"));
    EXPECT_FALSE(list.Exists(QStringLiteral("ABC")));
    EXPECT_EQ(list.Add(L(2), QStringLiteral("ABC")), L(1));
    list.Clear();
    list.Add(L(1), QStringLiteral("abc"));
    list.Compare(1);
    list.Sort();
    int32_t at = 0;
    EXPECT_TRUE(list.Exists(QStringLiteral("ABC"), at));
    EXPECT_EQ(at, 1);
    list.Compare(5);
    EXPECT_EQ(list.Compare(), 1);
}

// In a sorted list that allows repeats, each new "b" goes in front of the existing ones, so the
// lookup finds the newest, item 5.
TEST(KeyListEX, NonUniqueSortedListPutsARepeatInFront) {
    KeyListEX list;
    list.Unique(false);
    list.Add(L(1), QStringLiteral("a"));
    list.Add(L(2), QStringLiteral("b"));
    list.Add(L(3), QStringLiteral("c"));
    EXPECT_EQ(list.Add(L(4), QStringLiteral("b")), L(2));
    EXPECT_EQ(list.Add(L(5), QStringLiteral("b")), L(2));
    int32_t at = 0;
    EXPECT_TRUE(list.Exists(QStringLiteral("b"), at));
    EXPECT_EQ(at, 2);
    EXPECT_EQ(list.Item(S("b")), L(5));
}

// Starting from m, k, z: b1 before k lands at 2, a0 after position 0 at 1, and e before Count+1
// (6) at the end. k2 after k (at 4) lands at 5. With no key, index 2 places an empty key at 2, and
// with neither key nor index the entry goes to the end at 9.
TEST(KeyListEX, UnsortedPlacement) {
    auto list = listOf({"m", "k", "z"}, false);
    EXPECT_EQ(keys(*list), (QStringList{"m", "k", "z"}));
    EXPECT_EQ(list->Add(L(0), QStringLiteral("b1"), S("k")), L(2));
    EXPECT_EQ(list->Add(L(0), QStringLiteral("a0"), std::nullopt, L(0)), L(1));
    EXPECT_EQ(list->Add(L(0), QStringLiteral("e"), L(list->Count() + 1)), L(6));
    EXPECT_EQ(list->Add(L(0), QStringLiteral("k2"), std::nullopt, S("k")), L(5));
    EXPECT_EQ(list->Add(L(0), std::nullopt, std::nullopt, std::nullopt, 2), L(2));
    EXPECT_EQ(list->Add(L(0), std::nullopt), L(9));
    EXPECT_EQ(keys(*list), (QStringList{"a0", "", "m", "b1", "k", "k2", "z", "e", ""}));
}

// Five records with the sort field 2, 1, 2, 1, 2 under the keys a to e. Ascending, equal values keep
// their order; descending, the gapped passes reorder them as the record sort does.
TEST(KeyListEX, SortsByEachFieldInBothDirections) {
    struct Case {
        const char* field;
        bool descending;
        QStringList order;
    } cases[] = {
        {"ItemLong", false, {"b", "d", "a", "c", "e"}},  {"ItemLong", true, {"a", "c", "e", "d", "b"}},
        {"itemstring", false, {"b", "d", "a", "c", "e"}}, {"ITEMSTRING", true, {"a", "c", "e", "d", "b"}},
        {"Item", false, {"b", "d", "a", "c", "e"}},      {"item", true, {"a", "c", "e", "d", "b"}},
        {"Key", false, {"a", "b", "c", "d", "e"}},       {"KEY", true, {"e", "d", "c", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.field).arg(c.descending).toStdString());
        KeyListEX list;
        const int32_t values[] = {2, 1, 2, 1, 2};
        for (int32_t i = 0; i < 5; ++i) {
            const QString key(QChar(u'a' + i));
            list.Add(L(values[i]), key);
            // The same value is written through ItemLong and ItemString, so all three item fields
            // sort alike. SortBy returns false for each of these field names, whatever their case.
            list.ItemLong(S(key), values[i]);
            list.ItemString(S(key), QString::number(values[i]));
        }
        list.Descending(c.descending);
        EXPECT_FALSE(list.SortBy(QString::fromLatin1(c.field), true));
        EXPECT_EQ(keys(list), c.order);
    }
}

// After SortBy on ItemLong the order is b, c, a (10, 20, 30). A read by position keeps that order,
// but a lookup by key puts the list back in key order.
TEST(KeyListEX, AKeyLookupRestoresKeyOrder) {
    KeyListEX list;
    const int32_t numbers[] = {30, 10, 20};
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        list.Add(L(i), QString::fromLatin1(names[i]));
        list.ItemLong(L(i + 1), numbers[i]);
    }
    list.SortBy(QStringLiteral("ItemLong"), true);
    EXPECT_EQ(keys(list), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(list.ItemLong(L(1)), 10);
    EXPECT_TRUE(list.Exists(QStringLiteral("c")));
    EXPECT_EQ(keys(list), (QStringList{"a", "b", "c"}));

    // SortBy returns true for an unknown field and Sort returns false. The next Add then places
    // "bb" by key, at 3.
    EXPECT_TRUE(list.SortBy(QStringLiteral("nothing")));
    EXPECT_FALSE(list.Sort());
    EXPECT_EQ(list.Add(L(4), QStringLiteral("bb")), L(3)); // the lookup chose the key again
}

// A descending list is searched in that order, so "b" is found at 3, and "bb" goes in front of "b"
// at 3.
TEST(KeyListEX, DescendingOrderIsSearchedInThatOrder) {
    auto list = listOf({"b", "d", "a", "c"});
    list->Descending(true);
    list->Sort();
    EXPECT_EQ(keys(*list), (QStringList{"d", "c", "b", "a"}));
    int32_t at = 0;
    EXPECT_TRUE(list->Exists(QStringLiteral("b"), at));
    EXPECT_EQ(at, 3);
    EXPECT_EQ(list->Add(L(5), QStringLiteral("bb")), L(3));
    EXPECT_EQ(keys(*list), (QStringList{"d", "c", "bb", "b", "a"}));
}

// Renaming position 2 ("b") to a present key raises, even when the new key is its own "b".
// Renaming "a" to "z" moves the entry to the end, and it keeps its item 1.
TEST(KeyListEX, RenamingKeys) {
    auto list = listOf({"a", "b", "c"});
    for (const char* taken : {"c", "b"}) {
        const Raised e = raised([&] { list->Key(2, QString::fromLatin1(taken)); });
        EXPECT_EQ(e.number, -2147193003);
        EXPECT_EQ(e.source, QStringLiteral("VexlaneDemoProject.KeyListEX::Key"));
        EXPECT_EQ(e.description, QStringLiteral("There is already an item with this vKeyIndex.Key = ") + taken);
    }
    list->Key(1, QStringLiteral("z"));
    EXPECT_EQ(keys(*list), (QStringList{"b", "c", "z"}));
    EXPECT_EQ(list->Item(S("z")), L(1));

    // Ordered by another field, the position names the item it names when the call begins.
    list->ItemLong(S("b"), 3);
    list->ItemLong(S("c"), 1);
    list->ItemLong(S("z"), 2);
    list->SortBy(QStringLiteral("itemlong"), true);
    ASSERT_EQ(keys(*list), (QStringList{"c", "z", "b"}));
    // Position 2 is "z" in the ItemLong order, so that entry becomes "a" and the list returns to
    // key order.
    list->Key(2, QStringLiteral("a"));
    EXPECT_EQ(keys(*list), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(list->Item(S("a")), L(1));
}

// Items sort as text, so "10" comes before "9".
TEST(KeyListEX, ItemsCompareAsText) {
    KeyListEX list;
    list.Add(L(9), QStringLiteral("a"));
    list.Add(L(10), QStringLiteral("b"));
    list.SortBy(QStringLiteral("item"), true);
    EXPECT_EQ(list.Item(L(1)), L(10));
}

TEST(KeyListEX, EnumerationSnapshot) {
    KeyListEX list;
    list.Add(S("first"), QStringLiteral("Key"));
    list.Add(S("second"), QStringLiteral("KEY"));
    list.Add(S("third"), QStringLiteral("other"));
    auto snapshot = list.NewEnum();
    QStringList seen;
    for (const vb::Variant& v : *snapshot)
        seen << v.toString();
    EXPECT_EQ(seen, (QStringList{"second", "third"})); // "KEY" sorts before "Key", which is left out

    // Changing an item value keeps the same snapshot. The Add below replaces the snapshot, and the
    // new one shows the changed value.
    list.Item(S("other"), S("changed"));
    EXPECT_EQ(list.NewEnum(), snapshot);
    list.Add(S("fourth"), QStringLiteral("z"));
    seen.clear();
    for (const vb::Variant& v : *list.NewEnum())
        seen << v.toString();
    EXPECT_EQ(seen, (QStringList{"second", "changed", "fourth"}));
}

// The copy comes out in key order, with capacity equal to its count, and takes the original's
// flags, compare mode and granularity. Changed stays false unless the second argument is true.
// Item 1 stays with "c", its first key.
TEST(KeyListEX, CopyFromAnUnsortedList) {
    auto original = listOf({"c", "a", "b"}, false);
    original->Unique(false);
    original->Granularity(100);
    original->Compare(1);
    original->ItemString(S("a"), QStringLiteral("text"));
    original->Changed(false);
    KeyListEX copy;
    copy.CopyFrom(original);
    EXPECT_EQ(keys(copy), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(copy.Capacity(), 3);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_FALSE(copy.Unique());
    EXPECT_EQ(copy.Compare(), 1);
    EXPECT_EQ(copy.Granularity(), 100);
    EXPECT_FALSE(copy.Changed());
    EXPECT_EQ(copy.ItemString(S("a")), QStringLiteral("text"));
    EXPECT_EQ(copy.Item(S("c")), L(1));
    copy.CopyFrom(original, true);
    EXPECT_TRUE(copy.Changed());
}

// Granularity is clamped to 16..32768, and Clear resets it to 32.
TEST(KeyListEX, GranularityLimits) {
    KeyListEX list;
    list.Granularity(5);
    EXPECT_EQ(list.Granularity(), 16);
    list.Clear();
    EXPECT_EQ(list.Granularity(), 32);
    list.Granularity(100000);
    EXPECT_EQ(list.Granularity(), 32768);
}

// A list whose growth step came unchecked from a copy cannot grow past the largest array: the Add
// takes the general failure path and the count stays as it was.
TEST(KeyListEX, FailedGrowthKeepsTheCount) {
    // A copy source with two entries. List-wide requests (Index below 1) answer INT32_MAX for one
    // item number and true for another. Per-entry item 4 gives the keys k1 and k2, and any other
    // request gives Empty.
    struct HugeStep : vb::Object, vxdemo::IVXCopySource {
        QString TypeName() const override { return QStringLiteral("HugeStep"); }
        vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override {
            if (Index < 1 && ItemNumber == 4)
                return vb::Variant(int32_t(INT32_MAX));
            if (Index < 1 && ItemNumber == 5)
                return vb::Variant(true);
            if (Index >= 1 && ItemNumber == 4)
                return vb::Variant(QStringLiteral("k%1").arg(Index));
            return vb::Variant();
        }
        int32_t Count() const override { return 2; }
    };
    KeyListEX list;
    list.CopyFrom(std::make_shared<HugeStep>());
    ASSERT_EQ(list.Count(), 2);
    // The refused Add returns -28500 as an Int16, and the raising form below gives -2147193002.
    EXPECT_EQ(list.Add(L(1), QStringLiteral("new")), I(-28500));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(keys(list), (QStringList{"k1", "k2"}));
    EXPECT_EQ(raised([&] { list.Add(L(1), QStringLiteral("new"), {}, {}, 0, true); }).number, -2147193002);
}

} // namespace
