// 2-D physics queries over the enabled colliders: point overlap and line casts with a hit limit, by layer
// mask.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The first collider (in the order they were enabled) that contains the point.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kAll);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = LayerMask::kAll);
    // The nearest hits along start->end, nearest first, at most results.size() of them; returns how many.
    // A collider that contains start is hit at distance 0.
    static int LinecastNonAlloc(Vector2 start, Vector2 end, std::span<RaycastHit2D> results,
                                int layerMask = LayerMask::kAll);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = LayerMask::kAll);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = LayerMask::kAll);

    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    static std::size_t ColliderCount();
};

} // namespace Engine
