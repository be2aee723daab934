// Sprites drawn by code: white anti-aliased shapes meant to be tinted, so the engine needs no art files to
// show a scene.
#pragma once

#include <memory>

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
};

} // namespace Engine
