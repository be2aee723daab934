// The win audit and the headless replay on a real recorded session: a switched-on device wins level 1 by its
// own swipes (the game's seed fixed), its next start uploads the record; the audit finds the win in the
// record, finds none for a forged credit or in an altered record, and the record replayed through the game
// with the same seed wins again with the reported score.
#include "tests/server/HttpTestClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One recorded session for the whole suite: it takes the longest.
struct Session {
    // Owned by the shared state rather than by a fixture object, so one server process serves all
    // tests of the suite until TearDownTestSuite resets it.
    std::unique_ptr<TestSupport::ServerProcess> server;
    fs::path dir;
    // Taken from the one uploaded record in the server's list, so it is empty until the set-up has
    // got that far. The audits, the forged credit and the downloads all go by it.
    std::string device;
    json report; // the level 1 report: seed and score
    // Empty means the set-up went through. Otherwise it holds the first step that failed with its
    // output, and SetUp fails each test with that text.
    std::string failure;
};

// gtest builds a new fixture object for each test, so the session lives in a function-local static
// that the static set-up and the test bodies both reach.
Session& Shared() {
    static Session session;
    return session;
}

// The data home is a parameter because it carries the player's state from run to run. The display
// variables are removed so that a headless run cannot lean on the desktop it is started from.
// Errors are merged into the output, which is why the failure messages print only out.
TestSupport::ChildOptions GameEnv(const Session& s, const fs::path& home) {
    return {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                       "TOVARO_STORE_HOST=" + s.server->Base(), "TOVARO_DATA_HOME=" + home.string()},
            .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
            .stderrToStdout = true};
}

// All calls share one home, which is how a later start finds the record an earlier run left. Seed
// 1 must stay equal to the seed of the replay test, or the replayed swipes would meet another
// board.
TestSupport::RunResult Play(const Session& s, const std::string& script) {
    return TestSupport::Run(TestSupport::GameProgram(),
                            {"--headless", "--seed", "1", "--script",
                             (TestSupport::RepoRoot() / "data" / "scripts" / script).string(), "--out",
                             (s.dir / "shots").string()},
                            GameEnv(s, s.dir / "home"));
}

// With onServer false the command works on local files and gets no database. The arguments are a
// copy, so the appended options do not reach the caller.
TestSupport::RunResult Ctl(const Session& s, std::vector<std::string> args, bool onServer = true) {
    if (onServer)
        args.insert(args.end(), {"--db", s.server->Database().string()});
    args.push_back("--json");
    return TestSupport::RunCtl(args);
}

// Output that is not JSON becomes an empty object instead of an exception. In the set-up, looking
// up "records" in it then gives null with size 0, which is reported as a wrong count.
json Parsed(const TestSupport::RunResult& r) {
    auto parsed = json::parse(r.out, nullptr, false);
    return parsed.is_discarded() ? json::object() : parsed;
}

// A bad exit code is a non-fatal failure, so the caller still gets the JSON and can print it in
// its own assertion.
json Audit(const Session& s) {
    auto result = Ctl(s, {"server", "records", "audit", s.device});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    return Parsed(result);
}

// The result points into the audit passed in, so the caller must keep that audit in a variable
// while using it. A level the audit does not list gives nullptr.
const json* LevelOf(const json& audit, int level) {
    for (const json& l : audit["levels"])
        if (l["level"] == level)
            return &l;
    return nullptr;
}

