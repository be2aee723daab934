/*
 * Runs the banner, interstitial and rewarded adverts from one surviving component and keeps the
 * two full-screen kinds requested ahead of use. Awake fills in the ids and starts the SDK, and
 * InitializeAds builds the adverts once the remote values are ready; until then their pointers are
 * null, which the request and show methods test. From there SDK events drive the flow: closing an
 * advert asks for the next, and a flag for each full-screen kind lets a show wait for its load.
 * currentReward marks the one rewarded show in progress.
 */
#include "src/ads/AdmobManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "src/ads/AppOpenCounter.h"
#include "src/ads/RemoteValues.h"
#include "src/core/BuildSettings.h"
#include "src/core/PrefsExtensions.h"
#include "src/play/LevelManager.h"
#include "src/wallet/ZarleData.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Ads {

AdmobManager* AdmobManager::inst = nullptr;
bool AdmobManager::isBannerShow = false;

namespace {
constexpr const char* kCountKey = "countAdOpenBanner";
} // namespace

// A bad entry is logged and skipped, and an unreadable file gives an empty map, with which no game
// state opens an interstitial.
std::map<GameState, EventInterstitial> AdmobManager::LoadEventsInterstitial() {
    std::map<GameState, EventInterstitial> events;
    auto json = Engine::Resources::LoadJson("Ads/EventsInterstitial");
    if (!json || !json->is_object()) {
        Engine::Log::Error("Ads/EventsInterstitial: " +
                           (json ? std::string("not a JSON object") : json.ErrorText()));
        return events;
    }
    for (const auto& [name, remote] : json->items()) {
        bool known = false;
        // Tries each value from 0 to Restart, so a state added after Restart would not be found. A
        // matching name whose value is not a string leaves known false and is logged too.
        for (int v = 0; v <= static_cast<int>(GameState::Restart); ++v)
            if (name == GameStateName(static_cast<GameState>(v)) && remote.is_string()) {
                events[static_cast<GameState>(v)] = EventInterstitial{remote.get<std::string>()};
                known = true;
            }
        if (!known)
            Engine::Log::Error("Ads/EventsInterstitial: \"" + name +
                               "\" is no game state with a parameter name");
    }
    return events;
}

void AdmobManager::Awake() {
    // A second manager removes itself before it registers anything, which is why OnDestroy does
    // nothing for an object that is not inst.
    if (inst) {
        Engine::Destroy(sceneObject());
        return;
    }
    inst = this;
    Engine::DontDestroyOnLoad(sceneObject());
    const auto& settings = BuildSettings::Instance();
    // An id already set on the component wins; the build settings only fill the empty ones.
    if (BannerID.empty())
        BannerID = settings.admobBannerId;
    if (IntertitialID.empty())
        IntertitialID = settings.admobInterstitialId;
    if (RewardVideoID.empty())
        RewardVideoID = settings.admobRewardedId;
    if (OpenBannerID.empty())
        OpenBannerID = settings.admobAppOpenId;
    if (eventsIntertitial.empty())
        eventsIntertitial = LoadEventsInterstitial();
    // Must come before InitializeAds, which can run a few lines below and creates advert objects
    // at once.
    Sdk::Ads::MobileAds::Initialize(settings.storeHost, Data::ZarleData::ProvisionalDeviceID(), [] {});
    stateToken = LevelManager::OnGameState.Add([this](GameState s) { GameEvent_OnStatus(s); });
    IRemoteValues& remote = RemoteValues::Current();
    if (remote.IsInitialized())
        InitializeAds();
    else
        remoteToken = remote.Initialized().Add([this] { InitializeAds(); });
}

void AdmobManager::OnDestroy() {
    if (inst != this)
        return;
    // Both handlers capture this, so leaving them registered would let a later event call a
    // destroyed object.
    LevelManager::OnGameState.Remove(stateToken);
    RemoteValues::Current().Initialized().Remove(remoteToken);
    inst = nullptr;
}

void AdmobManager::Log(const std::string& line) const {
    if (showLog)
        Engine::Log::Info(line);
}

void AdmobManager::InitializeAds() {
    // A repeated call would build a second set of adverts and handlers.
    if (initialized)
        return;
    initialized = true;
    adOpenBannerFrequency =
        static_cast<int32_t>(RemoteValues::Current().GetValueLong("AdOpenBannerFrequency"));
    countAdOpenBanner = PrefsExtensions::GetIntEncrypty(kCountKey, 0);
    Engine::Log::Info("START ::: Frequency AdmobManager >>> " + std::to_string(adOpenBannerFrequency));
    InicializeInterstitial();
    InicializeRewardedVideo();
    InicializeBanner();
    RequestBanner();
    ShowBanner();
}

