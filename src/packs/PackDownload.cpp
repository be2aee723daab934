#include "src/packs/PackDownload.h"

#include "common/ContentPack.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "src/packs/ContentPackManager.h"
#include "src/packs/PackCheck.h"

#include <algorithm>
#include <chrono>

namespace Tovaro::MyAsstesBundle {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingSuffix = ".download";

// A cut that a Range request can continue; any other failure leaves nothing worth keeping.
bool Resumable(Engine::WebFailure failure) {
    using F = Engine::WebFailure;
    return failure == F::Interrupted || failure == F::TimeLimit || failure == F::Unreachable ||
           failure == F::Cancelled;
}

void RemoveFile(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace

PackDownloadSettings& PackDownload::Settings() {
    static PackDownloadSettings settings;
    return settings;
}

PackDownload::PackDownload(std::string url, std::string packName, PackExpectation expected)
    : url(std::move(url)), packName(std::move(packName)), expected(std::move(expected)) {}

fs::path PackDownload::StagingPath() const {
    fs::path staging = ContentPackManager::PackFilePath(packName);
    // The digest was checked to be hex before the download began; a pack stated without one has one name.
    staging += "." + (expected.sha256.empty() ? std::string("unstated") : expected.sha256.substr(0, 16)) +
               kStagingSuffix;
    return staging;
}

float PackDownload::Progress() const {
    if (succeeded)
        return 1;
    if (expected.size == 0)
        return request.Progress();
    return std::clamp(
        static_cast<float>(static_cast<double>(request.BytesReceived()) / static_cast<double>(expected.size)),
        0.0f, 1.0f);
}

// Parts of other downloads of this pack (an older pack, or one the server no longer offers) go; this one's
// part stays to be resumed.
void PackDownload::RemoveLeftovers(const std::string& packName, const fs::path& keep) {
    const std::string prefix = ContentPackManager::PackFilePath(packName).filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ContentPackManager::path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.find(kStagingSuffix) != std::string::npos &&
            entry.path() != keep)
            RemoveFile(entry.path());
    }
}

bool PackDownload::Install() {
    const fs::path staging = StagingPath();
    if (auto checked = PackCheck::CheckFile(staging, packName, expected); !checked) {
        Engine::Log::Warning("The pack " + packName + " was not installed: " + checked.ErrorText());
        RemoveFile(staging);
        return false;
    }
    // Flushed to disk before it takes the pack's name, so a power cut leaves the old pack or the new one.
    if (auto committed = Engine::AtomicFile::Commit(staging, ContentPackManager::PackFilePath(packName));
        !committed) {
        Engine::Log::Warning("Failed To Save Data to: " +
                             ContentPackManager::PackFilePath(packName).string());
        Engine::Log::Warning("Error: " + committed.ErrorText());
        RemoveFile(staging);
        return false;
    }
    return true;
}

Engine::Routine PackDownload::Run(std::function<void(bool)> callback) {
    RemoveLeftovers(packName, Engine::WebRequest::PartialPath(StagingPath()));
    Engine::WebRequestOptions options;
    // The stated size is the cap: a longer body is not the pack the server named.
    options.maxResponseBytes = static_cast<std::size_t>(
        expected.size > 0 ? std::min<std::uint64_t>(expected.size, Common::ContentPack::kMaxPackBytes)
                          : Common::ContentPack::kMaxPackBytes);
    options.timeLimit = Settings().timeLimit;
    const fs::path staging = StagingPath();
    request = Engine::WebRequest::Download(url, staging, options);

    using Steady = std::chrono::steady_clock;
    auto lastBytesAt = Steady::now();
    std::uint64_t lastBytes = request.BytesReceived();
    bool stalled = false;
    while (!request.IsDone()) {
        Engine::NextFrame frame;
        co_await frame;
        if (request.BytesReceived() != lastBytes) {
            lastBytes = request.BytesReceived();
            lastBytesAt = Steady::now();
        } else if (std::chrono::duration<double>(Steady::now() - lastBytesAt).count() >=
                   Settings().stallSeconds) {
            stalled = true;
            request.Abort();
        }
    }
    if (request.Succeeded()) {
        succeeded = Install();
    } else {
        Engine::Log::Warning(stalled ? "The download of the pack " + packName + " received nothing for " +
                                           std::to_string(static_cast<int>(Settings().stallSeconds)) +
                                           " s and was cut: " + url
                                     : request.Error());
        if (!Resumable(request.Failure())) {
            RemoveFile(Engine::WebRequest::PartialPath(staging));
            RemoveFile(staging);
        }
    }
    done = true;
    if (callback)
        callback(succeeded);
}

} // namespace Tovaro::MyAsstesBundle