class RecordAuditE2ETest : public ::testing::Test {
protected:
    // The order is fixed: recording is switched on before the first play, that play leaves the
    // record in the home, and the second play uploads it. After that there is a device to ask
    // about and a report to compare with. A failing step stores its reason and returns, so no
    // later step runs on a half-made session.
    static void SetUpTestSuite() {
        Session& s = Shared();
        s.server = std::make_unique<TestSupport::ServerProcess>();
        s.dir = TestSupport::FreshTempDir("record-audit-e2e");
        if (!s.server->Started()) {
            s.failure = "server: " + s.server->Output();
            return;
        }
        if (auto on = Ctl(s, {"server", "records", "default", "on"}); on.code != 0) {
            s.failure = "records default on: " + on.err;
            return;
        }
        if (auto win = Play(s, "record-seeded-win.script"); win.code != 0) {
            s.failure = "the seeded win: " + win.out;
            return;
        }
        if (auto upload = Play(s, "record-upload.script"); upload.code != 0) {
            s.failure = "the upload: " + upload.out;
            return;
        }
        const json records = Parsed(Ctl(s, {"server", "records", "list"}))["records"];
        if (records.size() != 1) {
            s.failure = "records uploaded: " + records.dump();
            return;
        }
        s.device = records[0]["device"];
        const json reports = Parsed(Ctl(s, {"server", "reports", "list", "--device", s.device}));
        // The size is tested first, so the first element is not read from an empty list.
        if (reports.size() != 1 || reports[0]["level"] != 1) {
            s.failure = "reports: " + reports.dump();
            return;
        }
        s.report = reports[0];
    }
    static void TearDownTestSuite() { Shared().server.reset(); }

    // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise work
    // with an empty device and report.
    void SetUp() override { ASSERT_TRUE(Shared().failure.empty()) << Shared().failure; }
};

} // namespace

TEST_F(RecordAuditE2ETest, TheAuditMatchesTheHonestWinAndDiffersForAForgedCreditAndAnAlteredRecord) {
    Session& s = Shared();
    const json honest = Audit(s);
    const json* level1 = LevelOf(honest, 1);
    // Fatal, because the lines below dereference the pointer.
    ASSERT_TRUE(level1) << honest.dump(2);
    EXPECT_EQ((*level1)["verdict"], "matches") << level1->dump(2);
    EXPECT_EQ((*level1)["credited"], 3);
    EXPECT_EQ((*level1)["attempt"]["replay_result"], "won");
    EXPECT_EQ((*level1)["attempt"]["reported_score"], s.report["score"]) << level1->dump(2);
    EXPECT_GE((*level1)["attempt"]["moves"], 5) << level1->dump(2);
    // Seed and score are compared with the report the server stored, not with fixed numbers, so
    // the audit and the report have to agree on the same attempt.
    EXPECT_EQ((*level1)["attempt"]["seed"], s.report["seed"]);

    // A client that claims a win it never played: the credit is booked, the audit finds no attempt for it.
    const auto forged = ServerTest::Get(s.server->Port(), "/api/points/gain?onesignal_id=" + s.device +
                                                              "&type=level_2&points=3");
    // The forged credit has to be accepted first. If it were refused, there would be no level 2
    // entry and the verdict below would prove nothing.
    ASSERT_EQ(forged.status, 200) << forged.raw;
    const json withForged = Audit(s);
    const json* level2 = LevelOf(withForged, 2);
    ASSERT_TRUE(level2) << withForged.dump(2);
    EXPECT_EQ((*level2)["verdict"], "differs") << level2->dump(2);
    // The verdict is per level: the forged level 2 must not spoil the honest level 1.
    EXPECT_EQ((*LevelOf(withForged, 1))["verdict"], "matches");

    // The same device's record altered (every board swipe goes the other way from its candy) and uploaded by
    // its next start.
    const fs::path file = s.dir / "home" / "ClickActivity.dat";
    json touches = Parsed(Ctl(s, {"server", "records", "show", s.device}))["events"];
    ASSERT_FALSE(touches["eventos"].empty());
    // Mirrors the end point about the start point: a start at 100 with an end at 160 gives 2 * 100
    // - 160 = 40. The start stays, so the same candy is touched, and touches in other states keep
    // their course.
    for (json& e : touches["eventos"])
        if (e["state"] == "Playing" || e["state"] == "Tutorial")
            for (const char* axis : {"x", "y"})
                e["endPoint"][axis] =
                    2 * e["startPoint"][axis].get<double>() - e["endPoint"][axis].get<double>();
    const fs::path altered = s.dir / "altered.json";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the next command reads it.
    std::ofstream(altered) << touches.dump();
    // Overwrites the record in the player's home, the file the next start sends.
    ASSERT_EQ(Ctl(s, {"record", "write", altered.string(), file.string()}, false).code, 0);
    ASSERT_EQ(Play(s, "record-upload.script").code, 0);
    const json alteredAudit = Audit(s);
    const json* alteredLevel1 = LevelOf(alteredAudit, 1);
    ASSERT_TRUE(alteredLevel1) << alteredAudit.dump(2);
    EXPECT_EQ((*alteredLevel1)["verdict"], "differs") << alteredLevel1->dump(2);
}

