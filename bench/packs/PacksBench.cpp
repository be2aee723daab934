// Download, check and install of a 10 MB level pack from the server on loopback, and a level from an
// installed pack, through the game's pack manager and level lookup.
#include "common/ContentPack.h"
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/web/WebRequest.h"
#include "server/ServerApp.h"
#include "server/packs/LevelPacks.h"
#include "server/packs/PackDigest.h"
#include "src/core/ApplicationPaths.h"
#include "src/packs/ContentPackManager.h"
#include "src/packs/LevelPackLookup.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace Pack = Common::ContentPack;
using Tovaro::MyAsstesBundle::ContentPackManager;

// TOVARO_ROOT wins without a check that the directory exists. Otherwise the search climbs from the
// working directory until it finds data/Levels, and ends at the filesystem root, whose
// parent_path() is itself.
fs::path RepoData() {
    if (const char* root = std::getenv("TOVARO_ROOT"))
        return fs::path(root) / "data";
    fs::path dir = fs::current_path();
    while (!dir.empty() && !fs::is_directory(dir / "data" / "Levels") && dir != dir.parent_path())
        dir = dir.parent_path();
    return dir / "data";
}

// A file that cannot be opened gives an empty string, not an error, so a wrong root first shows
// where the text is used: json::parse in TenMegabytePack throws on it.
std::string ShippedLevel(int n) {
    std::ifstream in(RepoData() / "Levels" / ("Level_" + std::to_string(n) + ".json"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// About 10 MB: 4000 valid levels, each a shipped level with a long description.
std::string TenMegabytePack() {
    std::vector<Pack::Entry> entries;
    for (int n = 1; n <= 4000; ++n) {
        // The shipped levels repeat in a cycle of 60: entry 60 takes file 60, entry 61 takes file
        // 1 again.
        auto level = nlohmann::json::parse(ShippedLevel(1 + (n - 1) % 60));
        // 4000 descriptions of 2200 characters make 8.8 MB; the levels' own JSON adds the rest.
        level["description"] = std::string(2200, 'x');
        entries.push_back({Pack::LevelEntryName(n), Pack::EntryKind::Level, level.dump(1)});
    }
    return Pack::Write(std::move(entries)).Value();
}

// The process id keeps two runs at once apart, the tag keeps the benchmarks apart. The old
// directory goes first because the library may call one benchmark function several times in a
// process while it settles the iteration count.
fs::path FreshDir(const char* tag) {
    fs::path dir =
        fs::temp_directory_path() / (std::string("tovaro-bench-") + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The server thread holds this object's address. The thread member rules out a copy and the
// declared destructor an implicit move, so the address stays good until the join.
struct LoopbackServer {
    std::unique_ptr<Server::ServerApp> app;
    std::thread thread;
    uint16_t port = 0;
    Server::LevelPackInfo info;

    explicit LoopbackServer(const std::string& pack) {
        Server::ServerOptions options;
        options.store.sqlitePath = (FreshDir("packs-server") / "server.db").string();
        // Port 0 asks for any free port; the number that Link() needs comes back from Start().
        options.http.port = 0;
        options.http.accessLog = nullptr;
        app = std::make_unique<Server::ServerApp>(options);
        port = app->Start();
        // info is filled from the published pack: Link() needs its version, and the download its
        // digest.
        app->GetStore().Write(
            [&](Server::SqlConnection& conn) { info = Server::LevelPacks::Publish(conn, pack, {}, 1); });
        thread = std::thread([this] { app->Run(false); });
    }
    ~LoopbackServer() {
        // Stop() has to come before join(), which waits for Run() to return. A thread still
        // joinable when destroyed would end the process.
        app->Stop();
        thread.join();
    }
    std::string Link() const {
        return "http://127.0.0.1:" + std::to_string(port) +
               "/levels/pack?version=" + std::to_string(info.version);
    }
};

// One whole download, check and install per iteration, the old pack replaced each time.
void BM_DownloadCheckInstall10MB(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::TestApplication app;
    Engine::PlayerPrefs::UseMemory();
    Engine::Resources::SetRoot(RepoData());
    Tovaro::ApplicationPaths::SetPersistentDataPath(FreshDir("packs-home"));
    const std::string pack = TenMegabytePack();
    LoopbackServer server(pack);
    for (auto _ : state) {
        // The callback writes to these two by reference, so the iteration must not end before it
        // has run.
        bool done = false, ok = false;
        auto download = ContentPackManager::DownloadAsset(server.Link(), "levels",
                                                          [&](bool result) {
                                                              done = true;
                                                              ok = result;
                                                          },
                                                          {pack.size(), server.info.sha256});
        // Only the callback ends this loop. A failed download must report too, with ok left false.
        while (!done) {
            Engine::WebRequest::WaitForActivity(1);
            app.Step(1.0f / 60);
        }
        // SkipWithError does not leave a range-for loop by itself; the break is needed.
        if (!ok) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.size()));
    state.counters["pack_MB"] = static_cast<double>(pack.size()) / 1e6;
}
// Real time counts because the server works on its own thread and this one partly waits, which
// this thread's CPU time would miss.
BENCHMARK(BM_DownloadCheckInstall10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The level loader's lookup of one level in the installed pack (cached after the first read), with the
// level's checks.
void BM_LevelFromInstalledPack(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Resources::SetRoot(RepoData());
    Tovaro::ApplicationPaths::SetPersistentDataPath(FreshDir("packs-level"));
    // An ofstream creates a file but not its directories, so they must exist first.
    fs::create_directories(ContentPackManager::path());
    // The stream is a temporary, closed at the end of this statement, so the whole pack is on disk
    // before the first lookup. Entry names need not match the file numbers: Level_61 carries the
    // text of file 60.
    std::ofstream(ContentPackManager::PackFilePath("levels"), std::ios::binary)
        << Pack::Write({{"Level_1", Pack::EntryKind::Level, ShippedLevel(5)},
                        {"Level_61", Pack::EntryKind::Level, ShippedLevel(60)}})
               .Value();
    for (auto _ : state) {
        auto load = Tovaro::MyAsstesBundle::LevelPackLookup::LoadForPlay(61, false);
        // Without this check a level from another source would be timed as if the pack had served
        // it.
        if (!load.fromPack) {
            state.SkipWithError("not from the pack");
            break;
        }
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(BM_LevelFromInstalledPack)->Unit(benchmark::kMicrosecond);

// The same with the pack read from its file every time: the first level after a start or an install.
void BM_LevelFromPackFileCold(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Resources::SetRoot(RepoData());
    Tovaro::ApplicationPaths::SetPersistentDataPath(FreshDir("packs-cold"));
    fs::create_directories(ContentPackManager::path());
    std::vector<Pack::Entry> entries;
    // Entries 61 to 65 reuse files 1 to 5, so the level looked up below, 61, holds the text of
    // file 1.
    for (int n = 1; n <= 65; ++n)
        entries.push_back({Pack::LevelEntryName(n), Pack::EntryKind::Level, ShippedLevel(1 + (n - 1) % 60)});
    std::ofstream(ContentPackManager::PackFilePath("levels"), std::ios::binary)
        << Pack::Write(entries).Value();
    for (auto _ : state) {
        // The unload drops what the last iteration cached. It runs inside the timed loop, so its
        // own cost is part of the figure.
        ContentPackManager::UnloadAllContentPacks(true);
        auto load = Tovaro::MyAsstesBundle::LevelPackLookup::LoadForPlay(61, false);
        if (!load.fromPack) {
            state.SkipWithError("not from the pack");
            break;
        }
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(BM_LevelFromPackFileCold)->Unit(benchmark::kMicrosecond);

} // namespace
