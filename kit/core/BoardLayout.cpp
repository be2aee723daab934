/*
 * Converts between board squares and points in the world plane, and turns a drag into a one-step
 * swap. Rows count downwards while world y points up, so the row conversions flip the sign.
 * World-space calls shift by the board's origin and leave the rest to the board-local ones.
 */
#include "kit/core/BoardLayout.h"

#include <cmath>

namespace Kit {

WorldPoint BoardLayout::BoardOrigin(int index) {
    return {static_cast<float>(index) * kBoardSpacing + kFirstBoardX, 0};
}

WorldPoint BoardLayout::CellLocal(Cell cell) const {
    return {static_cast<float>(ColOf(cell)) * squareWidth, -static_cast<float>(RowOf(cell)) * squareWidth};
}

WorldPoint BoardLayout::CellWorld(int index, Cell cell) const {
    const WorldPoint origin = BoardOrigin(index);
    const WorldPoint local = CellLocal(cell);
    return {origin.x + local.x, origin.y + local.y};
}

WorldPoint BoardLayout::CentreLocal(int rows, int cols) const {
    return {static_cast<float>(cols - 1) * squareWidth / 2, -static_cast<float>(rows - 1) * squareWidth / 2};
}

Cell BoardLayout::CellAtLocal(int rows, int cols, WorldPoint local) const {
    // Written as a negation so that a NaN width is refused too; a NaN coordinate would slip
    // through the range test below and reach the int casts.
    if (!(squareWidth > 0) || !std::isfinite(local.x) || !std::isfinite(local.y))
        return kNoCell;
    // Centres sit on multiples of the width, so the added half makes floor pick the nearest: at
    // width 1.2, x = 0.7 gives 1.083, column 1.
    const float col = std::floor(local.x / squareWidth + 0.5f);
    const float row = std::floor(-local.y / squareWidth + 0.5f);
    if (col < 0 || row < 0 || col >= static_cast<float>(cols) || row >= static_cast<float>(rows))
        return kNoCell;
    return CellOf(static_cast<int>(row), static_cast<int>(col));
}

Cell BoardLayout::CellAt(int index, int rows, int cols, WorldPoint world) const {
    const WorldPoint origin = BoardOrigin(index);
    return CellAtLocal(rows, cols, {world.x - origin.x, world.y - origin.y});
}

std::optional<SwipeStep> BoardLayout::SwipeOf(WorldPoint moved) const {
    const float threshold = kSwipeShare * squareWidth;
    const float ax = std::fabs(moved.x), ay = std::fabs(moved.y);
    if (!(ax >= threshold) && !(ay >= threshold))
        return std::nullopt;
    if (ax >= ay)
        return SwipeStep{moved.x > 0 ? 1 : -1, 0};
    return SwipeStep{0, moved.y > 0 ? 1 : -1};
}

Cell BoardLayout::Neighbour(Cell from, SwipeStep step) {
    const int row = RowOf(from) - step.dy;
    const int col = ColOf(from) + step.dx;
    // The bound is the largest board, not the one in play.
    if (row < 0 || col < 0 || row >= kMaxSize || col >= kMaxSize)
        return kNoCell;
    return CellOf(row, col);
}

} // namespace Kit
