// The level screen's labels: level, the word under the moves counter, score, the targets and the play state.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/core/LevelData.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro {

class GameHud : public Engine::Component {
public:
    Engine::Text* levelLabel = nullptr;
    // "moves" under the level's one counter (the "Limit" label), agreeing with its number; empty on a time
    // level, whose clock needs no word.
    Engine::Text* limitCaption = nullptr;
    Engine::Text* scoreLabel = nullptr;
    // The row of the board's targets: per goal its icon and, beside it, the count still needed (a
    // "TargetUIText" label), made again when the board's goals change.
    Engine::Ref<Engine::SceneObject> targetRow;
    // The state's name, for scripts that wait for a state.
    Engine::Text* stateLabel = nullptr;
    void LateUpdate() override;

private:
    void ShowTargets(const std::vector<Kit::TargetGoal>& goals);
    std::vector<Kit::TargetGoal> shownGoals;
};

} // namespace Tovaro
