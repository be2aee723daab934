// The real game run headless: the device it names to the server is its data home's, so a fresh data home
// is a fresh device, two data homes are two devices, and an earlier player's data home keeps the identifier
// the shared file held.
#include "common/EndpointIds.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/CannedStartUp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Planted as the shared device-id, so seeing it in a run's request shows that the run took it
// over.
constexpr const char* kSharedId = "0123456789abcdef0123456789abcdef";

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The device a run named when its level-1 win asked for the points.
std::optional<std::string> NamedDevice(const TestSupport::CannedHttpServer& server) {
    // Takes the first points request that carries the key. A target ending in
    // "onesignal_id=ab12&x=1" gives "ab12"; with no '&' after it, find returns npos, and npos -
    // start is still large enough for substr to run to the end.
    const std::string key = "onesignal_id=";
    for (const auto& target : server.Targets()) {
        if (target.rfind(Common::EndpointIds::kZarleGainPoints.path, 0) != 0)
            continue;
        const auto at = target.find(key);
        if (at == std::string::npos)
            continue;
        const auto start = at + key.size();
        return target.substr(start, target.find('&', start) - start);
    }
    return std::nullopt;
}

// Owns one game process and the server it talks to. Members are destroyed in reverse order, so
// child goes before the server it calls.
struct GameRun {
    const char* name;
    std::optional<fs::path> dataHome; // nothing: a headless run on a fresh folder of its own
    std::unique_ptr<TestSupport::CannedHttpServer> server;
    TestSupport::ChildProcess child;
};

} // namespace

TEST(DeviceIdentity, EachDataHomeNamesItsOwnDeviceAndAnEarlierPlayerKeepsTheirs) {
    const fs::path dir = TestSupport::FreshTempDir("device-identity");
    const fs::path home = dir / "user";
    // HOME points at this folder's root for all four runs and XDG_DATA_HOME is removed, so they
    // all share this one default data home. Only the earlier player is expected to adopt its id.
    fs::create_directories(home / ".local" / "share" / "tovaro");
    std::ofstream(home / ".local" / "share" / "tovaro" / "device-id") << kSharedId << "\n";
    const fs::path earlier = dir / "earlier-profile";
    fs::create_directories(earlier);
    // An earlier player's store, empty but whole: a damaged one would open the recovery notice instead.
    std::ofstream(earlier / "PlayerPrefs.json") << R"({"format":"tovaro-prefs","version":1,"entries":[]})"
                                                << "\n";
    // Unlike earlier, this folder is only named and not created, so the run begins without a store
    // in it.
    const fs::path fresh = dir / "fresh-profile";

    std::vector<GameRun> runs;
    runs.reserve(4);
    runs.push_back({"fresh run", std::nullopt, nullptr, {}});
    runs.push_back({"another fresh run", std::nullopt, nullptr, {}});
    runs.push_back({"earlier player", earlier, nullptr, {}});
    runs.push_back({"fresh profile", fresh, nullptr, {}});
    const fs::path script = TestSupport::RepoRoot() / "data" / "scripts" / "level-1-win.script";
    // All four games are started before the first is waited for, so they run side by side.
    for (auto& run : runs) {
        // With a server for each run, a recorded request can belong to no other run.
        run.server = std::make_unique<TestSupport::CannedHttpServer>();
        TestSupport::AnswerStartUp(*run.server);
        TestSupport::ChildOptions options{.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                                                     "TOVARO_STORE_HOST=" + run.server->Base(),
                                                     "HOME=" + home.string()},
                                          .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME"}};
        // Without a data home of its own, a run must have the variable removed: the test process
        // has one set, and the child would inherit it and no longer be a fresh run.
        if (run.dataHome)
            options.setEnv.push_back("TOVARO_DATA_HOME=" + run.dataHome->string());
        else
            options.unsetEnv.push_back("TOVARO_DATA_HOME");
        // The run's position in the vector numbers its folder, shots-0 to shots-3, which keeps the
        // screenshots of parallel runs apart.
        const fs::path out = dir / ("shots-" + std::to_string(&run - runs.data()));
        run.child = TestSupport::ChildProcess::Start(
            TestSupport::GameProgram(), {"--headless", "--script", script.string(), "--out", out.string()},
            options);
        ASSERT_TRUE(run.child.Started()) << run.child.StartError();
    }

    std::vector<std::string> named;
    for (auto& run : runs) {
        const auto status = run.child.Wait(std::chrono::minutes(3));
        ASSERT_EQ(status.Code(), 0) << run.name << "\n" << run.child.Stdout() << run.child.Stderr();
        const auto device = NamedDevice(*run.server);
        ASSERT_TRUE(device) << run.name << ": no points request with a device";
        // Filled in the order of runs, as a failure above ends the test. The checks below rely on
        // it: 0 and 1 are the fresh runs, 2 is the earlier player and 3 the new profile.
        named.push_back(*device);
    }
    EXPECT_NE(named[0], kSharedId) << "a fresh run is a fresh device";
    EXPECT_NE(named[1], kSharedId);
    EXPECT_NE(named[0], named[1]) << "two fresh runs are two devices";
    EXPECT_EQ(named[2], kSharedId) << "an earlier player keeps their device";
    EXPECT_EQ(FirstLine(earlier / "device-id"), kSharedId);
    EXPECT_NE(named[3], kSharedId) << "a new profile is a new device";
    // The id sent must also be the one on disk, not one made up for the request alone.
    EXPECT_EQ(FirstLine(fresh / "device-id"), named[3]);
    EXPECT_EQ(FirstLine(home / ".local" / "share" / "tovaro" / "device-id"), kSharedId)
        << "the shared identifier stays for the default data home";
}
