/*
 * Starts the query for the offered version with the device's own package name and version, and
 * opens the update panel with the texts from the settings.
 */
#include "sdk/updates/AppUpdateManager.h"

#include "common/PercentEncoding.h"
#include "engine/device/Device.h"

namespace Sdk::Updates {

AppUpdateInfoRequest AppUpdateManager::GetAppUpdateInfo() const {
    const Engine::PackageInfo package = Engine::Device::Current().packageInfo();
    Engine::WebRequestOptions options;
    options.timeLimit = settings.timeLimit;
    std::string url =
        settings.serviceUrl + "?package=" + Common::PercentEncoding::Encode(package.packageName);
    // updateInProgress is passed by value, so a later SetUpdateInProgress does not change a
    // request already made.
    return AppUpdateInfoRequest(Engine::WebRequest::Get(url, options), package.versionName, updateInProgress);
}

AppUpdateFlow AppUpdateManager::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions&) const {
    return AppUpdateFlow(info, settings.texts);
}

} // namespace Sdk::Updates
