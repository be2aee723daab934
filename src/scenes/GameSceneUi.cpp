// The drawn layer is built in parts, so that each part is read on its own: map, HUD, menus, boosts.
#include "src/scenes/GameSceneUi.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameSceneParts.h"
#include "src/scenes/GameSceneWidgets.h"

namespace Tovaro {

using namespace GameSceneParts;
using GameSceneWidgets::ButtonAt;

void ComposeGameSceneUi(Engine::Scene& scene, LevelManager& controller, Kit::View::MenuReference& menus,
                        bool devTools) {
    BuildMap(scene, controller);
    BuildHud(scene, controller);
    if (devTools) {
        Engine::SceneObject* hud = controller.Level->Find("Canvas");
        ButtonAt(hud, "BotMove", "Bot", {0.35f, 0.16f, 0.45f, 0.9f}, {1, 0}, {-70, 60}, {110, 70})
            ->onClick.Add([c = &controller] { c->AutoPlay(); });
        ButtonAt(hud, "BotWeak", "Weak", {0.35f, 0.16f, 0.45f, 0.9f}, {0, 0}, {70, 60}, {110, 70})
            ->onClick.Add([c = &controller] { c->AutoPlay(true); });
    }
    BuildMenus(controller, menus);
    BuildBoostBar(controller, BuildBoostShop(menus));
}

} // namespace Tovaro
