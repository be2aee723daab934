/*
 * Puts a web page over the game and decides what becomes of each navigation in it. Create builds
 * the canvas with its View child, and Awake ties the engine's web panel to this object: the
 * panel's filter asks Navigate about a target, and its finished, error and back-key events update
 * the history or go on to the public events. Show and Hide work through the canvas group's alpha
 * and raycast blocking and leave the panel's page alone. The log level and the debugging flag are
 * shared by all views.
 */
#include "sdk/webview/WebViewObject.h"

#include "common/PercentEncoding.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/WebPanel.h"
#include "engine/web/WebUrl.h"

#include <algorithm>

namespace Sdk::WebView {

namespace {

bool debugging = false;
WebViewLogLevel logLevel = WebViewLogLevel::Critical;

const Engine::Color kBackground{0.97f, 0.97f, 0.99f, 1};

// Gives the text before the first colon in lower case, so "HTTPS:" and "https:" compare equal, or
// an empty string without a colon. The lambda takes unsigned char because tolower is undefined for
// negative values.
std::string SchemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Host and port, never the path or the query: those carry the player's ids.
std::string Where(const std::string& url) {
    Engine::UrlParts parts;
    std::string error;
    return Engine::ParseUrl(url, parts, error) ? parts.scheme + "://" + parts.host + ":" + parts.port
                                               : "(an unreadable address)";
}

void Verbose(const std::string& line) {
    if (logLevel == WebViewLogLevel::Verbose)
        Engine::Log::Info("WebView: " + line);
}

} // namespace

void WebViewObject::SetWebContentsDebuggingEnabled(bool value) {
    debugging = value;
}

bool WebViewObject::WebContentsDebuggingEnabled() {
    return debugging;
}

void WebViewObject::SetLogLevel(WebViewLogLevel level) {
    logLevel = level;
}

WebViewObject* WebViewObject::Create(const std::string& name, int sortingOrder) {
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (!scenes)
        return nullptr;
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scenes->GetActiveScene(), name);
    // Above a banner's strip, like the game's own canvases, so no line of a page lies under the banner.
    canvas->sortingOrder = sortingOrder;
    Engine::SceneObject* root = canvas->sceneObject();
    // As a raycast target the background catches touches that miss the page while the group blocks
    // raycasts.
    Engine::UiFactory::CreatePanel(root, "Background", kBackground, 0)->raycastTarget = true;
    // Made before the component is added, so that Awake finds this View with its inset and does
    // not make a plain one.
    Engine::UiFactory::CreateRect(root, "View")->GetComponent<Engine::RectTransform>()->Stretch(0, 0, 0, 24);
    return root->AddComponent<WebViewObject>();
}

// Works on an object built by Create and on a bare one: a missing canvas group, View child or web
// panel is added. It must run before loading, showing or hiding, which use panel and group
// unchecked.
void WebViewObject::Awake() {
    group = sceneObject()->GetComponent<Engine::CanvasGroup>();
    if (!group)
        group = sceneObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    Engine::SceneObject* view = sceneObject()->Find("View");
    if (!view)
        view = Engine::UiFactory::CreateRect(sceneObject(), "View");
    panel = view->GetComponent<Engine::WebPanel>();
    if (!panel)
        panel = view->AddComponent<Engine::WebPanel>();
    // The callbacks hold a Ref and test it each time, so they do nothing once the view is gone;
    // the filter then refuses the navigation.
    Engine::Ref<WebViewObject> self(this);
    panel->navigationFilter = [self](const std::string& target) {
        WebViewObject* view = self.Get();
        return view && view->Navigate(target);
    };
    panel->onPageFinished.Add([self](const std::string& url) {
        WebViewObject* view = self.Get();
        if (!view)
            return;
        // The same address twice in a row is kept once, so a reload, or the page loaded again by a
        // step back, adds no entry.
        if (view->history.empty() || view->history.back() != url)
            view->history.push_back(url);
        Verbose("page finished on " + Where(url) +
                (debugging ? " (\"" + view->panel->Page().title + "\")" : std::string()));
        view->OnPageFinished.Invoke(200, url);
    });
    panel->onPageError.Add([self](int code) {
        WebViewObject* view = self.Get();
        if (!view)
            return;
        Verbose("page error " + std::to_string(code) + " on " + Where(view->panel->Url()));
        view->OnPageErrorReceived.Invoke(code, view->panel->LastError());
    });
    panel->onBackKey.Add([self] {
        if (WebViewObject* view = self.Get())
            view->OnBackKey();
    });
}

// The scheme is tested first, so a message is recognised whatever external says. With external
// set, a target that differs from the page only in its path stays, while a change from https to
// http, or to another port, goes to the browser. If the page's own address cannot be parsed, a
// readable web target goes to the browser too.
WebViewRoute WebViewObject::RouteFor(const std::string& pageUrl, const std::string& target, bool external) {
    const std::string scheme = SchemeOf(target);
    if (scheme == kMessageScheme)
        return WebViewRoute::Message;
    if (scheme != "http" && scheme != "https")
        return WebViewRoute::Refused;
    if (!external)
        return WebViewRoute::Stay;
    Engine::UrlParts page, next;
    std::string error;
    if (!Engine::ParseUrl(target, next, error))
        return WebViewRoute::Refused;
    const bool samePlace = Engine::ParseUrl(pageUrl, page, error) && page.host == next.host &&
                           page.port == next.port && page.scheme == next.scheme;
    return samePlace ? WebViewRoute::Stay : WebViewRoute::Browser;
}

