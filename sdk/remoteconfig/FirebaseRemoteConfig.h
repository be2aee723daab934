// Stand-in of the remote configuration SDK's default instance: defaults, a fetch from the service (the
// local server's stand-in), activation, and the values read by key. The activated values are kept in a file
// of their own, so a device that cannot reach the service starts with the last values it activated; one
// that never activated any reads the defaults.
#pragma once

#include "engine/time/TimeSpan.h"
#include "engine/web/WebRequest.h"
#include "sdk/remoteconfig/ConfigInfo.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace Sdk::RemoteConfig {

struct RemoteConfigSettings {
    std::string serviceUrl;          // the fetch address; ?onesignal_id= and the device are added
    std::string device;              // who the service serves: it targets values at a share of devices
    std::filesystem::path cacheFile; // the activated values; empty keeps none
    std::chrono::milliseconds timeLimit{5000};
};

using DefaultValue = std::variant<std::int64_t, std::string>;

// An operation that ends in the same frame or a later one; routines wait on it.
class ConfigTask {
public:
    explicit ConfigTask(bool done = true) : done(done) {}
    bool IsDone() const { return done; }

private:
    bool done;
};

class FetchTask {
public:
    bool IsDone() const;

private:
    friend class FirebaseRemoteConfig;
    struct State;
    std::shared_ptr<State> state;
};

class FirebaseRemoteConfig {
public:
    static FirebaseRemoteConfig& DefaultInstance();

    // Loads the activated values kept in the settings' file; a file that cannot be read is logged and
    // ignored, as if none were kept.
    void Configure(RemoteConfigSettings settings);

    ConfigTask SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);
    // A zero expiration always asks the service; a longer one answers from the last fetch while it is
    // younger than that.
    FetchTask FetchAsync(Engine::TimeSpan cacheExpiration);
    // Makes the last fetched values the active ones and keeps them in the file; a fetch that failed
    // activates nothing.
    ConfigTask ActivateAsync();

    const ConfigInfo& Info() const;
    ConfigValue GetValue(const std::string& key) const;

    // Forgets everything (tests).
    void Reset();

private:
    friend class FetchTask;
    void Settle(FetchTask::State& state);
    void Keep() const;

    RemoteConfigSettings settings;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    std::optional<std::map<std::string, std::string>> fetched;
    ConfigInfo info;
    std::int64_t activeFetchUnixMs = 0;
};

} // namespace Sdk::RemoteConfig
