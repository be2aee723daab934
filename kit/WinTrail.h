// The trail that flies from the moves counter to a candy when a won level cashes in the moves left.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Engine {
class SpriteRenderer;
}

namespace Kit::View {

class Item;

class WinTrail : public Engine::Component {
public:
    // Where it flies; a target that is gone by then is reached at the place it was last seen.
    Engine::Ref<Item> target;
    float duration = 0.5f;
    // Called once on arrival, just before the trail goes.
    std::function<void()> onArrive;

    void Awake() override;
    void Update() override;

private:
    Engine::SpriteRenderer* glow = nullptr;
    Engine::Vector3 start;
    Engine::Vector3 lastSeen;
    float elapsed = 0;
    bool flying = false;
    bool arrived = false;
};

} // namespace Kit::View
