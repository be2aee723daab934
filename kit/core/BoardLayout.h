// Where a level's boards and their squares lie in the world, which square a world point falls on, and which
// swap a drag asks for: the one mapping that the board views, the replays and the server's win audit share.
#pragma once

#include "kit/core/Board.h"

#include <optional>

namespace Kit {

// A point in the game's world plane (x to the right, y up), or an offset in it.
struct WorldPoint {
    float x = 0;
    float y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// One step to a neighbour in world axes: (1, 0) right, (0, 1) up.
struct SwipeStep {
    int dx = 0;
    int dy = 0;
    bool operator==(const SwipeStep&) const = default;
};

struct BoardLayout {
    // A level's boards sit side by side along x, 15 units apart, the first 0.9 to the left of the parent
    // (which the game scene keeps at the world's origin), 10 units in front of it.
    static constexpr float kBoardSpacing = 15.0f;
    static constexpr float kFirstBoardX = -0.9f;
    static constexpr float kBoardZ = -10.0f;
    static constexpr float kDefaultSquareWidth = 1.2f;
    // A press turns into a swap once the pointer has moved this share of a square along either axis.
    static constexpr float kSwipeShare = 0.4f;

    float squareWidth = kDefaultSquareWidth;

    // Where board `index` (its square (0,0)) sits relative to the boards' parent.
    static WorldPoint BoardOrigin(int index);
    // A square's centre relative to its board: columns to the right, rows downwards.
    WorldPoint CellLocal(Cell cell) const;
    // A square's centre in the world on board `index`, the parent at the origin.
    WorldPoint CellWorld(int index, Cell cell) const;
    // The centre of a rows x cols board relative to the board.
    WorldPoint CentreLocal(int rows, int cols) const;
    // The square of a rows x cols board whose area (a square width on each side, as an item's collider)
    // holds the point; kNoCell outside the board.
    Cell CellAtLocal(int rows, int cols, WorldPoint local) const;
    // The same for a world point on board `index` of a level, the parent at the origin.
    Cell CellAt(int index, int rows, int cols, WorldPoint world) const;
    // The swap a drag of `moved` from the press asks for: along the longer axis (x on a tie), nothing while
    // it is short of kSwipeShare of a square on both axes.
    std::optional<SwipeStep> SwipeOf(WorldPoint moved) const;
    // The neighbour a swipe from a cell goes to (it may lie outside the board).
    static Cell Neighbour(Cell from, SwipeStep step);
};

} // namespace Kit
