// Registers the scenes built by the game's own composers.
#include "app/scenes/GameScene.h"

#include "kit/Square.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameScenes.h"

namespace Tovaro::App {

void GameScene::Register(Engine::SceneManager& scenes, bool devTools) {
    RegisterGameScenes(scenes, {.devTools = devTools});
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
