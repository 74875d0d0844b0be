#pragma once
// The timing demonstration's test data: the item values and their keys, drawn from a pseudo-random
// generator in a fixed order, so the unseeded generator gives the same data at every start. The
// timing form makes them once when it loads; the collections benchmark times the same data.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vxdemo {

inline constexpr int32_t kTestDataCount = 10000;

// mItems(i) and mKeys(i) for i = 1 to kTestDataCount; element 0 is never used.
struct TestData {
    std::vector<int32_t> mItems;
    std::vector<QString> mKeys;
};

// Per item, from `draw` (each a number in [0, 1)): one draw for the value (0 to 1000000), one for the
// key's length (8 to 38) and one for each of its characters (codes 32 to 160).
TestData CreateTestData(const std::function<float()>& draw);

} // namespace vxdemo
