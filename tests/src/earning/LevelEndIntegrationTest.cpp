// The points of a won level against the real tovaro-server on loopback: the win event books "level_N" once,
// the balance follows the server, a failed request keeps the level won, and the win menu shows the result.
#include "engine/scene/SceneObject.h"
#include "src/core/BuildSettings.h"
#include "src/earning/AnimationEventManager.h"
#include "src/earning/WinPointsHandler.h"
#include "src/map/NoMoreLevels.h"
#include "src/play/LevelManager.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/ShippedLevelWins.h"
#include "tests/support/SyncFixture.h"

#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using Tovaro::AnimationEventManager;
using Tovaro::LevelManager;
using Tovaro::NoMoreLevels;
using Tovaro::Data::ZarleData;

// Runs the win event against a server process of its own for each test, so ledger and balance
// start without entries from other tests. Tests call Win and then compare three places: the local
// level and flag, the balance, and the server's ledger.
class LevelEndIntegrationTest : public TestSupport::SyncFixture {
protected:
    std::unique_ptr<TestSupport::ServerProcess> server;

    void SetUp() override {
        SyncFixture::SetUp();
        // A fatal failure inside a helper only leaves the helper; the wrapper makes it end SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(TestSupport::UseShippedBuildSettings());
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        UseServer(server->Base());
        // The handler under test listens for the win event; Win below does nothing but raise that
        // event.
        Engine::CreateObject("EventsListener")->AddComponent<Tovaro::WinPointsHandler>();
        // Both flags are static and outlive a test, so a value left by an earlier one would change
        // the result here.
        AnimationEventManager::isGainPoints = false;
        NoMoreLevels::forceGainPoints = false;
    }

    // The entries the server's ledger holds for this device, newest first.
    std::vector<nlohmann::json> Ledger() {
        // The limit must stay above the number of shipped levels plus two, or the count in the
        // wait-mode test would see a cut list.
        auto result = TestSupport::RunCtl({"server", "ledger", device->identifier, "--limit", "500", "--db",
                                           server->Database().string(), "--json"});
        std::vector<nlohmann::json> entries;
        if (result.code != 0)
            return entries; // an unknown device has no entries
        // With exceptions turned off, unreadable output gives a value that is no array, and the
        // list stays empty instead of throwing.
        auto json = nlohmann::json::parse(result.out, nullptr, false);
        if (json.is_array())
            for (auto& e : json)
                entries.push_back(e);
        return entries;
    }

    // Raises the controller's win event as entering Win does, and lets the request land.
    void Win(int level) {
        // Written before the event, since the event itself carries no level.
        Engine::PlayerPrefs::SetInt("OpenLevel", level);
        LevelManager::OnWin.Invoke();
        Settle();
    }
    void ShowMap() { LevelManager::OnMapState.Invoke(); }
};

TEST_F(LevelEndIntegrationTest, FirstWinBooksLevelOnceAndAgainEarnsNothing) {
    Win(1);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 1);
    EXPECT_TRUE(AnimationEventManager::isGainPoints);
    EXPECT_EQ(Points(), 3);
    auto entries = Ledger();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["type"], "level_1");
    EXPECT_EQ(entries[0]["booked"], 3);

    // Showing the map clears the gain flag. Without this step the flag from the first win would
    // still be up, and the check after the second win could not tell the two apart.
    ShowMap();
    EXPECT_FALSE(AnimationEventManager::isGainPoints);
    Win(1);
    EXPECT_FALSE(AnimationEventManager::isGainPoints);
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(Ledger().size(), 1u);
}

TEST_F(LevelEndIntegrationTest, OnlyALevelAboveTheLastWonEarns) {
    // With 7 as the last level won, 5 earns nothing and leaves the 7 in place, while 8 earns and
    // moves it on.
    ZarleData::SetLastLevelPlayed(7);
    Win(5);
    EXPECT_FALSE(AnimationEventManager::isGainPoints);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 7);
    EXPECT_TRUE(Ledger().empty());
    Win(8);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 8);
    EXPECT_EQ(Points(), 3);
    auto entries = Ledger();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["type"], "level_8");
}

TEST_F(LevelEndIntegrationTest, ForcedWinsInWaitModeAreDistinctGains) {
    // Level 12 lies below 20, so an ordinary win would earn nothing; a gain can come only from the
    // forced flag in wait mode.
    ZarleData::SetLastLevelPlayed(20);
    NoMoreLevels::SetIsWaitMode(true);
    NoMoreLevels::forceGainPoints = true;
    Win(12);
    EXPECT_EQ(Ledger().size(), 0u) << "the server pays replays only to a device it saw win every level";

    // Books one entry per shipped level on the server and returns how many there were, which makes
    // the device eligible for paid replays.
    const size_t levels = static_cast<size_t>(TestSupport::WinEveryShippedLevel(*server, device->identifier));
    Win(12);
    Win(12);
    // Three points for each level and three for each of the two replays; the first forced win
    // above added none.
    EXPECT_EQ(Points(), static_cast<int>(levels) * 3 + 6) << "the balance the server answers";
    auto entries = Ledger();
    ASSERT_EQ(entries.size(), levels + 2);
    std::set<std::string> types;
    // The ledger lists the newest first, so entries 0 and 1 are the two replays.
    for (size_t i = 0; i < 2; ++i) {
        std::string type = entries[i]["type"];
        EXPECT_EQ(type.rfind("level_", 0), 0u) << type;
        // A replay's type is "level_" and 32 more characters instead of the level number. The two
        // must differ, or the second would count as booked already.
        EXPECT_EQ(type.size(), 6u + 32u) << type;
        types.insert(type);
    }
    EXPECT_EQ(types.size(), 2u);

    NoMoreLevels::forceGainPoints = false;
    Win(12);
    EXPECT_EQ(Ledger().size(), levels + 2) << "without the sign's flag a wait-mode win earns nothing";
}

TEST_F(LevelEndIntegrationTest, FailedRequestKeepsTheLevelWonAndTheBalance) {
    server->Stop();
    // A balance of 10 must stay 10: a gain added locally without the server's answer would show as
    // 13.
    ZarleData::SetZarlePoints(10);
    Win(4);
    EXPECT_EQ(ZarleData::LastLevelPlayed(), 4)
        << "advanced before the request, so the level never earns twice";
    EXPECT_TRUE(AnimationEventManager::isGainPoints) << "the menu still shows the gain";
    EXPECT_EQ(Points(), 10);
}

} // namespace
