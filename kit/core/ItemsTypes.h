// The enumerations shared by the board kit and the game: item types, boosts, limits, squares, directions.
#pragma once

#include <cstdint>

namespace Kit {

// Values are stored in level files and touch records; never renumber.
enum class ItemsTypes : std::uint8_t {
    NONE = 0,
    MULTICOLOR = 1,
    MARMALADE = 2,
    PACKAGE = 3,
    VERTICAL_STRIPED = 4,
    HORIZONTAL_STRIPED = 5,
    INGREDIENT = 6,
    SPIRAL = 7,
    TimeBomb = 8,
};

enum class BoostType : std::uint8_t {
    ExtraMoves = 0,
    Packages = 1,
    Stripes = 2,
    ExtraTime = 3,
    Bomb = 4,
    MulticolorCandy = 5,
    FreeMove = 6,
    ExplodeArea = 7,
    Marmalade = 8,
    None = 9,
};

enum class LimitType : std::uint8_t { MOVES = 0, TIME = 1 };

// What a square is, apart from the item it may hold. Blocks, undestroyable and thriving blocks are solid:
// they hold no item and stop falling items.
enum class SquareTypes : std::uint8_t {
    NONE = 0,          // a hole: not part of the board
    EMPTY = 1,         // a normal square that holds an item
    BLOCK = 2,         // solid, destroyed after 1-3 hits
    UNDESTROYABLE = 3, // solid, never destroyed
    THRIVING = 4,      // solid, one hit; spreads when none was destroyed in a turn
};

// The way items fall out of a square.
enum class Direction : std::uint8_t { Down = 0, Up = 1, Left = 2, Right = 3 };

// Specials are items that act when destroyed; ingredients and time bombs are not specials.
constexpr bool IsSpecial(ItemsTypes t) {
    return t == ItemsTypes::MULTICOLOR || t == ItemsTypes::MARMALADE || t == ItemsTypes::PACKAGE ||
           t == ItemsTypes::VERTICAL_STRIPED || t == ItemsTypes::HORIZONTAL_STRIPED ||
           t == ItemsTypes::SPIRAL;
}
constexpr bool IsStriped(ItemsTypes t) {
    return t == ItemsTypes::VERTICAL_STRIPED || t == ItemsTypes::HORIZONTAL_STRIPED;
}

const char* ItemsTypesName(ItemsTypes t);
const char* BoostTypeName(BoostType t);
const char* LimitTypeName(LimitType t);

} // namespace Kit
