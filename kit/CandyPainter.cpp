// Every picture is a distance field, so one painting serves any size: the caller picks the pixel size and
// the edges stay smooth.
#include "kit/CandyPainter.h"

#include "engine/render/Sdf.h"
#include "kit/CandyArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kit::View {

namespace Sdf = Engine::Sdf;
using Engine::Color;

namespace {

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Factors above 1 are allowed (Body passes 1.25), hence the clamp. Alpha is left alone, so
// coverage already stored in a colour survives shading.
Color Scaled(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, std::clamp(a, 0.0f, 1.0f)};
}

Color Over(Color dst, Color src) {
    return CandyPainter::Over(dst, src);
}

// The inside of a convex polygon as the largest distance to its edge lines (exact near the edges); the
// points may go either way round.
template <std::size_t N> float Convex(float u, float v, const std::array<float, N * 2>& pts) {
    // The mean of the corners lies inside a convex shape, so it can tell which side of each edge
    // is the inner one.
    float cx = 0, cy = 0;
    for (std::size_t i = 0; i < N; ++i) {
        cx += pts[i * 2] / N;
        cy += pts[i * 2 + 1] / N;
    }
    float d = -1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        const float ax = pts[i * 2], ay = pts[i * 2 + 1];
        const float bx = pts[(i + 1) % N * 2], by = pts[(i + 1) % N * 2 + 1];
        const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
        // Neighbouring corners must differ, or the zero length would divide here. The normal is
        // then turned away from the centre, which is what makes the distance negative inside for
        // either winding.
        float nx = ey / len, ny = -ex / len;
        if ((cx - ax) * nx + (cy - ay) * ny > 0) {
            nx = -nx;
            ny = -ny;
        }
        d = std::max(d, (u - ax) * nx + (v - ay) * ny);
    }
    return d;
}

float Heart(float u, float v) {
    const float lobes =
        std::min(Sdf::Circle(u, v, -0.38f, -0.3f, 0.46f), Sdf::Circle(u, v, 0.38f, -0.3f, 0.46f));
    // The 0.04 taken off moves each edge of the triangle out by that much before it is blended
    // into the two lobes.
    const float point = Convex<3>(u, v, {-0.8f, -0.12f, 0.8f, -0.12f, 0.0f, 0.86f}) - 0.04f;
    return Sdf::SmoothUnion(lobes, point, 0.12f);
}

float Drop(float u, float v) {
    const float ball = Sdf::Circle(u, v, 0, 0.24f, 0.62f);
    // The triangle's base corners, at u 0.52 either side and v 0, lie inside the ball, which is
    // about 0.57 wide to each side there, so only the upper tip sticks out.
    const float tip = Convex<3>(u, v, {0.0f, -0.9f, 0.52f, 0.0f, -0.52f, 0.0f});
    return Sdf::SmoothUnion(ball, tip, 0.18f);
}

// Arrow heads at both ends of the line a striped candy clears: along u when horizontal, along v otherwise.
float LineArrows(float u, float v, bool horizontal) {
    // The absolute value folds the picture in half, so the one triangle below appears at both
    // ends; swapping the axes turns the pair upright.
    const float a = std::fabs(horizontal ? u : v), b = horizontal ? v : u;
    return Convex<3>(a, b, {0.7f, -0.25f, 0.99f, 0.0f, 0.7f, 0.25f});
}

// An arrow head out of one corner of the picture (su, sv: which corner).
float CornerArrow(float u, float v, float su, float sv) {
    // The signs fold the chosen corner onto the lower right one, then the axes turn by 45 degrees.
    // The corner itself is 1.41 along the diagonal, so a tip at 1.33 stays inside the picture.
    const float du = u * su, dv = v * sv;
    const float along = (du + dv) * 0.7071f, across = (du - dv) * 0.7071f;
    return Convex<3>(along, across, {1.04f, -0.18f, 1.33f, 0.0f, 1.04f, 0.18f});
}

