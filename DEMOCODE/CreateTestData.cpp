#include "DEMOCODE/CreateTestData.h"

#include "platform/runtime/Rounding.h"
#include "platform/runtime/Strings.h"

namespace vxdemo {

TestData CreateTestData(const std::function<float()>& draw) {
    TestData data;
    data.mItems.assign(kTestDataCount + 1, 0);
    data.mKeys.resize(kTestDataCount + 1);
    for (int32_t i = 1; i <= kTestDataCount; ++i) {
        // A Single times a Long is a Double; a Single times an Integer stays a Single.
        data.mItems[size_t(i)] = vb::CLng(double(draw()) * 1000000.0);
        const int16_t n = vb::CInt(draw() * 30.0f + 8.0f);
        QString key(n, QLatin1Char(' '));
        for (int16_t j = 0; j < n; ++j)
            key.replace(j, 1, vb::Chr(vb::CLng(draw() * 128.0f + 32.0f)));
        data.mKeys[size_t(i)] = key;
    }
    return data;
}

} // namespace vxdemo
