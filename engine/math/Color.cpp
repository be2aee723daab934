#include "engine/math/Color.h"

#include "common/Hex.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Clamps, then rounds to the nearest step: 0.5 gives 127.5, which becomes 128, written "80".
int Channel(float value) {
    float clamped = value < 0 ? 0 : (value > 1 ? 1 : value);
    return static_cast<int>(std::lround(clamped * 255.0f));
}
} // namespace

std::optional<Color> Color::TryFromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    int digits[8];
    if (text.size() != 3 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = Common::Hex::DigitValue(text[i]);
        if (digits[i] < 0)
            return std::nullopt;
    }
    auto byte = [&](size_t i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
    if (text.size() == 3)
        return Color(digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1);
    return Color(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.0f);
}

Color Color::FromHex(std::string_view text) {
    if (auto color = TryFromHex(text))
        return *color;
    throw std::invalid_argument("not a colour: \"" + std::string(text) + "\" (expected #rrggbb)");
}

std::string Color::ToHex() const {
    std::string out = "#";
    auto put = [&](float v) {
        Common::Hex::AppendByte(out, static_cast<std::uint8_t>(Channel(v)), Common::Hex::Case::Upper);
    };
    put(r);
    put(g);
    put(b);
    if (Channel(a) != 255)
        put(a);
    return out;
}

} // namespace Engine
