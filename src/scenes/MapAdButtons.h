// Where the map's advert and offer buttons sit: one row between the chips under the top bar ("Next life
// in" on the left, the points on the right, both ending 308 units down) and the top of the level path, so
// that none covers a chip, a level or another button.
#pragma once

#include "engine/math/Vector2.h"

namespace Tovaro::MapAdButtons {

// Anchored at the map's top left: each button's top-left corner and size in canvas units.
inline constexpr Engine::Vector2 kAnchor{0, 1};
inline constexpr Engine::Vector2 kPromotion{20, -318};
inline constexpr Engine::Vector2 kPromotionSize{68, 68};
inline constexpr Engine::Vector2 kOffers{100, -320};
inline constexpr Engine::Vector2 kOffersSize{190, 64};
inline constexpr Engine::Vector2 kAdGate{302, -320};
inline constexpr Engine::Vector2 kAdGateSize{210, 64};
// The level path begins below the row.
inline constexpr float kPathTop = 396;

} // namespace Tovaro::MapAdButtons
