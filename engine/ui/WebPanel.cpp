/*
 * Loads a page in a routine, parses it into blocks and builds one scroll view row for each block.
 * LoadURL, Reload and Activate all go through Start, which replaces a running fetch and raises the
 * generation counter. Fetch then either reports an error code or stores the page, rebuilds the
 * rows and reports success. Images arrive later in routines of their own, which compare the
 * generation to avoid filling rows of an older page. Clicks come back as block indexes into the
 * stored page.
 */
#include "engine/ui/WebPanel.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Static, so one decoder serves every panel.
std::function<std::shared_ptr<Sprite>(const std::string&, const std::string&)> WebPanel::imageDecoder;

namespace {

constexpr float kImageHeight = 180;
constexpr float kLinkHeight = 60;
constexpr float kButtonHeight = 72;
const Color kLinkColor{0.88f, 0.92f, 1.0f, 1};
const Color kLinkText{0.10f, 0.30f, 0.75f, 1};
const Color kPlaceholder{0.9f, 0.9f, 0.9f, 1};

int HeadingSize(int base, int level) {
    // With base 26, level 1 gives 38 and level 3 gives 30; from level 4 down headings keep the
    // base size.
    return base + std::max(0, 4 - level) * 4;
}

// The height a wrapped text needs at that size: the fonts average a little over half their size a
// character, and a line takes about 1.3 sizes; a generous guess, since a text too long for its
// rectangle shrinks rather than spills.
float TextHeight(const std::string& text, int size, float width) {
    // At size 26 and width 600 a line holds about 39.8 characters, so 100 characters need 3 lines
    // and 117.3 units. The size counts bytes, so multi-byte text comes out taller. The lower bound
    // keeps a tiny or negative width from breaking the division below.
    const float perLine = std::max(1.0f, width / (static_cast<float>(size) * 0.58f));
    const float lines = std::ceil(static_cast<float>(text.size()) / perLine);
    return std::max(1.0f, lines) * static_cast<float>(size) * 1.35f + 12;
}

std::string RowName(HtmlBlockKind kind, int n) {
    // Indexed by the numeric value of the kind, so the order must follow the enum; counts in Build
    // has the same five slots.
    static const char* names[] = {"Heading", "Text", "Link", "Image", "Button"};
    return names[static_cast<int>(kind)] + std::to_string(n);
}

// A reply without a Content-Type passes as text. The comparison ignores case and looks at the
// start alone, so parameters such as a charset do not matter.
bool IsTextPage(const std::optional<std::string>& type) {
    if (!type)
        return true;
    std::string t = *type;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t.rfind("text/", 0) == 0 || t.rfind("application/xhtml", 0) == 0;
}

} // namespace

// The status is passed through for HttpStatus failures alone; the other failures map to the
// negative constants.
int WebPanel::ErrorCode(WebFailure failure, long status) {
    switch (failure) {
    case WebFailure::HttpStatus:
        return static_cast<int>(status);
    case WebFailure::Unreachable:
        return kErrorConnect;
    case WebFailure::TimeLimit:
        return kErrorTimeout;
    case WebFailure::NotAllowed:
        return kErrorNotAllowed;
    case WebFailure::TooLarge:
        return kErrorTooLarge;
    default:
        return kErrorUnknown;
    }
}

void WebPanel::Awake() {
    scroll = UiFactory::CreateScrollView(sceneObject(), "Page");
    scroll->sceneObject()->GetComponent<RectTransform>()->Stretch();
    scroll->scrollSensitivity = 60;
}

void WebPanel::Update() {
    if (Input::GetKeyDown(Key::Escape))
        onBackKey.Invoke();
}

void WebPanel::LoadURL(const std::string& target) {
    Start(target, false);
}

void WebPanel::Reload() {
    // After a form post this loads the last address fetched with GET, so a reload does not repeat
    // the post. Before the first load it does nothing.
    if (!lastGetUrl.empty())
        Start(lastGetUrl, false);
}

void WebPanel::Start(std::string target, bool post) {
    // Stopping the earlier fetch keeps a slow old reply from replacing the newer page.
    if (fetch)
        StopRoutine(fetch);
    if (!post)
        lastGetUrl = target;
    // Set before the reply arrives, so Url() names the requested address during the load and after
    // a failure too.
    url = target;
    loading = true;
    ++generation;
    fetch = StartRoutine(Fetch(std::move(target), post));
}

Routine WebPanel::Fetch(std::string target, bool post) {
    WebRequestOptions options;
    options.maxResponseBytes = maxPageBytes;
    options.timeLimit = timeLimit;
    options.headers = {{"Accept", "text/html"}};
    // A form sends none of its fields: the subset has no inputs.
    WebRequest request = post ? WebRequest::Post(target, "", "application/x-www-form-urlencoded", options)
                              : WebRequest::Get(target, options);
    co_await request;
    // Cleared before the events below, so their listeners see IsLoading() as false.
    loading = false;
    int code = 0;
    if (!request.Succeeded()) {
        code = ErrorCode(request.Failure(), request.StatusCode());
        lastError = request.Error();
    } else if (!IsTextPage(request.ResponseHeader("Content-Type"))) {
        code = kErrorUnsupported;
        lastError = "the reply is " + request.ResponseHeader("Content-Type").value_or("") + ", not a page";
    }
    if (code != 0) {
        // The old page and its rows stay in place on an error, and lastError is already set for
        // the listener.
        onPageError.Invoke(code);
        co_return;
    }
    lastError.clear();
    // Build reads the stored page, so it has to be replaced first.
    page = HtmlSubset::Parse(request.Body());
    Build();
    onPageFinished.Invoke(target);
}

