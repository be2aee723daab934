// State changes run synchronously, listeners included; everything that waits is a routine on this component.
#include "src/play/LevelManager.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Animator.h"
#include "kit/AI.h"
#include "kit/FieldBoard.h"
#include "kit/InitScript.h"
#include "kit/Item.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/Square.h"
#include "kit/core/CombineManager.h"
#include "kit/core/Game.h"
#include "kit/core/GreedyBot.h"
#include "kit/core/LoadingManager.h"
#include "kit/core/Rules.h"
#include "src/play/GameEvent.h"
#include "src/play/PlayPrefKeys.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace Tovaro {

using Kit::View::CrosssceneData;
using Kit::View::FieldBoard;
using Kit::View::Item;
using Kit::View::MenuReference;
using Kit::View::Square;
using Tools::GameEvent;
using Tools::GameEventType;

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
    if (value != instanceGameStatus)
        OnGameState.Invoke(value);
    instanceGameStatus = value;
}

// A new controller has played nothing yet; only the score stays shown across the reload.
LevelManager::LevelManager() {
    shown = Kit::ShownProgress{.score = shown.score};
}
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
    THIS = this;
    testByPlay = false;
    Kit::View::LevelController::SetCurrent(this);
}

void LevelManager::OnDestroy() {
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
    EnterState(value);
}

void LevelManager::EnterState(GameState value) {
    MenuReference* menus = MenuReference::THIS;
    switch (value) {
    case GameState::Map: {
        Engine::Tween::Kill(sceneObject());
        GameEvent::Trigger(GameEventType::Map);
        bool marker = false;
        if (auto* manager = Engine::SceneManager::Current())
            marker = manager->PersistentScene().FindObject("RestartLevel") ||
                     manager->GetActiveScene().FindObject("RestartLevel");
        if (Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevelTest) < 1 || marker) {
            EnableMap(true);
            OnMapState.Invoke();
        } else {
            SetGameStatus(GameState::PrepareGame);
            if (!testByPlay)
                Engine::PlayerPrefs::SetInt(PlayPrefKeys::OpenLevelTest, 0);
            Engine::PlayerPrefs::Save();
        }
        const int every =
            Kit::View::InitScript::Instance ? Kit::View::InitScript::Instance->ShowRateEvery : 0;
        const int passed = CrosssceneData::passLevelCounter;
        if (passed >= 1 && every >= 1 && passed % every == 0 &&
            Engine::PlayerPrefs::GetInt(PlayPrefKeys::Rated) == 0 && showRateQuestion)
            showRateQuestion();
        break;
    }
    case GameState::PrepareGame: {
        on_win = false;
        GameEvent::Trigger(GameEventType::Preload);
        if (ai)
            ai->Run();
        ++CrosssceneData::passLevelCounter;
        PrepareGame();
        if (!levelData) {
            // The level could not be loaded: back to the map, where the error panel tells why.
            SetGameStatus(GameState::Map);
            return;
        }
        GameEvent::Trigger(GameEventType::Start);
        for (const Kit::FieldData& f : levelData->fields)
            for (const Kit::TargetGoal& g : f.targets)
                if (g.type == Kit::TargetKind::INGREDIENTS)
                    collectIngredients = true;
        GenerateLevel();
        levelLoaded = true;
        OnLevelLoaded.Invoke();
        break;
    }
    case GameState::Tutorial:
        tutorialTime = true;
        OnWaitForTutorial.Invoke();
        // The bot needs no lesson.
        if (DebugSettings.AI) {
            tutorialTime = false;
            SetGameStatus(GameState::Playing);
        }
        break;
    case GameState::Playing:
        if (ai)
            ai->Run();
        if (DebugSettings.AI && !bot.IsRunning())
            bot = StartRoutine(BotTurns(false));
        break;
    case GameState::PreFailed:
        Engine::Tween::DelayedCall(sceneObject(), 1.0f, [this] { ShowPanel(FailedWord, true); });
        Engine::Tween::DelayedCall(sceneObject(), 3.0f, [this, menus] {
            ShowPanel(FailedWord, false);
            if (menus && menus->PreFailed) {
                if (auto* p = menus->PreFailed->GetComponent<Kit::View::PreFailed>())
                    p->SetFailed();
                menus->PreFailed->SetActive(true);
            }
        });
        break;
    case GameState::GameOver:
        if (menus)
            ShowPanel(menus->MenuFailed, true);
        OnLose.Invoke();
        GameEvent::Trigger(GameEventType::Lose);
        break;
    case GameState::ChangeSubLevel:
        if (subLevel == GetLastSubLevel())
            break;
        ChangeSubLevel();
        break;
    case GameState::PreWinAnimations:
        StartRoutine(PreWinAnimationsCor());
        break;
    case GameState::Win:
        on_win = true;
        CrosssceneData::win = true;
        OnMenuComplete.Invoke();
        if (menus)
            ShowPanel(menus->MenuComplete, true);
        if (auto* s = Kit::View::SoundBase::Instance; s && s->complete.size() > 1)
            s->PlayOneShot(s->complete[1]);
        OnWin.Invoke();
        GameEvent::Trigger(GameEventType::Win);
        break;
    case GameState::WaitForPopup:
        StopRoutine(idleHint);
        idleHint = StartRoutine(IdleItemsDirection());
        MoveCameraOntoBoard();
        break;
    case GameState::BombFailed:
        Engine::Tween::DelayedCall(sceneObject(), 0.3f, [menus] {
            if (menus && menus->PreFailed) {
                if (auto* p = menus->PreFailed->GetComponent<Kit::View::PreFailed>())
                    p->SetBombFailed();
                menus->PreFailed->SetActive(true);
            }
        });
        break;
    case GameState::Restart:
        GameEvent::Trigger(GameEventType::Restart);
        SetGameStatus(GameState::Map);
        Engine::Tween::DelayedCall(sceneObject(), 0.1f, [this] { StartGame(); });
        break;
    default:
        break;
    }
}

