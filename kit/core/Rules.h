// The match-3 rules as functions over a field; the game runs them as the steps of a turn.
#pragma once

#include "kit/core/Field.h"
#include "kit/core/StepReport.h"

#include <optional>

namespace Kit {

struct Move {
    Cell a = kNoCell;
    Cell b = kNoCell;
    bool operator==(const Move&) const = default;
};

// Points; a destroyed item's points grow with the cascade pass (x1 to x4).
struct Scores {
    static constexpr int item = 10;
    static constexpr int striped = 60;
    static constexpr int package = 100;
    static constexpr int multicolor = 200;
    static constexpr int marmalade = 80;
    static constexpr int spiral = 80;
    static constexpr int blockHit = 20;
    static constexpr int blockDestroyed = 50;
    static constexpr int ingredientOut = 1000;
    static int Special(ItemsTypes t);
};

namespace Rules {

bool Adjacent(Cell a, Cell b);
// A swap is allowed when it makes a combination, swaps two specials, or swaps a MULTICOLOR with a coloured
// item.
bool IsValidSwap(const Board& board, Cell a, Cell b);
// The same over colour keys made once (CombineManager::Keys), for checking every swap of one board.
bool IsValidSwap(const Board& board, const ColorKeys& keys, Cell a, Cell b);
// Swaps and marks what the swap destroys (combinations, or the effect of a special pair). On an invalid swap
// nothing changes and false is returned (a SwappedBack event is reported).
bool ApplySwap(Field& field, Cell a, Cell b, StepReport* report);
// ApplySwap for a swap the caller has just checked with IsValidSwap (bots trying many swaps of one board).
void ApplyAllowedSwap(Field& field, Cell a, Cell b, StepReport* report);
// Marks the current combinations (specials go to their anchors) and packages waiting for their second blast.
// a/b are the swapped cells on the first pass of a turn, for the special's place and the stripes' direction.
bool FindAndMark(Field& field, StepReport* report, Cell a = kNoCell, Cell b = kNoCell);
// Destroys every marked item with the chain reactions of specials; hits blocks beside matched items.
bool DestroyMarked(Field& field, StepReport* report);
// Lets items fall along square directions, with diagonal slide-in where nothing can fall straight, generates
// new items at generators and lets ingredients out at exits, until nothing moves.
bool Fall(Field& field, StepReport* report);
// Fills empty squares with colours that make no combination (a new board, or after a full regeneration).
void FillEmpty(Field& field, StepReport* report);

// Turn end upkeep.
bool SpreadThriving(Field& field, StepReport* report); // only when no thriving block was destroyed this turn
bool CountDownBombs(Board& board, StepReport* report); // true when a bomb reached zero

std::optional<Move> FindPossibleMove(const Board& board);
// New order of the plain items' colours (specials, ingredients and bombs stay) with no ready combination and
// at least one possible move; regenerates the plain colours when no order works. False if no move can be
// made.
bool Reshuffle(Field& field, StepReport* report);

// Boosts on a square: Bomb destroys the item there, ExplodeArea the 3x3 around it. Refused on MULTICOLOR and
// INGREDIENT items and on squares that hold none.
bool ApplyBoostAt(Field& field, BoostType boost, Cell cell, StepReport* report);
// The cells holding a plain item that no match is about to take, in row-major order; returns how many.
int PlainItemCells(const Board& board, std::array<Cell, kMaxSquares>& out);
// Gives count random plain items a type (striped types are drawn per item when type is either striped type).
int ConvertRandomItems(Field& field, ItemsTypes type, int count, StepReport* report);
// Bonus items still on the board (specials), in row-major order.
int GetAllExtaItems(const Board& board, std::array<Cell, kMaxSquares>& out);

} // namespace Rules
} // namespace Kit
