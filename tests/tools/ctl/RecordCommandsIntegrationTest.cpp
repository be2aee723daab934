// `tovaro ctl server records|reports|analytics` against the database of a running server: the switches an
// operator sets reach the game's request, and the reports and events the game sent are listed and filtered.
#include "server/record/RecordObjects.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerCtl.h"

#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

using TestSupport::ServerCtl;
using TestSupport::ServerCtlJson;

class RecordCtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before TestOptions reads the config for the server.
        config.sqlitePath = (TestSupport::FreshTempDir("record-ctl") / "server.db").string();
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    StoreConfig config;
    // Held by pointer because the server can start only once SetUp knows the path. Declared after
    // config, so it is destroyed first.
    std::unique_ptr<RunningServer> server;
};

} // namespace

TEST_F(RecordCtlTest, SwitchesReachTheGameAndTheListSaysThem) {
    const std::string& db = config.sqlitePath;
    // Asks the running server afresh on each call, so every expectation sees the switches as the
    // last ctl command left them, with no restart in between.
    auto status = [&](const std::string& device) {
        return server->Get("/api/record/verify?onesignal_id=" + device).body["status"];
    };
    EXPECT_EQ(status("dev-a"), false);
    ASSERT_EQ(ServerCtl(db, {"records", "enable", "dev-a"}).code, 0);
    EXPECT_EQ(status("dev-a"), true);
    ASSERT_EQ(ServerCtl(db, {"records", "default", "on"}).code, 0);
    // With the default now on, dev-b's own switch must win over it, while dev-c has no switch and
    // follows the default.
    ASSERT_EQ(ServerCtl(db, {"records", "disable", "dev-b"}).code, 0);
    EXPECT_EQ(status("dev-b"), false);
    EXPECT_EQ(status("dev-c"), true);
    // A word that is neither on nor off is refused, and the list below still has the default on.
    EXPECT_NE(ServerCtl(db, {"records", "default", "maybe"}).code, 0);

    auto list = ServerCtlJson(db, {"records", "list"});
    EXPECT_EQ(list["default"], true);
    // Only devices with a switch of their own are listed: dev-c answered true above but is absent,
    // since its answer came from the default.
    EXPECT_EQ(list["switches"], nlohmann::json::parse(R"([{"device":"dev-a","records":true},
                                                        {"device":"dev-b","records":false}])"));
    auto text = ServerCtl(db, {"records", "list"});
    EXPECT_NE(text.out.find("switch dev-b off"), std::string::npos) << text.out;
    // A switch is not an upload: dev-a is enabled, yet it has sent no record to show.
    auto missing = ServerCtl(db, {"records", "show", "dev-a"});
    EXPECT_NE(missing.code, 0);
    EXPECT_NE(missing.out.find("no record uploaded for device dev-a"), std::string::npos) << missing.out;
}

TEST_F(RecordCtlTest, ReportsAndEventsAreFiltered) {
    const std::string& db = config.sqlitePath;
    // Two reports from dev-a, on levels 3 and 4, and one from dev-b on level 3. Each filter alone
    // therefore keeps two rows, and dev-b with level 4 keeps none, which shows that the filters
    // are combined and not added up.
    for (const char* query :
         {"onesignal_id=dev-a&level=3&extra_moves=1&extra_time=0&bomb=0&explode_area=0&free_movie=0",
          "onesignal_id=dev-a&level=4&extra_moves=0&extra_time=0&bomb=1&explode_area=0&free_movie=0",
          "onesignal_id=dev-b&level=3&extra_moves=0&extra_time=2&bomb=0&explode_area=0&free_movie=0"})
        ASSERT_EQ(server->Get(std::string("/api/report/video?") + query).status, 200);
    EXPECT_EQ(ServerCtlJson(db, {"reports", "list"}).size(), 3u);
    EXPECT_EQ(ServerCtlJson(db, {"reports", "list", "--device", "dev-a"}).size(), 2u);
    auto level3 = ServerCtlJson(db, {"reports", "list", "--level", "3"});
    ASSERT_EQ(level3.size(), 2u);
    // The newest report comes first: dev-b's was sent last, and its extra_time of 2 confirms the
    // row.
    EXPECT_EQ(level3[0]["device"], "dev-b");
    EXPECT_EQ(level3[0]["extra_time"], 2);
    EXPECT_EQ(ServerCtlJson(db, {"reports", "list", "--device", "dev-b", "--level", "4"}).size(), 0u);

    // The events go straight into the table so that their times are fixed. They are in
    // milliseconds: 1767225600000 is 2026-01-01T00:00:00Z and 1767229200000 is one hour later, so
    // a --since of 00:30 falls between them and keeps just level_end.
    server->GetStore().Write([](SqlConnection& c) {
        c.Exec("INSERT INTO analytics_events (app_instance_id, batch_id, position, name, params, level, "
               "event_time, "
               "received_at) VALUES ('a', 'b1', 0, 'level_start', '{\"level\":3}', 3, 1767225600000, 0), "
               "('a', 'b1', 1, 'level_end', '{\"level\":3}', 3, 1767229200000, 0)");
    });
    EXPECT_EQ(ServerCtlJson(db, {"analytics", "list"}).size(), 2u);
    EXPECT_EQ(ServerCtlJson(db, {"analytics", "list", "--name", "level_end"}).size(), 1u);
    auto since = ServerCtlJson(db, {"analytics", "list", "--since", "2026-01-01T00:30:00Z"});
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since[0]["name"], "level_end");
    EXPECT_NE(ServerCtl(db, {"analytics", "list", "--since", "yesterday"}).code, 0);
    // One level_start counts as started, and the level_end, whose params carry nothing but the
    // level, counts as won and not as failed.
    EXPECT_EQ(ServerCtlJson(db, {"analytics", "funnel"}),
              nlohmann::json::parse(R"([{"level":3,"started":1,"won":1,"failed":0}])"));
}

