/*
 * Paints three round status icons pixel by pixel from distance formulas. Each public method passes
 * Draw a fill colour, a mark colour and two functions: one for the outer shape, one for the white
 * symbol inside it. Draw turns both distances into soft-edged coverage and packs the result into
 * an RGBA sprite. Each sprite is drawn on the first call of its method and the same shared object
 * is returned afterwards.
 */
#include "src/ui/StatusPictures.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tovaro::Networking {

namespace {

constexpr float pi = 3.14159265358979f;

struct Rgb {
    std::uint8_t r, g, b;
};

// Coverage in 0..1 of each pixel centre by a shape given as a signed distance (negative inside).
std::shared_ptr<Engine::Sprite> Draw(const std::string& name, Rgb fill, Rgb mark,
                                     const std::function<float(float, float)>& outer,
                                     const std::function<float(float, float)>& inner) {
    const int n = StatusPictures::size;
    // The buffer starts as zeros, so pixels skipped below stay fully transparent.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(n * n * 4), 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Centred coordinates in -1..1, y up.
            float u = (x + 0.5f) / n * 2 - 1;
            float v = 1 - (y + 0.5f) / n * 2;
            // One pixel is 2 / 128 = 0.015625 units wide. Dividing a distance by it gives pixels,
            // so an edge through the pixel centre yields 0.5, and half a pixel inside yields 1.
            float pixel = 2.0f / n;
            float shape = std::clamp(0.5f - outer(u, v) / pixel, 0.0f, 1.0f);
            if (shape <= 0)
                continue;
            float symbol = inner ? std::clamp(0.5f - inner(u, v) / pixel, 0.0f, 1.0f) : 0.0f;
            auto* p = &rgba[static_cast<size_t>((y * n + x) * 4)];
            // The channel differences are computed as int, so a mark darker than the fill does not
            // wrap. With fill 245, mark 255 and symbol 0.5 the result is 250.
            p[0] = static_cast<std::uint8_t>(std::lround(fill.r + (mark.r - fill.r) * symbol));
            p[1] = static_cast<std::uint8_t>(std::lround(fill.g + (mark.g - fill.g) * symbol));
            p[2] = static_cast<std::uint8_t>(std::lround(fill.b + (mark.b - fill.b) * symbol));
            p[3] = static_cast<std::uint8_t>(std::lround(255 * shape));
        }
    }
    return Engine::Sprite::FromPixels(name, n, n, std::move(rgba));
}

float Circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

float Box(float u, float v, float cx, float cy, float hw, float hh) {
    // hw and hh are half sizes. Outside the box the first term measures the distance to the
    // nearest edge or corner; inside, it is 0 and the second term gives the negative depth.
    float dx = std::abs(u - cx) - hw, dy = std::abs(v - cy) - hh;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

// A segment of width w from (0,0) in direction angle, of length len.
float Hand(float u, float v, float angle, float len, float w) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // Projects the point on the segment and clamps to its ends, which gives the hand round tips.
    // Since w is subtracted on both sides of the line, 0.07 draws a stroke 0.14 thick.
    float t = std::clamp(u * dx + v * dy, 0.0f, len);
    return std::hypot(u - t * dx, v - t * dy) - w;
}

} // namespace

std::shared_ptr<Engine::Sprite> StatusPictures::Maintenance() {
    static auto sprite = Draw(
        "StatusMaintenance", {245, 166, 35}, {255, 255, 255},
        [](float u, float v) {
            // Eight teeth around a wheel.
            float angle = std::atan2(v, u);
            // The cosine of eight times the angle peaks eight times per turn. Above 0.2 the edge
            // lies at radius 0.96, elsewhere at 0.78.
            float teeth = std::cos(angle * 8) > 0.2f ? 0.96f : 0.78f;
            return std::hypot(u, v) - teeth;
        },
        [](float u, float v) { return std::hypot(u, v) - 0.32f; });
    return sprite;
}

std::shared_ptr<Engine::Sprite> StatusPictures::SlowSystem() {
    static auto sprite = Draw(
        "StatusSlowSystem", {52, 120, 230}, {255, 255, 255},
        [](float u, float v) { return Circle(u, v, 0, 0, 0.96f); },
        [](float u, float v) {
            // A band 0.07 to each side of radius 0.72, so the ring runs from 0.65 to 0.79.
            float ring = std::abs(std::hypot(u, v) - 0.72f) - 0.07f;
            // With y up, pi / 2 points the long hand at twelve and -pi / 6 the short one at four.
            // Taking the minimum of distances joins the shapes.
            float hands = std::min(Hand(u, v, pi / 2, 0.55f, 0.07f), Hand(u, v, -pi / 6, 0.4f, 0.07f));
            return std::min(ring, hands);
        });
    return sprite;
}

std::shared_ptr<Engine::Sprite> StatusPictures::Default() {
    static auto sprite = Draw(
        "StatusDefault", {46, 170, 98}, {255, 255, 255},
        [](float u, float v) { return Circle(u, v, 0, 0, 0.96f); },
        [](float u, float v) {
            // The dot covers heights 0.33 to 0.57 and the bar -0.53 to 0.23, leaving a gap of 0.10
            // between them.
            return std::min(Circle(u, v, 0, 0.45f, 0.12f), Box(u, v, 0, -0.15f, 0.09f, 0.38f));
        });
    return sprite;
}

} // namespace Tovaro::Networking
