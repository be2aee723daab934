// Works in device pixels, like the renderer, so a text is judged by the very layout it is drawn with.
#include "engine/driver/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/RichText.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {

// Overlaps and overhangs smaller than this many pixels are antialiasing, not layout.
constexpr float kSlack = 1.5f;
// A backdrop this opaque hides what lies under it from play.
constexpr float kBackdropAlpha = 0.2f;
constexpr float kVisibleAlpha = 0.05f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 - x0 <= kSlack || y1 - y0 <= kSlack; }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack && y1 <= o.y1 + kSlack;
    }
};

struct Shown {
    SceneObject* object;
    Box box;
};

struct ShownText : Shown {
    bool cut = false;
    bool overflows = false;
    bool clipped = false;  // partly outside its scroll view's viewport
    bool inButton = false; // a button's own label
    Box panel;
    bool hasPanel = false;
    SceneObject* panelObject = nullptr;
};

// Canvas units (y up) to device pixels (y down).
Box ToDevice(const UiRect& r, float scale, float height) {
    return {r.x * scale, height - (r.y + r.h) * scale, (r.x + r.w) * scale, height - r.y * scale};
}

std::string PathOf(const SceneObject* o) {
    std::string path = o->name;
    for (const SceneObject* p = o->GetParent(); p; p = p->GetParent())
        path = p->name + "/" + path;
    return path;
}

bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->GetParent())
        if (o == ancestor)
            return true;
    return false;
}

bool HasWords(const std::string& text) {
    return text.find_first_not_of(" \n\t") != std::string::npos;
}

// The laid-out block: every piece's width by the font, every line as tall as its font's line.
Box InkOf(const FittedText& fitted, RenderDevice& device, const Box& rect) {
    Box ink{rect.x1, rect.y1, rect.x0, rect.y0};
    for (const TextPiece& p : fitted.layout.pieces) {
        std::string shown = p.text;
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        if (shown.empty())
            continue;
        const float x = rect.x0 + p.x, y = rect.y0 + p.y;
        ink.x0 = std::min(ink.x0, x);
        ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x + static_cast<float>(device.MeasureText(p.font, shown).w));
        ink.y1 = std::max(ink.y1, y + static_cast<float>(device.LineHeight(p.font)));
    }
    return ink;
}

// The nearest drawn picture above the text in its canvas: the card or the button it belongs to.
const Image* PanelOf(const SceneObject* text, const Canvas* canvas) {
    for (const SceneObject* o = text->GetParent(); o && o != canvas->sceneObject(); o = o->GetParent())
        if (auto* image = o->GetComponent<Image>();
            image && image->enabled() && image->color.a > kVisibleAlpha)
            return image;
    return nullptr;
}

