// The cascade loop, the no-move routine, the reshuffle and the idle direction hint.
#include "src/play/LevelManager.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "kit/AI.h"
#include "kit/FieldBoard.h"
#include "kit/Item.h"
#include "kit/KitParts.h"
#include "kit/Square.h"
#include "kit/core/CombineManager.h"
#include "kit/core/Game.h"
#include "kit/core/Rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tovaro {

using Kit::View::FieldBoard;
using Kit::View::Item;
using Kit::View::Square;

// Settles the board after a change and closes the turn. FindMatches starts FallingDown, or asks
// the running one for another pass; each pass destroys marked items, lets the rest fall and marks
// new combinations until the board is still, then the turn-end rules and CheckWinLose follow. When
// no move is left, NoMatches leads through ReGenLevel to RegenMatches, which reshuffles until no
// combination lies ready. The routines keep their board in member handles that read empty once it
// is destroyed, so they test the handle after waiting and before touching the board again.
void LevelManager::FindMatches() {
    if (!findMatchesStarted)
        cascade = StartRoutine(FallingDown());
    else
        checkMatchesAgain = true;
}

Engine::Routine LevelManager::FindMatchDelay() {
    co_await Engine::WaitForSeconds(0.2f);
    // Goes through THIS after the wait, so the request reaches the controller registered at that
    // moment, or is dropped if there is none.
    if (THIS)
        THIS->FindMatches();
}

Engine::Routine LevelManager::FallingDown() {
    findMatchesStarted = true;
    shown.NewCascade();
    if (ai)
        ai->allowShowTip = false;
    destLoopIterations = 0;
    FieldBoard* board = field();
    if (!board || !game) {
        findMatchesStarted = false;
        co_return;
    }
    cascadeBoard = board;
    // An alias of the member, not a copy. The raw board pointer may be used only while this handle
    // is not empty.
    Engine::Ref<FieldBoard>& boardRef = cascadeBoard;
    // A board that never settles still ends its turn; the core caps its own cascade the same way.
    constexpr int kMaxPasses = 100;
    while (true) {
        // Cleared at the start of the pass, so a request that arrives during its waits is still
        // seen by the check at the end.
        checkMatchesAgain = false;
        ++destLoopIterations;
        bool marked = false;
        // Marks come from the previous pass or were set before the cascade began; without any, the
        // pass goes straight on to the fall.
        for (Item* it : board->GetItems())
            marked = marked || it->destroyNext();
        if (marked) {
            board->DestroyMarkedStep();
            co_await Engine::WaitForSeconds(0.05f);
        }
        co_await Engine::WaitWhile([this] { return cascadeBoard && cascadeBoard->DestroyingItemsExist(); });
        // The fall is held back while stopFall has entries, so whoever adds one must also remove
        // it or the cascade stands still here.
        co_await Engine::WaitWhile([this] { return StopFall(); });
        if (!boardRef)
            break;
        board->FallStep();
        co_await Engine::WaitWhile([this] { return cascadeBoard && cascadeBoard->FallingItemsExist(); });
        co_await Engine::WaitWhile([this] { return cascadeBoard && cascadeBoard->CollectingItemsExist(); });
        if (!boardRef)
            break;
        SyncFromGame();
        Kit::Combines combines;
        Kit::CombineManager::GetCombines(game->field.board, combines, enableMarmalade());
        // An empty list of combinations is not enough to stop: items still being destroyed, a busy
        // game or a new request each need another pass.
        const bool notStill =
            !combines.empty() || board->DestroyingItemsExist() || game->Busy() || checkMatchesAgain;
        if (!notStill)
            break;
        if (destLoopIterations >= kMaxPasses) {
            Engine::Log::Warning("LevelManager: the board did not settle after " +
                                 std::to_string(kMaxPasses) + " passes; the turn ends");
            break;
        }
        // The first 10 passes let the core find and mark. From the 11th on, the combinations found
        // above are marked directly, and the next pass destroys them.
        if (destLoopIterations >= 11) {
            for (int i = 0; i < combines.count; ++i) {
                const auto cells = combines.items(i);
                if (cells.empty())
                    continue;
                // One random cell of the combination carries its nextType, so the bonus item still
                // appears. For 4 cells the index runs from 0 to 3, as the upper bound is
                // exclusive.
                const Kit::Cell pick =
                    cells[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(cells.size())))];
                game->field.board.ItemAt(pick).nextType = combines.list[static_cast<std::size_t>(i)].nextType;
                for (Kit::Cell c : cells)
                    game->field.board.ItemAt(c).destroyNext = true;
            }
            // Packages waiting for their second blast are marked by the core.
            for (int r = 0; r < game->field.board.Rows(); ++r)
                for (int c = 0; c < game->field.board.Cols(); ++c) {
                    Kit::Item& it = game->field.board.ItemAt(Kit::CellOf(r, c));
                    if (it.present && it.armed)
                        it.destroyNext = true;
                }
        } else {
            report.clear();
            game->FindAndMark(&report);
            board->PlayReport(report);
        }
    }
    SyncFromGame();
    // Praise is for play only, and combo is reset here so that the same count is not praised
    // twice.
    if (combo >= 3 && IsPlaying()) {
        if (!gratzWords.empty()) {
            Engine::SceneObject* word = gratzWords[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(gratzWords.size())))];
            if (word) {
                word->SetActive(true);
                Engine::Tween::DelayedCall(word, 1.0f, [word] { word->SetActive(false); });
            }
        }
        combo = 0;
        OnCombo.Invoke();
    }
    SetDragBlocked(false);
    // Cleared before the turn-end steps, so a FindMatches called from them starts a new cascade
    // instead of setting a flag that no loop reads.
    findMatchesStarted = false;
    checkMatchesAgain = false;
    if (IsPlaying() && ai)
        ai->Run();
    // In other states, such as the tutorial or the pre-win animations, a cascade ends no turn:
    // nothing spreads and no bomb counts down.
    if (!IsPlaying())
        co_return;
    if (boardRef && boardRef->FallingItemsExist())
        co_return;
    // Turn end upkeep of the core: thriving blocks spread, time bombs count down.
    if (game->field.board.CountSolid(Kit::SquareTypes::THRIVING) > 0) {
        // The report is shared by all steps, so it is emptied before each use; otherwise the board
        // would play earlier events again.
        report.clear();
        Kit::Rules::SpreadThriving(game->field, &report);
        if (boardRef)
            boardRef->PlayReport(report);
    }
    OnTurnEnd.Invoke();
    report.clear();
    Kit::Rules::CountDownBombs(game->field.board, &report);
    if (boardRef)
        boardRef->PlayReport(report);
    // Comes last so that the outcome is judged with the spread blocks and the lowered bomb counts
    // in place.
    THIS->CheckWinLose();
}