// Distance to a spiral stripe that moves out by 0.26 per turn. The jump of atan2 from half a turn
// to minus half is one whole turn, which floor removes, so the arm has no seam. The stripe's half
// width is 0.16 of a turn, or about 0.04 in picture units after the final scaling.
float SpiralArm(float u, float v) {
    const float r = std::hypot(u, v);
    const float turns = (std::atan2(v, u) / (2 * Sdf::kPi)) + r / 0.26f;
    const float f = turns - std::floor(turns);
    return (std::fabs(f - 0.5f) - 0.16f) * 0.26f;
}

// Painted back to front: stems, leaf, then the cherries that cover the stems' lower ends. The
// cherries overlap a little, so the right one is in front.
Color CherryPair(float u, float v, float px) {
    Color c{0, 0, 0, 0};
    const Color stem{0.25f, 0.45f, 0.15f, 1};
    const float stems = std::min(Sdf::Segment(u, v, -0.32f, 0.2f, 0.1f, -0.72f),
                                 Sdf::Segment(u, v, 0.34f, 0.24f, 0.1f, -0.72f)) -
                        0.05f;
    c = Over(c, WithAlpha(stem, Sdf::Coverage(stems * px)));
    // An ellipse measured this way has no unit of length; multiplying by its short radius, 0.12,
    // brings it near enough to a distance for a smooth edge.
    const float leaf = std::hypot((u - 0.32f) / 0.3f, (v + 0.68f) / 0.12f) - 1;
    c = Over(c, WithAlpha({0.35f, 0.7f, 0.25f, 1}, Sdf::Coverage(leaf * 0.12f * px)));
    const Color red{0.85f, 0.08f, 0.16f, 1};
    // The shading coordinates are shifted by the same amount from each cherry's centre, so both
    // are lit alike.
    c = Over(c, CandyPainter::Body(Sdf::Circle(u, v, -0.34f, 0.36f, 0.4f), u + 0.34f, v - 0.2f, red, px));
    c = Over(c, CandyPainter::Body(Sdf::Circle(u, v, 0.36f, 0.42f, 0.4f), u - 0.36f, v - 0.26f, red, px));
    return c;
}

Color Hazelnut(float u, float v, float px) {
    Color c{0, 0, 0, 0};
    const float nut = std::hypot(u / 0.7f, (v - 0.16f) / 0.74f) - 1;
    c = Over(c, CandyPainter::Body(nut * 0.7f, u, v, {0.72f, 0.45f, 0.22f, 1}, px, 0.6f));
    // The larger of two distances is their intersection: the ellipse is cut off flat at v -0.1,
    // which leaves only the part above as the cap.
    const float cap = std::max(std::hypot(u / 0.8f, (v + 0.2f) / 0.5f) - 1, v + 0.1f) * 0.5f;
    Color capColor = CandyPainter::Body(cap, u, v + 0.3f, {0.42f, 0.26f, 0.12f, 1}, px, 0.4f);
    // Cross-hatching on the cap.
    const float hatch = std::fabs(std::fmod(u * 6 + v * 6 + 40, 1.0f) - 0.5f);
    // The lines keep 0.03 away from the cap's edge. The 40 added above keeps the argument of fmod
    // positive, since fmod of a negative number is negative and would break the pattern.
    if (cap < -0.03f && hatch < 0.12f)
        capColor = Scaled(capColor, 0.75f);
    c = Over(c, capColor);
    const float stem = Sdf::Segment(u, v, 0.0f, -0.6f, 0.1f, -0.86f) - 0.06f;
    return Over(c, WithAlpha({0.3f, 0.18f, 0.08f, 1}, Sdf::Coverage(stem * px)));
}

