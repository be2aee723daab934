// The tutorial hand of the first levels: it shows one possible swipe, and only those two candies take
// touches.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Engine {
class SpriteRenderer;
}

namespace Kit::View {

class FieldBoard;
class Item;

class TutorialHand : public Engine::Component {
public:
    // The board the game plays on now; set where the scene is composed.
    std::function<FieldBoard*()> currentBoard;
    bool showing = false;

    void Awake() override;
    void Update() override;

private:
    void Show(FieldBoard& board);
    void Hide();
    Engine::SpriteRenderer* hand = nullptr;
    Engine::Ref<Item> from, to;
    float phase = 0;
};

} // namespace Kit::View
