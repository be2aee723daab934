// The shipped level scripts drive the real game headless against the real server on loopback, from the
// launch scene through the start screen: level 1 is won, level 2 is lost, screenshots are written.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
    const char* script;
    std::vector<const char*> screenshots;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.script;
}

class LevelScripts : public ::testing::TestWithParam<Row> {};

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* const names[] = {"Level1Win", "Level2Loss", "LaunchToLevel1Win"};
    return names[info.index];
}

} // namespace

TEST_P(LevelScripts, PlaysToTheEndAndWritesItsScreenshots) {
    const Row& row = GetParam();
    const fs::path exe = TestSupport::GameProgram();
    ASSERT_TRUE(fs::exists(exe)) << "build the tovaro-game target first: " << exe;
    // The game's connectivity watcher pauses a game whose server cannot be reached.
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    const fs::path out = TestSupport::FreshTempDir("levelscripts");
    const fs::path script = TestSupport::RepoRoot() / "data" / "scripts" / row.script;
    const auto run = TestSupport::Run(
        exe, {"--headless", "--seed", "1", "--script", script.string(), "--out", out.string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                    "TOVARO_STORE_HOST=" + server.Base()}});
    ASSERT_EQ(run.code, 0) << row.script << "\n" << run.out << run.err;
    for (const char* shot : row.screenshots) {
        const fs::path png = out / (std::string(shot) + ".png");
        ASSERT_TRUE(fs::exists(png)) << png;
        EXPECT_GT(fs::file_size(png), 2000u) << png << " looks empty";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LevelScripts,
    ::testing::Values(
        Row{"level-1-win.script", {"level1-map", "level1-preplay", "level1-cascade", "level1-win"}},
        Row{"level-2-loss.script", {"level2-preplay", "level2-board", "level2-prefailed", "level2-fail"}},
        Row{"shell-start-to-level1.script",
            {"shell-01-launch", "shell-02-tutorial-page1", "shell-03-tutorial-page3", "shell-04-news",
             "shell-05-start-screen", "shell-06-map", "shell-07-level1-win"}}),
    RowName);
