// A burst of particles thrown out from the object, falling and fading; drawn in world units or canvas units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/random/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

struct Particle {
    Vector2 position; // relative to the object
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float spin = 0;
    float angle = 0;
    // Multiplied into the burst's colour, so one burst throws particles of many colours.
    Color tint = Color::White();
};

class ParticleBurst : public Component, public IWorldDrawable, public IUiDrawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    int count = 24;
    float speedMin = 2, speedMax = 5;
    float lifetimeMin = 0.5f, lifetimeMax = 1;
    float sizeMin = 0.15f, sizeMax = 0.3f;
    float gravity = -9;
    std::string sortingLayerName = "Effect";
    int sortingOrder = 0;
    bool playOnEnable = false;
    // Particles shrink to nothing over their life instead of keeping their size.
    bool shrink = false;
    // Particles turn as they fly; round pictures need not, and unturned ones draw much faster.
    bool rotate = true;
    // Its own random stream, so effects never change the game's random sequence.
    std::uint64_t seed = 1;

    void Emit(int n);
    void Emit() { Emit(count); }
    // n particles from a point relative to the object, tinted, their speeds scaled.
    void EmitAt(Vector2 at, int n, Color tint, float speedScale = 1);
    bool IsAlive() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    WorldSorting Sorting() const override { return {sortingLayerName, sortingOrder}; }
    // In the world, positions and sizes are world units; inside a canvas, canvas units about the rectangle's
    // centre.
    void DrawWorld(const WorldView& view) const override;
    void DrawUi(const UiView& view) const override;

private:
    std::vector<Particle> particles;
    RandomStream random;
};

} // namespace Engine
