// The advert owner against the real server's ad network stand-in on loopback, through the engine with the
// virtual clock: a rewarded video reports its outcome once, a failed or early-closed one reports a failure
// (never silence), and a banner without fill is asked again only after growing waits.
#include "engine/app/TestApplication.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdOverlay.h"
#include "server/adnet/AdNetwork.h"
#include "server/store/Store.h"
#include "src/ads/AdmobManager.h"
#include "src/ads/RemoteValues.h"
#include "src/core/BuildSettings.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Tovaro::Ads;

namespace {

// Runs the advert manager against a local ad network whose fill rates the tests choose, and
// compares what the player would see with what the network recorded. Units or SetUnit must come
// before Start, because the manager begins asking for adverts once it exists. Frames moves the
// engine's time while the network answers in real time, so the tests wait for a loaded advert with
// StepUntil before they show one. Report reads the network's totals from the server's database.
class AdmobManagerIntegrationTest : public AdsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AdsFixture::SetUp());
        app.Scenes().AddScene("empty", [](Engine::Scene&) {});
        app.Scenes().LoadScene("empty");
        app.Step(0.01f);
    }
    // The rate is in thousandths: 1000 fills each request and 0 none.
    void Units(int64_t fillPermille) {
        SetUnit("local-admob-rewarded", "rewarded", fillPermille);
        SetUnit("local-admob-banner", "banner", fillPermille);
    }
    AdmobManager* Start() {
        Engine::SceneObject* object = Engine::CreateObject("AdmobManager");
        return object->AddComponent<AdmobManager>();
    }
    // Opens the server's own database file, so the figures are those the network stored and not
    // the manager's view of them.
    std::vector<Server::AdNetwork::ReportRow> Report() {
        Server::StoreConfig config;
        config.sqlitePath = server.Database().string();
        return Server::Store::Open(config)->Read(
            [](Server::SqlConnection& c) { return Server::AdNetwork::Report(c, 0); });
    }

    std::vector<StatusRewarded> outcomes;
};

TEST_F(AdmobManagerIntegrationTest, AWatchedVideoReportsSuccessOnceAndASecondTapQueuesNothing) {
    Units(1000);
    AdmobManager* ads = Start();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return ads->IsLoaded(); }));
    ads->ShowRewarVideo([&](const Rewarded& r) { outcomes.push_back(r.statusRewarded); });
    // Both calls record into the same list, so a queued second video or a second callback would
    // appear as an extra outcome.
    ads->ShowRewarVideo([&](const Rewarded& r) { outcomes.push_back(r.statusRewarded); });
    EXPECT_TRUE(ads->isShowRewardVideo);
    // Half a second beyond the overlay's full time, so the close that follows counts as watched to
    // the end.
    Frames(Sdk::Ads::AdOverlay::kSeconds + 0.5f);
    CloseOverlay();
    EXPECT_EQ(outcomes, (std::vector<StatusRewarded>{StatusRewarded::RewardedSuccess}));
    EXPECT_FALSE(ads->isShowRewardVideo);
}

TEST_F(AdmobManagerIntegrationTest, AVideoClosedEarlyOrWithoutFillReportsAFailure) {
    Units(1000);
    AdmobManager* ads = Start();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return ads->IsLoaded(); }));
    ads->ShowRewarVideo([&](const Rewarded& r) { outcomes.push_back(r.statusRewarded); });
    // The video is closed after one second, before its time is up, which makes the outcome a
    // failure.
    Frames(1);
    Units(0); // the next video, preloaded at the close, finds no fill
    CloseOverlay();
    EXPECT_EQ(outcomes, (std::vector<StatusRewarded>{StatusRewarded::RewardedFail}));
    Frames(1);
    EXPECT_FALSE(ads->IsLoaded());
    ads->ShowRewarVideo([&](const Rewarded& r) { outcomes.push_back(r.statusRewarded); });
    // With no video loaded the answer comes only after another request, so frames are stepped
    // until the second outcome arrives.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[1], StatusRewarded::RewardedFail);
    EXPECT_FALSE(Sdk::Ads::AdOverlay::IsShowing());
}

