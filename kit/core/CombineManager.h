// The combination finder: every line of 3+, L/T shape and 2x2 square on a board, with the special each makes.
#pragma once

#include "kit/core/Board.h"

#include <array>
#include <span>
#include <vector>

namespace Kit {

struct Combine {
    std::uint8_t begin = 0; // into Combines::cells
    std::uint8_t count = 0;
    ItemsTypes nextType = ItemsTypes::NONE;
    Cell anchor = kNoCell; // the item that becomes nextType (kNoCell when nextType is NONE)
};

// Fixed capacity: every cell belongs to at most one combination, and a combination has at least 3 cells.
struct Combines {
    std::array<Cell, kMaxSquares> cells; // [0, cellCount) is set
    int cellCount = 0;
    std::array<Combine, kMaxSquares / 3 + 1> list; // [0, count) is set
    int count = 0;

    std::span<const Cell> items(int i) const {
        return {cells.data() + list[static_cast<std::size_t>(i)].begin,
                list[static_cast<std::size_t>(i)].count};
    }
    bool empty() const { return count == 0; }
};

// Rules of shape, strongest first:
//   a line of 5 or more                    -> MULTICOLOR
//   a horizontal and a vertical line joined -> PACKAGE (L or T)
//   a line of 4                            -> striped across the swipe: a sideways swipe gives
//   VERTICAL_STRIPED,
//                                             an up/down swipe HORIZONTAL_STRIPED; without a swipe (a
//                                             cascade) across the line, so a horizontal 4 gives
//                                             VERTICAL_STRIPED
//   a 2x2 square                           -> MARMALADE on levels that enable it, otherwise SPIRAL
//   a line of 3                            -> nothing
// The special goes to the swiped item when it is part of the combination, else to the crossing of an L/T,
// else to the first plain item of the combination in row-major order.

class CombineManager {
public:
    static void Keys(const Board& board, ColorKeys& out);
    // HasCombineAfterSwap over keys made once for many swaps of the same board.
    static bool HasCombineAfterSwap(const Board& board, const ColorKeys& keys, Cell a, Cell b);
    // With onlyThroughSwap, only the rows, columns and squares through the swapped cells are scanned: on a
    // still board those hold every combination the swap made.
    static void GetCombines(const Board& board, Combines& out, bool enableMarmalade, Cell swapA = kNoCell,
                            Cell swapB = kNoCell, bool onlyThroughSwap = false);
    // The items of each combination on the board, one list per combination, for callers that change them
    // (the reshuffle gives them new colours).
    static std::vector<std::vector<Cell>> GetCombinedItems(const Board& board, bool enableMarmalade);
    // Whether the item at cell is part of any combination (a local check, for swaps and fills).
    static bool HasCombineAt(const Board& board, Cell cell);
    static bool HasAnyCombine(const Board& board);
    // Whether swapping the items of a and b would make a combination through either of them.
    static bool HasCombineAfterSwap(const Board& board, Cell a, Cell b);
};

} // namespace Kit
