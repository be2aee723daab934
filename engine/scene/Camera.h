// An orthographic 2-D camera: converts between world points and screen pixels; it renders nothing itself.
//
// Screen pixels have their origin at the bottom-left corner, x to the right and y up. The camera's
// transform gives the world point at the screen centre; its rotation is ignored. orthographicSize is half
// the visible height in world units; the visible width follows from the screen's aspect ratio.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    // Camera::main() is the first enabled main camera on an active object, in the order they were enabled.
    bool isMain = true;

    static Camera* main();
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    float aspect() const;
    // z of the result is the point's distance in front of the camera (world z minus camera z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the input is the distance in front of the camera; the result's z is camera z plus it.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

} // namespace Engine
