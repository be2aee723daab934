// `tovaro ctl pack ...` on pack files and `tovaro ctl server packs ...` on a server's database, run as the
// program an operator runs.
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the control program with the repository root in TOVARO_ROOT and standard error folded into
// out, so one text holds a command's result or the reason it was refused. The pack file tests pass
// paths to it, and the server tests pass a database path with --db.
TestSupport::RunResult Ctl(std::vector<std::string> args) {
    return TestSupport::RunCtl(
        args, {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}, .stderrToStdout = true});
}

fs::path Demo() {
    return TestSupport::RepoRoot() / "data" / "scripts" / "packs" / "levels-61-65";
}

} // namespace

TEST(PackCtl, BuildListAndVerifyAPackFile) {
    const fs::path dir = TestSupport::FreshTempDir("ctl-pack");
    const std::string file = (dir / "levels.tvpk").string();
    auto built = Ctl({"pack", "build", Demo().string(), file});
    ASSERT_EQ(built.code, 0) << built.out;
    EXPECT_NE(built.out.find("6 levels"), std::string::npos) << built.out;
    auto list = Ctl({"pack", "list", file});
    ASSERT_EQ(list.code, 0) << list.out;
    EXPECT_NE(list.out.find("level\tLevel_65\t"), std::string::npos) << list.out;
    EXPECT_EQ(Ctl({"pack", "verify", file}).code, 0);

    // Opening for both reading and writing keeps the file's contents; opening for writing alone
    // would empty it. The one byte is then replaced in place and the rest of the pack stays as
    // built.
    std::fstream damaged(file, std::ios::in | std::ios::out | std::ios::binary);
    damaged.seekp(16);
    damaged.put(7); // the first entry's kind
    // Closed before verify runs, so the byte has left the stream's buffer when the other process
    // reads the file.
    damaged.close();
    auto verify = Ctl({"pack", "verify", file});
    EXPECT_NE(verify.code, 0);
    EXPECT_NE(verify.out.find("unknown kind 7"), std::string::npos) << verify.out;
}

TEST(PackCtl, PublishPrintsTheNewPackAndABadFolderPublishesNothing) {
    const std::string db = (TestSupport::FreshTempDir("ctl-packs") / "server.db").string();
    auto published = Ctl({"server", "packs", "publish", Demo().string(), "--db", db, "--json"});
    ASSERT_EQ(published.code, 0) << published.out;
    const auto info = nlohmann::json::parse(published.out, nullptr, false);
    EXPECT_EQ(info["version"], 2) << "above the built-in levelversion 1";
    EXPECT_EQ(info["levels"], nlohmann::json::parse("[1,61,62,63,64,65]"));
    EXPECT_EQ(info["sha256"].get<std::string>().size(), 64u);
    EXPECT_GT(info["size"].get<int>(), 0);

    const fs::path bad = TestSupport::FreshTempDir("ctl-bad-pack");
    fs::copy(Demo(), bad);
    // The temporary stream truncates the copied level and closes at the end of the statement, so
    // publish reads the finished file. The text is valid JSON that lacks colorLimit, so the
    // refusal comes from the level check and names file and field.
    std::ofstream(bad / "Level_63.json") << R"({"limitType":"MOVES","limit":15})";
    auto refused = Ctl({"server", "packs", "publish", bad.string(), "--db", db});
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.out.find("Level_63.json: colorLimit"), std::string::npos) << refused.out;
    auto list = Ctl({"server", "packs", "list", "--db", db, "--json"});
    ASSERT_EQ(list.code, 0) << list.out;
    EXPECT_EQ(nlohmann::json::parse(list.out, nullptr, false).size(), 1u) << "nothing of the bad folder";

    // The second good publish becomes version 3, which the next command removes; the current pack
    // then falls back to version 2.
    ASSERT_EQ(Ctl({"server", "packs", "publish", Demo().string(), "--db", db}).code, 0);
    auto removed = Ctl({"server", "packs", "remove", "3", "--db", db, "--json"});
    ASSERT_EQ(removed.code, 0) << removed.out;
    EXPECT_EQ(nlohmann::json::parse(removed.out, nullptr, false)["current"], 2);
    auto current = Ctl({"server", "packs", "current", "--db", db, "--json"});
    EXPECT_EQ(nlohmann::json::parse(current.out, nullptr, false)["version"], 2);
    EXPECT_NE(Ctl({"server", "packs", "remove", "3", "--db", db}).code, 0) << "removed already";
}
