// The video-boost report and the analytics events against the real tovaro-server on loopback, read back with
// the operator tool; a canned server for the failures.
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "src/net/URLData.h"
#include "src/play/GameEvent.h"
#include "src/record/FirebaseCustomEvents.h"
#include "src/record/ReportManager.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Firebase::Analytics::FirebaseAnalytics;

// Sends boost reports and analytics events over HTTP to a server process started for the test, or
// to a canned server that answers with an error, and compares what the server stored. SetUp starts
// the process and points the URL table at it; a failure test then calls UseServer or
// FirebaseAnalytics::Initialize with the canned address instead. Sending is asynchronous, so tests
// step the app until a log line, a request count, a stored row or an empty queue shows how far the
// exchange has come. The analytics state and the URL table are shared by the whole test process,
// so TearDown resets both.
class ReportIntegrationTest : public LocalDataFixture {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    std::unique_ptr<TestSupport::ServerProcess> server;

    void SetUp() override {
        LocalDataFixture::SetUp();
        // The test's name makes the identifier unique, so a list filtered by device holds only
        // this test's reports.
        device->identifier =
            std::string("dev-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        FirebaseAnalytics::ResetForTests();
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        UseServer(server->Base());
    }
    void TearDown() override {
        FirebaseAnalytics::ResetForTests();
        LocalizeURL::URLData::SetInstance(nullptr);
        LocalDataFixture::TearDown();
    }
    void UseServer(const std::string& base) {
        auto json = Engine::Resources::LoadJson("URL Data");
        // A failed ASSERT leaves only this helper: the caller goes on, with the earlier table
        // still installed.
        ASSERT_TRUE(json) << json.ErrorText();
        // Both hosts are replaced by the given base, the second with "/site" appended, so either
        // kind of URL leads to the same server.
        auto table =
            LocalizeURL::URLData::FromJson(*json, {{"storeHost", base}, {"siteHost", base + "/site"}});
        ASSERT_TRUE(table) << table.ErrorText();
        LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(*table));
    }
    nlohmann::json Ctl(std::vector<std::string> args) {
        // The running server's own database is named, so the tool sees the rows that server has
        // stored.
        args.insert(args.end(), {"--db", server->Database().string(), "--json"});
        auto result = TestSupport::RunCtl(args);
        EXPECT_EQ(result.code, 0) << result.err;
        // With exceptions off, unreadable output gives a discarded value, turned into an empty
        // array here; the size checks then fail instead of the test throwing.
        auto json = nlohmann::json::parse(result.out, nullptr, false);
        return json.is_discarded() ? nlohmann::json::array() : json;
    }
    ReportManager* Manager() {
        auto* manager = Engine::CreateObject("ReportManager")->AddComponent<ReportManager>();
        manager->showLog = true;
        // Game events reach the manager only after this call, so it comes before the first
        // Trigger; the tests end with the matching StopListenings.
        manager->StartListenings();
        return manager;
    }
};

} // namespace

TEST_F(ReportIntegrationTest, WinAndLossEachSendTheAttemptsCounts) {
    ReportManager* manager = Manager();
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    manager->ShowRewardSucess(Kit::BoostType::Bomb);
    manager->ShowRewardSucess(Kit::BoostType::Bomb);
    manager->ShowRewardSucess(Kit::BoostType::ExtraMoves);
    Tools::GameEvent::Trigger(Tools::GameEventType::Win);
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Has("Send report sucess"); }));
    // Compared before the next Start, which replaces currentReport with an empty report.
    EXPECT_TRUE(log.Has("Result: " + manager->currentReport->ToLogString()));
    EXPECT_FALSE(log.HasFragment(device->identifier));
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    Tools::GameEvent::Trigger(Tools::GameEventType::Lose);
    // The first attempt's line is still in the log, so only a count of 2 proves the second report
    // was sent.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Count("Send report sucess") == 2; }));

    auto reports = Ctl({"server", "reports", "list", "--device", device->identifier});
    ASSERT_EQ(reports.size(), 2u);
    // The list is newest first: index 1 is the won attempt with two bombs and one extra move,
    // index 0 the lost one, whose zero shows that counting began again.
    EXPECT_EQ(reports[1]["bomb"], 2);
    EXPECT_EQ(reports[1]["extra_moves"], 1);
    EXPECT_EQ(reports[1]["extra_time"], 0);
    EXPECT_EQ(reports[0]["bomb"], 0);
    // An attempt abandoned from the pause menu sends nothing: no Win or Lose.
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    // Gives a wrongly sent report time to arrive before the list is read again.
    TestSupport::StepFor(app, 0.2);
    EXPECT_EQ(Ctl({"server", "reports", "list", "--device", device->identifier}).size(), 2u);
    manager->StopListenings();
}

