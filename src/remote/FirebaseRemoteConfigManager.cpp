#include "src/remote/FirebaseRemoteConfigManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "sdk/remoteconfig/FirebaseRemoteConfig.h"
#include "src/remote/FirebaseInit.h"

#include <map>

namespace Tovaro::Remote {

namespace {

using Sdk::RemoteConfig::DefaultValue;
using Sdk::RemoteConfig::FetchFailureReason;
using Sdk::RemoteConfig::FirebaseRemoteConfig;
using Sdk::RemoteConfig::LastFetchStatus;
using Sdk::RemoteConfig::ValueSource;

// The defaults as installed, for the getters' fallback when an active value does not read as asked.
std::map<std::string, DefaultValue>& InstalledDefaults() {
    static std::map<std::string, DefaultValue> defaults;
    return defaults;
}

} // namespace

std::int64_t FirebaseRemoteConfigManager::GetValueLong(const std::string& key) {
    const auto value = FirebaseRemoteConfig::DefaultInstance().GetValue(key);
    if (auto number = value.LongValue())
        return *number;
    std::int64_t fallback = 0;
    const auto& defaults = InstalledDefaults();
    if (auto it = defaults.find(key); it != defaults.end())
        if (const auto* number = std::get_if<std::int64_t>(&it->second))
            fallback = *number;
    Engine::Log::Warning("Remote value '" + key + "' is not a whole number ('" + value.text.substr(0, 40) +
                         "'); " + std::to_string(fallback) + " is used");
    return fallback;
}

std::string FirebaseRemoteConfigManager::GetValueString(const std::string& key) {
    return FirebaseRemoteConfig::DefaultInstance().GetValue(key).StringValue();
}

void FirebaseRemoteConfigManager::Awake() {
    if (FirebaseRemoteConfigManager* other = instance.Get(); other && other != this) {
        Engine::Destroy(sceneObject());
        return;
    }
    Engine::DontDestroyOnLoad(sceneObject());
    firebaseReady = FirebaseInit::FirebaseInitializeEvent.Add([this] { InitializeFirebase(); });
    instance = this;
}

void FirebaseRemoteConfigManager::OnDestroy() {
    FirebaseInit::FirebaseInitializeEvent.Remove(firebaseReady);
    if (instance.Get() == this)
        instance = nullptr;
}

void FirebaseRemoteConfigManager::InitializeFirebase() {
    StartRoutine(InitializeRoutine());
}

Engine::Routine FirebaseRemoteConfigManager::InitializeRoutine() {
    std::map<std::string, DefaultValue> defaults;
    auto add = [&defaults](const std::string& key, DefaultValue value) {
        if (!defaults.emplace(key, std::move(value)).second) {
            Engine::Log::Error("The remote default '" + key +
                               "' is given twice; remote configuration is not set up");
            return false;
        }
        return true;
    };
    for (const ParamRemoteInt& param : paramRemoteInts)
        if (!add(param.key, std::int64_t{param.value}))
            co_return;
    for (const ParamRemoteString& param : paramRemoteStrings)
        if (!add(param.key, param.value))
            co_return;
    InstalledDefaults() = defaults;
    auto& config = FirebaseRemoteConfig::DefaultInstance();
    config.Configure(service);
    co_await config.SetDefaultsAsync(defaults);
    // Zero: always asked anew, never answered from an earlier fetch.
    auto fetch = config.FetchAsync(Engine::TimeSpan(0));
    co_await fetch;
    StartRoutine(FetchComplete(fetch));
    Engine::Log::Info("Remote config ready!");
}

Engine::Routine FirebaseRemoteConfigManager::FetchComplete(Sdk::RemoteConfig::FetchTask) {
    auto& config = FirebaseRemoteConfig::DefaultInstance();
    const auto& info = config.Info();
    switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
        co_await config.ActivateAsync();
        Engine::Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() +
                          ").");
        break;
    case LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
            Engine::Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
        else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
            Engine::Log::Info("Fetch failed for unknown reason");
            if (!info.failureDetail.empty())
                Engine::Log::Warning("Remote config fetch: " + info.failureDetail);
        }
        break;
    case LastFetchStatus::Pending:
        Engine::Log::Info("Latest Fetch call still pending.");
        break;
    }
    FirebaseReoteConfigInitializedEvent.Invoke();
    isInitialized = true;
}

void FirebaseRemoteConfigManager::ResetForTests() {
    isInitialized = false;
    FirebaseReoteConfigInitializedEvent.Clear();
    InstalledDefaults().clear();
    FirebaseRemoteConfig::DefaultInstance().Reset();
}

} // namespace Tovaro::Remote
