/*
 * Exercises the generic keyed list VXKeyedList through TestList, a subclass over a four-field
 * record that logs every hook the list calls. The hooks are ItemAdded on an add, ChangedWritten
 * when Changed is written, RemovingAt on a removal, ErrorSource for the Source of a report, and
 * SortedSearchHigh as the top of a binary search. kTestFields names the fields SortBy can choose,
 * and kTestOptions holds the settings a fresh list starts from and Clear restores. Compile-time
 * checks pin which argument types Item accepts. The tests then run add, search, rename, remove,
 * sort, copy and array sizing across option combinations, reading reports from vb::Err().
 */
#include "addin/model/design/VXKeyedList.h"

#include "platform/runtime/Object.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

namespace {

// One stored entry. Key is what lookups compare, and Item is the value Item() returns. Flag and
// Note exist to be sort fields of other types.
struct TestRecord {
    vb::Variant Item;
    int16_t Flag = 0;
    QString Note;
    QString Key;
};

// SortBy matches these names in any case, and each field's type picks its comparer: Variant for
// item, Integer for the int16_t flag, and String for note and key.
constexpr VXSortField<TestRecord> kTestFields[] = {
    VXField<&TestRecord::Item>("item"),
    VXField<&TestRecord::Flag>("flag"),
    VXField<&TestRecord::Note>("note"),
    VXField<&TestRecord::Key>("key"),
};

// Text comparison, ascending, sorted and unique. AddItemSetsChanged makes an add write Changed
// through the property. CopyKeySort AfterCopy makes CopyFrom sort the copy by key.
constexpr VXKeyedListOptions<TestRecord> kTestOptions{
    .Compare = 1,
    .Descending = false,
    .Sorted = true,
    .Unique = true,
    .AddItemSetsChanged = true,
    .CopyKeySort = VXCopyKeySort::AfterCopy,
    .SortFields = kTestFields,
};

// A list of the shared design with the hooks a class may use, each observable.
class TestList : public VXKeyedList<TestRecord> {
public:
    TestList() : VXKeyedList(kTestOptions) {}

    // The item is the key itself, so ordering by item or by key agrees. Index is passed on as in
    // AddItem: -1 appends, 0 lets the list choose.
    int32_t AddWith(const QString& key, int16_t flag, const QString& note, int32_t Index = 0) {
        TestRecord record;
        record.Key = key;
        record.Item = vb::Variant(key);
        record.Flag = flag;
        record.Note = note;
        return AddRecord(std::move(record), Index);
    }
    std::vector<QString> Keys() const {
        std::vector<QString> keys;
        for (int32_t i = 1; i <= Count(); ++i)
            keys.push_back(Key(i));
        return keys;
    }

    // changedWrites counts writes of Changed. added and removing log the positions handed to the
    // hooks. sourcePrefix alters the Source of reports, and excludeLast lowers the top of the
    // binary search.
    int changedWrites = 0;
    std::vector<int32_t> added;
    std::vector<int32_t> removing;
    QString sourcePrefix;
    bool excludeLast = false;

protected:
    void ItemAdded(int32_t Index) override { added.push_back(Index); }
    void ChangedWritten() override { ++changedWrites; }
    void RemovingAt(int32_t Index) override { removing.push_back(Index); }
    // With a prefix the Source reads prefix::Procedure; otherwise it is the bare procedure name.
    QString ErrorSource(const QString& Procedure) const override {
        return sourcePrefix.isEmpty() ? Procedure : sourcePrefix + QStringLiteral("::") + Procedure;
    }
    // With excludeLast the binary search stops one short of the last record. The linear search of
    // an unsorted list does not use this value.
    int32_t SortedSearchHigh() const override { return excludeLast ? Count() - 1 : Count(); }
};

std::vector<QString> Strings(std::initializer_list<const char*> texts) {
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(QString::fromLatin1(text));
    return result;
}

// Appends with -1, using the text as both item and key. The given position is kept even in a
// sorted list, so callers pass keys already in order.
void Fill(TestList& list, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        list.AddItem(vb::Variant(key), QString::fromLatin1(key), -1);
}

// number is counted from vb::ObjectErrorBase, so 28500 stands for the base plus 28500.
void ExpectReport(int32_t number, const char* source, const QString& description) {
    EXPECT_EQ(vb::Err().Number, vb::ObjectErrorBase + number);
    EXPECT_EQ(vb::Err().Source, QString::fromLatin1(source));
    EXPECT_EQ(vb::Err().Description, description);
}

// True when Item can be called with an argument of type A; the static_asserts use it to probe the
// overload set.
template <class L, class A>
concept ItemTakes = requires(L& list, A a) {
    list.Item(a);
};

} // namespace

// Positions are Longs, keys Strings; nothing else converts into either.
static_assert(ItemTakes<TestList, int32_t>);
static_assert(ItemTakes<TestList, QString>);
static_assert(ItemTakes<TestList, vb::Variant>);
// Each of these types is rejected at compile time, including other integer widths, bool, floating
// point and C strings.
static_assert(!ItemTakes<TestList, int16_t>);
static_assert(!ItemTakes<TestList, bool>);
static_assert(!ItemTakes<TestList, const char*>);
static_assert(!ItemTakes<TestList, char>);
static_assert(!ItemTakes<TestList, int64_t>);
static_assert(!ItemTakes<TestList, uint32_t>);
static_assert(!ItemTakes<TestList, double>);
// Variant has no implicit constructor from int32_t or const char*, so such arguments cannot reach
// Item through the Variant overload.
static_assert(!std::is_convertible_v<int32_t, vb::Variant>);
static_assert(!std::is_convertible_v<const char*, vb::Variant>);

