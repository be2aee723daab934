/*
 * Builds small pictures from formulas instead of image files. A shape method clamps its sizes,
 * makes a cache key from its arguments and, on the first request, turns a signed distance at each
 * pixel centre into alpha with a soft edge. Soft pictures such as glows go through Painted, which
 * asks a function for a full colour per pixel. Results stay in one cache and are shared, so
 * changing a returned sprite changes it for each holder of the same key. Formulas work in pixels,
 * with y growing down.
 */
#include "engine/render/Procedural.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/Sdf.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Coverage of a signed distance (negative inside) over one pixel, for smooth edges.
float Cover(float d) {
    // The edge blends over one pixel: a distance of -0.5 gives full coverage, 0 gives half and 0.5
    // gives none.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Renders a shape given as a signed distance field (in pixels) and a brightness at each pixel.
std::shared_ptr<Sprite> Shape(const std::string& name, int w, int h,
                              const std::function<float(float, float)>& sdf,
                              const std::function<float(float, float)>& shade = {}) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps shapes symmetric: in a picture 4 wide the samples
            // are 0.5, 1.5, 2.5 and 3.5, evenly placed about the middle at 2.
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float a = Cover(sdf(fx, fy));
            // Without a shade function the picture is white, and its form lies in the alpha alone.
            const float v = shade ? std::clamp(shade(fx, fy), 0.0f, 1.0f) : 1.0f;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(v * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return Sprite::FromPixels(name, w, h, std::move(px));
}

float RoundedBoxDistance(float x, float y, float w, float h, float r) {
    // Measures from an inner box shrunk by r on each side, then takes r off again, which rounds
    // the corners. For a 20 by 10 box with r 3, the point (20, 5) has qx 3 and qy -2, so the
    // result is 3 + 0 - 3 = 0, right on the edge.
    const float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float PolygonDistance(float x, float y, float cx, float cy, float radius, int sides, float rotation) {
    // Distance to a regular polygon through its apothem in the nearest sector.
    const float angle = std::atan2(y - cy, x - cx) - rotation;
    const float sector = 2 * kPi / sides;
    // Folds the angle into one sector, centred on the middle of a side. fmod keeps the sign of its
    // input, hence the added sector and second fmod: with 60 degree sectors, -10 becomes 50 and
    // then 20. A corner lies at the rotation angle itself.
    const float a = std::fmod(std::fmod(angle, sector) + sector, sector) - sector / 2;
    const float len = std::hypot(x - cx, y - cy);
    return len * std::cos(a) - radius * std::cos(kPi / sides);
}

int made = 0;

// Procedural sprites are shared: the same shape asked twice is one texture.
std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    // The key must hold whatever affects the pixels, since make runs just for the first request
    // and later ones get that same picture. A null result isn't remembered: the next request calls
    // make again.
    auto& slot = cache[key];
    if (!slot) {
        slot = make();
        ++made;
    }
    return slot;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

std::shared_ptr<Sprite> Procedural::Square(int size) {
    // Clamping before the key is built lets requests for 0 and 1 share one entry; the other shapes
    // do likewise with their own minimum sizes.
    size = std::max(1, size);
    return Cached("square" + std::to_string(size), [&] {
        return Sprite::FromPixels("square", size, size, std::vector<std::uint8_t>(size * size * 4, 255));
    });
}

std::shared_ptr<Sprite> Procedural::Circle(int size) {
    size = std::max(2, size);
    return Cached("circle" + std::to_string(size), [&] {
        const float r = size / 2.0f;
        return Shape("circle", size, size,
                     [=](float x, float y) { return std::hypot(x - r, y - r) - (r - 0.5f); });
    });
}

std::shared_ptr<Sprite> Procedural::RoundedRect(int width, int height, int radius, int border) {
    width = std::max(2, width);
    height = std::max(2, height);
    // At most half the shorter side, where the ends become half circles; a larger radius would
    // make the inner box negative.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const std::string key = "rrect" + std::to_string(width) + "x" + std::to_string(height) + "r" +
                            std::to_string(radius) + "b" + std::to_string(border);
    return Cached(key, [&] {
        const float w = width, h = height, r = radius, b = border;
        auto sprite = Shape("rounded-rect", width, height, [=](float x, float y) {
            const float d = RoundedBoxDistance(x, y, w, h, r);
            // A positive border leaves a hollow frame, a border of 0 a filled shape. With b = 2, a
            // depth of d = -1 gives max(-1, -1), inside the frame, while d = -5 gives max(-5, 3),
            // outside it in the empty middle.
            return b > 0 ? std::max(d, -d - b) : d;
        });
        // Sets the nine-slice cut past the rounded corner and the frame line, so that stretching
        // leaves both alone: radius 8 and border 2 on a 32 pixel square give 9. The cap keeps
        // opposite cuts from crossing.
        sprite->border = std::min(std::max(radius, border) + 1, std::min(width, height) / 2);
        return sprite;
    });
}

std::shared_ptr<Sprite> Procedural::Gem(int size, int sides) {
    size = std::max(4, size);
    sides = std::clamp(sides, 3, 12);
    return Cached("gem" + std::to_string(size) + "s" + std::to_string(sides), [&] {
        const float c = size / 2.0f, r = size * 0.46f;
        // With y down, -kPi / 2 points a corner straight up, so a triangle stands on its base.
        // Four sides have their corners on the axes and form a diamond.
        const float rot = sides == 4 ? 0 : -kPi / 2;
        return Shape(
            "gem", size, size, [=](float x, float y) { return PolygonDistance(x, y, c, c, r, sides, rot); },
            [=](float x, float y) {
                // Lighter towards the upper left, like light falling on a cut stone.
                const float d = std::hypot(x - c * 0.7f, y - c * 0.6f) / (r * 1.6f);
                // Brightness falls from 1 at the light spot to 0.55 at a distance of 1.6 r and
                // stays there beyond it.
                return 1.0f - 0.45f * std::clamp(d, 0.0f, 1.0f);
            });
    });
}

std::shared_ptr<Sprite> Procedural::Star(int size) {
    size = std::max(4, size);
    return Cached("star" + std::to_string(size), [&] {
        const float c = size / 2.0f, outer = size * 0.48f, inner = outer * 0.45f;
        return Shape("star", size, size, [=](float x, float y) {
            // Inside when the point is inside the star's outline, tested in polar form.
            const float angle = std::atan2(y - c, x - c) + kPi / 2;
            const float sector = 2 * kPi / 5;
            float a = std::fmod(std::fmod(angle, sector) + sector, sector) / sector; // 0..1 across a spike
            a = std::fabs(a - 0.5f) * 2; // 1 at the tip, 0 between
            const float edge = inner + (outer - inner) * (1 - a);
            // This is the gap along the ray from the centre, not the shortest distance to the
            // outline, so slanted sides blend over less than a full pixel.
            return std::hypot(x - c, y - c) - edge;
        });
    });
}

std::shared_ptr<Sprite> Procedural::Check(int size) {
    size = std::max(8, size);
    return Cached("check" + std::to_string(size), [&] {
        const float s = size;
        auto segment = [](float px, float py, float ax, float ay, float bx, float by) {
            const float dx = bx - ax, dy = by - ay;
            // t is the nearest point's place along the stroke, 0 at one end and 1 at the other.
            // Clamping it makes the stroke end in a round cap instead of running on as an endless
            // line.
            const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return std::hypot(px - ax - t * dx, py - ay - t * dy);
        };
        return Shape("check", size, size, [=](float x, float y) {
            // The nearer of two strokes counts, which joins them at their shared point, 0.42
            // across and 0.76 down.
            const float d = std::min(segment(x, y, s * 0.18f, s * 0.52f, s * 0.42f, s * 0.76f),
                                     segment(x, y, s * 0.42f, s * 0.76f, s * 0.84f, s * 0.26f));
            return d - s * 0.08f;
        });
    });
}

std::shared_ptr<Sprite> Procedural::Arrow(int size) {
    size = std::max(8, size);
    return Cached("arrow" + std::to_string(size), [&] {
        const float s = size;
        return Shape("arrow", size, size, [=](float x, float y) {
            // A triangle pointing down: three half-planes.
            const float top = s * 0.3f - y;
            // The factors 0.8 and 0.6 form a vector of length 1, so the results are true pixel
            // distances. left grows with x and so bounds the side at larger x; right mirrors it.
            // Both meet in the tip at 0.72 s, and at the top edge, 0.3 s, they are 0.315 s from
            // the middle.
            const float left = ((x - s * 0.5f) * 0.8f - (s * 0.72f - y) * 0.6f);
            const float right = (-(x - s * 0.5f) * 0.8f - (s * 0.72f - y) * 0.6f);
            // The largest of the three wins, so a point is inside just when it is inside each
            // half-plane.
            return std::max({top, left, right});
        });
    });
}

std::shared_ptr<Sprite> Procedural::Glow(int size) {
    size = std::max(4, size);
    const float c = size / 2.0f;
    return Painted("glow" + std::to_string(size), size, size, [c](float x, float y) {
        const float k = std::clamp(1 - std::hypot(x - c, y - c) / c, 0.0f, 1.0f);
        // Squaring makes the light drop quickly and run out softly: halfway to the rim k is 0.5
        // and the alpha 0.25.
        return Color{1, 1, 1, k * k};
    });
}

std::shared_ptr<Sprite> Procedural::Ring(int size, int thickness) {
    size = std::max(8, size);
    thickness = std::clamp(thickness, 1, size / 2);
    return Cached("ring" + std::to_string(size) + "t" + std::to_string(thickness), [&] {
        // mid is the middle of the band, placed so that its outer edge is half a pixel inside the
        // picture. Size 64 with thickness 8 gives c 32, half 4 and mid 27.5, a band from 23.5 to
        // 31.5.
        const float c = size / 2.0f, half = thickness / 2.0f, mid = c - half - 0.5f;
        return Shape("ring", size, size,
                     [=](float x, float y) { return std::fabs(std::hypot(x - c, y - c) - mid) - half; });
    });
}

std::shared_ptr<Sprite> Procedural::Spark(int size) {
    size = std::max(8, size);
    return Cached("spark" + std::to_string(size), [&] {
        const float c = size / 2.0f;
        return Shape("spark", size, size, [=](float x, float y) {
            // Two thin diamonds crossed: long in one axis, narrow in the other.
            const float dx = std::fabs(x - c) / c, dy = std::fabs(y - c) / c;
            const float a = dx + dy * 5, b = dy + dx * 5;
            // min joins the two diamonds, each reaching 1 along its long axis and 0.2 across. The
            // factor turns the unitless value into rough pixels: it changes by 1.5 per pixel
            // across a thin arm but by 0.3 along it, so the tips fade out over about three pixels.
            return (std::min(a, b) - 1) * c * 0.3f;
        });
    });
}

std::shared_ptr<Sprite> Procedural::Beam(int width, int height) {
    width = std::max(4, width);
    height = std::max(4, height);
    // The bar lies along the longer side.
    const bool standing = height > width;
    return Painted("beam" + std::to_string(width) + "x" + std::to_string(height), width, height,
                   [w = static_cast<float>(standing ? height : width),
                    h = static_cast<float>(standing ? width : height), standing](float px, float py) {
                       // Swapping the axes lets one formula serve lying and standing bars; w and h
                       // were swapped to match in the capture.
                       const float x = standing ? py : px, y = standing ? px : py;
                       const float across = 1 - std::fabs(y - h / 2) / (h / 2);
                       // Both ends fade over half the bar's thickness: at 100 by 20, x = 5 gives
                       // 0.5, and from 10 to 90 the value is 1 or more and gets clamped.
                       const float along = std::min(x, w - x) / (h / 2);
                       const float a = std::clamp(across, 0.0f, 1.0f) * std::clamp(along, 0.0f, 1.0f);
                       return Color{1, 1, 1, a * a};
                   });
}

std::shared_ptr<Sprite> Procedural::Painted(const std::string& key, int width, int height,
                                            const Paint& paint) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Size and paint function aren't part of the key, so a caller must put whatever varies into
    // it, as Beam does with its width and height; otherwise it gets the picture made first. The
    // prefix keeps callers' keys apart from the built-in shapes, so a painted "star32" doesn't
    // meet Star's.
    return Cached("painted:" + key, [&] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color c = paint(x + 0.5f, y + 0.5f);
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
                // Byte clamps, so paint may return channels outside 0 to 1 without them wrapping
                // round.
                p[0] = Byte(c.r);
                p[1] = Byte(c.g);
                p[2] = Byte(c.b);
                p[3] = Byte(c.a);
            }
        return Sprite::FromPixels(key, width, height, std::move(px));
    });
}

// Counts pictures built, not requests: asking twice for the same circle adds one.
int Procedural::MadeCount() {
    return made;
}

} // namespace Engine
