/*
 * Applies its gameState through the LevelManager object, or through the static setter when there
 * is none.
 */
#include "src/game/PutEventGame.h"

#include "src/game/LevelManager.h"

namespace Tovaro {

void PutEventGame::Awake() {
    if (LevelManager::THIS)
        LevelManager::THIS->SetGameStatus(gameState);
    else
        LevelManager::SetGameStatusValue(gameState);
}

} // namespace Tovaro
