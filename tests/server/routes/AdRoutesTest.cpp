// The advert and offer routes through the pure dispatch, on a real store and writer: the game's offer list
// and report, its "offerwall_" gain with the server's points, the ad network stand-in with its signed reward
// callback, forged and replayed postbacks, and the AdGate wall stand-in's pages and conversion query.
#include "server/routes/AdRoutes.h"
#include "server/adnet/AdGateWall.h"
#include "server/adnet/AdLedgerRules.h"
#include "server/adnet/OfferCampaigns.h"
#include "server/adnet/OfferPostbacks.h"
#include "server/adnet/RewardCallbacks.h"
#include "server/clock/Clock.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/routes/PointsRoutes.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include "common/PercentEncoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;

namespace {

std::string Query(const std::map<std::string, std::string>& fields) {
    std::string q;
    for (const auto& [name, value] : fields)
        q += (q.empty() ? "?" : "&") + name + "=" + Common::PercentEncoding::Encode(value);
    return q;
}

class AdRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("ad-routes") / "server.db").string();
        store = Store::Open(config);
        AdLedgerRules::Add(rules);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        keys = {"adnet key of the route test", "offers key of the route test",
                "adgate key of the route test"};
        PointsRoutes::Register(router, *services);
        AdRoutes::Register(router, *services, keys);
        store->Write([](SqlConnection& c) {
            OfferCampaigns::Add(c, {42, "Play Pebble Drift", "Reach level 3", "https://img.example/42.png",
                                    "https://ads.example/42", 30, false, "", true});
            OfferCampaigns::Add(c,
                                {43, "Install Lantern Harbor", "Open it once", "https://img.example/43.png",
                                 "https://ads.example/43", 80, true, "", true});
            Ledger::StoreSession(c, "dev-1");
        });
    }
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    Reply Post(const std::string& target) {
        return ServerTest::Dispatch(router, Request::Post(target, "application/x-www-form-urlencoded", ""));
    }
    int64_t Balance(const std::string& device) {
        auto d = store->Read([&](SqlConnection& c) { return Ledger::Device(c, device); });
        return d ? d->balance : 0;
    }

    EntryRules rules{LedgerSettings{60, 10}};
    PostbackKeys keys;
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

TEST_F(AdRoutesTest, TheOfferListHoldsTheCampaignsNotYetCreditedAndTheGainBooksTheServersPoints) {
    json list = Get("/api/offerwall?onesignal_id=dev-1").JsonBody();
    EXPECT_EQ(list["success"], true);
    ASSERT_EQ(list["campaigns"].size(), 2u);
    EXPECT_EQ(list["campaigns"][0],
              json::parse(R"({"id":42,"title":"Play Pebble Drift","description":"Reach level 3",
        "path_img":"https://img.example/42.png","link":"https://ads.example/42","points":30,"postback":false})"));
    EXPECT_EQ(Get("/api/offerwall/complete?onesignal_id=dev-1&campaign_id=42&points=9999").JsonBody(),
              json::parse(R"({"success":true})"));
    EXPECT_EQ(Get("/api/offerwall/complete?onesignal_id=dev-1&campaign_id=43&points=80").JsonBody(),
              json::parse(R"({"success":false})"));
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=dev-1&type=offerwall_42&points=9999").JsonBody(),
              json::parse(R"({"success":true,"points":30,"balance":30})"));
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=dev-1&type=offerwall_43&points=80").status, 400);
    list = Get("/api/offerwall?onesignal_id=dev-1").JsonBody();
    ASSERT_EQ(list["campaigns"].size(), 1u);
    EXPECT_EQ(list["campaigns"][0]["id"], 43);
    EXPECT_EQ(Get("/api/offerwall?onesignal_id=dev-new").JsonBody()["campaigns"].size(), 2u);
}

TEST_F(AdRoutesTest, APostbackBooksOnceAndForgedOrReplayedOnesAreRefusedOrIgnored) {
    const int64_t now = Clock::NowMs();
    const std::string path = "/callbacks/offers/postback";
    EXPECT_EQ(Get(path + Query(OfferPostbacks::For("guess", 43, "dev-1", "tx-1", now))).status, 403);
    EXPECT_EQ(
        Get(path + Query(OfferPostbacks::For(keys.offers, 43, "dev-1", "tx-1", now - 3'600'000))).status,
        403);
    EXPECT_EQ(Get(path + Query(OfferPostbacks::For(keys.offers, 99, "dev-1", "tx-1", now))).status, 404);
    EXPECT_EQ(Get(path + Query(OfferPostbacks::For(keys.offers, 43, "dev-x", "tx-1", now))).status, 404);
    EXPECT_EQ(Balance("dev-1"), 0);
    auto good = path + Query(OfferPostbacks::For(keys.offers, 43, "dev-1", "tx-1", now));
    EXPECT_EQ(Get(good).JsonBody(), json::parse(R"({"success":true,"repeat":false,"booked":80})"));
    EXPECT_EQ(Get(good).JsonBody(), json::parse(R"({"success":true,"repeat":true,"booked":0})"));
    EXPECT_EQ(Balance("dev-1"), 80);
}

