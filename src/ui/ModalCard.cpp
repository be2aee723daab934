/*
 * Builds a blocking panel as an object tree: a stretched root with its own canvas, a full-size dim
 * that catches presses, and a rounded card centred over it. The caller gets root and card back,
 * and adds its own content under the card.
 */
#include "src/ui/ModalCard.h"

#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tovaro::Networking {

ModalCard BuildModalCard(Engine::SceneObject* parent, const char* name, int sortingOrder, float dimAlpha,
                         Engine::Vector2 cardSize, Engine::Color cardColor) {
    ModalCard made;
    made.root = Engine::CreateObject(name, parent);
    // Both pointers are still null here, so a caller has to check root before touching card.
    if (!made.root)
        return made;
    made.root->AddComponent<Engine::RectTransform>()->Stretch();
    made.root->AddComponent<Engine::Canvas>()->sortingOrder = sortingOrder;

    Engine::SceneObject* dim = Engine::CreateObject("Dim", made.root);
    dim->AddComponent<Engine::RectTransform>()->Stretch();
    auto* dimImage = dim->AddComponent<Engine::Image>();
    dimImage->color = Engine::Color(0, 0, 0, dimAlpha);
    dimImage->raycastTarget = true;

    made.card = Engine::CreateObject("Card", made.root);
    made.card->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, cardSize);
    auto* cardImage = made.card->AddComponent<Engine::Image>();
    // The sprite is made for the card's own size, with fractions cut off: a width of 620.5 gives
    // 620.
    cardImage->sprite =
        Engine::Procedural::RoundedRect(static_cast<int>(cardSize.x), static_cast<int>(cardSize.y), 48);
    cardImage->color = cardColor;
    return made;
}

} // namespace Tovaro::Networking
