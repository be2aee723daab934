// The game's scenes in build order, as a player meets them: the launch scene, the start screen, and the
// scene where the map and the levels share one screen.
#pragma once

namespace Engine {
class SceneManager;
}

namespace Tovaro {

inline constexpr const char* kLaunchScene = "Launch";
inline constexpr const char* kStartScene = "main";
inline constexpr const char* kGameScene = "Game";

struct GameScenesOptions {
    // Scripted runs get the built-in bot's buttons on the level screen.
    bool devTools = false;
    // The recorder replays its file (the touches of another run) from the scene's start, and nothing asks
    // the server whether to record or uploads.
    bool replay = false;
};

// Appends the three scenes to the build list; the launch scene is build index 0 when the list was empty.
void RegisterGameScenes(Engine::SceneManager& scenes, const GameScenesOptions& options = {});

} // namespace Tovaro
