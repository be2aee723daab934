// The play recording routes through the pure dispatch, on a real store and writer but without a socket.
#include "server/routes/RecordRoutes.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/record/AnalyticsEvents.h"
#include "server/record/RecordObjects.h"
#include "server/record/RecordSwitches.h"
#include "server/record/VideoReports.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;

namespace {

// What follows "/o/" is the object's name, so a full target ends in
// "User/ClickActivity/<device>.dat/", slash included.
const std::string kUpload = "/storage/v0/b/tovaro-local.appspot.com/o/User/ClickActivity/";

// Gives each test an empty database and a router with the recording routes, which cover the
// switch, the upload, the video report and the analytics batch. Requests go in through the router,
// while switches are set and results read directly in the store, so a test sees what was kept and
// not only what was answered. The committer is built on the store and stopped before the members
// are destroyed.
class RecordRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("record-routes") / "server.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        RecordRoutes::Register(router, *services);
    }
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    // Uploads use the default type; the analytics tests pass application/json themselves.
    Reply Post(const std::string& target, std::string body, std::string type = "application/octet-stream") {
        Request request = Request::Post(target, std::move(type), std::move(body));
        return ServerTest::Dispatch(router, request);
    }
    // Sets the switch past the routes. An upload needs it on, so most upload tests begin with this
    // call.
    void Switch(const std::string& device, bool on) {
        store->Write([&](SqlConnection& c) { RecordSwitches::SetDevice(c, device, on); });
    }
    // Empty when the device has no object; dereferencing it is only right after an upload that
    // succeeded.
    std::optional<RecordObjects::RecordObject> Object(const std::string& device) {
        return store->Read([&](SqlConnection& c) { return RecordObjects::Get(c, device); });
    }
    // Lists without a filter, the newest report first.
    std::vector<VideoReports::VideoReport> Reports() {
        return store->Read([](SqlConnection& c) { return VideoReports::List(c, {}); });
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

TEST_F(RecordRoutesTest, SwitchIsOffByDefaultAndFollowsTheDeviceThenTheDefault) {
    EXPECT_EQ(Get("/api/record/verify?onesignal_id=dev-1").JsonBody(),
              json::parse(R"({"success":true,"status":false})"));
    Switch("dev-1", true);
    EXPECT_EQ(Get("/api/record/verify?onesignal_id=dev-1").JsonBody()["status"], true);
    // The default counts for devices without a switch of their own, such as dev-2 here. Once dev-2
    // is switched off, its own setting wins over the default, which stays on.
    store->Write([](SqlConnection& c) { RecordSwitches::SetDefault(c, true); });
    EXPECT_EQ(Get("/api/record/verify?onesignal_id=dev-2").JsonBody()["status"], true);
    Switch("dev-2", false);
    EXPECT_EQ(Get("/api/record/verify?onesignal_id=dev-2").JsonBody()["status"], false);
    EXPECT_EQ(Get("/api/record/verify").status, 400);
}

TEST_F(RecordRoutesTest, UploadOfASwitchedOnDeviceIsOneObjectReplacedEachTime) {
    Switch("dev-1", true);
    // The length is given because of the NUL in the middle: 5 + 1 + 5 = 11 bytes. Without it the
    // string would end after "first", and the test couldn't show that binary data survives.
    Reply first = Post(kUpload + "dev-1.dat/", std::string("first\0bytes", 11));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.JsonBody()["name"], "User/ClickActivity/dev-1.dat/");
    EXPECT_EQ(first.JsonBody()["size"], 11);
    EXPECT_EQ(Object("dev-1")->bytes, std::string("first\0bytes", 11));
    ASSERT_EQ(Post(kUpload + "dev-1.dat/", "second").status, 200);
    auto stored = Object("dev-1");
    // The second upload is shorter than the first, so bytes left over from the old one would show.
    // The count goes up to 2 although there is still one object.
    EXPECT_EQ(stored->bytes, "second");
    EXPECT_EQ(stored->uploads, 2);
    EXPECT_EQ(store->Read([](SqlConnection& c) { return RecordObjects::List(c); }).size(), 1u);
}

