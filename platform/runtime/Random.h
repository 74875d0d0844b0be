#pragma once
// The platform's pseudo-random generator. A program never seeds it, so every run draws the same
// sequence: 0.7055475, 0.533424, 0.5795186, ...
#include <cstdint>

namespace vb {

class RndGenerator {
public:
    // The next draw, a single-precision number in [0, 1).
    float Next();

private:
    uint32_t seed_ = 0x50000;
};

// Rnd: the next draw of the program-wide generator.
float Rnd();

} // namespace vb
