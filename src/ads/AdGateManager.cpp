/*
 * Keeps at most one offer wall and carries it from load to close, with its data in one
 * process-wide State instead of in the component. Loading stores the view and the ids it was made
 * from, showing stores the closing callback, and reloading and closing act on the stored view and
 * do nothing without one. A conversion query needs no wall, only the manager component to run its
 * routine on. Load, show, reload and query apply the configuration first if no earlier call has.
 */
#include "src/ads/AdGateManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/WebPanel.h"
#include "sdk/webview/WebViewObject.h"
#include "src/ads/AdGateConfig.h"
#include "src/ads/AdGateHttpClient.h"
#include "src/ads/OfferWallRequest.h"
#include "src/net/ImageDecoder.h"
#include "src/ui/ObjectTemplates.h"

namespace Tovaro::Ads {

using Sdk::WebView::WebViewObject;

namespace {

struct State {
    Engine::Ref<AdGateManager> instance;
    Engine::Ref<WebViewObject> webView;
    std::function<void()> onOfferWallClosed;
    std::string wallCodeCache, userIdCache;
    std::vector<std::string> subIdsCache;
    bool initialized = false;
};

// The state is built on the first call, so its use does not depend on the order in which source
// files initialise their statics.
State& S() {
    static State state;
    return state;
}

void EnsureInitialized() {
    if (!S().initialized)
        AdGateManager::LoadConfig();
}

// The desktop's view, unless the scenes registered a template of their own under the name.
void EnsureTemplate() {
    if (UI::ObjectTemplates::Has(AdGateManager::kTemplate))
        return;
    // A null view becomes a null object here, which LoadOfferWall then reports to its caller as
    // kNoWallAddress.
    UI::ObjectTemplates::Register(AdGateManager::kTemplate, [](Engine::SceneObject*) -> Engine::SceneObject* {
        WebViewObject* view = WebViewObject::Create(AdGateManager::kTemplate, AdGateManager::kSortingOrder);
        return view ? view->sceneObject() : nullptr;
    });
}

} // namespace

AdGateManager* AdGateManager::Instance() {
    if (AdGateManager* existing = S().instance.Get())
        return existing;
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (!scenes) {
        Engine::Log::Error("AdGateManager: no scene to hold the manager");
        return nullptr;
    }
    Engine::SceneObject* object = scenes->GetActiveScene().CreateObject("AdGateManager");
    Engine::DontDestroyOnLoad(object);
    auto* manager = object->AddComponent<AdGateManager>();
    S().instance = Engine::Ref<AdGateManager>(manager);
    LoadConfig();
    return manager;
}

// May run more than once: Instance applies it again when it makes the component, and a picture
// decoder already in place is kept.
void AdGateManager::LoadConfig() {
    const AdGateConfig& config = AdGateConfig::current();
    S().initialized = true;
    WebViewObject::SetWebContentsDebuggingEnabled(config.debugMode);
    // The wall's pictures go through the game's one image decoder.
    if (!Engine::WebPanel::imageDecoder)
        Engine::WebPanel::imageDecoder = [](const std::string& bytes,
                                            const std::string& name) -> std::shared_ptr<Engine::Sprite> {
            // Looked up for every picture rather than captured once, so a decoder set after
            // LoadConfig is still used. A missing decoder or a failed decode gives null.
            const auto& decoder = Networking::GetImageDecoder();
            if (!decoder)
                return nullptr;
            auto image = decoder(bytes);
            if (!image)
                return nullptr;
            auto sprite = Networking::MakeSprite(name, std::move(*image));
            return sprite ? *sprite : nullptr;
        };
}

void AdGateManager::DebugMessage(const std::string& message, bool isError) {
    if (!AdGateConfig::current().debugMode)
        return;
    if (isError)
        Engine::Log::Error(message);
    else
        Engine::Log::Info(message);
}

// Ids of four characters or fewer are starred out completely, because their first four would be
// the whole id: "abc" gives "***" and "abcdef" gives "abcd...".
std::string AdGateManager::Masked(const std::string& id) {
    return id.size() <= 4 ? std::string(id.size(), '*') : id.substr(0, 4) + "...";
}

WebViewObject* AdGateManager::CurrentWebView() {
    return S().webView.Get();
}

void AdGateManager::LoadOfferWall(const std::string& wallCode, const std::string& userId,
                                  const std::vector<std::string>& subIds, std::function<void()> onSuccess,
                                  std::function<void(int)> onFailed) {
    EnsureInitialized();
    // The component reads the back key for the wall.
    Instance();
    State& s = S();
    // ReloadOfferWall rebuilds the address from these copies, so they must change together with
    // the view.
    s.wallCodeCache = wallCode;
    s.userIdCache = userId;
    s.subIdsCache = subIds;
    // Only the newest view is kept; an earlier one, shown or not, would otherwise stay over the game.
    if (WebViewObject* earlier = s.webView.Get())
        earlier->Destroy();
    s.webView = {};
    EnsureTemplate();
    Engine::SceneObject* made = UI::ObjectTemplates::Instantiate(kTemplate);
    WebViewObject* view = made ? made->GetComponent<WebViewObject>() : nullptr;
    if (!view) {
        DebugMessage("Failed to load offerwall with code " + std::to_string(OfferWallRequest::kNoWallAddress),
                     true);
        if (onFailed)
            onFailed(OfferWallRequest::kNoWallAddress);
        return;
    }
    s.webView = Engine::Ref<WebViewObject>(view);
    // The callbacks are moved only after the failure branch above, which still needs onFailed.
    OfferWallRequest::LoadOfferWall(*view, wallCode, userId, std::move(onSuccess), std::move(onFailed),
                                    subIds);
}

void AdGateManager::ShowOfferWall(std::function<void()> onOfferWallShown,
                                  std::function<void()> onOfferWallClosed) {
    EnsureInitialized();
    // Stored before the view is tested, so it replaces the previous callback even when there is no
    // wall to show; in that case onOfferWallShown is not called.
    S().onOfferWallClosed = std::move(onOfferWallClosed);
    WebViewObject* view = S().webView.Get();
    if (!view)
        return;
    DebugMessage("Showing currently loaded offerwall");
    OfferWallRequest::ShowOfferWall(*view, [onOfferWallShown](bool) {
        if (onOfferWallShown)
            onOfferWallShown();
    });
}

void AdGateManager::CloseOfferWall() {
    State& s = S();
    WebViewObject* view = s.webView.Get();
    if (!view)
        return;
    view->Destroy();
    // The view is cleared before the callback runs, so a callback that loads a new wall keeps it;
    // clearing afterwards would drop the new view.
    s.webView = {};
    // A copy is called, so the callback may hand ShowOfferWall a new closing function without
    // replacing the one being executed.
    if (auto closed = s.onOfferWallClosed)
        closed();
}

void AdGateManager::ReloadOfferWall() {
    EnsureInitialized();
    State& s = S();
    WebViewObject* view = s.webView.Get();
    if (!view)
        return;
    auto url =
        AdGateConfig::current().GetOfferWallUrlWithParams(s.wallCodeCache, s.userIdCache, s.subIdsCache);
    if (!url) {
        DebugMessage(url.ErrorText(), true);
        return;
    }
    view->Load(*url);
}

void AdGateManager::GetConversionDetails(
    const std::string& wallCode, const std::string& userId, const std::vector<std::string>& subIds,
    std::function<void(const AdGateConversionResponse&)> onConversionDetailsAvailable,
    std::function<void(const std::string&, int)> onConversionDetailsFailedToLoad) {
    EnsureInitialized();
    AdGateConfig& config = AdGateConfig::current();
    auto url = config.GetConversionListUrlWithParams(wallCode, userId, subIds);
    // Code 0 marks a failure found before any query is started, here and when there is no host
    // below.
    if (!url) {
        if (onConversionDetailsFailedToLoad)
            onConversionDetailsFailedToLoad(url.ErrorText(), 0);
        return;
    }
    // Tested here as well as in DebugMessage, so the id list is not built when nothing would be
    // logged.
    if (config.debugMode && !subIds.empty()) {
        std::string ids;
        for (const auto& id : subIds)
            ids += id + ",";
        DebugMessage("Getting conversion details for wallCode: " + wallCode + " + userId: " + Masked(userId) +
                     " and subIds: " + ids);
    }
    AdGateManager* host = Instance();
    if (!host) {
        if (onConversionDetailsFailedToLoad)
            onConversionDetailsFailedToLoad("no scene to run the query on", 0);
        return;
    }
    // The qualified name picks the free function; unqualified, it would find this member instead.
    host->StartRoutine(Tovaro::Ads::GetConversionDetails(*url, std::move(onConversionDetailsAvailable),
                                                         std::move(onConversionDetailsFailedToLoad)));
}

void AdGateManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::Escape) && S().webView.Get())
        ReloadOfferWall();
}

void AdGateManager::OnDestroy() {
    // Another instance being destroyed must not clear the reference to the current one. Once it is
    // cleared, the next Instance call makes a new component.
    if (S().instance.Get() == this)
        S().instance = {};
}

} // namespace Tovaro::Ads
