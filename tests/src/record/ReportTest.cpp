// The video-boost report: its text form and the counting of boosts in one attempt.
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "src/play/GameEvent.h"
#include "src/record/ReportManager.h"
#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the two text forms of a report and the way ReportManager fills one in, without a server.
// The plain tests build Report values by hand. The fixture's tests use a manager that listens to
// game events: Start gives it an empty report, ShowRewardSucess adds to that report, and the
// results are read from currentReport and the log. No test here triggers Win or Lose, the events
// on which a report is sent.
class ReportTest : public LocalDataFixture {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    ReportManager* manager = nullptr;

    void SetUp() override {
        LocalDataFixture::SetUp();
        device->identifier = "dev-report";
        manager = Engine::CreateObject("ReportManager")->AddComponent<ReportManager>();
        manager->showLog = true;
        manager->StartListenings();
    }
    void TearDown() override {
        // The test that stops listening itself gets here with the manager already stopped, so a
        // second stop has to be harmless.
        manager->StopListenings();
        LocalDataFixture::TearDown();
    }
};

} // namespace

TEST(ReportText, LevelHasTwoDigitsAndExtraMovesTouchesExtraTime) {
    Report report{"dev-1", 7, 0, 0, 0, 0, 0};
    // Level 7 is padded to "07". The text is compared exactly, down to the missing space before
    // "Extra Time".
    EXPECT_EQ(
        report.ToString(),
        "ID:dev-1 Level:07 Watched Videos: Extra Moves:0Extra Time:0 Bomb:0 Explode Area:0 Fress Movie:0");
    // Five different counts show that each field lands behind its own label, and 123 shows that
    // two digits are a minimum width, not a limit.
    Report counted{"d", 123, 1, 2, 3, 4, 5};
    EXPECT_EQ(counted.ToString(),
              "ID:d Level:123 Watched Videos: Extra Moves:1Extra Time:2 Bomb:3 Explode Area:4 Fress Movie:5");
}

TEST(ReportText, LogFormShowsOnlyTheEndOfTheDevice) {
    Report report{"5a7b0051d343bded", 12, 1, 0, 0, 0, 0};
    EXPECT_EQ(
        report.ToLogString(),
        "ID:...bded Level:12 Watched Videos: Extra Moves:1Extra Time:0 Bomb:0 Explode Area:0 Fress Movie:0");
    // An identifier shorter than four characters is shown whole after the dots, so "ab" gives
    // "...ab".
    EXPECT_EQ(Report{"ab"}.ToLogString().substr(0, 9), "ID:...ab ");
}

TEST_F(ReportTest, StartMakesAnEmptyReportOfTheDevice) {
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    ASSERT_TRUE(manager->currentReport);
    EXPECT_EQ(manager->currentReport->onesignal_id, "dev-report");
    // Only "port", the last four characters of "dev-report", may appear in the log.
    EXPECT_TRUE(log.Has("ID:...port Level:00 Watched Videos: Extra Moves:0Extra Time:0 Bomb:0 Explode Area:0 "
                        "Fress Movie:0"));
    EXPECT_FALSE(log.HasFragment("dev-report"));
    EXPECT_EQ(ReportManager::instance.Get(), manager);
}

TEST_F(ReportTest, BoostsByVideoAreCountedPerKind) {
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    struct Row {
        Kit::BoostType type;
        const char* logged; // the name and the count before the addition
    };
    // The second Bomb logs 1 because the first was added after its line was written. Stripes logs
    // 0 both times: the report has no counter for it.
    const Row rows[] = {{Kit::BoostType::Bomb, "Bomb 0"},
                        {Kit::BoostType::Bomb, "Bomb 1"},
                        {Kit::BoostType::ExtraMoves, "ExtraMoves 0"},
                        {Kit::BoostType::Stripes, "Stripes 0"},
                        {Kit::BoostType::FreeMove, "FreeMove 0"},
                        {Kit::BoostType::ExplodeArea, "ExplodeArea 0"},
                        {Kit::BoostType::ExtraTime, "ExtraTime 0"},
                        {Kit::BoostType::Stripes, "Stripes 0"}};
    for (const Row& row : rows) {
        // Without this, the first "Stripes 0" would also satisfy the check for the second.
        log.Clear();
        manager->ShowRewardSucess(row.type);
        EXPECT_TRUE(log.Has(row.logged)) << row.logged;
    }
    const Report& r = *manager->currentReport;
    EXPECT_EQ(r.bomb, 2);
    EXPECT_EQ(r.extra_moves, 1);
    // The FreeMove boost is counted in the field free_movie.
    EXPECT_EQ(r.free_movie, 1);
    EXPECT_EQ(r.explode_area, 1);
    EXPECT_EQ(r.extra_time, 1);
}

TEST_F(ReportTest, NothingIsCountedBeforeAnAttemptStarts) {
    manager->ShowRewardSucess(Kit::BoostType::Bomb);
    // With no report to add to, the reward is still logged, with a count of 0, and none is
    // created.
    EXPECT_FALSE(manager->currentReport);
    EXPECT_TRUE(log.Has("Bomb 0"));
}

TEST_F(ReportTest, RestartBeginsANewReport) {
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    manager->ShowRewardSucess(Kit::BoostType::Bomb);
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    // Start replaces the report, so the bomb counted before it is gone.
    EXPECT_EQ(manager->currentReport->bomb, 0);
}

TEST_F(ReportTest, WithoutListeningNoReportIsStarted) {
    manager->StopListenings();
    Tools::GameEvent::Trigger(Tools::GameEventType::Start);
    EXPECT_FALSE(manager->currentReport);
}
