/*
 * Decides whether a widget may react and which tint it shows, from its own flags, the groups above
 * it and the press state.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled())
        return false;
    // Starts at the object itself; a disabled CanvasGroup is skipped and does not lock anything.
    for (const SceneObject* o = sceneObject(); o; o = o->GetParent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable())
        return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
}
void Selectable::OnDisable() {
    pressed = false;
}

} // namespace Engine
