#include "src/remote/RemoteConfigSetup.h"

#include "common/ServicePaths.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "sdk/remoteconfig/FirebaseApp.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BuildSettings.h"
#include "src/wallet/ZarleData.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace Tovaro::Remote::RemoteConfigSetup {

using Sdk::RemoteConfig::DependencyStatus;

Sdk::RemoteConfig::RemoteConfigSettings ServiceSettings() {
    Sdk::RemoteConfig::RemoteConfigSettings settings;
    settings.serviceUrl = BuildSettings::Instance().storeHost + Common::ServicePaths::kRemoteConfigFetch;
    settings.device = Data::ZarleData::ProvisionalDeviceID();
    settings.cacheFile = ApplicationPaths::persistentDataPath() / "RemoteConfig" / "activated.json";
    return settings;
}

void ConfigureDependencyStatus() {
    std::string name = "Available";
    if (auto json = Engine::Resources::LoadJson("Remote/FirebaseSdk");
        json && json->is_object() && json->contains("dependencyStatus") &&
        (*json)["dependencyStatus"].is_string())
        name = (*json)["dependencyStatus"].get<std::string>();
    if (const char* forced = std::getenv("TOVARO_FIREBASE_DEPENDENCIES"); forced && *forced)
        name = forced;
    auto status = Sdk::RemoteConfig::DependencyStatusFromName(name);
    if (!status)
        Engine::Log::Warning("'" + name + "' is no dependency status of the remote configuration SDK");
    Sdk::RemoteConfig::FirebaseApp::SetDependencyStatus(status.value_or(DependencyStatus::UnavailableOther));
}

} // namespace Tovaro::Remote::RemoteConfigSetup
