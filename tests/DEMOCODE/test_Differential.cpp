// Each collection and a plain reference model run the same long random sequence of adds, lookups,
// renames and removals, and must agree after every step. Keys come from a small alphabet with case
// variants, so repeats, case-only differences and (for the hashed collection) hash twins are common.
#include "DEMOCODE/CollectionEx.h"
#include "DEMOCODE/KeyListEX.h"
#include "DEMOCODE/VXCollectionEx.h"
#include "DEMOCODE/VXPropertyBag.h"

#include "platform/runtime/Compare.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <set>

namespace {

// Number of operations in each differential run; every step is followed by a full comparison of
// order, items and enumeration.
constexpr int kSteps = 3000;

vb::Variant S(const QString& text) { return vb::Variant(text); }
vb::Variant L(int32_t n) { return vb::Variant(n); }

// One model entry: the key as the collection should report it and the item number stored with it.
// Vector index 0 stands for position 1.
struct Entry {
    QString key;
    int32_t item = 0;
};
using Model = std::vector<Entry>;

// Seeded wrapper over std::mt19937, so each run replays the same sequence. below(n) gives 0..n-1
// by modulo, and chance(p) is true for about p percent of calls.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    int32_t below(int32_t n) { return static_cast<int32_t>(engine_() % uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // Keys of one to three letters from a, A, b, B, c, plus two 26-character keys that differ only
    // in the case of their first letter (one hash code, one key for the hashed collection).
    QString key() {
        if (chance(3))
            return (chance(50) ? QStringLiteral("A") : QStringLiteral("a")) + QString(25, QLatin1Char('b'));
        static const char letters[] = "aAbBc";
        QString k;
        for (int n = 1 + below(3); n > 0; --n)
            k += QLatin1Char(letters[below(5)]);
        return k;
    }

private:
    std::mt19937 engine_;
};

// Returns true when the call raises a vb::Error; the error number is not checked.
bool raises(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error&) {
        return true;
    }
    return false;
}

// Enumeration leaves out an item whose key equals an earlier item's key ignoring case.
std::vector<int32_t> enumerationWithUniqueKeys(const Model& model) {
    std::set<QString> seen;
    std::vector<int32_t> items;
    for (const Entry& e : model)
        if (seen.insert(e.key.toCaseFolded()).second)
            items.push_back(e.item);
    return items;
}

// Returns all items in model order, for collections whose enumeration includes every entry.
std::vector<int32_t> itemsOf(const Model& model) {
    std::vector<int32_t> items;
    for (const Entry& e : model)
        items.push_back(e.item);
    return items;
}

// Reads a snapshot's values as Long item numbers.
std::vector<int32_t> enumerated(const vxdemo::VXEnumSnapshot& snapshot) {
    std::vector<int32_t> items;
    for (const vb::Variant& v : *snapshot)
        items.push_back(v.toLong());
    return items;
}

// The enumeration snapshot a collection keeps: taken at the first enumeration, kept until one of the
// operations that drop it. Renaming, replacing a value or sorting leave it as it was.
class Snapshot {
public:
    void drop() { items_.reset(); }
    // Takes the expected enumeration only when none is held. A collection that refreshes its
    // snapshot when it should keep it, or keeps it when it should refresh, then shows a mismatch.
    const std::vector<int32_t>& get(const std::function<std::vector<int32_t>()>& take) {
        if (!items_)
            items_ = take();
        return *items_;
    }

private:
    std::optional<std::vector<int32_t>> items_;
};

// --- KeyListEX ------------------------------------------------------------------------------------

struct KeyListConfig {
    // Settings for one KeyListEX run; compare is passed to StrComp as a vb::CompareMethod, and the
    // runs below use 0 or 1.
    const char* name;
    bool sorted;
    bool unique;
    int32_t compare;
    bool descending;
};

class KeyListModel {
public:
    explicit KeyListModel(const KeyListConfig& config) : c_(config) {}

