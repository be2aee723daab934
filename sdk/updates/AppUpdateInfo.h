// What the in-app update service says of the installed app: whether an update is available, and which.
#pragma once

#include <cstdint>
#include <string>

namespace Sdk::Updates {

enum class UpdateAvailability : std::int32_t {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3,
};

struct AppUpdateInfo {
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    std::string installedVersion;
    std::string availableVersion; // empty when the service offers none
};

// The options of one update flow; the game uses only the immediate (full-screen, blocking) kind.
struct AppUpdateOptions {
    bool immediate = true;
    bool allowAssetPackDeletion = false;

    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return AppUpdateOptions{true, allowAssetPackDeletion};
    }
};

} // namespace Sdk::Updates
