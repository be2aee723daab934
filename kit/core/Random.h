// The kit's own seeded random source: the same seed gives the same numbers on every machine and compiler.
#pragma once

#include <cstdint>

namespace Kit {

// xoshiro256** seeded through splitmix64. Standard distributions are avoided on purpose: their output is
// not fixed across standard libraries, and boards must replay bit for bit.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        std::uint64_t x = seed;
        for (auto& s : state) {
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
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

    // Uniform in [0, n) for n >= 1 (multiply-shift; the bias is below 2^-32 for the small n used here).
    int NextInt(int n) {
        if (n <= 1)
            return 0;
        const std::uint64_t r = Next() >> 32;
        return static_cast<int>((r * static_cast<std::uint64_t>(n)) >> 32);
    }

    // True with probability percent / 100.
    bool Chance(int percent) { return NextInt(100) < percent; }

    bool operator==(const Random&) const = default;

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state[4];
};

// Mixes several numbers into one seed (for per-level, per-game seeds).
constexpr std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace Kit