    // Compares two keys the way the configured list does.
    int32_t order(const QString& a, const QString& b) const {
        return vb::StrComp(a, b, static_cast<vb::CompareMethod>(c_.compare));
    }
    // The first position whose key equals `key`, or 0.
    int32_t find(const QString& key) const {
        for (size_t i = 0; i < m.size(); ++i)
            if (order(m[i].key, key) == 0)
                return int32_t(i + 1);
        return 0;
    }
    // Where a sorted list puts a key: in front of the first key that does not come before it.
    int32_t sortedPlace(const QString& key) const {
        int32_t p = 1;
        for (const Entry& e : m) {
            const int32_t o = order(e.key, key);
            if (c_.descending ? o <= 0 : o >= 0)
                break;
            ++p;
        }
        return p;
    }
    // The sort is stable, so after a rename in a sorted list, entries with equal keys keep their
    // relative order.
    void sortByKey() {
        std::stable_sort(m.begin(), m.end(), [&](const Entry& a, const Entry& b) {
            return c_.descending ? order(a.key, b.key) > 0 : order(a.key, b.key) < 0;
        });
    }

    KeyListConfig c_;
    Model m;
};

// Compares the count, then each key and item by position, then the enumeration against the model's
// cached snapshot.
void checkKeyList(vxdemo::KeyListEX& list, const KeyListModel& model, Snapshot& snapshot) {
    ASSERT_EQ(list.Count(), int32_t(model.m.size()));
    for (int32_t i = 1; i <= list.Count(); ++i) {
        ASSERT_EQ(list.Key(i), model.m[size_t(i - 1)].key) << "position " << i;
        ASSERT_EQ(list.Item(L(i)).toLong(), model.m[size_t(i - 1)].item) << "position " << i;
    }
    ASSERT_EQ(enumerated(list.NewEnum()), snapshot.get([&] { return enumerationWithUniqueKeys(model.m); }));
}

class KeyListDifferential : public testing::TestWithParam<KeyListConfig> {};

