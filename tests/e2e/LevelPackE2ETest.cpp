// A level pack published with the operator tool reaches the real game: Play waits for its slowed download
// with the bar, the map then goes on to its levels and level 1 is the pack's; a restart downloads nothing.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Shared by the runs that are waited for and the one that is killed, so they differ only in
// server, data home and script.
TestSupport::ChildOptions GameEnvironment(const TestSupport::ServerProcess& server, const fs::path& home) {
    return {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                       "TOVARO_STORE_HOST=" + server.Base(), "TOVARO_DATA_HOME=" + home.string()},
            .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
            .stderrToStdout = true};
}

std::vector<std::string> ScriptArguments(const char* script, const fs::path& shots) {
    return {"--headless", "--script", (TestSupport::RepoRoot() / "data" / "scripts" / script).string(),
            "--out", shots.string()};
}

// Publishes into the server's database file. It returns void because GoogleTest's fatal assertions
// can only be used in such functions.
void PublishDemo(const TestSupport::ServerProcess& server) {
    const auto publish = TestSupport::RunCtl(
        {"server", "packs", "publish", (TestSupport::RepoRoot() / "data/scripts/packs/levels-61-65").string(),
         "--db", server.Database().string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}});
    ASSERT_EQ(publish.code, 0) << publish.err;
}

// The download's part file in the data home, once the body has begun.
std::optional<fs::path> Part(const fs::path& home) {
    // The directory may not exist yet while the caller polls. With the error code the iterator
    // then equals the end, the loop is skipped and the result is nullopt, where the other
    // constructor would throw.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(home / "AssetData", ec))
        if (entry.path().extension() == ".part")
            return entry.path();
    return std::nullopt;
}

// Returns only after the game has ended. Calls that share a home act as restarts of one player's
// game, so each gets its own screenshot directory.
TestSupport::RunResult Play(const TestSupport::ServerProcess& server, const fs::path& home,
                            const char* script, const fs::path& shots) {
    return TestSupport::Run(TestSupport::GameProgram(), ScriptArguments(script, shots),
                            GameEnvironment(server, home));
}

} // namespace

TEST(LevelPackE2E, APublishedPackIsDownloadedOnPlayAndTheRestartDownloadsNothing) {
    TestSupport::ServerProcess server({.arguments = {"--pack-bytes-per-second", "1000"}});
    ASSERT_TRUE(server.Started()) << server.Output();
    // Published before the first start, so the pack is there when the game first asks.
    const auto publish = TestSupport::RunCtl(
        {"server", "packs", "publish", (TestSupport::RepoRoot() / "data/scripts/packs/levels-61-65").string(),
         "--db", server.Database().string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}});
    ASSERT_EQ(publish.code, 0) << publish.err;

    const fs::path dir = TestSupport::FreshTempDir("level-pack-e2e");
    const fs::path home = dir / "home";
    const auto first = Play(server, home, "level-pack-download.script", dir / "first");
    ASSERT_EQ(first.code, 0) << first.out;
    // This log line marks a pack that was fetched and accepted. Its presence here gives meaning to
    // its absence after the restart.
    EXPECT_NE(first.out.find("Levels verification as success!"), std::string::npos) << first.out;
    for (const char* shot : {"pack-download-bar.png", "pack-map-new-levels.png"})
        EXPECT_TRUE(fs::is_regular_file(dir / "first" / shot)) << shot;
    const fs::path installed = home / "AssetData" / "levels.tvpk";
    ASSERT_TRUE(fs::is_regular_file(installed));
    // Taken between the two runs: an equal time afterwards shows that the restart did not write
    // the file again.
    const auto installedAt = fs::last_write_time(installed);

    const auto again = Play(server, home, "level-pack-restart.script", dir / "again");
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.out.find("Levels verification as success!"), std::string::npos)
        << "asked with the installed version, the server offers nothing\n"
        << again.out;
    EXPECT_EQ(fs::last_write_time(installed), installedAt);
    EXPECT_TRUE(fs::is_regular_file(dir / "again" / "pack-level1-preplay.png"));
    // The names are collected rather than counted, so a failure prints which files were left over.
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(home / "AssetData"))
        if (entry.path() != installed)
            others.push_back(entry.path().filename().string());
    EXPECT_EQ(others, std::vector<std::string>{}) << "no temporary file is left";
}

TEST(LevelPackE2E, AGameKilledMidDownloadStartsAgainWithAWholePackAndNoLeftover) {
    // Half the rate of the test above, which leaves more time to catch the download while it is
    // under way.
    TestSupport::ServerProcess slow({.arguments = {"--pack-bytes-per-second", "500"}});
    ASSERT_TRUE(slow.Started()) << slow.Output();
    PublishDemo(slow);
    const fs::path dir = TestSupport::FreshTempDir("level-pack-kill");
    const fs::path home = dir / "home";
    // Start returns while the game is still running, which Run would not; the kill below depends
    // on that.
    auto game = TestSupport::ChildProcess::Start(
        TestSupport::GameProgram(), ScriptArguments("level-pack-download.script", dir / "killed"),
        GameEnvironment(slow, home));
    ASSERT_TRUE(game.Started()) << game.StartError();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The wait ends when a part file appears, when the game exits by itself or after 60 seconds.
    // The assertion that follows tells the first case from the other two.
    while (!Part(home) && game.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(Part(home)) << game.Stdout();
    // SIGKILL cannot be caught, so the game has no chance to tidy up or to save.
    game.Kill(SIGKILL);
    const fs::path installed = home / "AssetData" / "levels.tvpk";
    EXPECT_FALSE(fs::exists(installed)) << "nothing but the part was written";
    // The path is kept so that the next server can open the same database. The pack published
    // above is still in it and is not published again.
    const fs::path db = slow.Database();
    // Stopped first, so that two servers never work on one database.
    slow.Stop();

    // Killed, the game kept neither the download nor the closed tutorial: it starts as the first time did.
    TestSupport::ServerProcess restarted({.database = db, .arguments = {"--pack-bytes-per-second", "500"}});
    ASSERT_TRUE(restarted.Started()) << restarted.Output();
    // The same home, still holding the part file, and the same script: the download has to succeed
    // from that state.
    const auto again = Play(restarted, home, "level-pack-download.script", dir / "again");
    ASSERT_EQ(again.code, 0) << again.out;
    // The expected size comes from the server's record of the current pack, so an installed file
    // cut short by the kill would differ from it.
    const auto current = TestSupport::RunCtl({"server", "packs", "current", "--db", db.string(), "--json"});
    const auto pack = nlohmann::json::parse(current.out, nullptr, false);
    ASSERT_TRUE(fs::is_regular_file(installed));
    EXPECT_EQ(fs::file_size(installed), pack["size"].get<std::uintmax_t>());
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(home / "AssetData"))
        if (entry.path() != installed)
            others.push_back(entry.path().filename().string());
    // The part file of the killed run must be gone as well, not only that of the second download.
    EXPECT_EQ(others, std::vector<std::string>{});
}
