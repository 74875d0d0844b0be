/*
 * Checks CreateTestData, which fills 1-based arrays of items and keys by calling a supplied random
 * draw. One test shows that a fresh generator yields the same data each time, and one feeds fixed
 * draws to show the order they are used in. The last checks value and length ranges, the character
 * set and that no two keys are equal.
 */
#include "DEMOCODE/CreateTestData.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/Strings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each call uses a new generator, which starts from the same state, so two calls must produce
// identical data.
vxdemo::TestData FromFreshGenerator() {
    vb::RndGenerator rnd;
    return vxdemo::CreateTestData([&rnd] { return rnd.Next(); });
}

} // namespace

TEST(CreateTestData, TheSameDataAtEveryStart) {
    const vxdemo::TestData first = FromFreshGenerator();
    const vxdemo::TestData again = FromFreshGenerator();
    EXPECT_EQ(first.mItems, again.mItems);
    EXPECT_EQ(first.mKeys, again.mKeys);
}

// Draw by draw: the value, the length, then one draw per character.
TEST(CreateTestData, DrawsInOrder) {
    // The draws repeat in a cycle of ten, and slot 0 of each array is unused. The first draw, 0.5,
    // gives item 1 the value 0.5 * 1000000.
    float draws[] = {0.5f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    size_t next = 0;
    const vxdemo::TestData data = vxdemo::CreateTestData([&] { return draws[next++ % std::size(draws)]; });
    EXPECT_EQ(data.mItems[1], 500000);
    // A length draw of 0 gives 8 characters: 0.25 -> 64 "@", 0.5 -> 96 "`", 0.75 -> 128 (the euro
    // sign in Windows-1252), then blanks.
    EXPECT_EQ(data.mKeys[1], QStringLiteral("@`") + vb::Chr(128) + QStringLiteral("     "));
}

TEST(CreateTestData, RangesAndNoKeyIsTheMissingKey) {
    const vxdemo::TestData data = FromFreshGenerator();
    ASSERT_EQ(data.mItems.size(), size_t(vxdemo::kTestDataCount + 1));
    ASSERT_EQ(data.mKeys.size(), size_t(vxdemo::kTestDataCount + 1));
    QString allowed;
    for (int32_t code = 32; code <= 160; ++code)
        allowed += vb::Chr(code);
    std::set<QString> distinct;
    for (int32_t i = 1; i <= vxdemo::kTestDataCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(data.mItems[size_t(i)], 0);
        EXPECT_LE(data.mItems[size_t(i)], 1000000);
        const QString& key = data.mKeys[size_t(i)];
        EXPECT_GE(key.size(), 8);
        EXPECT_LE(key.size(), 38);
        for (QChar c : key)
            EXPECT_TRUE(allowed.contains(c)) << "codes 32 to 160 only";
        // No generated key may equal "cccc", the key the test name treats as the missing key.
        EXPECT_NE(key, QStringLiteral("cccc"));
        distinct.insert(key);
    }
    EXPECT_EQ(distinct.size(), size_t(vxdemo::kTestDataCount));
}
