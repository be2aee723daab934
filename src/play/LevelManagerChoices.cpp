// The player's choices from the popups and menus, each leading the play into its next state.
#include "src/play/LevelManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "kit/FieldBoard.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/core/Game.h"

namespace Tovaro {

using Kit::View::FieldBoard;
using Kit::View::MenuReference;

// Acts only while the state is WaitForPopup, so a repeated or late close cannot pull a running or
// finished level back into play.
void LevelManager::PopupClosed(bool tutorial) {
    if (instanceGameStatus != GameState::WaitForPopup)
        return;
    SetGameStatus(tutorial ? GameState::Tutorial : GameState::Playing);
}

void LevelManager::TutorialEnded() {
    // The one way out of the lesson, whoever makes the first move (a press, the kit's swipe, the bot): a flag
    // left set would keep ignoring presses on every later level.
    tutorialTime = false;
    if (instanceGameStatus == GameState::Tutorial)
        SetGameStatus(GameState::Playing);
}

// Steps to the next board. The index takes the counter's value before the increment, so subLevel
// ends one ahead of it: with subLevel at 1, the index becomes 1 and subLevel 2. The view is synced
// before the camera moves, so the camera frames the new board.
void LevelManager::ChangeSubLevel() {
    if (levelData)
        levelData->currentSublevelIndex = subLevel;
    ++subLevel;
    if (FieldBoard* b = field())
        b->SyncFromCore();
    MoveCameraOntoBoard();
}

void LevelManager::MenuPlayEvent() {
    OnMenuPlay.Invoke();
}

void LevelManager::LevelChosen() {
    MenuPlayEvent();
    LoadLevel();
    // levelData is null when loading failed, and the play menu then stays shut.
    if (levelData && MenuReference::THIS && MenuReference::THIS->MenuPlay)
        MenuReference::THIS->MenuPlay->SetActive(true);
}

void LevelManager::RestartLevel() {
    if (auto* manager = Engine::SceneManager::Current()) {
        // EnterState looks this object up by its exact name when it enters Map. It must outlive
        // the reload to be found there, and its presence makes the map open even if a test level
        // is stored.
        Engine::SceneObject* marker = Engine::CreateObject("RestartLevel");
        marker->AddComponent<Kit::View::RestartLevel>();
        Engine::DontDestroyOnLoad(marker);
        manager->ReloadActiveScene();
    }
}

void LevelManager::StartGame() {
    Kit::View::GUIUtils::StartGame();
}

void LevelManager::EnterPrepareGame() {
    if (instanceGameStatus == GameState::Map || instanceGameStatus == GameState::Restart)
        SetGameStatus(GameState::PrepareGame);
}

void LevelManager::ContinueAfterFail() {
    if (instanceGameStatus != GameState::PreFailed && instanceGameStatus != GameState::BombFailed)
        return;
    // The state still tells which failure is being continued, so it is read here, before the
    // change to Playing below.
    if (game)
        game->ContinueAfterFail(instanceGameStatus == GameState::BombFailed ? Kit::GameOutcome::BombFailed
                                                                            : Kit::GameOutcome::Failed,
                                continuation);
    if (field())
        field()->SyncFromCore();
    SetDragBlocked(false);
    SetGameStatus(GameState::Playing);
}

void LevelManager::GiveUp() {
    if (instanceGameStatus == GameState::PreFailed || instanceGameStatus == GameState::BombFailed)
        SetGameStatus(GameState::GameOver);
}

void LevelManager::BackToMap() {
    if (MenuReference* m = MenuReference::THIS) {
        ShowPanel(m->MenuComplete, false);
        ShowPanel(m->MenuFailed, false);
    }
    // The panels close from any state, but only a finished level moves on to the map.
    if (instanceGameStatus == GameState::Win || instanceGameStatus == GameState::GameOver)
        SetGameStatus(GameState::Map);
}

void LevelManager::PlayAgain() {
    if (MenuReference* m = MenuReference::THIS) {
        ShowPanel(m->MenuComplete, false);
        ShowPanel(m->MenuFailed, false);
    }
    if (instanceGameStatus == GameState::Win || instanceGameStatus == GameState::GameOver)
        SetGameStatus(GameState::Restart);
}

bool LevelManager::PauseLevel() {
    if ((instanceGameStatus != GameState::Playing && instanceGameStatus != GameState::Tutorial) ||
        findMatchesStarted)
        return false;
    // Saved before the state changes to Pause, so that ResumeLevel can return to the lesson as
    // well as to normal play.
    pausedFrom = instanceGameStatus;
    SetGameStatus(GameState::Pause);
    return true;
}

void LevelManager::ResumeLevel() {
    if (instanceGameStatus != GameState::Pause)
        return;
    SetGameStatus(GameState::WaitAfterClose);
    SetGameStatus(pausedFrom);
}

void LevelManager::QuitLevel() {
    if (instanceGameStatus != GameState::Pause)
        return;
    // BackToMap leaves only from Win or GameOver, so the level is first counted as lost. Called
    // straight from Pause, it would leave the state paused. It also hides the failed menu that
    // entering GameOver opens.
    SetGameStatus(GameState::GameOver);
    BackToMap();
}

} // namespace Tovaro
