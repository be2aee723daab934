// What one step of a turn did, in order, so that a view can animate it and a test can read it.
#pragma once

#include "kit/core/Board.h"

#include <vector>

namespace Kit {

enum class StepEventKind : std::uint8_t {
    Swapped,      // from <-> to
    SwappedBack,  // a swap that made nothing
    Destroyed,    // item at from destroyed; score
    Created,      // item at from became a special (item shows the new type)
    Converted,    // item at from changed (colour bomb conversions, boosts, reshuffle); item shows the new one
    SpecialFired, // the special at from acted; to is its target (marmalade) or from
    BlockHit,     // solid square at from lost a hit; score
    BlockDestroyed, // solid square at from is now empty; score
    Moved,          // item fell from -> to during tick
    Generated,      // new item appeared at to during tick
    IngredientOut,  // ingredient left the board at from; score
    ThrivingSpread, // a thriving block took the square at to
    BombTick,       // time bomb at from counted down (item shows the timer)
    Reshuffled,     // the board was reshuffled; the Converted events before it hold the new items
    BoostFired,     // the boost named in boost acted on the square at from (its marks follow)
};

struct StepEvent {
    StepEventKind kind;
    Cell from = kNoCell;
    Cell to = kNoCell;
    Item item{};
    int score = 0;
    int tick = 0;
    BoostType boost = BoostType::None;
};

// Reused between steps: clear() keeps the capacity, so a warm report does not allocate.
struct StepReport {
    std::vector<StepEvent> events;
    void clear() { events.clear(); }
    void Add(const StepEvent& e) { events.push_back(e); }
};

} // namespace Kit
