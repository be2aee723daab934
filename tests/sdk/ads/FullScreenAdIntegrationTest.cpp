// The ad SDK stand-in against the real server's ad network stand-in on loopback, through the engine with the
// virtual clock: load, the overlay that plays and reports, one advert at a time, and the network's report.
#include "engine/app/TestApplication.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "server/adnet/AdNetwork.h"
#include "server/store/Store.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Sdk::Ads;

namespace {

// Runs the engine on its virtual clock against a real server process. The advert callbacks write
// into one list of events, so a test can compare the order of what happened as well as its
// content. Members are destroyed in reverse order, so the application goes away while the server
// is still running.
class FullScreenAdIntegrationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Started()) << server.Output();
        app.Scenes().AddScene("empty", [](Engine::Scene&) {});
        app.Scenes().LoadScene("empty");
        app.Step(0.01f);
        MobileAds::Initialize(server.Base(), "dev-ads", nullptr);
    }
    // Call this before loading, since a callback added later would miss the loaded or failed
    // event. The callbacks keep a pointer to the fixture.
    void Watch(FullScreenAd& ad) {
        ad.OnAdLoaded.Add([this] { events.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add([this](std::string e) { events.push_back("failed to load: " + e); });
        ad.OnAdFailedToPresent.Add([this](std::string e) { events.push_back("failed to present: " + e); });
        ad.OnAdOpening.Add([this] { events.push_back("opening"); });
        ad.OnUserEarnedReward.Add([this] { events.push_back("reward"); });
        ad.OnAdClosed.Add([this] { events.push_back("closed"); });
    }
    // Waits until the advert is loaded or any event arrives, so a refusal ends the wait too. True
    // therefore does not mean loaded, and callers check the events. The list has to be empty
    // beforehand, or the wait ends at once.
    bool Load(FullScreenAd& ad) {
        ad.LoadAd();
        return TestSupport::StepUntil(app, [&] { return ad.IsLoaded() || !events.empty(); });
    }
    // Advances the virtual clock in steps of 0.1 seconds instead of one long step, so the overlay
    // is updated many times, as it would be in an app.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            app.Step(0.1f);
    }
    // The adverts' objects survive scene loads, so they live in the persistent scene.
    Engine::SceneObject* Find(std::string_view path) {
        // The active scene is searched first and the persistent scene only if nothing is found
        // there.
        Engine::SceneObject* found = app.Scenes().GetActiveScene().FindByPath(path);
        return found ? found : app.Scenes().PersistentScene().FindByPath(path);
    }
    // Invokes the button's handler directly, without pointer input. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void CloseOverlay() {
        Engine::SceneObject* close = Find("AdOverlay/Card/Close");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->activeInHierarchy());
        close->GetComponent<Engine::Button>()->onClick.Invoke();
        app.Step(0.01f);
    }
    // Reads the report straight from the server's SQLite file through a store of its own. It is
    // opened anew on each call, so a test can poll it for what the server process has written
    // since.
    std::vector<Server::AdNetwork::ReportRow> Report() {
        Server::StoreConfig config;
        config.sqlitePath = server.Database().string();
        return Server::Store::Open(config)->Read(
            [](Server::SqlConnection& c) { return Server::AdNetwork::Report(c, 0); });
    }

    TestSupport::ServerProcess server;
    Engine::TestApplication app;
    std::vector<std::string> events;
};

