// The operator pages on their own loopback listener: apart from the game's routes, escaped, guarded against
// forms from other sites, and the test clock only where the server allowed it.
#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/routes/OperatorRoutes.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

using namespace Server;
using namespace ServerTest;

namespace {

class OperatorRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        config.sqlitePath = (TestSupport::FreshTempDir("operator") / "ledger.db").string();
        ServerOptions options = TestOptions(config);
        options.operatorPort = 0;
        server = std::make_unique<RunningServer>(options);
        operatorPort = server->app.OperatorPort();
        ASSERT_NE(operatorPort, 0);
        ASSERT_NE(operatorPort, server->port);
    }
    std::string Post(const std::string& path, const std::string& form, const std::string& extra = "") {
        return Raw(operatorPort,
                   "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(operatorPort) +
                       "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(form.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + form);
    }
    std::string Status() {
        return server->GetStore().Read([](SqlConnection& c) { return Ledger::SystemStatus(c).title; });
    }

    StoreConfig config;
    std::unique_ptr<RunningServer> server;
    uint16_t operatorPort = 0;
};

TEST_F(OperatorRoutesTest, EachListenerServesOnlyItsOwnRoutes) {
    EXPECT_EQ(Get(operatorPort, OperatorRoutes::kHome).status, 200);
    EXPECT_EQ(Get(server->port, OperatorRoutes::kHome).status, 404);
    EXPECT_EQ(Get(operatorPort, "/api/ping").status, 404);
    EXPECT_EQ(Get(server->port, "/api/ping").status, 200);
}

TEST_F(OperatorRoutesTest, AStatusSetByTheFormReachesTheGameAndThePageShowsItEscaped) {
    auto reply = ParseReply(
        Post(OperatorRoutes::kStatus, "type=maintenance&title=%3Cscript%3Ex%3C%2Fscript%3E&text=back+soon"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result_int(), 303);
    EXPECT_EQ((*reply)[boost::beast::http::field::location], OperatorRoutes::kHome);
    EXPECT_EQ(server->Get("/api/system/status").body["data"]["title"], "<script>x</script>");
    auto page =
        ParseReply(Raw(operatorPort, "GET /operator HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->result_int(), 200);
    EXPECT_NE(page->body().find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos) << page->body();
    EXPECT_EQ(page->body().find("<script>"), std::string::npos);
    EXPECT_NE((*page)["Content-Security-Policy"].find("default-src 'none'"), std::string::npos);
    auto cleared = ParseReply(Post(OperatorRoutes::kStatusClear, ""));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->result_int(), 303);
    EXPECT_EQ(server->Get("/api/system/status").body["success"], false);
}

TEST_F(OperatorRoutesTest, AFormFromAnotherSiteOrOutOfItsLimitsChangesNothing) {
    auto crossSite = ParseReply(
        Post(OperatorRoutes::kStatus, "type=maintenance&title=t&text=x", "Origin: http://evil.example\r\n"));
    ASSERT_TRUE(crossSite);
    EXPECT_EQ(crossSite->result_int(), 403);
    auto badType = ParseReply(Post(OperatorRoutes::kStatus, "type=pix&title=t&text=x"));
    ASSERT_TRUE(badType);
    EXPECT_EQ(badType->result_int(), 400);
    EXPECT_EQ((*badType)[boost::beast::http::field::content_type], "text/html; charset=utf-8");
    auto big =
        ParseReply(Post(OperatorRoutes::kStatus, "type=maintenance&title=t&text=" + std::string(5000, 'x')));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->result_int(), 413);
    EXPECT_EQ(Status(), "");
}

TEST_F(OperatorRoutesTest, TheClockIsRefusedOnAServerStartedWithoutTheTestClock) {
    auto refused = ParseReply(Post(OperatorRoutes::kClock, "time=2020-01-01T00:00:00Z"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result_int(), 403);
    EXPECT_NE(refused->body().find("--test-clock"), std::string::npos) << refused->body();
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_EQ(Get(operatorPort, OperatorRoutes::kClock).body["settable"], false);
}

TEST_F(OperatorRoutesTest, TheTestClockMovesTheDayTheLedgerBooksBy) {
    Clock::AllowSetting();
    auto set = ParseReply(Post(OperatorRoutes::kClock, "time=2020-05-10T12:00:00Z"));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->result_int(), 200) << set->body();
    EXPECT_EQ(nlohmann::json::parse(set->body())["set"], true);
    HttpResult reward = server->Get("/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-10&points=1");
    EXPECT_EQ(reward.status, 200) << reward.raw;
    EXPECT_EQ(reward.body["points"], 1);
    auto bad = ParseReply(Post(OperatorRoutes::kClock, "time=someday"));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->result_int(), 400);
    ASSERT_EQ(ParseReply(Post(OperatorRoutes::kClockClear, ""))->result_int(), 200);
    EXPECT_EQ(server->Get("/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-11&points=2").status,
              400)
        << "five years ago by the system's clock";
}

} // namespace
