// The drawn part of the game scene: the map of levels, the HUD and the menu panels' widgets.
#pragma once

namespace Engine {
class Scene;
}
namespace Kit::View {
class MenuReference;
}

namespace Tovaro {

class LevelManager;

void ComposeGameSceneUi(Engine::Scene& scene, LevelManager& controller, Kit::View::MenuReference& menus,
                        bool devTools);

} // namespace Tovaro
