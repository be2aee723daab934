/*
 * Ties the daily-reward popup to the level manager's events: the map state tries to show it,
 * entering a game hides it. The waiting flag links the events to Update, which retries each frame
 * while another popup holds the reward back.
 */
#include "src/map/DailyRewardOnMap.h"

#include "engine/scene/SceneObject.h"
#include "kit/DailyReward.h"
#include "kit/InitScript.h"
#include "src/play/LevelManager.h"
#include "src/wallet/DailyRewardCredit.h"

namespace Tovaro {

void DailyRewardOnMap::Wire(Kit::View::DailyReward& popup) {
    popup.collect = [](int day, const std::string& serverTime, const std::string& tileText) {
        return Networking::DailyRewardCredit::Collect(day, serverTime, tileText, [](int gems) {
            if (auto* init = Kit::View::InitScript::Instance)
                init->AddGems(gems);
        });
    };
}

void DailyRewardOnMap::Awake() {
    if (auto* p = popup.Get())
        Wire(*p);
    // The handlers hold Refs and test them on each call, so a popup or component that is gone by
    // then is skipped.
    Engine::Ref<Kit::View::DailyReward> target = popup;
    Engine::Ref<DailyRewardOnMap> self = this;
    mapToken = LevelManager::OnMapState.Add([self] {
        if (auto* s = self.Get())
            s->ShowOrWait();
    });
    // A map screen: a level covers it, and the day's reward waits for the next time the map shows.
    gameToken = LevelManager::OnEnterGame.Add([self, target] {
        // Without this, Update would go on retrying and could bring the popup up over the level.
        if (auto* s = self.Get())
            s->waiting = false;
        if (auto* p = target.Get())
            p->sceneObject()->SetActive(false);
    });
}

void DailyRewardOnMap::ShowOrWait() {
    waiting = AnotherIsOpen();
    if (auto* p = popup.Get(); p && !waiting)
        p->ShowIfDue();
}

void DailyRewardOnMap::Update() {
    Kit::View::DailyReward* p = popup.Get();
    if (!p)
        return;
    // A popup that opened after the reward goes first; the reward comes back when it closes.
    if (p->sceneObject()->activeSelf() && AnotherIsOpen()) {
        p->sceneObject()->SetActive(false);
        // Hiding alone would lose the reward for this visit; the flag makes later frames call
        // ShowOrWait until no listed popup is open.
        waiting = true;
    } else if (waiting) {
        ShowOrWait();
    }
}

bool DailyRewardOnMap::AnotherIsOpen() const {
    for (const auto& other : before)
        if (const Engine::SceneObject* o = other.Get(); o && o->activeInHierarchy())
            return true;
    return false;
}

void DailyRewardOnMap::OnDestroy() {
    LevelManager::OnMapState.Remove(mapToken);
    LevelManager::OnEnterGame.Remove(gameToken);
}

} // namespace Tovaro
