// Menus decide nothing about the level; they report the player's choice to the controller.
#include "kit/Menus.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "kit/InitScript.h"
#include "kit/LevelController.h"
#include "kit/LocalizeText.h"

namespace Kit::View {

// Turns popup and button actions into calls on the current LevelController, hiding the panel first
// and then reporting. Paid actions spend first: a refused payment leaves the controller uncalled.
// Without a controller the panels still close.
MenuReference* MenuReference::THIS = nullptr;

void MenuReference::OnDestroy() {
    if (THIS == this)
        THIS = nullptr;
}

void MenuReference::ShowError(const std::string& reason) {
    Engine::Log::Error(reason);
    if (ErrorPanel)
        ErrorPanel->SetActive(true);
}

void PrePlay::OnEnable() {
    // Reset on each enable because the same popup object is shown again for later levels.
    closed = false;
    StartRoutine(AutoClose());
}

Engine::Routine PrePlay::AutoClose() {
    co_await Engine::WaitForSeconds(showTime);
    Close();
}

// Both the timer and a tap end here; the closed flag lets only the first of them report. It is set
// before the calls below, so a nested Close returns at once.
void PrePlay::Close() {
    if (closed)
        return;
    closed = true;
    sceneObject()->SetActive(false);
    // With tutorialLevels at 3, level 3 asks for the tutorial hand and level 4 does not; level 0
    // never does.
    if (auto* c = LevelController::Current())
        c->PopupClosed(level > 0 && level <= tutorialLevels);
}

const char* PreFailed::OutOfLimitMessage(LimitType limitType) {
    return limitType == LimitType::TIME ? "Out of time!" : "Out of moves!";
}

const char* PreFailed::OutOfLimitWord(LimitType limitType) {
    return limitType == LimitType::TIME ? "Out of time" : "Out of moves";
}

void PreFailed::SetFailed(LimitType limitType) {
    bombFailed = false;
    messageId = limitType == LimitType::TIME ? "prefailed.time" : "prefailed.moves";
    // The built-in English text is the default when the table has no entry for the id.
    message = KitLocalization::GetText(messageId, OutOfLimitMessage(limitType));
}

void PreFailed::SetBombFailed() {
    bombFailed = true;
    messageId = "prefailed.bomb";
    message = KitLocalization::GetText(messageId, "The bomb went off!");
}

bool PreFailed::Continue() {
    // The gems are taken by this test itself, so nothing after it may refuse the continuation.
    if (!InitScript::Instance || !InitScript::Instance->SpendGems(FailedCost))
        return false;
    sceneObject()->SetActive(false);
    if (auto* c = LevelController::Current())
        c->ContinueAfterFail();
    return true;
}

void PreFailed::GiveUp() {
    sceneObject()->SetActive(false);
    if (auto* c = LevelController::Current())
        c->GiveUp();
}

void GUIUtils::StartGame() {
    // Every start costs a life; a won level gives it back when losingLifeEveryGame is off.
    InitScript* init = InitScript::Instance;
    // Without an InitScript the level starts and no life is spent.
    if (init && !init->SpendLife(1)) {
        if (MenuReference::THIS && MenuReference::THIS->LiveShop)
            MenuReference::THIS->LiveShop->SetActive(true);
        return;
    }
    if (MenuReference::THIS && MenuReference::THIS->MenuPlay)
        MenuReference::THIS->MenuPlay->SetActive(false);
    if (auto* c = LevelController::Current())
        c->EnterPrepareGame();
}

} // namespace Kit::View
