// The turn's end check against the core's outcome, and the pre-win bonus with the stored best results.
#include "src/play/LevelManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "kit/FieldBoard.h"
#include "kit/core/Game.h"
#include "src/play/PlayPrefKeys.h"

#include <string>

namespace Tovaro {

using Kit::View::FieldBoard;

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

Engine::Routine LevelManager::PreWinAnimationsCor() {
    co_await Engine::WaitForSeconds(0.5f);
    if (game) {
        report.clear();
        game->PreWinBonus(&report);
        if (FieldBoard* b = field())
            b->PlayReport(report);
        SyncFromGame();
        co_await Engine::WaitWhile([this] { return BoardMoving(); });
    }
    const std::string key = PlayPrefKeys::LevelStars(currentLevel);
    if (Engine::PlayerPrefs::GetInt(key) < stars)
        Engine::PlayerPrefs::SetInt(key, stars);
    const std::string scoreKey = PlayPrefKeys::LevelScore(currentLevel);
    if (Engine::PlayerPrefs::GetInt(scoreKey) < Score)
        Engine::PlayerPrefs::SetInt(scoreKey, Score);
    Engine::PlayerPrefs::Save();
    SetGameStatus(GameState::Win);
}

} // namespace Tovaro
