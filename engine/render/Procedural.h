// Sprites drawn by code: white anti-aliased shapes meant to be tinted, so the engine needs no art files to
// show a scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Procedural {
public:
    static std::shared_ptr<Sprite> Square(int size = 8);
    static std::shared_ptr<Sprite> Circle(int size = 64);
    // border > 0 draws only a frame of that many pixels.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius, int border = 0);
    // A regular polygon with a soft highlight, used for candies: 4 sides a diamond, 6 a hexagon.
    static std::shared_ptr<Sprite> Gem(int size, int sides);
    static std::shared_ptr<Sprite> Star(int size);
    // A check mark for toggles, and a down-pointing triangle for drop-downs.
    static std::shared_ptr<Sprite> Check(int size = 48);
    static std::shared_ptr<Sprite> Arrow(int size = 32);

    // Soft pictures for effects: a disc fading from its centre, a ring, a four-pointed twinkle, and a bar
    // whose bright core fades towards its long edges and its ends.
    static std::shared_ptr<Sprite> Glow(int size = 64);
    static std::shared_ptr<Sprite> Ring(int size = 128, int thickness = 10);
    static std::shared_ptr<Sprite> Spark(int size = 32);
    static std::shared_ptr<Sprite> Beam(int width = 256, int height = 32);

    // The colour (straight alpha) of the pixel whose centre is at x, y.
    using Paint = std::function<Color(float x, float y)>;
    // A picture in any colours painted by code, made once per key and kept for the whole run: the key must
    // name everything that changes the picture (kind, size, variant).
    static std::shared_ptr<Sprite> Painted(const std::string& key, int width, int height, const Paint& paint);
    // Pictures made so far (a texture is made for each on first draw), so a test can see the cache hold.
    static int MadeCount();
};

} // namespace Engine
