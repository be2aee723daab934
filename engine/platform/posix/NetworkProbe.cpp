/*
 * Answers from the system's own tables whether a network looks reachable, without contacting the
 * target host itself. HasActiveInterface looks for a running, non-loopback interface with an IP
 * address; HasRoute asks whether a route to one host exists. Neither proves that the host answers.
 */
#include "engine/os/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Engine {

bool NetworkProbe::HasActiveInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface can be listed without an address, so the pointer is checked before its
        // family is read.
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP) ||
            !(it->ifa_flags & IFF_RUNNING))
            continue;
        const int family = it->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up;
}

bool NetworkProbe::HasRoute(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    // Resolving a host name may query DNS and block; a name that does not resolve counts as no
    // route.
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return false;
    bool routed = false;
    for (const addrinfo* address = found; address && !routed; address = address->ai_next) {
        // Connecting a datagram socket only picks the route and the source address: no packet leaves.
        const int fd =
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0)
            continue;
        // One routable address is enough, so an IPv4 route counts even when the host's IPv6
        // address has none.
        routed = ::connect(fd, address->ai_addr, address->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return routed;
}

} // namespace Engine
