// The search is the core's move finder; this component only decides when to run it and what to show.
#include "kit/AI.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "kit/FieldBoard.h"
#include "kit/Item.h"
#include "kit/LevelController.h"
#include "kit/Square.h"
#include "kit/core/CombineManager.h"
#include "kit/core/Field.h"
#include "kit/core/Game.h"

namespace Kit::View {

AI* AI::THIS = nullptr;

void AI::Awake() {
    THIS = this;
}

void AI::OnDestroy() {
    // Another AI may have taken over THIS in its Awake; that one must stay.
    if (THIS == this)
        THIS = nullptr;
}

void AI::Run() {
    StopRoutine(running);
    running = StartRoutine(CheckPossibleCombines());
}

Engine::Routine AI::CheckPossibleCombines() {
    co_await Engine::NextFrame{};
    // Set only after the frame's wait; a cascade that clears it from here on cancels the hint.
    allowShowTip = true;
    LevelController* controller = LevelController::Current();
    FieldBoard* board = currentBoard ? currentBoard() : nullptr;
    if (!controller || !board || !board->IsCurrent() || !controller->IsPlaying() ||
        controller->CascadeRunning())
        co_return;
    tip = Rules::FindPossibleMove(*board->CoreBoard());
    // No move at all: the controller is told at once, without the idle delay.
    if (!tip) {
        controller->NoMatches();
        co_return;
    }
    const double showAt = Engine::Time::time() + tipDelay;
    // Clearing allowShowTip ends the wait early instead of letting it run out.
    co_await Engine::WaitUntil([this, showAt] { return Engine::Time::time() >= showAt || !allowShowTip; });
    // Seconds may have passed, so the level and the board are checked anew.
    if (!allowShowTip || !controller->IsPlaying() || !board->IsCurrent())
        co_return;
    for (Item* item : board->GetItems()) {
        // Picks the two items of the move, skipping those that sit on no square.
        if (!item->square || (item->square->cell() != tip->a && item->square->cell() != tip->b))
            continue;
        Engine::SceneObject* o = item->sceneObject();
        // One pulse: up to 1.18 in a quarter second, then back to normal size in another.
        Engine::Tween::Scale(o, {1.18f, 1.18f, 1}, 0.25f, Engine::Ease::OutQuad, [o] {
            Engine::Tween::Scale(o, Engine::Vector3::One(), 0.25f, Engine::Ease::InQuad);
        });
    }
}

std::vector<Item*> AI::GetMarmaladeCombines() const {
    std::vector<Item*> out;
    FieldBoard* board = currentBoard ? currentBoard() : nullptr;
    if (!board || !board->IsCurrent())
        return out;
    Combines combines;
    CombineManager::GetCombines(*board->CoreBoard(), combines, true);
    // Stops at the first marmalade combination that yields items, so two of them are never mixed.
    for (int i = 0; i < combines.count && out.empty(); ++i) {
        if (combines.list[static_cast<std::size_t>(i)].nextType != ItemsTypes::MARMALADE)
            continue;
        // Squares without an item are left out, so the result can be smaller than the combination.
        for (Cell c : combines.items(i))
            if (Square* sq = board->GetSquare(ColOf(c), RowOf(c), true); sq && sq->item)
                out.push_back(sq->item);
    }
    return out;
}

} // namespace Kit::View
