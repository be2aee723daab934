/*
 * Fetches configuration values, activates them and reads them by key. A value passes through two
 * stages: a settled fetch puts the reply in fetched, and ActivateAsync moves it to active, which
 * GetValue reads ahead of the defaults. Configure should come first, as it supplies the service
 * address and loads the values kept on disk. The request is settled by polling FetchTask::IsDone,
 * so Info() stays Pending until someone polls. Times are kept as UTC Unix milliseconds in the file
 * and shown as local time in Info().
 */
#include "sdk/remoteconfig/FirebaseRemoteConfig.h"

#include "common/PercentEncoding.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/time/WallClock.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Sdk::RemoteConfig {

namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxCacheBytes = 1u << 20;

std::int64_t UnixMs(Engine::DateTime utc) {
    return (utc.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerMillisecond;
}

Engine::DateTime LocalOfUnixMs(std::int64_t ms) {
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks + ms * Engine::TimeSpan::TicksPerMillisecond,
                            Engine::DateTimeKind::Utc)
        .ToLocalTime();
}

// Defaults are held as text like the service's values, so LongValue parses both the same way: the
// number 5 becomes "5" and reads back as 5.
std::string DefaultText(const DefaultValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    return std::get<std::string>(value);
}

// The values of a successful reply: {"values": {KEY: {"type": T, "value": TEXT}}}; nothing when the reply
// is not of that form.
std::optional<std::map<std::string, std::string>> ValuesOf(const json& reply, std::string& why) {
    if (!reply.is_object() || !reply.contains("success") || reply["success"] != true) {
        why = "the reply is not a successful JSON object";
        return std::nullopt;
    }
    auto values = reply.find("values");
    if (values == reply.end() || !values->is_object()) {
        why = "the reply has no values object";
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (const auto& [key, entry] : values->items()) {
        // One bad entry costs that key alone; the rest of the reply is still used, and the missing
        // key falls back to its default once activated.
        if (!entry.is_object() || !entry.contains("value") || !entry["value"].is_string()) {
            Engine::Log::Warning("Remote config: the value of '" + key + "' is not a text; it is left out");
            continue;
        }
        out[key] = entry["value"].get<std::string>();
    }
    return out;
}

} // namespace

// Shared by the copies of a task, so whichever copy is polled first after the request ends settles
// it for all of them.
struct FetchTask::State {
    FirebaseRemoteConfig* owner = nullptr;
    Engine::WebRequest request;
    bool settled = false;
};

bool FetchTask::IsDone() const {
    // A default-constructed task has no state and counts as done, so waiting on it cannot hang.
    if (!state)
        return true;
    if (!state->settled) {
        if (!state->request.IsDone())
            return false;
        // Settling happens inside the poll, so the results are in place before the caller first
        // sees true.
        state->owner->Settle(*state);
    }
    return true;
}

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
    static FirebaseRemoteConfig config;
    return config;
}

void FirebaseRemoteConfig::Configure(RemoteConfigSettings next) {
    settings = std::move(next);
    // Values of the earlier settings are dropped before the file is looked at, so a missing file
    // or an empty path leaves the defaults in force. A fetch time of 0 stands for no known fetch
    // and makes FetchAsync ask the service.
    active.clear();
    activeFetchUnixMs = 0;
    if (settings.cacheFile.empty())
        return;
    std::error_code ec;
    if (!std::filesystem::exists(settings.cacheFile, ec))
        return;
    Engine::AtomicFile::RemoveStaleTemps(settings.cacheFile);
    auto bytes = Engine::AtomicFile::Read(settings.cacheFile, kMaxCacheBytes);
    std::string why;
    if (!bytes) {
        why = bytes.ErrorText();
    } else {
        // With exceptions turned off, malformed text yields a discarded value, which the checks
        // below turn into a reason.
        const json kept = json::parse(bytes->begin(), bytes->end(), nullptr, false);
        const auto values = kept.is_object() ? kept.find("values") : kept.end();
        if (kept.is_discarded() || !kept.is_object() || values == kept.end() || !values->is_object() ||
            !kept.contains("fetch_time_ms") || !kept["fetch_time_ms"].is_number_integer()) {
            why = "it is not the form this SDK writes";
        } else {
            // Values go straight into active while they are checked. If the third of five is not a
            // text, the first two are already there, and the cleanup under the reason check
            // removes them: the file counts whole or not at all.
            for (const auto& [key, value] : values->items()) {
                if (!value.is_string()) {
                    why = "the value of '" + key + "' is not a text";
                    break;
                }
                active[key] = value.get<std::string>();
            }
            activeFetchUnixMs = kept["fetch_time_ms"].get<std::int64_t>();
        }
    }
    if (!why.empty()) {
        active.clear();
        activeFetchUnixMs = 0;
        Engine::Log::Warning("Remote config: the kept values in " + settings.cacheFile.string() +
                             " cannot be read (" + why + "); they are ignored");
    }
}

ConfigTask FirebaseRemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& values) {
    // Replaces the whole set: a key given in an earlier call but not in this one has no default
    // afterwards.
    defaults.clear();
    for (const auto& [key, value] : values)
        defaults[key] = DefaultText(value);
    return ConfigTask(true);
}