// The reward must come before the close, so that a listener for the close already knows whether it
// was earned.
TEST_F(FullScreenAdIntegrationTest, AWatchedRewardedVideoReportsTheRewardBeforeTheCloseAndTheServerCountsIt) {
    auto ad = FullScreenAd::Create(AdFormat::Rewarded, "test-rewarded");
    Watch(*ad);
    ASSERT_TRUE(Load(*ad));
    ASSERT_EQ(events, (std::vector<std::string>{"loaded"}));
    ad->Show();
    EXPECT_TRUE(AdOverlay::IsShowing());
    // Half a second beyond the advert's length, so the reward is due before the close button is
    // pressed.
    Frames(AdOverlay::kSeconds + 0.5f);
    CloseOverlay();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(AdOverlay::IsShowing());
    EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
    // The view is confirmed over the network after the overlay has closed, so the row is polled
    // for. The size is checked before the first row is read.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        auto rows = Report();
        return rows.size() == 1 && rows[0].rewards == 1;
    })) << "the network confirms the view to the server";
    EXPECT_EQ(Report()[0].impressions, 1);
}

TEST_F(FullScreenAdIntegrationTest, ARewardedVideoClosedEarlyEarnsNothingAndASecondAdvertFailsToPresent) {
    auto rewarded = FullScreenAd::Create(AdFormat::Rewarded, "test-rewarded");
    auto interstitial = FullScreenAd::Create(AdFormat::Interstitial, "test-interstitial");
    Watch(*rewarded);
    ASSERT_TRUE(Load(*rewarded));
    // The second advert gets its own list, so the events of the first stay exact.
    std::vector<std::string> second;
    interstitial->OnAdFailedToPresent.Add([&](std::string e) { second.push_back(e); });
    interstitial->LoadAd();
    // Waits for IsLoaded directly: the helper Load would return at once, because the list already
    // holds the first advert's event.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return interstitial->IsLoaded(); }));
    rewarded->Show();
    // Called while the first advert is on screen. It must fail at once with a reason and must not
    // use up the loaded advert.
    interstitial->Show();
    EXPECT_EQ(second, (std::vector<std::string>{"another advert is on screen"}));
    EXPECT_TRUE(interstitial->IsLoaded()) << "still there for the next chance";
    Frames(1);
    CloseOverlay();
    // Runs on for a whole advert length after the early close, to show that no late reward
    // arrives.
    Frames(AdOverlay::kSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(FullScreenAdIntegrationTest, AUnitWithoutFillFailsToLoadWithTheNetworksReason) {
    Server::StoreConfig config;
    config.sqlitePath = server.Database().string();
    // Writes the unit into the server's database before the advert asks for it, so the server
    // answers from this row.
    Server::Store::Open(config)->Write([](Server::SqlConnection& c) {
        Server::AdNetwork::Set(c, "empty-unit", {0, 0, 0, 1, "rewarded"});
    });
    auto ad = FullScreenAd::Create(AdFormat::Rewarded, "empty-unit");
    Watch(*ad);
    // This passes because of the failure event; the next check shows which event it was.
    ASSERT_TRUE(Load(*ad));
    EXPECT_EQ(events, (std::vector<std::string>{"failed to load: no fill"}));
    // Showing after a failed load must report a failure to present and open no overlay.
    ad->Show();
    EXPECT_EQ(events.back(), "failed to present: no advert is loaded");
    EXPECT_FALSE(AdOverlay::IsShowing());
}

// Show is called before the answer has arrived, so the banner has to remember the request and
// appear once it is loaded. Hiding and showing it again must still leave one impression in the
// report.
TEST_F(FullScreenAdIntegrationTest, TheBannerShowsAtTheBottomOnceLoadedAndCountsOneImpression) {
    auto banner = BannerView::Create("test-banner");
    bool loaded = false;
    banner->OnBannerAdLoaded.Add([&] { loaded = true; });
    banner->LoadAd();
    banner->Show();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return loaded; }));
    // Looked up after loading and kept, because hiding only deactivates the object and the same
    // pointer is checked afterwards.
    Engine::SceneObject* strip = Find("AdBanner/Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    banner->Hide();
    EXPECT_FALSE(strip->activeInHierarchy());
    banner->Show();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        auto rows = Report();
        return rows.size() == 1 && rows[0].impressions == 1;
    }));
    EXPECT_EQ(Report()[0].format, "banner");
}

} // namespace
