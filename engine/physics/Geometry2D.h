// Pure 2-D shape tests behind the physics queries: points in boxes and circles, where a segment first enters
// them.
#pragma once

#include <optional>

#include "engine/math/Vector2.h"

namespace Engine {

struct Box2D {
    Vector2 center;
    Vector2 size;    // full width and height
    float angle = 0; // degrees, counter-clockwise
};

struct Circle2D {
    Vector2 center;
    float radius = 0;
};

class Geometry2D {
public:
    // Points on the edge count as inside, as a click on a shape's border should hit it.
    static bool Contains(const Box2D& box, Vector2 p);
    static bool Contains(const Circle2D& circle, Vector2 p);
    // The fraction (0..1) along a->b where the segment first touches the shape; 0 when a is inside.
    static std::optional<float> SegmentEntry(const Box2D& box, Vector2 a, Vector2 b);
    static std::optional<float> SegmentEntry(const Circle2D& circle, Vector2 a, Vector2 b);
};

} // namespace Engine
