// Effects live in one list and three particle bursts on the board, so a busy cascade costs a few draws per
// effect and no scene objects; ages run on the engine clock, so a replay draws the same frames.
#include "kit/BoardEffects.h"

#include "engine/render/DrawHelpers.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Procedural.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "kit/CandyArt.h"
#include "kit/DrawSteps.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kit::View {

namespace {

constexpr float kPi = 3.14159265f;
// Seconds a score stays up. DrawScore holds it opaque for the first 60 percent, 0.48 s, and fades
// it over the last 0.32 s.
constexpr float kScoreTime = 0.8f;

// The burst sits on its own child of the board's object. Its count is zeroed because Pop, Sparkle
// and Confetti pass their own numbers to EmitAt, and the fixed seed keeps replays alike.
Engine::ParticleBurst* MakeBurst(Engine::SceneObject* parent, const char* name, std::uint64_t seed) {
    auto* o = Engine::CreateObject(name, parent);
    auto* b = o->AddComponent<Engine::ParticleBurst>();
    b->seed = seed;
    b->count = 0;
    return b;
}

// The same jitter for the same ray and moment, so a replay draws the same lightning.
float Jitter(int ray, int step, int frame) {
    // Unsigned on purpose: the products overflow, and unsigned overflow wraps by definition, so
    // the hash is the same on each run.
    std::uint32_t h = static_cast<std::uint32_t>(ray) * 73856093u ^
                      static_cast<std::uint32_t>(step) * 19349663u ^
                      static_cast<std::uint32_t>(frame) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder runs from 0 to 2000, so the result lies in -1 to 1 in steps of 0.001: 0 gives
    // -1, 1000 gives 0 and 2000 gives 1.
    return static_cast<float>(h % 2001) / 1000.0f - 1;
}

} // namespace

// Until this has run the three burst pointers are null, which is why Pop, Sparkle, Confetti and
// Alive test them before use.
void BoardEffects::Awake() {
    dust = MakeBurst(sceneObject(), "Dust", 11);
    dust->sprite = CandyArt::Glow();
    dust->shrink = true;
    dust->rotate = false;
    dust->gravity = -7;
    dust->speedMin = 1.5f;
    dust->speedMax = 4.5f;
    dust->lifetimeMin = 0.3f;
    dust->lifetimeMax = 0.6f;
    dust->sizeMin = 0.14f;
    dust->sizeMax = 0.3f;
    dust->startColor = Engine::Color::White();
    // Dust shrinks and still has 0.3 alpha at the end of its life, whereas sparks and confetti end
    // fully transparent.
    dust->endColor = {1, 1, 1, 0.3f};
    sparks = MakeBurst(sceneObject(), "Sparks", 23);
    sparks->sprite = Engine::Procedural::Spark(32);
    sparks->rotate = false;
    sparks->gravity = -2;
    sparks->speedMin = 0.6f;
    sparks->speedMax = 2.5f;
    sparks->lifetimeMin = 0.35f;
    sparks->lifetimeMax = 0.7f;
    sparks->sizeMin = 0.2f;
    sparks->sizeMax = 0.42f;
    sparks->endColor = {1, 1, 1, 0};
    confetti = MakeBurst(sceneObject(), "Confetti", 37);
    confetti->sprite = Engine::Procedural::RoundedRect(16, 16, 3);
    confetti->gravity = -6;
    confetti->rotate = false;
    confetti->speedMin = 3;
    confetti->speedMax = 8;
    confetti->lifetimeMin = 1.2f;
    confetti->lifetimeMax = 2.2f;
    confetti->sizeMin = 0.12f;
    confetti->sizeMax = 0.22f;
    confetti->endColor = {1, 1, 1, 0};
}

void BoardEffects::Pop(Engine::Vector3 at, Engine::Color color, float size) {
    // A few crumbs and one twinkle: a cascade pops dozens of candies, so each pop stays small to draw.
    if (dust)
        dust->EmitAt({at.x, at.y}, 5, color, size);
    if (sparks)
        sparks->EmitAt({at.x, at.y}, 1, {1, 1, 1, 1}, size);
}

