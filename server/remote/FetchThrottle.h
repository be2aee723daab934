// The operator's limit on remote configuration fetches: at most so many per device in a sliding window; a
// fetch over it is refused with the time the device may fetch again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

class SqlConnection;

struct FetchLimit {
    int64_t fetches = 0; // 0: every fetch is throttled
    int64_t windowMs = 3600000;
};

namespace FetchThrottle {

// nullopt lifts the limit.
void SetLimit(SqlConnection& conn, const std::optional<FetchLimit>& limit);
std::optional<FetchLimit> Limit(SqlConnection& conn);

// Under a limit: counts the fetch and returns nothing while the device is within it; over it, counts nothing
// and returns the end of the throttle (milliseconds since 1970).
std::optional<int64_t> Admit(SqlConnection& conn, const std::string& device, int64_t nowMs);

} // namespace FetchThrottle

} // namespace Server
