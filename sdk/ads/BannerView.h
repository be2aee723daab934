// The ad SDK's banner: a strip of the full screen width anchored to the bottom, drawn by our code; while it
// is shown the game's canvases lay out above it (Engine::Canvas::reservedBottom), so it hides nothing of
// theirs. Loaded from the network stand-in, shown and hidden.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Sdk::Ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static constexpr float kHeight = 100;
    static constexpr const char* kCanvasName = "AdBanner";
    static std::shared_ptr<BannerView> Create(std::string unitId);
    ~BannerView();

    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    bool IsLoaded() const { return !adId.empty(); }

    Engine::Event<> OnBannerAdLoaded;
    Engine::Event<std::string> OnBannerAdLoadFailed;
    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<> OnAdFullScreenContentClosed;

private:
    explicit BannerView(std::string unitId) : unitId(std::move(unitId)) {}
    void Draw();
    void Reserve(bool shown);

    std::string unitId;
    std::string adId;
    bool loading = false;
    bool visible = false;
    bool impressionSent = false;
    Engine::Ref<Engine::SceneObject> strip;
};

} // namespace Sdk::Ads
