#include "src/scenes/SceneServices.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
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
    connection->connectionModalCanvasTemplate = Networking::ConnectionModal::BuildTemplate;
    connection->realodSceneIndex = scene.buildIndex();

    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scene, "StatusWarning");
    canvas->sortingOrder = statusWarningSortingOrder;
    auto* status = canvas->sceneObject()->AddComponent<Networking::SystemStatusWarning>();
    status->ModalWarning = Networking::ModalWarningStatus::BuildTemplate;
    status->transformObject = canvas->sceneObject();
    status->spriteStatus = Networking::SystemStatusWarning::DefaultPictures();
}

} // namespace Tovaro::SceneServices