void LevelManager::NoMatches() {
    const FieldBoard* b = field();
    // Levels with this flag keep their board as it is, even without a move.
    if (b && b->fieldData && b->fieldData->noRegenLevel)
        return;
    StartRoutine(NoMatchesCor());
}

Engine::Routine LevelManager::NoMatchesCor() {
    if (!IsPlaying())
        co_return;
    // The block stays on through the message and the reshuffle; RegenMatches releases it at the
    // end.
    SetDragBlocked(true);
    if (auto* s = Kit::View::SoundBase::Instance)
        s->PlayOneShot(s->noMatch);
    ShowPanel(NoMoreMatches, true);
    // RegenMatches reads this state twice: to wait another half second, which makes 1.5 s before
    // the items change, and to know that it must return to Playing.
    SetGameStatus(GameState::RegenLevel);
    co_await Engine::WaitForSeconds(1.0f);
    ShowPanel(NoMoreMatches, false);
    ReGenLevel();
}

void LevelManager::ReGenLevel() {
    SetDragBlocked(true);
    StartRoutine(RegenMatches(false));
    // Raised without waiting for the reshuffle, so listeners must not expect the final items yet.
    OnLevelLoaded.Invoke();
}

Engine::Routine LevelManager::RegenMatches(bool falling) {
    if (instanceGameStatus == GameState::RegenLevel)
        co_await Engine::WaitForSeconds(0.5f);
    FieldBoard* board = field();
    if (!board || !game)
        co_return;
    regenBoard = board;
    Engine::Ref<FieldBoard>& boardRef = regenBoard;
    // With falling set, the present items are kept and merely drop, and the drag block is left
    // alone. Otherwise the items are made anew and the block is released at the end.
    if (falling)
        onlyFalling = true;
    else
        board->RegenItems(false);
    // Hidden while colours are drawn again, so the player does not see the rejected boards.
    for (Item* it : board->GetItems())
        it->Hide(true);
    co_await Engine::WaitForFixedUpdate{};
    while (boardRef) {
        board->FallStep();
        co_await Engine::WaitWhile([this] { return regenBoard && regenBoard->FallingItemsExist(); });
        if (!boardRef)
            co_return;
        std::vector<std::vector<Item*>> lists = board->GetCombinedItems(enableMarmalade());
        // Marmalade combinations count as ready matches too, so they are broken up like the
        // others.
        if (ai)
            if (auto marmalade = ai->GetMarmaladeCombines(); !marmalade.empty())
                lists.push_back(std::move(marmalade));
        co_await Engine::EndOfFrame{};
        if (!boardRef)
            co_return;
        // Every item of a found combination gets a new colour. That can create another match, so
        // the loop drops and searches again and ends only when a pass finds none.
        for (auto& list : lists)
            for (Item* it : list)
                it->GenColor();
        if (lists.empty())
            break;
    }
    if (!boardRef)
        co_return;
    SetPreBoosts();
    if (!falling)
        SetDragBlocked(false);
    onlyFalling = false;
    if (instanceGameStatus == GameState::RegenLevel)
        SetGameStatus(GameState::Playing);
    co_await Engine::EndOfFrame{};
    if (!boardRef)
        co_return;
    for (Item* it : board->GetItems()) {
        // The item's own scale is kept as the goal of the tween, then set to zero before the item
        // is shown, so it grows in over 0.3 s instead of flashing at full size.
        const Engine::Vector3 scale = it->transform().localScale;
        it->transform().localScale = Engine::Vector3::Zero();
        Engine::Tween::Scale(it->sceneObject(), scale, 0.3f);
        it->Hide(false);
    }
}

