// The flight is a straight line at the trail's own pace; the board does not move while trails fly.
#include "kit/WinTrail.h"

#include "engine/render/Procedural.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "kit/Item.h"

#include <algorithm>

namespace Kit::View {

void WinTrail::Awake() {
    glow = sceneObject()->AddComponent<Engine::SpriteRenderer>();
    glow->sprite = Engine::Procedural::Circle(64);
    glow->color = {1, 0.95f, 0.55f, 0.9f};
    glow->size = {0.45f, 0.45f};
    glow->sortingLayerName = "Effect";
}

void WinTrail::Update() {
    if (arrived)
        return;
    if (!flying) {
        flying = true;
        start = transform().Position();
        lastSeen = start;
    }
    if (Item* item = target.Get())
        lastSeen = item->transform().Position();
    elapsed += Engine::Time::deltaTime();
    const float k = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
    transform().SetPosition(start + (lastSeen - start) * k);
    if (k < 1)
        return;
    arrived = true;
    if (onArrive)
        onArrive();
    Engine::Destroy(sceneObject());
}

} // namespace Kit::View