// Splits the address by hand into path and arguments. After the scheme, "//closeadgate/?x=1&y=a+b"
// gives the path "closeadgate" and the arguments x = "1" and y = "a b".
WebViewMessage WebViewObject::ReadMessage(const std::string& url) {
    WebViewMessage message;
    message.rawMessage = url;
    message.scheme = SchemeOf(url);
    // The added 1 skips the colon. The min keeps the start inside the text, since substr throws
    // when it begins past the end, as it would for an empty address.
    std::string rest = url.substr(std::min(url.size(), message.scheme.size() + 1));
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    const size_t query = rest.find('?');
    message.path = rest.substr(0, query);
    while (!message.path.empty() && message.path.back() == '/')
        message.path.pop_back();
    if (query == std::string::npos)
        return message;
    std::string args = rest.substr(query + 1);
    size_t at = 0;
    // The last pair has no "&" after it, so end becomes the size and at goes one past it, which
    // ends the loop. For "x=1&y=2" at takes the values 0, 4 and 8.
    while (at <= args.size()) {
        const size_t end = std::min(args.find('&', at), args.size());
        const std::string pair = args.substr(at, end - at);
        const size_t eq = pair.find('=');
        auto key = Common::PercentEncoding::Decode(pair.substr(0, eq), Common::PercentEncoding::Plus::Space);
        auto value = Common::PercentEncoding::Decode(eq == std::string::npos ? "" : pair.substr(eq + 1),
                                                     Common::PercentEncoding::Plus::Space);
        // A pair that does not decode or has an empty key is dropped without losing the others.
        // When a key is repeated, the later value replaces the earlier one.
        if (key && value && !key->empty())
            message.args[*key] = *value;
        at = end + 1;
    }
    return message;
}

// Returns whether the panel should follow the target itself; the other routes are handled here and
// answer false.
bool WebViewObject::Navigate(const std::string& target) {
    switch (RouteFor(panel->Url(), target, openLinksInExternalBrowser)) {
    case WebViewRoute::Stay:
        return true;
    case WebViewRoute::Browser:
        Verbose("opening " + Where(target) + " in the browser");
        Engine::Device::Current().OpenURL(target);
        return false;
    case WebViewRoute::Message:
        OnMessageReceived.Invoke(ReadMessage(target));
        return false;
    case WebViewRoute::Refused:
        Engine::Log::Warning("WebView: a link of scheme \"" + SchemeOf(target) + "\" is not followed");
        return false;
    }
    return false;
}

void WebViewObject::OnBackKey() {
    // The last entry is the page that finished last, so a step back needs two: from A, B the B is
    // removed and A is loaded.
    if (!backButtonEnabled || !shown || history.size() < 2)
        return;
    history.pop_back();
    panel->LoadURL(history.back());
}

void WebViewObject::Load(const std::string& url) {
    // Starts a new history, so the back key cannot return to pages from before this load.
    history.clear();
    Verbose("loading " + Where(url));
    panel->LoadURL(url);
}

void WebViewObject::Reload() {
    panel->Reload();
}

// Touches are taken from the first moment, even while the view is still fading in. Without a fade
// the completion runs before Show returns; with one it runs at the fade's end.
void WebViewObject::Show(bool fade, WebViewTransitionEdge, float duration, std::function<void()> completion) {
    shown = true;
    group->blocksRaycasts = true;
    // The desktop view has no edge to slide from; it appears in place.
    if (fade && duration > 0) {
        StartRoutine(Fade(duration, std::move(completion)));
        return;
    }
    group->alpha = 1;
    if (completion)
        completion();
}

Engine::Routine WebViewObject::Fade(float duration, std::function<void()> completion) {
    // Unscaled time keeps the fade moving while game time is stopped. The loop leaves alpha below
    // 1, so the line after it sets the end value: with a duration of 0.25 and frames of 0.1, alpha
    // goes 0, 0.4, 0.8 and then 1.
    for (float t = 0; t < duration; t += Engine::Time::unscaledDeltaTime()) {
        group->alpha = std::min(1.0f, t / duration);
        co_await Engine::NextFrame();
    }
    group->alpha = 1;
    if (completion)
        completion();
}

void WebViewObject::Hide() {
    shown = false;
    group->alpha = 0;
    group->blocksRaycasts = false;
}

void WebViewObject::Destroy() {
    // The listeners go first because the object itself lasts until the end of the frame, and the
    // panel could still report a page before then.
    OnPageFinished.Clear();
    OnPageErrorReceived.Clear();
    OnMessageReceived.Clear();
    Engine::Destroy(sceneObject());
}

} // namespace Sdk::WebView