// The sprinkles bring their own colours, two of each of the six, so the item's colour plays no
// part here.
Color ColourBomb(float u, float v, float px) {
    const float d = Sdf::Circle(u, v, 0, 0, 0.86f);
    Color c = CandyPainter::Body(d, u, v, {0.32f, 0.18f, 0.12f, 1}, px);
    // Sprinkles in every candy colour, at fixed places so the picture never changes between runs.
    static constexpr float dots[][3] = {
        {-0.42f, -0.18f, 0}, {0.1f, -0.5f, 1},   {0.5f, -0.12f, 2},   {-0.1f, 0.1f, 3},
        {0.34f, 0.42f, 4},   {-0.44f, 0.42f, 5}, {-0.1f, 0.6f, 2},    {0.58f, 0.22f, 0},
        {-0.6f, 0.1f, 1},    {0.16f, -0.08f, 5}, {-0.22f, -0.56f, 4}, {0.4f, -0.46f, 3},
    };
    for (const auto& dot : dots) {
        // The tilt is worked out from the position, so it varies between sprinkles and yet stays
        // the same in every run.
        const float angle = dot[0] * 3 + dot[1] * 2;
        const float du = u - dot[0], dv = v - dot[1];
        const float along = du * std::cos(angle) + dv * std::sin(angle);
        const float across = -du * std::sin(angle) + dv * std::cos(angle);
        // A capsule: within 0.07 of the middle along its axis only the sideways distance counts,
        // beyond that the distance to the end. With the 0.055 radius it is 0.25 long and 0.11
        // wide.
        const float s = (std::hypot(std::max(std::fabs(along) - 0.07f, 0.0f), across) - 0.055f);
        if (d < -0.05f)
            c = Over(c, WithAlpha(CandyArt::CandyColor(static_cast<int>(dot[2])), Sdf::Coverage(s * px)));
    }
    return c;
}

} // namespace

// The colours are weighted by alpha and then divided by the joint alpha, so painting onto an empty
// pixel keeps the source colour undarkened: at alpha 0.5 it is s * 0.5 / 0.5 = s. When both are
// fully transparent, the early return avoids dividing by zero.
Color CandyPainter::Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0)
        return {0, 0, 0, 0};
    const auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

// d must be in the same units as u and v, because the rim, outline and highlights are placed by
// depth. A caller that shrinks a shape by scaling its coordinates has to scale the distance back.
// The layers go on in order, so the highlights lie over the outline.
Color CandyPainter::Body(float d, float u, float v, Color base, float px, float gloss) {
    const float cover = Sdf::Coverage(d * px);
    if (cover <= 0)
        return {0, 0, 0, 0};
    const float depth = -d;
    const float light = 0.78f + 0.42f * std::clamp(1 - std::hypot(u + 0.4f, v + 0.5f) / 1.7f, 0.0f, 1.0f);
    // Brightness rises from 0.62 at the edge to full at depth 0.3; halfway, at 0.15, it is 0.81.
    const float rim = 0.62f + 0.38f * Sdf::Smoothstep(0.0f, 0.3f, depth);
    Color c = Scaled(base, light * rim);
    // Light thrown back from below, just inside the lower rim.
    c = Mix(c, Scaled(base, 1.25f),
            0.35f * Sdf::Smoothstep(0.3f, 0.9f, v) * (1 - Sdf::Smoothstep(0.05f, 0.2f, depth)));
    // The outline is 0.06 wide but at least 1.4 pixels: at 14 pixels per unit it becomes 0.1, so
    // small pictures keep it.
    const float outline = std::max(1.4f / px, 0.06f);
    c = Mix(c, Scaled(base, 0.38f), 1 - Sdf::Smoothstep(outline * 0.6f, outline, depth));
    const float e = std::hypot((u + 0.26f) / 0.36f, (v + 0.46f) / 0.19f);
    c = Mix(c, Color::White(),
            gloss * 0.62f * (1 - Sdf::Smoothstep(0.55f, 1.0f, e)) * Sdf::Smoothstep(0.06f, 0.14f, depth));
    const float spot = std::hypot(u - 0.34f, v - 0.3f);
    c = Mix(c, Color::White(),
            gloss * 0.25f * (1 - Sdf::Smoothstep(0.04f, 0.12f, spot)) * (depth > 0.1f ? 1.0f : 0.0f));
    // Alpha is set last, replacing whatever the mixes towards white did to it.
    c.a = cover * base.a;
    return c;
}

