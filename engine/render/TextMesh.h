// A world-space label, drawn with the sprites (scores floating over the board).
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace Engine {

class TextMesh : public Component, public IWorldDrawable {
public:
    std::string text;
    Color color = Color::White();
    // Height of a line in world units.
    float characterSize = 0.4f;
    bool bold = true;
    std::string sortingLayerName = "Effect";
    int sortingOrder = 0;

    WorldSorting Sorting() const override { return {sortingLayerName, sortingOrder}; }
    void DrawWorld(const WorldView& view) const override;
};

} // namespace Engine
