/*
 * Turns a wall code, user id and sub ids into an address, opens it in the given web view and
 * passes the view's events on as callbacks. LoadOfferWall attaches its handlers first and calls
 * Load last, so no event of the new page can come before them. The page itself asks for the close
 * through a message, which goes to AdGateManager and not to the caller's callbacks.
 */
#include "src/ads/OfferWallRequest.h"

#include "sdk/webview/WebViewObject.h"
#include "src/ads/AdGateConfig.h"
#include "src/ads/AdGateManager.h"

#include <memory>

namespace Tovaro::Ads {

using Sdk::WebView::WebViewObject;

namespace {

// Builds text for the debug message only: "a" and "b" give "a,b," with the comma kept at the end.
std::string Joined(const std::vector<std::string>& subIds) {
    std::string out;
    for (const auto& id : subIds)
        out += id + ",";
    return out;
}

} // namespace

// Handlers are added and none removed, so a view passed twice would also run the callbacks of its
// earlier load.
void OfferWallRequest::LoadOfferWall(WebViewObject& webView, const std::string& wallCode,
                                     const std::string& userId, std::function<void()> onSuccess,
                                     std::function<void(int)> onFailure,
                                     const std::vector<std::string>& subIds) {
    AdGateConfig& config = AdGateConfig::current();
    if (config.debugMode && !subIds.empty())
        AdGateManager::DebugMessage("Loading offerwall for wallcode: " + wallCode + " + userId: " +
                                    AdGateManager::Masked(userId) + " and subIds: " + Joined(subIds));
    auto url = config.GetOfferWallUrlWithParams(wallCode, userId, subIds);
    // The failure is reported before any handler is attached, so the view is left untouched and
    // onFailure runs inside this call.
    if (!url) {
        AdGateManager::DebugMessage(url.ErrorText(), true);
        if (onFailure)
            onFailure(kNoWallAddress);
        return;
    }
    Engine::Ref<WebViewObject> view(&webView);
    webView.OnPageFinished.Add([view, onSuccess](int, const std::string&) {
        AdGateManager::DebugMessage("Finished Loading offerwall");
        if (onSuccess)
            onSuccess();
        // Looked up after onSuccess, which may have led to the view being destroyed. The link
        // setting is applied only now, once the wall's own page has finished.
        if (WebViewObject* v = view.Get()) {
            v->SetOpenLinksInExternalBrowser(true);
            v->SetBackButtonEnabled(false);
        }
    });
    webView.OnPageErrorReceived.Add([onFailure](int code, const std::string&) {
        AdGateManager::DebugMessage("Failed to load offerwall with code " + std::to_string(code), true);
        if (onFailure)
            onFailure(code);
    });
    webView.OnMessageReceived.Add([](const Sdk::WebView::WebViewMessage& message) {
        // Other messages from the page are ignored; the path must match exactly.
        if (message.path != "closeadgate")
            return;
        AdGateManager::DebugMessage("Closed offerwall");
        AdGateManager::CloseOfferWall();
    });
    if (config.debugMode)
        WebViewObject::SetLogLevel(Sdk::WebView::WebViewLogLevel::Verbose);
    webView.Load(*url);
}

// The callback receives true once the view reports itself shown; there is no call with false here.
void OfferWallRequest::ShowOfferWall(WebViewObject& webView, std::function<void(bool)> onOfferWallShown) {
    webView.Show(false, Sdk::WebView::WebViewTransitionEdge::None, 0.4f, [onOfferWallShown] {
        if (onOfferWallShown)
            onOfferWallShown(true);
    });
}

} // namespace Tovaro::Ads
