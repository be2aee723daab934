/*
 * Turns anchors, pivot, offset and size into a rectangle in canvas units. CanvasRect climbs the
 * parents recursively until it meets a canvas or the chain ends, and Resolve then places each
 * child inside its parent's result on the way back down. Nothing is cached, so a call sees the
 * current field values but walks the ancestors again. The shortcuts at the end overwrite all five
 * layout fields and return the object for chaining.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

UiRect RectTransform::Resolve(const UiRect& parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                              Vector2 position, Vector2 sizeDelta, Vector2 parentScale, Vector2 ownScale) {
    const Vector2 lo{parent.x + parent.w * aMin.x, parent.y + parent.h * aMin.y};
    const Vector2 hi{parent.x + parent.w * aMax.x, parent.y + parent.h * aMax.y};
    const Vector2 span = hi - lo;
    // With equal anchors the span is 0 and sizeDelta is the whole size; with stretched anchors it
    // is added to the span. A parent 200 wide, anchors 0 to 1 and a delta of -20 give 180.
    const Vector2 size{(span.x + sizeDelta.x * parentScale.x) * ownScale.x,
                       (span.y + sizeDelta.y * parentScale.y) * ownScale.y};
    // The pivot sits at its fraction of the anchor span, moved by the anchored position.
    const Vector2 at{lo.x + span.x * pivot.x + position.x * parentScale.x,
                     lo.y + span.y * pivot.y + position.y * parentScale.y};
    return UiRect{at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::GetCanvas() const {
    return sceneObject() ? sceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

Vector2 RectTransform::CumulativeScale() const {
    Vector2 s{1, 1};
    for (const SceneObject* o = sceneObject(); o; o = o->GetParent()) {
        // Stops before multiplying, so the canvas object's own scale is left out.
        if (o->GetComponent<Canvas>())
            break;
        s = Vector2{s.x * o->transform.localScale.x, s.y * o->transform.localScale.y};
    }
    return s;
}

UiRect RectTransform::CanvasRect() const {
    const SceneObject* self = sceneObject();
    if (!self)
        return {};
    if (Canvas* own = self->GetComponent<Canvas>())
        return own->Rect();
    const SceneObject* parentObject = self->GetParent();
    UiRect parentRect;
    Vector2 parentScale{1, 1};
    if (parentObject) {
        // A parent without a RectTransform counts as the whole canvas at scale 1, even if one
        // exists further up.
        if (auto* parentRt = parentObject->GetComponent<RectTransform>()) {
            parentRect = parentRt->CanvasRect();
            parentScale = parentRt->CumulativeScale();
        } else if (auto* canvas = parentObject->GetComponentInParent<Canvas>()) {
            parentRect = canvas->Rect();
        }
    }
    const Vector2 own{self->transform.localScale.x, self->transform.localScale.y};
    return Resolve(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parentScale, own);
}

RectTransform& RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Uneven margins shift the centre by half their difference: left 64, right 0 in a 300-wide
    // parent gives offset 32 and width 236, covering 64 to 300.
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

RectTransform& RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    // Sharing the anchor as pivot keeps the object inside the parent at offset 0: {1, 1} aligns
    // both top right corners.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::Row(float anchorY, float y, float height, float sideMargin) {
    anchorMin = {0, anchorY};
    anchorMax = {1, anchorY};
    pivot = {0.5f, anchorY};
    anchoredPosition = {0, y};
    sizeDelta = {-2 * sideMargin, height};
    return *this;
}

} // namespace Engine
