/*
 * Converts points between an object's local space and the world by walking up the chain of
 * parents, one recursive call per level. Values relative to the parent are what is stored, so
 * world values are worked out afresh on each call and a change to a parent shows at once. The
 * chain must not loop, or the recursion would not end.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0)
        return v;
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale flattens that axis, so the inverse cannot recover the coordinate and yields 0
// instead of infinity or NaN.
float SafeDivide(float value, float by) {
    return by != 0 ? value / by : 0;
}

const Transform* ParentOf(const Transform& t) {
    SceneObject* parent = t.sceneObject() ? t.sceneObject()->GetParent() : nullptr;
    return parent ? &parent->transform : nullptr;
}
} // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale (2, 1, 1), rotation 90 and position (5, 0, 0),
    // local (1, 0, 0) goes through (2, 0, 0) and (0, 2, 0) to (5, 2, 0).
    Vector3 inParent = localPosition + Rotate(Vector3::Scale(localScale, local), localRotation);
    const Transform* parent = ParentOf(*this);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = ParentOf(*this);
    // Ancestors are undone from the root down, then this object's move, rotation and scale: the
    // reverse of TransformPoint.
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = Rotate(inParent - localPosition, -localRotation);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentOf(*this);
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = ParentOf(*this);
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    const Transform* parent = ParentOf(*this);
    return localRotation + (parent ? parent->Rotation() : 0);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentOf(*this);
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

} // namespace Engine
