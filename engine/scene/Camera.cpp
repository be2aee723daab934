/*
 * Keeps a list of enabled cameras, from which main() picks, and one screen size shared by all
 * cameras, from which the point conversions derive their scale.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
int width = 1080;
int height = 1920;
} // namespace

Camera* Camera::main() {
    for (Camera* camera : Enabled())
        if (camera->isMain)
            return camera;
    return nullptr;
}

// The minimum of 1 keeps aspect() and the conversions from dividing by zero.
void Camera::SetScreenSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}

int Camera::screenWidth() {
    return width;
}
int Camera::screenHeight() {
    return height;
}

float Camera::aspect() const {
    return static_cast<float>(width) / static_cast<float>(height);
}

// On a 1080 x 1920 screen with size 5, halfWidth is 5 * 0.5625 = 2.8125, so a point 2.8125 units
// right of the centre lands at x = 540 + 540 = 1080. ScreenToWorldPoint is the inverse.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 centre = transform().Position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    float sx = (world.x - centre.x) / halfWidth * (width * 0.5f) + width * 0.5f;
    float sy = (world.y - centre.y) / halfHeight * (height * 0.5f) + height * 0.5f;
    return {sx, sy, world.z - centre.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 centre = transform().Position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    float wx = (screen.x - width * 0.5f) / (width * 0.5f) * halfWidth + centre.x;
    float wy = (screen.y - height * 0.5f) / (height * 0.5f) * halfHeight + centre.y;
    return {wx, wy, centre.z + screen.z};
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

// Covers a camera destroyed without OnDisable, which would leave a dangling pointer for main();
// otherwise nothing is left to erase.
Camera::~Camera() {
    std::erase(Enabled(), this);
}

} // namespace Engine
