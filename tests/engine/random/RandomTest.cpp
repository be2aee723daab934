/*
 * Pins down the random generator in two ways: exact numbers for known seeds, and bounds that must
 * hold over many draws. RandomStream objects carry their own state, while the static Random
 * functions share one source that InitState resets. The streams use fixed seeds, so a failing run
 * repeats exactly.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using Engine::Random;
using Engine::RandomStream;

// Replays of recorded sessions depend on these exact numbers; they were computed by an independent
// implementation of xoshiro256** seeded through splitmix64.
TEST(Random, SameSeedGivesTheKnownSequence) {
    RandomStream stream(42);
    EXPECT_EQ(stream.NextUInt64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(stream.NextUInt64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(stream.NextUInt64(), 0xae17533239e499a1ull);
    // A new stream is needed because the first has already advanced. The results match scaling the
    // raw outputs above as fractions of 2^64: 0x1578... is about 0.0839, and times 100 that gives
    // 8.
    RandomStream ranged(42);
    EXPECT_EQ(ranged.Range(0, 100), 8);
    EXPECT_EQ(ranged.Range(0, 100), 37);
    EXPECT_EQ(ranged.Range(0, 100), 68);
}

TEST(Random, SharedSourceReplaysFromInitState) {
    Random::InitState(7);
    std::array<int, 5> first{};
    for (auto& v : first)
        v = Random::Range(0, 1000);
    Random::InitState(7);
    for (int v : first)
        EXPECT_EQ(Random::Range(0, 1000), v);
}

TEST(Random, StreamsAreIndependent) {
    RandomStream a(1), b(1);
    Random::InitState(1);
    (void)Random::Range(0, 10);
    (void)a.NextUInt64();
    RandomStream c(1);
    (void)c.NextUInt64();
    // Stream c has taken one step, as a has, so equal second outputs show that neither the shared
    // source nor the other streams moved a.
    EXPECT_EQ(a.NextUInt64(), c.NextUInt64());
    EXPECT_NE(b.GetState(), a.GetState());
}

TEST(Random, IntRangeStaysInBoundsAndCoversEveryValue) {
    RandomStream stream(3);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const int v = stream.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // Adding 2 maps -2..3 to slots 0..5; the assertions before it keep the index in range.
        counts[v + 2]++;
    }
    for (int c : counts) {
        // 60000 draws over six values average 10000 each, with a standard deviation near 91, so
        // 500 either way is generous.
        EXPECT_GT(c, 9500);
        EXPECT_LT(c, 10500);
    }
}

TEST(Random, IntRangeEdgeCases) {
    RandomStream stream(5);
    EXPECT_EQ(stream.Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument, unlike the float overload,
    // which accepts swapped ends.
    EXPECT_EQ(stream.Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int.
        const int v = stream.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        EXPECT_EQ(stream.Range(0, 1), 0);
    }
}

TEST(Random, FloatRangeIsInclusiveAndValueInUnitInterval) {
    RandomStream stream(11);
    for (int i = 0; i < 20000; ++i) {
        const float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = stream.Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        const float swapped = stream.Range(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    EXPECT_EQ(stream.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, StateRoundTrips) {
    RandomStream stream(99);
    (void)stream.NextUInt64();
    const auto saved = stream.GetState();
    const auto next = stream.NextUInt64();
    stream.SetState(saved);
    EXPECT_EQ(stream.NextUInt64(), next);
    // An all-zero xoshiro state yields zero forever, so two differing outputs show that SetState
    // does not keep it.
    stream.SetState({0, 0, 0, 0});
    EXPECT_NE(stream.NextUInt64(), stream.NextUInt64());
}
