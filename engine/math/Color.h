// An RGBA colour with float channels in 0..1, parsed from "#rrggbb" texts of settings and rich text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    // Accepts "#rgb", "#rrggbb" and "#rrggbbaa" (the '#' is optional); nothing on any other text.
    static std::optional<Color> TryFromHex(std::string_view text);
    // As TryFromHex, for texts fixed in code and data: a malformed text throws std::invalid_argument naming
    // it.
    static Color FromHex(std::string_view text);
    // "#RRGGBB", or "#RRGGBBAA" when not opaque.
    std::string ToHex() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
