/*
 * Manages content packs from download to unload. DownloadAsset vets its input, registers the name
 * in InFlight and runs a PackDownload on the static runner. LoadAsset goes through Find to Loaded,
 * which reads the pack file on first need and keeps the parsed pack in a cache keyed by file path.
 * A cached pack is not compared with its file again, so after a download the caller must unload
 * the pack before the new file is seen. Each cached pack carries a shared alive flag, through
 * which unloading can empty the handles already given out.
 */
#include "src/packs/ContentPackManager.h"

#include "common/Hex.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/AsyncStaticCoroutine.h"

#include <algorithm>
#include <set>

namespace Tovaro::MyAsstesBundle {

namespace fs = std::filesystem;
namespace Pack = Common::ContentPack;

namespace {

// Counts attempts: a file that exists but cannot be read or parsed counts too, and again at the
// next request, as failures are not cached.
int filesRead = 0;

std::set<std::string>& InFlight() {
    static std::set<std::string> names;
    return names;
}

// The shared pointer in the routine's frame keeps the download alive until the routine ends.
Engine::Routine RunHeld(std::shared_ptr<PackDownload> download, std::function<void(bool)> callback) {
    Engine::Routine running = download->Run(std::move(callback));
    co_await running;
}

std::string Backslashed(const fs::path& file) {
    // Changes only the text for the log, not the path: "AssetData/a" is shown as "AssetData\a".
    std::string text = file.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

} // namespace

fs::path ContentPackManager::path() {
    return ApplicationPaths::persistentDataPath() / "AssetData";
}

fs::path ContentPackManager::PackFilePath(const std::string& packName) {
    return path() / (packName + Pack::kExtension);
}

std::map<fs::path, ContentPackManager::LoadedPack>& ContentPackManager::DictionaryAssetsBundle() {
    // A std::map keeps its elements in place when others are added, so the pointers Loaded returns
    // survive the loading of further packs.
    static std::map<fs::path, LoadedPack> cache;
    return cache;
}

std::shared_ptr<PackDownload> ContentPackManager::DownloadAsset(const std::string& url,
                                                                const std::string& packName,
                                                                std::function<void(bool)> callback,
                                                                PackExpectation expected) {
    // The name becomes a file name: only a pack name of our own form may.
    if (!Pack::ValidName(packName) || packName.find("..") != std::string::npos) {
        Engine::Log::Error("The pack name '" + packName + "' is not a pack name");
        if (callback)
            callback(false);
        return nullptr;
    }
    // The digest names the temporary file: only hex digits may.
    const bool hex = std::all_of(expected.sha256.begin(), expected.sha256.end(), Common::Hex::IsDigit);
    // An empty digest means that none was stated and is let through; otherwise 64 digits of 4 bits
    // each make up the 256 bits.
    if (!expected.sha256.empty() && (expected.sha256.size() != 64 || !hex)) {
        Engine::Log::Error("The pack " + packName + " is stated with a SHA-256 that is not 64 hex digits");
        if (callback)
            callback(false);
        return nullptr;
    }
    // The insert both tests and claims the name. A refused call must not erase it, since the entry
    // belongs to the download already running.
    if (!InFlight().insert(packName).second) {
        Engine::Log::Warning("The pack " + packName + " is downloading already");
        if (callback)
            callback(false);
        return nullptr;
    }
    auto download = std::make_shared<PackDownload>(url, packName, std::move(expected));
    // The callback runs once: with the outcome, or with false when the routine is stopped before it ends.
    auto called = std::make_shared<bool>(false);
    // The lambda is copied into the routine and into the end handler below; the shared flag makes
    // the copies count as one, so whichever runs first decides the outcome.
    auto once = [called, callback](bool ok) {
        if (*called)
            return;
        *called = true;
        if (callback)
            callback(ok);
    };
    auto handle = AsyncStaticCoroutine::StartAsyncCoroutine(RunHeld(download, once), [packName, once] {
        // The name is released before the callback gets false, so a callback run from here may
        // start the same pack again.
        InFlight().erase(packName);
        once(false);
    });
    // A download that ended within the start call is not running either, so IsDone tells it apart
    // from one that never started. Here the name is released by hand, or this pack would be
    // refused from then on.
    if (!handle.IsRunning() && !download->IsDone()) {
        InFlight().erase(packName);
        Engine::Log::Error("The pack " + packName + " cannot be downloaded: no routine runner");
        once(false);
        return nullptr;
    }
    return download;
}

bool ContentPackManager::IsDownloading(const std::string& packName) {
    return InFlight().contains(packName);
}

bool ContentPackManager::SaveData(const std::string& bytes, const fs::path& file) {
    auto written = Engine::AtomicFile::Write(file, std::string_view(bytes));
    if (!written) {
        Engine::Log::Warning("Failed To Save Data to: " + Backslashed(file));
        Engine::Log::Warning("Error: " + written.ErrorText());
        return false;
    }
    Engine::Log::Info("Saved Data to: " + Backslashed(file));
    return true;
}

// Returns a pointer into the cache, valid until that pack is unloaded, or null when there is no
// usable file.
ContentPackManager::LoadedPack* ContentPackManager::Loaded(const std::string& packName) {
    const fs::path file = PackFilePath(packName);
    auto& cache = DictionaryAssetsBundle();
    if (auto it = cache.find(file); it != cache.end())
        return &it->second;
    // With the error code, a file system error counts as "no such file" instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return nullptr;
    ++filesRead;
    auto bytes = Engine::AtomicFile::Read(file, Pack::kMaxPackBytes);
    if (!bytes) {
        Engine::Log::Warning("The pack " + packName + " cannot be read: " + bytes.ErrorText());
        return nullptr;
    }
    auto pack = Pack::Pack::Read(std::string(bytes->begin(), bytes->end()));
    if (!pack) {
        Engine::Log::Warning("The pack " + file.string() + " is not sound: " + pack.ErrorText());
        return nullptr;
    }
    return &cache.emplace(file, LoadedPack{std::move(*pack)}).first->second;
}

std::optional<ContentPackManager::Found>
ContentPackManager::Find(const std::string& packName, const std::string& objectName, Pack::EntryKind kind) {
    LoadedPack* loaded = Loaded(packName);
    if (!loaded)
        return std::nullopt;
    auto bytes = loaded->pack.Find(objectName, kind);
    if (!bytes)
        return std::nullopt;
    // The bytes are copied and the flag is shared, so the result does not depend on the cache
    // entry staying.
    return Found{std::string(*bytes), loaded->alive};
}

std::vector<int> ContentPackManager::LevelNumbers(const std::string& packName) {
    LoadedPack* loaded = Loaded(packName);
    return loaded ? loaded->pack.LevelNumbers() : std::vector<int>{};
}

void ContentPackManager::UnloadContentPack(const std::string& packName, bool unloadAllLoadedObjects) {
    auto& cache = DictionaryAssetsBundle();
    auto it = cache.find(PackFilePath(packName));
    if (it == cache.end())
        return;
    // Handles own their objects, so without this they go on working after the erase. A later load
    // of the pack makes a new flag, so handles emptied here stay empty.
    if (unloadAllLoadedObjects)
        *it->second.alive = false;
    cache.erase(it);
}

void ContentPackManager::UnloadAllContentPacks(bool unloadAllLoadedObjects) {
    auto& cache = DictionaryAssetsBundle();
    // The flags must be cleared while the entries still exist; after the clear they can no longer
    // be reached from here.
    if (unloadAllLoadedObjects)
        for (auto& [file, loaded] : cache)
            *loaded.alive = false;
    cache.clear();
}

int ContentPackManager::FilesRead() {
    return filesRead;
}

} // namespace Tovaro::MyAsstesBundle
