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

void Reopen(const Engine::Ref<Engine::SceneObject>& popup, const std::string& name) {
    Engine::Log::Info(name + ": RewardedFail, the pop-up opens again");
    if (Engine::SceneObject* p = popup.Get())
        p->SetActive(true);
}

} // namespace

void VideoPopups::ShowAdvert(Engine::SceneObject* popup, const std::string& popupName) {
    Kit::View::VideoRewards::SetRewardFromPopup(popupName);
    Engine::Ref<Engine::SceneObject> ref(popup);
    if (popup)
        popup->SetActive(false);
    Show([ref, popupName](const Rewarded& outcome) {
        if (outcome.statusRewarded == StatusRewarded::RewardedSuccess)
            Kit::View::VideoRewards::GrantPending();
        else
            Reopen(ref, popupName);
    });
}

void VideoPopups::BuyBoostByVideo(Kit::View::BoostShopPanel* shop) {
    if (!shop)
        return;
    const Kit::BoostType boost = shop->boost;
    const int count = shop->count;
    Engine::SceneObject* popup = shop->sceneObject();
    Engine::Ref<Engine::SceneObject> ref(popup);
    auto onBought = shop->onBought;
    popup->SetActive(false);
    Show([ref, boost, count, onBought](const Rewarded& outcome) {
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
}

} // namespace Tovaro::Ads
