// A device the server records, through the real game program twice on one data home against the real server:
// the first run wins level 1 and loses level 2, the second run's start uploads the record file, which holds
// every touch of the first run; both attempts are reported with their seed and score, and the analytics
// funnel shows them.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// gtest builds this fixture anew for each test, so every test has its own server, database and
// data home. That is what makes exact counts such as one record and two reports possible.
class RecordE2ETest : public ::testing::Test {
protected:
    TestSupport::ServerProcess server;
    fs::path dir = TestSupport::FreshTempDir("record-e2e");

    // Repeated calls share one data home, so the second run is the same device and finds the first
    // run's record. No seed is passed, so tests can check that a seed was reported but not its
    // value.
    TestSupport::RunResult Play(const std::string& script) {
        return TestSupport::Run(
            TestSupport::GameProgram(),
            {"--headless", "--script", (TestSupport::RepoRoot() / "data" / "scripts" / script).string(),
             "--out", (dir / "shots").string()},
            {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                        "TOVARO_STORE_HOST=" + server.Base(), "TOVARO_DATA_HOME=" + (dir / "home").string()},
             .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
             .stderrToStdout = true});
    }
    // Exit code failures are non-fatal, and output that is not JSON comes back as an empty object.
    // Pass onServer false for commands on a local file, which take no database.
    json Ctl(std::vector<std::string> args, bool onServer = true) {
        if (onServer)
            args.insert(args.end(), {"--db", server.Database().string()});
        args.push_back("--json");
        auto result = TestSupport::RunCtl(args);
        EXPECT_EQ(result.code, 0) << result.err;
        auto parsed = json::parse(result.out, nullptr, false);
        return parsed.is_discarded() ? json::object() : parsed;
    }
};

} // namespace

TEST_F(RecordE2ETest, SwitchedOnDeviceUploadsItsWholeRunAndReportsEachAttempt) {
    ASSERT_TRUE(server.Started()) << server.Output();
    // The device does not exist yet, so the default is what switches it on, and it has to be set
    // before the first start.
    Ctl({"server", "records", "default", "on"});

    auto first = Play("record-win-and-loss.script");
    ASSERT_EQ(first.code, 0) << first.out;
    const fs::path file = dir / "home" / "ClickActivity.dat";
    ASSERT_TRUE(fs::exists(file));
    // Read before the second run, so this copy holds the first run's touches alone and can be
    // compared with the upload later.
    const json recorded = Ctl({"record", "dump", file.string()}, false);
    ASSERT_GE(recorded["eventos"].size(), 8u);
    // A set, because many touches share a state. The three states looked for come from different
    // screens, which shows that recording is not limited to the board.
    std::set<std::string> states;
    for (const json& e : recorded["eventos"])
        states.insert(e["state"].get<std::string>());
    EXPECT_TRUE(states.count("Map") && states.count("Tutorial") && states.count("PreFailed"))
        << recorded.dump();
    // Nothing is uploaded before the next start.
    EXPECT_TRUE(Ctl({"server", "records", "list"})["records"].empty());

    auto second = Play("record-upload.script");
    ASSERT_EQ(second.code, 0) << second.out;
    const json records = Ctl({"server", "records", "list"})["records"];
    ASSERT_EQ(records.size(), 1u);
    const std::string device = records[0]["device"];
    EXPECT_EQ(records[0]["name"], "User/ClickActivity/" + device + ".dat/");
    const json uploaded = Ctl({"server", "records", "show", device});
    // Compares the whole JSON value, so a touch that was lost, added or moved in the upload fails
    // here.
    EXPECT_EQ(uploaded["events"], recorded);

    const json reports = Ctl({"server", "reports", "list", "--device", device});
    // Fatal, because both elements are read by index below.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["level"], 2); // latest first
    EXPECT_EQ(reports[1]["level"], 1);
    for (const json& r : reports) {
        // The runs are unseeded, so just the type can be checked. The score must be above 0 for
        // the lost attempt as well.
        EXPECT_TRUE(r["seed"].is_number_integer()) << r.dump();
        EXPECT_GT(r["score"].get<int>(), 0) << r.dump();
        EXPECT_EQ(r["bomb"], 0);
    }
    // Objects compare without regard to key order, but the order of the two levels in the array
    // counts.
    EXPECT_EQ(Ctl({"server", "analytics", "funnel"}),
              json::parse(R"([{"level":1,"started":1,"won":1,"failed":0},
                              {"level":2,"started":1,"won":0,"failed":1}])"));
}

// Ended by the system in the middle of a level: the touches so far are in the file, as after a pause.
TEST_F(RecordE2ETest, TerminationRequestSavesTheTouchesRecordedSoFar) {
    ASSERT_TRUE(server.Started()) << server.Output();
    Ctl({"server", "records", "default", "on"});
    // Started in the background instead of through Play, which returns after the game has ended,
    // so that the signal can reach it in the middle of the script.
    auto game = TestSupport::ChildProcess::Start(
        TestSupport::GameProgram(),
        {"--headless", "--script",
         (TestSupport::RepoRoot() / "data" / "scripts" / "record-win-and-loss.script").string(), "--out",
         (dir / "shots").string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base(),
                    "TOVARO_DATA_HOME=" + (dir / "home").string()},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
         .stderrToStdout = true});
    ASSERT_TRUE(game.Started()) << game.StartError();
    // Counts the touches finished so far by their log text in a fresh copy of the output, moving
    // on one character after each hit. Two occurrences give 2, none gives 0.
    auto touches = [&] {
        const std::string out = game.Stdout();
        size_t count = 0;
        for (size_t at = out.find("Endend"); at != std::string::npos; at = out.find("Endend", at + 1))
            ++count;
        return count;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Ends at three touches, when the game exits, or after 120 seconds, so a stuck game cannot
    // hang the test.
    while (touches() < 3 && game.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Tells the reasons for leaving the loop apart: a game that ended or stalled before three
    // touches fails here with its log.
    ASSERT_GE(touches(), 3u) << game.Stdout();
    game.Signal(SIGTERM);
    game.Wait(std::chrono::seconds(30));
    // Counted again after the wait, because the game may go on playing between the last look and
    // the signal. If five touches were logged by then, the file must hold five, not three.
    const size_t recordedBeforeTheEnd = touches();
    // Shows that the game left through its handling of the signal and did not just reach the end
    // of the script.
    EXPECT_NE(game.Stdout().find("Ended on a termination request"), std::string::npos) << game.Stdout();
    const fs::path file = dir / "home" / "ClickActivity.dat";
    ASSERT_TRUE(fs::exists(file)) << game.Stdout();
    EXPECT_EQ(Ctl({"record", "dump", file.string()}, false)["eventos"].size(), recordedBeforeTheEnd);
}
