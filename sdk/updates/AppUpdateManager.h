// Stand-in of the in-app update service's manager: asks the service (the local server's stand-in) for the
// latest version of this app and runs the immediate update flow.
#pragma once

#include "sdk/updates/AppUpdateFlow.h"
#include "sdk/updates/AppUpdateInfo.h"
#include "sdk/updates/AppUpdateInfoRequest.h"

#include <chrono>
#include <string>

namespace Sdk::Updates {

struct AppUpdateSettings {
    std::string serviceUrl; // the service's address; the package name is added as ?package=
    // No screen should wait long on a silent service.
    std::chrono::milliseconds timeLimit{5000};
    UpdatePanelTexts texts;
};

class AppUpdateManager {
public:
    explicit AppUpdateManager(AppUpdateSettings settings) : settings(std::move(settings)) {}

    // Started at once; the installed version and package are the device's.
    AppUpdateInfoRequest GetAppUpdateInfo() const;
    // Shows the flow's panel at once. Only immediate updates exist here.
    AppUpdateFlow StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) const;

    // Models an update the app started that the device is still installing: the service then reports
    // DeveloperTriggeredUpdateInProgress, whatever the versions.
    void SetUpdateInProgress(bool inProgress) { updateInProgress = inProgress; }

    const AppUpdateSettings& Settings() const { return settings; }

private:
    AppUpdateSettings settings;
    bool updateInProgress = false;
};

} // namespace Sdk::Updates
