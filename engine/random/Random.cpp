#include "engine/random/Random.h"

#include <cmath>

namespace Engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void RandomStream::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : state)
        word = SplitMix(x);
}

void RandomStream::SetState(const State& value) {
    state = value;
    // The all-zero state is the one fixed point of xoshiro; never let it in.
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
        Seed(0);
}

std::uint64_t RandomStream::NextUInt64() {
    // The result and t belong to the state before the step, so both are taken before state[1] is
    // changed.
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

std::uint64_t RandomStream::Below(std::uint64_t bound) {
    if (bound == 0)
        return 0;
    // Rejection of the top partial block keeps every value equally likely.
    const std::uint64_t limit = (0 - bound) % bound; // 2^64 mod bound
    // For bound 6 the limit is 4, so a product whose low half is 0 to 3 is drawn again and one
    // call can use several draws; bound 0 uses none.
    while (true) {
        const std::uint64_t x = NextUInt64();
        const unsigned __int128 product = static_cast<unsigned __int128>(x) * bound;
        if (static_cast<std::uint64_t>(product) >= limit)
            return static_cast<std::uint64_t>(product >> 64);
    }
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // The span is taken in 64 bits because INT_MIN to INT_MAX spans 4294967295, more than int
    // holds.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float RandomStream::Value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const auto bits = static_cast<std::uint32_t>(NextUInt64() >> 40);
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float RandomStream::Range(float min, float maxInclusive) {
    if (!std::isfinite(min) || !std::isfinite(maxInclusive))
        return min;
    const double t = Value();
    // Computed in double because the distance between two large floats of opposite sign can
    // overflow float.
    const double result = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
    return static_cast<float>(result);
}

double RandomStream::NextDouble() {
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

RandomStream& Random::Shared() {
    static RandomStream shared(0);
    return shared;
}

} // namespace Engine
