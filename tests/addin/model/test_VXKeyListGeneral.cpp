/*
 * Exercises VXKeyListGeneral through its public calls only: adding under each combination of
 * Sorted, Unique, Descending and Compare, lookup, renaming and removal by key or by 1-based
 * position, sorting by the item, reading the first and last items as whole numbers, the pairs
 * added by AddIfChanged, and copying. Helpers read the list back as whole vectors of items and
 * keys, so an entire order is compared in one expectation. Reports go to the shared vb::Err()
 * object, so a test clears it before the call whose report it inspects, keeping an earlier report
 * out of the check.
 */
#include "addin/model/design/VXKeyListGeneral.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

namespace {

// Positions run from 1 to Count inclusive. Field number 1 of CopyItemValue is read back as the
// item text.
std::vector<QString> Items(const VXKeyListGeneral& list) {
    std::vector<QString> result;
    for (int32_t i = 1; i <= list.Count(); ++i)
        result.push_back(list.CopyItemValue(i, 1).toString());
    return result;
}

// Keys in position order, compared against an expected vector to check where each record went.
std::vector<QString> Keys(const VXKeyListGeneral& list) {
    std::vector<QString> result;
    for (int32_t i = 1; i <= list.Count(); ++i)
        result.push_back(list.Key(i));
    return result;
}

// Turns Latin-1 literals into QStrings, so expected orders can be written as brace lists.
std::vector<QString> Strings(std::initializer_list<const char*> texts) {
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(QString::fromLatin1(text));
    return result;
}

// Checks all three parts of the current report: the number, the Source (the procedure name), and
// the full Description text.
void ExpectReport(int32_t number, const char* source, const char* description) {
    EXPECT_EQ(vb::Err().Number, number);
    EXPECT_EQ(vb::Err().Source, QString::fromLatin1(source));
    EXPECT_EQ(vb::Err().Description, QString::fromLatin1(description));
}

// The number the list reports when no record matches the key or position it was given. It is
// counted from the object error base.
constexpr int32_t kNoItem = vb::ObjectErrorBase + 28500;

} // namespace

// Default options are text comparison (Compare 1), sorted and unique. "long" is therefore refused
// as a repeat of "Long", with result 0. "Integer" sorts before "Long" and takes position 1.
TEST(VXKeyListGeneral, FreshListIsASortedSetIgnoringCase) {
    VXKeyListGeneral list;
    EXPECT_EQ(list.Compare(), 1);
    EXPECT_TRUE(list.Sorted());
    EXPECT_TRUE(list.Unique());
    EXPECT_FALSE(list.Descending());

    EXPECT_EQ(list.AddItem(QStringLiteral("Long")), 1);
    EXPECT_EQ(list.AddItem(QStringLiteral("long")), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.AddItem(QStringLiteral("Integer")), 1);
    EXPECT_EQ(Items(list), Strings({"Integer", "Long"}));
    EXPECT_TRUE(list.Changed());
}

