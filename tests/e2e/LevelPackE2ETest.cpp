// A level pack published with the operator tool reaches the real game: Play waits for its slowed download
// with the bar, the map then goes on to its levels and level 1 is the pack's; a restart downloads nothing.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TestSupport::RunResult Play(const TestSupport::ServerProcess& server, const fs::path& home,
                            const char* script, const fs::path& shots) {
    return TestSupport::Run(
        TestSupport::GameProgram(),
        {"--headless", "--script", (TestSupport::RepoRoot() / "data" / "scripts" / script).string(), "--out",
         shots.string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base(),
                    "TOVARO_DATA_HOME=" + home.string()},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
         .stderrToStdout = true});
}

} // namespace

TEST(LevelPackE2E, APublishedPackIsDownloadedOnPlayAndTheRestartDownloadsNothing) {
    TestSupport::ServerProcess server({.arguments = {"--pack-bytes-per-second", "1000"}});
    ASSERT_TRUE(server.Started()) << server.Output();
    const auto publish = TestSupport::RunCtl(
        {"server", "packs", "publish", (TestSupport::RepoRoot() / "data/scripts/packs/levels-61-65").string(),
         "--db", server.Database().string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}});
    ASSERT_EQ(publish.code, 0) << publish.err;

    const fs::path dir = TestSupport::FreshTempDir("level-pack-e2e");
    const fs::path home = dir / "home";
    const auto first = Play(server, home, "level-pack-download.script", dir / "first");
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("Levels verification as success!"), std::string::npos) << first.out;
    for (const char* shot : {"pack-download-bar.png", "pack-map-new-levels.png"})
        EXPECT_TRUE(fs::is_regular_file(dir / "first" / shot)) << shot;
    const fs::path installed = home / "AssetData" / "levels.tvpk";
    ASSERT_TRUE(fs::is_regular_file(installed));
    const auto installedAt = fs::last_write_time(installed);

    const auto again = Play(server, home, "level-pack-restart.script", dir / "again");
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.out.find("Levels verification as success!"), std::string::npos)
        << "asked with the installed version, the server offers nothing\n"
        << again.out;
    EXPECT_EQ(fs::last_write_time(installed), installedAt);
    EXPECT_TRUE(fs::is_regular_file(dir / "again" / "pack-level1-preplay.png"));
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(home / "AssetData"))
        if (entry.path() != installed)
            others.push_back(entry.path().filename().string());
    EXPECT_EQ(others, std::vector<std::string>{}) << "no temporary file is left";
}