void LevelManager::MoveCameraOntoBoard() {
    FieldBoard* board = field();
    if (!board)
        return;
    Engine::Vector3 target = board->GetPosition();
    float size = 5.3f;
    if (orientationGameCameraHandle) {
        const Engine::Vector3 offset = orientationGameCameraHandle->GetCenterOffset();
        target = target + Engine::Vector3{offset.x, offset.y, 0};
        size = orientationGameCameraHandle->GetCameraSize(*board);
    }
    target.z = 0;
    AnimateField(target, size);
}

void LevelManager::PrepareGame() {
    SetActivatedBoost(nullptr);
    shown.NewPlay();
    ClearAllFields();
    transform().localPosition = transform().localPosition + Engine::Vector3{0, -1000, 0};
    EnableMap(false);
    LoadLevel();
    SetCurrentSubLevel(1);
    if (!levelData)
        return;
    if (auto* bar = Kit::View::ProgressBarScript::Instance)
        bar->InitBar(levelData->star1, levelData->star2, levelData->star3);
    for (BoostIcon* b : InGameBoosts) {
        if (!b)
            continue;
        if (b->type == Kit::BoostType::ExtraMoves)
            b->sceneObject()->SetActive(levelData->limitType == Kit::LimitType::MOVES);
        if (b->type == Kit::BoostType::ExtraTime)
            b->sceneObject()->SetActive(levelData->limitType == Kit::LimitType::TIME);
    }
    OnEnterGame.Invoke();
}

void LevelManager::LoadLevel() {
    int level = Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevel);
    if (level == 0)
        level = 1;
    currentLevel = level;
    LoadLevel(level);
}

void LevelManager::LoadLevel(int level) {
    levelLoaded = false;
    Kit::LevelLoad load = Kit::LoadingManager::LoadForPlay(level, Engine::Resources::Root());
    if (!load.ok()) {
        std::string text = "Level " + std::to_string(level) + " cannot be played";
        for (const auto& e : load.errors)
            text += "\n" + e.Text();
        if (MenuReference::THIS)
            MenuReference::THIS->ShowError(text);
        else
            Engine::Log::Error(text);
        levelData.reset();
        return;
    }
    levelData = std::make_shared<Kit::LevelData>(std::move(*load.level));
    if (instanceGameStatus == GameState::Map)
        return;
    const auto seed = static_cast<std::uint64_t>(Engine::Random::Range(1, 1 << 30));
    // The game and its boards read the level it was made from; loading another level for the pre-play menu
    // replaces levelData but leaves that one alive.
    gameLevel = levelData;
    game = std::make_unique<Kit::Game>(*gameLevel, seed);
    for (std::size_t i = 0; i < levelData->fields.size(); ++i) {
        auto* o = Engine::CreateObject("FieldBoard " + std::to_string(i + 1), FieldsParent);
        auto* board = o->AddComponent<FieldBoard>();
        board->fieldData = &levelData->fields[i];
        board->game = game.get();
        board->subLevelIndex = static_cast<int>(i);
        board->squareWidth = squareWidth;
        const auto& f = levelData->fields[i];
        board->squares.assign(static_cast<std::size_t>(f.maxRows * f.maxCols), nullptr);
        fieldBoards.push_back(board);
    }
}

