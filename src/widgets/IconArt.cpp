// Each icon is a stack of layers (shape, colour) painted back to front in a unit square, y up, with 4x4
// samples a pixel so edges stay smooth at any size.
#include "src/widgets/IconArt.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tovaro::Widgets {

namespace {

struct Rgba {
    float r, g, b, a;
};

// A point of the unit square: x and y from -1 to 1, y up.
using Inside = std::function<bool(float x, float y)>;

// Layers later in a list cover earlier ones; an alpha below 1 lets those below show through.
struct Layer {
    Inside inside;
    Rgba color;
};

// Tests every layer at 16 points in each pixel and averages the results. A shape is only a yes or
// no test, so soft edges come entirely from how many of the 16 samples fall inside.
std::shared_ptr<Engine::Sprite> Paint(const std::string& name, int size, const std::vector<Layer>& layers) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0; // premultiplied
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Takes the middle of each sub-cell: at size 8 the first sample is 0.125 / 8 *
                    // 2 - 1 = -0.96875. The next line flips y, so pixel row 0 is the top of the
                    // shape.
                    const float ux = ((x + (sx + 0.5f) / kSamples) / size) * 2 - 1;
                    const float uy = 1 - ((y + (sy + 0.5f) / kSamples) / size) * 2;
                    float cr = 0, cg = 0, cb = 0, ca = 0;
                    for (const Layer& layer : layers) {
                        if (!layer.inside(ux, uy))
                            continue;
                        const float la = layer.color.a;
                        // Lays the layer over what is there, with colour already multiplied by
                        // alpha. White at 0.55 over an opaque red of 0.94 gives 0.55 + 0.94 * 0.45
                        // = 0.973, and alpha stays 1.
                        cr = layer.color.r * la + cr * (1 - la);
                        cg = layer.color.g * la + cg * (1 - la);
                        cb = layer.color.b * la + cb * (1 - la);
                        ca = la + ca * (1 - la);
                    }
                    r += cr;
                    g += cg;
                    b += cb;
                    a += ca;
                }
            const float n = kSamples * kSamples;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            const float alpha = a / n;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Dividing by the summed alpha turns the colour back to unmultiplied, so edge pixels
            // keep their full hue instead of darkening. With 8 of 16 samples in opaque red, red is
            // 8 / 8 = 1 and alpha 0.5, stored as 255 and 128. A pixel no layer touches would
            // divide by zero, hence the test.
            p[0] = byte(alpha > 0 ? r / a : 0);
            p[1] = byte(alpha > 0 ? g / a : 0);
            p[2] = byte(alpha > 0 ? b / a : 0);
            p[3] = byte(alpha);
        }
    return Engine::Sprite::FromPixels(name, size, size, std::move(px));
}

// Paints an icon on the first request for a name and size, then returns the same shared sprite.
// The layers come as a function so that a hit doesn't build them. The key holds nothing about
// shapes or colours, so each icon needs a name of its own. The map keeps its sprites alive for the
// rest of the run.
std::shared_ptr<Engine::Sprite> Cached(const std::string& name, int size,
                                       const std::function<std::vector<Layer>()>& layers) {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> cache;
    // Raised before the key is made, so all requests below 8 share the entry for 8.
    size = std::max(8, size);
    auto& slot = cache[name + std::to_string(size)];
    if (!slot)
        slot = Paint(name, size, layers());
    return slot;
}

Inside Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A rectangle with rounded corners: the point is clamped to the box shrunk by radius, and must lie
// within radius of the result. Radius 0 gives square corners. The radius may be at most half the
// shorter side, or clamp would get its limits in the wrong order.
Inside Box(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        const float cx = std::clamp(x, x0 + radius, x1 - radius),
                    cy = std::clamp(y, y0 + radius, y1 - radius);
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
               (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

// A stroke of the given half width from a to b, round at its ends.
Inside Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        // Finds how far along the stroke the nearest point lies, held between 0 and 1 so the ends
        // come out round. For the stroke from (0, 0) to (0, 0.52) with half width 0.09, the point
        // (0, 0.6) is clamped to the end, 0.08 away, and so inside. The two ends must differ, or
        // this divides by zero.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py <= halfWidth * halfWidth;
    };
}

