// State changes run synchronously, listeners included; everything that waits is a routine on this component.
#include "src/play/LevelManager.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "kit/FieldBoard.h"
#include "kit/Menus.h"
#include "kit/WinTrail.h"
#include "kit/core/Game.h"
#include "kit/core/GreedyBot.h"

namespace Tovaro {

using Kit::View::FieldBoard;

// Keeps the play state that the whole game shares and ties it to the life of one controller. Awake
// registers the controller both as THIS and as the kit's current one, Start enters the map, and
// OnDestroy takes the registrations back. A full state change goes through SetGameStatus, which
// tells the listeners, stores the value and then runs the steps of EnterState.
LevelManager* LevelManager::THIS = nullptr;
bool LevelManager::on_win = false;
Kit::ShownProgress LevelManager::shown;
int& LevelManager::Score = LevelManager::shown.score;
GameState LevelManager::instanceGameStatus = GameState::Main;
Engine::Event<> LevelManager::OnMapState, LevelManager::OnEnterGame, LevelManager::OnLevelLoaded,
    LevelManager::OnWaitForTutorial, LevelManager::OnMenuPlay, LevelManager::OnSublevelChanged,
    LevelManager::OnMenuComplete, LevelManager::OnStartPlay, LevelManager::OnWin, LevelManager::OnLose,
    LevelManager::OnTurnEnd, LevelManager::OnCombo;
Engine::Event<GameState> LevelManager::OnGameState;

void LevelManager::SetGameStatusValue(GameState value) {
    // During the event instanceGameStatus still holds the old state, so a listener must take the
    // new one from its argument.
    if (value != instanceGameStatus)
        OnGameState.Invoke(value);
    instanceGameStatus = value;
}

// A new controller has played nothing yet; only the score stays shown across the reload.
LevelManager::LevelManager() {
    // Assigning in place keeps the object itself, so Score and the members bound to its fields,
    // such as stars and combo, stay valid.
    shown = Kit::ShownProgress{.score = shown.score};
}
// Defined here because the header only forward-declares Game and GreedyBot, and their unique_ptr
// members need the full types to be destroyed.
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
    THIS = this;
    testByPlay = false;
    Kit::View::LevelController::SetCurrent(this);
}

void LevelManager::OnDestroy() {
    // Clears the pointer only if it is still this one, so a controller that has registered in the
    // meantime is kept.
    if (THIS == this)
        THIS = nullptr;
    if (Kit::View::LevelController::Current() == this)
        Kit::View::LevelController::SetCurrent(nullptr);
}

void LevelManager::Start() {
    DebugSettings = DebugSettings::Load();
    enableInApps = false;
    SetGameStatus(GameState::Map);
    // A restart marker carried over the reload starts the level again.
    if (auto* manager = Engine::SceneManager::Current()) {
        if (Engine::SceneObject* marker = manager->PersistentScene().FindObject("RestartLevel")) {
            // Removed before the delayed start, so one marker restarts the level once.
            Engine::Destroy(marker);
            // Bot runs do not spend lives, so a long run of levels never stops at the life shop.
            Engine::Tween::DelayedCall(sceneObject(), 0.1f, [this] {
                if (DebugSettings.AI)
                    EnterPrepareGame();
                else
                    Kit::View::GUIUtils::StartGame();
            });
        }
    }
}

Engine::Camera* LevelManager::camera() const {
    return GetComponent<Engine::Camera>();
}

FieldBoard* LevelManager::field() const {
    // subLevel counts from 1: with two boards, 2 reads index 1, while 0 or 3 gives null.
    if (subLevel < 1 || subLevel > static_cast<int>(fieldBoards.size()))
        return nullptr;
    return fieldBoards[static_cast<std::size_t>(subLevel - 1)].Get();
}

void LevelManager::SetCurrentSubLevel(int value) {
    subLevel = value;
    if (levelData)
        levelData->currentSublevelIndex = value - 1;
}

bool LevelManager::enableMarmalade() const {
    return levelData && levelData->enableMarmalade;
}

int LevelManager::Limit() const {
    return game ? game->limit : (levelData ? levelData->limit : 0);
}

void LevelManager::SetLimit(int value) {
    if (game)
        game->limit = value;
}

void LevelManager::SetDragBlocked(bool value) {
    // Only the change from free to blocked sets the time. A block at 10 s repeated at 12 s still
    // counts from 10 s.
    if (value && !dragBlocked)
        dragBlockedSince = Engine::Time::time();
    dragBlocked = value;
}

bool LevelManager::AcceptsTouches() const {
    return instanceGameStatus == GameState::Tutorial || instanceGameStatus == GameState::Playing;
}

void LevelManager::ShowPanel(Engine::SceneObject* panel, bool show) {
    if (panel)
        panel->SetActive(show);
}

void LevelManager::SetGameStatus(GameState value) {
    SetGameStatusValue(value);
    // Runs even when the value is unchanged, although OnGameState is then not raised.
    EnterState(value);
}

} // namespace Tovaro
