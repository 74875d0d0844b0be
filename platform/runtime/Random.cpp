#include "platform/runtime/Random.h"

namespace vb {

float RndGenerator::Next() {
    // A 24-bit linear congruential sequence; the draw is the new state over 2^24.
    seed_ = (seed_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(seed_) / 16777216.0f;
}

float Rnd() {
    static RndGenerator generator;
    return generator.Next();
}

} // namespace vb
