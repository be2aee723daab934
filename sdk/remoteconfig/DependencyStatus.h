// What the check of the SDK's native dependencies found: usable, or why not. The names are the SDK's own,
// spelling included, as they appear in the log.
#pragma once

#include <optional>
#include <string_view>

namespace Sdk::RemoteConfig {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

} // namespace Sdk::RemoteConfig
