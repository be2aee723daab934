/*
 * Loads a banner advert and keeps it as a strip at the bottom of the screen, with room reserved
 * below the game's canvases. LoadAd and Show may come in either order: each ends in Draw, which
 * waits for an advert and shows the strip only while visible is set. Hide keeps the advert for a
 * later Show, while Destroy drops both strip and advert.
 */
#include "sdk/ads/BannerView.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "sdk/ads/AdNetworkConnection.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MobileAds.h"

namespace Sdk::Ads {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId) {
    // The object must live in a shared_ptr, because weak_from_this gives LoadAd and Draw their
    // handles to it.
    return std::shared_ptr<BannerView>(new BannerView(std::move(unitId)));
}

BannerView::~BannerView() {
    if (Engine::SceneObject* s = strip.Get()) {
        // The reserved space is shared by all canvases, so a hidden banner leaves it alone.
        if (visible)
            Engine::Canvas::reservedBottom = 0;
        Engine::Destroy(s);
    }
}

void BannerView::LoadAd() {
    if (loading)
        return;
    // Set before the request starts, so that an answer arriving at once can clear it again.
    loading = true;
    std::weak_ptr<BannerView> weak = weak_from_this();
    const bool started =
        MobileAds::Run(AdNetworkConnection::Request(unitId, "banner", [weak](AdAnswer answer) {
            // The routine may outlast the banner; an answer for one that is gone is dropped.
            auto self = weak.lock();
            if (!self)
                return;
            self->loading = false;
            if (!answer.filled) {
                self->OnBannerAdLoadFailed.Invoke(answer.error);
                return;
            }
            self->adId = answer.adId;
            // A new advert needs its own impression, even if the strip is already on screen.
            self->impressionSent = false;
            self->Draw();
            self->OnBannerAdLoaded.Invoke();
        }));
    if (!started) {
        loading = false;
        OnBannerAdLoadFailed.Invoke("the ad SDK is not initialised");
    }
}

void BannerView::Draw() {
    if (adId.empty())
        return;
    Engine::SceneObject* s = strip.Get();
    if (!s) {
        Engine::SceneManager* scenes = Engine::SceneManager::Current();
        if (!scenes)
            return;
        Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scenes->GetActiveScene(), kCanvasName);
        // One below the full-screen overlay, which therefore covers the banner.
        canvas->sortingOrder = AdOverlay::kSortingOrder - 1;
        canvas->ignoreReserved = true;
        s = canvas->sceneObject();
        Engine::DontDestroyOnLoad(s);
        Engine::Button* banner = Engine::UiFactory::CreateButton(s, "Banner", "Tovaro test banner",
                                                                 Engine::Color{0.98f, 0.80f, 0.20f, 1});
        banner->sceneObject()->GetComponent<Engine::RectTransform>()->Row(0, 0, kHeight);
        std::weak_ptr<BannerView> weak = weak_from_this();
        // A weak handle avoids a cycle between banner and button, and adId is read at click time,
        // so a reloaded advert reports its own id.
        banner->onClick.Add([weak] {
            if (auto self = weak.lock())
                MobileAds::Run(AdNetworkConnection::Report("click", self->adId, nullptr));
        });
        strip = Engine::Ref<Engine::SceneObject>(s);
    }
    s->SetActive(visible);
    Reserve(visible);
    // An advert loaded while hidden sends its impression at the first Show; hiding and showing it
    // again sends no second one.
    if (visible && !impressionSent && !adId.empty()) {
        impressionSent = true;
        MobileAds::Run(AdNetworkConnection::Report("impression", adId, nullptr));
    }
}

void BannerView::Show() {
    visible = true;
    Draw();
}

void BannerView::Reserve(bool shown) {
    // The game's canvases lay out above a shown strip, so the banner never lies on a button or a text.
    Engine::SceneObject* s = strip.Get();
    Engine::Canvas* canvas = s ? s->GetComponent<Engine::Canvas>() : nullptr;
    Engine::Canvas::reservedBottom = shown && canvas ? kHeight * canvas->ScaleFactor() : 0;
}

void BannerView::Hide() {
    visible = false;
    Reserve(false);
    if (Engine::SceneObject* s = strip.Get())
        s->SetActive(false);
}

void BannerView::Destroy() {
    visible = false;
    Reserve(false);
    adId.clear();
    if (Engine::SceneObject* s = strip.Get())
        Engine::Destroy(s);
    strip = {};
}

} // namespace Sdk::Ads
