// Blocks show how many hits they still take as stacked layers; the steel and thriving blocks have shapes of
// their own so they read without colour.
#include "kit/SquarePainter.h"

#include "engine/render/Sdf.h"
#include "kit/CandyPainter.h"

#include <algorithm>
#include <cmath>

namespace Kit::View {

namespace Sdf = Engine::Sdf;
using Engine::Color;

namespace {

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, std::clamp(a, 0.0f, 1.0f)};
}

// A block of hits layers: a caramel slab, and one frosted layer more on top for each further hit.
Color Layered(int hits, float u, float v, float px) {
    static const Color layers[3] = {
        {0.66f, 0.42f, 0.22f, 1}, {0.86f, 0.62f, 0.36f, 1}, {0.98f, 0.86f, 0.7f, 1}};
    Color c{0, 0, 0, 0};
    hits = std::clamp(hits, 1, 3);
    for (int i = 0; i < hits; ++i) {
        const float half = 0.94f - 0.2f * static_cast<float>(i);
        const float lift = 0.07f * static_cast<float>(i);
        const float d =
            Sdf::RoundedBox(u, v, 0, -lift, half, half - 0.02f, 0.16f + 0.02f * static_cast<float>(i));
        // A shadow under each upper layer lifts it off the one below.
        if (i > 0)
            c = CandyPainter::Over(
                c,
                WithAlpha({0, 0, 0, 1},
                          0.35f * Sdf::Coverage((Sdf::RoundedBox(u, v, 0, 0.06f - lift, half, half, 0.2f)) *
                                                px * 0.5f)));
        Color layer = CandyPainter::Body(d, u, v + lift, layers[i], px, 0.45f);
        // Chocolate-bar grooves on the bottom slab.
        if (i == 0 && d < -0.08f && (std::fabs(u) < 0.03f || std::fabs(v) < 0.03f))
            layer = Color::Lerp(layer, Color{0.4f, 0.24f, 0.12f, layer.a}, 0.6f);
        c = CandyPainter::Over(c, layer);
    }
    return c;
}

Color Steel(float u, float v, float px) {
    const float d = Sdf::RoundedBox(u, v, 0, 0, 0.95f, 0.95f, 0.14f);
    Color c = CandyPainter::Body(d, u, v, {0.58f, 0.62f, 0.68f, 1}, px, 0.3f);
    // A bevelled inner plate, a diagonal sheen and four rivets.
    const float plate = Sdf::RoundedBox(u, v, 0, 0, 0.7f, 0.7f, 0.08f);
    if (plate < 0 && plate > -0.06f)
        c = Color::Lerp(c, Color{0.3f, 0.33f, 0.38f, c.a}, 0.7f);
    const float sheen = std::fabs(u + v + 0.3f);
    if (plate < -0.06f && sheen < 0.18f)
        c = Color::Lerp(c, Color{1, 1, 1, c.a}, 0.25f * (1 - sheen / 0.18f));
    for (float su : {-1.0f, 1.0f})
        for (float sv : {-1.0f, 1.0f}) {
            const float r = Sdf::Circle(u, v, su * 0.78f, sv * 0.78f, 0.09f);
            c = CandyPainter::Over(
                c, CandyPainter::Body(r, u - su * 0.78f, v - sv * 0.78f, {0.75f, 0.78f, 0.84f, 1}, px, 0.8f));
        }
    return c;
}

Color Thriving(float u, float v, float px) {
    float d = Sdf::Circle(u, v, 0, 0.1f, 0.62f);
    static constexpr float lobes[][3] = {{-0.5f, -0.34f, 0.42f},
                                         {0.48f, -0.36f, 0.42f},
                                         {0.0f, -0.56f, 0.4f},
                                         {-0.56f, 0.4f, 0.4f},
                                         {0.56f, 0.4f, 0.4f}};
    for (const auto& l : lobes)
        d = Sdf::SmoothUnion(d, Sdf::Circle(u, v, l[0], l[1], l[2]), 0.12f);
    Color c = CandyPainter::Body(d, u, v, {0.28f, 0.68f, 0.26f, 1}, px, 0.5f);
    // Leaf veins.
    const float vein =
        std::min({Sdf::Segment(u, v, 0, 0.7f, 0, -0.6f), Sdf::Segment(u, v, 0, 0.1f, -0.45f, -0.3f),
                  Sdf::Segment(u, v, 0, 0.1f, 0.45f, -0.3f), Sdf::Segment(u, v, 0, 0.4f, -0.45f, 0.5f),
                  Sdf::Segment(u, v, 0, 0.4f, 0.45f, 0.5f)}) -
        0.025f;
    if (d < -0.08f)
        c = CandyPainter::Over(c, WithAlpha({0.14f, 0.4f, 0.12f, 1}, 0.8f * Sdf::Coverage(vein * px)));
    return c;
}

} // namespace

Color SquarePainter::Solid(SquareTypes type, int hits, float u, float v, float px) {
    switch (type) {
    case SquareTypes::BLOCK:
        return Layered(hits, u, v, px);
    case SquareTypes::UNDESTROYABLE:
        return Steel(u, v, px);
    case SquareTypes::THRIVING:
        return Thriving(u, v, px);
    default:
        return CandyPainter::Placeholder(u, v, px);
    }
}

Color SquarePainter::Tile(float u, float v, float px) {
    // Flat with a bright top edge, so the board's inner tiles can be drawn as two filled rectangles.
    const float d = std::max(std::fabs(u), std::fabs(v)) - 1;
    const float k = v < -1 + 2 * kTileEdge ? 1.0f : kTileShade;
    return {k, k, k, Sdf::Coverage(d * px)};
}

Color SquarePainter::Frame(float u, float v, float px) {
    const float d = Sdf::RoundedBox(u, v, 0, 0, 0.98f, 0.98f, 0.2f);
    return {1, 1, 1, Sdf::Coverage(d * px)};
}

Color SquarePainter::Exit(Direction way, float pu, float pv, float px) {
    // Two chevrons pointing down, turned to the way out.
    const float u = way == Direction::Left ? pv : way == Direction::Right ? -pv : pu;
    const float v = way == Direction::Left    ? -pu
                    : way == Direction::Right ? pu
                    : way == Direction::Up    ? -pv
                                              : pv;
    auto chevron = [&](float top) {
        const float a = std::fabs(u);
        return (std::fabs((v - top) - (0.5f - a)) - 0.14f) * 0.7f + std::max(0.0f, a - 0.62f);
    };
    const float d = std::min(chevron(-0.7f), chevron(-0.05f));
    Color c = WithAlpha({0.2f, 0.12f, 0.05f, 1}, Sdf::Coverage((d - 0.08f) * px));
    return CandyPainter::Over(c, WithAlpha(Color::White(), Sdf::Coverage(d * px)));
}

} // namespace Kit::View
