// The game's scenes in the build list: the launch scene, the start screen and the map with the levels.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class SceneManager;
class SceneObject;
} // namespace Engine

namespace Tovaro::App {

class GameScene {
public:
    // Appends the launch scene (build index 0 when the list is empty), the start screen and the game scene.
    // devTools adds the bot-move buttons that scripts use to play levels; replay makes the recorder replay
    // its file.
    static void Register(Engine::SceneManager& scenes, bool devTools = false, bool replay = false);
    // The world point of a board cell of the board in play, for the driver's "swipe board".
    static std::optional<Engine::Vector2> BoardToWorld(int column, int row);
    // For the driver's expect-language: a kit label showing its table's text, or a text made of the
    // current language file's texts, numbers and neutral words.
    static bool ShownInLanguage(Engine::SceneObject* object, const std::string& text);
};

} // namespace Tovaro::App
