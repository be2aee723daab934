// The desktop's answer to "is the internet reachable": whether the system has a route to the store host.
// Like a phone's reachability it says nothing about the server: with the server down the game plays on
// and its requests fail (points wait in the outbox); only a lost network shows the no-connection panel.
#pragma once

#include "engine/core/Result.h"
#include "engine/device/DesktopDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Tovaro::Networking {

struct HostEndpoint {
    std::string host;
    std::uint16_t port = 0;
};

class StoreHostReachability {
public:
    StoreHostReachability() = default;
    ~StoreHostReachability();
    StoreHostReachability(const StoreHostReachability&) = delete;
    StoreHostReachability& operator=(const StoreHostReachability&) = delete;

    // "http://127.0.0.1:8765", "https://store.example:443/api" or a bare "host:port"; the port defaults by
    // scheme (80 for http, 443 for https).
    static Engine::Result<HostEndpoint> ParseHost(std::string_view url);

    // Whether a route to the endpoint exists; nothing is sent to it.
    static bool HasRoute(const HostEndpoint& endpoint);

    // Probes in a background thread so the frame never waits on a connect; Reachable() reads the last
    // result (false until the first probe finished).
    void Start(HostEndpoint endpoint, std::chrono::milliseconds interval = std::chrono::milliseconds(1000));
    void Stop();
    bool Reachable() const { return reachable.load(); }
    int ProbeCount() const { return probes.load(); }

    // The network switched off (the --offline switch, and the demos' switch that turns it back on to show
    // the recovery): reports unreachable, probes no more and lets no web request leave until switched on.
    void SetForcedOffline(bool value);
    bool ForcedOffline() const { return forcedOffline.load(); }
    bool Report() const { return !forcedOffline.load() && reachable.load(); }

    // The probe the desktop device asks.
    static StoreHostReachability& Shared();
    // Makes the current device a desktop device whose reachability is Shared()'s answer for the store host
    // (switched off from the start with offline), and starts probing.
    static Engine::Result<void> InstallOnDesktopDevice(const std::string& storeHost, bool offline,
                                                       const std::string& languageOverride = "");
    // The same with the rest of the desktop device's settings (its data folder, the language...).
    static Engine::Result<void> InstallOnDesktopDevice(const std::string& storeHost, bool offline,
                                                       Engine::DesktopDevice::Settings settings);

private:
    void Run(HostEndpoint endpoint, std::chrono::milliseconds interval);

    std::atomic<bool> reachable{false};
    std::atomic<bool> forcedOffline{false};
    std::atomic<int> probes{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
};

} // namespace Tovaro::Networking
