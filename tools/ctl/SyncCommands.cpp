// `tovaro ctl sync --device ID [--server URL]`: one push of the local values and one synchronisation, run
// headless exactly as the game runs them, then what changed on the device side.
#include "engine/app/Application.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "src/core/BuildSettings.h"
#include "src/net/URLData.h"
#include "src/sync/UserDataNet.h"
#include "src/wallet/GameTools.h"
#include "src/wallet/InMemoryLevelMap.h"
#include "src/wallet/UserStatus.h"
#include "src/wallet/ZarleData.h"
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

using Tovaro::Data::DataStatus;
using Tovaro::Data::UserStatus;
using Tovaro::Data::ZarleData;

// Plays one device against a server without a screen and reports how its local values changed.
// RunSync sets up the process-wide parts first (URL table, device, preferences, level map), then
// applies the values given on the command line, and only then takes the first Snapshot, so these
// overrides count as the starting state. It steps the application until the push and then the
// synchronisation end, and compares with a second Snapshot. The exit code is 0 on success, 1 for a
// failed synchronisation status, 2 for bad input or setup, 3 for a timeout and 4 when the
// preferences cannot be saved.
struct SyncOptions {
    std::string device;
    std::string server;
    std::string prefs;
    std::optional<int> points;
    std::optional<int> level;
    std::optional<std::string> status;
    double timeoutSeconds = 30;
    bool verbose = false;
};

struct Snapshot {
    int points = 0;
    int level = 0;
    std::string status;
};

// Copies the values as they are at this moment, so later frames cannot alter a snapshot. The
// status is that of the points synchronisation alone, and a value without a name shows as "?".
Snapshot Take() {
    auto status = UserStatus::synchronizationZarlePoints.currentDataStatus();
    return {ZarleData::ZarlePoints(), ZarleData::LastLevelPlayed(),
            std::string(Engine::EnumToName(status).value_or("?"))};
}

void PrintChange(const char* name, const std::string& before, const std::string& after) {
    if (before == after)
        std::cout << name << ": " << after << " (unchanged)\n";
    else
        std::cout << name << ": " << before << " -> " << after << '\n';
}

// Steps frames until the routine ends; the game sets no time limit, but a support tool must come back.
bool RunToEnd(Engine::Application& app, const Engine::RoutineHandle& handle, double seconds) {
    // The limit is measured in real time on a steady clock, so neither the application's virtual
    // clock nor a change of the system time affects it.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A request still in flight counts as unfinished work even when the routine has ended. Work
    // that is already done returns true without a look at the deadline.
    while (handle.IsRunning() || Engine::WebRequest::InFlight() > 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // Waiting for network activity keeps the loop from spinning. Each pass then advances the
        // game by 1/60 s however long the wait took, so 60 passes make one second of game time.
        Engine::WebRequest::WaitForActivity(10);
        app.Step(1.0f / 60);
    }
    return true;
}