TEST_F(RecordAuditE2ETest, TheRecordReplayedThroughTheGameWithItsSeedWinsWithTheReportedScore) {
    Session& s = Shared();
    const fs::path record = s.dir / "uploaded.dat";
    ASSERT_EQ(Ctl(s, {"server", "records", "get", s.device, "--out", record.string()}).code, 0);
    const fs::path out = s.dir / "replay";
    // This home is used by no other run, so the win has to come from the record and the seed and
    // not from saved progress.
    auto replay =
        TestSupport::Run(TestSupport::GameProgram(),
                         {"--headless", "--seed", "1", "--replay", record.string(), "--out", out.string()},
                         GameEnv(s, s.dir / "replay-home"));
    ASSERT_EQ(replay.code, 0) << replay.out;
    std::ifstream in(out / "replay.json");
    // Parsed without exceptions: a missing or broken report gives a discarded value, which the
    // next assertion catches.
    const json report = json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["passed"], true) << report.dump(2);
    // Without this check an empty list would skip the loop and pass.
    ASSERT_FALSE(report["touches"].empty());
    for (const json& t : report["touches"]) {
        EXPECT_EQ(t["performed"], true) << t.dump();
        // Compared touch by touch, so a replay that drifts onto another screen fails where it
        // parts from the record and not just at the final score.
        EXPECT_EQ(t["state_reached"], t["recorded_state"]) << t.dump();
        EXPECT_TRUE(fs::exists(out / t["screenshot"].get<std::string>())) << t.dump();
    }
    ASSERT_GE(report["levels"].size(), 1u) << report.dump(2);
    const json& level = report["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "won");
    EXPECT_EQ(level["seed"], s.report["seed"]);
    EXPECT_EQ(level["score"], s.report["score"]);
}

// Refused before anything starts, so no server or session is needed.
TEST(RecordReplayE2ETest, AReplayFileThatIsNotARecordStopsWithTheReason) {
    const fs::path dir = TestSupport::FreshTempDir("record-replay-bad");
    const TestSupport::ChildOptions env{
        .setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=http://127.0.0.1:9"},
        .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
        .stderrToStdout = true};
    struct Row {
        const char* what;
        std::string content;
        const char* says;
    } rows[] = {
        {"text", "not a record at all", "is not a play record"},
        {"an empty file", "", "is not a play record"},
    };
    for (const Row& r : rows) {
        // Each row reuses this name. Opening the stream truncates the file, so the empty row
        // really leaves an empty file behind.
        const fs::path file = dir / "bad.dat";
        std::ofstream(file, std::ios::binary) << r.content;
        auto run =
            TestSupport::Run(TestSupport::GameProgram(),
                             {"--headless", "--replay", file.string(), "--out", (dir / "out").string()}, env);
        EXPECT_NE(run.code, 0) << r.what;
        // The exit code alone could come from some other failure; the text ties the refusal to the
        // file's content.
        EXPECT_NE(run.out.find(r.says), std::string::npos) << r.what << ": " << run.out;
    }
    // For a path that does not exist just the exit code is checked, not the wording.
    auto missing = TestSupport::Run(TestSupport::GameProgram(),
                                    {"--headless", "--replay", (dir / "none.dat").string()}, env);
    EXPECT_NE(missing.code, 0) << missing.out;
}
