/*
 * Loads one advert at a time and presents it, turning the network's answer and the overlay's
 * callbacks into the object's events. LoadAd keeps the id of the advert that was filled, and Show
 * passes the overlay callbacks built around a copy of that id. A successful Show uses the advert
 * up, so another needs a new load. The callbacks hold weak references, so a pending request or an
 * open overlay does not keep the object alive.
 */
#include "sdk/ads/FullScreenAd.h"

#include "sdk/ads/AdNetworkConnection.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MobileAds.h"

namespace Sdk::Ads {

namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::AppOpen:
        return "appopen";
    }
    return "interstitial";
}

const char* Title(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "Advert";
    case AdFormat::Rewarded:
        return "Rewarded video";
    case AdFormat::AppOpen:
        return "Welcome back advert";
    }
    return "Advert";
}

} // namespace

std::shared_ptr<FullScreenAd> FullScreenAd::Create(AdFormat format, std::string unitId) {
    return std::shared_ptr<FullScreenAd>(new FullScreenAd(format, std::move(unitId)));
}

void FullScreenAd::LoadAd() {
    if (loading || IsLoaded())
        return;
    // Raised before Run, so an answer that came during the start would still clear it last.
    loading = true;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    const bool started =
        MobileAds::Run(AdNetworkConnection::Request(unitId, FormatName(format), [weak](AdAnswer answer) {
            auto self = weak.lock();
            if (!self)
                return;
            self->loading = false;
            if (!answer.filled) {
                self->OnAdFailedToLoad.Invoke(answer.error);
                return;
            }
            // The new id and the lowered shown flag make IsLoaded true before OnAdLoaded fires, so
            // a handler can call Show directly.
            self->adId = answer.adId;
            self->shown = false;
            self->OnAdLoaded.Invoke();
        }));
    if (!started) {
        loading = false;
        OnAdFailedToLoad.Invoke("the ad SDK is not initialised");
    }
}

void FullScreenAd::Show() {
    if (!IsLoaded()) {
        OnAdFailedToPresent.Invoke("no advert is loaded");
        return;
    }
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // A copy, because the reports may run after this object is gone or a later load has replaced
    // adId.
    const std::string id = adId;
    AdOverlay::Presentation p;
    p.title = Title(format);
    p.rewarded = format == AdFormat::Rewarded;
    // The network takes a completion only after the impression: the completion waits for its report.
    struct Reports {
        bool impressionDone = false;
        bool completionWaiting = false;
    };
    // Shared by the opening and reward callbacks. If the reward comes first, completionWaiting is
    // set and the impression's reply sends the completion, whatever its bool says; otherwise the
    // reward sends it.
    auto reports = std::make_shared<Reports>();
    auto complete = [id] { MobileAds::Run(AdNetworkConnection::Report("rewarded/complete", id, nullptr)); };
    p.onOpening = [weak, id, reports, complete] {
        MobileAds::Run(AdNetworkConnection::Report("impression", id, [reports, complete](bool) {
            reports->impressionDone = true;
            if (reports->completionWaiting)
                complete();
        }));
        if (auto self = weak.lock()) {
            self->OnAdOpening.Invoke();
            self->OnImpressionRecorded.Invoke();
        }
    };
    p.onReward = [weak, reports, complete] {
        // The network confirms the reward to the maker's server by its own signed callback.
        if (reports->impressionDone)
            complete();
        else
            reports->completionWaiting = true;
        if (auto self = weak.lock())
            self->OnUserEarnedReward.Invoke();
    };
    p.onClosed = [weak] {
        if (auto self = weak.lock())
            self->OnAdClosed.Invoke();
    };
    // A refused presentation leaves shown false, so the loaded advert can still be shown later.
    if (!AdOverlay::Present(std::move(p))) {
        OnAdFailedToPresent.Invoke("another advert is on screen");
        return;
    }
    shown = true;
}

} // namespace Sdk::Ads
