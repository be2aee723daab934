// Which devices record their touches: a switch per device, and the default for devices without one.
#pragma once

#include "server/store/SqlConnection.h"

#include <optional>
#include <string>
#include <vector>

namespace Server::RecordSwitches {

struct DeviceSwitch {
    std::string device;
    bool records = false;
    int64_t updatedAtMs = 0;
};

// The device's own switch, else the default (off until an operator turns it on).
bool Records(SqlConnection& conn, const std::string& device);
void SetDevice(SqlConnection& conn, const std::string& device, bool records);
void SetDefault(SqlConnection& conn, bool records);
bool Default(SqlConnection& conn);
std::vector<DeviceSwitch> Devices(SqlConnection& conn);

} // namespace Server::RecordSwitches
