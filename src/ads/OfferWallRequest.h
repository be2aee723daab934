// Loads the AdGate wall into a web view and wires the view's notifications to the loader's callbacks: a
// finished page is a loaded wall, a page error its code, the page's "closeadgate" message a close.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Sdk::WebView {
class WebViewObject;
}

namespace Tovaro::Ads {

class OfferWallRequest {
public:
    // The failure code of a load that could not start: no wall code (or no address could be built).
    static constexpr int kNoWallAddress = -20;

    static void LoadOfferWall(Sdk::WebView::WebViewObject& webView, const std::string& wallCode,
                              const std::string& userId, std::function<void()> onSuccess,
                              std::function<void(int)> onFailure, const std::vector<std::string>& subIds);
    static void ShowOfferWall(Sdk::WebView::WebViewObject& webView,
                              std::function<void(bool)> onOfferWallShown);
};

} // namespace Tovaro::Ads