void LevelManager::GenerateLevel() {
    float x = 0;
    std::optional<Engine::Vector3> last;
    for (auto& ref : fieldBoards) {
        FieldBoard* board = ref.Get();
        if (!board)
            continue;
        if (FieldsParent)
            board->sceneObject()->SetParent(FieldsParent, false);
        board->transform().localPosition = {x - 0.9f, 0, -10};
        board->CreateField();
        last = board->GetPosition();
        x += 15;
    }
    transform().localPosition =
        last ? Engine::Vector3{last->x + 10, last->y, -10} : Engine::Vector3{0, 0, -20};
    SetPreBoosts();
}

void LevelManager::ClearAllFields() {
    if (FieldsParent)
        for (Engine::SceneObject* child : FieldsParent->Children())
            Engine::Destroy(child);
    for (auto& b : fieldBoards)
        if (b && b->sceneObject()->GetParent() != FieldsParent)
            Engine::Destroy(b->sceneObject());
    fieldBoards.clear();
}

void LevelManager::EnableMap(bool enable) {
    Engine::Camera* cam = camera();
    if (cam)
        cam->orthographicSize = 5.3f;
    if (enable) {
        if (auto* map = GetComponent<Kit::View::MapCamera>())
            map->SetPosition({0, transform().localPosition.y});
    } else {
        if (cam)
            cam->orthographicSize = 4;
        if (Kit::View::ServerTime::dateReceived && Kit::View::InitScript::Instance)
            Kit::View::InitScript::Instance->DateOfExit = Kit::View::ServerTime::serverTime;
    }
    if (auto* map = GetComponent<Kit::View::MapCamera>())
        map->SetEnabled(enable);
    if (LevelsMap) {
        LevelsMap->SetActive(false);
        LevelsMap->SetActive(enable);
    }
    if (Level)
        Level->SetActive(!enable);
    if (!enable)
        transform().localPosition = {0, 0, -10};
    for (auto& b : fieldBoards)
        if (b)
            Engine::Destroy(b->sceneObject());
}

void LevelManager::BoardReady(FieldBoard* board) {
    if (instanceGameStatus == GameState::PrepareGame && board == field())
        SetGameStatus(GameState::WaitForPopup);
}

void LevelManager::AnimateField(Engine::Vector3 target, float size) {
    if (animStarted)
        return;
    animStarted = true;
    StartRoutine(AnimateFieldCor(target, size));
}

Engine::Routine LevelManager::AnimateFieldCor(Engine::Vector3 target, float size) {
    constexpr float speed = 10;
    Engine::Camera* cam = camera();
    const Engine::Vector3 from = transform().localPosition;
    const float distance = Engine::Vector2::Distance(from.ToVector2(), target.ToVector2());
    const float duration = distance / speed;
    const double startTime = Engine::Time::time();
    while (static_cast<float>(Engine::Time::time() - startTime) * speed < distance) {
        const float t = static_cast<float>(Engine::Time::time() - startTime);
        const float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1;
        transform().localPosition = {from.x + (target.x - from.x) * k, transform().localPosition.y, 0};
        if (cam)
            cam->orthographicSize +=
                (size - cam->orthographicSize) * std::min(1.0f, 5 * Engine::Time::deltaTime());
        co_await Engine::WaitForFixedUpdate{};
    }
    if (cam)
        cam->orthographicSize = size;
    transform().localPosition = target;
    co_await Engine::WaitForSeconds(0.5f);
    animStarted = false;
    GameStart();
}

void LevelManager::GameStart() {
    if (subLevel == 1) {
        MenuReference* menus = MenuReference::THIS;
        if (menus && menus->PrePlay) {
            if (auto* p = menus->PrePlay->GetComponent<Kit::View::PrePlay>())
                p->level = currentLevel;
            menus->PrePlay->SetActive(true);
        } else {
            PopupClosed(false);
        }
        return;
    }
    OnSublevelChanged.Invoke();
    SetGameStatus(GameState::Playing);
}

void LevelManager::PopupClosed(bool tutorial) {
    if (instanceGameStatus != GameState::WaitForPopup)
        return;
    SetGameStatus(tutorial ? GameState::Tutorial : GameState::Playing);
}

void LevelManager::TutorialEnded() {
    if (instanceGameStatus == GameState::Tutorial)
        SetGameStatus(GameState::Playing);
}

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
    if (levelData && MenuReference::THIS && MenuReference::THIS->MenuPlay)
        MenuReference::THIS->MenuPlay->SetActive(true);
}

void LevelManager::RestartLevel() {
    if (auto* manager = Engine::SceneManager::Current()) {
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

void LevelManager::SetActivatedBoost(BoostIcon* boost) {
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
    BoostPackage = BoostColorfullBomb = BoostStriped = BoostMarmalade = 0;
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
