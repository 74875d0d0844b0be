#include "platform/runtime/ContentDigest.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace vb {

namespace {

constexpr quint64 kPrime1 = 0x9E3779B185EBCA87u;
constexpr quint64 kPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr quint64 kPrime3 = 0x165667B19E3779F9u;
constexpr quint64 kPrime4 = 0x85EBCA77C2B2AE63u;
constexpr quint64 kPrime5 = 0x27D4EB2F165667C5u;

constexpr quint64 rotate(quint64 value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

quint64 word64(const unsigned char* at) {
    return qFromLittleEndian<quint64>(at);
}

quint64 word32(const unsigned char* at) {
    return qFromLittleEndian<quint32>(at);
}

constexpr quint64 round(quint64 lane, quint64 input) {
    return rotate(lane + input * kPrime2, 31) * kPrime1;
}

constexpr quint64 merge(quint64 digest, quint64 lane) {
    return (digest ^ round(0, lane)) * kPrime1 + kPrime4;
}

// The four lanes take a 32-byte stripe each turn, independently, so that the processor runs them
// side by side.
const unsigned char* stripes(quint64 (&lanes)[4], const unsigned char* at, const unsigned char* end) {
    quint64 a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];
    for (; end - at >= 32; at += 32) {
        a = round(a, word64(at));
        b = round(b, word64(at + 8));
        c = round(c, word64(at + 16));
        d = round(d, word64(at + 24));
    }
    lanes[0] = a, lanes[1] = b, lanes[2] = c, lanes[3] = d;
    return at;
}

} // namespace

ContentDigest::ContentDigest() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void ContentDigest::add(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return;
    auto at = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = at + bytes.size();
    total_ += quint64(bytes.size());
    if (buffered_ > 0) {
        const auto taken = int(std::min<qsizetype>(32 - buffered_, end - at));
        std::memcpy(stripe_ + buffered_, at, size_t(taken));
        buffered_ += taken;
        at += taken;
        if (buffered_ < 32)
            return;
        stripes(lanes_, stripe_, stripe_ + 32);
        buffered_ = 0;
    }
    at = stripes(lanes_, at, end);
    std::memcpy(stripe_, at, size_t(end - at));
    buffered_ = int(end - at);
}

quint64 ContentDigest::result() const {
    quint64 digest = kPrime5;
    if (total_ >= 32) {
        const quint64* lanes = lanes_;
        digest = rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12) + rotate(lanes[3], 18);
        for (int i = 0; i < 4; ++i)
            digest = merge(digest, lanes[i]);
    }
    digest += total_;
    const unsigned char* at = stripe_;
    const unsigned char* end = stripe_ + buffered_;
    for (; end - at >= 8; at += 8)
        digest = rotate(digest ^ round(0, word64(at)), 27) * kPrime1 + kPrime4;
    if (end - at >= 4) {
        digest = rotate(digest ^ word32(at) * kPrime1, 23) * kPrime2 + kPrime3;
        at += 4;
    }
    for (; at < end; ++at)
        digest = rotate(digest ^ *at * kPrime5, 11) * kPrime1;
    digest ^= digest >> 33;
    digest *= kPrime2;
    digest ^= digest >> 29;
    digest *= kPrime3;
    digest ^= digest >> 32;
    return digest;
}

quint64 ContentDigest::Of(QByteArrayView bytes) {
    ContentDigest digest;
    digest.add(bytes);
    return digest.result();
}

} // namespace vb
