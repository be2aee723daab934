/*
 * Fills one canvas with a banner, a rewarded video and the text that reports on them. Compose lays
 * out the labels and the button, then puts a holder component on the canvas object; the holder
 * keeps both adverts and references to the two labels. The adverts' callbacks and the button reach
 * the holder through a checked reference, so they do nothing once it is gone. Both adverts start
 * loading while the scene is composed, and the video is shown only on a button press.
 */
#include "app/scenes/AdsShowcase.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "src/core/BuildSettings.h"
#include "src/wallet/ZarleData.h"

#include <memory>

namespace Tovaro::App {

namespace {

// Holds the adverts for as long as the scene lives.
class AdsShowcaseHolder : public Engine::Component {
public:
    std::shared_ptr<Sdk::Ads::BannerView> banner;
    std::shared_ptr<Sdk::Ads::FullScreenAd> rewarded;
    Engine::Ref<Engine::Text> events;
    Engine::Ref<Engine::Text> bannerState;

    // Appends and never clears, so the label keeps the whole sequence in order: "video loaded"
    // followed by "reward" reads "video loaded, reward". The separator is left out while the label
    // is still empty.
    void Note(const std::string& event) {
        if (Engine::Text* t = events.Get())
            t->text += (t->text.empty() ? "" : ", ") + event;
    }
};

void Compose(Engine::Scene& scene) {
    const auto& settings = BuildSettings::Instance();
    Sdk::Ads::MobileAds::Initialize(settings.storeHost, Data::ZarleData::ProvisionalDeviceID(), nullptr);
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scene, "Canvas");
    Engine::SceneObject* root = canvas->sceneObject();
    Engine::UiFactory::CreatePanel(root, "Background", Engine::Color{0.55f, 0.80f, 0.97f, 1});
    Engine::Text* title = Engine::UiFactory::CreateText(root, "Title", "Tovaro adverts", 48);
    title->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -60}, {600, 80});
    Engine::Text* events = Engine::UiFactory::CreateText(root, "Events", "", 30);
    events->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 160}, {600, 200});
    Engine::Text* bannerState = Engine::UiFactory::CreateText(root, "BannerState", "", 30);
    bannerState->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 300},
                                                                             {600, 60});
    Engine::Button* show = Engine::UiFactory::CreateButton(root, "ShowRewarded", "Watch a video",
                                                           Engine::Color{0.20f, 0.62f, 0.45f, 1});
    show->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -60}, {420, 96});

    auto* holder = root->AddComponent<AdsShowcaseHolder>();
    holder->events = Engine::Ref<Engine::Text>(events);
    holder->bannerState = Engine::Ref<Engine::Text>(bannerState);
    // The holder owns the adverts and the adverts own these callbacks. Capturing a checked
    // reference instead of a shared pointer keeps that from becoming an ownership cycle.
    Engine::Ref<AdsShowcaseHolder> self(holder);
    holder->banner = Sdk::Ads::BannerView::Create(settings.admobBannerId);
    // Attached before LoadAd, so a banner that loads during the call is still reported.
    holder->banner->OnBannerAdLoaded.Add([self] {
        if (auto* h = self.Get())
            if (Engine::Text* t = h->bannerState.Get())
                t->text = "banner loaded";
    });
    holder->banner->LoadAd();
    holder->banner->Show();
    holder->rewarded = Sdk::Ads::FullScreenAd::Create(Sdk::Ads::AdFormat::Rewarded, settings.admobRewardedId);
    auto& video = *holder->rewarded;
    video.OnAdLoaded.Add([self] {
        if (auto* h = self.Get())
            h->Note("video loaded");
    });
    video.OnAdFailedToLoad.Add([self](std::string e) {
        if (auto* h = self.Get())
            h->Note("video failed: " + e);
    });
    video.OnUserEarnedReward.Add([self] {
        if (auto* h = self.Get())
            h->Note("reward");
    });
    video.OnAdClosed.Add([self] {
        if (auto* h = self.Get())
            h->Note("closed");
    });
    // Comes after all four handlers are attached, so a success or failure raised during the call
    // still reaches the label.
    video.LoadAd();
    // The rewarded advert is already set when this handler is attached and is not replaced here,
    // so only the holder needs checking.
    show->onClick.Add([self] {
        if (auto* h = self.Get())
            h->rewarded->Show();
    });
}

} // namespace

void AdsShowcase::Register(Engine::SceneManager& scenes) {
    scenes.AddScene(sceneName, &Compose);
}

} // namespace Tovaro::App
