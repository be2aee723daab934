/*
 * Scrolls by moving the content's anchoredPosition.y between 0, the top, and the height by which
 * it overflows the viewport. Wheel and drag both end in ScrollBy, and the range is measured anew
 * on each call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float ScrollRect::Range() const {
    if (!content || !viewport)
        return 0;
    // Content 900 high in a viewport of 600 gives 300; shorter content gives 0 and cannot scroll.
    return std::max(0.0f, content->CanvasRect().h - viewport->CanvasRect().h);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = Range();
    if (range <= 0 || !content)
        return 1;
    return 1 - std::clamp(content->anchoredPosition.y / range, 0.0f, 1.0f);
}

// Unlike ScrollBy, this moves the content even when vertical is off.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content)
        return;
    content->anchoredPosition.y = (1 - std::clamp(value, 0.0f, 1.0f)) * Range();
}

void ScrollRect::ScrollBy(float units) {
    if (!content || !vertical)
        return;
    content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + units, 0.0f, Range());
}

void ScrollRect::OnPointerDown(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    // The drag arrives in screen pixels: 30 pixels at a scale factor of 2 scroll 15 units.
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // Dragging up moves the content up, showing what is below.
    ScrollBy(data.delta.y / scale);
}

} // namespace Engine

namespace Engine {

// Turning the wheel towards the user shows what is further down.
void ScrollRect::OnScroll(Vector2 delta) {
    ScrollBy(-delta.y * scrollSensitivity);
}

} // namespace Engine
