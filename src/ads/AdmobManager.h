// The one owner of the main network's banner, interstitial and rewarded video, set up once the remote
// values are ready: the banner shown for the life of the app (asked again with a growing wait when it
// fails), interstitials on the game states of data/Ads/EventsInterstitial.json at their remote frequencies,
// rewarded videos reported to the caller once, and app-open adverts on focus losses.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/ads/BannerRetry.h"
#include "src/ads/EventInterstitial.h"
#include "src/ads/Rewarded.h"
#include "src/play/GameState.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Sdk::Ads {
class BannerView;
class FullScreenAd;
} // namespace Sdk::Ads

namespace Tovaro::Ads {

class AdmobManager : public Engine::Component {
public:
    static AdmobManager* inst;
    static bool isBannerShow;

    bool showLog = false;
    std::string BannerID, IntertitialID, RewardVideoID, OpenBannerID;
    bool showOpenAd = true;
    std::map<GameState, EventInterstitial> eventsIntertitial;
    int32_t adOpenBannerFrequency = 0;
    int32_t countAdOpenBanner = 0;
    bool isShowRewardVideo = false;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    void InitializeAds();
    void InicializeBanner();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void InicializeInterstitial();
    void RequestInterstitial(bool showAfterLoad);
    void ShowIntetrtitial();
    void InicializeRewardedVideo();
    void RequestRewardedVideo(bool showAfterLoad);
    // Reports the video's outcome once: success when it was watched to the end, fail when it could not
    // load or was closed before the end (so a pop-up closed at once never strands the player). A tap while
    // one is pending queues nothing.
    void ShowRewarVideo(Rewarded::CallbackReward callback);
    bool IsLoaded() const;
    // An interstitial is loaded and not shown yet.
    bool IsInterstitialLoaded() const;
    // A rewarded video was asked for and has not reported its close yet.
    bool RewardedPending() const { return currentReward != nullptr; }
    void GameEvent_OnStatus(GameState status);
    void ShowIntertitalEvent(GameState gameEventType);

    // The entries of data/Ads/EventsInterstitial.json (state name to remote parameter name).
    static std::map<GameState, EventInterstitial> LoadEventsInterstitial();

private:
    void Log(const std::string& line) const;
    Engine::Routine RetryBanner(float seconds);

    std::shared_ptr<Sdk::Ads::BannerView> bannerView;
    std::shared_ptr<Sdk::Ads::FullScreenAd> interstitial;
    std::shared_ptr<Sdk::Ads::FullScreenAd> rewardBasedVideo;
    std::shared_ptr<Sdk::Ads::FullScreenAd> appOpenAd;
    std::shared_ptr<Rewarded> currentReward;
    bool showRewardedAfterLoad = false;
    bool showInterstitialAfterLoad = false;
    bool initialized = false;
    BannerRetry bannerRetry;
    Engine::EventToken stateToken, remoteToken;
};

} // namespace Tovaro::Ads
