// The one layout of every panel and popup: a card with a title, body blocks that wrap and shrink to fit,
// a note line for messages just above the buttons, the buttons below, a dim behind a modal card and a
// close button in the corner of a panel that can be left.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class ScrollRect;
class Button;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Widgets {

struct PanelColors {
    Engine::Color card{1.0f, 0.97f, 0.92f, 1};
    Engine::Color dim{0.05f, 0.02f, 0.1f, 0.6f};
    Engine::Color title{0.98f, 0.42f, 0.62f, 1};
    Engine::Color body{0.25f, 0.12f, 0.30f, 1};
    Engine::Color note{0.85f, 0.20f, 0.35f, 1};
    Engine::Color close{0.25f, 0.12f, 0.30f, 0.85f};
};

class PanelLayout {
public:
    static constexpr float kWidth = 600;
    static constexpr float kPadding = 40;
    static constexpr float kGap = 18;
    static constexpr float kTitleHeight = 80;
    static constexpr float kNoteHeight = 48;
    static constexpr float kButtonHeight = 96;
    static constexpr float kButtonWidth = 420;
    static constexpr float kCloseSize = 72;
    static constexpr float kCloseInset = 16;

    // A modal panel that fills holder (a canvas of its own): the dim "Dim", then the card "Image".
    static PanelLayout Modal(Engine::SceneObject* holder, const PanelColors& colors = {});
    // A card named `name` under parent that shows and hides itself; its dim "<name>Dim" follows it.
    static PanelLayout Popup(Engine::SceneObject* parent, const std::string& name,
                             const PanelColors& colors = {});

    Engine::SceneObject* Card() const { return card; }
    // Hides a popup's card and its dim before the scene starts (later the dim follows the card by itself).
    void Hide();
    Engine::SceneObject* Dim() const { return dim; }

    Engine::Text* Title(const std::string& text, int fontSize = 56);
    Engine::Text* Body(const std::string& name, const std::string& text, int fontSize, float height);
    // An area of the flow for pictures (stars, tiles) and texts that take turns in one place.
    Engine::SceneObject* Block(const std::string& name, float height);
    // Places a direct child of the card inside a block's area: offset is the child's centre from the
    // block's top centre, y down.
    void PlaceInBlock(Engine::SceneObject* block, Engine::SceneObject* child, Engine::Vector2 offset,
                      Engine::Vector2 size);
    // A scrolling list filling a block of this height and width: rows go under the returned content, one
    // under the other with the spacing between them.
    struct ScrollList {
        Engine::SceneObject* block; // for what takes the list's place, like a line for an empty list
        Engine::ScrollRect* scroll;
        Engine::SceneObject* content;
    };
    ScrollList List(const std::string& name, float width, float height, float spacing);
    // The line where a refusal or an error says why, empty until then.
    Engine::Text* Note(const std::string& name = "Note");
    // One button a row, in the order added.
    Engine::Button* Button(const std::string& name, const std::string& label, Engine::Color color);
    // Two buttons side by side on one row.
    std::pair<Engine::Button*, Engine::Button*>
    ButtonPair(const std::string& leftName, const std::string& leftLabel, Engine::Color leftColor,
               const std::string& rightName, const std::string& rightLabel, Engine::Color rightColor);
    // The round cross at the top right; the title keeps clear of it.
    Engine::Button* Close(const std::string& name, std::function<void()> onClose);

    // Places every part from the top down and gives the card its height; call once all parts are added.
    void Finish();

private:
    enum class Kind { Title, Body, Note, Buttons };
    struct Part {
        Kind kind;
        std::vector<Engine::RectTransform*> rects;
        float height;
    };

    PanelLayout(Engine::SceneObject* card, Engine::SceneObject* dim, const PanelColors& colors);
    Engine::RectTransform* Add(Kind kind, Engine::SceneObject* o, float height);

    Engine::SceneObject* card = nullptr;
    Engine::SceneObject* dim = nullptr;
    PanelColors colors;
    struct InBlock {
        Engine::SceneObject* block;
        Engine::RectTransform* rect;
        Engine::Vector2 offset, size;
    };

    std::vector<Part> parts;
    std::vector<InBlock> inBlocks;
    Engine::Text* title = nullptr;
    bool hasClose = false;
};

} // namespace Tovaro::Widgets
