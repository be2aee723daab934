/*
 * Turns pointer clicks into onClick events, dropping them while not interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace Engine
