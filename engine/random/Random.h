// The engine's seedable random source: one shared stream for the game and separate streams for subsystems.
#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// xoshiro256** seeded through splitmix64, with our own range reduction so that the same seed gives the
// same numbers with every compiler and standard library.
class RandomStream {
public:
    using State = std::array<std::uint64_t, 4>;

    explicit RandomStream(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextUInt64();
    // Uniform in [0, bound); 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound);

    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive] (either order of the bounds).
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1), 53 random bits.
    double NextDouble();

    State GetState() const { return state; }
    void SetState(const State& value);

private:
    State state{};
};

// The shared stream that all game randomness goes through, so a session replays from one seed.
class Random {
public:
    static void InitState(std::uint64_t seed) { Shared().Seed(seed); }
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
    static float value() { return Shared().Value(); }
    static RandomStream::State GetState() { return Shared().GetState(); }
    static void SetState(const RandomStream::State& state) { Shared().SetState(state); }
    static RandomStream& Shared();
};

} // namespace Engine
