// An interstitial, rewarded or app-open advert of the ad SDK: created with an ad unit id, loaded from the
// network stand-in, asked whether it is loaded, shown once as the overlay. Its events arrive on the main
// thread; a rewarded advert's reward earned comes before its closed.
#pragma once

#include "engine/event/Event.h"

#include <memory>
#include <string>

namespace Sdk::Ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    static std::shared_ptr<FullScreenAd> Create(AdFormat format, std::string unitId);

    // Starts a load unless one is running or an advert is loaded; OnAdLoaded or OnAdFailedToLoad follows.
    void LoadAd();
    bool IsLoaded() const { return !adId.empty() && !shown; }
    // Shows a loaded advert; OnAdFailedToPresent when none is loaded or another advert is on screen.
    void Show();

    AdFormat Format() const { return format; }
    const std::string& UnitId() const { return unitId; }

    Engine::Event<> OnAdLoaded;
    Engine::Event<std::string> OnAdFailedToLoad;
    Engine::Event<std::string> OnAdFailedToPresent;
    Engine::Event<> OnAdOpening;
    Engine::Event<> OnImpressionRecorded;
    Engine::Event<> OnUserEarnedReward;
    Engine::Event<> OnAdClosed;

private:
    FullScreenAd(AdFormat format, std::string unitId) : format(format), unitId(std::move(unitId)) {}

    AdFormat format;
    std::string unitId;
    std::string adId;
    bool loading = false;
    bool shown = false;
};

} // namespace Sdk::Ads
