#pragma once
// Seeded random numbers, so playtests are repeatable.
#include <cstdint>

#include "platform/core/math.h"

namespace core {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    int range(int minInclusive, int maxExclusive); // returns min when the range is empty
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }
    Vec3 insideUnitSphere();

private:
    std::uint64_t next();
    std::uint64_t state_[2] = {};
};

// The game's shared generator (seeded by --seed).
Random& random();

} // namespace core
