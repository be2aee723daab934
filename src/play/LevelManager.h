// The level-play controller: the play state, the map and level screens, building boards, touches, the
// cascade.
#pragma once

#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/LevelController.h"
#include "kit/core/BoardLayout.h"
#include "kit/core/Continuation.h"
#include "kit/core/ItemsTypes.h"
#include "kit/core/ShownProgress.h"
#include "kit/core/StepReport.h"
#include "src/play/DebugSettings.h"
#include "src/play/GameState.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Kit {
class Game;
class GreedyBot;
struct LevelData;
} // namespace Kit

namespace Kit::View {
class AI;
class BoostIcon;
class FieldBoard;
class Item;
class OrientationGameCameraHandle;
class Square;
class WinTrail;
} // namespace Kit::View

namespace Tovaro {

class LevelManager : public Engine::Component, public Kit::View::LevelController {
public:
    using FieldBoard = Kit::View::FieldBoard;
    using Item = Kit::View::Item;
    using Square = Kit::View::Square;
    using BoostIcon = Kit::View::BoostIcon;

    LevelManager();
    ~LevelManager() override;

    static LevelManager* THIS;
    static bool on_win;
    // What the labels show of the play, taken from the core; like the score it names, it outlives a scene
    // reload.
    static Kit::ShownProgress shown;
    static int& Score;
    static GameState instanceGameStatus;

    static Engine::Event<> OnMapState, OnEnterGame, OnLevelLoaded, OnWaitForTutorial, OnMenuPlay,
        OnSublevelChanged, OnMenuComplete, OnStartPlay, OnWin, OnLose, OnTurnEnd, OnCombo;
    static Engine::Event<GameState> OnGameState;

    // Reading returns the state; writing only stores it, raising OnGameState first when it changes.
    static GameState GameStatus() { return instanceGameStatus; }
    static void SetGameStatusValue(GameState value);
    static GameState GetGameStatus() { return instanceGameStatus; }
    // Writing the instance property enters the state with all its steps.
    GameState gameStatus() const { return instanceGameStatus; }
    void SetGameStatus(GameState value);

    int currentLevel = 1;
    int currentSubLevel() const { return subLevel; }
    void SetCurrentSubLevel(int value);
    std::shared_ptr<Kit::LevelData> levelData;
    // Declared before the game so that it outlives it.
    std::shared_ptr<Kit::LevelData> gameLevel;
    std::unique_ptr<Kit::Game> game;
    // Boards are destroyed with the level screen; their handles then read empty.
    std::vector<Engine::Ref<FieldBoard>> fieldBoards;
    int& stars = shown.stars;
    int& moveID = shown.moveID;
    bool dragBlocked = false;
    bool findMatchesStarted = false;
    bool checkMatchesAgain = false;
    int destLoopIterations = 0;
    int& combo = shown.combo;
    bool onlyFalling = false;
    bool& thrivingBlockDestroyed = shown.thrivingBlockDestroyed;
    bool levelLoaded = false;
    bool collectIngredients = false;
    bool tutorialTime = false;
    bool animStarted = false;
    Engine::Ref<Item> lastTouchedItem;
    std::vector<BoostIcon*> InGameBoosts;
    int BoostPackage = 0, BoostColorfullBomb = 0, BoostStriped = 0, BoostMarmalade = 0;
    bool testByPlay = false;
    bool enableInApps = true;
    Tovaro::DebugSettings DebugSettings;

    // Set where the scene is composed.
    Engine::SceneObject* FieldsParent = nullptr;
    Engine::SceneObject* Level = nullptr;
    Engine::SceneObject* LevelsMap = nullptr;
    Engine::SceneObject* NoMoreMatches = nullptr;
    Engine::SceneObject* FailedWord = nullptr;
    Engine::SceneObject* CompleteWord = nullptr;
    // Where the pre-win trails start (the moves counter); without one they come down from above the board.
    Engine::SceneObject* movesTransform = nullptr;
    std::vector<Engine::SceneObject*> gratzWords;
    Kit::View::OrientationGameCameraHandle* orientationGameCameraHandle = nullptr;
    Kit::View::AI* ai = nullptr;
    // Asked to show the rate-us question; the game wires the rate-us flow here.
    std::function<void()> showRateQuestion;

    float squareWidth = Kit::BoardLayout::kDefaultSquareWidth;
    // The continue offer after a loss; the names are the ones the menus and counters read.
    Kit::Continuation continuation;
    int& ExtraFailedMoves = continuation.extraMoves;
    int& ExtraFailedSecs = continuation.extraSeconds;
    int& FailedCost = continuation.cost;
    float waitAfterFall = 0.02f;
    // Seconds a drag block may outlive every animation before it is released (see Update).
    float dragBlockSafetySeconds = 3.0f;

