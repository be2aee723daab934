// A scroll view: a viewport that clips and a content rectangle that the pointer drags up and down.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component, public IPointerDownHandler, public IDragHandler, public IScrollHandler {
public:
    // The content is anchored to the viewport's top; its height is what scrolls.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;

    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Scrolls by canvas units (positive shows what is further down).
    void ScrollBy(float units);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    // One wheel step scrolls this many canvas units.
    float scrollSensitivity = 40;
    void OnScroll(Vector2 delta) override;

private:
    float Range() const;
};

} // namespace Engine
