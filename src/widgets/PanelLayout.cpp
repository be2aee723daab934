// Parts are anchored to the card's top centre and placed in Finish, so a composer adds them in reading order
// and never writes a coordinate; the card grows with what it holds.
#include "src/widgets/PanelLayout.h"

#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/widgets/DimWhileShown.h"
#include "src/widgets/IconArt.h"

namespace Tovaro::Widgets {

using Engine::UiFactory;

namespace {

// The width left for parts between the side paddings: 600 - 2 * 40 = 520.
constexpr float kInner = PanelLayout::kWidth - 2 * PanelLayout::kPadding;

Engine::Image* MakeDim(Engine::SceneObject* parent, const std::string& name, Engine::Color color) {
    auto* dim = UiFactory::CreatePanel(parent, name, color, 0);
    dim->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    return dim;
}

// The height of 200 only stands until Finish works out the real one.
Engine::Image* MakeCard(Engine::SceneObject* parent, const std::string& name, Engine::Color color) {
    auto* card = UiFactory::CreatePanel(parent, name, color, 36);
    card->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0},
                                                                      {PanelLayout::kWidth, 200});
    return card;
}

} // namespace

PanelLayout::PanelLayout(Engine::SceneObject* c, Engine::SceneObject* d, const PanelColors& p)
    : card(c), dim(d), colors(p) {}

// The dim is made before the card, so it comes first under the holder. Nothing ties the two
// together here: a modal is shown and hidden through its holder.
PanelLayout PanelLayout::Modal(Engine::SceneObject* holder, const PanelColors& colors) {
    Engine::Image* d = MakeDim(holder, "Dim", colors.dim);
    Engine::Image* c = MakeCard(holder, "Image", colors.card);
    return PanelLayout(c->sceneObject(), d->sceneObject(), colors);
}

PanelLayout PanelLayout::Popup(Engine::SceneObject* parent, const std::string& name,
                               const PanelColors& colors) {
    Engine::Image* d = MakeDim(parent, name + "Dim", colors.dim);
    Engine::Image* c = MakeCard(parent, name, colors.card);
    // The dim is the card's sibling, not its child, so hiding the card alone wouldn't hide it;
    // this component makes it follow.
    c->sceneObject()->AddComponent<DimWhileShown>()->dim = d->sceneObject();
    return PanelLayout(c->sceneObject(), d->sceneObject(), colors);
}

void PanelLayout::Hide() {
    card->SetActive(false);
    if (dim)
        dim->SetActive(false);
}

// Only notes the part and its height. The order of these calls is the order on the card, and
// nothing gets its place until Finish.
Engine::RectTransform* PanelLayout::Add(Kind kind, Engine::SceneObject* o, float height) {
    auto* rt = o->GetComponent<Engine::RectTransform>();
    parts.push_back({kind, {rt}, height});
    return rt;
}

Engine::Text* PanelLayout::Title(const std::string& text, int fontSize) {
    title = UiFactory::CreateText(card, "Title", text, fontSize, colors.title);
    title->bold = true;
    Add(Kind::Title, title->sceneObject(), kTitleHeight);
    return title;
}

// The height is reserved as given and not measured from the text, so the caller must allow enough
// for the longest text.
Engine::Text* PanelLayout::Body(const std::string& name, const std::string& text, int fontSize,
                                float height) {
    Engine::Text* t = UiFactory::CreateText(card, name, text, fontSize, colors.body);
    Add(Kind::Body, t->sceneObject(), height);
    return t;
}

// Counts as a body part, so it takes the full inner width and its height in the flow. What it
// shows are children of the card, placed over it by PlaceInBlock.
Engine::SceneObject* PanelLayout::Block(const std::string& name, float height) {
    Engine::SceneObject* o = UiFactory::CreateRect(card, name);
    Add(Kind::Body, o, height);
    return o;
}

// Stored for later, because the block has no position before Finish.
void PanelLayout::PlaceInBlock(Engine::SceneObject* block, Engine::SceneObject* child, Engine::Vector2 offset,
                               Engine::Vector2 size) {
    inBlocks.push_back({block, child->GetComponent<Engine::RectTransform>(), offset, size});
}

PanelLayout::ScrollList PanelLayout::List(const std::string& name, float width, float height, float spacing) {
    Engine::SceneObject* block = Block(name, height);
    Engine::ScrollRect* scroll = UiFactory::CreateScrollView(card, "Scroll");
    // The offset is to the centre, so half the height down makes the list cover its block exactly:
    // 200 for a height of 400.
    PlaceInBlock(block, scroll->sceneObject(), {0, height / 2}, {width, height});
    Engine::SceneObject* content = UiFactory::ScrollContent(scroll);
    if (auto* stack = content->GetComponent<Engine::VerticalLayoutGroup>())
        stack->spacing = spacing;
    return {block, scroll, content};
}

