// Feeds arbitrary bytes to the property-bag stream reader as a file would hold them. Beyond never
// crashing or reading outside the stream, every value read must be a canonical item: written back
// and read again it gives the same words, and a bag loaded from the stream saves and loads stably.
#include "DEMOCODE/modVexlane.h"

#include <cstddef>
#include <cstdint>

using namespace vxdemo::modVexlane;

namespace {

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

WordBuffer encode(const vb::Variant& value) {
    WordBuffer buffer(16, 0);
    int32_t upper = 15;
    int32_t index = 0;
    require(VXWriteToBuffer(buffer, upper, index, value));
    buffer.resize(static_cast<size_t>(index));
    return buffer;
}

void checkCanonical(const vb::Variant& value) {
    const WordBuffer first = encode(value);
    int32_t index = 0;
    const vb::Variant again = VXReadFromBuffer(first, index);
    require(index == static_cast<int32_t>(first.size()));
    require(encode(again) == first);
}

void checkBag(const WordBuffer& words) {
    const BagStreamLoad load = readBagStream(words);
    require(load.contents.records.size() <= words.size() / 2);
    if (!load.usable)
        return;
    const WordBuffer saved = writeBagStream(load.contents);
    const BagStreamLoad reloaded = readBagStream(saved);
    require(reloaded.usable || load.contents.records.empty());
    if (reloaded.usable)
        require(writeBagStream(reloaded.contents) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WordBuffer words((size + 1) / 2, 0);
    for (size_t i = 0; i < size; ++i)
        words[i / 2] =
            static_cast<int16_t>(static_cast<uint16_t>(words[i / 2]) | (uint16_t(data[i]) << (8 * (i % 2))));

    const int32_t end = static_cast<int32_t>(words.size());
    int32_t index = 0;
    while (index < end) {
        const int32_t before = index;
        const vb::Variant value = VXReadFromBuffer(words, index);
        // Only an element type beyond the platform's moves past the words it has read, by two.
        require(index >= before && index <= end + 2);
        checkCanonical(value);
        if (index == before)
            ++index;
    }
    checkBag(words);
    return 0;
}
