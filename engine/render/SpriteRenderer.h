// Draws a sprite in the world at its object's position, scale and rotation, on a sorting layer.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    // World units before the object's scale.
    Vector2 size{1, 1};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

// A world-space label, drawn with the sprites (scores floating over the board).
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    // Height of a line in world units.
    float characterSize = 0.4f;
    bool bold = true;
    std::string sortingLayerName = "Effect";
    int sortingOrder = 0;
};

} // namespace Engine
