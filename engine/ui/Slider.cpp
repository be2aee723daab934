/*
 * Maps a pointer position to a value and the value to the anchors of the fill and handle. Setters,
 * presses and drags all pass through Apply, which bounds the value, moves the visuals and then
 * fires the event if the value changed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::Awake() {
    // Limits may have been assigned directly since the value was set, so it is bounded again,
    // without an event.
    Apply(current, false);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (current - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float v) {
    Apply(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
    // The limits may be given in reverse; std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp unchanged, so it is replaced by the lower limit, as are
    // infinities.
    if (!std::isfinite(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    const bool changed = v != current;
    current = v;
    // Runs even for an unchanged value, since the limits may have moved, and before listeners are
    // called.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {n, 1};
    }
    if (handleRect) {
        handleRect->anchorMin = {n, handleRect->anchorMin.y};
        handleRect->anchorMax = {n, handleRect->anchorMax.y};
        handleRect->anchoredPosition = {0, handleRect->anchoredPosition.y};
    }
}

void Slider::FromScreen(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!rt || !canvas)
        return;
    const UiRect r = rt->CanvasRect();
    if (r.w <= 0)
        return;
    const Vector2 p = canvas->ScreenToCanvas(screen);
    // A press at 200 on a slider starting at 100 and 400 wide gives 0.25, so 2.5 between 0 and 10.
    const float n = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        FromScreen(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable())
        FromScreen(data.position);
}

} // namespace Engine
