// The update check and the country report join the launcher's start steps; until then it goes straight on.
#include "src/scenes/LaunchScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/localization/LocalizeTextId.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/scenes/GameScenes.h"
#include "src/scenes/SceneServices.h"
#include "src/shell/Launcher.h"

namespace Tovaro {

namespace {

using namespace GameSceneWidgets;

constexpr int loadingTextId = 3;

void ComposeSplash(Engine::Scene& scene) {
    Engine::SceneObject* canvas = Engine::UiFactory::CreateCanvas(scene, "Splash")->sceneObject();
    auto* background = Engine::UiFactory::CreatePanel(canvas, "Background", kPink, 0);
    background->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    Label(canvas, "Title", "Tovaro", 96, Engine::Color::White(), {0.5f, 0.5f}, {0, 80}, {640, 140})->bold =
        true;
    Engine::Text* loading =
        Label(canvas, "Loading", "", 34, Engine::Color::White(), {0.5f, 0.5f}, {0, -60}, {640, 60});
    loading->sceneObject()->AddComponent<Localization::LocalizeTextId>()->idText = loadingTextId;
}

} // namespace

void ComposeLaunchScene(Engine::Scene& scene) {
    SceneServices::ComposeConnectionGuards(scene);
    ComposeSplash(scene);
    auto* launcher = scene.CreateObject("Launcher")->AddComponent<Shell::Launcher>();
    launcher->nextScene = kStartScene;
}

} // namespace Tovaro