void AdmobManager::InicializeBanner() {
    bannerView = Sdk::Ads::BannerView::Create(BannerID);
    bannerView->OnBannerAdLoaded.Add([this] {
        bannerRetry.Succeeded();
        Log("Banner HandleAdLoaded event received");
    });
    bannerView->OnBannerAdLoadFailed.Add([this](std::string error) {
        Log("Banner HandleFailedToReceiveAd event received with message: " + error);
        // Asked again after a growing wait, never in a tight loop against a network without fill.
        StartRoutine(RetryBanner(bannerRetry.NextDelay()));
    });
    bannerView->OnAdFullScreenContentOpened.Add([this] { Log("Banner HandleAdOpened event received"); });
    bannerView->OnAdFullScreenContentClosed.Add([this] { Log("Banner HandleAdClosed event received"); });
}

Engine::Routine AdmobManager::RetryBanner(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    RequestBanner();
    // HideBanner may have been called during the wait; the banner is then loaded again but not
    // shown.
    if (isBannerShow)
        ShowBanner();
}

void AdmobManager::RequestBanner() {
    if (bannerView)
        bannerView->LoadAd();
}

void AdmobManager::ShowBanner() {
    if (bannerView)
        bannerView->Show();
    // Records the wish to show even when there is no view yet or the load is still running;
    // RetryBanner goes by it.
    isBannerShow = true;
}

void AdmobManager::HideBanner() {
    if (bannerView)
        bannerView->Hide();
    isBannerShow = false;
}

void AdmobManager::DestroyBanner() {
    if (!isBannerShow)
        return;
    if (bannerView)
        bannerView->Destroy();
    isBannerShow = false;
}

void AdmobManager::InicializeInterstitial() {
    interstitial = Sdk::Ads::FullScreenAd::Create(Sdk::Ads::AdFormat::Interstitial, IntertitialID);
    interstitial->OnAdLoaded.Add([this] {
        Log("HandleInterstitialLoaded");
        if (showInterstitialAfterLoad) {
            // Cleared before the show, so one waiting request leads to one show and later loads
            // stay quiet.
            showInterstitialAfterLoad = false;
            ShowIntetrtitial();
        }
    });
    interstitial->OnAdFailedToLoad.Add([this](std::string) {
        showInterstitialAfterLoad = false;
        Log("HandleInterstitialFailedToLoad");
    });
    interstitial->OnAdOpening.Add([this] { Log("HandleInterstitialOpened"); });
    interstitial->OnAdClosed.Add([this] {
        RequestInterstitial(false);
        Log("HandleInterstitialClosed");
    });
    RequestInterstitial(false);
}

void AdmobManager::RequestInterstitial(bool showAfterLoad) {
    if (!interstitial)
        return;
    // The flag is only ever raised here: a plain request must not cancel a show that already waits
    // for the load.
    showInterstitialAfterLoad = showInterstitialAfterLoad || showAfterLoad;
    interstitial->LoadAd();
}

void AdmobManager::ShowIntetrtitial() {
    // A missing preference counts as "true"; any text other than that stops the interstitial.
    if (Engine::PlayerPrefs::GetString("IsAdsShow", "true") != "true")
        return;
    // When nothing is loaded, this turn passes without an advert and a plain load is started for a
    // later one.
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        RequestInterstitial(false);
}

