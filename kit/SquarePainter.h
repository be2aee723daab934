// Paints the pictures of squares pixel by pixel: blocks with their layers left, undestroyable and thriving
// blocks, the tile, a piece of the board's frame and the exit arrow.
#pragma once

#include "engine/math/Color.h"
#include "kit/core/ItemsTypes.h"

namespace Kit::View {

class SquarePainter {
public:
    // u, v run -1..1 across the picture (v down); pixels is how many pixels one unit spans.
    static Engine::Color Solid(SquareTypes type, int hits, float u, float v, float pixels);
    static Engine::Color Tile(float u, float v, float pixels);
    static Engine::Color Frame(float u, float v, float pixels);
    static Engine::Color Exit(float u, float v, float pixels);
};

} // namespace Kit::View
