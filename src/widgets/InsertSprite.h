// Puts a picture of the seasonal sprite table on its object when the screen starts: on the sprite
// renderer when it has one, otherwise on its image.
#pragma once

#include "engine/scene/Component.h"

namespace Tovaro {

// No scene composes this yet; the map scene will.
class InsertSprite : public Engine::Component {
public:
    int id = 0;

    void Start() override;
};

} // namespace Tovaro
