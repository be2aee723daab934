#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {

// The pointers are not owned; colliders must unregister before they die.
std::vector<Collider2D*>& Colliders() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

bool InMask(const Collider2D* c, int mask) {
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 5 with mask 48 tests 32 and passes.
    return c->layer >= 0 && c->layer < 32 && (static_cast<unsigned>(mask) & (1u << c->layer)) != 0;
}

} // namespace

void Physics2D::Register(Collider2D* collider) {
    auto& all = Colliders();
    if (std::find(all.begin(), all.end(), collider) == all.end())
        all.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    auto& all = Colliders();
    // Keeps the order of the rest, which decides OverlapPoint's winner; an absent pointer changes
    // nothing.
    all.erase(std::remove(all.begin(), all.end(), collider), all.end());
}

std::size_t Physics2D::ColliderCount() {
    return Colliders().size();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    for (Collider2D* c : Colliders())
        if (InMask(c, layerMask) && c->OverlapPoint(point))
            return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> found;
    for (Collider2D* c : Colliders())
        if (InMask(c, layerMask) && c->OverlapPoint(point))
            found.push_back(c);
    return found;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    std::vector<RaycastHit2D> hits;
    const float length = Vector2::Distance(start, end);
    for (Collider2D* c : Colliders()) {
        if (!InMask(c, layerMask))
            continue;
        if (auto t = c->SegmentEntry(start, end)) {
            RaycastHit2D hit;
            hit.collider = c;
            hit.fraction = *t;
            hit.distance = *t * length;
            hit.point = Vector2::Lerp(start, end, *t);
            hits.push_back(hit);
        }
    }
    // Stable, so colliders at the same distance keep the order they were enabled in.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

int Physics2D::LinecastNonAlloc(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, int layerMask) {
    const auto hits = LinecastAll(start, end, layerMask);
    // The hits are already sorted, so cutting the list short drops the farthest ones.
    const std::size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    RaycastHit2D one[1];
    // With no hit, the returned value has a null collider and tests false.
    return LinecastNonAlloc(start, end, one, layerMask) ? one[0] : RaycastHit2D{};
}

} // namespace Engine
