/*
 * Turns a seed into a repeatable stream of 64-bit values and shapes them into integers, floats and
 * points. The helpers draw from the same state, so one extra call shifts every later result. The
 * shared generator and the game clock are also created here, on first use.
 */
#include "platform/core/random.h"

#include "platform/core/time.h"

namespace core {

void Random::setSeed(std::uint64_t seed)
{
    // splitmix64 spreads any seed, including 0, over the xorshift state.
    auto mix = [&seed] {
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    state_[0] = mix();
    state_[1] = mix();
}

std::uint64_t Random::next()
{
    // xorshift128+
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int minInclusive, int maxExclusive)
{
    // An empty range returns before drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened to 64 bits first, since the distance between two ints may not fit an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::range(float minInclusive, float maxInclusive)
{
    // A float holds 24 bits exactly, so the largest unit is 1 - 2^-24 and does not round up to 1.
    float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); // [0, 1)
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

Vec3 Random::insideUnitSphere()
{
    for (;;) {
        // Rejecting points outside the sphere keeps the density even; the number of draws
        // therefore varies.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (dot(p, p) <= 1.0f)
            return p;
    }
}

Random& random()
{
    static Random shared;
    return shared;
}

Time& time()
{
    static Time clock;
    return clock;
}

} // namespace core
