// Paints the pictures of items pixel by pixel: a silhouette per colour, shaded with a highlight and an
// outline, and the marks that tell each special, time bomb and ingredient apart.
#pragma once

#include "engine/math/Color.h"
#include "kit/core/ItemsTypes.h"

namespace Kit::View {

class CandyPainter {
public:
    // The colour of the pixel at u, v (-1..1 across the picture, v down) of an item of this type and colour;
    // pixels is how many pixels one unit of u spans, for smooth edges at every size.
    static Engine::Color Item(ItemsTypes type, int color, float u, float v, float pixels);
    // Distance (negative inside) to the silhouette of a plain candy of this colour, 0..5.
    static float Silhouette(int color, float u, float v);
    // The stand-in for an item or square the art does not know: a magenta and black checker.
    static Engine::Color Placeholder(float u, float v, float pixels);

    // Straight-alpha "src over dst".
    static Engine::Color Over(Engine::Color dst, Engine::Color src);
    // A shaded body of the base colour for a shape at distance d: lit from the upper left, darker towards
    // its rim, a dark outline and a glossy highlight.
    static Engine::Color Body(float d, float u, float v, Engine::Color base, float pixels, float gloss = 1);
};

} // namespace Kit::View
