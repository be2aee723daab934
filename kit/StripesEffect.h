// The beam of a striped candy: a bright bar that shoots out both ways along the row or column it clears and
// fades; its object is destroyed after one second.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Kit::View {

class StripesEffect : public Engine::Component, public Engine::IWorldDrawable {
public:
    static constexpr float kLifetime = 1.0f;

    // World units from the centre to each end, and across.
    float length = 6;
    float width = 1;
    Engine::Color color = Engine::Color::White();

    // A new effect object under parent at a local position; horizontal beams lie along x, others are turned
    // by 90 degrees about the back axis (or by angle, for diagonal beams).
    static StripesEffect* Show(Engine::SceneObject* parent, Engine::Vector3 localPosition, bool horizontal,
                               float length, float width, Engine::Color color);
    static StripesEffect* ShowAt(Engine::SceneObject* parent, Engine::Vector3 localPosition, float angle,
                                 float length, float width, Engine::Color color);
    float Age() const { return age; }

    void Update() override;
    Engine::WorldSorting Sorting() const override { return {"Effect", 2}; }
    void DrawWorld(const Engine::WorldView& view) const override;

private:
    float age = 0;
};

} // namespace Kit::View