// The classic heart curve, scaled: (x^2 + y^2 - 1)^3 <= x^2 y^3.
Inside HeartShape(float scale, float dy) {
    return [=](float x, float y) {
        const float hx = x / scale, hy = (y - dy) / scale;
        const float q = hx * hx + hy * hy - 1;
        return q * q * q - hx * hx * hy * hy * hy <= 0;
    };
}

// The cut gem: a flat table on top, the girdle below it and a point at the bottom.
Inside GemShape(float s) {
    return [=](float x, float y) {
        const float top = 0.45f * s, girdle = 0.15f * s, bottom = -0.85f * s;
        if (y > top || y < bottom)
            return false;
        if (y >= girdle) {
            // From the table's half width 0.5 out to 0.85 at the girdle.
            const float half = (0.5f + (top - y) / (top - girdle) * 0.35f) * s;
            return std::fabs(x) <= half;
        }
        // Narrows evenly to 0 at the bottom. At the girdle it gives 0.85 * s, the same as the
        // upper part, so the sides meet without a step.
        const float half = 0.85f * s * (y - bottom) / (girdle - bottom);
        return std::fabs(x) <= half;
    };
}

Inside Not(Inside a) {
    return [=](float x, float y) { return !a(x, y); };
}

Inside And(Inside a, Inside b) {
    return [=](float x, float y) { return a(x, y) && b(x, y); };
}

} // namespace

std::shared_ptr<Engine::Sprite> IconArt::Heart(int size) {
    // The smaller heart sits on the darker one and leaves a rim, thicker at the bottom (0.13 on
    // the centre line) than at the top (0.07). The highlight is cut to the smaller heart so it
    // can't spill onto the rim.
    return Cached("icon-heart", size, [] {
        return std::vector<Layer>{
            {HeartShape(0.78f, 0.05f), {0.55f, 0.05f, 0.16f, 1}},
            {HeartShape(0.68f, 0.08f), {0.94f, 0.22f, 0.36f, 1}},
            {And(HeartShape(0.68f, 0.08f), Circle(-0.32f, 0.42f, 0.2f)), {1, 1, 1, 0.55f}},
        };
    });
}

std::shared_ptr<Engine::Sprite> IconArt::Gem(int size) {
    return Cached("icon-gem", size, [] {
        // Both gems scale about the centre, so the smaller one leaves a rim of the darker colour
        // all round. It ends at y = 0.387, and And trims the lighter table box, which reaches
        // 0.40, to that edge.
        const Inside outer = GemShape(1.0f), inner = GemShape(0.86f);
        return std::vector<Layer>{
            {outer, {0.05f, 0.35f, 0.45f, 1}},
            {inner, {0.22f, 0.80f, 0.86f, 1}},
            // The table and a facet in lighter tones, the lower left facet darker.
            {And(inner, Box(-0.43f, 0.13f, 0.43f, 0.40f, 0)), {0.62f, 0.95f, 0.97f, 1}},
            {And(inner, [](float x, float y) { return y < 0.13f && x < -0.05f && y > x * 1.6f - 0.2f; }),
             {0.12f, 0.60f, 0.70f, 1}},
            {And(inner, Segment(-0.25f, 0.32f, -0.05f, 0.32f, 0.05f)), {1, 1, 1, 0.8f}},
        };
    });
}

std::shared_ptr<Engine::Sprite> IconArt::Coin(int size) {
    return Cached("icon-coin", size, [] {
        // Half the thickness of the three letter strokes. They share end points and one opaque
        // colour, so the round ends merge into clean corners.
        const float w = 0.09f;
        return std::vector<Layer>{
            {Circle(0, 0, 0.92f), {0.62f, 0.38f, 0.02f, 1}},
            {Circle(0, 0, 0.80f), {1.0f, 0.78f, 0.18f, 1}},
            {And(Circle(0, 0, 0.64f), Not(Circle(0, 0, 0.56f))), {0.85f, 0.55f, 0.05f, 1}},
            // The Z of Zarle.
            {Segment(-0.28f, 0.3f, 0.28f, 0.3f, w), {0.72f, 0.42f, 0.02f, 1}},
            {Segment(0.28f, 0.3f, -0.28f, -0.3f, w), {0.72f, 0.42f, 0.02f, 1}},
            {Segment(-0.28f, -0.3f, 0.28f, -0.3f, w), {0.72f, 0.42f, 0.02f, 1}},
            {And(Circle(0, 0, 0.80f), Circle(-0.38f, 0.42f, 0.16f)), {1, 1, 1, 0.6f}},
        };
    });
}

