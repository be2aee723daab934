// Which connection gives way at the cap: never a busy one; a silent one past its grace first, the oldest;
// else the one idle longest.
#include "server/http/Eviction.h"

#include <gtest/gtest.h>

using namespace Server;
using namespace std::chrono_literals;

namespace {

struct EvictionCase {
    const char* what;
    std::vector<ConnectionState> open;
    // An index into open, or nothing when no connection may be closed.
    std::optional<size_t> chosen;
};

TEST(EvictionTest, ChoosesBySilenceThenIdleTime) {
    const auto t0 = std::chrono::steady_clock::time_point(100s);
    const auto now = t0 + 10s;
    // Both times are the moment of accepting, so a silent connection's idle time equals its age.
    auto silent = [&](std::chrono::seconds acceptedAgo) {
        return ConnectionState{false, false, false, now - acceptedAgo, now - acceptedAgo};
    };
    // Accepted at t0, ten seconds before now; only the idle time varies.
    auto kept = [&](std::chrono::seconds idleFor) {
        return ConnectionState{false, false, true, t0, now - idleFor};
    };
    auto busy = [&] { return ConnectionState{true, false, true, t0, t0}; };
    // The grace is 2000 ms. silent(3s) is past it and goes before kept(9s), though that one has
    // been idle longer. silent(1s) is still within it, so idle time decides and kept(5s) goes. The
    // expected index is 1 wherever something is chosen, so taking simply the first connection
    // would fail.
    const EvictionCase cases[] = {
        {"nothing open", {}, std::nullopt},
        {"every connection busy", {busy(), busy()}, std::nullopt},
        {"a busy connection is never chosen", {busy(), kept(1s)}, 1},
        {"the longest idle kept-alive connection", {kept(1s), kept(5s), kept(3s)}, 1},
        {"a silent socket past its grace before a longer idle one", {kept(9s), silent(3s)}, 1},
        {"the oldest of the silent ones", {silent(3s), silent(8s), silent(5s)}, 1},
        {"a silent socket within its grace counts by idle time", {silent(1s), kept(5s)}, 1},
        {"one already leaving is not chosen twice",
         {ConnectionState{false, true, false, t0, t0}, kept(1s)},
         1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eviction::Choose(c.open, now, 2000ms), c.chosen) << c.what;
}

} // namespace