void BoardEffects::Sparkle(Engine::Vector3 at, Engine::Color color, int count, float speed) {
    if (sparks)
        sparks->EmitAt({at.x, at.y}, count, color, speed);
}

// The delay is stored as a negative age: with a delay of 0.2 the ring starts at -0.2 and DrawWorld
// skips it until Update has brought the age to zero. The duration must be above zero, since
// DrawWorld divides by it.
void BoardEffects::Ring(Engine::Vector3 at, float radius, Engine::Color color, float duration, float delay) {
    effects.push_back({Kind::Ring, at, at, color, radius, duration, -delay, 0, nullptr});
}

// Here size is the full width of the glow at its largest, while Ring takes a radius.
void BoardEffects::Flash(Engine::Vector3 at, float size, Engine::Color color, float duration, float delay) {
    effects.push_back({Kind::Flash, at, at, color, size, duration, -delay, 0, nullptr});
}

void BoardEffects::Ray(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color, float delay) {
    // The list length becomes the ray's number for Jitter, so rays added one after another in the
    // same frame kink differently.
    effects.push_back(
        {Kind::Ray, from, to, color, 0.22f, 0.4f, -delay, static_cast<int>(effects.size()), nullptr});
}

// The trail colour also tints the landing ring that Update adds. A null sprite is allowed: DrawFly
// then uses the glow as the head.
void BoardEffects::Fly(Engine::Vector3 from, Engine::Vector3 to, std::shared_ptr<Engine::Sprite> sprite,
                       float size, float duration, Engine::Color trail, float delay) {
    effects.push_back({Kind::Fly, from, to, trail, size, duration, -delay, 0, std::move(sprite)});
}

// A score reuses the value field for its number, and its size of 0.5 is the font height in world
// units.
void BoardEffects::Score(Engine::Vector3 at, int value, Engine::Color color) {
    effects.push_back({Kind::Score, at, at, color, 0.5f, kScoreTime, 0, value, nullptr});
}

void BoardEffects::Confetti(Engine::Vector3 at, float halfWidth, float halfHeight, int count) {
    if (!confetti)
        return;
    // Spread over the area from a few points, in every candy colour.
    for (int i = 0; i < count; ++i) {
        // Multiplying by 37 and 53 before the remainder scatters neighbouring indices without a
        // random source. Both factors stay within -1 to 1: i = 1 gives 16 / 10 - 1 = 0.6 across
        // and 2 / 8 - 1 = -0.75 up.
        const float x = at.x + halfWidth * (static_cast<float>((i * 37) % 21) / 10 - 1);
        const float y = at.y + halfHeight * (static_cast<float>((i * 53) % 17) / 8 - 1);
        confetti->EmitAt({x, y}, 1, CandyArt::CandyColor(i % 6), 0.7f);
    }
}

// Effects still waiting for their delay are in the list too, so they count as alive.
int BoardEffects::Alive() const {
    return static_cast<int>(effects.size()) + static_cast<int>(dust ? dust->Particles().size() : 0) +
           static_cast<int>(sparks ? sparks->Particles().size() : 0) +
           static_cast<int>(confetti ? confetti->Particles().size() : 0);
}

void BoardEffects::Update() {
    const float dt = Engine::Time::deltaTime();
    for (Effect& e : effects)
        e.age += dt;
    // A landed sweet leaves a ring where it lands.
    std::vector<Effect> landed;
    // Landings are gathered before the erase below, which drops the finished flights, and in a
    // separate list, because adding to effects inside this loop could invalidate its iterators.
    for (const Effect& e : effects)
        if (e.kind == Kind::Fly && e.age >= e.duration)
            landed.push_back({Kind::Ring, e.to, e.to, e.color, e.size * 0.8f, 0.3f, 0, 0, nullptr});
    effects.erase(
        std::remove_if(effects.begin(), effects.end(), [](const Effect& e) { return e.age >= e.duration; }),
        effects.end());
    // Added after the ageing and the erase, so a landing ring starts at age zero and gets its full
    // 0.3 s.
    effects.insert(effects.end(), landed.begin(), landed.end());
}

