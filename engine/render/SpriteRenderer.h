// Draws a sprite in the world at its object's position, scale and rotation, on a sorting layer.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

class SpriteRenderer : public Component, public IWorldDrawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    // World units before the object's scale.
    Vector2 size{1, 1};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    WorldSorting Sorting() const override { return {sortingLayerName, sortingOrder}; }
    void DrawWorld(const WorldView& view) const override;
};

} // namespace Engine
