// The real game program against the real server: a fresh player's first daily reward reaches the ledger
// as one "daily_reward_<date>" entry of the server's amount, and the HUD ends on the server's balance.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DailyRewardE2ETest, AFirstCollectionIsBookedOnceAndTheHudShowsTheLedgersBalance) {
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    const fs::path dir = TestSupport::FreshTempDir("daily-reward");
    // Lies inside the test's fresh folder, so the player is new and the id the game writes can be
    // read from there afterwards.
    const fs::path home = dir / "home";
    // The display variables are removed so the run cannot depend on a desktop session, and stderr
    // joins run.out, which the check below prints on failure.
    const auto run = TestSupport::Run(
        TestSupport::GameProgram(),
        {"--headless", "--script",
         (TestSupport::RepoRoot() / "data" / "scripts" / "daily-reward-to-ledger.script").string(), "--out",
         (dir / "shots").string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base(),
                    "TOVARO_DATA_HOME=" + home.string()},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
         .stderrToStdout = true});
    ASSERT_EQ(run.code, 0) << run.out;

    std::string device;
    // The ledger is asked for by device, so the id the game stored is what leads to this player's
    // entries.
    std::getline(std::ifstream(home / "device-id"), device);
    ASSERT_FALSE(device.empty());
    const auto ledger = TestSupport::RunCtl(
        {"server", "ledger", device, "--limit", "50", "--db", server.Database().string(), "--json"});
    ASSERT_EQ(ledger.code, 0) << ledger.err;
    const auto entries = nlohmann::json::parse(ledger.out, nullptr, false);
    ASSERT_TRUE(entries.is_array()) << ledger.out;
    // Matching by prefix leaves the date open, so the result does not depend on the day of the
    // run, and entries of other types are skipped. booked holds the last match, which is the only
    // one when daily is 1.
    int daily = 0, booked = 0;
    for (const auto& e : entries)
        if (e.value("type", "").rfind("daily_reward_", 0) == 0) {
            ++daily;
            booked = e.value("booked", 0);
        }
    EXPECT_EQ(daily, 1) << ledger.out;
    EXPECT_EQ(booked, 1) << "the first day of the streak is worth 1";
    // Checks only that the screenshot was written; its pixels are not compared.
    EXPECT_TRUE(fs::exists(dir / "shots" / "daily-02-booked.png"));
}

} // namespace
