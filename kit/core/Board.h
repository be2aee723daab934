// A value-typed board of up to 12x12 squares and the items on them; the rules operate on it.
#pragma once

#include "kit/core/ItemsTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kit {

constexpr int kMaxSize = 12;
constexpr int kMaxSquares = kMaxSize * kMaxSize;
constexpr int kMaxColors = 6;

// A square position as one index, row * kMaxSize + col, so boards of every size share one layout.
using Cell = std::int16_t;
constexpr Cell kNoCell = -1;
constexpr Cell CellOf(int row, int col) {
    return static_cast<Cell>(row * kMaxSize + col);
}
constexpr int RowOf(Cell c) {
    return c / kMaxSize;
}
constexpr int ColOf(Cell c) {
    return c % kMaxSize;
}

// Per square: the colour that can match there, or -1. A border of -1 around the largest board lets a
// neighbour be read without a bounds check.
constexpr int kKeyStride = kMaxSize + 2;
using ColorKeys = std::array<std::int8_t, kKeyStride * kKeyStride>;
constexpr int KeyIndex(int row, int col) {
    return (row + 1) * kKeyStride + col + 1;
}
constexpr int KeyIndex(Cell c) {
    return KeyIndex(RowOf(c), ColOf(c));
}

struct Square {
    SquareTypes type = SquareTypes::NONE;
    std::uint8_t hits = 0; // hits left for BLOCK
    Direction direction = Direction::Down;
    bool exit = false; // ingredients leave the board here
    std::uint8_t squaresGroup = 0;
    std::uint8_t orderInSequence = 0;

    bool IsNone() const { return type == SquareTypes::NONE; }
    bool HoldsItems() const { return type == SquareTypes::EMPTY; }
    bool IsSolid() const {
        return type == SquareTypes::BLOCK || type == SquareTypes::UNDESTROYABLE ||
               type == SquareTypes::THRIVING;
    }
    bool operator==(const Square&) const = default;
};

struct Item {
    bool present = false;
    std::int8_t color = -1; // 0..5; ingredients use 0..1 for their kind; -1 for MULTICOLOR
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes nextType = ItemsTypes::NONE; // the special this item becomes instead of being destroyed
    std::int8_t timer = 0;                  // TimeBomb: turns left
    bool destroyNext = false;               // marked for the next destroy step
    bool byMatch = false;                   // marked by a combination (hits neighbouring blocks)
    bool armed = false;                     // PACKAGE that has blasted once and blasts again after the fall

    bool Matchable() const {
        return present && color >= 0 && currentType != ItemsTypes::INGREDIENT &&
               currentType != ItemsTypes::MULTICOLOR;
    }
    bool operator==(const Item&) const = default;
};

class Board {
public:
    Board() = default;
    Board(int rows, int cols);

    int Rows() const { return rows; }
    int Cols() const { return cols; }
    bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows && col < cols; }

    Square& SquareAt(Cell c) { return squares[static_cast<std::size_t>(c)]; }
    const Square& SquareAt(Cell c) const { return squares[static_cast<std::size_t>(c)]; }
    Item& ItemAt(Cell c) { return items[static_cast<std::size_t>(c)]; }
    const Item& ItemAt(Cell c) const { return items[static_cast<std::size_t>(c)]; }

    // The square at (col, row), or nullptr outside the board when safe (asserting otherwise is the caller's
    // job).
    const Square* GetSquare(int col, int row) const;

    // The next square an item leaves to from cell, skipping holes; kNoCell at the board's edge.
    Cell Downstream(Cell c) const { return down[static_cast<std::size_t>(c)]; }
    // Squares with no square feeding them: new items appear here.
    bool IsGenerator(Cell c) const { return generator[static_cast<std::size_t>(c)]; }
    // Whether an item falling from cell passes an exit (ingredients are generated only where they can leave).
    bool LeadsToExit(Cell c) const { return toExit[static_cast<std::size_t>(c)]; }
    // Every square that is not a hole, downstream squares first, so one sweep moves a whole column.
    std::span<const Cell> FallOrder() const {
        return {fallOrder.data(), static_cast<std::size_t>(fallCount)};
    }
    // Recomputes generators, groups and sequence order after the layout changed.
    void UpdateLayout();
    // After one square's type changed between solid and normal (never to or from a hole): only whether it
    // generates can change, since solid squares feed and are fed like normal ones.
    void SquareChanged(Cell c) {
        generator[static_cast<std::size_t>(c)] =
            !fed[static_cast<std::size_t>(c)] && SquareAt(c).HoldsItems();
    }

    int CountItems(ItemsTypes type) const;
    int CountSolid(SquareTypes type) const;
    // Blocks and thriving blocks left: what a "clear blocks" target waits for.
    int CountClearable() const { return CountSolid(SquareTypes::BLOCK) + CountSolid(SquareTypes::THRIVING); }
    bool HasEmptySquares() const;

    // Text notation, one token per square, rows separated by '/' or newlines:
    //   '.' empty square   '#' hole   'X' undestroyable   'B1'..'B3' block with hits   'T' thriving
    //   r g b y p o         items of colours 0..5, followed by an optional type mark:
    //                       '-' horizontal striped, '|' vertical striped, '*' package, '%' marmalade,
    //                       '@' spiral, '!N' time bomb with N turns
    //   'M' multicolor       'I0' 'I1' ingredients of kind 0 / 1
    // A leading '^' 'v' '<' '>' gives the square's fall direction (default down); a trailing '_' marks an
    // exit. Returns false and a reason on bad text.
    static bool Parse(std::string_view text, Board& out, std::string* error = nullptr);
    static Board Parse(std::string_view text); // for literal boards in tests; aborts on bad text
    // Rows joined by " / "; squares are printed with directions only when they differ from down.
    std::string ToText(bool multiline = false) const;

    bool operator==(const Board&) const = default;

private:
    int rows = 0;
    int cols = 0;
    std::array<Square, kMaxSquares> squares{};
    std::array<Item, kMaxSquares> items{};
    std::array<bool, kMaxSquares> generator{};
    std::array<bool, kMaxSquares> toExit{};
    std::array<bool, kMaxSquares> fed{};
    std::array<Cell, kMaxSquares> down{};
    std::array<Cell, kMaxSquares> fallOrder{};
    int fallCount = 0;
};

std::string CellText(Cell c); // "(row,col)"
char ColorLetter(int color);
int ColorFromLetter(char letter); // -1 when the letter is no colour

} // namespace Kit
