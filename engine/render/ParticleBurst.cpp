/*
 * Simulates short-lived particles and draws them into a world view or a canvas. Emitting appends
 * particles with random motion to one list, Update ages and moves them and drops the expired ones,
 * and the two draw methods read that list without changing it. Positions are relative to the
 * object with y up and become device pixels at draw time, so live particles move along with the
 * object. Awake seeds the random stream, so it must run before the first emission for a seed to
 * give a repeatable burst.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawHelpers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"

namespace Engine {

namespace {
// Alpha in sixteenths: a fading particle then reuses the device's tinted copies of its picture instead of
// asking for a new one every frame.
Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, std::round(c.a * tint.a * 16) / 16};
}
} // namespace

void ParticleBurst::Awake() {
    random.Seed(seed);
}

void ParticleBurst::OnEnable() {
    if (playOnEnable)
        Emit(count);
}

void ParticleBurst::Emit(int n) {
    EmitAt({0, 0}, n, Color::White());
}

void ParticleBurst::EmitAt(Vector2 at, int n, Color tint, float speedScale) {
    // The cap holds per call, not for the whole list; a negative n emits nothing.
    n = std::clamp(n, 0, 10000);
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = at;
        p.tint = tint;
        // The order of these draws is part of the result: adding, removing or swapping one changes
        // how every later particle of the same seed looks.
        const float angle = random.Range(0.0f, 6.2831853f);
        // The inner max turns a maximum set below its minimum into a range of one value.
        const float speed = random.Range(speedMin, std::max(speedMin, speedMax)) * speedScale;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = random.Range(lifetimeMin, std::max(lifetimeMin, lifetimeMax));
        p.size = random.Range(sizeMin, std::max(sizeMin, sizeMax));
        p.spin = random.Range(-360.0f, 360.0f);
        particles.push_back(p);
    }
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this frame.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

void ParticleBurst::DrawWorld(const WorldView& view) const {
    const Vector3 origin = transform().Position();
    const TextureId tex = sprite ? sprite->Texture(view.device) : 0;
    for (const Particle& part : particles) {
        // k runs from 0 at birth towards 1 at the end of life. A particle with no lifetime counts
        // as finished, which avoids dividing by zero before the next Update removes it.
        const float k = part.lifetime > 0 ? part.age / part.lifetime : 1;
        const Vector2 c = view.ToDevice(origin + Vector3(part.position.x, part.position.y, 0));
        const float size = part.size * view.pixelsPerUnit * (shrink ? 1 - k : 1);
        const PixelRect r{c.x - size / 2, c.y - size / 2, size, size};
        const Rgba8 color = DrawHelpers::ToRgba8(Tinted(Color::Lerp(startColor, endColor, k), part.tint));
        if (tex)
            view.device.DrawTexture(tex, r, color, rotate ? -part.angle : 0);
        else
            view.device.FillRect(r, color);
        ++view.stats.particles;
    }
}

void ParticleBurst::DrawUi(const UiView& view) const {
    const TextureId tex = sprite ? sprite->Texture(view.device) : 0;
    const Vector2 center{view.rect.x + view.rect.w / 2, view.rect.y + view.rect.h / 2};
    for (const Particle& part : particles) {
        const float k = part.lifetime > 0 ? part.age / part.lifetime : 1;
        const float size = part.size * view.scale * (shrink ? 1 - k : 1);
        // y is subtracted because the canvas counts up and the device down: position (10, 20) at
        // scale 2 about a centre of (100, 100) puts the particle's middle at (120, 60).
        const PixelRect pr{center.x + part.position.x * view.scale - size / 2,
                           center.y - part.position.y * view.scale - size / 2, size, size};
        // The canvas fade is applied after the alpha was rounded to sixteenths, so a fading canvas
        // can still give values in between.
        const Rgba8 color =
            DrawHelpers::ToRgba8(Tinted(Color::Lerp(startColor, endColor, k), part.tint), view.alpha);
        if (tex)
            view.device.DrawTexture(tex, pr, color, rotate ? -part.angle : 0);
        else
            view.device.FillRect(pr, color);
        ++view.stats.particles;
    }
}

} // namespace Engine
