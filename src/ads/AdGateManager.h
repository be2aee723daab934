// The AdGate wall's one manager: it loads the wall into a web view of its own, shows and closes it, reloads
// its first page when the back key (Escape) is released, and asks AdGate for the latest conversions.
// The game credits nothing from here: AdGate's signed postback to the maker's server does.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ads/AdGateResponses.h"

#include <functional>
#include <string>
#include <vector>

namespace Sdk::WebView {
class WebViewObject;
}

namespace Tovaro::Ads {

class AdGateManager : public Engine::Component {
public:
    static constexpr const char* kTemplate = "AdGameOfferView";
    // The wall covers the game's panels and popups, under an advert.
    static constexpr int kSortingOrder = 60;

    // The component, made on demand on an object of its own that survives scene loads.
    static AdGateManager* Instance();
    static void LoadConfig();

    static void LoadOfferWall(const std::string& wallCode, const std::string& userId,
                              const std::vector<std::string>& subIds,
                              std::function<void()> onOfferWallLoadedSuccess,
                              std::function<void(int)> onOfferWallLoadingFailed);
    static void ShowOfferWall(std::function<void()> onOfferWallShown,
                              std::function<void()> onOfferWallClosed);
    static void CloseOfferWall();
    static void ReloadOfferWall();
    static void
    GetConversionDetails(const std::string& wallCode, const std::string& userId,
                         const std::vector<std::string>& subIds,
                         std::function<void(const AdGateConversionResponse&)> onConversionDetailsAvailable,
                         std::function<void(const std::string&, int)> onConversionDetailsFailedToLoad);
    static void DebugMessage(const std::string& message, bool isError = false);
    // An id as the module's log lines show it: its first four characters, so no line names a player.
    static std::string Masked(const std::string& id);

    // The view of the current wall, or nullptr.
    static Sdk::WebView::WebViewObject* CurrentWebView();

    void Update() override;
    void OnDestroy() override;
};

} // namespace Tovaro::Ads
