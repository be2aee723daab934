// The remote integer parameters the adverts read, behind a small interface: the game's remote configuration
// (FirebaseRemoteConfigManager, defaults in data/Remote/RemoteConfigDefaults.json) serves them, tests set
// fixed values.
#pragma once

#include "engine/event/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tovaro::Ads {

class IRemoteValues {
public:
    virtual ~IRemoteValues() = default;
    virtual bool IsInitialized() const = 0;
    // The parameter as a 64-bit integer; 0 for one the service does not know.
    virtual int64_t GetValueLong(std::string_view key) const = 0;
    // Raised once when the values become ready.
    virtual Engine::Event<>& Initialized() = 0;
};

// Fixed values, ready from the start (tests and tools).
class DefaultRemoteValues : public IRemoteValues {
public:
    explicit DefaultRemoteValues(std::map<std::string, int64_t, std::less<>> values)
        : values(std::move(values)) {}
    bool IsInitialized() const override { return true; }
    int64_t GetValueLong(std::string_view key) const override;
    Engine::Event<>& Initialized() override { return initialized; }

private:
    std::map<std::string, int64_t, std::less<>> values;
    Engine::Event<> initialized;
};

// FirebaseRemoteConfigManager's readiness, notification and values.
class RemoteConfigValues : public IRemoteValues {
public:
    bool IsInitialized() const override;
    int64_t GetValueLong(std::string_view key) const override;
    Engine::Event<>& Initialized() override;
};

class RemoteValues {
public:
    // The values the adverts read: the ones set, else the game's remote configuration.
    static IRemoteValues& Current();
    static void Set(std::shared_ptr<IRemoteValues> values);
};

} // namespace Tovaro::Ads
