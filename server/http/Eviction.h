// Which open connection gives way when a new one arrives at the cap: never one in the middle of a request;
// first a socket that has sent no complete request within its grace, the oldest of them; else the one idle
// longest.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace Server {

struct ConnectionState {
    bool busy = false;    // a request is being read past its header, handled or answered
    bool leaving = false; // already chosen to give way
    bool answeredAny = false;
    std::chrono::steady_clock::time_point acceptedAt;
    std::chrono::steady_clock::time_point idleSince; // the accept, or the end of the last reply
};

class Eviction {
public:
    static std::optional<size_t> Choose(const std::vector<ConnectionState>& open,
                                        std::chrono::steady_clock::time_point now,
                                        std::chrono::milliseconds firstRequestGrace);
};

} // namespace Server
