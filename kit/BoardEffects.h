// The short-lived pictures over one board: particles, rings, flashes, colour-bomb rays, flying sweets and
// trails, score pop-ups and confetti. Visual only: nothing of the game waits on them.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class ParticleBurst;
class Sprite;
} // namespace Engine

namespace Kit::View {

class BoardEffects : public Engine::Component, public Engine::IWorldDrawable {
public:
    // Positions are local to the board's object, sizes in world units.
    void Pop(Engine::Vector3 at, Engine::Color color, float size);
    void Sparkle(Engine::Vector3 at, Engine::Color color, int count, float speed);
    void Ring(Engine::Vector3 at, float radius, Engine::Color color, float duration, float delay = 0);
    void Flash(Engine::Vector3 at, float size, Engine::Color color, float duration, float delay = 0);
    void Ray(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color, float delay = 0);
    // A picture flying from one point to another along an arc, with a glowing tail; a ring where it lands.
    void Fly(Engine::Vector3 from, Engine::Vector3 to, std::shared_ptr<Engine::Sprite> sprite, float size,
             float duration, Engine::Color trail, float delay = 0);
    void Score(Engine::Vector3 at, int value, Engine::Color color);
    // Confetti thrown up over an area of the given half sizes.
    void Confetti(Engine::Vector3 at, float halfWidth, float halfHeight, int count);

    // Effects and particles still alive.
    int Alive() const;

    void Awake() override;
    void Update() override;
    Engine::WorldSorting Sorting() const override { return {"Effect", 1}; }
    void DrawWorld(const Engine::WorldView& view) const override;

private:
    enum class Kind { Ring, Flash, Ray, Fly, Score };
    struct Effect {
        Kind kind;
        Engine::Vector3 from, to;
        Engine::Color color;
        float size = 1;
        float duration = 0.3f;
        float age = 0; // negative while it waits for its delay
        int value = 0;
        std::shared_ptr<Engine::Sprite> sprite;
    };
    void DrawRay(const Engine::WorldView& view, const Effect& e, float k) const;
    void DrawFly(const Engine::WorldView& view, const Effect& e, float k) const;
    void DrawScore(const Engine::WorldView& view, const Effect& e, float k) const;

    std::vector<Effect> effects;
    Engine::ParticleBurst* dust = nullptr;
    Engine::ParticleBurst* sparks = nullptr;
    Engine::ParticleBurst* confetti = nullptr;
};

} // namespace Kit::View
