// The beam reaches its ends in the first fifth of a second, as fast as the candies in its way pop, then
// thins and fades over the rest of its life.
#include "kit/StripesEffect.h"

#include "engine/render/DrawHelpers.h"
#include "engine/render/Procedural.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Kit::View {

StripesEffect* StripesEffect::Show(Engine::SceneObject* parent, Engine::Vector3 localPosition,
                                   bool horizontal, float length, float width, Engine::Color color) {
    return ShowAt(parent, localPosition, horizontal ? 0.0f : 90.0f, length, width, color);
}

StripesEffect* StripesEffect::ShowAt(Engine::SceneObject* parent, Engine::Vector3 localPosition, float angle,
                                     float length, float width, Engine::Color color) {
    auto* o = Engine::CreateObject("StripesEffect", parent);
    o->transform.localPosition = localPosition;
    o->transform.localRotation = angle;
    auto* e = o->AddComponent<StripesEffect>();
    e->length = length;
    e->width = width;
    e->color = color;
    return e;
}

void StripesEffect::Update() {
    age += Engine::Time::deltaTime();
    if (age >= kLifetime)
        Engine::Destroy(sceneObject());
}

void StripesEffect::DrawWorld(const Engine::WorldView& view) const {
    const Engine::Transform& t = transform();
    const float k = std::clamp(age / kLifetime, 0.0f, 1.0f);
    const float reach = length * (1 - std::pow(1 - std::min(age / 0.2f, 1.0f), 3.0f));
    const float fade = 1 - std::clamp((k - 0.2f) / 0.8f, 0.0f, 1.0f);
    const float thin = 0.35f + 0.65f * fade;
    const Engine::Vector2 c = view.ToDevice(t.Position());
    const float angle = -t.Rotation();
    const float ppu = view.pixelsPerUnit;
    auto beam = [&](float across, Engine::Color tint) {
        const float w = 2 * reach * ppu, h = width * across * thin * ppu;
        view.device.DrawTexture(Engine::Procedural::Beam()->Texture(view.device),
                                {c.x - w / 2, c.y - h / 2, w, h}, Engine::DrawHelpers::ToRgba8(tint), angle);
        ++view.stats.sprites;
    };
    beam(1.6f, {color.r, color.g, color.b, 0.55f * fade});
    beam(0.7f, {1, 1, 1, 0.95f * fade});
    // Sparks ride the two heads of the beam.
    const float rad = t.Rotation() * 3.14159265f / 180;
    const float s = width * 1.2f * ppu * fade;
    for (float side : {-1.0f, 1.0f}) {
        const float hx = c.x + side * std::cos(rad) * reach * ppu,
                    hy = c.y - side * std::sin(rad) * reach * ppu;
        view.device.DrawTexture(Engine::Procedural::Spark(64)->Texture(view.device),
                                {hx - s / 2, hy - s / 2, s, s}, Engine::DrawHelpers::ToRgba8({1, 1, 1, fade}),
                                age * 400);
        ++view.stats.sprites;
    }
}

} // namespace Kit::View
