// Signed distances to simple shapes (negative inside), in whatever unit the caller draws in, for pictures
// painted by code.
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Sdf {

constexpr float kPi = 3.14159265358979f;

inline float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// A box of half sizes hw, hh centred on (cx, cy) with corners rounded by r.
inline float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A regular polygon through its apothem in the nearest sector; rotation 0 puts a corner on the +x axis.
inline float Polygon(float x, float y, float cx, float cy, float radius, int sides, float rotation) {
    const float angle = std::atan2(y - cy, x - cx) - rotation;
    const float sector = 2 * kPi / static_cast<float>(sides);
    const float a = std::fmod(std::fmod(angle, sector) + sector, sector) - sector / 2;
    return std::hypot(x - cx, y - cy) * std::cos(a) - radius * std::cos(kPi / static_cast<float>(sides));
}

// A star of the given points, tips at outer and notches at inner, one tip straight up (screen y down).
inline float Star(float x, float y, float cx, float cy, float outer, float inner, int points) {
    const float angle = std::atan2(y - cy, x - cx) + kPi / 2;
    const float sector = 2 * kPi / static_cast<float>(points);
    float a = std::fmod(std::fmod(angle, sector) + sector, sector) / sector;
    a = std::fabs(a - 0.5f) * 2; // 1 at a tip, 0 at a notch
    return (std::hypot(x - cx, y - cy) - (inner + (outer - inner) * (1 - a))) * 0.7f;
}

// Distance to the segment from (ax, ay) to (bx, by).
inline float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A union of a and b whose seam is rounded over k.
inline float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

inline float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How much of a pixel a shape covers, given the distance to its edge in pixels.
inline float Coverage(float distancePixels) {
    return std::clamp(0.5f - distancePixels, 0.0f, 1.0f);
}

} // namespace Engine::Sdf
