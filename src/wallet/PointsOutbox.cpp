#include "src/wallet/PointsOutbox.h"

#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "src/core/ApplicationPaths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>

namespace Tovaro::Networking {

namespace {

// Far more than any player can have waiting; a larger file is damage, not data.
constexpr std::uintmax_t kMaxBytes = 1 << 20;

struct Cache {
    std::filesystem::path file;
    std::optional<std::vector<PendingGain>> gains;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void MoveAside(const std::filesystem::path& file, const std::string& why) {
    auto aside = file;
    aside += ".damaged-" + std::to_string(NowMs());
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    Engine::Log::Error("The pending points file " + file.string() + " " + why + "; moved aside to " +
                       aside.filename().string() + ". The server's balance stands.");
}

std::vector<PendingGain> Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    if (std::filesystem::is_directory(file, ec)) {
        MoveAside(file, "is a folder, not a file");
        return {};
    }
    auto bytes = Engine::AtomicFile::Read(file, kMaxBytes);
    if (!bytes) {
        MoveAside(file, "could not be read (" + bytes.ErrorText() + ")");
        return {};
    }
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("gains") || !json["gains"].is_array()) {
        MoveAside(file, "is not a list of pending gains");
        return {};
    }
    std::vector<PendingGain> gains;
    for (const auto& item : json["gains"]) {
        if (!item.is_object() || !item.contains("type") || !item["type"].is_string() ||
            !item.contains("points") || !item["points"].is_number_integer()) {
            Engine::Log::Error("The pending points file " + file.string() +
                               " holds an entry that is not a gain; "
                               "it is dropped.");
            continue;
        }
        PendingGain gain;
        gain.type = item["type"].get<std::string>();
        gain.points = item["points"].get<int>();
        gain.queuedAtMs = item.value("queuedAt", int64_t{0});
        gain.attempts = item.value("attempts", 0);
        gains.push_back(std::move(gain));
    }
    return gains;
}

Engine::Result<void> Save(const std::filesystem::path& file, const std::vector<PendingGain>& gains) {
    nlohmann::json list = nlohmann::json::array();
    for (const PendingGain& gain : gains)
        list.push_back({{"type", gain.type},
                        {"points", gain.points},
                        {"queuedAt", gain.queuedAtMs},
                        {"attempts", gain.attempts}});
    return Engine::AtomicFile::Write(file, nlohmann::json{{"version", 1}, {"gains", list}}.dump(2));
}

std::vector<PendingGain>& Gains() {
    Cache& cache = TheCache();
    const auto file = PointsOutbox::File();
    if (!cache.gains || cache.file != file) {
        cache.file = file;
        cache.gains = Load(file);
    }
    return *cache.gains;
}

} // namespace

std::filesystem::path PointsOutbox::File() {
    return ApplicationPaths::persistentDataPath() / "PointsOutbox.json";
}

Engine::Result<void> PointsOutbox::Add(const std::string& type, int points) {
    auto& gains = Gains();
    if (std::any_of(gains.begin(), gains.end(), [&](const PendingGain& g) { return g.type == type; }))
        return {};
    gains.push_back({type, points, NowMs(), 0});
    auto saved = Save(File(), gains);
    if (!saved)
        Engine::Log::Error("The gain " + type + " could not be kept for a retry: " + saved.ErrorText());
    return saved;
}

void PointsOutbox::Remove(const std::string& type) {
    auto& gains = Gains();
    auto removed = std::erase_if(gains, [&](const PendingGain& g) { return g.type == type; });
    if (removed == 0)
        return;
    if (auto saved = Save(File(), gains); !saved)
        // Sent again later, the gain books nothing: the server's one-off types make a repeat harmless.
        Engine::Log::Warning("The booked gain " + type + " stays in the pending file: " + saved.ErrorText());
}

void PointsOutbox::CountAttempt(const std::string& type) {
    auto& gains = Gains();
    for (PendingGain& gain : gains)
        if (gain.type == type)
            ++gain.attempts;
    Save(File(), gains);
}

std::vector<PendingGain> PointsOutbox::Pending() {
    return Gains();
}

int PointsOutbox::PendingPoints() {
    int sum = 0;
    for (const PendingGain& gain : Gains())
        sum += gain.points;
    return sum;
}

void PointsOutbox::Reload() {
    TheCache().gains.reset();
}

void PointsOutbox::Clear() {
    std::error_code ignored;
    std::filesystem::remove(File(), ignored);
    Reload();
}

} // namespace Tovaro::Networking
