// Touches, boost presses and boosts spent, the drag-block safety release, time levels and the built-in bot.
#include "src/play/LevelManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "kit/FieldBoard.h"
#include "kit/InitScript.h"
#include "kit/Item.h"
#include "kit/KitParts.h"
#include "kit/Square.h"
#include "kit/core/Game.h"
#include "kit/core/GreedyBot.h"

#include <memory>
#include <optional>
#include <string>

namespace Tovaro {

using Kit::View::FieldBoard;
using Kit::View::Item;
using Kit::View::Square;

void LevelManager::Update() {
    // A press and a release in the same frame count as a press, since the release sits in the else
    // branch.
    if (AcceptsTouches()) {
        if (Engine::Input::GetMouseButtonDown(0)) {
            if (Engine::Camera* cam = camera()) {
                const Engine::Vector2 p = Engine::Input::mousePosition();
                HandlePress(cam->ScreenToWorldPoint({p.x, p.y, 0}));
            }
        } else if (Engine::Input::GetMouseButtonUp(0)) {
            HandleRelease();
        }
    }
    // Safety release: a block that outlives every animation and cascade by a few seconds would freeze the
    // board.
    if (dragBlocked && !onlyFalling && !findMatchesStarted && !animStarted && IsPlaying() &&
        Engine::Time::time() - dragBlockedSince >= dragBlockSafetySeconds) {
        FieldBoard* b = field();
        // While pieces still fall or burst the block stays. The test runs again next frame, so the
        // release comes once the board has settled.
        if (!b || (!b->FallingItemsExist() && !b->DestroyingItemsExist())) {
            Engine::Log::Warning("LevelManager: drag block released after " +
                                 std::to_string(dragBlockSafetySeconds) + " s without a move");
            dragBlocked = false;
        }
    }
    // The countdown of time levels is not here: the HUD's "Limit" label is its one clock (Counter_).
}

// Turns a world point into a drag or a boost hit. The checks run in order: an item under the
// point, the lesson's limits, then a board that is free to move. A press that fails one of them
// starts nothing.
void LevelManager::HandlePress(Engine::Vector3 world) {
    Engine::Collider2D* hit =
        Engine::Physics2D::OverlapPoint(world.ToVector2(), Engine::LayerMask::GetMask({"Item"}));
    Item* item = hit ? hit->GetComponent<Item>() : nullptr;
    if (!item)
        return;
    // Stored before the checks below, so the next release also clears the drag fields of an item
    // whose press was ignored.
    lastTouchedItem = item;
    if (tutorialTime && !item->tutorialUsableItem)
        return;
    if (dragBlocked || !AcceptsTouches())
        return;
    OnStartPlay.Invoke();
    // This must come before the boost branch: SetActivatedBoost spends a boost only in the Playing
    // state, which this call restores when the press ends a lesson.
    TutorialEnded();
    // A multicolour or ingredient item cannot be a boost's target. Pressing one with a bomb armed
    // falls through to the drag code and leaves the bomb armed.
    const bool target =
        item->currentType != Kit::ItemsTypes::MULTICOLOR && item->currentType != Kit::ItemsTypes::INGREDIENT;
    if (activatedBoost && target &&
        (activatedBoost->type == Kit::BoostType::ExplodeArea ||
         activatedBoost->type == Kit::BoostType::Bomb)) {
        BoostEffect(activatedBoost->type, item);
        return;
    }
    if (item->square && item->square->GetSubSquare()->CanGoOut()) {
        item->dragThis = true;
        item->mousePos = Item::GetMousePosition();
        // Without a main camera the point passed in serves as the start of the drag.
        if (!Engine::Camera::main())
            item->mousePos = world;
        item->deltaPos = {};
    }
}

void LevelManager::HandleRelease() {
    if (Item* item = lastTouchedItem.Get()) {
        item->dragThis = false;
        item->switchDirection = {};
    }
}

// Blocks drags before the routine starts, so no second press lands during the flash. Clearing the
// active boost at the end is what spends it and unlocks the other icons.
void LevelManager::BoostEffect(Kit::BoostType type, Item* item) {
    if (auto* s = Kit::View::SoundBase::Instance)
        s->PlayOneShot(type == Kit::BoostType::ExplodeArea ? s->boostBomb : s->boostColorReplace);
    SetDragBlocked(true);
    StartRoutine(BoostCor(type, item));
    SetActivatedBoost(nullptr);
}

Engine::Routine LevelManager::BoostCor(Kit::BoostType type, Engine::Ref<Item> item) {
    // "Boosts/area_explosion" and "Boosts/simple_explosion": a flash over the square, then the core's boost.
    Engine::SceneObject* effect = Engine::CreateObject(
        type == Kit::BoostType::ExplodeArea ? "Boosts/area_explosion" : "Boosts/simple_explosion");
    if (item)
        effect->transform.SetPosition(item->transform().Position());
    Engine::Tween::Scale(effect, {type == Kit::BoostType::ExplodeArea ? 3.0f : 1.2f, 1, 1}, 0.3f);
    co_await Engine::WaitForSeconds(0.3f);
    Engine::Destroy(effect);
    // The item may have gone during the 0.3 s wait, so it is tested again. Each path that does not
    // reach FindMatches has to lift the block that BoostEffect set.
    if (!item || !item->square || !game) {
        SetDragBlocked(false);
        co_return;
    }
    report.clear();
    if (game->ApplyBoost(type, item->square->cell(), &report)) {
        if (FieldBoard* b = field())
            b->PlayReport(report);
        FindMatches();
    } else {
        SetDragBlocked(false);
    }
}

// Makes one move through the same TrySwipe path that takes a swipe direction, and returns false
// when the board is busy or no move is found. BotTurns ignores the result and simply tries again.
bool LevelManager::PlayBotMove(bool weakest) {
    FieldBoard* board = field();
    if (!IsPlaying() || !game || !board || dragBlocked || findMatchesStarted || board->FallingItemsExist())
        return false;
    if (!greedy)
        greedy =
            std::make_unique<Kit::GreedyBot>(static_cast<std::uint64_t>(Engine::Random::Range(1, 1 << 30)));
    std::optional<Kit::Move> move;
    if (weakest) {
        Kit::MoveList ranked;
        // The weakest move is the last ranked one: with n = 5 it is ranked[4]. With no moves, the
        // optional stays empty and the method returns false below.
        if (const int n = greedy->RankMoves(*game, ranked); n > 0)
            move = ranked[static_cast<std::size_t>(n - 1)].move;
    } else {
        move = greedy->ChooseMove(*game);
    }
    if (!move)
        return false;
    Square* sq = board->GetSquare(Kit::ColOf(move->a), Kit::RowOf(move->a), true);
    if (!sq || !sq->item)
        return false;
    // Row numbers and the swipe's y axis run in opposite directions, hence the minus sign. A move
    // from row 3 to row 4 in the same column gives dr = 1, dc = 0 and the direction (0, -1).
    const int dr = Kit::RowOf(move->b) - Kit::RowOf(move->a);
    const int dc = Kit::ColOf(move->b) - Kit::ColOf(move->a);
    return board->TrySwipe(sq->item, {static_cast<float>(dc), static_cast<float>(-dr)});
}

// Ends a lesson first so that the state can be Playing when the loop starts. While a bot is
// already running, a further call changes nothing, not even its choice of weakest or best moves.
void LevelManager::AutoPlay(bool weakest) {
    if (InTutorial())
        TutorialEnded();
    if (IsPlaying() && !bot.IsRunning())
        bot = StartRoutine(BotTurns(weakest));
}

// Tries a move every 0.1 s and ends by itself once play stops, so it has to be started again when
// play resumes.
Engine::Routine LevelManager::BotTurns(bool weakest) {
    while (IsPlaying()) {
        co_await Engine::WaitForSeconds(0.1f);
        PlayBotMove(weakest);
    }
}

bool LevelManager::TakesBoostTarget() const {
    return IsPlaying() && !dragBlocked;
}

// Passing an icon arms its boost and locks the icons of other types. Passing null while one is
// armed in the Playing state spends it and unlocks them all; in another state null just disarms
// it.
void LevelManager::SetActivatedBoost(BoostIcon* boost) {
    // A bomb waits for the press that sets it off, and a press while the board moves is ignored: armed then,
    // it would stay armed (the other boosts locked) through points that are not its own.
    if (boost && (boost->type == Kit::BoostType::Bomb || boost->type == Kit::BoostType::ExplodeArea) &&
        !TakesBoostTarget())
        return;
    if (!boost && activatedBoost && instanceGameStatus == GameState::Playing) {
        if (auto* init = Kit::View::InitScript::Instance)
            init->SpendBoost(activatedBoost->type);
        for (BoostIcon* b : InGameBoosts)
            if (b)
                b->UnLockBoost();
    }
    activatedBoost = boost;
    if (!boost)
        return;
    for (BoostIcon* b : InGameBoosts)
        if (b && b->type != boost->type)
            b->LockBoost();
    // These boosts need no target, so they work at once. The nested call with null finds
    // activatedBoost already set above, which is how the boost gets spent and the icons unlocked.
    if (boost->type == Kit::BoostType::ExtraMoves || boost->type == Kit::BoostType::ExtraTime) {
        if (game && levelData)
            game->GiveBoostExtraLimit();
        SetActivatedBoost(nullptr);
    }
}

void LevelManager::SetPreBoosts() {
    if (game && (BoostPackage || BoostColorfullBomb || BoostStriped || BoostMarmalade)) {
        report.clear();
        game->SetPreBoosts(BoostPackage, BoostColorfullBomb, BoostStriped, BoostMarmalade, &report);
        if (FieldBoard* b = field())
            b->PlayReport(report);
    }
    // Cleared even when nothing was placed, so the choices do not carry over to a later level.
    BoostPackage = BoostColorfullBomb = BoostStriped = BoostMarmalade = 0;
}

} // namespace Tovaro