FetchTask FirebaseRemoteConfig::FetchAsync(Engine::TimeSpan cacheExpiration) {
    FetchTask task;
    task.state = std::make_shared<FetchTask::State>();
    task.state->owner = this;
    info.lastFetchStatus = LastFetchStatus::Pending;
    const std::int64_t now = UnixMs(Engine::WallClock::UtcNow());
    const std::int64_t expiration = cacheExpiration.Ticks() / Engine::TimeSpan::TicksPerMillisecond;
    // With an expiration of 3,600,000 ms and values fetched 1,800,000 ms ago, the active values
    // answer and no request is sent. After 3,600,000 ms or more the service is asked, as it is
    // when no fetch time is known. An expiration under one millisecond was cut to 0 above and also
    // asks.
    if (expiration > 0 && activeFetchUnixMs > 0 && now - activeFetchUnixMs < expiration) {
        fetched = active;
        info.lastFetchStatus = LastFetchStatus::Success;
        // The time of the original fetch, not now: ActivateAsync stores this time again, so
        // answering from the kept values does not make them look younger.
        info.fetchTime = LocalOfUnixMs(activeFetchUnixMs);
        task.state->settled = true;
        return task;
    }
    Engine::WebRequestOptions options;
    options.timeLimit = settings.timeLimit;
    options.maxResponseBytes = 256u * 1024u;
    // A service address that already has a query gets its parameter after '&', otherwise the
    // parameter starts the query after '?'.
    const char* separator = settings.serviceUrl.find('?') == std::string::npos ? "?" : "&";
    task.state->request = Engine::WebRequest::Get(
        settings.serviceUrl + separator + "onesignal_id=" + Common::PercentEncoding::Encode(settings.device),
        options);
    return task;
}

// Turns the ended request into either fetched values or a failure reason. Clearing fetched first
// means a failed fetch leaves ActivateAsync nothing to activate, while the active values stay
// readable. The status starts as Failure so that each early return needs to set just its reason;
// the reason is not reset on success, so read it only together with Failure.
void FirebaseRemoteConfig::Settle(FetchTask::State& state) {
    state.settled = true;
    fetched.reset();
    const Engine::WebRequest& request = state.request;
    const json reply = json::parse(request.Body(), nullptr, false);
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.failureDetail.clear();
    // Tested before the general failure so that the end of the throttling is kept. A 429 without a
    // whole-number throttled_until falls through to the checks below.
    if (request.StatusCode() == 429 && reply.is_object() && reply.contains("throttled_until") &&
        reply["throttled_until"].is_number_integer()) {
        info.lastFetchFailureReason = FetchFailureReason::Throttled;
        info.throttledEndTime = LocalOfUnixMs(reply["throttled_until"].get<std::int64_t>());
        return;
    }
    if (!request.Succeeded()) {
        info.lastFetchFailureReason = FetchFailureReason::Error;
        info.failureDetail = request.Error();
        return;
    }
    std::string why;
    auto values = ValuesOf(reply, why);
    if (!values) {
        // Reported as an error, not as Invalid, which the game leaves out of its log.
        info.lastFetchFailureReason = FetchFailureReason::Error;
        info.failureDetail = why;
        return;
    }
    fetched = std::move(*values);
    info.lastFetchStatus = LastFetchStatus::Success;
    info.fetchTime = Engine::WallClock::Now();
}

ConfigTask FirebaseRemoteConfig::ActivateAsync() {
    // Nothing new was fetched, so the active values and the file stay as they are.
    if (!fetched)
        return ConfigTask(true);
    active = std::move(*fetched);
    fetched.reset();
    // The fetch time goes with the values it belongs to; FetchAsync measures their age from it,
    // also after a restart.
    activeFetchUnixMs = UnixMs(info.fetchTime.ToUniversalTime());
    Keep();
    return ConfigTask(true);
}

// Writes the form Configure reads back, so the two key names and the integer time must change in
// both places together. A failed write is logged, and the values stay active in memory.
void FirebaseRemoteConfig::Keep() const {
    if (settings.cacheFile.empty())
        return;
    json values = json::object();
    for (const auto& [key, value] : active)
        values[key] = value;
    const json kept{{"fetch_time_ms", activeFetchUnixMs}, {"values", values}};
    // The replace handler substitutes invalid UTF-8, where the default one would make dump throw.
    auto written = Engine::AtomicFile::Write(settings.cacheFile,
                                             kept.dump(2, ' ', false, json::error_handler_t::replace));
    if (!written)
        Engine::Log::Warning("Remote config: the activated values cannot be kept: " + written.ErrorText());
}

const ConfigInfo& FirebaseRemoteConfig::Info() const {
    return info;
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    // Values loaded from the file count as Remote too. A key in neither map gives an empty Static
    // value, whose LongValue is 0.
    if (auto it = active.find(key); it != active.end())
        return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end())
        return {it->second, ValueSource::Default};
    return {};
}

// Clears memory only; the cache file stays, and a later Configure with the same path loads it
// again.
void FirebaseRemoteConfig::Reset() {
    settings = {};
    defaults.clear();
    active.clear();
    fetched.reset();
    info = {};
    activeFetchUnixMs = 0;
}

} // namespace Sdk::RemoteConfig
