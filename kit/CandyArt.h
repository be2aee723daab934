// The board's look, drawn by code: candy colours and shapes, special marks and square tiles.
#pragma once

#include "engine/math/Color.h"
#include "kit/core/ItemsTypes.h"

#include <memory>

namespace Engine {
class Sprite;
}

namespace Kit::View {

struct CandyArt {
    // Colours 0..5: red, green, blue, yellow, purple, orange; each has its own shape so colour-blind
    // players can still read the board.
    static Engine::Color CandyColor(int color);
    static std::shared_ptr<Engine::Sprite> CandySprite(int color);
    static std::shared_ptr<Engine::Sprite> MarkSprite(ItemsTypes type);
    static std::shared_ptr<Engine::Sprite> TileSprite();
    static std::shared_ptr<Engine::Sprite> BlockSprite();
};

} // namespace Kit::View
