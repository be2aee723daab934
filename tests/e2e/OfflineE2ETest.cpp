// The real game run headless against a canned server on loopback, with and without --offline: offline, the
// no-connection panel shows and not one connection reaches the server; online, the same runs do reach it.
#include "common/EndpointIds.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/CannedStartUp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shell showcase starts with a system status request and the no-connection watcher.
constexpr const char* kShellOffline = "load-scene UiShellShowcase\n"
                                      "wait-active CanvasConnectionModal 8\n"
                                      "wait 2 s\n";
// The game from its launch scene: offline, the no-connection panel covers the first screen a player sees.
constexpr const char* kGameOffline = "wait-active CanvasConnectionModal 10\n"
                                     "screenshot offline-no-connection\n"
                                     "wait 2 s\n";
constexpr const char* kShellOnline = "load-scene UiShellShowcase\n"
                                     "wait-text Canvas/ConnectionState \"Conexão: ok\" 8\n"
                                     "wait 2 s\n";

struct Row {
    const char* name;
    std::vector<std::string> arguments;
    const char* shippedScript; // from data/scripts, or nullptr for the text below
    const char* scriptText;
    bool offline;
    const char* pathReached; // a request path the online run must send
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class Offline : public ::testing::TestWithParam<Row> {};

TEST_P(Offline, OfflineRunsSendNothingAndOnlineRunsReachTheServer) {
    const Row& row = GetParam();
    const fs::path dir = TestSupport::FreshTempDir("offline");
    fs::path script;
    if (row.shippedScript) {
        script = TestSupport::RepoRoot() / "data" / "scripts" / row.shippedScript;
    } else {
        script = dir / "run.script";
        std::ofstream(script) << row.scriptText;
    }
    TestSupport::CannedHttpServer server;
    TestSupport::AnswerStartUp(server);
    std::vector<std::string> arguments = row.arguments;
    if (row.offline)
        arguments.push_back("--offline");
    for (const char* a : {"--headless", "--seed", "1", "--out"})
        arguments.push_back(a);
    arguments.push_back((dir / "shots").string());
    arguments.push_back("--script");
    arguments.push_back(script.string());

    const auto run = TestSupport::Run(
        TestSupport::GameProgram(), arguments,
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base(),
                    "TOVARO_DATA_HOME=" + (dir / "home").string()},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
         .stderrToStdout = true});
    ASSERT_EQ(run.code, 0) << run.out;
    if (row.offline) {
        // Connections are counted even when they send no request, so the reachability probe counts too.
        EXPECT_TRUE(server.Targets().empty())
            << server.Targets().size() << " connections, first '" << server.Targets().front() << "'\n"
            << run.out;
    } else {
        EXPECT_GE(server.Count(row.pathReached), 1) << run.out;
    }
}

const std::vector<std::string> kShowcase = {"--showcase"};

INSTANTIATE_TEST_SUITE_P(GameAndShell, Offline,
                         ::testing::Values(Row{"LevelWinOnline",
                                               {},
                                               "level-1-win.script",
                                               nullptr,
                                               false,
                                               Common::EndpointIds::kZarleGainPoints.path},
                                           Row{"GameOffline", {}, nullptr, kGameOffline, true, nullptr},
                                           Row{"ShellOnline", kShowcase, nullptr, kShellOnline, false,
                                               Common::EndpointIds::kSystemStatus.path},
                                           Row{"ShellOffline", kShowcase, nullptr, kShellOffline, true,
                                               nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
