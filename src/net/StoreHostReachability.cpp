/*
 * Tells whether the system has a route to the store host by probing on a worker thread and keeping
 * the last answer in an atomic that can be read without waiting. InstallOnDesktopDevice parses the
 * host, sets the offline switch, starts the shared probe and gives the device a check that reads
 * Report(). The mutex guards the stop flag and works with the condition variable, so a stop or a
 * change of the offline switch ends the worker's wait early.
 */
#include "src/net/StoreHostReachability.h"

#include "engine/device/DesktopDevice.h"
#include "engine/log/Log.h"
#include "engine/os/NetworkProbe.h"
#include "engine/web/WebRequest.h"

#include <charconv>

namespace Tovaro::Networking {

namespace {

// Only the first text is lowered, and only in ASCII; the second must already be lower case.
bool EqualsLower(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerB[i])
            return false;
    }
    return true;
}

} // namespace

StoreHostReachability::~StoreHostReachability() {
    Stop();
}

Engine::Result<HostEndpoint> StoreHostReachability::ParseHost(std::string_view url) {
    using R = Engine::Result<HostEndpoint>;
    std::uint16_t port = 80;
    std::string_view rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        std::string_view name = rest.substr(0, scheme);
        if (EqualsLower(name, "https"))
            port = 443;
        else if (!EqualsLower(name, "http"))
            return R::Fail("unsupported scheme in '" + std::string(url) + "'");
        rest = rest.substr(scheme + 3);
    }
    // Without any of these characters find_first_of gives npos, and substr then keeps the whole
    // text.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    std::string_view host = rest;
    // A bracketed address may itself contain colons, so it is taken up to ']' before a port is
    // looked for.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        if (close == std::string_view::npos)
            return R::Fail("unclosed '[' in '" + std::string(url) + "'");
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':')
            return R::Fail("unexpected text after the address in '" + std::string(url) + "'");
    } else if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        rest = rest.substr(colon);
    } else {
        rest = {};
    }
    // Here rest is either empty, leaving the scheme's port, or starts with ':'.
    if (!rest.empty()) {
        std::string_view digits = rest.substr(1);
        unsigned value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The end check rejects trailing text such as "80x", which from_chars would otherwise read
        // as 80; 0 and anything above 65535 are refused before the narrowing cast.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value == 0 ||
            value > 65535)
            return R::Fail("bad port in '" + std::string(url) + "'");
        port = static_cast<std::uint16_t>(value);
    }
    if (host.empty())
        return R::Fail("no host in '" + std::string(url) + "'");
    return HostEndpoint{std::string(host), port};
}

bool StoreHostReachability::HasRoute(const HostEndpoint& endpoint) {
    return Engine::NetworkProbe::HasRoute(endpoint.host, endpoint.port);
}

void StoreHostReachability::Start(HostEndpoint endpoint, std::chrono::milliseconds interval) {
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // worker is joined first; only then may the stop flag be cleared.
    Stop();
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    worker = std::thread([this, endpoint = std::move(endpoint), interval] { Run(endpoint, interval); });
}

void StoreHostReachability::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // The join waits for a probe in progress to finish. A repeated Stop, or one without a Start,
    // finds nothing to join.
    if (worker.joinable())
        worker.join();
}

void StoreHostReachability::SetForcedOffline(bool value) {
    {
        // Under the lock, so the worker cannot miss the change between its check and its wait.
        std::lock_guard lock(mutex);
        forcedOffline.store(value);
    }
    Engine::WebRequest::SetNetworkSwitchedOff(value);
    // Switched back on, the next probe runs at once rather than after the interval.
    wake.notify_all();
}

void StoreHostReachability::Run(HostEndpoint endpoint, std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Switched off, the probe sends nothing either: not even a connect reaches the store host.
        if (forcedOffline.load()) {
            reachable.store(false);
            wake.wait(lock, [this] { return stopping || !forcedOffline.load(); });
            continue;
        }
        // The probe runs unlocked, so Stop and SetForcedOffline can take the mutex while it is
        // still busy.
        lock.unlock();
        reachable.store(HasRoute(endpoint));
        probes.fetch_add(1);
        lock.lock();
        // If the switch went offline during the probe, the condition already holds: the loop turns
        // at once and overwrites the probe's answer with false.
        wake.wait_for(lock, interval, [this] { return stopping || forcedOffline.load(); });
    }
}

StoreHostReachability& StoreHostReachability::Shared() {
    static StoreHostReachability shared;
    return shared;
}

Engine::Result<void> StoreHostReachability::InstallOnDesktopDevice(const std::string& storeHost, bool offline,
                                                                   const std::string& languageOverride) {
    Engine::DesktopDevice::Settings settings;
    settings.languageOverride = languageOverride;
    return InstallOnDesktopDevice(storeHost, offline, std::move(settings));
}

Engine::Result<void> StoreHostReachability::InstallOnDesktopDevice(const std::string& storeHost, bool offline,
                                                                   Engine::DesktopDevice::Settings settings) {
    auto endpoint = ParseHost(storeHost);
    if (!endpoint)
        return Engine::Result<void>::Fail("storeHost: " + endpoint.ErrorText());
    StoreHostReachability& probe = Shared();
    // Set before Start, so a worker that begins offline sends no first probe.
    probe.SetForcedOffline(offline);
    probe.Start(*endpoint);
    // Captures nothing and asks the shared probe on every call, so the device follows later
    // changes of the switch.
    settings.reachabilityCheck = [] {
        return Shared().Report() ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                 : Engine::NetworkReachability::NotReachable;
    };
    Engine::Device::SetCurrent(std::make_shared<Engine::DesktopDevice>(std::move(settings)));
    if (offline)
        Engine::Log::Info("Offline: the network reads as lost and no request is sent");
    return {};
}

} // namespace Tovaro::Networking