TEST_F(ReportIntegrationTest, RefusedReportLogsTheFailure) {
    TestSupport::CannedHttpServer canned;
    canned.Set("/api/report/video", {500, R"({"success":false})"});
    UseServer(canned.Base());
    ReportManager* manager = Manager();
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    Tools::GameEvent::Trigger(Tools::GameEventType::Lose);
    ASSERT_TRUE(
        TestSupport::StepUntil(app, [&] { return log.Has(Engine::LogLevel::Error, "Send report failed"); }));
    // The report's text is logged even when the service refuses it.
    EXPECT_TRUE(log.HasFragment("Result: ID:"));
    manager->StopListenings();
}

TEST_F(ReportIntegrationTest, LevelEventsReachTheServerAndMakeTheFunnel) {
    FirebaseAnalytics::Initialize(server->Base());
    FirebaseCustomEvents::EventNewLevel(1);
    FirebaseCustomEvents::EventEndGame(1);
    FirebaseCustomEvents::EventNewLevel(2);
    FirebaseCustomEvents::EventLevelFailed(2);
    EXPECT_TRUE(log.Has("level started"));
    EXPECT_TRUE(log.Has("level finished"));
    EXPECT_TRUE(log.Has("level failed"));
    // An event stays in the queue until the service accepts it, so an empty queue means that all
    // four are stored.
    ASSERT_TRUE(TestSupport::StepUntil(app, [] { return FirebaseAnalytics::PendingEvents() == 0; }));

    auto events = Ctl({"server", "analytics", "list"});
    // This list is oldest first, unlike the list of reports, so index 0 is the first level_start.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["params"], nlohmann::json::parse(R"({"level":1})"));
    EXPECT_EQ(events[3]["name"], "level_failed");
    // The failure event names its parameter "level_num" where the start event uses "level"; the
    // funnel below has to bring both together by level.
    EXPECT_EQ(events[3]["params"], nlohmann::json::parse(R"({"level_num":2})"));
    EXPECT_EQ(events[0]["app_instance_id"], FirebaseAnalytics::AppInstanceId());
    EXPECT_EQ(Ctl({"server", "analytics", "list", "--name", "level_end"}).size(), 1u);
    EXPECT_EQ(Ctl({"server", "analytics", "funnel"}),
              nlohmann::json::parse(R"([{"level":1,"started":1,"won":1,"failed":0},
                                        {"level":2,"started":1,"won":0,"failed":1}])"));
}

// The process ends after the service stored a batch and before the reply was read: the next process sends
// the same batch again, and the service keeps one copy.
TEST_F(ReportIntegrationTest, BatchCutOffByARestartIsNeitherLostNorDoubled) {
    FirebaseAnalytics::Initialize(server->Base());
    FirebaseCustomEvents::EventNewLevel(5);
    FirebaseAnalytics::Pump(); // sent
    TestSupport::StepFor(app, 0.0);
    // Polls the stored rows and not the queue: an emptied queue would mean that the reply had
    // already been handled, and the test needs the moment before that.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        return Ctl({"server", "analytics", "list"}).size() == 1;
    }));
    // A new process: the queue in the player's data still holds the batch as in flight.
    FirebaseAnalytics::ResetForTests();
    ASSERT_EQ(FirebaseAnalytics::PendingEvents(), 1u);
    // Queued before Initialize, so the restored batch and a new event are waiting together when
    // sending begins again.
    FirebaseCustomEvents::EventEndGame(5);
    FirebaseAnalytics::Initialize(server->Base());
    ASSERT_TRUE(TestSupport::StepUntil(app, [] { return FirebaseAnalytics::PendingEvents() == 0; }));
    auto events = Ctl({"server", "analytics", "list"});
    // Two rows, not three: the repeated level_start was stored once, and the new level_end follows
    // it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[1]["name"], "level_end");
}

TEST_F(ReportIntegrationTest, UnreachableServiceKeepsTheEventsForLater) {
    TestSupport::CannedHttpServer canned;
    canned.Set("/analytics/v1/batch", {503, R"({"success":false})"});
    FirebaseAnalytics::Initialize(canned.Base());
    FirebaseCustomEvents::EventNewLevel(3);
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return canned.Count("/analytics/v1/batch") == 1; }));
    // The count rises when the request arrives, so these steps let the 503 reply come back and be
    // handled.
    TestSupport::StepFor(app, 0.2);
    EXPECT_EQ(FirebaseAnalytics::PendingEvents(), 1u);
    EXPECT_EQ(canned.Count("/analytics/v1/batch"), 1); // waits before the next try
    FirebaseAnalytics::Initialize(server->Base());
    // Moves the virtual clock over the retry wait, so the test does not have to sit through it.
    app.virtualClock().Advance(static_cast<float>(FirebaseAnalytics::kRetrySeconds));
    ASSERT_TRUE(TestSupport::StepUntil(app, [] { return FirebaseAnalytics::PendingEvents() == 0; }));
    EXPECT_EQ(Ctl({"server", "analytics", "list"}).size(), 1u);
}
