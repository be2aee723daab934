// A canvas group rather than deactivation, so the components on the overlay keep hearing the game's events.
#include "src/map/MapOverlay.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tovaro {

void MapOverlay::Awake() {
    if (!GetComponent<Engine::CanvasGroup>())
        sceneObject()->AddComponent<Engine::CanvasGroup>();
    LateUpdate();
}

void MapOverlay::LateUpdate() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    const Engine::SceneObject* m = map.Get();
    const bool shown = m && m->activeInHierarchy();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

} // namespace Tovaro