// The same four texts are added with Index 0 under six option sets. Items and keys must match the
// same vector, because an item added without a key serves as its own key. Every expected text must
// also be found by Exists.
TEST(VXKeyListGeneral, AddInEachConfiguration) {
    struct Case {
        const char* name;
        bool sorted;
        bool unique;
        bool descending;
        int32_t compare;
        std::vector<QString> items; // after adding Byte, long, Long, Date with Index 0
    };
    // In binary mode (Compare 0) "Long" and "long" differ, and the upper case one sorts first. In
    // an unsorted list that allows repeats, a repeat goes in front of its equal, so "Long" lands
    // before "long". An unsorted unique list refuses "Long" and keeps the adding order.
    const Case cases[] = {
        {"default", true, true, false, 1, Strings({"Byte", "Date", "long"})},
        {"descending", true, true, true, 1, Strings({"long", "Date", "Byte"})},
        {"binary", true, true, false, 0, Strings({"Byte", "Date", "Long", "long"})},
        {"repeats", true, false, false, 1, Strings({"Byte", "Date", "Long", "long"})},
        {"unsorted keeps the order of adding", false, true, false, 1, Strings({"Byte", "long", "Date"})},
        {"unsorted repeats go in front", false, false, false, 1, Strings({"Byte", "Long", "long", "Date"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXKeyListGeneral list;
        list.Sorted(c.sorted);
        list.Unique(c.unique);
        list.Descending(c.descending);
        list.Compare(c.compare);
        // Index 0 on every add lets the list choose the place. The adding order puts the case-only
        // repeat right after its twin.
        for (const char* item : {"Byte", "long", "Long", "Date"})
            list.AddItem(QString::fromLatin1(item));
        EXPECT_EQ(Items(list), c.items);
        EXPECT_EQ(Keys(list), c.items);
        for (const QString& item : c.items)
            EXPECT_TRUE(list.Exists(item));
    }
}

// An empty key makes the item its own key, both for AddItem and for Add. Item looks up by key
// only: "KEY" finds the record keyed "key" in text mode. The item text "text" is no key, so it
// yields an empty string.
TEST(VXKeyListGeneral, EmptyKeyStandsForTheItem) {
    VXKeyListGeneral list;
    EXPECT_EQ(list.AddItem(QStringLiteral("Variant"), QString(), 0), 1);
    EXPECT_EQ(list.Key(1), QStringLiteral("Variant"));
    EXPECT_TRUE(list.Exists(QStringLiteral("variant")));
    // "Item" sorts before "Variant", so Add places it at position 1.
    EXPECT_EQ(list.Add(QStringLiteral("Item"), QString()), 1);
    EXPECT_EQ(list.Key(1), QStringLiteral("Item"));
    EXPECT_EQ(list.AddItem(QStringLiteral("text"), QStringLiteral("key"), 0), 2);
    EXPECT_EQ(list.Item(QStringLiteral("KEY")), QStringLiteral("text"));
    EXPECT_EQ(list.Item(QStringLiteral("text")), QString());
}

// Under the default options "c", "a" and "b" are stored as a, b, c.
TEST(VXKeyListGeneral, FindRenameAndRemoveByKeyAndPosition) {
    VXKeyListGeneral list;
    for (const char* item : {"c", "a", "b"})
        list.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(list.Item(2), QStringLiteral("b"));
    EXPECT_EQ(list.Item(QStringLiteral("C")), QStringLiteral("c"));
    QString out = QStringLiteral("kept");
    // A Variant holding a 16-bit Integer is not taken as a position. ItemFn answers false and
    // leaves out as it was.
    EXPECT_FALSE(list.ItemFn(vb::Variant(int16_t(2)), out));
    EXPECT_EQ(out, QStringLiteral("kept"));

    list.Key(1, QStringLiteral("z")); // a's key: the list sorts again by key
    EXPECT_EQ(Keys(list), Strings({"b", "c", "z"}));
    EXPECT_EQ(Items(list), Strings({"b", "c", "a"}));

    // Remove matches "Z" to the key "z" in text mode and returns the removed item "a". RemoveAt(1)
    // then drops "b".
    EXPECT_EQ(list.Remove(QStringLiteral("Z")), QStringLiteral("a"));
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(Items(list), Strings({"c"}));
    vb::Err().Clear();
    // A missing key yields an empty string and a report with source Remove, whose description ends
    // with the key asked for.
    EXPECT_EQ(list.Remove(QStringLiteral("b")), QString());
    ExpectReport(kNoItem, "Remove", "There is no item with the vKeyIndex specified.Key = b");
}

// SortBy accepts "ITEM" in any case and sorts by the item texts 1, 2, 3, which puts the keys in
// the order b, c, a. A false result means the field name was known.
TEST(VXKeyListGeneral, SortByItemKeepsTheKeysComparer) {
    VXKeyListGeneral list;
    list.AddItem(QStringLiteral("3"), QStringLiteral("a"));
    list.AddItem(QStringLiteral("1"), QStringLiteral("b"));
    list.AddItem(QStringLiteral("2"), QStringLiteral("c"));
    EXPECT_FALSE(list.SortBy(QStringLiteral("ITEM"), true));
    EXPECT_EQ(Keys(list), Strings({"b", "c", "a"}));
    // No re-sort: the search runs over the item order, in which the key "a" (last) is out of place.
    int32_t Index = 0;
    EXPECT_TRUE(list.Exists(QStringLiteral("c"), Index));
    EXPECT_EQ(Index, 2);
    EXPECT_EQ(Keys(list), Strings({"b", "c", "a"}));
    // The search over keys b, c, a looks at mid 2 ("c") and then mid 1 ("b"). Both come after "a",
    // so it ends missing with low 1, which is written to Index.
    EXPECT_FALSE(list.Exists(QStringLiteral("a"), Index));
    EXPECT_EQ(Index, 1);
}

// Head and Tail convert the first and last item to a whole number. Each case gives the expected
// values and the error number Head leaves; Tail is checked only by its value.
TEST(VXKeyListGeneral, HeadAndTail) {
    struct Case {
        const char* name;
        std::vector<QString> items; // unsorted, in this order
        int32_t head;
        int32_t tail;
        int32_t err;
    };
    // 2.5 gives 2 and 3.5 gives 4: halves round to the even number. A text that is no number gives
    // 0 and error 13. A value beyond the int32_t range gives 0 and error 6, while the second item
    // still converts for Tail.
    const Case cases[] = {
        {"numbers", Strings({"42", "7"}), 42, 7, 0},          {"one", Strings({"5"}), 5, 5, 0},
        {"rounded", Strings({"2.5", "3.5"}), 2, 4, 0},        {"no number", Strings({"abc", "x"}), 0, 0, 13},
        {"too large", Strings({"3000000000", "1"}), 0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXKeyListGeneral list;
        // Unsorted, so head and tail are the first and last texts added.
        list.Sorted(false);
        for (const QString& item : c.items)
            list.AddItem(item);
        vb::Err().Clear();
        EXPECT_EQ(list.Head(), c.head);
        EXPECT_EQ(vb::Err().Number, c.err);
        vb::Err().Clear();
        EXPECT_EQ(list.Tail(), c.tail);
        int32_t item = -1;
        // When conversion works, the Fn forms return true and write the number. When it fails,
        // they throw vb::Error carrying the same number instead of filing a report.
        if (c.err == 0) {
            EXPECT_TRUE(list.HeadFn(item));
            EXPECT_EQ(item, c.head);
            EXPECT_TRUE(list.TailFn(item));
            EXPECT_EQ(item, c.tail);
        } else {
            try {
                list.HeadFn(item);
                FAIL() << "no conversion error";
            } catch (const vb::Error& error) {
                EXPECT_EQ(error.number(), c.err);
            }
        }
    }
}

// On an empty list each of the four value calls returns 0 and reports kNoItem under its own
// procedure name. The descriptions name the position as text, 1 or mCount.
TEST(VXKeyListGeneral, HeadAndTailOfAnEmptyList) {
    VXKeyListGeneral list;
    vb::Err().Clear();
    EXPECT_EQ(list.Head(), 0);
    ExpectReport(kNoItem, "Head", "There is no item with the vKeyIndex specified.Head = 1");
    EXPECT_EQ(list.Tail(), 0);
    ExpectReport(kNoItem, "Tail", "There is no item with the vKeyIndex specified.Tail = mCount");
    EXPECT_EQ(list.RemoveHead(), 0);
    ExpectReport(kNoItem, "RemoveHead", "There is no item with the vKeyIndex specified.Key = 1");
    EXPECT_EQ(list.RemoveTail(), 0);
    ExpectReport(kNoItem, "RemoveTail", "There is no item with the vKeyIndex specified.Key = mCount");

    // On an empty list the Fn forms answer false, leave item at 99 and file no report.
    vb::Err().Clear();
    int32_t item = 99;
    EXPECT_FALSE(list.HeadFn(item));
    EXPECT_FALSE(list.TailFn(item));
    EXPECT_FALSE(list.RemoveHeadFn(item));
    EXPECT_FALSE(list.RemoveTailFn(item));
    EXPECT_EQ(item, 99);
    EXPECT_EQ(vb::Err().Number, 0);
}

// RemoveHead reads the number and removes the record even when the conversion only files a report,
// as "x" shows. RemoveHeadFn instead throws before it removes anything.
TEST(VXKeyListGeneral, RemoveHeadAndTail) {
    VXKeyListGeneral list;
    list.Sorted(false);
    for (const char* item : {"42", "x", "7", "9"})
        list.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(list.RemoveHead(), 42);
    EXPECT_EQ(Items(list), Strings({"x", "7", "9"}));
    EXPECT_EQ(list.RemoveTail(), 9);
    EXPECT_EQ(Items(list), Strings({"x", "7"}));

    vb::Err().Clear();
    EXPECT_EQ(list.RemoveHead(), 0); // "x" is no number: 0, and it is removed all the same
    EXPECT_EQ(vb::Err().Number, 13);
    EXPECT_EQ(Items(list), Strings({"7"}));

    int32_t item = 0;
    EXPECT_TRUE(list.RemoveTailFn(item));
    EXPECT_EQ(item, 7);
    EXPECT_EQ(list.Count(), 0);

    list.AddItem(QStringLiteral("5"));
    list.AddItem(QStringLiteral("nan"));
    EXPECT_TRUE(list.RemoveHeadFn(item));
    EXPECT_EQ(item, 5);
    EXPECT_THROW(list.RemoveHeadFn(item), vb::Error);
    EXPECT_EQ(list.Count(), 1); // the failed conversion came before the removal
}

// AddIfChanged adds the old text as key and the new text as item, but only when the two differ
// under the list's Compare mode. "Item" and "item" count as equal in text mode and as different in
// binary mode.
TEST(VXKeyListGeneral, AddIfChangedAddsPairsOfOldAndNewTexts) {
    struct Case {
        const char* name;
        int32_t compare;
        const char* oldText;
        const char* newText;
        bool added;
    };
    const Case cases[] = {
        {"case only, text", 1, "Item", "item", false},
        {"case only, binary", 0, "Item", "item", true},
        {"equal", 0, "Item", "Item", false},
        {"different", 1, "Key", "Name", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXKeyListGeneral list;
        list.Compare(c.compare);
        // One record is already present, so the added pair can be seen at position 2.
        list.AddItem(QStringLiteral("zzz"));
        list.AddIfChanged(QString::fromLatin1(c.oldText), QString::fromLatin1(c.newText));
        EXPECT_EQ(list.Count(), c.added ? 2 : 1);
        if (c.added) {
            // Appended at the end, also in a sorted list.
            EXPECT_EQ(list.Key(2), QString::fromLatin1(c.oldText));
            EXPECT_EQ(list.Item(2), QString::fromLatin1(c.newText));
        }
    }
}

// A second pair whose old text is already present as a key is not added, and the first new text
// stays.
TEST(VXKeyListGeneral, AddIfChangedRefusesASecondPairForOneOldText) {
    VXKeyListGeneral list;
    list.Sorted(false);
    list.AddIfChanged(QStringLiteral("a"), QStringLiteral("b"));
    list.AddIfChanged(QStringLiteral("a"), QStringLiteral("c"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1), QStringLiteral("b"));
}

// CopyFrom drops the copy's own record "old" and takes the original's Compare, Sorted and order.
// The second argument true sets Changed. UBound 3 shows the array is sized to the copied count.
TEST(VXKeyListGeneral, CopyFromKeepsTheOriginalsOrder) {
    VXKeyListGeneral original;
    original.Sorted(false);
    original.Compare(0);
    for (const char* item : {"b", "a", "c"})
        original.AddItem(QString::fromLatin1(item));
    VXKeyListGeneral copy;
    copy.AddItem(QStringLiteral("old"));
    copy.CopyFrom(original, true);
    EXPECT_EQ(Items(copy), Strings({"b", "a", "c"}));
    EXPECT_EQ(copy.Compare(), 0);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_TRUE(copy.Changed());
    EXPECT_EQ(copy.UBound(), 3);
}
