// Every text is large enough for a phone.
#include "src/scenes/GameSceneWidgets.h"

#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/core/LevelData.h"
#include "src/localization/PlayTexts.h"
#include "src/play/PlayWords.h"

#include <string>

namespace Tovaro {

namespace GameSceneWidgets {

using Engine::Color;
using Engine::UiFactory;
using Engine::Vector2;

// Adds both components without looking for existing ones, so call it once per object. A higher
// order draws on top: the game's menus use 10.
Engine::Canvas* MakeCanvas(Engine::SceneObject* o, int order) {
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = order;
    o->AddComponent<Engine::RectTransform>()->Stretch();
    return canvas;
}

// The anchor is a fraction of the parent and pos an offset from it with y pointing up: {0.5, 0.5}
// with {0, 80} lies 80 units above the middle.
Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text, int size,
                    Color color, Vector2 anchor, Vector2 pos, Vector2 box) {
    Engine::Text* t = UiFactory::CreateText(parent, name, text, size, color);
    t->sceneObject()->GetComponent<Engine::RectTransform>()->Place(anchor, pos, box);
    return t;
}

// The button comes back without a click handler; callers add theirs to onClick.
Engine::Button* ButtonAt(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                         Color color, Vector2 anchor, Vector2 pos, Vector2 box) {
    Engine::Button* b = UiFactory::CreateButton(parent, name, text, color);
    b->sceneObject()->GetComponent<Engine::RectTransform>()->Place(anchor, pos, box);
    return b;
}

Engine::Image* StarImage(Engine::SceneObject* parent, const std::string& name, Color color) {
    Engine::SceneObject* o = UiFactory::CreateRect(parent, name);
    auto* image = o->AddComponent<Engine::Image>();
    // Gold and empty stars share this one shape and differ only by colour, which is why
    // MenuPlayPanel can repaint them without changing the sprite.
    image->sprite = Engine::Procedural::Star(128);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Reads the first board only, and the level must have at least one, because front() on an empty
// list is undefined. A board without targets gives an empty string.
std::string TargetsOf(const Kit::LevelData& level) {
    namespace P = Localization::PlayTexts;
    std::string out;
    for (const Kit::TargetGoal& g : level.fields.front().targets) {
        // The separator goes before each later part, so two goals read "a, b" with no comma at the
        // end.
        if (!out.empty())
            out += ", ";
        // There is no default: a new TargetKind adds no words until it gets a case here.
        switch (g.type) {
        case Kit::TargetKind::SCORE:
            out += Localization::Text(P::TargetScore, {g.count});
            break;
        case Kit::TargetKind::COLLECT:
            out += Localization::Text(P::TargetCollect, {g.count, PlayWords::ColourName(g.color)});
            break;
        case Kit::TargetKind::BLOCKS:
            out += Localization::Text(P::TargetBlocks);
            break;
        case Kit::TargetKind::INGREDIENTS:
            // Count words the phrase by its number, whereas the blocks goal above names no number
            // at all.
            out += Localization::Count(P::TargetIngredients, g.count);
            break;
        }
    }
    return out;
}

} // namespace GameSceneWidgets

} // namespace Tovaro