TEST_F(AdRoutesTest, ARewardedViewIsConfirmedByTheNetworksSignedCallbackOnce) {
    json ad = Get("/adnet/v1/ad?unit=rw&format=rewarded&device=dev-1").JsonBody();
    ASSERT_EQ(ad["fill"], true);
    const std::string id = ad["ad_id"];
    EXPECT_EQ(Get("/adnet/v1/rewarded/complete?ad_id=" + id).status, 409) << "not shown yet";
    EXPECT_EQ(Get("/adnet/v1/impression?ad_id=" + id).status, 200);
    EXPECT_EQ(Get("/adnet/v1/rewarded/complete?ad_id=" + id).JsonBody(),
              json::parse(R"({"success":true,"repeat":false,"booked":0})"));
    EXPECT_EQ(Get("/adnet/v1/rewarded/complete?ad_id=" + id).status, 409) << "finished once";
    const std::string callback = "/callbacks/adnet/reward";
    auto fields = RewardCallbacks::For(keys.adnet, id, "dev-1", "rw", Clock::NowMs());
    EXPECT_EQ(Get(callback + Query(fields)).JsonBody()["repeat"], true)
        << "a replay of the network's callback";
    fields["device"] = "dev-2";
    EXPECT_EQ(Get(callback + Query(fields)).status, 403);
    EXPECT_EQ(Get("/adnet/v1/ad?unit=rw&format=video&device=dev-1").status, 400);
}

TEST_F(AdRoutesTest, TheWallListsItsOffersAndACompletedOfferIsCreditedOnce) {
    Reply wall = Get("/adgate/wall-1/dev-1?android_id=dev-1&model=x&s2=ab");
    ASSERT_EQ(wall.status, 200);
    EXPECT_NE(wall.body.find("Reach level 5 in Pebble Drift"), std::string::npos);
    EXPECT_NE(wall.body.find("/adgate/wall-1/dev-1/offer/101?s2=ab"), std::string::npos);
    EXPECT_NE(wall.body.find("tovaro://closeadgate"), std::string::npos);
    Reply page = Get("/adgate/wall-1/dev-1/offer/101?s2=ab");
    EXPECT_NE(page.body.find("action=\"/adgate/wall-1/dev-1/offer/101/complete?s2=ab\""), std::string::npos);
    EXPECT_EQ(Get("/adgate/wall-1/dev-1/offer/999").status, 404);
    Reply done = Post("/adgate/wall-1/dev-1/offer/101/complete?s2=ab");
    EXPECT_NE(done.body.find("+40 points"), std::string::npos);
    EXPECT_EQ(Balance("dev-1"), 40);

    json conversions = Get("/adgate/apiv1/vc/wall-1/users/dev-1/get_latest_conversions?s2=ab").JsonBody();
    EXPECT_EQ(conversions["data"]["tool_id"], "wall-1");
    ASSERT_EQ(conversions["data"]["conversions"].size(), 1u);
    json c = conversions["data"]["conversions"][0];
    EXPECT_EQ(c["offer_id"], 101);
    EXPECT_EQ(c["points"], 40);
    EXPECT_EQ(c["s2"], "ab");
    const std::string tx = c["tx_id"];
    auto conversion =
        store->Read([&](SqlConnection& conn) { return AdGateWall::Conversions(conn, "wall-1", "dev-1"); });
    auto replay = AdGateWall::PostbackFor(keys.adgate, conversion.at(0), Clock::NowMs());
    EXPECT_EQ(Get("/callbacks/adgate/postback" + Query(replay)).JsonBody()["repeat"], true);
    EXPECT_EQ(Balance("dev-1"), 40);
    EXPECT_EQ(Get("/adgate/apiv1/vc/wall-1/users/dev-1/get_latest_conversions?s2=zz")
                  .JsonBody()["data"]["conversions"]
                  .size(),
              0u);
    // The game's own claim of a credited conversion is a repeat: nothing more is booked.
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=dev-1&type=adgate_" + tx + "&points=40").JsonBody(),
              json::parse(R"({"success":true,"points":0,"balance":40})"));
}

} // namespace
