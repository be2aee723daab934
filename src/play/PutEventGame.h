// Fixes the game state when its screen is created: the only way into BlockedGame.
#pragma once

#include "engine/scene/Component.h"
#include "src/play/GameState.h"

namespace Tovaro {

// No scene composes this yet; the map scene will, on its wait-mode screen.
class PutEventGame : public Engine::Component {
public:
    GameState gameState = GameState::BlockedGame;

    void Awake() override;
};

} // namespace Tovaro
