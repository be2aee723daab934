#include "src/shell/InAppUpdate.h"

#include "engine/log/Log.h"
#include "src/core/BuildSettings.h"

namespace Tovaro::Shell {

using Sdk::Updates::AppUpdateManager;
using Sdk::Updates::UpdateAvailability;

bool InAppUpdate::IsUpdate = false;

namespace {

std::unique_ptr<AppUpdateManager>& Manager() {
    static std::unique_ptr<AppUpdateManager> manager;
    return manager;
}

} // namespace

AppUpdateManager& InAppUpdate::appUpdateManager() {
    auto& manager = Manager();
    if (!manager)
        manager = std::make_unique<AppUpdateManager>(
            Sdk::Updates::AppUpdateSettings{BuildSettings::Instance().appUpdateServiceUrl});
    return *manager;
}

void InAppUpdate::UseManager(std::unique_ptr<AppUpdateManager> manager) {
    Manager() = std::move(manager);
}

void InAppUpdate::ResetForTests() {
    IsUpdate = false;
    Manager().reset();
}

Engine::Routine InAppUpdate::CheckForUpdate() {
    auto request = appUpdateManager().GetAppUpdateInfo();
    co_await request;
    if (!request.IsSuccessful()) {
        Engine::Log::Warning("The update information could not be obtained: " + request.Error());
        co_return;
    }
    const Sdk::Updates::AppUpdateInfo info = request.Result();
    if (info.updateAvailability == UpdateAvailability::UpdateAvailable) {
        Engine::Routine update =
            StartImmediateUpdate(info, Sdk::Updates::AppUpdateOptions::ImmediateAppUpdateOptions(false));
        co_await update;
        co_return;
    }
    IsUpdate = true;
}

Engine::Routine InAppUpdate::StartImmediateUpdate(Sdk::Updates::AppUpdateInfo info,
                                                  Sdk::Updates::AppUpdateOptions options) {
    auto flow = appUpdateManager().StartUpdate(info, options);
    co_await flow;
    Engine::Routine again = CheckForUpdate();
    co_await again;
}

} // namespace Tovaro::Shell