void LevelManager::DestroyItems(bool withoutEffects) {
    FieldBoard* board = field();
    if (!board)
        return;
    for (Item* it : board->GetItems()) {
        // Bonus items are left on the board; only plain ones go.
        if (it->currentType != Kit::ItemsTypes::NONE)
            continue;
        if (withoutEffects) {
            // This only plays the animation: the core's board gets no mark, and no destroy step
            // follows.
            it->anim->SetTrigger("disappear");
        } else if (Kit::Field* f = board->CoreField(); f && it->square) {
            f->board.ItemAt(it->square->cell()).destroyNext = true;
        }
    }
    // One step after the loop destroys all marked items together.
    if (!withoutEffects)
        board->DestroyMarkedStep();
}

Engine::Routine LevelManager::IdleItemsDirection() {
    FieldBoard* board = field();
    if (!board)
        co_return;
    hintBoard = board;
    Engine::Ref<FieldBoard>& boardRef = hintBoard;
    // Collects the distinct directions. If all squares point the same way the set holds one entry,
    // and the routine ends because there is nothing to explain.
    std::set<std::pair<float, float>> directions;
    for (Square* sq : board->squares)
        if (sq && !sq->IsNone())
            directions.insert({sq->direction.x, sq->direction.y});
    if (directions.size() <= 1)
        co_return;
    co_await Engine::WaitForSeconds(3);
    while (boardRef) {
        // The hint must not run over a cascade or outside play, so it looks again every 4 seconds
        // and leaves if the board is gone.
        while (!IsPlaying() || findMatchesStarted) {
            co_await Engine::WaitForSeconds(1);
            co_await Engine::WaitForSeconds(3);
            if (!boardRef)
                co_return;
        }
        // Built again each round because items move between squares. Handles are used since an
        // item may be destroyed while an earlier group is animating.
        std::map<int, std::vector<Engine::Ref<Item>>> groups;
        std::map<int, int> num;
        for (Item* it : board->GetItems()) {
            if (!it->square)
                continue;
            groups[it->square->squaresGroup].emplace_back(it);
            num[it->square->squaresGroup] =
                std::max(num[it->square->squaresGroup], it->square->orderInSequence);
        }
        std::vector<int> order;
        for (auto& [g, _] : groups)
            order.push_back(g);
        // Groups with the highest orderInSequence go first: maxima of 4 for group 1 and 9 for
        // group 2 give the order 2, 1. Equal maxima keep ascending group numbers, because the map
        // lists them that way and the sort is stable.
        std::stable_sort(order.begin(), order.end(), [&num](int a, int b) { return num[a] > num[b]; });
        for (int g : order) {
            hintFinished = false;
            bool any = false;
            for (auto& ref : groups[g])
                if (ref && !ref->destroying) {
                    any = true;
                    // The first item to finish releases the whole group; the flag is a member
                    // because callbacks and the wait both need it.
                    ref->DirectionAnimation([this] { hintFinished = true; });
                }
            // A group with no live item gets no callback, so waiting for it would not end. The
            // test of hintBoard ends the wait if the board is destroyed midway.
            if (any)
                co_await Engine::WaitUntil([this] { return hintFinished || !hintBoard; });
        }
        co_await Engine::WaitForSeconds(1);
        co_await Engine::WaitForSeconds(3);
    }
}

} // namespace Tovaro
