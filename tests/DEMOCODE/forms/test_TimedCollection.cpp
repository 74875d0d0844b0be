#include "DEMOCODE/forms/TimedCollection.h"

#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

namespace {

using vxdemo::TimedKind;

const vxdemo::TestData& Data() {
    static const vxdemo::TestData data = [] {
        vb::RndGenerator rnd;
        return vxdemo::CreateTestData([&rnd] { return rnd.Next(); });
    }();
    return data;
}

struct Case {
    TimedKind kind;
    bool timesRemoveByKey;
};

class TimedCollectionTest : public ::testing::TestWithParam<Case> {};

// A run's phases in order on 301 items: every phase loops over the Count read before it, For Each
// sees every element, the removals by key take half, and removing the first element Count times
// leaves nothing.
TEST_P(TimedCollectionTest, PhasesInOrderEndEmpty) {
    auto collection = vxdemo::TimedCollection::Create(GetParam().kind);
    collection->ApplySettings();
    EXPECT_EQ(collection->TimesRemoveByKey(), GetParam().timesRemoveByKey);
    constexpr int32_t n = 301;
    collection->RunPhase(1, Data(), n, 0);
    ASSERT_EQ(collection->Count(), n);
    for (int32_t phase : {2, 3, 4, 6})
        EXPECT_EQ(collection->RunPhase(phase, Data(), n, n), 0);
    EXPECT_EQ(collection->Count(), n) << "fetching changes nothing";
    EXPECT_EQ(collection->RunPhase(5, Data(), n, n), n);
    collection->RunPhase(7, Data(), n, n);
    EXPECT_EQ(collection->Count(), n - n / 2);
    const int32_t K = collection->Count();
    collection->RunPhase(8, Data(), n, K);
    EXPECT_EQ(collection->Count(), 0);
}

// A key met twice is refused (or, by the rival table, replaces the item) and the run goes on; so do
// removals of keys that are gone.
TEST_P(TimedCollectionTest, FailingStatementsAreSkipped) {
    vxdemo::TestData twice = Data();
    twice.mKeys[2] = twice.mKeys[1];
    auto collection = vxdemo::TimedCollection::Create(GetParam().kind);
    collection->ApplySettings();
    collection->RunPhase(1, twice, 10, 0);
    EXPECT_EQ(collection->Count(), 9);
    EXPECT_EQ(collection->RunPhase(5, twice, 10, 9), 9);
    collection->RunPhase(7, twice, 10, 9);
    collection->RunPhase(7, twice, 10, 9);
    EXPECT_EQ(collection->Count(), 9 - 3);
    collection->RunPhase(8, twice, 10, 20);
    EXPECT_EQ(collection->Count(), 0);
}

std::string KindName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const names[] = {"", "Collection", "KeyListEX", "VXCollectionEx", "CollectionEx"};
    return names[int(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimedCollectionTest,
                         ::testing::Values(Case{TimedKind::Collection, false},
                                           Case{TimedKind::KeyListEX, true},
                                           Case{TimedKind::VXCollectionEx, true},
                                           Case{TimedKind::CollectionEx, true}),
                         KindName);

} // namespace
