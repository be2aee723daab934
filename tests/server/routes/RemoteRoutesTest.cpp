// The remote configuration and push stand-ins and the survey page through the pure dispatch, on a real
// store and writer but without a socket.
#include "server/routes/RemoteRoutes.h"
#include "server/clock/Clock.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/remote/FetchThrottle.h"
#include "server/remote/PushDevices.h"
#include "server/remote/PushMessages.h"
#include "server/remote/RemoteValues.h"
#include "server/remote/SurveyAnswers.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

using namespace Server;
using nlohmann::json;

namespace {

// Sends requests for remote values, push registration, messages and the survey to a router without
// a socket, over a fresh SQLite store for each test. The plain tests put data in through the
// store's own classes and read it through a route, or the other way round, so the route and the
// stored record are checked against each other. A derived fixture takes one malformed request at a
// time from a table and expects a 400, with no row left behind in what StoredRows counts.
class RemoteRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("remote-routes") / "ledger.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        RemoteRoutes::Register(router, *services);
    }
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    Reply PostForm(const std::string& target, const std::string& form) {
        return ServerTest::Dispatch(router, Request::Post(target, "application/x-www-form-urlencoded", form));
    }
    // Whatever the routes could have written.
    size_t StoredRows() {
        // The fetch log has to be read by plain SQL and is part of the sum, so a refused fetch
        // that was still logged would be noticed as well.
        return store->Read([](SqlConnection& c) {
            return PushDevices::List(c).size() + PushMessages::List(c, std::nullopt).size() +
                   SurveyAnswers::List(c).size() + c.Query("SELECT id FROM remote_fetches").size();
        });
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

// The post flag chooses the method, and form is sent only when it is set; for a GET the whole
// input is in target.
struct HostileRow {
    const char* name;
    bool post;
    std::string target;
    std::string form;
};

// GoogleTest finds this by the type of its argument and prints the row's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const HostileRow& row, std::ostream* os) {
    *os << row.name;
}

// The parameter is added in a derived class, so the tests written with TEST_F keep the plain
// fixture and run once.
class RemoteRoutesHostile : public RemoteRoutesTest, public testing::WithParamInterface<HostileRow> {};

} // namespace

TEST_F(RemoteRoutesTest, AFetchServesTheValuesOfTheDevicesShareWithTheirTypes) {
    store->Write([](SqlConnection& c) {
        // Values are stored as text beside their type, and the answer keeps them so: the int comes
        // back as the string "2" with type "int".
        RemoteValues::Set(c, {"LevelRateUS", "int", "2", 100});
        RemoteValues::Set(c, {"Greeting", "string", "oi", 100});
    });
    Reply reply = Get("/remoteconfig/v1/fetch?onesignal_id=dev-a");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const json body = reply.JsonBody();
    // JSON objects are compared by key, so the order in which the values were set does not matter.
    EXPECT_EQ(body["values"], json::parse(R"({"Greeting":{"type":"string","value":"oi"},
                                              "LevelRateUS":{"type":"int","value":"2"}})"));
    EXPECT_TRUE(body["fetched_at"].is_number_integer());
}

