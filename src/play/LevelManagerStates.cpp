// What entering each play state does: the panels it opens, the events it raises and the state it leads to.
#include "src/play/LevelManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "kit/AI.h"
#include "kit/InitScript.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/core/LevelData.h"
#include "kit/core/RateQuestion.h"
#include "src/localization/PlayTexts.h"
#include "src/play/GameEvent.h"
#include "src/play/PlayPrefKeys.h"

namespace Tovaro {

using Kit::View::CrosssceneData;
using Kit::View::MenuReference;
using Tools::GameEvent;
using Tools::GameEventType;

// Some cases set another state before they finish, so states nest: the inner state's work runs
// first, then the rest of the outer case.
void LevelManager::EnterState(GameState value) {
    MenuReference* menus = MenuReference::THIS;
    switch (value) {
    case GameState::Map: {
        // Drops delayed calls still waiting on this object, such as the failure word and offer,
        // which would otherwise open over the map.
        Engine::Tween::Kill(sceneObject());
        GameEvent::Trigger(GameEventType::Map);
        bool marker = false;
        if (auto* manager = Engine::SceneManager::Current())
            marker = manager->PersistentScene().FindObject("RestartLevel") ||
                     manager->GetActiveScene().FindObject("RestartLevel");
        // The map shows when no test level is stored or a restart marker exists. With
        // OpenLevelTest at 5 and no marker, play goes straight to PrepareGame.
        if (Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevelTest) < 1 || marker) {
            EnableMap(true);
            OnMapState.Invoke();
        } else {
            SetGameStatus(GameState::PrepareGame);
            // With testByPlay set the key is kept, so the next entry into this state can open the
            // test level again.
            if (!testByPlay)
                Engine::PlayerPrefs::SetInt(PlayPrefKeys::OpenLevelTest, 0);
            Engine::PlayerPrefs::Save();
        }
        const int every =
            Kit::View::InitScript::Instance ? Kit::View::InitScript::Instance->ShowRateEvery : 0;
        // The callback is optional and is tested before it is called. Without an InitScript the
        // interval passed is 0.
        if (Kit::RateQuestionDue(CrosssceneData::passLevelCounter, every,
                                 Engine::PlayerPrefs::GetInt(PlayPrefKeys::Rated) != 0) &&
            showRateQuestion)
            showRateQuestion();
        break;
    }
    case GameState::PrepareGame: {
        on_win = false;
        GameEvent::Trigger(GameEventType::Preload);
        if (ai)
            ai->Run();
        // Counted before loading, so an attempt whose level fails to load also counts towards the
        // rate question.
        ++CrosssceneData::passLevelCounter;
        PrepareGame();
        if (!levelData) {
            // The level could not be loaded: back to the map, where the error panel tells why.
            SetGameStatus(GameState::Map);
            // Returning here skips the Start event, the board's generation and OnLevelLoaded, all
            // of which need level data.
            return;
        }
        GameEvent::Trigger(GameEventType::Start);
        if (levelData->HasTarget(Kit::TargetKind::INGREDIENTS))
            collectIngredients = true;
        // The board is built and the flag set before the event, so listeners find a finished
        // level.
        GenerateLevel();
        levelLoaded = true;
        OnLevelLoaded.Invoke();
        break;
    }
    case GameState::Tutorial:
        // From here HandlePress ignores items not marked for the lesson, until TutorialEnded
        // clears the flag.
        tutorialTime = true;
        OnWaitForTutorial.Invoke();
        // The bot needs no lesson.
        if (DebugSettings.AI)
            TutorialEnded();
        break;
    case GameState::Playing:
        if (ai)
            ai->Run();
        // Playing is entered many times in one level, after a popup, a pause or a continue, so a
        // bot that is still running is not started twice.
        if (DebugSettings.AI && !bot.IsRunning())
            bot = StartRoutine(BotTurns(false));
        break;
    case GameState::PreFailed: {
        // A time level runs out of seconds, not of moves: the word and the offer say which.
        const Kit::LimitType limitType = levelData ? levelData->limitType : Kit::LimitType::MOVES;
        // Two timers start together: the word shows at 1 s and gives way to the offer at 3 s, so
        // it stays for about 2 s. The limit type is captured by value and no longer depends on
        // levelData.
        Engine::Tween::DelayedCall(sceneObject(), 1.0f, [this, limitType] {
            if (FailedWord)
                if (auto* word = FailedWord->GetComponentInChildren<Engine::Text>(true))
                    word->text = Localization::Text(limitType == Kit::LimitType::TIME
                                                        ? Localization::PlayTexts::OutOfTime
                                                        : Localization::PlayTexts::OutOfMoves);
            ShowPanel(FailedWord, true);
        });
        Engine::Tween::DelayedCall(sceneObject(), 3.0f, [this, menus, limitType] {
            ShowPanel(FailedWord, false);
            if (menus && menus->PreFailed) {
                // The panel is told the reason before it is made active, so it opens with the
                // right content.
                if (auto* p = menus->PreFailed->GetComponent<Kit::View::PreFailed>())
                    p->SetFailed(limitType);
                menus->PreFailed->SetActive(true);
            }
        });
        break;
    }
    case GameState::GameOver:
        if (menus)
            ShowPanel(menus->MenuFailed, true);
        OnLose.Invoke();
        GameEvent::Trigger(GameEventType::Lose);
        break;
    case GameState::ChangeSubLevel:
        // On the last board there is nothing to move on to, and stepping further would push the
        // counter past the end.
        if (subLevel == GetLastSubLevel())
            break;
        ChangeSubLevel();
        break;
    case GameState::PreWinAnimations:
        // The routine runs on over many frames and sets Win itself when it is done.
        StartRoutine(PreWinAnimationsCor());
        break;
    case GameState::Win:
        on_win = true;
        OnMenuComplete.Invoke();
        if (menus)
            ShowPanel(menus->MenuComplete, true);
        // The sound used is the second in the list, so a list with fewer than two entries plays
        // none.
        if (auto* s = Kit::View::SoundBase::Instance; s && s->complete.size() > 1)
            s->PlayOneShot(s->complete[1]);
        OnWin.Invoke();
        GameEvent::Trigger(GameEventType::Win);
        break;
    case GameState::WaitForPopup:
        // Stops the earlier hint routine first, so that two do not run side by side when this
        // state is entered again.
        StopRoutine(idleHint);
        idleHint = StartRoutine(IdleItemsDirection());
        MoveCameraOntoBoard();
        break;
    case GameState::BombFailed:
        // Uses the same panel as PreFailed, but sooner and without the word first.
        // ContinueAfterFail and GiveUp both accept this state.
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
        // Map comes first because entering it kills the delayed calls on this object. Scheduled
        // before it, the StartGame call would be dropped.
        SetGameStatus(GameState::Map);
        Engine::Tween::DelayedCall(sceneObject(), 0.1f, [this] { StartGame(); });
        break;
    default:
        break;
    }
}

} // namespace Tovaro
