/*
 * Places the active RectTransform children below one another from the top edge and, if asked,
 * writes the total height back to its own rectangle.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void VerticalLayoutGroup::Apply() {
    SceneObject* self = sceneObject();
    if (!self)
        return;
    float y = paddingTop;
    bool first = true;
    for (SceneObject* child : self->Children()) {
        if (!child->activeSelf())
            continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt)
            continue;
        if (!first)
            y += spacing;
        first = false;
        const float h = rt->sizeDelta.y;
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // With paddings 20 left and 10 right, the width shrinks by 30 and the centre moves 5
        // right, leaving exactly those margins.
        rt->anchoredPosition = {(paddingLeft - paddingRight) / 2, -y};
        rt->sizeDelta = {-(paddingLeft + paddingRight), h};
        y += h;
    }
    // Without children the height is the two vertical paddings.
    y += paddingBottom;
    if (fitHeight)
        if (auto* own = self->GetComponent<RectTransform>()) {
            // Only meaningful with a top-anchored, fixed-height rectangle, as scroll content is.
            if (own->anchorMin.y == own->anchorMax.y)
                own->sizeDelta.y = y;
        }
}

} // namespace Engine
