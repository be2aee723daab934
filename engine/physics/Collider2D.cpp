#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/Geometry2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Collider2D::OnEnable() {
    Physics2D::Register(this);
}
void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}
Collider2D::~Collider2D() {
    Physics2D::Unregister(this);
}

bool Collider2D::SetLayer(const char* name) {
    const int l = LayerMask::NameToLayer(name);
    if (l < 0)
        return false;
    layer = l;
    return true;
}

Vector2 Collider2D::WorldScale() const {
    const Vector3 s = transform().LossyScale();
    return {s.x, s.y};
}

Vector2 Collider2D::WorldCenter() const {
    const Vector3 p = transform().TransformPoint(Vector3(offset.x, offset.y, 0));
    return {p.x, p.y};
}

namespace {
Box2D BoxOf(const BoxCollider2D& c, Vector2 center, Vector2 scale, float angle) {
    return Box2D{center, {c.size.x * scale.x, c.size.y * scale.y}, angle};
}
} // namespace

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    return Geometry2D::Contains(BoxOf(*this, WorldCenter(), WorldScale(), transform().Rotation()), world);
}

std::optional<float> BoxCollider2D::SegmentEntry(Vector2 a, Vector2 b) const {
    return Geometry2D::SegmentEntry(BoxOf(*this, WorldCenter(), WorldScale(), transform().Rotation()), a, b);
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    const Vector2 s = WorldScale();
    return Geometry2D::Contains(Circle2D{WorldCenter(), radius * std::max(std::fabs(s.x), std::fabs(s.y))},
                                world);
}

std::optional<float> CircleCollider2D::SegmentEntry(Vector2 a, Vector2 b) const {
    const Vector2 s = WorldScale();
    return Geometry2D::SegmentEntry(
        Circle2D{WorldCenter(), radius * std::max(std::fabs(s.x), std::fabs(s.y))}, a, b);
}

} // namespace Engine
