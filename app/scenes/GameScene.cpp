// Registers the game scene built by the game's own composer.
#include "app/scenes/GameScene.h"

#include "engine/scene/SceneManager.h"
#include "kit/Square.h"
#include "src/play/LevelManager.h"
#include "src/scenes/EarningScene.h"
#include "src/scenes/GameScene.h"

namespace Tovaro::App {

void GameScene::Register(Engine::SceneManager& scenes, bool devTools) {
    scenes.AddScene(kGameScene, [devTools](Engine::Scene& scene) {
        ComposeGameScene(scene, {.withUi = true, .devTools = devTools});
        // The points of a first win, the balance on the HUD and the wait mode after the last level.
        ComposeEarning(scene);
    });
}

std::optional<Engine::Vector2> GameScene::BoardToWorld(int column, int row) {
    LevelManager* lm = LevelManager::THIS;
    if (!lm)
        return std::nullopt;
    Kit::View::Square* sq = lm->GetSquare(column, row, true);
    if (!sq || sq->IsNone())
        return std::nullopt;
    return sq->transform().Position().ToVector2();
}

} // namespace Tovaro::App