TEST_F(AdmobManagerIntegrationTest, EachStateCountsItsOwnEntriesAndAnAdvertSwitchedOffStillRestartsTheCount) {
    using Tovaro::GameState;
    // The intervals are 2 for Win and 3 for Map, while 0 for GameOver means an advert on each
    // entry.
    RemoteValues::Set(std::make_shared<DefaultRemoteValues>(std::map<std::string, int64_t, std::less<>>{
        {"IntertitialWin", 2}, {"IntertitialMap", 3}, {"IntertitialGameOver", 0}}));
    SetUnit("local-admob-interstitial", "interstitial", 1000);
    struct Case {
        const char* name;
        const char* isAdsShow;
        std::vector<GameState> states;
        std::string shown; // one letter per state entered: A an interstitial on screen, . none
        std::map<GameState, int32_t> turnsAfter;
    };
    // In the first row the second Win and the third Map come up, then both GameOvers. In the
    // second, Win reaches 2 and restarts, and its last entry leaves it at 1; Map is entered once
    // and stays at 1.
    const Case cases[] = {
        {"each state on its own count; Playing has no entry",
         "true",
         {GameState::Map, GameState::Win, GameState::Map, GameState::Win, GameState::Playing, GameState::Map,
          GameState::GameOver, GameState::GameOver},
         "...A.AAA",
         {{GameState::Map, 0}, {GameState::Win, 0}, {GameState::GameOver, 0}}},
        {"switched off: no advert, the counts still restart when their turn comes",
         "false",
         {GameState::Win, GameState::Win, GameState::Map, GameState::GameOver, GameState::Win},
         ".....",
         {{GameState::Map, 1}, {GameState::Win, 1}, {GameState::GameOver, 0}}},
    };
    int64_t shownInAll = 0;
    for (const Case& c : cases) {
        // Set before Start, so the new manager finds the switch in place from the beginning.
        Engine::PlayerPrefs::SetString("IsAdsShow", c.isAdsShow);
        AdmobManager* ads = Start();
        // The network answers in real time, whatever the frames: each state waits for a loaded advert.
        const auto loaded = [&] {
            return TestSupport::StepUntil(app, [&] { return ads->IsInterstitialLoaded(); });
        };
        // An advert is loaded in the switched-off row as well, so its dots come from the switch
        // and not from an empty network.
        ASSERT_TRUE(loaded()) << c.name;
        std::string shown;
        for (GameState state : c.states) {
            ads->GameEvent_OnStatus(state);
            app.Step(0.01f);
            const bool on = Sdk::Ads::AdOverlay::IsShowing();
            shown += on ? 'A' : '.';
            if (on) {
                // The overlay has to be played out and closed, or the next state would find it
                // still showing and be marked A wrongly.
                Frames(Sdk::Ads::AdOverlay::kSeconds + 0.5f);
                CloseOverlay();
                ASSERT_TRUE(loaded()) << c.name << ": the next advert";
                ++shownInAll;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(ads->eventsIntertitial.count(GameState::Playing), 0u) << c.name;
        for (const auto& [state, turn] : c.turnsAfter)
            EXPECT_EQ(ads->eventsIntertitial[state].currentTurn, turn)
                << c.name << " " << GameStateName(state);
        // Removed at once, so that the next row's manager starts with its own counts and not
        // beside this one.
        Engine::DestroyImmediate(ads->sceneObject());
    }
    // Starts at -1 so that a report without an interstitial row cannot pass for zero impressions.
    int64_t impressions = -1;
    for (const auto& row : Report())
        if (row.format == "interstitial")
            impressions = row.impressions;
    // The letters above add up to four adverts, all from the first row.
    EXPECT_EQ(impressions, shownInAll) << "every advert on screen is one impression at the network";
}

TEST_F(AdmobManagerIntegrationTest, ABannerWithoutFillIsAskedAgainAfterGrowingWaitsNotInALoop) {
    Units(0);
    Start();
    // Waits of 1, 2 and 4 s put the requests at about 0, 1, 3 and 7 s; the next wait of 8 s ends
    // near 15 s, outside these ten.
    Frames(10);
    int64_t bannerRequests = 0;
    for (const auto& row : Report())
        if (row.format == "banner")
            bannerRequests = row.requests;
    // At 0 s, then after 1, 2 and 4 s: four requests in ten seconds, and never more than five.
    EXPECT_GE(bannerRequests, 3);
    // The upper bound is what catches a loop: asking again on each failure without a wait would go
    // far past five.
    EXPECT_LE(bannerRequests, 5);
}

} // namespace