// Effects are drawn in list order, so a later one covers an earlier one where they overlap.
void BoardEffects::DrawWorld(const Engine::WorldView& view) const {
    const Engine::Vector3 origin = transform().Position();
    auto& device = view.device;
    for (const Effect& e : effects) {
        if (e.age < 0)
            continue;
        // Progress through the effect's life, 0 at its start and 1 at its end; every size, path
        // and fade below is worked out from it.
        const float k = std::clamp(e.age / e.duration, 0.0f, 1.0f);
        const Engine::Vector2 c = view.ToDevice(origin + e.from);
        switch (e.kind) {
        case Kind::Ring: {
            // The ring opens fast and slows down, from a quarter of its radius to the whole: at k
            // = 0.5 the eased part is 0.75, so the radius is 0.25 + 0.75 * 0.75, about 0.81 of
            // full.
            const float r = DrawSteps::Pixels(2 * e.size * (0.25f + 0.75f * (1 - (1 - k) * (1 - k))) *
                                              view.pixelsPerUnit) /
                            2;
            device.DrawTexture(CandyArt::Ring()->Texture(device), {c.x - r, c.y - r, 2 * r, 2 * r},
                               DrawSteps::Faded(e.color, e.color.a * (1 - k)));
            ++view.stats.sprites;
            break;
        }
        case Kind::Flash: {
            // The glow swells evenly from 60 percent of its size to all of it while its alpha
            // falls to zero.
            const float r = DrawSteps::Pixels(e.size * (0.6f + 0.4f * k) * view.pixelsPerUnit) / 2;
            device.DrawTexture(CandyArt::Glow()->Texture(device), {c.x - r, c.y - r, 2 * r, 2 * r},
                               DrawSteps::Faded(e.color, e.color.a * (1 - k)));
            ++view.stats.sprites;
            break;
        }
        case Kind::Ray:
            DrawRay(view, e, k);
            break;
        case Kind::Fly:
            DrawFly(view, e, k);
            break;
        case Kind::Score:
            DrawScore(view, e, k);
            break;
        }
    }
}

void BoardEffects::DrawRay(const Engine::WorldView& view, const Effect& e, float k) const {
    const Engine::Vector3 origin = transform().Position();
    const Engine::Vector2 a = view.ToDevice(origin + e.from), b = view.ToDevice(origin + e.to);
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Below one pixel there is nothing to see, and a zero length would break the division that
    // follows.
    if (len < 1)
        return;
    // The unit normal of the ray; kinks push beads along it, sideways to the direction of travel.
    const float nx = -dy / len, ny = dx / len;
    // A jagged bolt of glowing beads (unturned pictures draw fast), flickering as its kinks move.
    constexpr int kSteps = 6;
    // The kinks change every 0.05 s, so a ray of 0.4 s goes through eight shapes.
    const int frame = static_cast<int>(e.age / 0.05f);
    const float amp = 0.18f * view.pixelsPerUnit;
    // The bolt shoots out over the first third of its life and then stays at full length while it
    // fades.
    const float reach = std::min(k * 3, 1.0f);
    const float alpha = e.color.a * (1 - k);
    const float r = e.size * view.pixelsPerUnit;
    // Beads sit about 0.9 of a radius apart, so they overlap into a line. With r = 11 and a length
    // of 200 pixels this is 20 gaps, hence 21 beads.
    const int beads = std::max(2, static_cast<int>(len / (r * 0.9f)));
    const auto tex = CandyArt::Glow()->Texture(view.device);
    const Engine::Rgba8 outer = DrawSteps::Faded(e.color, alpha * 0.8f);
    const Engine::Rgba8 inner = DrawSteps::Faded({1, 1, 1, 1}, alpha);
    for (int i = 0; i <= beads; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(beads);
        if (t > reach + 1e-3f)
            break;
        // The kink offset is interpolated between the bolt's six joints.
        const float s = t * kSteps;
        // For t = 0.4, s is 2.4, so the bead mixes 60 percent of joint 2 with 40 percent of joint
        // 3. The clamp keeps the last bead in the final segment.
        const int j = std::min(static_cast<int>(s), kSteps - 1);
        const float f = s - static_cast<float>(j);
        auto kink = [&](int step) {
            // Both ends have no kink, so the bolt starts and finishes exactly on its two points.
            return step <= 0 || step >= kSteps ? 0.0f : Jitter(e.value, step, frame);
        };
        const float off = (kink(j) * (1 - f) + kink(j + 1) * f) * amp;
        const float x = a.x + dx * t + nx * off, y = a.y + dy * t + ny * off;
        view.device.DrawTexture(tex, {x - r, y - r, 2 * r, 2 * r}, outer);
        view.device.DrawTexture(tex, {x - r / 2, y - r / 2, r, r}, inner);
        view.stats.sprites += 2;
    }
}

