// Pre-subscriptions raced from many devices at once against the real server over loopback: every device in
// exactly one group, no group over its size, each reply code what the records say.
#include "server/clock/Clock.h"
#include "server/events/Tournaments.h"
#include "tests/server/ServerFixture.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

class TournamentRaceTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string whyNot;
        // A backend that cannot be set up here skips the test with its reason. Skipping in SetUp
        // keeps the test body from running, so the null server is never used.
        if (!FreshStoreConfig(GetParam(), config, whyNot))
            GTEST_SKIP() << whyNot;
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
};

TEST_P(TournamentRaceTest, ConcurrentPreSubscriptionsNeverOverfillAGroupNorPlaceADeviceTwice) {
    // 47 devices in groups of 5 make nine full groups and a tenth of 2, so one group is still open
    // at the end. With three tries each, 12 threads share 141 requests.
    constexpr int kDevices = 47, kSize = 5, kTries = 3, kThreads = 12;
    const int64_t now = Clock::NowMs();
    int64_t id = 0;
    server->GetStore().Write([&](SqlConnection& c) {
        // Opened a minute ago and closing in an hour, so the window stays open for the whole race.
        id = Tournaments::Create(c, {"Copa", kSize, now - 60000, now + 3600000, now + 7200000}, now);
    });
    // Every device asks kTries times, the asks of one device spread over different threads.
    std::vector<std::string> asks;
    // With the tries in the outer loop, one device's asks lie 47 places apart: race-0 is at 0, 47
    // and 94.
    for (int t = 0; t < kTries; ++t)
        for (int d = 0; d < kDevices; ++d)
            asks.push_back("race-" + std::to_string(d));
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::map<std::string, std::vector<int64_t>> codes;
    std::vector<std::string> failures;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // The atomic counter hands each index to one thread. A thread that draws a number past
            // the end just leaves its loop.
            for (size_t i = next++; i < asks.size(); i = next++) {
                HttpResult r =
                    server->Get("/tovaro/vornel-challenge/pre-subscription?onesignal_id=" + asks[i]);
                // Taken only after the reply has arrived, so the requests themselves overlap. It
                // guards both codes and failures.
                std::lock_guard lock(mutex);
                if (r.status != 200 || !r.body["status"].is_number_integer())
                    failures.push_back(asks[i] + ": " + r.raw);
                else
                    codes[asks[i]].push_back(r.body["status"].get<int64_t>());
            }
        });
    // After the joins no thread writes any more, so the checks below read the results without the
    // lock.
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(failures.empty()) << failures.front();

    int placedAndFull = 0;
    for (const auto& [device, got] : codes) {
        ASSERT_EQ(got.size(), size_t{kTries}) << device;
        int placed = 0;
        for (int64_t code : got) {
            // 0 means placed, 1 placed as the one who filled the group, and 2 already subscribed.
            // Three asks must give one placing and two 2s, in whatever order the replies came.
            if (code == 0 || code == 1)
                ++placed;
            else
                EXPECT_EQ(code, 2) << device;
            placedAndFull += code == 1;
        }
        EXPECT_EQ(placed, 1) << device << " was placed more than once or never";
    }
    auto groups = server->GetStore().Read([&](SqlConnection& c) { return Tournaments::Groups(c, id); });
    // Rounded up: (47 + 4) / 5 = 10 groups. An eleventh would mean that a new group was started
    // while another still had room.
    ASSERT_EQ(groups.size(), size_t{(kDevices + kSize - 1) / kSize});
    std::set<std::string> seen;
    for (const auto& g : groups) {
        EXPECT_LE(g.devices.size(), size_t{kSize}) << "group " << g.number;
        EXPECT_EQ(g.members, static_cast<int64_t>(g.devices.size())) << "group " << g.number;
        for (const auto& device : g.devices)
            EXPECT_TRUE(seen.insert(device).second) << device << " is in two groups";
    }
    // With no device seen twice, 47 distinct names prove that every device was placed.
    EXPECT_EQ(seen.size(), size_t{kDevices});
    // Rounded down: 47 / 5 = 9 groups filled, and the tenth never gives a 1.
    EXPECT_EQ(placedAndFull, kDevices / kSize) << "one \"now full\" reply per group that filled";
    // Only the last group is still filling.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        EXPECT_TRUE(groups[i].full) << "group " << groups[i].number;
}

INSTANTIATE_TEST_SUITE_P(Backends, TournamentRaceTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace
