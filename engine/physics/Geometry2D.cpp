#include "engine/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// Into the box's own frame, where it is axis-aligned around the origin.
Vector2 ToLocal(const Box2D& box, Vector2 p) {
    const Vector2 d = p - box.center;
    if (box.angle == 0)
        return d;
    const float rad = -box.angle * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

} // namespace

bool Geometry2D::Contains(const Box2D& box, Vector2 p) {
    const Vector2 l = ToLocal(box, p);
    const float hx = std::fabs(box.size.x) / 2 + kEpsilon, hy = std::fabs(box.size.y) / 2 + kEpsilon;
    return std::fabs(l.x) <= hx && std::fabs(l.y) <= hy;
}

bool Geometry2D::Contains(const Circle2D& circle, Vector2 p) {
    const float r = std::fabs(circle.radius) + kEpsilon;
    return (p - circle.center).SqrMagnitude() <= r * r;
}

std::optional<float> Geometry2D::SegmentEntry(const Box2D& box, Vector2 a, Vector2 b) {
    if (Contains(box, a))
        return 0.0f;
    const Vector2 la = ToLocal(box, a), lb = ToLocal(box, b);
    const Vector2 d = lb - la;
    const float half[2] = {std::fabs(box.size.x) / 2, std::fabs(box.size.y) / 2};
    const float start[2] = {la.x, la.y}, dir[2] = {d.x, d.y};
    float tMin = 0, tMax = 1;
    // Slab test: the segment is inside the box where it is inside both pairs of parallel edges.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dir[axis]) < kEpsilon) {
            if (std::fabs(start[axis]) > half[axis] + kEpsilon)
                return std::nullopt;
            continue;
        }
        float t1 = (-half[axis] - start[axis]) / dir[axis];
        float t2 = (half[axis] - start[axis]) / dir[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax + kEpsilon)
            return std::nullopt;
    }
    return tMin;
}

std::optional<float> Geometry2D::SegmentEntry(const Circle2D& circle, Vector2 a, Vector2 b) {
    if (Contains(circle, a))
        return 0.0f;
    const Vector2 d = b - a, f = a - circle.center;
    const float qa = Vector2::Dot(d, d);
    if (qa < kEpsilon)
        return std::nullopt;
    const float qb = 2 * Vector2::Dot(f, d);
    const float qc = Vector2::Dot(f, f) - circle.radius * circle.radius;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0)
        return std::nullopt;
    const float t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < -kEpsilon || t > 1 + kEpsilon)
        return std::nullopt;
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace Engine
