// Fixes the game state when its screen is created: the only way into BlockedGame.
#pragma once

#include "engine/scene/Component.h"
#include "src/play/GameState.h"

namespace Tovaro {

class PutEventGame : public Engine::Component {
public:
    GameState gameState = GameState::BlockedGame;

    void Awake() override;
};

} // namespace Tovaro
