#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"

namespace Engine {

void ParticleBurst::Awake() {
    random.Seed(seed);
}

void ParticleBurst::OnEnable() {
    if (playOnEnable)
        Emit(count);
}

void ParticleBurst::Emit(int n) {
    n = std::clamp(n, 0, 10000);
    for (int i = 0; i < n; ++i) {
        Particle p;
        const float angle = random.Range(0.0f, 6.2831853f);
        const float speed = random.Range(speedMin, std::max(speedMin, speedMax));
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
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

} // namespace Engine
