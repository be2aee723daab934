// The remote integer parameters the adverts read, behind a small interface so that the remote-configuration
// service can serve them; until one is set, the defaults of data/Ads/RemoteDefaults.json serve, ready at
// once.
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

// The shipped defaults: ready from the start.
class DefaultRemoteValues : public IRemoteValues {
public:
    explicit DefaultRemoteValues(std::map<std::string, int64_t, std::less<>> values)
        : values(std::move(values)) {}
    // data/Ads/RemoteDefaults.json; an unreadable file gives no values (every parameter reads 0), logged.
    static std::shared_ptr<DefaultRemoteValues> Load();

    bool IsInitialized() const override { return true; }
    int64_t GetValueLong(std::string_view key) const override;
    Engine::Event<>& Initialized() override { return initialized; }

private:
    std::map<std::string, int64_t, std::less<>> values;
    Engine::Event<> initialized;
};

class RemoteValues {
public:
    // The values the adverts read: the ones set, else the shipped defaults.
    static IRemoteValues& Current();
    static void Set(std::shared_ptr<IRemoteValues> values);
};

} // namespace Tovaro::Ads
