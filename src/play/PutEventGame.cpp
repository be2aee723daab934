/*
 * Awake applies gameState through LevelManager::THIS, or through the static setter when no
 * instance exists.
 */
#include "src/play/PutEventGame.h"

#include "src/play/LevelManager.h"

namespace Tovaro {

void PutEventGame::Awake() {
    if (LevelManager::THIS)
        LevelManager::THIS->SetGameStatus(gameState);
    else
        LevelManager::SetGameStatusValue(gameState);
}

} // namespace Tovaro
