/*
 * Converts between screen pixels and canvas units with one factor derived from the screen and
 * reference sizes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"

namespace Engine {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1;
    // A 1440x1280 screen on a 720x1280 reference gives w = 1 and h = 0, so match 0.5 yields 2^0.5,
    // about 1.41.
    const float w = std::log2(screen.x / reference.x), h = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

float Canvas::ScaleFactor() const {
    return ScaleFor({static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())},
                    referenceResolution, matchWidthOrHeight);
}

UiRect Canvas::Rect() const {
    const float s = ScaleFactor();
    const float height = Camera::screenHeight() / s;
    // Pixels become canvas units here, and the clamp keeps the remaining height from going
    // negative.
    const float reserved = ignoreReserved ? 0 : std::clamp(reservedBottom / s, 0.0f, height);
    return UiRect{0, reserved, Camera::screenWidth() / s, height - reserved};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    return screen / ScaleFactor();
}
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    return canvas * ScaleFactor();
}

} // namespace Engine
