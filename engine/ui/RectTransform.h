// The anchored rectangle of a UI object: anchors in its parent's rectangle, a pivot, a position and a size
// offset.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The child's rectangle inside a parent rectangle. parentScale is the scale already applied to the parent
    // (offsets are in its units); ownScale grows or shrinks the result about the pivot.
    static UiRect Resolve(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 parentScale = {1, 1},
                          Vector2 ownScale = {1, 1});

    // This object's rectangle in the units of its canvas, through every RectTransform above it.
    UiRect CanvasRect() const;
    // The cumulative local scale from the canvas down to this object.
    Vector2 CumulativeScale() const;
    Canvas* GetCanvas() const;

    // Shortcuts for composing scenes.
    // Fills the parent, inset by the given margins.
    RectTransform& Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
    // Anchored at one point of the parent (0..1 each way), pivot at the same point, offset and size in units.
    RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Full width of the parent, a fixed height, anchored at a height fraction.
    RectTransform& Row(float anchorY, float y, float height, float sideMargin = 0);
};

} // namespace Engine