TEST_F(RecordRoutesTest, UploadOfASwitchedOffDeviceIsRefusedAndStoresNothing) {
    // No switch was set, so the default of off applies to a name that is otherwise correct.
    Reply refused = Post(kUpload + "dev-1.dat/", "bytes");
    EXPECT_EQ(refused.status, 403);
    EXPECT_FALSE(Object("dev-1"));
}

TEST_F(RecordRoutesTest, OtherObjectNamesAreRefused) {
    // Switched on so that the rows naming dev-1 can't be refused merely because of the switch,
    // which would hide a name check that lets them through.
    Switch("dev-1", true);
    struct Row {
        std::string target;
    };
    const Row rows[] = {
        {kUpload + "dev-1.dat"},       // no trailing slash
        {kUpload + "dev-1.dat//"},     // an extra slash
        {kUpload + "/dev-1.dat/"},     // an extra slash before the device
        {kUpload + "dev-1.txt/"},      // another suffix
        {kUpload + ".dat/"},           // no device
        {kUpload + "..%2Fdev-1.dat/"}, // an encoded slash
        {kUpload + "dev-1%2F.dat/"},   // an encoded slash inside the name
        {kUpload + "..dat/"},          // ".." as the device
        {kUpload + "../dev-1.dat/"},   // a ".." segment
        {kUpload + "dev%00-1.dat/"},   // NUL
        {kUpload + "dev 1.dat/"},      // a character that is no identifier
        {"/storage/v0/b/tovaro-local.appspot.com/o/User/Other/dev-1.dat/"},
        {"/storage/v0/b/tovaro-local.appspot.com/o/Other/ClickActivity/dev-1.dat/"},
        {"/storage/v0/b/tovaro-local.appspot.com/o/dev-1.dat/"},
    };
    for (const Row& row : rows) {
        Reply reply = Post(row.target, "bytes");
        // Any 4xx will do, as the exact code isn't part of the rule. A 5xx fails the test, since a
        // strange name must not count as a server error.
        EXPECT_GE(reply.status, 400) << row.target;
        EXPECT_LT(reply.status, 500) << row.target;
    }
    // Checks the whole list and not just dev-1, since a misread name could have been stored under
    // another device.
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return RecordObjects::List(c); }).empty());
}

TEST_F(RecordRoutesTest, OversizedUploadIsRefusedWith413) {
    Switch("dev-1", true);
    // One byte over the limit, on a device that is switched on, so the size is the only reason to
    // refuse.
    Reply refused = Post(kUpload + "dev-1.dat/", std::string(RecordObjects::kMaxBytes + 1, 'x'));
    EXPECT_EQ(refused.status, 413);
    EXPECT_FALSE(Object("dev-1"));
}

TEST_F(RecordRoutesTest, VideoReportIsStoredWithSeedAndScoreAndAnswersSucess) {
    // Level, moves, bomb and free movie have the different values 7, 1, 2 and 3, so two of them
    // mixed up on the way to the store would be noticed.
    Reply reply = Get("/api/report/video?onesignal_id=dev-1&level=7&extra_moves=1&extra_time=0&bomb=2&"
                      "explode_area=0&free_movie=3&seed=42&score=1500");
    ASSERT_EQ(reply.status, 200) << reply.body;
    // The key is compared letter by letter, with its single c; a reply spelled otherwise fails
    // here.
    EXPECT_EQ(reply.JsonBody(), json::parse(R"({"sucess":true})"));
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].device, "dev-1");
    EXPECT_EQ(reports[0].level, 7);
    EXPECT_EQ(reports[0].extraMoves, 1);
    EXPECT_EQ(reports[0].bomb, 2);
    EXPECT_EQ(reports[0].freeMovie, 3);
    EXPECT_EQ(reports[0].seed, 42);
    EXPECT_EQ(reports[0].score, 1500);
    // The game's own form has no seed or score.
    ASSERT_EQ(Get("/api/report/video?onesignal_id=dev-1&level=8&extra_moves=0&extra_time=0&bomb=0&"
                  "explode_area=0&free_movie=0")
                  .status,
              200);
    // Index 0 is now the report of level 8. A seed that wasn't sent stays empty and doesn't become
    // 0, so it can be told from a real seed of 0.
    EXPECT_FALSE(Reports()[0].seed.has_value());
}

