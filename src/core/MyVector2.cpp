/*
 * Projects a world point through the main camera; a zero result alone does not tell a caller that
 * the camera was missing.
 */
#include "src/core/MyVector2.h"

#include "engine/log/Log.h"
#include "engine/scene/Camera.h"

Engine::Vector3 MyVector2::GetEngineVectorScreen() const {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        Engine::Log::Error("No main camera to convert a world point to the screen");
        return Engine::Vector3::Zero();
    }
    return camera->WorldToScreenPoint(Engine::Vector3(x, y, 0));
}