float CandyPainter::Silhouette(int color, float u, float v) {
    switch (color) {
    case 0:
        return Heart(u, v);
    case 1:
        return Sdf::Polygon(u, v, 0, 0, 0.86f, 4, 0) - 0.07f;
    case 2:
        return Drop(u, v);
    case 3:
        return Sdf::Star(u, v, 0, 0.04f, 0.98f, 0.5f, 5) - 0.05f;
    case 4:
        // A plump cross: four round arms.
        return Sdf::SmoothUnion(Sdf::RoundedBox(u, v, 0, 0, 0.92f, 0.32f, 0.3f),
                                Sdf::RoundedBox(u, v, 0, 0, 0.32f, 0.92f, 0.3f), 0.16f);
    case 5:
        return Sdf::Circle(u, v, 0, 0, 0.82f);
    // A colour outside 0..5 gets the same ball as colour 5.
    default:
        return Sdf::Circle(u, v, 0, 0, 0.82f);
    }
}

Color CandyPainter::Placeholder(float u, float v, float px) {
    const float d = Sdf::RoundedBox(u, v, 0, 0, 0.9f, 0.9f, 0.18f);
    // Each axis is cut into 8 cells over -1..1, and the parity of the two cell numbers added
    // together gives the checker.
    const bool odd =
        (static_cast<int>(std::floor((u + 1) * 4)) + static_cast<int>(std::floor((v + 1) * 4))) % 2;
    Color c = odd ? Color{1, 0, 1, 1} : Color{0.1f, 0.05f, 0.12f, 1};
    // This also holds outside the shape, so the smoothed outer edge fades from white and not from
    // the checker.
    if (-d < 0.08f)
        c = Color::White();
    c.a = Sdf::Coverage(d * px);
    return c;
}

