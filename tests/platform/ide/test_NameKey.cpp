// Names as keys of hashed lookups without regard to case: equal names hash equally, and names that
// differ hash apart, characters above U+FFFF among them.
#include "platform/ide/NameKey.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using namespace VBIDE;

QString fromCodePoints(std::initializer_list<char32_t> points) {
    QString name;
    for (const char32_t point : points)
        name += QString::fromUcs4(&point, 1);
    return name;
}

// Every character above U+FFFF that has another case, beside its folded form in a name; then names of
// two such characters each, which a folder of them holds, all told apart.
TEST(NameKey, EqualNamesHashEquallyAndPairsAboveTheBasicPlaneSpread) {
    const NameHash hash;
    const NameEqual equal;
    int cased = 0;
    for (char32_t point = 0x10000; point <= 0x10FFFF; ++point) {
        const char32_t folded = QChar::toCaseFolded(point);
        if (folded == point)
            continue;
        ++cased;
        const QString name = fromCodePoints({U'A', point, U'.', U'c'});
        const QString other = fromCodePoints({U'a', folded, U'.', U'C'});
        ASSERT_TRUE(equal(name, other)) << std::hex << uint32_t(point);
        EXPECT_EQ(hash(name), hash(other)) << std::hex << uint32_t(point);
    }
    EXPECT_GT(cased, 0);
    // Every two of the Deseret capitals U+10400..U+10427.
    std::unordered_set<size_t> hashes;
    int names = 0;
    for (char32_t first = 0x10400; first < 0x10428; ++first)
        for (char32_t second = 0x10400; second < 0x10428; ++second, ++names)
            hashes.insert(hash(fromCodePoints({first, second, U'.', U't', U'x', U't'})));
    EXPECT_EQ(int(hashes.size()), names);
}

} // namespace