TEST_F(RecordRoutesTest, VideoReportWithABadNumberIs400AndStoresNothing) {
    // Valid as it stands, so the two rows built on it below fail only because of the seed or score
    // added to them.
    const std::string good =
        "onesignal_id=dev-1&level=7&extra_moves=1&extra_time=0&bomb=2&explode_area=0&free_movie=0";
    // The rows cover a word, a negative number, a fraction, a number too large for 32 bits and a
    // missing free_movie. The optional seed and score are checked just as strictly once they are
    // sent.
    const std::vector<std::string> bad = {
        "onesignal_id=dev-1&level=seven&extra_moves=1&extra_time=0&bomb=2&explode_area=0&free_movie=0",
        "onesignal_id=dev-1&level=7&extra_moves=-1&extra_time=0&bomb=2&explode_area=0&free_movie=0",
        "onesignal_id=dev-1&level=7&extra_moves=1&extra_time=1.5&bomb=2&explode_area=0&free_movie=0",
        "onesignal_id=dev-1&level=7&extra_moves=1&extra_time=0&bomb=99999999999&explode_area=0&free_movie=0",
        "onesignal_id=dev-1&level=7&extra_moves=1&extra_time=0&bomb=2&explode_area=0",
        good + "&seed=-4",
        good + "&score=lots",
    };
    for (const std::string& query : bad) {
        Reply reply = Get("/api/report/video?" + query);
        EXPECT_EQ(reply.status, 400) << query;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RecordRoutesTest, AnalyticsBatchIsStoredOnceHoweverOftenItArrives) {
    // The two events name their level differently, "level" and "level_num", and the funnel below
    // has to count both for level 3.
    const std::string batch = R"({"app_instance_id":"app-1","batch_id":"b-1","events":[
        {"name":"level_start","params":{"level":3},"time_ms":1000},
        {"name":"level_failed","params":{"level_num":3},"time_ms":2000}]})";
    Reply first = Post("/analytics/v1/batch", batch, "application/json");
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.JsonBody()["stored"], 2);
    // The same batch again is answered with 200 and stores nothing, so a client that missed the
    // first reply can resend it without counting events twice.
    Reply again = Post("/analytics/v1/batch", batch, "application/json");
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.JsonBody()["stored"], 0);
    auto events = store->Read([](SqlConnection& c) { return AnalyticsEvents::List(c, {}); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_EQ(events[0].params, json::parse(R"({"level":3})"));
    EXPECT_EQ(events[0].appInstanceId, "app-1");
    EXPECT_EQ(events[0].timeMs, 1000);
    auto funnel = store->Read([](SqlConnection& c) { return AnalyticsEvents::Funnel(c); });
    // One row for both events shows that the two spellings were brought together: level 3 was
    // started once, failed once and never won.
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(funnel[0].level, 3);
    EXPECT_EQ(funnel[0].started, 1);
    EXPECT_EQ(funnel[0].won, 0);
    EXPECT_EQ(funnel[0].failed, 1);
}

TEST_F(RecordRoutesTest, MalformedAnalyticsBatchesAre400) {
    // In order: no JSON, an array at the top, no app_instance_id, an id with a space, no events, a
    // name that starts with a digit, no time, and a parameter whose value is an array.
    const std::vector<std::string> bad = {
        "not json",
        R"([1,2])",
        R"({"batch_id":"b","events":[{"name":"x","time_ms":1}]})",
        R"({"app_instance_id":"a b","batch_id":"b","events":[{"name":"x","time_ms":1}]})",
        R"({"app_instance_id":"a","batch_id":"b","events":[]})",
        R"({"app_instance_id":"a","batch_id":"b","events":[{"name":"1x","time_ms":1}]})",
        R"({"app_instance_id":"a","batch_id":"b","events":[{"name":"x"}]})",
        R"({"app_instance_id":"a","batch_id":"b","events":[{"name":"x","time_ms":1,"params":{"k":[1]}}]})",
    };
    for (const std::string& body : bad)
        EXPECT_EQ(Post("/analytics/v1/batch", body, "application/json").status, 400) << body;
    // Read after all the rows, so a batch that was refused but still left an event behind would be
    // found.
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return AnalyticsEvents::List(c, {}); }).empty());
}

} // namespace
