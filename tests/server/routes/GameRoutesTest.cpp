// The game's route groups through the pure dispatch, on a real store and writer but without a socket.
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/routes/PagesRoutes.h"
#include "server/routes/PointsRoutes.h"
#include "server/routes/SystemRoutes.h"
#include "server/routes/UserRoutes.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;

namespace {

// Gives each test an empty database and a router with the system, points, user and pages routes,
// and dispatches requests to it without a socket. Bookings from the routes pass through the
// committer, while a test that needs an operator's entry books it in the store directly under the
// same rules. The store is built first because the committer, the services and the pages routes
// all take it, and the committer is stopped before the members are destroyed.
class GameRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("routes") / "ledger.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        SystemRoutes::Register(router, *services);
        PointsRoutes::Register(router, *services);
        UserRoutes::Register(router, *services);
        PagesRoutes::Register(router, *store);
    }
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }

    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

// The type is what makes a gain unique for a device: the second level_1 books 0 and leaves the
// balance at 3.
TEST_F(GameRoutesTest, AGainIsBookedOnceAndTheRepeatSaysTheBalance) {
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=d&type=level_1&points=3").JsonBody(),
              json::parse(R"({"success":true,"points":3,"balance":3})"));
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=d&type=level_1&points=3").JsonBody(),
              json::parse(R"({"success":true,"points":0,"balance":3})"));
    Reply refused = Get("/api/points/gain?onesignal_id=d&type=offerwall_1&points=3");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.JsonBody()["success"], false);
    // The refused offerwall_1 left no trace in the points, and last_level comes from the level_1
    // gain.
    EXPECT_EQ(Get("/api/user/points?onesignal_id=d").JsonBody(),
              json::parse(R"({"success":true,"points":3,"last_level":1})"));
}

// The gain's balance is the one the device holds before it applies what an operator booked: an open credit
// is left out and an open debit added back until the device acknowledges them.
TEST_F(GameRoutesTest, AGainsBalanceLeavesOutTheOperatorsOpenAdjustments) {
    // Books past the routes, since this is an operator's entry and not the game's. The assertion
    // sits in a callback, so a failed booking is reported and leaves only that callback; the test
    // itself goes on.
    const auto operatorEntry = [&](const char* type, int64_t points) {
        store->Write([&](SqlConnection& conn) {
            LedgerRequest request{"d", type, points};
            request.source = "operator";
            request.reason = "support";
            ASSERT_TRUE(Ledger::Book(conn, rules, request).Success());
        });
    };
    operatorEntry(Ledger::kOperatorCredit, 100);
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=d&type=level_1&points=3").JsonBody(),
              json::parse(R"({"success":true,"points":3,"balance":3})"));
    // The ledger now goes to 100 + 3 - 40 + 3 = 66. The reply takes off the open credit of 100 and
    // adds back the open debit of 40, which gives 6.
    operatorEntry(Ledger::kOperatorDebit, -40);
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=d&type=level_2&points=3").JsonBody(),
              json::parse(R"({"success":true,"points":3,"balance":6})"));
    EXPECT_EQ(Get("/api/points/credited?onesignal_id=d").JsonBody()["points"], 100);
    // Closes the credit only. The debit of 40 is still open, so the next reply says 66 + 40 = 106.
    EXPECT_EQ(Get("/api/points/credited/ack?onesignal_id=d").JsonBody()["points"], 100);
    EXPECT_EQ(Get("/api/points/gain?onesignal_id=d&type=level_2&points=3").JsonBody(),
              json::parse(R"({"success":true,"points":0,"balance":106})"));
}

TEST_F(GameRoutesTest, TheDeviceIsPersonalAndTheOtherParametersAreLogged) {
    Reply reply = Get("/api/points/gain?onesignal_id=secret&type=level_2&points=3");
    EXPECT_EQ(reply.loggedPath, "/api/points/gain");
    using Logged = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // The device's parameter keeps its place in the log but has no value, and the logged path
    // above comes without its query.
    EXPECT_EQ(reply.loggedParams,
              (Logged{{"onesignal_id", std::nullopt}, {"type", "level_2"}, {"points", "3"}}));
}

TEST_F(GameRoutesTest, EveryGameRouteAnswersGetAndRefusesAPost) {
    // Walks the router's own list of paths, so a newly registered route is covered without a
    // change here. 405 rather than 404 shows that the path is known and only the method refused.
    for (const std::string& path : router.Paths()) {
        Reply post = ServerTest::Dispatch(router, Request::Post(path, "application/json", "{}"));
        EXPECT_EQ(post.status, 405) << path;
    }
    EXPECT_EQ(Get("/api/ping").JsonBody(), json::parse(R"({"success":true})"));
    // No status was ever set in this fresh store, which the route reports as success false.
    EXPECT_EQ(Get("/api/system/status").JsonBody()["success"], false);
    EXPECT_EQ(Get("/api/modal/pages?list=news").JsonBody(),
              json::parse(R"({"success":true,"status":"ok","data":[]})"));
    EXPECT_EQ(Get("/api/user/sync?onesignal_id=d&last_level=2&zarle_points=5").JsonBody(),
              json::parse(R"({"success":true,"status":"stored","data":0})"));
}

} // namespace