void AdmobManager::InicializeRewardedVideo() {
    rewardBasedVideo = Sdk::Ads::FullScreenAd::Create(Sdk::Ads::AdFormat::Rewarded, RewardVideoID);
    rewardBasedVideo->OnAdLoaded.Add([this] {
        Log("HandleRewardBasedVideoLoaded");
        if (showRewardedAfterLoad) {
            showRewardedAfterLoad = false;
            rewardBasedVideo->Show();
        }
    });
    rewardBasedVideo->OnAdFailedToLoad.Add([this](std::string) {
        Log("HandleRewardBasedVideoFailedToLoad");
        // A show that waited for this load fails now instead of leaving its caller waiting.
        if (showRewardedAfterLoad && currentReward) {
            showRewardedAfterLoad = false;
            // Moving it out empties currentReward before the call, so the callback can start
            // another video; ShowRewarVideo would otherwise ignore it.
            auto pending = std::move(currentReward);
            pending->Invoke(StatusRewarded::RewardedFail);
        }
    });
    rewardBasedVideo->OnAdFailedToPresent.Add([this](std::string) {
        if (auto pending = std::move(currentReward))
            pending->Invoke(StatusRewarded::RewardedFail);
    });
    rewardBasedVideo->OnAdOpening.Add([this] {
        isShowRewardVideo = true;
        Log("HandleRewardBasedVideoOpened");
    });
    rewardBasedVideo->OnUserEarnedReward.Add([this] {
        Log("HandleRewardBasedVideoRewarded");
        // currentReward stays set until the close, so a new show is refused while this video is
        // still open.
        if (currentReward)
            currentReward->Invoke(StatusRewarded::RewardedSuccess);
    });
    rewardBasedVideo->OnAdClosed.Add([this] {
        isShowRewardVideo = false;
        Log("HandleRewardBasedVideoClosed");
        // Closed before the end: the caller hears of it, so a pop-up closed at once is opened again.
        if (auto finished = std::move(currentReward))
            finished->Invoke(StatusRewarded::RewardedFail);
        // Comes after the callback. If that asked for another video and none was loaded,
        // showRewardedAfterLoad is already true, and passing false keeps it so: true || false is
        // true.
        RequestRewardedVideo(false);
    });
    RequestRewardedVideo(false);
}

void AdmobManager::RequestRewardedVideo(bool showAfterLoad) {
    if (!rewardBasedVideo)
        return;
    showRewardedAfterLoad = showRewardedAfterLoad || showAfterLoad;
    rewardBasedVideo->LoadAd();
}

void AdmobManager::ShowRewarVideo(Rewarded::CallbackReward callback) {
    if (currentReward) {
        Engine::Log::Info("A rewarded video is already on its way; the tap is ignored");
        return;
    }
    // From here the pending reward blocks further taps, so each path below has to end with
    // currentReward taken out again, at once or in an SDK event.
    currentReward = std::make_shared<Rewarded>(std::move(callback));
    if (!rewardBasedVideo) {
        auto pending = std::move(currentReward);
        pending->Invoke(StatusRewarded::RewardedFail);
        return;
    }
    if (!rewardBasedVideo->IsLoaded()) {
        RequestRewardedVideo(true);
        return;
    }
    rewardBasedVideo->Show();
}

bool AdmobManager::IsLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

bool AdmobManager::IsInterstitialLoaded() const {
    return interstitial && interstitial->IsLoaded();
}

void AdmobManager::GameEvent_OnStatus(GameState status) {
    ShowIntertitalEvent(status);
}

void AdmobManager::ShowIntertitalEvent(GameState gameEventType) {
    auto it = eventsIntertitial.find(gameEventType);
    if (it == eventsIntertitial.end())
        return;
    // The turn is counted before Show, so the present state change is included in what Show sees.
    it->second.IncrementTurn();
    it->second.Show(RemoteValues::Current(), [this] { ShowIntetrtitial(); });
}

void AdmobManager::OnApplicationFocus(bool hasFocus) {
    Engine::Log::Info(std::string("OnApplicationPause: ") + (hasFocus ? "True" : "False"));
    const int32_t before = countAdOpenBanner;
    const bool show = AppOpenCounter::OnFocus(hasFocus, showOpenAd, isShowRewardVideo, adOpenBannerFrequency,
                                              countAdOpenBanner);
    // Written only when the count changed or an advert is due, not on every focus event.
    if (countAdOpenBanner != before || show)
        PrefsExtensions::SetIntEncrypty(kCountKey, countAdOpenBanner);
    if (show) {
        auto appOpen = Sdk::Ads::FullScreenAd::Create(Sdk::Ads::AdFormat::AppOpen, OpenBannerID);
        // The handler is stored inside the advert, so a strong pointer there would make the advert
        // own itself and never be freed.
        std::weak_ptr<Sdk::Ads::FullScreenAd> weak = appOpen;
        appOpen->OnAdLoaded.Add([weak] {
            if (auto ad = weak.lock())
                ad->Show();
        });
        appOpen->LoadAd();
        // Keeps the advert alive while it loads; the next one replaces it.
        appOpenAd = appOpen;
    }
}

} // namespace Tovaro::Ads
