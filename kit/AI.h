// The hint finder: after a still board it looks for a move, pulses it after an idle time, or reports none.
#pragma once

#include "engine/scene/Component.h"
#include "kit/core/Rules.h"

#include <functional>
#include <optional>
#include <vector>

namespace Kit::View {

class FieldBoard;
class Item;

class AI : public Engine::Component {
public:
    static AI* THIS;

    // Cleared by a cascade; a hint is shown only while it stays set.
    bool allowShowTip = false;
    float tipDelay = 5.0f;
    // The board the game plays on now; set where the scene is composed.
    std::function<FieldBoard*()> currentBoard;
    // The move last found (for bots and tests).
    std::optional<Kit::Move> tip;

    void Awake() override;
    void OnDestroy() override;

    Engine::Routine CheckPossibleCombines();
    // Starts CheckPossibleCombines, stopping a search still running so that one still board is checked once.
    void Run();
    // The items of a 2x2 marmalade combination on the board, empty when there is none.
    std::vector<Item*> GetMarmaladeCombines() const;

private:
    Engine::RoutineHandle running;
};

} // namespace Kit::View
