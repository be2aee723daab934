/*
 * Reads the list of promoted games from JSON and paints their pictures in code, so the data holds
 * colours instead of image files. Load checks one entry at a time, turns each colour pair into a
 * sprite through DrawLogo or DrawPrint, and gives up with a message at the first bad value, so a
 * caller gets the whole list or none of it. Both painters fill an RGBA buffer pixel by pixel and
 * hand it to Sprite::FromPixels.
 */
#include "src/ads/AdvertisingInternal.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Tovaro::Ads {

namespace {

using Result = Engine::Result<AdvertisingInternalScriptable>;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The index i counts pixels, not bytes, and is not range-checked: x 3, y 2 in the 128-wide logo is
// pixel 259, bytes 1036 to 1039.
void Put(std::vector<std::uint8_t>& rgba, int i, Engine::Color c, float alpha) {
    rgba[i * 4 + 0] = Byte(c.r);
    rgba[i * 4 + 1] = Byte(c.g);
    rgba[i * 4 + 2] = Byte(c.b);
    rgba[i * 4 + 3] = Byte(alpha);
}

std::optional<std::pair<Engine::Color, Engine::Color>> Colours(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_string())
        return std::nullopt;
    auto a = Engine::Color::TryFromHex(j[0].get<std::string>());
    auto b = Engine::Color::TryFromHex(j[1].get<std::string>());
    if (!a || !b)
        return std::nullopt;
    return std::pair{*a, *b};
}

} // namespace

std::shared_ptr<Engine::Sprite>
AdvertisingInternalScriptable::DrawLogo(const std::string& name, Engine::Color top, Engine::Color bottom) {
    constexpr int n = 128;
    constexpr float radius = 26;
    std::vector<std::uint8_t> rgba(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rounded corners: outside the quarter circles the tile is clear.
            const float cx = std::clamp(static_cast<float>(x), radius, n - 1 - radius);
            const float cy = std::clamp(static_cast<float>(y), radius, n - 1 - radius);
            // The clamps keep the centre between 26 and 101. Pixel (0, 0) lies about 36.8 from
            // (26, 26) and stays clear; pixel (0, 64) lies exactly 26 from (26, 64) and is
            // painted.
            if (std::hypot(x - cx, y - cy) > radius)
                continue;
            Engine::Color c = Mix(top, bottom, static_cast<float>(y) / n);
            const float d = std::hypot(x - n * 0.5f, y - n * 0.42f);
            if (d < n * 0.24f)
                c = Mix(c, {1, 1, 1, 1}, 0.75f);
            Put(rgba, y * n + x, c, 1);
        }
    return Engine::Sprite::FromPixels("promotion-logo-" + name, n, n, std::move(rgba));
}

std::shared_ptr<Engine::Sprite>
AdvertisingInternalScriptable::DrawPrint(const std::string& name, Engine::Color sky, Engine::Color land) {
    constexpr int w = 180, h = 320;
    std::vector<std::uint8_t> rgba(w * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The two waves add or take at most 42, so the ridge stays between about rows 156 and
            // 240 and neither division below can be by zero. It also never reaches the pale disc,
            // which ends before row 86.
            const float hill = h * 0.62f + std::sin(x * 0.05f) * 18.0f + std::sin(x * 0.013f + 1.0f) * 24.0f;
            Engine::Color c = y < hill ? Mix(sky, {1, 1, 1, 1}, 0.4f * (1.0f - static_cast<float>(y) / hill))
                                       : Mix(land, {0, 0, 0, 1}, 0.3f * (y - hill) / (h - hill));
            if (std::hypot(x - w * 0.72f, y - h * 0.2f) < 22)
                c = {1, 0.95f, 0.7f, 1};
            Put(rgba, y * w + x, c, 1);
        }
    return Engine::Sprite::FromPixels("promotion-print-" + name, w, h, std::move(rgba));
}

Result AdvertisingInternalScriptable::Load() {
    auto json = Engine::Resources::LoadJson("Ads/AdvertisingInternal");
    if (!json)
        return Result::Fail(json.ErrorText());
    AdvertisingInternalScriptable out;
    // The object test comes first, because indexing a list or a number by key throws.
    if (!json->is_object() || !(*json)["gamesAdvertisings"].is_array())
        return Result::Fail("Ads/AdvertisingInternal: \"gamesAdvertisings\" is not a list");
    if (json->contains("timeToActiveAdvertising")) {
        if (!(*json)["timeToActiveAdvertising"].is_number_integer())
            return Result::Fail("Ads/AdvertisingInternal: \"timeToActiveAdvertising\" is not whole minutes");
        out.timeToActiveAdvertising = (*json)["timeToActiveAdvertising"].get<int>();
    }
    int index = 0;
    for (const auto& entry : (*json)["gamesAdvertisings"]) {
        const std::string where = "Ads/AdvertisingInternal: game " + std::to_string(index++);
        GamesAdvertising game;
        for (auto [field, target] :
             {std::pair{"nameGame", &game.nameGame}, std::pair{"packageName", &game.packageName},
              std::pair{"message", &game.message}}) {
            if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string())
                return Result::Fail(where + ": \"" + field + "\" is not a text");
            *target = entry[field].get<std::string>();
        }
        // value() needs an object, which the loop above has established. A missing logo becomes
        // null and fails, while missing prints become an empty list and are accepted.
        auto logo = Colours(entry.value("logo", nlohmann::json()));
        if (!logo)
            return Result::Fail(where + ": \"logo\" is not two colours");
        game.logo = DrawLogo(game.packageName, logo->first, logo->second);
        const auto prints = entry.value("prints", nlohmann::json::array());
        if (!prints.is_array())
            return Result::Fail(where + ": \"prints\" is not a list");
        for (size_t i = 0; i < prints.size(); ++i) {
            auto colours = Colours(prints[i]);
            if (!colours)
                return Result::Fail(where + ": print " + std::to_string(i) + " is not two colours");
            game.prints.push_back(
                DrawPrint(game.packageName + "-" + std::to_string(i), colours->first, colours->second));
        }
        out.gamesAdvertisings.push_back(std::move(game));
    }
    return out;
}

} // namespace Tovaro::Ads
