// Paints the pictures of squares pixel by pixel: blocks with their layers left, undestroyable and thriving
// blocks, the tile, a piece of the board's frame and the exit arrow.
#pragma once

#include "engine/math/Color.h"
#include "kit/core/ItemsTypes.h"

namespace Kit::View {

class SquarePainter {
public:
    // A tile is kTileShade of its tint, with its top kTileEdge (share of its height) at the full tint.
    static constexpr float kTileShade = 0.88f;
    static constexpr float kTileEdge = 0.06f;

    // u, v run -1..1 across the picture (v down); pixels is how many pixels one unit spans.
    static Engine::Color Solid(SquareTypes type, int hits, float u, float v, float pixels);
    static Engine::Color Tile(float u, float v, float pixels);
    static Engine::Color Frame(float u, float v, float pixels);
    // Chevrons pointing the way ingredients leave the square.
    static Engine::Color Exit(Direction way, float u, float v, float pixels);
};

} // namespace Kit::View
