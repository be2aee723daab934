// Colliders for the 2-D queries: a box or a circle on the object's transform, on one named layer.
#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider2D : public Component {
public:
    // The layer index (see LayerMask); 0 is "Default".
    int layer = 0;
    Vector2 offset;

    // Queries see a collider while it is enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

    virtual bool OverlapPoint(Vector2 world) const = 0;
    // Fraction along a->b where the segment enters the collider.
    virtual std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const = 0;
    // Sets the layer by name; false (and the layer unchanged) when the name is unknown.
    bool SetLayer(const char* name);

protected:
    Vector2 WorldCenter() const;
    Vector2 WorldScale() const;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 world) const override;
    std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 world) const override;
    std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const override;
};

} // namespace Engine