// The texts and buttons a player sees, in drawing order; what lies under a full-screen backdrop is dropped.
void Collect(SceneManager& scenes, RenderDevice& device, std::vector<ShownText>& texts,
             std::vector<Shown>& buttons) {
    std::vector<std::pair<const SceneObject*, Box>> panels; // rectangles of the pictures met so far
    const float screenH = static_cast<float>(device.Height());
    // A backdrop covers the screen when it covers all of it above a reserved strip (a banner's).
    const Box screen{0, 0, static_cast<float>(device.Width()),
                     std::max(0.0f, screenH - Canvas::reservedBottom)};
    for (Canvas* canvas : UiTraversal::Canvases(scenes)) {
        const float scale = canvas->ScaleFactor();
        UiTraversal::WalkCanvas(*canvas, [&](const UiVisit& v) {
            if (v.alpha <= 0.001f)
                return false;
            const Box rect = ToDevice(v.rect, scale, screenH);
            const Box clip = ToDevice(v.clip, scale, screenH);
            if (auto* image = v.object->GetComponent<Image>(); image && image->enabled()) {
                panels.emplace_back(v.object, rect);
                const bool covers = rect.x0 <= screen.x0 + kSlack && rect.y0 <= screen.y0 + kSlack &&
                                    rect.x1 >= screen.x1 - kSlack && rect.y1 >= screen.y1 - kSlack;
                if (covers && image->raycastTarget && image->color.a * v.alpha >= kBackdropAlpha) {
                    texts.clear();
                    buttons.clear();
                }
            }
            if (auto* button = v.object->GetComponent<Button>(); button && button->enabled()) {
                const Box shown = rect.Intersect(clip);
                if (!shown.Empty())
                    buttons.push_back({v.object, shown});
            }
            auto* text = v.object->GetComponent<Text>();
            if (!text || !text->enabled() || text->color.a * v.alpha <= kVisibleAlpha ||
                !HasWords(RichText::PlainText(text->text)))
                return true;
            if (rect.x1 - rect.x0 <= 0 || rect.y1 - rect.y0 <= 0) {
                // Drawn without a box to fit in, it runs wherever its words take it.
                ShownText t;
                t.object = v.object;
                t.overflows = true;
                t.box = {rect.x0, rect.y0, rect.x0, rect.y0};
                texts.push_back(t);
                return true;
            }
            const FittedText fitted = text->Fit(device, scale, rect.x1 - rect.x0, rect.y1 - rect.y0);
            ShownText t;
            t.object = v.object;
            const Box ink = InkOf(fitted, device, rect);
            // Only a scroll view's viewport hides part of a text on purpose; the canvas edge is the screen's.
            const bool masked = !(v.clip == canvas->Rect());
            t.box = masked ? ink.Intersect(clip) : ink;
            if (t.box.Empty())
                return true; // scrolled out of its viewport
            t.clipped = masked && !ink.Inside(clip);
            t.cut = fitted.cut;
            for (const SceneObject* o = v.object; o && !t.inButton; o = o->GetParent())
                t.inButton = o->GetComponent<Button>() != nullptr;
            t.overflows =
                !TextFit::Fits(fitted.layout, TextLayoutOptions{rect.x1 - rect.x0, rect.y1 - rect.y0});
            if (const Image* panel = PanelOf(v.object, canvas)) {
                for (auto it = panels.rbegin(); it != panels.rend(); ++it)
                    if (it->first == panel->sceneObject()) {
                        t.panel = it->second;
                        t.hasPanel = true;
                        t.panelObject = panel->sceneObject();
                        break;
                    }
            }
            texts.push_back(t);
            return true;
        });
    }
}

} // namespace

std::string LayoutFault::Describe() const {
    if (second.empty())
        return "'" + first + "' " + what;
    return "'" + first + "' " + what + " '" + second + "'";
}

std::vector<LayoutFault> LayoutCheck::Find(SceneManager& scenes, RenderDevice& device) {
    std::vector<ShownText> texts;
    std::vector<Shown> buttons;
    Collect(scenes, device, texts, buttons);
    const Box screen{0, 0, static_cast<float>(device.Width()), static_cast<float>(device.Height())};
    std::vector<LayoutFault> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ShownText& t = texts[i];
        const std::string path = PathOf(t.object);
        if (t.cut)
            faults.push_back({path, "", "is cut"});
        else if (t.overflows)
            faults.push_back({path, "", "runs past its box"});
        if (t.box.x1 <= t.box.x0)
            continue; // no box: nothing to place against the others
        if (!t.box.Inside(screen))
            faults.push_back({path, "", "leaves the screen"});
        else if (t.hasPanel && !t.clipped && !t.box.Inside(t.panel))
            faults.push_back({path, PathOf(t.panelObject), "leaves its panel"});
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // A text on a button's label is reported once, as on the button.
            if (t.inButton != texts[j].inButton)
                continue;
            if (!t.box.Intersect(texts[j].box).Empty())
                faults.push_back({path, PathOf(texts[j].object), "overlaps"});
        }
        for (const Shown& b : buttons)
            if (!Within(t.object, b.object) && !t.box.Intersect(b.box).Empty())
                faults.push_back({path, PathOf(b.object), "overlaps the button"});
    }
    return faults;
}

std::vector<ShownLabel> LayoutCheck::ShownTexts(SceneManager& scenes, RenderDevice& device) {
    std::vector<ShownText> texts;
    std::vector<Shown> buttons;
    Collect(scenes, device, texts, buttons);
    std::vector<ShownLabel> shown;
    shown.reserve(texts.size());
    for (const ShownText& t : texts)
        shown.push_back(
            {t.object, PathOf(t.object), RichText::PlainText(t.object->GetComponent<Text>()->text)});
    return shown;
}

std::string LayoutCheck::Describe(const std::vector<LayoutFault>& faults) {
    constexpr std::size_t kShown = 4;
    std::string out;
    for (std::size_t i = 0; i < faults.size() && i < kShown; ++i)
        out += (out.empty() ? "" : "; ") + faults[i].Describe();
    if (faults.size() > kShown)
        out += "; and " + std::to_string(faults.size() - kShown) + " more";
    return out;
}

} // namespace Engine
