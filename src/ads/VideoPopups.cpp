/*
 * Trades a rewarded video for a pop-up's prize. Both entry points refuse the tap while another
 * video is pending, close the pop-up, and give Show a callback that outlives the call. That
 * callback either grants the prize or opens the pop-up again. The returned bool tells only that
 * the tap was accepted, not that the video paid out.
 */
#include "src/ads/VideoPopups.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "kit/BoostShopPanel.h"
#include "kit/InitScript.h"
#include "kit/VideoRewards.h"
#include "src/ads/AdmobManager.h"
#include "src/record/ReportManager.h"

namespace Tovaro::Ads {

namespace {

// Shows the video, or fails at once when no advert manager runs (the callback still hears of it).
void Show(Rewarded::CallbackReward callback) {
    if (AdmobManager::inst) {
        AdmobManager::inst->ShowRewarVideo(std::move(callback));
        return;
    }
    Rewarded failed(std::move(callback));
    failed.Invoke(StatusRewarded::RewardedFail);
}

// A second tap would change the kind the first video grants, or close a pop-up that nothing reopens.
bool VideoOnItsWay(const std::string& name) {
    // With no manager nothing can be pending, so the tap goes on to Show, which reports the
    // failure.
    if (!AdmobManager::inst || !AdmobManager::inst->RewardedPending())
        return false;
    Engine::Log::Info(name + ": a rewarded video is already on its way; the tap changes nothing");
    return true;
}

void Reopen(const Engine::Ref<Engine::SceneObject>& popup, const std::string& name) {
    Engine::Log::Info(name + ": RewardedFail, the pop-up opens again");
    if (Engine::SceneObject* p = popup.Get())
        p->SetActive(true);
}

} // namespace

bool VideoPopups::ShowAdvert(Engine::SceneObject* popup, const std::string& popupName,
                             std::function<void()> onFailed) {
    if (VideoOnItsWay(popupName))
        return false;
    // Must stay behind the check above: GrantPending takes no argument, so it depends on the kind
    // stored here.
    Kit::View::VideoRewards::SetRewardFromPopup(popupName);
    // The callback may run after the pop-up is gone, so it holds a Ref that Reopen asks again, not
    // a raw pointer.
    Engine::Ref<Engine::SceneObject> ref(popup);
    if (popup)
        popup->SetActive(false);
    Show([ref, popupName, onFailed = std::move(onFailed)](const Rewarded& outcome) {
        if (outcome.statusRewarded == StatusRewarded::RewardedSuccess) {
            Kit::View::VideoRewards::GrantPending();
            return;
        }
        Reopen(ref, popupName);
        if (onFailed)
            onFailed();
    });
    return true;
}

bool VideoPopups::BuyBoostByVideo(Kit::View::BoostShopPanel* shop) {
    if (!shop || VideoOnItsWay("BoostShop"))
        return false;
    // Copied out now, because the panel may be gone or changed by the time the callback runs.
    const Kit::BoostType boost = shop->boost;
    const int count = shop->count;
    Engine::SceneObject* popup = shop->sceneObject();
    Engine::Ref<Engine::SceneObject> ref(popup);
    auto onBought = shop->onBought;
    popup->SetActive(false);
    Show([ref, boost, count, onBought](const Rewarded& outcome) {
        // Every outcome but success reopens the shop and grants nothing.
        if (outcome.statusRewarded != StatusRewarded::RewardedSuccess) {
            Reopen(ref, "BoostShop");
            return;
        }
        if (auto* init = Kit::View::InitScript::Instance)
            init->AddBoost(boost, count);
        if (ReportManager* report = ReportManager::instance.Get())
            report->ShowRewardSucess(boost);
        if (onBought)
            onBought(boost);
    });
    return true;
}

} // namespace Tovaro::Ads
