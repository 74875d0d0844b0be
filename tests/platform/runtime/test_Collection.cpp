/*
 * Tests vb::Collection. Items are added with an optional text key and found or removed either by
 * key, ignoring case, or by a 1-based position in insertion order. Bad calls throw vb::Error, and
 * errorOf turns each one into its number so a table of cases can compare them.
 */
#include "platform/runtime/Collection.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

vb::Variant S(const char* text) { return vb::Variant(QString::fromUtf8(text)); }
vb::Variant L(int32_t n) { return vb::Variant(n); }

// Returns the number of a vb::Error thrown by the call, or 0 when none is thrown. Any other
// exception passes through.
int32_t errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

// Collects the values in the collection's own iteration order.
std::vector<int32_t> items(const vb::Collection& c) {
    std::vector<int32_t> out;
    for (const vb::Variant& v : c)
        out.push_back(v.toLong());
    return out;
}

TEST(Collection, KeysIgnoreCaseAndPositionsFollowInsertionOrder) {
    vb::Collection c;
    c.Add(L(10), S("Alpha"));
    c.Add(L(20));
    c.Add(L(30), S("gamma"));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(S("ALPHA")).toLong(), 10);
    EXPECT_EQ(c.Item(S("Gamma")).toLong(), 30);
    EXPECT_EQ(c.Item(vb::Variant(int16_t(2))).toLong(), 20);
    // Here 2.6 rounds to 3, so the third item, 30, is returned.
    EXPECT_EQ(c.Item(vb::Variant(2.6)).toLong(), 30); // positions convert as CLng rounds
    EXPECT_EQ(items(c), (std::vector<int32_t>{10, 20, 30}));

    c.Remove(S("alpha"));
    EXPECT_EQ(items(c), (std::vector<int32_t>{20, 30}));
    EXPECT_EQ(c.Item(S("GAMMA")).toLong(), 30);
    // After "alpha" is removed, position 1 holds 20, leaving only 30.
    c.Remove(L(1));
    EXPECT_EQ(items(c), (std::vector<int32_t>{30}));
    c.Add(L(40), S("ALPHA")); // a removed key is free again
    // The new item is appended at the end, which puts it at position 2.
    EXPECT_EQ(c.Item(L(2)).toLong(), 40);
}

TEST(Collection, ErrorNumbersAndKeyRules) {
    vb::Collection c;
    c.Add(L(1), S("k"));
    // An empty string counts as a real key, so a second one collides.
    c.Add(L(2), S(""));
    struct Case {
        const char* what;
        std::function<void()> call;
        int32_t error;
    } cases[] = {
        {"duplicate key ignoring case", [&] { c.Add(L(3), S("K")); }, 457},
        {"second empty key", [&] { c.Add(L(3), S("")); }, 457},
        {"whole-number key", [&] { c.Add(L(3), L(7)); }, 13},
        {"16-bit key", [&] { c.Add(L(3), vb::Variant(int16_t(7))); }, 13},
        {"missing key", [&] { c.Item(S("x")); }, 5},
        {"position 0", [&] { c.Item(L(0)); }, 9},
        {"position past the end", [&] { c.Item(L(3)); }, 9},
        {"remove missing key", [&] { c.Remove(S("x")); }, 5},
        {"remove position past the end", [&] { c.Remove(L(3)); }, 9},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.what);
        EXPECT_EQ(errorOf(cs.call), cs.error);
        // A failed call must leave the count at 2, with no partly added item.
        EXPECT_EQ(c.Count(), 2);
    }
    EXPECT_EQ(c.Item(S("")).toLong(), 2);
    // An Empty variant means no key at all, so this Add succeeds where a second "" key fails.
    c.Add(L(3), vb::Variant()); // Empty: no key
    EXPECT_EQ(c.Count(), 3);
}

} // namespace