// Each case paints its layers back to front. A type without a case leaves the switch and gets the
// placeholder.
Color CandyPainter::Item(ItemsTypes type, int color, float u, float v, float px) {
    const Color base = CandyArt::CandyColor(color);
    switch (type) {
    case ItemsTypes::NONE:
        return Body(Silhouette(color, u, v), u, v, base, px);
    case ItemsTypes::HORIZONTAL_STRIPED:
    case ItemsTypes::VERTICAL_STRIPED: {
        const bool horizontal = type == ItemsTypes::HORIZONTAL_STRIPED;
        // The candy is shrunk to 0.8 to make room for the arrows: coordinates are multiplied by k
        // and the distance divided by it. The ball's radius of 0.82 becomes 0.656.
        const float k = 1 / 0.8f;
        const float d = Silhouette(color, u * k, v * k) / k;
        Color c = Body(d, u, v, base, px);
        const float across = horizontal ? v : u;
        // Stripes repeat every 1 / 2.4, about 0.42, and run the way the candy clears. The 10.25
        // keeps fmod's argument positive and shifts the stripes; dividing by 2.4 below turns the
        // band back into picture units.
        const float band = std::fabs(std::fmod(across * 2.4f + 10.25f, 1.0f) - 0.5f) - 0.2f;
        if (d < -0.07f)
            c = Mix(c, Color::White(), 0.82f * Sdf::Coverage(band * px / 2.4f));
        const float arrows = LineArrows(u, v, horizontal);
        const Color ink = Scaled(base, 0.4f);
        // The same arrow, grown by 0.05, goes underneath in dark ink, leaving a border that keeps
        // the white one readable.
        c = Over(c, WithAlpha(ink, Sdf::Coverage((arrows - 0.05f) * px)));
        return Over(c, WithAlpha(Color::White(), Sdf::Coverage(arrows * px)));
    }
    case ItemsTypes::PACKAGE: {
        // A wrapped sweet: the colour's shape in the middle, twisted wrapper ends to the left and right.
        const float ends = std::min(Convex<3>(u, v, {-0.2f, 0.0f, -0.98f, -0.5f, -0.98f, 0.5f}),
                                    Convex<3>(u, v, {0.2f, 0.0f, 0.98f, 0.5f, 0.98f, -0.5f})) -
                           0.03f;
        const Color wrap = Mix(base, Color::White(), 0.35f);
        Color c = Body(ends, u * 0.6f, v, wrap, px, 0.5f);
        const float pleat = std::fabs(std::fmod(std::fabs(v) * 7 + std::fabs(u) * 1.5f, 1.0f) - 0.5f);
        if (ends < -0.05f && pleat < 0.1f)
            c = Scaled(c, 0.82f);
        const float k = 1 / 0.62f;
        const float d = Silhouette(color, u * k, v * k) / k;
        // The shape goes over the wrapper's inner points, which meet near the middle, so the ends
        // seem to come out from behind it.
        c = Over(c, Body(d, u, v, base, px));
        const float band = std::fabs(v) - 0.08f;
        if (d < -0.06f && std::fabs(u) < 0.5f)
            c = Mix(c, Color::White(), 0.55f * Sdf::Coverage(band * px));
        return c;
    }
    case ItemsTypes::MULTICOLOR:
        return ColourBomb(u, v, px);
    case ItemsTypes::MARMALADE: {
        // A winged sweet that flies to its target.
        const float k = 1 / 0.62f;
        const float d = Silhouette(color, u * k, (v - 0.22f) * k) / k;
        Color c{0, 0, 0, 0};
        // Wings come before the body, which hides their inner parts. Each pixel is moved to the
        // wing's centre and turned by half a radian, with opposite signs so the two mirror each
        // other.
        for (float side : {-1.0f, 1.0f}) {
            const float wu = (u - side * 0.46f), wv = (v + 0.42f);
            const float a = side * 0.5f;
            const float ru = wu * std::cos(a) + wv * std::sin(a), rv = -wu * std::sin(a) + wv * std::cos(a);
            const float wing = (std::hypot(ru / 0.44f, rv / 0.26f) - 1) * 0.26f;
            Color wc = WithAlpha({0.92f, 0.97f, 1.0f, 1}, 0.78f * Sdf::Coverage(wing * px));
            // The outline is measured in pixels, about 1.5 at any size, and is opaque while the
            // wing itself lets the background through.
            if (wing > -1.5f / px && wing < 0)
                wc = WithAlpha({0.35f, 0.45f, 0.6f, 1}, Sdf::Coverage(wing * px));
            c = Over(c, wc);
        }
        return Over(c, Body(d, u, v - 0.22f, base, px));
    }
    case ItemsTypes::SPIRAL: {
        const float k = 1 / 0.82f;
        const float d = Silhouette(color, u * k, v * k) / k;
        Color c = Body(d, u, v, base, px);
        if (d < -0.08f)
            c = Mix(c, Color::White(), 0.78f * Sdf::Coverage(SpiralArm(u, v) * px));
        // Small arrows out of the four corners: it clears both diagonals.
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                const float tip = CornerArrow(u, v, su, sv);
                c = Over(c, WithAlpha(Scaled(base, 0.4f), Sdf::Coverage((tip - 0.05f) * px)));
                c = Over(c, WithAlpha(Color::White(), Sdf::Coverage(tip * px)));
            }
        return c;
    }
    case ItemsTypes::TimeBomb: {
        // Shrinking by 1.12 leaves room at the upper right for the fuse and the spark at its end.
        Color c = Body(Silhouette(color, u * 1.12f, v * 1.12f) / 1.12f, u, v, base, px);
        const float fuse = Sdf::Segment(u, v, 0.42f, -0.5f, 0.7f, -0.8f) - 0.05f;
        c = Over(c, WithAlpha({0.25f, 0.2f, 0.15f, 1}, Sdf::Coverage(fuse * px)));
        c = Over(c, WithAlpha({1.0f, 0.85f, 0.3f, 1},
                              Sdf::Coverage((Sdf::Circle(u, v, 0.74f, -0.84f, 0.1f)) * px)));
        // The dial the countdown is written on.
        const float dial = Sdf::Circle(u, v, 0, 0.05f, 0.46f);
        c = Over(c, WithAlpha({0.12f, 0.1f, 0.14f, 0.92f}, Sdf::Coverage(dial * px)));
        return Over(c, WithAlpha(Color::White(), 0.9f * Sdf::Coverage((std::fabs(dial) - 0.03f) * px)));
    }
    case ItemsTypes::INGREDIENT:
        // For an ingredient, color picks the kind and not a tint: 1 is the hazelnut, any other
        // value the cherries.
        return color == 1 ? Hazelnut(u, v, px) : CherryPair(u, v, px);
    }
    return Placeholder(u, v, px);
}

} // namespace Kit::View
