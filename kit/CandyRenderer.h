// Draws one item's picture at the size it has on screen, with what changes each frame on top: the time
// bomb's countdown, a pop, a squash and a flash.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "kit/core/ItemsTypes.h"

#include <memory>

namespace Engine {
class Sprite;
}

namespace Kit::View {

class CandyRenderer : public Engine::Component, public Engine::IWorldDrawable {
public:
    // Time bombs at or under this many turns show their number in red.
    static constexpr int kBombWarning = 3;

    // World units before the object's scale.
    Engine::Vector2 size{1, 1};
    Engine::Color tint = Engine::Color::White();
    // Visual only, on top of the object's scale: stretch while falling, squash on landing.
    Engine::Vector2 squash{1, 1};
    // 0..1: a white glow over the candy (a pop, a conversion).
    float flash = 0;
    int sortingOrder = 0;

    void Set(ItemsTypes type, int color, int timer);
    ItemsTypes Type() const { return type; }
    int Color() const { return color; }
    int Timer() const { return timer; }
    bool Known() const { return known; }
    // Whether the countdown shows red now.
    bool BombWarning() const { return type == ItemsTypes::TimeBomb && timer <= kBombWarning; }

    Engine::WorldSorting Sorting() const override { return {"Item", sortingOrder}; }
    void DrawWorld(const Engine::WorldView& view) const override;

private:
    ItemsTypes type = ItemsTypes::NONE;
    int color = 0;
    int timer = 0;
    bool known = true;
    // The picture for the pixel size it was last drawn at.
    mutable std::shared_ptr<Engine::Sprite> sprite;
    mutable int spritePixels = 0;
};

} // namespace Kit::View
