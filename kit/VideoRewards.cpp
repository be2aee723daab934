/*
 * Keeps one pending reward in static state: the name of a pop-up picks it, the last known name
 * winning, and a later grant spends it through InitScript or the current level.
 */
#include "kit/VideoRewards.h"

#include "kit/InitScript.h"
#include "kit/LevelController.h"

#include <algorithm>

namespace Kit::View {

void VideoRewards::SetRewardFromPopup(std::string_view popupName) {
    if (popupName == "GemsShop")
        currentReward = RewardsType::GetGems;
    else if (popupName == "LiveShop")
        currentReward = RewardsType::GetLifes;
    else if (popupName == "PreFailed")
        currentReward = RewardsType::GetGoOn;
}

bool VideoRewards::GrantPending() {
    const RewardsType reward = currentReward;
    // Cleared before the switch, so a second call grants nothing, whatever this one returns.
    currentReward = RewardsType::None;
    InitScript* init = InitScript::Instance;
    switch (reward) {
    case RewardsType::GetLifes:
        if (!init)
            return false;
        // With a cap of 5 and 3 lives this adds 2; with 7 lives max gives 0 instead of taking 2
        // away.
        init->AddLife(std::max(0, init->CapOfLife - init->Lifes()));
        return true;
    case RewardsType::GetGems:
        if (!init)
            return false;
        init->AddGems(gemsPerVideo);
        return true;
    case RewardsType::GetGoOn:
        if (auto* c = LevelController::Current()) {
            c->ContinueAfterFail();
            return true;
        }
        return false;
    case RewardsType::None:
        break;
    }
    return false;
}

} // namespace Kit::View