int RunSync(const SyncOptions& options) {
    Engine::Log::SetConsole(options.verbose);
    Engine::LogCapture log;
    if (options.device.empty() || options.device.size() > 128) {
        std::cerr << "tovaro ctl sync: --device must have 1 to 128 characters\n";
        return 2;
    }

    std::string server = options.server;
    if (server.empty()) {
        try {
            server = Tovaro::BuildSettings::Instance().storeHost;
        } catch (const std::exception& e) {
            std::cerr << "tovaro ctl sync: " << e.what() << '\n';
            return 2;
        }
    }
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    auto json = Engine::Resources::LoadJson("URL Data");
    if (!json) {
        std::cerr << "tovaro ctl sync: " << json.ErrorText() << '\n';
        return 2;
    }
    auto table =
        LocalizeURL::URLData::FromJson(*json, {{"storeHost", server}, {"siteHost", server + "/site"}});
    if (!table) {
        std::cerr << "tovaro ctl sync: URL Data: " << table.ErrorText() << '\n';
        return 2;
    }
    LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(std::move(*table)));

    Engine::Application app(std::make_unique<Engine::VirtualClock>());
    auto device = std::make_shared<Engine::ScriptedDevice>();
    device->identifier = options.device;
    Engine::Device::SetCurrent(device);
    if (options.prefs.empty())
        Engine::PlayerPrefs::UseMemory();
    else
        Engine::PlayerPrefs::Open(options.prefs);
    Tovaro::InMemoryLevelMap levelMap;
    Tovaro::GameTools::SetLevelMap(&levelMap);

    if (options.points)
        ZarleData::SetZarlePoints(*options.points);
    if (options.level)
        ZarleData::SetLastLevelPlayed(*options.level);
    if (options.status) {
        auto status = Engine::EnumFromName<DataStatus>(*options.status);
        if (!status) {
            std::cerr << "tovaro ctl sync: --status must be NoInicialized, FailedLastUpdated or IsUpdated\n";
            return 2;
        }
        UserStatus::synchronizationZarlePoints.SetCurrentDataStatus(*status);
        UserStatus::synchronizationCurrentLevel.SetCurrentDataStatus(*status);
    }

    auto* host = Engine::CreateObject("UserDataNet");
    host->AddComponent<Tovaro::Networking::UserDataNet>()->showLog = true;
    Snapshot before = Take();

    int code = 0;
    if (!RunToEnd(app, Tovaro::Networking::UserDataNet::PushUserValuesToSync(), options.timeoutSeconds)) {
        std::cerr << "tovaro ctl sync: the push did not finish within " << options.timeoutSeconds << " s\n";
        code = 3;
    } else if (!RunToEnd(app, Tovaro::Networking::UserDataNet::StartUserDataSync(), options.timeoutSeconds)) {
        std::cerr << "tovaro ctl sync: the synchronization did not finish within " << options.timeoutSeconds
                  << " s\n";
        code = 3;
    }
    Snapshot after = Take();

    std::cout << "device: " << options.device << "\nserver: " << server << '\n';
    PrintChange("ZarlePoints", std::to_string(before.points), std::to_string(after.points));
    PrintChange("LastLevelPlayed", std::to_string(before.level), std::to_string(after.level));
    PrintChange("synchronization", before.status, after.status);
    for (const auto& line : log.Lines())
        if (line.level != Engine::LogLevel::Info)
            std::cout << "log: " << line.text << '\n';
    if (!options.prefs.empty()) {
        if (auto saved = Engine::PlayerPrefs::Save(); !saved) {
            std::cerr << "tovaro ctl sync: could not save " << options.prefs << ": " << saved.ErrorText()
                      << '\n';
            code = 4;
        }
    }
    Tovaro::GameTools::SetLevelMap(nullptr);
    if (code == 0 && after.status == "FailedLastUpdated")
        code = 1;
    return code;
}

const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto options = std::make_shared<SyncOptions>();
    auto* sync =
        root.add_subcommand("sync", "Run one push and one user synchronization against a server, headless");
    sync->add_option("--device", options->device, "Device identifier (onesignal_id) to act as")->required();
    sync->add_option("--server", options->server,
                     "Store host, for example http://127.0.0.1:8765 (default: storeHost)");
    sync->add_option("--prefs", options->prefs,
                     "Preference store file to read and update (default: empty, in memory)");
    sync->add_option("--points", options->points, "Set the local ZarlePoints first");
    sync->add_option("--level", options->level, "Set the local LastLevelPlayed first")
        ->check(CLI::Range(0, 1000000));
    sync->add_option("--status", options->status, "Set the local synchronization status first");
    sync->add_option("--timeout", options->timeoutSeconds, "Seconds to wait for each routine")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str();
    sync->add_flag("--verbose", options->verbose, "Show the game's log lines as they are written");
    sync->callback([options] {
        int code = RunSync(*options);
        if (code != 0)
            throw CLI::RuntimeError(code);
    });
});

} // namespace
