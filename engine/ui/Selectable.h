// The base of interactive widgets: interactable flag, tint by state, and the lock of an enclosing
// CanvasGroup.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Image;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // Tints multiplied into the target image while drawing.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, enabled, active, and no enclosing CanvasGroup that forbids it.
    bool IsInteractable() const;
    Color CurrentTint() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override;

private:
    bool pressed = false;
};

} // namespace Engine
