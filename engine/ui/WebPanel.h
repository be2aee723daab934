// A panel that shows a web page: fetched with the engine's web request under a size cap, read as the
// script-free subset of engine/web/HtmlSubset.h and laid out top to bottom in a scroll view.
//
// Links and form buttons load their target in the panel unless navigationFilter takes it. The rows are
// named by kind and order ("Page/Viewport/Content/Link2"), so a script can click them.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/web/HtmlSubset.h"
#include "engine/web/WebFailure.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class SceneObject;
class ScrollRect;
class Sprite;

class WebPanel : public Component {
public:
    // The page error codes beside HTTP statuses (which are passed as they are, 400 and above).
    static constexpr int kErrorUnknown = -1;
    static constexpr int kErrorConnect = -6;
    static constexpr int kErrorTimeout = -8;
    static constexpr int kErrorNotAllowed = -10;
    static constexpr int kErrorUnsupported = -12; // a reply that is no text page
    static constexpr int kErrorTooLarge = -13;

    std::size_t maxPageBytes = 512 * 1024;
    std::size_t maxImageBytes = 1024 * 1024;
    std::chrono::milliseconds timeLimit{15000};
    // The width the rows are laid out for, in canvas units (the panel's own width on a phone canvas).
    float contentWidth = 640;
    int fontSize = 26;

    Event<const std::string&> onPageFinished; // the page's address
    Event<int> onPageError;                   // the code; LastError() in words
    Event<> onBackKey;                        // Escape released while the panel is shown

    // Asked before a link or a form button loads its target: false keeps the panel where it is (the
    // caller did something else with the address). Unset, every target loads in the panel.
    std::function<bool(const std::string& url)> navigationFilter;
    // Turns fetched image bytes into a sprite; without one an image shows its alt text only.
    static std::function<std::shared_ptr<Sprite>(const std::string& bytes, const std::string& name)>
        imageDecoder;

    void LoadURL(const std::string& url);
    // The last page loaded by address again, from the server.
    void Reload();
    // What a click on the block's row does: a link or a form button follows its target.
    void Activate(std::size_t blockIndex);

    const std::string& Url() const { return url; }
    const HtmlPage& Page() const { return page; }
    bool IsLoading() const { return loading; }
    const std::string& LastError() const { return lastError; }
    static int ErrorCode(WebFailure failure, long status);

    void Awake() override;
    void Update() override;

private:
    void Start(std::string target, bool post);
    Routine Fetch(std::string target, bool post);
    Routine FetchImage(std::string source, Ref<SceneObject> row);
    void Build();
    void ClearRows();

    ScrollRect* scroll = nullptr;
    std::string url;
    std::string lastGetUrl;
    HtmlPage page;
    bool loading = false;
    std::string lastError;
    RoutineHandle fetch;
    unsigned generation = 0;
};

} // namespace Engine
