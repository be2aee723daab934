// The pop-ups that pay by rewarded video, against the real server's ad network stand-in on loopback: a
// watched video grants the pop-up's reward once, a video closed early or without fill grants nothing and
// opens the pop-up again, and a boost bought by video reaches the boost report.
#include "engine/app/TestApplication.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "kit/BoostShopPanel.h"
#include "kit/InitScript.h"
#include "kit/VideoRewards.h"
#include "sdk/ads/AdOverlay.h"
#include "server/adnet/AdNetwork.h"
#include "server/store/Store.h"
#include "src/ads/AdmobManager.h"
#include "src/ads/RemoteValues.h"
#include "src/ads/VideoPopups.h"
#include "src/core/BuildSettings.h"
#include "src/record/ReportManager.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tovaro::Ads;
using Kit::View::InitScript;
using Kit::View::RewardsType;
using Kit::View::VideoRewards;

namespace {

// Runs the pop-ups in a small shop scene with a real AdmobManager talking to the test server. A
// test sets the fill rate with Fill, creates the manager with Start, opens a pop-up through
// VideoPopups and plays or cuts the video with Watch, then reads lives, gems and boosts from
// InitScript.
class VideoPopupsIntegrationTest : public AdsFixture {
protected:
    void SetUp() override {
        // A failed ASSERT in the base set-up only leaves that function; the wrapper stops this one
        // too, before it uses anything left half built.
        ASSERT_NO_FATAL_FAILURE(AdsFixture::SetUp());
        // The current reward is static and would otherwise carry over from the test before.
        VideoRewards::currentReward = RewardsType::None;
        // The builder runs when the scene is loaded and fills in the fixture's pointers, so they
        // are usable only after LoadScene and the first Step.
        app.Scenes().AddScene("shop", [this](Engine::Scene& scene) {
            init = scene.CreateObject("InitScript")->AddComponent<InitScript>();
            popup = scene.CreateObject("LiveShop");
            shop = scene.CreateObject("BoostShop")->AddComponent<Kit::View::BoostShopPanel>();
            report = scene.CreateObject("ReportManager")->AddComponent<ReportManager>();
        });
        app.Scenes().LoadScene("shop");
        app.Step(0.01f);
    }
    // Parts per thousand: 1000 fills every request, 0 fills none.
    void Fill(int64_t fillPermille) { SetUnit("local-admob-rewarded", "rewarded", fillPermille); }
    // Creates the advert manager and, if asked, steps the app until a video is loaded. It returns
    // a value, so it can only use EXPECT: a load that times out fails the test but does not stop
    // it.
    AdmobManager* Start(bool waitForLoad) {
        auto* ads = Engine::CreateObject("AdmobManager")->AddComponent<AdmobManager>();
        if (waitForLoad) {
            EXPECT_TRUE(TestSupport::StepUntil(app, [&] { return ads->IsLoaded(); }));
        }
        return ads;
    }
    // Watched to the end (true) or closed after one second.
    void Watch(bool toTheEnd) {
        // The half second on top carries the overlay past the video's full length, so that closing
        // it counts as watched; one second falls short of it.
        Frames(toTheEnd ? Sdk::Ads::AdOverlay::kSeconds + 0.5f : 1.0f);
        CloseOverlay();
    }

    // These four belong to the scene; the fixture only borrows them.
    InitScript* init = nullptr;
    Engine::SceneObject* popup = nullptr;
    Kit::View::BoostShopPanel* shop = nullptr;
    ReportManager* report = nullptr;
};

TEST_F(VideoPopupsIntegrationTest, TheKindFollowsThePopupsName) {
    struct Case {
        const char* popup;
        RewardsType before;
        RewardsType after;
    };
    // For the first three names the kind before differs from the kind after, so a call that did
    // nothing would show. "BoostShop" and the empty name have no kind of their own and must keep
    // the one already set.
    const Case cases[] = {
        {"GemsShop", RewardsType::None, RewardsType::GetGems},
        {"LiveShop", RewardsType::GetGems, RewardsType::GetLifes},
        {"PreFailed", RewardsType::GetLifes, RewardsType::GetGoOn},
        {"BoostShop", RewardsType::GetGoOn, RewardsType::GetGoOn},
        {"", RewardsType::GetLifes, RewardsType::GetLifes},
    };
    for (const Case& c : cases) {
        VideoRewards::currentReward = c.before;
        VideoRewards::SetRewardFromPopup(c.popup);
        EXPECT_EQ(VideoRewards::currentReward, c.after) << c.popup;
    }
}

TEST_F(VideoPopupsIntegrationTest, AWatchedVideoGrantsThePopupsRewardOnce) {
    struct Case {
        const char* name;
        int lives, gems; // expected after the video, from no life and 20 gems
    };
    // Both start from 0 lives and 20 gems: the life video leads to 5 lives and leaves the gems,
    // the gem video adds 5 gems and leaves the lives at 0.
    const Case cases[] = {{"LiveShop", 5, 20}, {"GemsShop", 0, 25}};
    Fill(1000);
    AdmobManager* ads = Start(true);
    for (const Case& c : cases) {
        // Spending all lives and adding the difference to 20 gives each case the same start,
        // whatever the case before it granted.
        ASSERT_TRUE(init->SpendLife(init->Lifes()));
        init->AddGems(20 - init->Gems());
        popup->SetActive(true);
        // The same object serves both cases; the name passed in, not the object's own, picks the
        // reward.
        VideoPopups::ShowAdvert(popup, c.name);
        EXPECT_FALSE(popup->activeSelf()) << c.name << ": the pop-up closes at once";
        Watch(true);
        // Runs on after the close, so that a reward granted a second time would show in the
        // counts.
        Frames(1);
        EXPECT_EQ(init->Lifes(), c.lives) << c.name;
        EXPECT_EQ(init->Gems(), c.gems) << c.name;
        EXPECT_FALSE(popup->activeSelf()) << c.name;
        EXPECT_EQ(VideoRewards::currentReward, RewardsType::None) << c.name;
        // The next video must be ready before the next case, which would otherwise open its pop-up
        // with nothing to play.
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return ads->IsLoaded(); }));
    }
}

