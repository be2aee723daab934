/*
 * Translates between dependency statuses and their names by walking one shared table in either
 * direction, so a new status needs a row there to be named and found.
 */
#include "sdk/remoteconfig/DependencyStatus.h"

#include <array>
#include <utility>

namespace Sdk::RemoteConfig {

namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavilableMissing, "UnavilableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status)
            return name;
    // Reached by a value without a row, such as an integer cast to the enum.
    return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name)
            return value;
    // The match is exact and case-sensitive: "available" gives nothing, and no fallback status is
    // invented here.
    return std::nullopt;
}

} // namespace Sdk::RemoteConfig
