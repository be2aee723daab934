// A canvas of its own drawn over the map that shows, and takes the pointer, only while the map is shown:
// the wait-mode signs in the map's footer stay off the level screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro {

class MapOverlay : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> map;

    void Awake() override;
    void LateUpdate() override;
};

} // namespace Tovaro