// An empty note still takes its 48 units, so a message that appears later doesn't move the
// buttons.
Engine::Text* PanelLayout::Note(const std::string& name) {
    Engine::Text* t = UiFactory::CreateText(card, name, "", 30, colors.note);
    Add(Kind::Note, t->sceneObject(), kNoteHeight);
    return t;
}

Engine::Button* PanelLayout::Button(const std::string& name, const std::string& label, Engine::Color color) {
    Engine::Button* b = UiFactory::CreateButton(card, name, label, color);
    parts.push_back(
        {Kind::Buttons, {b->sceneObject()->GetComponent<Engine::RectTransform>()}, kButtonHeight});
    return b;
}

std::pair<Engine::Button*, Engine::Button*>
PanelLayout::ButtonPair(const std::string& leftName, const std::string& leftLabel, Engine::Color leftColor,
                        const std::string& rightName, const std::string& rightLabel,
                        Engine::Color rightColor) {
    Engine::Button* left = UiFactory::CreateButton(card, leftName, leftLabel, leftColor);
    Engine::Button* right = UiFactory::CreateButton(card, rightName, rightLabel, rightColor);
    // Both buttons go into one part, which Finish reads as one row. The left one must come first,
    // as the first rect is placed on the left.
    parts.push_back({Kind::Buttons,
                     {left->sceneObject()->GetComponent<Engine::RectTransform>(),
                      right->sceneObject()->GetComponent<Engine::RectTransform>()},
                     kButtonHeight});
    return {left, right};
}

// Not added to the parts, so the button takes no room in the flow. It is anchored to the card's
// top right corner.
Engine::Button* PanelLayout::Close(const std::string& name, std::function<void()> onClose) {
    Engine::Button* b = UiFactory::CreateButton(card, name, "", colors.close);
    auto* image = b->GetComponent<Engine::Image>();
    image->sprite = Engine::Procedural::Circle(144);
    image->type = Engine::ImageType::Simple;
    b->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-kCloseInset, -kCloseInset},
                                                                   {kCloseSize, kCloseSize});
    if (Engine::SceneObject* label = b->sceneObject()->Find("Label"))
        label->SetActive(false);
    Engine::SceneObject* cross = UiFactory::CreateRect(b->sceneObject(), "Cross");
    cross->GetComponent<Engine::RectTransform>()->Stretch(20, 20, 20, 20);
    auto* crossImage = cross->AddComponent<Engine::Image>();
    crossImage->sprite = IconArt::Cross(64);
    // The picture lies over the button and must let clicks through to it.
    crossImage->raycastTarget = false;
    b->onClick.Add(std::move(onClose));
    // Read only in Finish, so Title and Close may be called in either order.
    hasClose = true;
    return b;
}

// Here y is the distance from the card's top to the next part. A title, a body of 200 and one
// button land at 40, 138 and 374: the button gets a second gap of 18 for being the first button
// row. It ends at 470, and the bottom padding makes the card 510 high.
void PanelLayout::Finish() {
    float y = kPadding;
    bool buttonsStarted = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& part = parts[i];
        if (part.kind == Kind::Buttons && !buttonsStarted) {
            buttonsStarted = true;
            y += kGap; // the buttons stand a little apart from what they answer
        }
        const bool pair = part.rects.size() == 2;
        for (std::size_t k = 0; k < part.rects.size(); ++k) {
            Engine::RectTransform* rt = part.rects[k];
            float width = kInner, x = 0;
            if (part.kind == Kind::Buttons)
                width = pair ? (kInner - kGap) / 2 : kButtonWidth;
            // Each button of a pair is (520 - 18) / 2 = 251 wide and its centre is 134.5 from the
            // middle, which leaves the 18 gap between them.
            if (pair)
                x = (k == 0 ? -1 : 1) * (width + kGap) / 2;
            // Room for the close button is taken from both sides, so the title stays centred: 600
            // - 2 * (16 + 72 + 8) = 408, ending 8 short of the button.
            if (part.kind == Kind::Title && hasClose)
                width = kWidth - 2 * (kCloseInset + kCloseSize + 8);
            rt->Place({0.5f, 1}, {x, -y}, {width, part.height});
        }
        // No gap follows the last part; the bottom padding comes there instead.
        y += part.height + (i + 1 < parts.size() ? kGap : 0);
    }
    y += kPadding;
    card->GetComponent<Engine::RectTransform>()->sizeDelta.y = y;
    // Has to follow the loop above, which gives the blocks the positions read here.
    for (const InBlock& in : inBlocks) {
        auto* block = in.block->GetComponent<Engine::RectTransform>();
        // Anchored positions count y upwards, so the sign is turned back to a distance from the
        // top. A block 138 down with an offset of 100 puts the child's centre 238 below the card's
        // top.
        const float top = -block->anchoredPosition.y;
        in.rect->Place({0.5f, 1}, {in.offset.x, -(top + in.offset.y)}, in.size);
        // Moves the pivot to the middle, so that the offset means the child's centre and not its
        // top edge.
        in.rect->pivot = {0.5f, 0.5f};
    }
}

} // namespace Tovaro::Widgets
