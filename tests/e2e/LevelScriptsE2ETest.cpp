// The shipped level scripts drive the real game headless: level 1 is won, level 2 is lost, screenshots are
// written.
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game with a script; returns its exit status (-1 when it could not be started).
int RunGame(const fs::path& exe, const fs::path& script, const fs::path& out) {
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        setenv("TOVARO_ROOT", TestSupport::RepoRoot().c_str(), 1);
        execl(exe.c_str(), exe.c_str(), "--headless", "--seed", "1", "--script", script.c_str(), "--out",
              out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Row {
    const char* script;
    std::vector<const char*> screenshots;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.script;
}

class LevelScripts : public ::testing::TestWithParam<Row> {};

} // namespace

TEST_P(LevelScripts, PlaysToTheEndAndWritesItsScreenshots) {
    const Row& row = GetParam();
    const fs::path exe = TestSupport::BuildRoot() / "app" / "tovaro-game";
    ASSERT_TRUE(fs::exists(exe)) << "build the tovaro-game target first: " << exe;
    const fs::path out = TestSupport::FreshTempDir("levelscripts");
    const fs::path script = TestSupport::RepoRoot() / "data" / "scripts" / row.script;
    ASSERT_EQ(RunGame(exe, script, out), 0) << row.script;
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
        Row{"level-2-loss.script", {"level2-preplay", "level2-board", "level2-prefailed", "level2-fail"}}),
    [](const auto& info) { return info.index == 0 ? std::string("Level1Win") : std::string("Level2Loss"); });