std::shared_ptr<Engine::Sprite> IconArt::Lock(int size) {
    return Cached("icon-lock", size, [] {
        // The upper half of a disc; with the hole taken out it leaves an arch 0.18 thick, the same
        // as each leg.
        const Inside shackleOuter = And(Circle(0, 0.25f, 0.48f), [](float, float y) { return y >= 0.25f; });
        const Inside shackleHole = Circle(0, 0.25f, 0.30f);
        // The legs rise to 0.26, just past the arch's start at 0.25, so no gap shows between them.
        // Their lower ends lie behind the body, which is painted later and reaches up to 0.1.
        const Inside legs = [](float x, float y) {
            return y >= 0 && y <= 0.26f && ((x >= -0.48f && x <= -0.30f) || (x >= 0.30f && x <= 0.48f));
        };
        // Captured by copy, because the layer list is used after these locals are gone.
        const Inside shackle = [=](float x, float y) {
            return (shackleOuter(x, y) && !shackleHole(x, y)) || legs(x, y);
        };
        return std::vector<Layer>{
            {shackle, {0.45f, 0.47f, 0.55f, 1}},
            {Box(-0.72f, -0.85f, 0.72f, 0.1f, 0.16f), {0.58f, 0.36f, 0.02f, 1}},
            {Box(-0.64f, -0.77f, 0.64f, 0.02f, 0.12f), {1.0f, 0.76f, 0.2f, 1}},
            {Circle(0, -0.28f, 0.13f), {0.45f, 0.25f, 0.02f, 1}},
            {Segment(0, -0.30f, 0, -0.55f, 0.06f), {0.45f, 0.25f, 0.02f, 1}},
        };
    });
}

std::shared_ptr<Engine::Sprite> IconArt::Cross(int size) {
    // Both strokes are opaque and of one colour, so their crossing doesn't show.
    return Cached("icon-cross", size, [] {
        return std::vector<Layer>{
            {Segment(-0.45f, -0.45f, 0.45f, 0.45f, 0.13f), {1, 1, 1, 1}},
            {Segment(-0.45f, 0.45f, 0.45f, -0.45f, 0.13f), {1, 1, 1, 1}},
        };
    });
}

std::shared_ptr<Engine::Sprite> IconArt::Done(int size) {
    // The two strokes share the point (-0.10, -0.32), where their round ends form the tick's bend.
    return Cached("icon-done", size, [] {
        return std::vector<Layer>{
            {Circle(0, 0, 0.92f), {0.08f, 0.45f, 0.22f, 1}},
            {Circle(0, 0, 0.80f), {0.20f, 0.72f, 0.38f, 1}},
            {Segment(-0.40f, 0.0f, -0.10f, -0.32f, 0.11f), {1, 1, 1, 1}},
            {Segment(-0.10f, -0.32f, 0.42f, 0.32f, 0.11f), {1, 1, 1, 1}},
        };
    });
}

std::shared_ptr<Engine::Sprite> IconArt::Pending(int size) {
    // The small disc comes last and, at radius 0.12, covers the joint of the two hands, whose half
    // width is 0.09.
    return Cached("icon-pending", size, [] {
        return std::vector<Layer>{
            {Circle(0, 0, 0.92f), {0.62f, 0.38f, 0.02f, 1}},
            {Circle(0, 0, 0.80f), {1.0f, 0.76f, 0.2f, 1}},
            // A clock face: the hands at ten past the hour, the point of waiting.
            {Segment(0, 0, 0, 0.52f, 0.09f), {0.45f, 0.25f, 0.02f, 1}},
            {Segment(0, 0, 0.36f, 0, 0.09f), {0.45f, 0.25f, 0.02f, 1}},
            {Circle(0, 0, 0.12f), {0.45f, 0.25f, 0.02f, 1}},
        };
    });
}

} // namespace Tovaro::Widgets
