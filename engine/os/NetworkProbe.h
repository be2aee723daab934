// Questions to the network stack that need no protocol and send nothing: is some interface up, is there a
// route to a host.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class NetworkProbe {
public:
    // Some interface other than loopback is up, running and has an IPv4 or IPv6 address.
    static bool HasActiveInterface();
    // Resolves host and asks whether the system has a route to one of its addresses. Whether anything
    // listens there is not asked: a stopped server is not a lost network.
    static bool HasRoute(const std::string& host, std::uint16_t port);
};

} // namespace Engine
