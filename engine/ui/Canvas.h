// The root of a screen-space UI: scales a reference resolution to the screen and orders canvases for drawing.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{720, 1280};
    // 0 matches the width, 1 the height; in between blends the two in log space.
    float matchWidthOrHeight = 0.5f;
    // Higher draws later, on top, and receives the pointer first.
    int sortingOrder = 0;
    // Screen pixels at the bottom that a strip of the platform's (an advert banner) keeps for itself; every
    // canvas but the strip's own lays out above them, so nothing of the game lies under the strip.
    static inline float reservedBottom = 0;
    // The strip's own canvas, and overlays meant to cover it, use the whole screen.
    bool ignoreReserved = false;

    // Pixels per canvas unit for a screen size.
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    float ScaleFactor() const;
    // The whole canvas in its own units (origin bottom-left), above the reserved strip unless it ignores it.
    UiRect Rect() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
};

} // namespace Engine
