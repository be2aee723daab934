// A slider between a minimum and a maximum, set by pressing or dragging along its width.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // The fill grows from the left edge to the value; the handle sits at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return current; }
    float normalizedValue() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Awake() override;

private:
    void Apply(float v, bool notify);
    void FromScreen(Vector2 screen);
    void UpdateVisuals();
    float current = 0;
};

} // namespace Engine
