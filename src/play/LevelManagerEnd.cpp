// The turn's end check against the core's outcome, and the pre-win routine: the life back, the trails that
// cash in the moves left, the bonus items, the stored best results and the banner before the win menu.
#include "src/play/LevelManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "kit/FieldBoard.h"
#include "kit/InitScript.h"
#include "kit/Item.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/Square.h"
#include "kit/WinTrail.h"
#include "kit/core/Game.h"
#include "src/play/PlayPrefKeys.h"

#include <algorithm>
#include <array>
#include <string>

namespace Tovaro {

using Kit::View::FieldBoard;
using Kit::View::MenuReference;
using Kit::View::Square;

void LevelManager::SyncFromGame() {
    if (game)
        shown.Take(*game);
}

void LevelManager::CheckWinLose() {
    if (!game || !levelData)
        return;
    SyncFromGame();
    const int boardBefore = game->currentSublevelIndex;
    // The core owns the rule (targets, stars, bombs, the next board); the controller maps it onto states.
    game->CheckWinLose();
    shown.TakeScore(*game);
    bool ended = false;
    bool won = false;
    switch (game->outcome) {
    case Kit::GameOutcome::Won:
        ended = won = true;
        SetGameStatus(GameState::PreWinAnimations);
        break;
    case Kit::GameOutcome::Failed:
        ended = true;
        SetGameStatus(GameState::PreFailed);
        break;
    case Kit::GameOutcome::BombFailed:
        if (game->currentSublevelIndex != boardBefore)
            SetGameStatus(GameState::ChangeSubLevel);
        THIS->SetGameStatus(GameState::BombFailed);
        break;
    default:
        if (game->currentSublevelIndex != boardBefore)
            SetGameStatus(GameState::ChangeSubLevel);
        break;
    }
    if (ended && DebugSettings.AI) {
        Engine::Log::Info(std::string(won ? "win " : "lose ") + " score " + std::to_string(Score) +
                          " stars " + std::to_string(stars) + " moves/time rest " + std::to_string(Limit()));
        // The bot moves on to the next level so that a whole run of levels plays itself.
        Engine::PlayerPrefs::SetInt(PlayPrefKeys::OpenLevel, currentLevel + 1);
        Engine::PlayerPrefs::Save();
        RestartLevel();
    }
}

bool LevelManager::BoardMoving() const {
    FieldBoard* b = field();
    return b && (b->FallingItemsExist() || b->DestroyingItemsExist());
}

Engine::Vector3 LevelManager::TrailStart() const {
    if (movesTransform)
        return movesTransform->transform.Position();
    // Without a moves counter in the scene the trails come down from above the board.
    const FieldBoard* b = field();
    if (!b || !b->fieldData)
        return transform().Position();
    return b->GetPosition() +
           Engine::Vector3{0, static_cast<float>(b->fieldData->maxRows) * b->squareWidth / 2 + 1, 0};
}

Engine::Routine LevelManager::PreWinAnimationsCor() {
    auto* init = Kit::View::InitScript::Instance;
    if (init && !init->losingLifeEveryGame)
        init->AddLife(1);
    ShowPanel(CompleteWord, true);
    if (game) {
        // One trail per move left, 0.3 s apart; each cashes in a move and makes its candy striped.
        std::array<Kit::Cell, Kit::Game::kPreWinTrails> chosen{};
        const int n = game->ChoosePreWinItems(chosen);
        liveTrails.clear();
        for (int i = 0; i < n; ++i) {
            const Kit::Cell cell = chosen[static_cast<std::size_t>(i)];
            FieldBoard* board = field();
            Square* square = board ? board->GetSquare(Kit::ColOf(cell), Kit::RowOf(cell), true) : nullptr;
            if (!square || !square->item)
                continue;
            Engine::SceneObject* o = Engine::CreateObject("WinTrail", Level);
            o->transform.SetPosition(TrailStart());
            auto* trail = o->AddComponent<Kit::View::WinTrail>();
            trail->target = square->item;
            trail->onArrive = [this, cell] {
                if (!game)
                    return;
                report.clear();
                game->PreWinTrailArrived(cell, &report);
                if (FieldBoard* b = field())
                    b->PlayReport(report);
                SyncFromGame();
            };
            liveTrails.emplace_back(trail);
            co_await Engine::WaitForSeconds(0.3f);
        }
        if (!liveTrails.empty())
            co_await Engine::WaitWhile([this] {
                return std::any_of(liveTrails.begin(), liveTrails.end(),
                                   [](const auto& t) { return bool(t); });
            });
        if (game)
            game->EndPreWinTrails();
        SyncFromGame();
        // The bonus items go off one by one, each with a cascade, until none is left.
        for (int rounds = 0; game && rounds < kMaxBonusRounds;) {
            while (game && instanceGameStatus != GameState::Win && rounds++ < kMaxBonusRounds &&
                   game->FireBonusItem()) {
                SetDragBlocked(true);
                co_await Engine::WaitForSeconds(0.1f);
                FindMatches();
            }
            co_await Engine::WaitWhile([this] { return findMatchesStarted; });
            if (game && game->HasBonusItems() && rounds < kMaxBonusRounds)
                continue;
            FindMatches();
            break;
        }
    }
    while (dragBlocked)
        co_await Engine::WaitForFixedUpdate{};
    co_await Engine::WaitForSeconds(1.0f);
    SyncFromGame();
    const std::string key = PlayPrefKeys::LevelStars(currentLevel);
    if (Engine::PlayerPrefs::GetInt(key) < stars)
        Engine::PlayerPrefs::SetInt(key, stars);
    const std::string scoreKey = PlayPrefKeys::LevelScore(currentLevel);
    if (Engine::PlayerPrefs::GetInt(scoreKey) < Score)
        Engine::PlayerPrefs::SetInt(scoreKey, Score);
    Engine::PlayerPrefs::Save();
    Kit::View::CrosssceneData::win = true;
    Engine::SceneObject* banner = MenuReference::THIS ? MenuReference::THIS->PreCompleteBanner : nullptr;
    ShowPanel(banner, true);
    co_await Engine::WaitForSeconds(3.0f);
    ShowPanel(banner, false);
    ShowPanel(CompleteWord, false);
    SetGameStatus(GameState::Win);
}

} // namespace Tovaro
