// Composes the game scene: the camera with the level controller, the map, the level screen and the kit menus.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

struct GameSceneOptions {
    // Tests of the controller alone leave out the drawn map, HUD and menus (their panels still exist).
    bool withUi = true;
    // Scripted runs get a "BotMove" button on the level screen that plays one move of the built-in bot.
    bool devTools = false;
};

void ComposeGameScene(Engine::Scene& scene, const GameSceneOptions& options = {});

} // namespace Tovaro
