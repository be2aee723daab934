// A fresh player through the launch scene of the real game program against the real server: with an update
// published, with the update service failing, and the country the launcher reported stored on the server.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each has its own server, database and
// directory. A test first sets the server up through Ctl, then runs the game with Play, and only
// then reads what the game left behind.
class LaunchE2ETest : public ::testing::Test {
protected:
    TestSupport::ServerProcess server;
    fs::path dir = TestSupport::FreshTempDir("launch-e2e");

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no game is run without a
    // server.
    void SetUp() override { ASSERT_TRUE(server.Started()) << server.Output(); }

    nlohmann::json Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), "server");
        args.insert(args.end(), {"--db", server.Database().string(), "--json"});
        auto run = TestSupport::RunCtl(args);
        EXPECT_EQ(run.code, 0) << run.out << run.err;
        // With exceptions turned off, output that is not JSON gives a discarded value instead of
        // throwing here.
        return nlohmann::json::parse(run.out, nullptr, false);
    }
    // The game program as the script's header runs it, on a fresh data home of its own.
    TestSupport::RunResult Play(const std::string& script) {
        return TestSupport::Run(
            TestSupport::GameProgram(),
            {"--headless", "--lang", "Portuguese", "--script",
             (TestSupport::RepoRoot() / "data" / "scripts" / script).string(), "--out",
             (dir / "shots").string()},
            {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                        "TOVARO_STORE_HOST=" + server.Base(), "TOVARO_DATA_HOME=" + (dir / "home").string()},
             .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
             .stderrToStdout = true});
    }
    // Reads the identifier from the data home that Play used, so it is useful only after a run. If
    // the file is missing the result is empty.
    std::string Device() {
        std::ifstream in(dir / "home" / "device-id");
        std::string id;
        std::getline(in, id);
        return id;
    }
};

} // namespace

TEST_F(LaunchE2ETest, APublishedUpdateShowsItsPanelAndACancelLeadsToANewCheck) {
    EXPECT_EQ(Ctl({"app-version", "set", "9.0.0"})["version"], "9.0.0");
    const auto run = Play("launch-update-published.script");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "launch-02-update-panel-after-a-new-check.png"));
    EXPECT_EQ(run.out.find("update-country"), std::string::npos);
    // Called without Ctl because a non-zero exit code is the wanted result here.
    auto country =
        TestSupport::RunCtl({"server", "country", "get", Device(), "--db", server.Database().string()});
    EXPECT_NE(country.code, 0) << "no country is reported while the update holds the launch: " << country.out;
}

TEST_F(LaunchE2ETest, AFailingUpdateServiceIsRetriedAndThePlayerGoesOnAndTheCountryIsStored) {
    // Both settings must be in the database before Play, which starts the game and returns only
    // when it has ended.
    Ctl({"app-version", "set", "--fail"});
    Ctl({"geo", "set", "PT"});
    const auto run = Play("launch-update-unknown.script");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "launch-04-start-screen.png"));
    const std::string device = Device();
    // An empty identifier would spoil the checks below, as searching a log for an empty string
    // always matches at position 0.
    ASSERT_FALSE(device.empty());
    auto country = Ctl({"country", "get", device});
    // The reported country and the server's own lookup are both PT, hence no mismatch.
    EXPECT_EQ(country["country"], "PT") << country.dump();
    EXPECT_EQ(country["lookup_country"], "PT");
    EXPECT_EQ(country["mismatch"], false);
    EXPECT_EQ(run.out.find(device), std::string::npos) << "the device identifier stays out of the game's log";
}