    FieldBoard* field() const;
    Kit::View::BoostIcon* ActivatedBoost() const { return activatedBoost; }
    // Bombs arm only while the board takes the press that sets them off (TakesBoostTarget); clearing spends
    // the armed boost when playing.
    void SetActivatedBoost(BoostIcon* boost);
    bool TakesBoostTarget() const;
    bool DragBlocked() const override { return dragBlocked; }
    void SetDragBlocked(bool value) override;
    bool StopFall() const { return !stopFall.empty(); }
    std::vector<Engine::Ref<Engine::SceneObject>> stopFall;
    bool enableMarmalade() const;
    int Limit() const;
    void SetLimit(int value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLevel();
    void LoadLevel(int level);
    void PrepareGame();
    void GenerateLevel();
    void ClearAllFields();
    void EnableMap(bool enable);
    void CheckWinLose();
    void GameStart();
    void ChangeSubLevel();
    int GetLastSubLevel() const { return static_cast<int>(fieldBoards.size()); }
    void MenuPlayEvent();
    void RestartLevel();
    void StartGame();
    void AnimateField(Engine::Vector3 target, float size);

    // Cascade and board queries.
    void FindMatches();
    Engine::Routine FindMatchDelay();
    Engine::Routine FallingDown();
    void NoMatches() override;
    void ReGenLevel();
    Engine::Routine RegenMatches(bool onlyFalling);
    void DestroyItems(bool withoutEffects);
    Engine::Routine IdleItemsDirection();
    Square* GetSquare(int col, int row, bool safe = false) const;
    std::vector<Square*> GetRowSquare(int row) const;
    std::vector<Square*> GetColumnSquare(int col) const;
    std::vector<Item*> GetRow(int row) const;
    std::vector<Item*> GetColumn(int col) const;
    std::vector<Square*> GetSquaresAroundSquare(const Square* square) const;
    std::vector<Item*> GetItemsAround8(const Square* square) const;
    std::vector<Item*> GetItemsAround9(const Square* square) const;
    void SetPreBoosts();
    Engine::Routine PreWinAnimationsCor();

    // What the kit asks of the controller.
    bool AcceptsTouches() const override;
    bool IsPlaying() const override { return instanceGameStatus == GameState::Playing; }
    bool InTutorial() const override { return instanceGameStatus == GameState::Tutorial; }
    bool CascadeRunning() const override { return findMatchesStarted; }
    void BoardReady(FieldBoard* board) override;
    void PopupClosed(bool tutorial) override;
    void TutorialEnded() override;
    void EnterPrepareGame() override;
    void ContinueAfterFail() override;
    void GiveUp() override;
    void BackToMap() override;
    void PlayAgain() override;
    void LevelChosen() override;

    // The pause menu over the board, during the tutorial as well as in play: false (nothing changes) while a
    // cascade runs or no level is in play. Resume goes back to the state the pause left; quitting gives the
    // level up and shows the map.
    bool PauseLevel();
    void ResumeLevel();
    void QuitLevel();

    // One move of the built-in greedy bot, through the same swipe a player makes; false when none can be made
    // now. weakest plays the swap of least gain instead (for runs that must lose).
    bool PlayBotMove(bool weakest = false);
    // The bot plays the rest of this board's turns (until the state leaves Playing).
    void AutoPlay(bool weakest = false);

    // The press handling of one frame, for the driver and tests: a press or release at a world point.
    void HandlePress(Engine::Vector3 world);
    void HandleRelease();

private:
    void EnterState(GameState value);
    void BoostEffect(Kit::BoostType type, Item* item);
    Engine::Routine AnimateFieldCor(Engine::Vector3 target, float size);
    Engine::Routine NoMatchesCor();
    Engine::Routine BoostCor(Kit::BoostType type, Engine::Ref<Item> item);
    Engine::Routine BotTurns(bool weakest);
    void MoveCameraOntoBoard();
    void ShowPanel(Engine::SceneObject* panel, bool show);
    void SyncFromGame();
    Engine::Camera* camera() const;
    Engine::Vector3 TrailStart() const;

    bool BoardMoving() const;

    int subLevel = 1;
    // Boards the running routines work on; routines read them through these members, never through captures.
    Engine::Ref<FieldBoard> cascadeBoard, regenBoard, hintBoard;
    bool hintFinished = false;
    BoostIcon* activatedBoost = nullptr;
    Kit::StepReport report;
    Engine::RoutineHandle idleHint;
    Engine::RoutineHandle cascade;
    Engine::RoutineHandle bot;
    std::unique_ptr<Kit::GreedyBot> greedy;
    double dragBlockedSince = 0;
    GameState pausedFrom = GameState::Playing;
    // The pre-win trails still flying; a bonus loop that keeps making bonus items still ends.
    std::vector<Engine::Ref<Kit::View::WinTrail>> liveTrails;
    static constexpr int kMaxBonusRounds = 60;
};

} // namespace Tovaro
