// Position, scale and z rotation of a scene object relative to its parent, with world conversions.
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

struct Transform {
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    float localRotation = 0; // degrees about z, counter-clockwise

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    SceneObject* sceneObject() const { return owner; }

private:
    friend class SceneObject;
    SceneObject* owner = nullptr;
};

} // namespace Engine