TEST_F(VideoPopupsIntegrationTest, AVideoClosedEarlyOrWithoutFillGrantsNothingAndReopensThePopup) {
    Fill(1000);
    Start(true);
    ASSERT_TRUE(init->SpendLife(init->Lifes()));
    popup->SetActive(true);
    // Records whether the pop-up was open at each failure call. Comparing with a list of one true
    // checks both that the call came once and that the pop-up was already open by then.
    std::vector<bool> openWhenFailed;
    VideoPopups::ShowAdvert(popup, "LiveShop", [&] { openWhenFailed.push_back(popup->activeSelf()); });
    Fill(0); // the video preloaded at the close finds no fill
    Watch(false);
    EXPECT_EQ(init->Lifes(), 0);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(openWhenFailed, std::vector<bool>{true}) << "the pop-up hears of the failure once it is open";

    Frames(1);
    // No video is loaded now. The pop-up still closes at once, then opens again when the request
    // comes back without fill, and no overlay appears.
    VideoPopups::ShowAdvert(popup, "LiveShop");
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return popup->activeSelf(); }));
    EXPECT_FALSE(Sdk::Ads::AdOverlay::IsShowing());
    EXPECT_EQ(init->Lifes(), 0);
}

TEST_F(VideoPopupsIntegrationTest, TapsWhileAVideoIsOnItsWayChangeNothingAndItGrantsOnce) {
    Fill(1000);
    Start(true);
    ASSERT_TRUE(init->SpendLife(init->Lifes()));
    const int gems = init->Gems();
    const int bombs = init->BoostCount(Kit::BoostType::Bomb);
    Engine::SceneObject* gemsShop = Engine::CreateObject("GemsShop");
    // The first request is taken and returns true; while it is pending, the later ones must return
    // false and leave their pop-ups open.
    ASSERT_TRUE(VideoPopups::ShowAdvert(gemsShop, "GemsShop"));
    EXPECT_FALSE(gemsShop->activeSelf());
    // Every other video pop-up while the first video plays: none closes, none changes the kind.
    popup->SetActive(true);
    EXPECT_FALSE(VideoPopups::ShowAdvert(popup, "LiveShop"));
    EXPECT_TRUE(popup->activeSelf());
    shop->Open(Kit::BoostType::Bomb, 10, 3);
    EXPECT_FALSE(VideoPopups::BuyBoostByVideo(shop));
    EXPECT_TRUE(shop->sceneObject()->activeSelf());
    // The kind is shared by all pop-ups. Had the refused life pop-up changed it, the video playing
    // now would pay lives instead of gems.
    EXPECT_EQ(VideoRewards::currentReward, RewardsType::GetGems);
    Watch(true);
    Frames(1);
    EXPECT_EQ(init->Gems(), gems + VideoRewards::gemsPerVideo);
    EXPECT_EQ(init->Lifes(), 0);
    EXPECT_EQ(init->BoostCount(Kit::BoostType::Bomb), bombs);
    EXPECT_FALSE(gemsShop->activeSelf());
}

TEST_F(VideoPopupsIntegrationTest, ABoostBoughtByVideoCostsNoGemsAndReachesTheReport) {
    Fill(1000);
    Start(true);
    // Gives the manager a fresh report to count in, so the 1 read at the end comes from this
    // purchase alone.
    report->currentReport = Report{};
    const int gems = init->Gems();
    const int bombs = init->BoostCount(Kit::BoostType::Bomb);
    std::vector<Kit::BoostType> bought;
    shop->onBought = [&](Kit::BoostType b) { bought.push_back(b); };
    // Offers three bombs. After the video the stock rises by 3 and the gems stay as they were,
    // while the report counts the purchase as 1, not the pieces.
    shop->Open(Kit::BoostType::Bomb, 10, 3);
    VideoPopups::BuyBoostByVideo(shop);
    EXPECT_FALSE(shop->sceneObject()->activeSelf());
    Watch(true);
    EXPECT_EQ(init->BoostCount(Kit::BoostType::Bomb), bombs + 3);
    EXPECT_EQ(init->Gems(), gems);
    EXPECT_EQ(report->currentReport->bomb, 1);
    EXPECT_EQ(bought, std::vector<Kit::BoostType>{Kit::BoostType::Bomb});
    EXPECT_FALSE(shop->sceneObject()->activeSelf());
}

// Start is not called here, so no manager exists. The pop-up must be open again when ShowAdvert
// returns, since the test steps no frame in between.
TEST_F(VideoPopupsIntegrationTest, WithoutTheAdvertManagerThePopupOpensAgainAtOnce) {
    popup->SetActive(true);
    VideoPopups::ShowAdvert(popup, "LiveShop");
    EXPECT_TRUE(popup->activeSelf());
}

} // namespace
