// The game's scene: the map of levels and the level screen, driven by the level controller.
#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector2.h"

namespace Engine {
class SceneManager;
}

namespace Tovaro::App {

inline constexpr const char* kGameScene = "Game";

class GameScene {
public:
    // devTools adds the bot-move button that scripts use to play levels.
    static void Register(Engine::SceneManager& scenes, bool devTools = false);
    // The world point of a board cell of the board in play, for the driver's "swipe board".
    static std::optional<Engine::Vector2> BoardToWorld(int column, int row);
};

} // namespace Tovaro::App
