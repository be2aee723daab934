// The board's look, drawn by code: candies, specials, time bombs, ingredients, blocks and the exits, each
// painted once per kind and pixel size and kept (the frame and tiles are composed by BoardBackground).
#pragma once

#include "engine/math/Color.h"
#include "kit/core/ItemsTypes.h"

#include <memory>

namespace Engine {
class Sprite;
}

namespace Kit::View {

struct CandyArt {
    // Colours 0..5: red, green, blue, yellow, purple, orange. Each has its own shape as well (heart, diamond,
    // drop, star, cross, ball), so the board reads without colour.
    static Engine::Color CandyColor(int color);
    // The size a picture is painted at for an on-screen size: whole steps of 8 pixels, so a camera zoom makes
    // a few pictures, not one a frame.
    static int PixelBucket(float pixels);

    // Whether the art has a picture for this item; an unknown one is logged once and drawn as the
    // placeholder.
    static bool KnowsItem(ItemsTypes type, int color);
    static bool KnowsSquare(SquareTypes type, int hits);
    static std::shared_ptr<Engine::Sprite> ItemSprite(ItemsTypes type, int color, int pixels);
    static std::shared_ptr<Engine::Sprite> SquareSprite(SquareTypes type, int hits, int pixels);
    static std::shared_ptr<Engine::Sprite> PlaceholderSprite(int pixels);
    // The arrow beside an ingredient exit, white to be tinted, pointing the way out.
    static std::shared_ptr<Engine::Sprite> ExitSprite(int pixels, Direction way = Direction::Down);
    // Pictures of the effects, made once and held here so a frame asks no cache for them: a soft glow, a
    // ring, a twinkle, and a beam lying and standing.
    static const std::shared_ptr<Engine::Sprite>& Glow();
    static const std::shared_ptr<Engine::Sprite>& Ring();
    static const std::shared_ptr<Engine::Sprite>& Spark();
    static const std::shared_ptr<Engine::Sprite>& Beam(bool standing);
    // A square piece of a beam along its diagonal, from the top left corner down (or from the bottom left up
    // when rising): pieces laid corner to corner draw a diagonal beam without turning a picture.
    static const std::shared_ptr<Engine::Sprite>& DiagonalBeam(bool rising);
    // Icons off the board (a target's picture): a plain candy and a one-hit block at 96 pixels.
    static std::shared_ptr<Engine::Sprite> CandySprite(int color);
    static std::shared_ptr<Engine::Sprite> BlockSprite();
};

} // namespace Kit::View