TEST_P(KeyListDifferential, AgreesWithTheModel) {
    const KeyListConfig config = GetParam();
    vxdemo::KeyListEX list;
    list.Sorted(config.sorted);
    list.Unique(config.unique);
    list.Compare(config.compare);
    list.Descending(config.descending);
    KeyListModel model(config);
    Snapshot snapshot;
    // Each configuration gets its own seed, so the seven runs explore different sequences.
    Random random(1000 + config.compare * 10 + config.sorted * 2 + config.unique * 4 + config.descending);
    int32_t next = 1;
    for (int step = 0; step < kSteps; ++step) {
        const int32_t count = int32_t(model.m.size());
        const QString key = random.key();
        // Lists that take repeated keys are held to a size at which every step can be checked whole.
        const int op = count > 120 ? 88 + random.below(12) : random.below(100);
        SCOPED_TRACE(testing::Message() << "step " << step << " op " << op << " key " << key.toStdString());
        // For an Add, the expected result is the position the item lands on, or a negative code.
        // The codes are -28501 for a key already present in a unique list, -28503 for a named key
        // that is missing, and -28500 for a position outside 1..count+1.
        if (op < 40) {
            const int32_t item = next++;
            const int32_t found = model.find(key);
            int32_t expected = 0;
            std::optional<vb::Variant> before, after;
            if (found && config.unique) {
                expected = -28501;
            } else if (config.sorted) {
                // A sorted list puts a repeat in front of its first equal key; a new key goes
                // where sortedPlace puts it.
                expected = found ? found : model.sortedPlace(key);
            } else if (random.chance(30)) {
                // Before or After a key or a position, in an unsorted list.
                const bool isBefore = random.chance(50);
                // A named position may be anything from 0 to count+2, so out-of-range positions
                // are drawn as well as valid ones.
                vb::Variant named = random.chance(50) ? S(random.key()) : L(random.below(count + 3));
                int64_t at = 0;
                if (const QString* k = named.asString())
                    at = model.find(*k) ? model.find(*k) : -1;
                else
                    at = named.toLong();
                // After adds one to the named position. With 3 entries, After 3 gives 4 (an
                // append) and After 4 gives 5, which is refused with -28500; Before 0 is refused
                // the same way.
                if (at == -1)
                    expected = -28503;
                else if (at += isBefore ? 0 : 1; at < 1 || at > count + 1)
                    expected = -28500;
                else
                    expected = int32_t(at);
                (isBefore ? before : after) = named;
            } else {
                // A plain unsorted add puts a repeat in front of the first equal key and a new key
                // at the end.
                expected = found ? found : count + 1;
            }
            // The random fifth argument plays no part in the expected position, so it must not
            // move a keyed item.
            const vb::Variant result = list.Add(L(item), key, before, after, random.below(count + 3));
            // Dropping the snapshot even after a refused Add does no harm, because the contents,
            // and so the retaken enumeration, are unchanged.
            snapshot.drop();
            ASSERT_EQ(result.toLong(), expected);
            if (expected > 0)
                model.m.insert(model.m.begin() + (expected - 1), Entry{key, item});
        } else if (op < 60) {
            // For a lookup, Exists must report the first matching position and ItemFn the item
            // there; neither raises on a miss.
            const int32_t found = model.find(key);
            int32_t at = 0;
            ASSERT_EQ(list.Exists(key, at), found != 0);
            if (found) {
                ASSERT_EQ(at, found);
            }
            vb::Variant item;
            ASSERT_EQ(list.ItemFn(S(key), item), found != 0);
            if (found) {
                ASSERT_EQ(item.toLong(), model.m[size_t(found - 1)].item);
            }
        } else if (op < 75 && count > 0 && (config.unique || !config.sorted)) {
            const int32_t position = 1 + random.below(count);
            const bool taken = config.unique && model.find(key);
            ASSERT_EQ(raises([&] { list.Key(position, key); }), taken);
            if (!taken) {
                model.m[size_t(position - 1)].key = key;
                // A sorted list is re-sorted after the rename, while the snapshot is kept.
                if (config.sorted)
                    model.sortByKey();
            }
        } else if (op < 88) {
            // Remove by key returns the removed position, or 0 when the key is absent.
            const int32_t found = model.find(key);
            ASSERT_EQ(list.Remove(S(key)).toLong(), found);
            snapshot.drop();
            if (found)
                model.m.erase(model.m.begin() + (found - 1));
        } else {
            // Positions 0 and count+1 are drawn too; passed as Int16, they must return 0 and
            // remove nothing.
            const int32_t position = random.below(count + 2);
            const bool present = position >= 1 && position <= count;
            ASSERT_EQ(list.Remove(vb::Variant(int16_t(position))).toLong(), present ? position : 0);
            snapshot.drop();
            if (present)
                model.m.erase(model.m.begin() + (position - 1));
        }
        checkKeyList(list, model, snapshot);
        // Capacity may exceed the count but must never fall below it.
        ASSERT_GE(list.Capacity(), list.Count());
    }
}

