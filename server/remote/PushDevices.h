// The push service's registry: one record per device, under the external user id the game sets (its device
// identifier); a repeated registration updates that record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct PushDevice {
    std::string device;
    std::string appId;
    std::string pushUserId;
    bool subscribed = false;
    int64_t registrations = 0;
    int64_t createdAtMs = 0;
    int64_t updatedAtMs = 0;
};

namespace PushDevices {

// The stored record after the registration.
PushDevice Register(SqlConnection& conn, const std::string& device, const std::string& appId,
                    const std::string& pushUserId, bool subscribed);
std::optional<PushDevice> Get(SqlConnection& conn, const std::string& device);
std::vector<PushDevice> List(SqlConnection& conn);

} // namespace PushDevices

} // namespace Server