void WebPanel::ClearRows() {
    SceneObject* content = UiFactory::ScrollContent(scroll);
    if (!content)
        return;
    for (SceneObject* row : content->Children()) {
        // Destruction waits for the frame's end; until then the old rows must neither show nor be found.
        row->name = "Gone";
        row->SetActive(false);
        Destroy(row);
    }
}

void WebPanel::Build() {
    ClearRows();
    SceneObject* content = UiFactory::ScrollContent(scroll);
    if (!content)
        return;
    int counts[5] = {};
    const float width = contentWidth - 40;
    for (std::size_t i = 0; i < page.blocks.size(); ++i) {
        const HtmlBlock& block = page.blocks[i];
        // Counted by kind from 1: a paragraph and two links become Text1, Link1 and Link2.
        const std::string name = RowName(block.kind, ++counts[static_cast<int>(block.kind)]);
        SceneObject* row = nullptr;
        float height = 0;
        switch (block.kind) {
        case HtmlBlockKind::Heading:
        case HtmlBlockKind::Paragraph: {
            const bool heading = block.kind == HtmlBlockKind::Heading;
            const int size = heading ? HeadingSize(fontSize, block.level) : fontSize;
            Text* text = UiFactory::CreateText(content, name, block.text, size, UiFactory::style.text);
            // Page text is shown literally; markup-like characters in it must not be read as
            // formatting.
            text->richText = false;
            text->bold = heading;
            text->alignment = TextAlignment::MiddleLeft;
            row = text->sceneObject();
            height = TextHeight(block.text, size, width);
            break;
        }
        case HtmlBlockKind::Link:
        case HtmlBlockKind::Button: {
            const bool link = block.kind == HtmlBlockKind::Link;
            Button* button = UiFactory::CreateButton(content, name, block.text,
                                                     link ? kLinkColor : UiFactory::style.accent);
            if (Text* label = button->sceneObject()->GetComponentInChildren<Text>()) {
                label->richText = false;
                label->fontSize = fontSize;
                if (link)
                    label->color = kLinkText;
            }
            // The click handler holds a Ref and an index rather than pointers, since the panel may
            // be destroyed and the block list replaced before the click.
            Ref<WebPanel> self(this);
            button->onClick.Add([self, i] {
                if (WebPanel* panel = self.Get())
                    panel->Activate(i);
            });
            row = button->sceneObject();
            // A one-line label at size 26 needs 47.1 units, so the minimum applies; a label of
            // three lines needs 117.3 and makes the row grow.
            height = std::max(link ? kLinkHeight : kButtonHeight, TextHeight(block.text, fontSize, width));
            break;
        }
        case HtmlBlockKind::Image: {
            Image* image = UiFactory::CreatePanel(content, name, kPlaceholder, 8);
            image->preserveAspect = true;
            image->raycastTarget = false;
            row = image->sceneObject();
            if (!block.text.empty())
                UiFactory::CreateText(row, "Alt", block.text, fontSize - 4, UiFactory::style.hint)->richText =
                    false;
            height = kImageHeight;
            const std::string source = HtmlSubset::Resolve(url, block.target);
            // Without a decoder the bytes would be useless, so no request is made and the
            // placeholder stays.
            if (imageDecoder && !source.empty())
                StartRoutine(FetchImage(source, row->GetRef()));
            break;
        }
        }
        // The vertical stack takes each row's height from here.
        row->GetComponent<RectTransform>()->sizeDelta.y = height;
    }
    scroll->SetVerticalNormalizedPosition(1);
}

Routine WebPanel::FetchImage(std::string source, Ref<SceneObject> row) {
    // Taken before the wait, to be compared with the panel's state after it.
    const unsigned built = generation;
    WebRequestOptions options;
    options.maxResponseBytes = maxImageBytes;
    options.timeLimit = timeLimit;
    WebRequest request = WebRequest::Get(source, options);
    co_await request;
    // A replaced row lives on until the frame's end, so the Ref alone would not reveal that a
    // newer load has begun.
    if (built != generation || !request.Succeeded() || !imageDecoder || !row.Get())
        co_return;
    std::shared_ptr<Sprite> sprite = imageDecoder(request.Body(), source);
    // Looked up again because the decoder is outside code that may have destroyed the row.
    SceneObject* object = row.Get();
    if (!sprite || !object)
        co_return;
    if (auto* image = object->GetComponent<Image>()) {
        image->sprite = sprite;
        // White removes the placeholder's grey tint from the picture.
        image->color = Color::White();
    }
    if (SceneObject* alt = object->Find("Alt"))
        alt->SetActive(false);
}

void WebPanel::Activate(std::size_t blockIndex) {
    // Callers may pass an index from a page that has since been replaced by a shorter one.
    if (blockIndex >= page.blocks.size())
        return;
    const HtmlBlock& block = page.blocks[blockIndex];
    if (block.kind != HtmlBlockKind::Link && block.kind != HtmlBlockKind::Button)
        return;
    const std::string target = HtmlSubset::Resolve(url, block.target);
    // A reference that resolves to nothing, such as a bare fragment, leaves the page as it is.
    if (target.empty())
        return;
    // The filter sees the resolved address, not the text written in the page.
    if (navigationFilter && !navigationFilter(target))
        return;
    Start(target, block.kind == HtmlBlockKind::Button && block.method == "post");
}

} // namespace Engine
