/*
 * Gives the adverts one replaceable source of remote integers, held in a single shared pointer.
 */
#include "src/ads/RemoteValues.h"

#include "src/remote/FirebaseRemoteConfigManager.h"

namespace Tovaro::Ads {

namespace {
// A local static is built on first use, so callers need not care about initialisation order
// between source files.
std::shared_ptr<IRemoteValues>& Held() {
    static std::shared_ptr<IRemoteValues> values;
    return values;
}
} // namespace

int64_t DefaultRemoteValues::GetValueLong(std::string_view key) const {
    // std::less<> lets the map be searched by string_view without building a string.
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

bool RemoteConfigValues::IsInitialized() const {
    return Remote::FirebaseRemoteConfigManager::isInitialized;
}

int64_t RemoteConfigValues::GetValueLong(std::string_view key) const {
    return Remote::FirebaseRemoteConfigManager::GetValueLong(std::string(key));
}

Engine::Event<>& RemoteConfigValues::Initialized() {
    return Remote::FirebaseRemoteConfigManager::FirebaseReoteConfigInitializedEvent;
}

// The default source is created on the first call. The reference lasts only until Set replaces the
// source, unless someone else owns it.
IRemoteValues& RemoteValues::Current() {
    if (!Held())
        Held() = std::make_shared<RemoteConfigValues>();
    return *Held();
}

void RemoteValues::Set(std::shared_ptr<IRemoteValues> values) {
    // Setting null makes the next Current go back to the remote configuration.
    Held() = std::move(values);
}

} // namespace Tovaro::Ads
