// Candies are tinted procedural gems, one shape per colour; specials add a white mark on top.
#include "kit/CandyArt.h"

#include "engine/render/Procedural.h"
#include "engine/render/Sprite.h"

#include <array>

namespace Kit::View {

Engine::Color CandyArt::CandyColor(int color) {
    static const std::array<Engine::Color, 6> colors{{
        {0.93f, 0.22f, 0.27f, 1}, // red
        {0.30f, 0.80f, 0.30f, 1}, // green
        {0.20f, 0.52f, 0.95f, 1}, // blue
        {0.99f, 0.82f, 0.15f, 1}, // yellow
        {0.66f, 0.35f, 0.90f, 1}, // purple
        {1.00f, 0.55f, 0.15f, 1}, // orange
    }};
    if (color < 0 || color >= 6)
        return {0.25f, 0.22f, 0.30f, 1};
    return colors[static_cast<std::size_t>(color)];
}

std::shared_ptr<Engine::Sprite> CandyArt::CandySprite(int color) {
    static const std::array<int, 6> sides{0, 4, 6, 3, 5, 8};
    static std::array<std::shared_ptr<Engine::Sprite>, 7> cache;
    const std::size_t i = color < 0 || color >= 6 ? 6 : static_cast<std::size_t>(color);
    if (!cache[i])
        cache[i] =
            i == 6 ? Engine::Procedural::Circle(96)
                   : (sides[i] == 0 ? Engine::Procedural::Circle(96) : Engine::Procedural::Gem(96, sides[i]));
    return cache[i];
}

std::shared_ptr<Engine::Sprite> CandyArt::MarkSprite(ItemsTypes type) {
    static std::shared_ptr<Engine::Sprite> bar, ring, star, dot;
    switch (type) {
    case ItemsTypes::VERTICAL_STRIPED:
    case ItemsTypes::HORIZONTAL_STRIPED:
        if (!bar)
            bar = Engine::Procedural::RoundedRect(96, 24, 12);
        return bar;
    case ItemsTypes::PACKAGE:
        if (!ring)
            ring = Engine::Procedural::RoundedRect(96, 96, 22, 10);
        return ring;
    case ItemsTypes::MULTICOLOR:
    case ItemsTypes::SPIRAL:
        if (!star)
            star = Engine::Procedural::Star(96);
        return star;
    case ItemsTypes::MARMALADE:
    case ItemsTypes::TimeBomb:
    case ItemsTypes::INGREDIENT:
        if (!dot)
            dot = Engine::Procedural::Circle(64);
        return dot;
    default:
        return nullptr;
    }
}

std::shared_ptr<Engine::Sprite> CandyArt::TileSprite() {
    static auto tile = Engine::Procedural::RoundedRect(96, 96, 14);
    return tile;
}

std::shared_ptr<Engine::Sprite> CandyArt::BlockSprite() {
    static auto block = Engine::Procedural::RoundedRect(96, 96, 8);
    return block;
}

} // namespace Kit::View
