// The attention animation on the statement button: it runs until the player has opened the statement once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::ExtractPoints {

class ExtractPointsAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> buttonAnimation;

    void Start() override;
};

} // namespace Tovaro::ExtractPoints
