// The web view stand-in: a full-screen view over the game that shows pages through the engine's web panel,
// with the platform web view's operations (load, reload, show, hide, destroy) and notifications (page
// finished, page error, message received).
//
// Where a link goes: a navigation to the message scheme ("tovaro://closeadgate") is a message to the game;
// other http(s) links stay in the view, unless links are set to open in the browser, when only those on
// the current page's host stay and the rest go to the system browser through the Device interface.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Scene;
class SceneObject;
class WebPanel;
} // namespace Engine

namespace Sdk::WebView {

struct WebViewMessage {
    std::string rawMessage; // the whole address
    std::string scheme;
    std::string path; // "closeadgate" of "tovaro://closeadgate?x=1"
    std::map<std::string, std::string> args;
};

enum class WebViewTransitionEdge { None, Top, Left, Bottom, Right };
enum class WebViewLogLevel { Critical, Verbose };

// What the view does with one navigation.
enum class WebViewRoute { Stay, Browser, Message, Refused };

class WebViewObject : public Engine::Component {
public:
    static constexpr const char* kMessageScheme = "tovaro";

    Engine::Event<int, const std::string&> OnPageFinished;      // status 200, the address
    Engine::Event<int, const std::string&> OnPageErrorReceived; // the code, the failure in words
    Engine::Event<const WebViewMessage&> OnMessageReceived;

    // A hidden view on a canvas of its own at the root of the active scene, filling the screen above a
    // banner's strip and drawn over the game's canvases of a lower sorting order; nullptr without a scene.
    static WebViewObject* Create(const std::string& name, int sortingOrder);

    void Load(const std::string& url);
    void Reload();
    // Shows the view; with fade it fades in over duration (unscaled seconds), otherwise at once.
    void Show(bool fade, WebViewTransitionEdge edge, float duration, std::function<void()> completion = {});
    void Hide();
    bool IsShown() const { return shown; }
    // Destroys the view's object (at the end of the frame); nothing is delivered afterwards.
    void Destroy();

    void SetOpenLinksInExternalBrowser(bool value) { openLinksInExternalBrowser = value; }
    bool OpenLinksInExternalBrowser() const { return openLinksInExternalBrowser; }
    // With the back button enabled, Escape goes back one page in the view; disabled, the view ignores it.
    void SetBackButtonEnabled(bool value) { backButtonEnabled = value; }
    static void SetWebContentsDebuggingEnabled(bool value);
    static bool WebContentsDebuggingEnabled();
    static void SetLogLevel(WebViewLogLevel level);

    static WebViewRoute RouteFor(const std::string& pageUrl, const std::string& target, bool external);
    static WebViewMessage ReadMessage(const std::string& url);

    Engine::WebPanel* Panel() const { return panel; }
    void Awake() override;

private:
    bool Navigate(const std::string& target);
    void OnBackKey();
    Engine::Routine Fade(float duration, std::function<void()> completion);

    Engine::WebPanel* panel = nullptr;
    Engine::CanvasGroup* group = nullptr;
    bool shown = false;
    bool openLinksInExternalBrowser = false;
    bool backButtonEnabled = true;
    std::vector<std::string> history;
};

} // namespace Sdk::WebView
