// Questions to the network stack that need no protocol: is some interface up, does a TCP connection open.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {

class NetworkProbe {
public:
    // Some interface other than loopback is up, running and has an IPv4 or IPv6 address.
    static bool HasActiveInterface();
    // Resolves host and tries each of its addresses until one TCP connection opens (it is closed at once);
    // each attempt waits at most timeout.
    static bool CanConnect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);
};

} // namespace Engine
