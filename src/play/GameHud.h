// The level screen's labels: level, the word under the moves counter, score, the target and the play state.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}
namespace Kit {
class Game;
}

namespace Tovaro {

class GameHud : public Engine::Component {
public:
    Engine::Text* levelLabel = nullptr;
    // "moves" under the level's one counter (the "Limit" label), agreeing with its number; empty on a time
    // level, whose clock needs no word.
    Engine::Text* limitCaption = nullptr;
    Engine::Text* scoreLabel = nullptr;
    Engine::Text* targetLabel = nullptr;
    // The state's name, for scripts that wait for a state.
    Engine::Text* stateLabel = nullptr;
    void LateUpdate() override;
};

// What is left of the current board's targets, as the HUD and the menus show it ("Score 1500", "red 12").
std::string DescribeTargets(const Kit::Game& game);

} // namespace Tovaro