// Seven configurations, each named for its test. The compare 1 runs check text comparison with and
// without repeats.
INSTANTIATE_TEST_SUITE_P(Configurations, KeyListDifferential,
                         testing::Values(KeyListConfig{"SortedUnique", true, true, 0, false},
                                         KeyListConfig{"SortedUniqueText", true, true, 1, false},
                                         KeyListConfig{"SortedUniqueDescending", true, true, 0, true},
                                         KeyListConfig{"SortedRepeats", true, false, 0, false},
                                         KeyListConfig{"SortedRepeatsText", true, false, 1, false},
                                         KeyListConfig{"UnsortedUnique", false, true, 0, false},
                                         KeyListConfig{"UnsortedRepeatsText", false, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- VXCollectionEx -------------------------------------------------------------------------------

int32_t findHashed(const Model& m, const QString& key) {
    // Mirrors the hashed collection's lookup: an entry matches when its HashCodeCalc value equals
    // the key's and the two keys are equal as text.
    const int32_t hash = vxdemo::VXCollectionEx::HashCodeCalc(key);
    for (size_t i = 0; i < m.size(); ++i)
        if (vxdemo::VXCollectionEx::HashCodeCalc(m[i].key) == hash && vb::TextEqual(m[i].key, key))
            return int32_t(i + 1);
    return 0;
}

class HashedDifferential : public testing::TestWithParam<bool> {};

TEST_P(HashedDifferential, AgreesWithTheModel) {
    const bool sorted = GetParam();
    vxdemo::VXCollectionEx c;
    c.Sorted(sorted);
    Model model;
    Snapshot snapshot;
    // The sorted and unsorted runs use different seeds.
    Random random(sorted ? 7 : 8);
    int32_t next = 1;
    for (int step = 0; step < kSteps; ++step) {
        const int32_t count = int32_t(model.size());
        const QString key = random.key();
        // An op below 45 adds, below 70 looks up, below 85 removes by key, and otherwise removes
        // by position.
        const int op = random.below(100);
        SCOPED_TRACE(testing::Message() << "step " << step << " op " << op << " key " << key.toStdString());
        if (op < 45) {
            const int32_t item = next++;
            std::optional<vb::Variant> before, after;
            // The position hint ranges over 0..count+2, so invalid values are covered.
            int32_t index = random.below(count + 3);
            QString k = key;
            int32_t expected = 0;
            // A key matching an existing entry by hash and text is refused with -28501 before any
            // placement rule applies.
            if (findHashed(model, key)) {
                expected = -28501;
            } else if (sorted) {
                // A sorted add goes to the first position whose key is not less in binary order.
                // For example, with keys a and b a new "B" gets 1, because upper case sorts first.
                expected = 1;
                while (expected <= count && vb::StrComp(model[size_t(expected - 1)].key, key,
                                                        vb::CompareMethod::Binary) < 0)
                    ++expected;
            } else if (random.chance(10)) {
                k.clear(); // a generated key
                // The hint is used when it lies within 1..count+1; otherwise the entry is
                // appended. With count 4, hints 0 and 6 give 5 and hint 3 gives 3.
                expected = index <= 0 || index > count + 1 ? count + 1 : index;
            } else if (random.chance(30)) {
                const bool isBefore = random.chance(50);
                const vb::Variant named = random.chance(50) ? S(random.key()) : L(random.below(count + 3));
                // A string names an entry by key. A missing key becomes -1, so it yields -28503
                // rather than a position error.
                int64_t at = named.isString() ? findHashed(model, *named.asString()) : named.toLong();
                if (named.isString() && at == 0)
                    at = -1;
                if (at == -1)
                    expected = -28503;
                else if (at += isBefore ? 0 : 1; at < 1 || at > count + 1)
                    expected = -28500;
                else
                    expected = int32_t(at);
                (isBefore ? before : after) = named;
            } else {
                // Keyed unsorted adds are placed by the same hint rule.
                expected = index <= 0 || index > count + 1 ? count + 1 : index;
            }
            ASSERT_EQ(c.Add(L(item), k, before, after, index).toLong(), expected);
            snapshot.drop();
            if (expected > 0)
                model.insert(model.begin() + (expected - 1), Entry{c.Key(expected), item});
        } else if (op < 70) {
            const int32_t found = findHashed(model, key);
            int32_t at = 0;
            // Exists sets at to the matching position, or to count+1 on a miss.
            ASSERT_EQ(c.Exists(S(key), at), found != 0);
            ASSERT_EQ(at, found ? found : count + 1);
            int32_t item = 0;
            ASSERT_EQ(c.ItemLongFn(S(key), item), found != 0);
        } else if (op < 85) {
            const int32_t found = findHashed(model, key);
            ASSERT_EQ(c.Remove(S(key)).toLong(), found);
            snapshot.drop();
            if (found)
                model.erase(model.begin() + (found - 1));
        } else {
            const int32_t position = random.below(count + 2);
            const bool present = position >= 1 && position <= count;
            // The position is passed as a Long; out-of-range 0 or count+1 must return 0.
            ASSERT_EQ(c.Remove(L(position)).toLong(), present ? position : 0);
            snapshot.drop();
            if (present)
                model.erase(model.begin() + (position - 1));
        }
        ASSERT_EQ(c.Count(), int32_t(model.size()));
        for (int32_t i = 1; i <= c.Count(); ++i) {
            ASSERT_EQ(c.Key(i), model[size_t(i - 1)].key);
            ASSERT_EQ(c.Item(S(c.Key(i))).toLong(), model[size_t(i - 1)].item);
        }
        // The expected enumeration is every item in order, without the repeated-key filter used
        // for KeyListEX.
        ASSERT_EQ(enumerated(c.NewEnum()), snapshot.get([&] { return itemsOf(model); }));
    }
}

INSTANTIATE_TEST_SUITE_P(SortedAndUnsorted, HashedDifferential, testing::Bool());

// --- CollectionEx ---------------------------------------------------------------------------------

TEST(CollectionExDifferential, AgreesWithTheModel) {
    vxdemo::CollectionEx c;
    // A small initial size and a step of 20 make growth happen many times over a run.
    c.SetMemory(20, 20);
    Model model; // keys in lower case
    bool sorted = false;
    Snapshot snapshot;
    Random random(11);
    int32_t next = 1;
    // Keys are stored in lower case, so lookup lower-cases the search key and compares exactly.
    const auto find = [&](const QString& key) {
        const QString lower = key.toLower();
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i].key == lower)
                return int32_t(i + 1);
        return 0;
    };
    for (int step = 0; step < kSteps; ++step) {
        const int32_t count = int32_t(model.size());
        const QString key = random.key();
        const int op = random.below(100);
        SCOPED_TRACE(testing::Message() << "step " << step << " op " << op << " key " << key.toStdString());
        if (op < 45) {
            const int32_t item = next++;
            // Half the adds pass the replace flag, so an existing key then updates its item
            // instead of raising.
            const bool ignore = random.chance(50);
            std::optional<vb::Variant> before, after;
            // Before/After is used only while unsorted, naming a key or a position from 0 to
            // count+1.
            if (!sorted && random.chance(30))
                (random.chance(50) ? before : after) = random.chance(50) ? S(random.key()) : L(random.below(count + 2));
            const vb::Variant named = before ? *before : (after ? *after : vb::Variant());
            const int32_t found = find(key);
            // The default place is the end. The add fails when the key is present and the flag is
            // not set.
            int32_t place = count + 1;
            bool fails = found && !ignore;
            // A sorted add goes in front of the first lower-case key that is not less than the new
            // one.
            if (!found && sorted) {
                place = 1;
                while (place <= count && model[size_t(place - 1)].key < key.toLower())
                    ++place;
            } else if (!found && (before || after)) {
                // Before and After both resolve to the named entry's position, so the new entry
                // goes in front of it. A missing key resolves to 0, and any position outside
                // 1..count fails. For example, with 3 entries After 3 inserts at 3, while After 0
                // or After 4 raises.
                place = named.isString() ? find(*named.asString()) : named.toLong();
                fails = place < 1 || place > count;
            }
            ASSERT_EQ(raises([&] { c.Add(L(item), key, before, after, ignore); }), fails);
            // Only a successful add, including an in-place replacement, drops the snapshot.
            if (!fails)
                snapshot.drop();
            if (!fails && found)
                model[size_t(found - 1)].item = item;
            else if (!fails)
                model.insert(model.begin() + (place - 1), Entry{key.toLower(), item});
        } else if (op < 65) {
            const int32_t found = find(key);
            // Index must return -1 on a miss, and Item by key must raise.
            ASSERT_EQ(c.Index(key), found ? found : -1);
            ASSERT_EQ(raises([&] { c.Item(S(key)); }), found == 0);
        } else if (op < 80) {
            const int32_t found = find(key);
            // Remove by key with the ignore flag never raises, and only a real removal drops the
            // snapshot.
            c.Remove(S(key), true);
            if (found) {
                model.erase(model.begin() + (found - 1));
                snapshot.drop();
            }
        } else if (op < 97) {
            const int32_t position = random.below(count + 2);
            const bool present = position >= 1 && position <= count;
            // Remove by position must raise for 0 and for count+1.
            ASSERT_EQ(raises([&] { c.Remove(L(position)); }), !present);
            if (present) {
                model.erase(model.begin() + (position - 1));
                snapshot.drop();
            }
        } else {
            // About 3% of steps toggle sorting; the model then sorts by lower-case key in QString
            // code-unit order.
            sorted = !sorted;
            c.Sorted(sorted);
            if (sorted)
                std::stable_sort(model.begin(), model.end(),
                                 [](const Entry& a, const Entry& b) { return a.key < b.key; });
        }
        ASSERT_EQ(c.Count(), int32_t(model.size()));
        for (int32_t i = 1; i <= c.Count(); ++i) {
            ASSERT_EQ(c.Key(i), model[size_t(i - 1)].key);
            // Looking up each item with its upper-cased key checks case-insensitive access for
            // every entry after each step.
            ASSERT_EQ(c.Item(S(c.Key(i).toUpper())).toLong(), model[size_t(i - 1)].item);
        }
        ASSERT_EQ(enumerated(c.NewEnum()), snapshot.get([&] { return itemsOf(model); }));
    }
}

// --- VXPropertyBag --------------------------------------------------------------------------------

TEST(VXPropertyBagDifferential, AgreesWithTheModel) {
    vxdemo::VXPropertyBag bag;
    Model model; // in name order, names compared without regard to case
    Snapshot snapshot;
    Random random(12);
    int32_t next = 1;
    // Names match when equal as text, so a case variant names the same property and the stored
    // spelling stays that of the first write.
    const auto find = [&](const QString& name) {
        for (size_t i = 0; i < model.size(); ++i)
            if (vb::TextEqual(model[i].key, name))
                return int32_t(i + 1);
        return 0;
    };
    for (int step = 0; step < kSteps; ++step) {
        const QString name = random.key();
        const int op = random.below(100);
        SCOPED_TRACE(testing::Message() << "step " << step << " op " << op << " name " << name.toStdString());
        // Computed before the operation, so every branch works from the bag's state at the start
        // of the step.
        const int32_t found = find(name);
        if (op < 50) {
            const int32_t item = next++;
            // In 15% of writes the default equals the value, the same number as a Double. Such a
            // write must remove the property or leave it unwritten.
            const bool atDefault = random.chance(15);
            bag.WriteProperty(name, L(item), atDefault ? std::optional<vb::Variant>(vb::Variant(double(item)))
                                                       : std::nullopt);
            if (atDefault && found) {
                model.erase(model.begin() + (found - 1));
                snapshot.drop();
            } else if (!atDefault && found) {
                // Updating the value of an existing name keeps the snapshot.
                model[size_t(found - 1)].item = item;
            } else if (!atDefault) {
                // A new name goes in front of the first name that compares greater as text, which
                // keeps the bag in name order.
                snapshot.drop();
                auto at = std::find_if(model.begin(), model.end(), [&](const Entry& e) {
                    return vb::StrComp(e.key, name, vb::CompareMethod::Text) > 0;
                });
                model.insert(at, Entry{name, item});
            }
        } else if (op < 80) {
            // A missing name returns the supplied default 0, and PropIsObject is false for every
            // stored Long.
            ASSERT_EQ(bag.ReadProperty(name, L(0)).toLong(), found ? model[size_t(found - 1)].item : 0);
            ASSERT_EQ(bag.PropIsObject(S(name)), false);
        } else {
            // Remove returns the removed position, or 0 when the name is absent.
            ASSERT_EQ(bag.Remove(S(name)).toLong(), found);
            snapshot.drop();
            if (found)
                model.erase(model.begin() + (found - 1));
        }
        ASSERT_EQ(bag.Count(), int32_t(model.size()));
        for (int32_t i = 1; i <= bag.Count(); ++i) {
            ASSERT_EQ(bag.Key(i), model[size_t(i - 1)].key);
            ASSERT_EQ(bag.Item(L(i)).toLong(), model[size_t(i - 1)].item);
        }
        ASSERT_EQ(enumerated(bag.NewEnum()), snapshot.get([&] { return itemsOf(model); }));
        // Every 100 steps the bag's Contents is loaded into a new bag, which must hold the same
        // items in the same order.
        if (step % 100 == 0) {
            vxdemo::VXPropertyBag reloaded;
            reloaded.Contents(bag.Contents());
            ASSERT_EQ(reloaded.Count(), bag.Count());
            ASSERT_EQ(enumerated(reloaded.NewEnum()), itemsOf(model));
        }
    }
}

} // namespace
