/*
 * Maps world points to top-left device pixels by flipping the camera's upward screen y.
 */
#include "engine/render/Drawable.h"

#include "engine/scene/Camera.h"

namespace Engine {

Vector2 WorldView::ToDevice(Vector3 world) const {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return Vector2(s.x, screenHeight - s.y);
}

} // namespace Engine
