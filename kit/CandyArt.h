// The board's look, drawn by code: candies, specials, time bombs, ingredients, blocks, tiles, the frame and
// the exits, each painted once per kind and pixel size and kept.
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
    // White pictures tinted where they are drawn: the tile of a square, a piece of the board's frame and the
    // arrow under an ingredient exit.
    static std::shared_ptr<Engine::Sprite> TileSprite(int pixels);
    static std::shared_ptr<Engine::Sprite> FrameSprite(int pixels);
    static std::shared_ptr<Engine::Sprite> ExitSprite(int pixels);
    // Icons off the board (a target's picture): a plain candy and a one-hit block at 96 pixels.
    static std::shared_ptr<Engine::Sprite> CandySprite(int color);
    static std::shared_ptr<Engine::Sprite> BlockSprite();
};

} // namespace Kit::View
