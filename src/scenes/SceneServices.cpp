/*
 * Builds the long-running services of a scene: each function creates named scene objects, adds the
 * component that does the work and fills in the fields that component reads. The values come from
 * outside the scene: the shipped defaults, the build settings, the language texts and the data
 * folder. Nothing is returned or kept here, so the scene objects are the only result. The start
 * screen calls the functions in the order they stand in, with its own user sync set up between the
 * value push and the server loaders.
 */
#include "src/scenes/SceneServices.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "src/ads/AdmobManager.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BuildSettings.h"
#include "src/localization/LanguageManager.h"
#include "src/remote/FirebaseInit.h"
#include "src/remote/FirebaseRemoteConfigManager.h"
#include "src/remote/OneSignalStartController.h"
#include "src/remote/RemoteConfigSetup.h"
#include "src/sync/VelmaroCallApiController.h"
#include "src/ui/CheckConnectionInternet.h"
#include "src/ui/ConnectionModal.h"
#include "src/ui/ConnectionModalManager.h"
#include "src/ui/ModalWarningStatus.h"
#include "src/ui/NetworkRequestsManager.h"
#include "src/ui/SystemStatusWarning.h"

namespace Tovaro::SceneServices {

namespace {

// Over every screen and menu of a scene, under the no-connection panel and the spinner.
constexpr int statusWarningSortingOrder = 20;

} // namespace

void ComposeRemoteConfig(Engine::Scene& scene) {
    Remote::RemoteConfigSetup::ConfigureDependencyStatus();
    auto* manager = scene.CreateObject("FirebaseRemoteConfigManager")
                        ->AddComponent<Remote::FirebaseRemoteConfigManager>();
    auto defaults = Remote::RemoteDefaults::LoadShipped();
    // A failed load is logged and does not stop the start: the manager keeps the tables it was
    // created with, and the service settings and FirebaseInit below still follow.
    if (defaults) {
        manager->paramRemoteInts = defaults->paramRemoteInts;
        manager->paramRemoteStrings = defaults->paramRemoteStrings;
    } else {
        Engine::Log::Error(defaults.ErrorText());
    }
    manager->service = Remote::RemoteConfigSetup::ServiceSettings();
    scene.CreateObject("FirebaseInit")->AddComponent<Remote::FirebaseInit>();
}

void ComposeAdverts(Engine::Scene& scene) {
    scene.CreateObject("AdmobManager")->AddComponent<Ads::AdmobManager>();
}

void ComposePushIdentity(Engine::Scene& scene) {
    using Localization::LanguageManager;
    using Remote::OneSignalStartController;
    Sdk::Push::OneSignalSettings push;
    push.serviceHost = BuildSettings::Instance().storeHost;
    push.folder = ApplicationPaths::persistentDataPath() / "OneSignal";
    // The four texts are matched by position (title, message, allow, deny), so a swapped pair
    // would mislabel the prompt. They are looked up at this moment, in whatever language is then
    // in use.
    push.texts = {LanguageManager::GetStringId(OneSignalStartController::promptTitleTextId),
                  LanguageManager::GetStringId(OneSignalStartController::promptMessageTextId),
                  LanguageManager::GetStringId(OneSignalStartController::allowTextId),
                  LanguageManager::GetStringId(OneSignalStartController::denyTextId)};
    // Configured before the controller exists, so the controller never runs against an
    // unconfigured service. The settings are moved away here; push must not be read afterwards.
    Sdk::Push::OneSignal::Configure(std::move(push));
    auto* controller =
        scene.CreateObject("OneSignalStartController")->AddComponent<OneSignalStartController>();
    controller->appId = BuildSettings::Instance().oneSignalAppId;
}

void ComposeUserPush(Engine::Scene& scene) {
    scene.CreateObject("VelmaroCallApiController")->AddComponent<Networking::VelmaroCallApiController>();
}

void ComposeServerLoaders(Engine::Scene& scene) {
    scene.CreateObject("NetworkRequestsManager")->AddComponent<Networking::NetworkRequestsManager>();
}

void ComposeConnectionGuards(Engine::Scene& scene) {
    // The watcher keeps an object of its own: the whole object survives scene loads.
    scene.CreateObject("ConnectionWatcher")->AddComponent<Networking::CheckConnectionInternet>();
    auto* connection =
        scene.CreateObject("ConnectionModalManager")->AddComponent<Networking::ConnectionModalManager>();
    // The builder function itself is assigned, without a call, so no panel is built at this point.
    connection->connectionModalCanvasTemplate = Networking::ConnectionModal::BuildTemplate;
    // Taken from the scene being composed, so each scene's panel reloads that scene and not a
    // fixed one.
    connection->realodSceneIndex = scene.buildIndex();

    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scene, "StatusWarning");
    // At 20 this canvas lies above the map's settings button (6), settings panel (12) and
    // how-to-play pages (13).
    canvas->sortingOrder = statusWarningSortingOrder;
    auto* status = canvas->sceneObject()->AddComponent<Networking::SystemStatusWarning>();
    status->ModalWarning = Networking::ModalWarningStatus::BuildTemplate;
    status->transformObject = canvas->sceneObject();
    status->spriteStatus = Networking::SystemStatusWarning::DefaultPictures();
}

} // namespace Tovaro::SceneServices