// The audit's command line: an upload that is not a record makes every credit "cannot replay" and the command
// fail; a device that never uploaded cannot be checked; --level keeps one credit; no credit says so.
TEST_F(RecordCtlTest, TheAuditNamesEachCreditsVerdictAndFailsOnAnUploadThatIsNotARecord) {
    const std::string& db = config.sqlitePath;
    // Two first-win credits, so that the audit has two verdicts to give.
    for (const char* type : {"level_1", "level_2"})
        ASSERT_EQ(
            server->Get(std::string("/api/points/gain?onesignal_id=dev-a&type=") + type + "&points=3").status,
            200);
    // Level 1 also gets a report with a seed and a score while level 2 has none; the unreadable
    // record must lead to the same verdict for both.
    ASSERT_EQ(server
                  ->Get("/api/report/"
                        "video?onesignal_id=dev-a&level=1&extra_moves=0&extra_time=0&bomb=0&explode_area=0"
                        "&free_movie=0&seed=5&score=100")
                  .status,
              200);
    // Stored directly in the database, past the upload request, so the audit finds a record for
    // dev-a that it cannot parse.
    server->GetStore().Write([](SqlConnection& c) { RecordObjects::Put(c, "dev-a", "not a record"); });

    auto audit = ServerCtl(db, {"records", "audit", "dev-a", "--json"});
    EXPECT_NE(audit.code, 0) << audit.out;
    EXPECT_NE(audit.out.find("the record of dev-a does not read"), std::string::npos) << audit.out;
    // The output holds the JSON followed by the error line, because both streams share one text.
    // Everything from "tovaro ctl:" on is cut off before parsing; if the marker is absent, find
    // gives npos and the whole text is parsed.
    const auto json =
        nlohmann::json::parse(audit.out.substr(0, audit.out.find("tovaro ctl:")), nullptr, false);
    // The parse does not throw on bad text but gives a discarded value, so this check has to stop
    // the test before the const object is indexed.
    ASSERT_TRUE(json.is_object()) << audit.out;
    ASSERT_EQ(json["levels"].size(), 2u) << audit.out;
    EXPECT_EQ(json["levels"][0]["level"], 1);
    EXPECT_EQ(json["levels"][1]["level"], 2);
    for (const auto& level : json["levels"]) {
        EXPECT_EQ(level["verdict"], "cannot replay") << level.dump();
        EXPECT_NE(level["reason"].get<std::string>().find("does not read"), std::string::npos)
            << level.dump();
    }

    ASSERT_EQ(server->Get("/api/points/gain?onesignal_id=dev-b&type=level_2&points=3").status, 200);
    // A device without an upload gets the same verdict for another reason, and here the command
    // succeeds: a missing record is a finding, while an unreadable one is an error.
    auto unrecorded = ServerCtl(db, {"records", "audit", "dev-b", "--level", "2"});
    EXPECT_EQ(unrecorded.code, 0) << unrecorded.out;
    EXPECT_NE(unrecorded.out.find("level 2: cannot replay (no record uploaded for this device)"),
              std::string::npos)
        << unrecorded.out;
    // dev-b has a credit for level 2 alone, so the filter leaves nothing; that too is an answer
    // and exits with 0.
    auto none = ServerCtl(db, {"records", "audit", "dev-b", "--level", "7"});
    EXPECT_EQ(none.code, 0);
    EXPECT_NE(none.out.find("no first-win credit of level 7 to audit for device dev-b"), std::string::npos)
        << none.out;
}
