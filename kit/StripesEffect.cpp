// The beam reaches its ends in the first fifth of a second, as fast as the candies in its way pop, then
// thins and fades over the rest of its life.
#include "kit/StripesEffect.h"

#include "engine/render/DrawHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "kit/CandyArt.h"
#include "kit/DrawSteps.h"

#include <algorithm>
#include <cmath>

namespace Kit::View {

StripesEffect* StripesEffect::Show(Engine::SceneObject* parent, Engine::Vector3 localPosition,
                                   bool horizontal, float length, float width, Engine::Color color) {
    return ShowAt(parent, localPosition, horizontal ? 0.0f : 90.0f, length, width, color);
}

// The fields are filled in after AddComponent returns, so nothing the component does on creation
// may rely on them. The new object destroys itself in Update once its lifetime is over, so a
// caller must not use the returned pointer beyond that.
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
    // A long frame can carry age past kLifetime; the clamp keeps the share within 0 to 1.
    const float k = std::clamp(age / kLifetime, 0.0f, 1.0f);
    // Cubic ease-out, fast at first and slowing towards the ends: at age 0.1 the reach is 1 -
    // 0.5^3 = 0.875 of length, and from 0.2 on the min holds it at full length.
    const float reach = length * (1 - std::pow(1 - std::min(age / 0.2f, 1.0f), 3.0f));
    // Stays 1 for the first fifth of the lifetime, then falls evenly to 0. At k = 0.6 fade is 0.5
    // and thin 0.675; thin ends at 0.35, so the beam vanishes by alpha, not by width.
    const float fade = 1 - std::clamp((k - 0.2f) / 0.8f, 0.0f, 1.0f);
    const float thin = 0.35f + 0.65f * fade;
    const Engine::Vector2 c = view.ToDevice(t.Position());
    const float rotation = t.Rotation();
    // Rows and columns draw a lying or standing picture; only diagonal beams are drawn turned.
    const bool across = std::fabs(std::fmod(std::fabs(rotation), 180.0f) - 90) < 0.5f;
    const bool straight = across || std::fabs(std::fmod(std::fabs(rotation), 180.0f)) < 0.5f;
    const float ppu = view.pixelsPerUnit;
    // Diagonal beams are pieces laid corner to corner, so no picture is drawn turned.
    const bool rising = std::sin(rotation * 3.14159265f / 180) * std::cos(rotation * 3.14159265f / 180) > 0;
    auto beam = [&](float wide, Engine::Color tint) {
        const float l = DrawSteps::Pixels(2 * reach * ppu, 16),
                    h = DrawSteps::Pixels(width * wide * thin * ppu);
        const Engine::Rgba8 rgba = DrawSteps::Faded(tint, tint.a);
        if (across) {
            view.device.DrawTexture(CandyArt::Beam(true)->Texture(view.device),
                                    {c.x - h / 2, c.y - l / 2, h, l}, rgba);
        } else if (straight) {
            view.device.DrawTexture(CandyArt::Beam(false)->Texture(view.device),
                                    {c.x - l / 2, c.y - h / 2, l, h}, rgba);
        } else {
            const float side = h * 2;
            const auto tex = CandyArt::DiagonalBeam(rising)->Texture(view.device);
            // On a 45 degree beam each axis covers 0.7071 of the reach. With 424 pixels to cover
            // and a side of 100, ceil(4.24) gives 5 pieces each way from the centre, so i runs
            // from -5 to 4.
            const int pieces = static_cast<int>(std::ceil(reach * ppu * 0.7071f / side));
            for (int i = -pieces; i < pieces; ++i) {
                const float x = c.x + static_cast<float>(i) * side;
                // Device y grows downwards: a rising beam has piece 0 up and right of the centre
                // and piece -1 down and left, so the two meet corner to corner at the centre.
                const float y =
                    rising ? c.y - static_cast<float>(i + 1) * side : c.y + static_cast<float>(i) * side;
                view.device.DrawTexture(tex, {x, y, side, side}, rgba);
            }
        }
        ++view.stats.sprites;
    };
    // The wide tinted glow is drawn first so that the narrow white core lies on top of it.
    beam(1.6f, {color.r, color.g, color.b, 0.55f * fade});
    beam(0.7f, {1, 1, 1, 0.95f * fade});
    // Sparks ride the two heads of the beam.
    const float rad = rotation * 3.14159265f / 180;
    // Unlike the beam's width, the spark size shrinks all the way with fade.
    const float s = DrawSteps::Pixels(width * 1.2f * ppu * fade);
    for (float side : {-1.0f, 1.0f}) {
        const float hx = c.x + side * std::cos(rad) * reach * ppu,
                    hy = c.y - side * std::sin(rad) * reach * ppu;
        view.device.DrawTexture(CandyArt::Spark()->Texture(view.device), {hx - s / 2, hy - s / 2, s, s},
                                DrawSteps::Faded({1, 1, 1, 1}, fade));
        ++view.stats.sprites;
    }
}

} // namespace Kit::View