TEST_F(RemoteRoutesTest, AFetchOverTheLimitIsRefusedWithTheEndOfTheThrottle) {
    // One fetch is allowed in 600000 ms, so the first call below uses up the limit and the second
    // is refused.
    store->Write([](SqlConnection& c) { FetchThrottle::SetLimit(c, FetchLimit{1, 600'000}); });
    EXPECT_EQ(Get("/remoteconfig/v1/fetch?onesignal_id=dev-a").status, 200);
    Reply throttled = Get("/remoteconfig/v1/fetch?onesignal_id=dev-a");
    ASSERT_EQ(throttled.status, 429);
    const json body = throttled.JsonBody();
    ASSERT_TRUE(body["throttled_until"].is_number_integer()) << throttled.body;
    const int64_t until = body["throttled_until"].get<int64_t>();
    // The end of the throttle counts from the first fetch, which lies a little before now. If that
    // was 20 ms ago, the end is 599980 ms away: under the upper bound, and above the lower one,
    // which leaves 10 seconds for a slow run.
    EXPECT_GT(until, Clock::NowMs() + 590'000);
    EXPECT_LE(until, Clock::NowMs() + 600'000);
    EXPECT_EQ(body["throttled_until_text"], Clock::FormatTime(until));
}

TEST_F(RemoteRoutesTest, ARegistrationAnswersPerChannelAndARepeatKeepsOneRecord) {
    const std::string target =
        "/push/v1/players?onesignal_id=dev-a&app_id=local-onesignal-app&push_user_id=p-1&subscribed=1";
    EXPECT_EQ(Get(target).JsonBody()["registrations"], 1);
    Reply again = Get(target);
    EXPECT_EQ(again.JsonBody()["push"]["success"], true);
    // The counter grows with each registration while the list keeps one record, so a repeat
    // updates the device and does not add it again.
    EXPECT_EQ(again.JsonBody()["registrations"], 2);
    EXPECT_EQ(store->Read([](SqlConnection& c) { return PushDevices::List(c); }).size(), 1u);
}

TEST_F(RemoteRoutesTest, AMessageIsServedUntilTheDeviceSaysItWasShown) {
    int64_t id = 0;
    store->Write([&](SqlConnection& c) {
        PushDevices::Register(c, "dev-a", "app", "p-1", true);
        id = PushMessages::Send(c, "dev-a", "Oi", "Novas fases");
    });
    json messages = Get("/push/v1/messages?onesignal_id=dev-a").JsonBody()["messages"];
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["title"], "Oi");
    // Another device may not mark the message as shown, even with the right id. This comes first,
    // so the 200 that follows also proves that the failed try left the message waiting.
    EXPECT_EQ(PostForm("/push/v1/messages/seen", "onesignal_id=dev-b&id=" + std::to_string(id)).status, 404);
    EXPECT_EQ(PostForm("/push/v1/messages/seen", "onesignal_id=dev-a&id=" + std::to_string(id)).status, 200);
    EXPECT_TRUE(Get("/push/v1/messages?onesignal_id=dev-a").JsonBody()["messages"].empty());
}

TEST_F(RemoteRoutesTest, TheSurveyPageCarriesItsFormAndAnAnswerIsStored) {
    Reply page = Get("/site/tovaro/rate-us?type=research&onesignal_id=dev-a");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.contentType.find("text/html"), std::string::npos);
    // The form posts back to the path that served it and carries the device id along, so the
    // answer can be tied to the device.
    EXPECT_NE(page.body.find(R"(action="/site/tovaro/rate-us")"), std::string::npos);
    EXPECT_NE(page.body.find(R"(name="onesignal_id" value="dev-a")"), std::string::npos);
    EXPECT_NE(page.body.find(R"(value="ads")"), std::string::npos);
    // The comment is percent-encoded and decodes to <b>menos</b>, the exact text that must be in
    // the store.
    Reply answered = PostForm("/site/tovaro/rate-us",
                              "type=research&onesignal_id=dev-a&answer=ads&comment=%3Cb%3Emenos%3C%2Fb%3E");
    ASSERT_EQ(answered.status, 200) << answered.body;
    EXPECT_NE(answered.body.find("Obrigado"), std::string::npos);
    auto answers = store->Read([](SqlConnection& c) { return SurveyAnswers::List(c); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].answer, "ads");
    EXPECT_EQ(answers[0].comment, "<b>menos</b>") << "stored as sent; only pages escape it";
    // The device of an answer is optional; a missing one becomes an empty text and fails the
    // comparison.
    EXPECT_EQ(answers[0].device.value_or(""), "dev-a");
}

TEST_P(RemoteRoutesHostile, GetsA400AndStoresNothing) {
    const HostileRow& row = GetParam();
    Reply reply = row.post ? PostForm(row.target, row.form) : Get(row.target);
    EXPECT_EQ(reply.status, 400) << reply.body;
    // The error text must not repeat the input, neither markup nor SQL, whichever field it came
    // in.
    EXPECT_EQ(reply.body.find("<script"), std::string::npos) << "echoed unescaped: " << reply.body;
    EXPECT_EQ(reply.body.find("DROP TABLE"), std::string::npos) << "echoed: " << reply.body;
    EXPECT_EQ(StoredRows(), 0u);
}

// Each row is meant to fail for one reason. The id "1 OR 1=1" begins with a digit, so a lenient
// parser would take it as 1, and %00 puts a NUL inside a device id that would otherwise be
// accepted. The last argument turns the row's name into the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Queries, RemoteRoutesHostile,
    testing::Values(
        HostileRow{"FetchWithoutDevice", false, "/remoteconfig/v1/fetch", ""},
        HostileRow{"FetchWithQuotedDevice", false,
                   "/remoteconfig/v1/fetch?onesignal_id=a'%3BDROP%20TABLE%20x", ""},
        HostileRow{"FetchWithLongDevice", false,
                   "/remoteconfig/v1/fetch?onesignal_id=" + std::string(129, 'a'), ""},
        HostileRow{"RegisterWithSubscribedTwo", false,
                   "/push/v1/players?onesignal_id=dev-a&app_id=app&push_user_id=p&subscribed=2", ""},
        HostileRow{"RegisterWithScriptAppId", false,
                   "/push/v1/players?onesignal_id=dev-a&app_id=%3Cscript%3E&push_user_id=p&subscribed=1", ""},
        HostileRow{"MessagesWithNulDevice", false, "/push/v1/messages?onesignal_id=dev%00a", ""},
        HostileRow{"SeenWithTextId", true, "/push/v1/messages/seen", "onesignal_id=dev-a&id=1%20OR%201%3D1"},
        HostileRow{"SurveyOfAnotherType", false,
                   "/site/tovaro/rate-us?type=%3Cscript%3Ealert(1)%3C%2Fscript%3E", ""},
        HostileRow{"SurveyWithScriptDevice", false,
                   "/site/tovaro/rate-us?type=research&onesignal_id=%22%3E%3Cscript%3Ex%3C%2Fscript%3E", ""},
        HostileRow{"AnswerNotOffered", true, "/site/tovaro/rate-us", "type=research&answer=%3Cscript%3E"},
        HostileRow{"AnswerWithLongComment", true, "/site/tovaro/rate-us",
                   "type=research&answer=ads&comment=" + std::string(501, 'x')}),
    [](const testing::TestParamInfo<HostileRow>& info) { return std::string(info.param.name); });