// A fresh list holds no records but two places (UBound 2). It sorts and searches with the String
// comparer of the key field.
TEST(VXKeyedList, FreshListHasTwoEmptyPlacesAndTheKeyAsSortField) {
    TestList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UBound(), 2);
    EXPECT_FALSE(list.Changed());
    EXPECT_EQ(list.Compare(), 1);
    EXPECT_TRUE(list.Sorted());
    EXPECT_TRUE(list.Unique());
    EXPECT_FALSE(list.Descending());
    EXPECT_EQ(list.SortComparer(), modVexlane::VXComparer::String);
    EXPECT_EQ(list.KeyComparer(), modVexlane::VXComparer::String);
}

// Adds b, D, a, B, c with Index 0 under eight option sets. Each case checks the positions
// returned, the key order, where Exists finds "b", the item Remove("B") returns, the keys after
// RemoveAt(1), the keys after renaming position 1 to "e", and that no report was filed.
TEST(VXKeyedList, AddFindRemoveAndRenameInEveryConfiguration) {
    struct Case {
        const char* name;
        int32_t compare;
        bool sorted;
        bool unique;
        bool descending;
        std::vector<int32_t> positions; // of adding b, D, a, B, c with Index 0
        std::vector<QString> keys;
        int32_t indexOfB;             // Exists("b")
        const char* removed;          // Remove("B")
        std::vector<QString> removal; // after Remove("B") and RemoveAt(1)
        std::vector<QString> renamed; // after Key(1, "e")
    };
    // Example, sorted text unique: b goes to 1, D to 2 and a to 1, B is refused as equal to b (0),
    // and c goes to 3, giving a, b, c, D. A sorted list allowing repeats puts B in front of its
    // equal b. An unsorted list in text mode puts it at the first equal key (1), while binary mode
    // treats it as new and appends it.
    const Case cases[] = {
        {.name = "sorted text unique",
         .compare = 1,
         .sorted = true,
         .unique = true,
         .descending = false,
         .positions = {1, 2, 1, 0, 3},
         .keys = Strings({"a", "b", "c", "D"}),
         .indexOfB = 2,
         .removed = "b",
         .removal = Strings({"c", "D"}),
         .renamed = Strings({"D", "e"})},
        {.name = "sorted text repeats",
         .compare = 1,
         .sorted = true,
         .unique = false,
         .descending = false,
         .positions = {1, 2, 1, 2, 4},
         .keys = Strings({"a", "B", "b", "c", "D"}),
         .indexOfB = 2,
         .removed = "B",
         .removal = Strings({"b", "c", "D"}),
         .renamed = Strings({"c", "D", "e"})},
        {.name = "sorted binary unique",
         .compare = 0,
         .sorted = true,
         .unique = true,
         .descending = false,
         .positions = {1, 1, 2, 1, 5},
         .keys = Strings({"B", "D", "a", "b", "c"}),
         .indexOfB = 4,
         .removed = "B",
         .removal = Strings({"a", "b", "c"}),
         .renamed = Strings({"b", "c", "e"})},
        {.name = "sorted text descending",
         .compare = 1,
         .sorted = true,
         .unique = true,
         .descending = true,
         .positions = {1, 1, 3, 0, 2},
         .keys = Strings({"D", "c", "b", "a"}),
         .indexOfB = 3,
         .removed = "b",
         .removal = Strings({"c", "a"}),
         .renamed = Strings({"e", "a"})},
        {.name = "sorted binary descending repeats",
         .compare = 0,
         .sorted = true,
         .unique = false,
         .descending = true,
         .positions = {1, 2, 2, 4, 1},
         .keys = Strings({"c", "b", "a", "D", "B"}),
         .indexOfB = 2,
         .removed = "B",
         .removal = Strings({"b", "a", "D"}),
         .renamed = Strings({"e", "a", "D"})},
        {.name = "unsorted text unique",
         .compare = 1,
         .sorted = false,
         .unique = true,
         .descending = false,
         .positions = {1, 2, 3, 0, 4},
         .keys = Strings({"b", "D", "a", "c"}),
         .indexOfB = 1,
         .removed = "b",
         .removal = Strings({"a", "c"}),
         .renamed = Strings({"e", "c"})},
        {.name = "unsorted text repeats",
         .compare = 1,
         .sorted = false,
         .unique = false,
         .descending = false,
         .positions = {1, 2, 3, 1, 5},
         .keys = Strings({"B", "b", "D", "a", "c"}),
         .indexOfB = 1,
         .removed = "B",
         .removal = Strings({"D", "a", "c"}),
         .renamed = Strings({"e", "a", "c"})},
        {.name = "unsorted binary repeats",
         .compare = 0,
         .sorted = false,
         .unique = false,
         .descending = false,
         .positions = {1, 2, 3, 4, 5},
         .keys = Strings({"b", "D", "a", "B", "c"}),
         .indexOfB = 1,
         .removed = "B",
         .removal = Strings({"D", "a", "c"}),
         .renamed = Strings({"e", "a", "c"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        list.Compare(c.compare);
        list.Sorted(c.sorted);
        list.Unique(c.unique);
        list.Descending(c.descending);
        std::vector<int32_t> positions;
        for (const char* key : {"b", "D", "a", "B", "c"})
            positions.push_back(list.AddItem(vb::Variant(key), QString::fromLatin1(key)));
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(list.Keys(), c.keys);
        int32_t Index = 0;
        EXPECT_TRUE(list.Exists(QStringLiteral("b"), Index));
        EXPECT_EQ(Index, c.indexOfB);
        // Every record is found by its position, and by its own key (the first of equal keys).
        for (int32_t i = 1; i <= list.Count(); ++i) {
            const QString key = list.Key(i);
            EXPECT_EQ(list.Item(i).toString(), key);
            // Lookups compare in the list's mode, so in text mode the key found may differ from
            // the one asked only in case.
            EXPECT_EQ(
                list.Item(key).toString().compare(key, c.compare ? Qt::CaseInsensitive : Qt::CaseSensitive),
                0);
        }
        vb::Err().Clear();
        // Returns the removed record's item, which in text mode may be "b".
        EXPECT_EQ(list.Remove(QStringLiteral("B")), vb::Variant(c.removed));
        EXPECT_TRUE(list.RemoveAt(1));
        EXPECT_EQ(list.Keys(), c.removal);
        list.Key(1, QStringLiteral("e"));
        EXPECT_EQ(list.Keys(), c.renamed);
        EXPECT_EQ(vb::Err().Number, 0);
    }
}

// Exists always writes a position. When the key is found, it is the first equal key. When missing,
// it is the place the key would be inserted; in an unsorted list that is Count + 1.
TEST(VXKeyedList, ExistsGivesThePlaceOfAMissingKey) {
    struct Case {
        const char* name;
        std::vector<QString> keys; // in the order they stand
        int32_t compare;
        bool sorted;
        bool unique;
        bool descending;
        const char* search;
        bool found;
        int32_t Index;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "empty sorted", .keys = {}, .compare = 1,
         .sorted = true, .unique = true, .descending = false, .search = "x", .found = false, .Index = 1},
        {.name = "empty unsorted", .keys = {}, .compare = 1,
         .sorted = false, .unique = true, .descending = false, .search = "x", .found = false, .Index = 1},
        {.name = "between", .keys = Strings({"b", "d"}), .compare = 1,
         .sorted = true, .unique = true, .descending = false, .search = "c", .found = false, .Index = 2},
        {.name = "before all", .keys = Strings({"b", "d"}), .compare = 1,
         .sorted = true, .unique = true, .descending = false, .search = "a", .found = false, .Index = 1},
        {.name = "behind all", .keys = Strings({"b", "d"}), .compare = 1,
         .sorted = true, .unique = true, .descending = false, .search = "e", .found = false, .Index = 3},
        {.name = "descending between", .keys = Strings({"d", "b"}), .compare = 1,
         .sorted = true, .unique = true, .descending = true, .search = "c", .found = false, .Index = 2},
        {.name = "descending before all", .keys = Strings({"d", "b"}), .compare = 1,
         .sorted = true, .unique = true, .descending = true, .search = "e", .found = false, .Index = 1},
        {.name = "first of a run", .keys = Strings({"a", "b", "b", "b", "c"}), .compare = 1,
         .sorted = true, .unique = false, .descending = false, .search = "b", .found = true, .Index = 2},
        {.name = "run at the head", .keys = Strings({"a", "a", "b"}), .compare = 1,
         .sorted = true, .unique = false, .descending = false, .search = "a", .found = true, .Index = 1},
        {.name = "text finds any case", .keys = Strings({"abc"}), .compare = 1,
         .sorted = true, .unique = true, .descending = false, .search = "ABC", .found = true, .Index = 1},
        {.name = "binary does not", .keys = Strings({"abc"}), .compare = 0,
         .sorted = true, .unique = true, .descending = false, .search = "ABC", .found = false, .Index = 1},
        {.name = "unsorted miss is the end", .keys = Strings({"b", "a"}), .compare = 1,
         .sorted = false, .unique = true, .descending = false, .search = "c", .found = false, .Index = 3},
        {.name = "unsorted first equal", .keys = Strings({"b", "a", "A"}), .compare = 1,
         .sorted = false, .unique = false, .descending = false, .search = "a", .found = true, .Index = 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        // Filled unsorted and allowing repeats, so the keys stand exactly as the case lists them.
        // The options are set only afterwards, since turning Sorted on does not sort.
        list.Sorted(false);
        list.Unique(false);
        list.Compare(c.compare);
        for (const QString& key : c.keys)
            list.AddItem(vb::Variant(key), key, -1);
        list.Sorted(c.sorted);
        list.Unique(c.unique);
        list.Descending(c.descending);
        // The starting value -7 shows Index is overwritten in every case, found or not.
        int32_t Index = -7;
        EXPECT_EQ(list.Exists(QString::fromLatin1(c.search), Index), c.found);
        EXPECT_EQ(Index, c.Index);
    }
}

TEST(VXKeyedList, BinarySearchRoundsTheMidpointHalfToEven) {
    // Records deliberately out of order: which record the search looks at first decides the answer.
    struct Case {
        std::vector<QString> keys;
        const char* search;
        bool found;
        int32_t Index;
    };
    const Case cases[] = {
        // low 1, high 2: mid 2 ("a" < "b", so low = 3); a truncating midpoint would look at 1 first.
        {Strings({"b", "a"}), "b", false, 3},
        // low 1, high 4: mid 2 (2.5 goes to 2).
        {Strings({"z", "m", "a", "a"}), "m", true, 2},
        // low 1, high 3: mid 2; then low 3, high 3.
        {Strings({"a", "b", "c"}), "c", true, 3},
        // low 1, high 4: mid 2 ("a" < "x"): low 3, high 4: mid 4 (3.5 goes to 4), which holds "x".
        {Strings({"q", "a", "y", "x"}), "x", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        TestList list;
        list.Sorted(false);
        for (const QString& key : c.keys)
            list.AddItem(vb::Variant(key), key, -1);
        // Turned on after filling, so the binary search runs over the unsorted order as it stands.
        list.Sorted(true);
        int32_t Index = 0;
        EXPECT_EQ(list.Exists(QString::fromLatin1(c.search), Index), c.found);
        EXPECT_EQ(Index, c.Index);
    }
}

// Index -1, or any value past Count, appends, and on an empty list any Index gives 1. Otherwise
// the new record takes Index and the records from there on move back one.
TEST(VXKeyedList, AddItemAtAGivenPosition) {
    struct Case {
        const char* name;
        int32_t before; // records present
        int32_t Index;
        int32_t position;
    };
    const Case cases[] = {
        {"minus one appends", 3, -1, 4},
        {"beyond the end appends", 3, 100, 4},
        {"empty list", 0, 5, 1},
        {"front", 3, 1, 1},
        {"middle", 3, 2, 2},
        {"just behind", 3, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        list.Sorted(false);
        for (int32_t i = 1; i <= c.before; ++i)
            list.AddItem(vb::Variant(i), QStringLiteral("k%1").arg(i), -1);
        EXPECT_EQ(list.AddItem(vb::Variant("new"), QStringLiteral("new"), c.Index), c.position);
        EXPECT_EQ(list.Count(), c.before + 1);
        // After an add UBound equals Count, even for the first record, where the fresh list held
        // two places.
        EXPECT_EQ(list.UBound(), c.before + 1);
        EXPECT_EQ(list.Key(c.position), QStringLiteral("new"));
        // The others keep their order around it.
        int32_t expected = 1;
        for (int32_t i = 1; i <= list.Count(); ++i) {
            if (i == c.position)
                continue;
            EXPECT_EQ(list.Key(i), QStringLiteral("k%1").arg(expected++));
        }
    }
}

// In a sorted list an explicit Index is used as given, so "z" stands at 1 out of order. Sort
// restores key order and moves "z" to 4.
TEST(VXKeyedList, GivenPositionIsUsedAsItStandsInASortedList) {
    TestList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.AddItem(vb::Variant("z"), QStringLiteral("z"), 1), 1);
    EXPECT_EQ(list.Keys(), Strings({"z", "a", "b", "c"}));
    EXPECT_FALSE(list.Exists(QStringLiteral("z"))); // searched over the order as it stands
    EXPECT_TRUE(list.Sort());
    int32_t Index = 0;
    EXPECT_TRUE(list.Exists(QStringLiteral("z"), Index));
    EXPECT_EQ(Index, 4);
}

// A refused add (key "B" equals "b" in text mode) returns 0 for every Index. It changes neither
// keys, array size nor Changed, and calls no hook, so added holds only Fill's two positions.
TEST(VXKeyedList, RefusedAddChangesNothing) {
    TestList list;
    Fill(list, {"a", "b"});
    // Reset so that any write by a refused add would show.
    list.Changed(false);
    const int writes = list.changedWrites;
    for (int32_t Index : {0, 1, -1, 99}) {
        SCOPED_TRACE(Index);
        EXPECT_EQ(list.AddItem(vb::Variant("x"), QStringLiteral("B"), Index), 0);
    }
    EXPECT_EQ(list.Keys(), Strings({"a", "b"}));
    EXPECT_EQ(list.UBound(), 2);
    EXPECT_FALSE(list.Changed());
    EXPECT_EQ(list.changedWrites, writes);
    EXPECT_EQ(list.added, (std::vector<int32_t>{1, 2}));
}

// Unlike AddItem, Add files a report when it refuses: number 28500 with source Add, naming the
// refused key.
TEST(VXKeyedList, AddReportsARefusal) {
    TestList list;
    Fill(list, {"a"});
    vb::Err().Clear();
    EXPECT_EQ(list.Add(vb::Variant("x"), QStringLiteral("b")), 2);
    EXPECT_EQ(vb::Err().Number, 0);
    EXPECT_EQ(list.Add(vb::Variant("x"), QStringLiteral("A")), 0);
    ExpectReport(28500, "Add", QStringLiteral("There is no item with the vKeyIndex specified.Key = A"));
}

// The add writes Changed through the property, so ChangedWritten fires once, and ItemAdded
// receives position 1.
TEST(VXKeyedList, AddItemSetsChangedThroughTheProperty) {
    TestList list;
    EXPECT_EQ(list.AddItem(vb::Variant("x"), QStringLiteral("x")), 1);
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(list.changedWrites, 1);
    EXPECT_EQ(list.added, (std::vector<int32_t>{1}));
}

// Only a Long (int32_t) counts as a position and only a String as a key, so "2" finds the key "2",
// while Integer, Double, Boolean and Empty all miss. A miss makes Item return Empty and report the
// argument as text. ItemFn returns false and leaves out unchanged.
TEST(VXKeyedList, ItemByPositionKeyAndAnythingElse) {
    TestList list;
    list.Sorted(false);
    list.AddItem(vb::Variant("one"), QStringLiteral("x"), -1);
    list.AddItem(vb::Variant("two"), QStringLiteral("2"), -1);
    struct Case {
        const char* name;
        vb::Variant vKeyIndex;
        const char* item; // nullptr: missing
        const char* suffix;
    };
    const Case cases[] = {
        {"Long 1", vb::Variant(int32_t(1)), "one", nullptr},
        {"Long 2", vb::Variant(int32_t(2)), "two", nullptr},
        {"String 2 is a key", vb::Variant("2"), "two", nullptr},
        {"key any case", vb::Variant("X"), "one", nullptr},
        {"Integer 1", vb::Variant(int16_t(1)), nullptr, "KeyIndex = 1"},
        {"Long 0", vb::Variant(int32_t(0)), nullptr, "KeyIndex = 0"},
        {"Long 3", vb::Variant(int32_t(3)), nullptr, "KeyIndex = 3"},
        {"Double 1", vb::Variant(1.0), nullptr, "KeyIndex = 1"},
        {"Boolean", vb::Variant(true), nullptr, "KeyIndex = True"},
        {"missing key", vb::Variant("nope"), nullptr, "KeyIndex = nope"},
        {"Empty", vb::Variant(), nullptr, "KeyIndex = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vb::Err().Clear();
        const vb::Variant item = list.Item(c.vKeyIndex);
        vb::Variant out(QStringLiteral("untouched"));
        const bool found = list.ItemFn(c.vKeyIndex, out);
        if (c.item) {
            EXPECT_EQ(item, vb::Variant(c.item));
            EXPECT_EQ(vb::Err().Number, 0);
            EXPECT_TRUE(found);
            EXPECT_EQ(out, vb::Variant(c.item));
        } else {
            EXPECT_TRUE(item.isEmpty());
            ExpectReport(28500, "Item",
                         QStringLiteral("There is no item with the vKeyIndex specified.") +
                             QString::fromLatin1(c.suffix));
            EXPECT_FALSE(found);
            EXPECT_EQ(out, vb::Variant("untouched"));
        }
    }
    // The direct int32_t and QString overloads give the same results as the Variant ones.
    EXPECT_EQ(list.Item(1), vb::Variant("one"));
    EXPECT_EQ(list.Item(QStringLiteral("2")), vb::Variant("two"));
}

// An object in the Variant cannot be turned into a key. Item returns Empty and the conversion's
// error 13 is what remains reported.
TEST(VXKeyedList, ItemOfAnObjectIndexLeavesTheConversionError) {
    class Obj : public vb::Object {
    public:
        QString TypeName() const override { return QStringLiteral("Obj"); }
    };
    TestList list;
    Fill(list, {"a"});
    vb::Err().Clear();
    EXPECT_TRUE(list.Item(vb::Variant(std::shared_ptr<vb::Object>(std::make_shared<Obj>()))).isEmpty());
    EXPECT_EQ(vb::Err().Number, 13);
}

// Writing through a key replaces only the item: the key stays and Changed is not set. An Integer
// index misses, so the write is dropped and reported under Item.
TEST(VXKeyedList, ItemWriteReplacesTheItemOnly) {
    TestList list;
    Fill(list, {"a", "b"});
    list.Changed(false);
    list.Item(vb::Variant("B"), vb::Variant(int32_t(42)));
    EXPECT_EQ(list.Item(2), vb::Variant(int32_t(42)));
    EXPECT_EQ(list.Key(2), QStringLiteral("b"));
    EXPECT_FALSE(list.Changed());

    vb::Err().Clear();
    list.Item(vb::Variant(int16_t(1)), vb::Variant("lost"));
    ExpectReport(28500, "Item", QStringLiteral("There is no item with the vKeyIndex specified.KeyIndex = 1"));
    EXPECT_EQ(list.Item(1), vb::Variant("a"));
}

// Key(Index) reads or renames by position. An Index of 0 or past Count reports 28500 naming the
// Index, and a rename with such an Index changes nothing.
TEST(VXKeyedList, KeyReadAndRename) {
    TestList list;
    Fill(list, {"a", "c", "e"});
    list.Changed(false);

    vb::Err().Clear();
    EXPECT_EQ(list.Key(0), QString());
    ExpectReport(28500, "Key", QStringLiteral("There is no item with the vKeyIndex specified.Index = 0"));
    EXPECT_EQ(list.Key(4), QString());
    ExpectReport(28500, "Key", QStringLiteral("There is no item with the vKeyIndex specified.Index = 4"));

    list.Key(4, QStringLiteral("x"));
    ExpectReport(28500, "Key", QStringLiteral("There is no item with the vKeyIndex specified.Index = 4"));

    // Its own key again, in any case, is refused in a unique list.
    vb::Err().Clear();
    list.Key(2, QStringLiteral("C"));
    ExpectReport(28501, "Key", QStringLiteral("There is already an item with this vKeyIndex.Key = C"));
    EXPECT_EQ(list.Keys(), Strings({"a", "c", "e"}));

    // A rename in a sorted list sorts again.
    vb::Err().Clear();
    list.Key(1, QStringLiteral("z"));
    EXPECT_EQ(vb::Err().Number, 0);
    EXPECT_EQ(list.Keys(), Strings({"c", "e", "z"}));
    EXPECT_EQ(list.Item(3), vb::Variant("a"));
    // Renaming, even when it moves the record, does not set Changed.
    EXPECT_FALSE(list.Changed());

    // Not unique, not sorted: the key is stored and nothing moves.
    list.Unique(false);
    list.Sorted(false);
    list.Key(3, QStringLiteral("c"));
    EXPECT_EQ(list.Keys(), Strings({"c", "e", "c"}));
}

// SortBy with false selects the flag field and leaves a, b, c where they stand. Renaming a (flag
// 3) to d then sorts by flag 1, 2, 3, giving b, c, d.
TEST(VXKeyedList, RenameSortsByTheCurrentSortField) {
    TestList list;
    list.AddWith(QStringLiteral("a"), 3, QStringLiteral("n1"));
    list.AddWith(QStringLiteral("b"), 1, QStringLiteral("n2"));
    list.AddWith(QStringLiteral("c"), 2, QStringLiteral("n3"));
    EXPECT_FALSE(list.SortBy(QStringLiteral("Flag"), false));
    list.Key(1, QStringLiteral("d"));
    EXPECT_EQ(list.Keys(), Strings({"b", "c", "d"})); // flags 1, 2, 3
}

// RemoveAt outside 1..Count quietly returns false, with no report and no change to Changed. A
// removal sets Changed and hands its position to RemovingAt.
TEST(VXKeyedList, RemoveAtAndRemove) {
    TestList list;
    Fill(list, {"a", "b", "c"});
    list.Changed(false);
    vb::Err().Clear();
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_FALSE(list.RemoveAt(4));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Changed());
    EXPECT_EQ(vb::Err().Number, 0);

    EXPECT_TRUE(list.RemoveAt(2));
    EXPECT_EQ(list.Keys(), Strings({"a", "c"}));
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(list.removing, (std::vector<int32_t>{2}));

    EXPECT_EQ(list.Remove(QStringLiteral("C")), vb::Variant("c"));
    EXPECT_EQ(list.Keys(), Strings({"a"}));

    vb::Err().Clear();
    // A missing key returns Empty and a report that names it.
    EXPECT_TRUE(list.Remove(QStringLiteral("zz")).isEmpty());
    ExpectReport(28500, "Remove", QStringLiteral("There is no item with the vKeyIndex specified.Key = zz"));
    EXPECT_EQ(list.Count(), 1);

    TestList empty;
    EXPECT_FALSE(empty.RemoveAt(1));
}

// Each add sizes the array to Count. Removal keeps the size while at most ten places stand unused.
// From 20, ten removals leave UBound 20; the eleventh would leave 11 unused, so the array shrinks
// to 9.
TEST(VXKeyedList, ArrayKeepsNoSpareUntilMoreThanTenPlacesStandUnused) {
    TestList list;
    list.Sorted(false);
    for (int32_t i = 1; i <= 20; ++i) {
        list.AddItem(vb::Variant(i), QStringLiteral("k%1").arg(i), -1);
        ASSERT_EQ(list.UBound(), i);
    }
    for (int32_t removed = 1; removed <= 10; ++removed) {
        ASSERT_TRUE(list.RemoveAt(1));
        EXPECT_EQ(list.UBound(), 20) << "after " << removed;
    }
    ASSERT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(list.UBound(), 9);
    EXPECT_EQ(list.Key(1), QStringLiteral("k12"));

    TestList one;
    Fill(one, {"only"});
    ASSERT_EQ(one.UBound(), 1);
    // Removing the only record leaves its one place, with UBound 1.
    EXPECT_TRUE(one.RemoveAt(1));
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.UBound(), 1);

    // Clear goes back to the two places of a fresh list.
    list.Clear();
    EXPECT_EQ(list.UBound(), 2);
    EXPECT_EQ(list.Count(), 0);
}

// SortBy matches names in any case and returns true for an unknown name. An unknown name sets the
// comparer to None, so Sort then returns false. KeyComparer stays String throughout.
TEST(VXKeyedList, SortByNames) {
    struct Case {
        const char* name;
        bool unknown;
        modVexlane::VXComparer comparer;
    };
    const Case cases[] = {
        {"Key", false, modVexlane::VXComparer::String},   {"KEY", false, modVexlane::VXComparer::String},
        {"kEy", false, modVexlane::VXComparer::String},   {"Item", false, modVexlane::VXComparer::Variant},
        {"flag", false, modVexlane::VXComparer::Integer}, {"NOTE", false, modVexlane::VXComparer::String},
        {"Name", true, modVexlane::VXComparer::None},     {"", true, modVexlane::VXComparer::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        Fill(list, {"b", "a"});
        EXPECT_EQ(list.SortBy(QString::fromLatin1(c.name)), c.unknown);
        EXPECT_EQ(list.SortComparer(), c.comparer);
        EXPECT_EQ(list.Sort(), !c.unknown);
        EXPECT_EQ(list.KeyComparer(), modVexlane::VXComparer::String);
    }
    TestList empty;
    // Sort on an empty list returns false even with the key field selected.
    EXPECT_FALSE(empty.Sort());
}

TEST(VXKeyedList, SortByEveryFieldInBothDirections) {
    struct Case {
        const char* field;
        bool descending;
        std::vector<QString> keys;
    };
    // Records: key, flag, note = (c, 2, "x"), (A, 3, "y"), (b, 1, "X").
    const Case cases[] = {
        {"key", false, Strings({"A", "b", "c"})},
        {"key", true, Strings({"c", "b", "A"})},
        {"flag", false, Strings({"b", "c", "A"})},
        {"flag", true, Strings({"A", "c", "b"})},
        {"item", false, Strings({"A", "b", "c"})},
        {"item", true, Strings({"c", "b", "A"})},
        // Notes x and X are equal in text mode: ascending keeps them, descending lets the later pass.
        {"note", false, Strings({"c", "b", "A"})},
        {"note", true, Strings({"A", "b", "c"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << (c.descending ? " descending" : ""));
        TestList list;
        list.Sorted(false);
        list.AddWith(QStringLiteral("c"), 2, QStringLiteral("x"), -1);
        list.AddWith(QStringLiteral("A"), 3, QStringLiteral("y"), -1);
        list.AddWith(QStringLiteral("b"), 1, QStringLiteral("X"), -1);
        // Set before SortBy, so the sort runs in that direction.
        list.Descending(c.descending);
        EXPECT_FALSE(list.SortBy(QString::fromLatin1(c.field), true));
        EXPECT_EQ(list.Keys(), c.keys);
    }
}

TEST(VXKeyedList, ExistsSortsByKeyOnlyWhenTheSortFieldHasAnotherComparer) {
    // A string field shares the key's comparer: no re-sort, the search runs over that field's order.
    TestList byNote;
    byNote.AddWith(QStringLiteral("a"), 0, QStringLiteral("3"));
    byNote.AddWith(QStringLiteral("b"), 0, QStringLiteral("1"));
    byNote.AddWith(QStringLiteral("c"), 0, QStringLiteral("2"));
    byNote.SortBy(QStringLiteral("Note"), true);
    ASSERT_EQ(byNote.Keys(), Strings({"b", "c", "a"}));
    int32_t Index = 0;
    byNote.Exists(QStringLiteral("c"), Index);
    EXPECT_EQ(byNote.Keys(), Strings({"b", "c", "a"}));
    EXPECT_EQ(Index, 2);

    // A variant or 16-bit field has another comparer: Exists first sorts by key again.
    for (const char* field : {"Item", "Flag"}) {
        SCOPED_TRACE(field);
        TestList list;
        list.AddWith(QStringLiteral("a"), 3, QString());
        list.AddWith(QStringLiteral("b"), 1, QString());
        list.AddWith(QStringLiteral("c"), 2, QString());
        // Sorting descending by the field scrambles the key order. Descending is then switched
        // off, so the re-sort by key inside Exists runs ascending.
        list.Descending(true);
        list.SortBy(QString::fromLatin1(field), true);
        list.Descending(false);
        ASSERT_NE(list.Keys(), Strings({"a", "b", "c"}));
        EXPECT_TRUE(list.Exists(QStringLiteral("a"), Index));
        EXPECT_EQ(Index, 1);
        EXPECT_EQ(list.Keys(), Strings({"a", "b", "c"}));
        // The re-sort inside Exists also makes the key the sort field again.
        EXPECT_EQ(list.SortComparer(), modVexlane::VXComparer::String);
    }

    // Turning Sorted on does not sort; the search runs over the present order.
    TestList later;
    later.Sorted(false);
    Fill(later, {"c", "a", "b"});
    later.Sorted(true);
    EXPECT_FALSE(later.Exists(QStringLiteral("c"))); // mid 2 holds "a", then 3 holds "b"
    EXPECT_EQ(later.Keys(), Strings({"c", "a", "b"}));
}

// With excludeLast the binary search covers only 1..Count-1. "c" at 3 is therefore missed, and 3
// is given as its place.
TEST(VXKeyedList, SortedSearchLeavesOutWhatTheClassExcludes) {
    TestList list;
    Fill(list, {"a", "b", "c"});
    list.excludeLast = true;
    int32_t Index = 0;
    EXPECT_FALSE(list.Exists(QStringLiteral("c"), Index));
    EXPECT_EQ(Index, 3);
    EXPECT_TRUE(list.Exists(QStringLiteral("b"), Index));
    list.Sorted(false);
    EXPECT_TRUE(list.Exists(QStringLiteral("c"), Index)); // the linear search sees every record
    EXPECT_EQ(Index, 3);
}

// The Source of a report comes from the ErrorSource hook, here with the prefix applied.
TEST(VXKeyedList, ErrorSourceFollowsTheClassRule) {
    TestList list;
    list.sourcePrefix = QStringLiteral("Vexlane.TestList");
    vb::Err().Clear();
    list.Item(vb::Variant(int32_t(1)));
    ExpectReport(28500, "Vexlane.TestList::Item",
                 QStringLiteral("There is no item with the vKeyIndex specified.KeyIndex = 1"));
}

// Of the values written here, only 0 reads back as 0; both 5 and -1 read back as 1.
TEST(VXKeyedList, CompareAndOptionsStoreWhatIsWritten) {
    TestList list;
    list.Compare(5);
    EXPECT_EQ(list.Compare(), 1);
    list.Compare(-1);
    EXPECT_EQ(list.Compare(), 1);
    list.Compare(0);
    EXPECT_EQ(list.Compare(), 0);
    Fill(list, {"b", "a"});
    list.Sorted(false);
    list.Sorted(true); // does not sort
    EXPECT_EQ(list.Keys(), Strings({"b", "a"}));
    list.Changed(false);
    EXPECT_FALSE(list.Changed());
    list.Changed(true);
    EXPECT_TRUE(list.Changed());
}

// Clear restores every option from kTestOptions. It also makes the key the sort field again, after
// the unknown SortBy name left the comparer None.
TEST(VXKeyedList, ClearRestoresTheDefaults) {
    TestList list;
    Fill(list, {"a", "b"});
    list.Compare(0);
    list.Sorted(false);
    list.Unique(false);
    list.Descending(true);
    list.SortBy(QStringLiteral("Name"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Changed());
    EXPECT_EQ(list.Compare(), 1);
    EXPECT_TRUE(list.Sorted());
    EXPECT_TRUE(list.Unique());
    EXPECT_FALSE(list.Descending());
    EXPECT_EQ(list.SortComparer(), modVexlane::VXComparer::String);
}

// CopyFrom replaces the copy's records and takes Compare and Sorted from the original. With
// CopyKeySort AfterCopy it sorts the copy by key, even though Sorted is off, while the original
// keeps b, a. Changed stays false unless the second argument is true.
TEST(VXKeyedList, CopyFromTakesOptionsAndRecordsThenSortsByKey) {
    TestList original;
    original.Sorted(false);
    original.Compare(0);
    original.AddWith(QStringLiteral("b"), 7, QStringLiteral("n"), -1);
    original.AddWith(QStringLiteral("a"), 8, QStringLiteral("m"), -1);
    original.Changed(false);

    TestList copy;
    Fill(copy, {"old"});
    copy.CopyFrom(original);
    EXPECT_EQ(copy.Keys(), Strings({"a", "b"}));
    EXPECT_EQ(copy.UBound(), 2);
    EXPECT_EQ(copy.Compare(), 0);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_FALSE(copy.Changed());
    EXPECT_EQ(copy.CopyItemValue(1, 1), vb::Variant("a"));
    EXPECT_EQ(copy.Keys(), Strings({"a", "b"}));
    EXPECT_EQ(original.Keys(), Strings({"b", "a"}));

    copy.CopyFrom(original, true);
    EXPECT_TRUE(copy.Changed());

    TestList emptyCopy;
    TestList empty;
    // Copying an empty list leaves the two places of a fresh list.
    emptyCopy.CopyFrom(empty);
    EXPECT_EQ(emptyCopy.Count(), 0);
    EXPECT_EQ(emptyCopy.UBound(), 2);
}

// With Index 0 or below, CopyItemValue gives the options by number: 2 reads 1, 1 and 3 to 5 read
// true here, and 6 is Empty. With a record position it gives that record's fields: 1 and 2 hold
// the "a" Fill gave as item and key, and 3 is Empty. Positions past Count give Empty.
TEST(VXKeyedList, CopyItemValueGivesOptionsAndFields) {
    TestList list;
    Fill(list, {"a"});
    list.Descending(true);
    struct Case {
        int32_t Index;
        int32_t ItemNumber;
        vb::Variant value;
    };
    const Case cases[] = {
        {0, 1, vb::Variant(true)},
        {0, 2, vb::Variant(int32_t(1))},
        {0, 3, vb::Variant(true)},
        {0, 4, vb::Variant(true)},
        {0, 5, vb::Variant(true)},
        {0, 6, vb::Variant()},
        {-3, 2, vb::Variant(int32_t(1))},
        {1, 1, vb::Variant("a")},
        {1, 2, vb::Variant("a")},
        {1, 3, vb::Variant()},
        {2, 1, vb::Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Index << ", " << c.ItemNumber);
        EXPECT_EQ(list.CopyItemValue(c.Index, c.ItemNumber), c.value);
    }
}