void BoardEffects::DrawFly(const Engine::WorldView& view, const Effect& e, float k) const {
    const Engine::Vector3 origin = transform().Position();
    const Engine::Vector3 d = e.to - e.from;
    // The flight vector turned a quarter turn and left at full length, so the arc grows with the
    // distance.
    const Engine::Vector3 side{-d.y, d.x, 0};
    auto at = [&](float t) {
        // Smoothstep: slow at both ends, fastest in the middle.
        const float s = t * t * (3 - 2 * t);
        // The sine is zero at both ends and 1 halfway, so a flight of 4 units bulges 1 unit to the
        // side and still lands on its target.
        return origin + e.from + d * s + side * (0.25f * std::sin(kPi * t));
    };
    const auto glow = CandyArt::Glow()->Texture(view.device);
    for (int i = 5; i >= 1; --i) {
        // Each tail bead trails the head by a further 0.05 of the flight; the clamp holds beads at
        // the start until the head has moved far enough.
        const float t = std::max(0.0f, k - 0.05f * static_cast<float>(i));
        const Engine::Vector2 p = view.ToDevice(at(t));
        // The farthest bead is drawn first, with radius 0.15 of the size and alpha 0.2; the
        // nearest has 0.43 and 0.6, so the tail thickens towards the head.
        const float r = e.size * view.pixelsPerUnit * (0.5f - 0.07f * static_cast<float>(i));
        view.device.DrawTexture(
            glow, {p.x - r, p.y - r, 2 * r, 2 * r},
            Engine::DrawHelpers::ToRgba8({e.color.r, e.color.g, e.color.b, 0.7f - 0.1f * i}));
        ++view.stats.sprites;
    }
    const Engine::Vector2 p = view.ToDevice(at(k));
    const float r = e.size * view.pixelsPerUnit / 2;
    const auto head = e.sprite ? e.sprite->Texture(view.device) : glow;
    view.device.DrawTexture(head, {p.x - r, p.y - r, 2 * r, 2 * r}, {255, 255, 255, 255});
    ++view.stats.sprites;
}

void BoardEffects::DrawScore(const Engine::WorldView& view, const Effect& e, float k) const {
    const Engine::Vector3 origin = transform().Position();
    const Engine::Vector2 c =
        view.ToDevice(origin + e.from + Engine::Vector3{0, 0.7f * (1 - (1 - k) * (1 - k)), 0});
    Engine::FontStyle style;
    style.bold = true;
    // Rounded to an even size of at least 8, so a zoom steps through fewer font sizes: 22.5 pixels
    // becomes 22.
    style.size = std::max(8, static_cast<int>(std::lround(e.size * view.pixelsPerUnit / 2)) * 2);
    const std::string text = std::to_string(e.value);
    const Engine::TextSize ts = view.device.MeasureText(style, text);
    const float x = c.x - static_cast<float>(ts.w) / 2, y = c.y - static_cast<float>(ts.h) / 2;
    // Opaque up to k = 0.6, then a straight fade: 0.5 at k = 0.8 and zero at the end.
    const float alpha = k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f;
    // A dark copy below and to the right keeps the number readable on any candy.
    view.device.DrawText(style, text, x + 2, y + 2, DrawSteps::Faded({0.16f, 0.05f, 0.16f, 1}, alpha));
    view.device.DrawText(style, text, x, y, DrawSteps::Faded(e.color, alpha));
    ++view.stats.texts;
}

} // namespace Kit::View
