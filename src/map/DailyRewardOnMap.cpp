#include "src/map/DailyRewardOnMap.h"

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
    Engine::Ref<Kit::View::DailyReward> target = popup;
    mapToken = LevelManager::OnMapState.Add([target] {
        if (auto* p = target.Get())
            p->ShowIfDue();
    });
    // A map screen: a level covers it, and the day's reward waits for the next time the map shows.
    gameToken = LevelManager::OnEnterGame.Add([target] {
        if (auto* p = target.Get())
            p->sceneObject()->SetActive(false);
    });
}

void DailyRewardOnMap::OnDestroy() {
    LevelManager::OnMapState.Remove(mapToken);
    LevelManager::OnEnterGame.Remove(gameToken);
}

} // namespace Tovaro
