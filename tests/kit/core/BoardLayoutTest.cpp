// Board layout: where squares lie, which square a world point falls on, and which swap a drag asks for.
#include "kit/core/BoardLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>

using namespace Kit;

// Checks the conversions between squares, world points and drags on a default layout, with no
// scene involved. It begins with a round trip from each square's centre on three boards, and later
// tests try points around the edges, then drags, then the step to a neighbour. Input with no
// answer, such as a point off the board or a coordinate that is not a number, must give kNoCell or
// an empty optional.
TEST(BoardLayout, EverySquareCentreMapsBackToItsSquareOnEveryBoard) {
    const BoardLayout layout;
    for (int index = 0; index < 3; ++index)
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 8; ++col) {
                EXPECT_EQ(layout.CellAt(index, 9, 8, layout.CellWorld(index, CellOf(row, col))),
                          CellOf(row, col))
                    << "board " << index << " row " << row << " col " << col;
            }
}

TEST(BoardLayout, PointsMapToTheSquareWhoseAreaHoldsThem) {
    // Boards are 15 apart from x = -0.9; squares 1.2 wide, row 0 on top at y = 0.
    struct Row {
        // Squares reach 0.6 to each side of their centre, so 0.59 stays in column 0 and 0.61 falls
        // in column 1. The second board starts at -0.9 + 15 = 14.1, which puts its last square at
        // x 14.1 + 7.2.
        const char* what;
        int index;
        WorldPoint world;
        Cell expected;
    } rows[] = {
        {"first square's centre", 0, {-0.9f, 0}, CellOf(0, 0)},
        {"just inside its right edge", 0, {-0.9f + 0.59f, 0}, CellOf(0, 0)},
        {"just past it, the next column", 0, {-0.9f + 0.61f, 0}, CellOf(0, 1)},
        {"below the first square", 0, {-0.9f, -1.2f * 3}, CellOf(3, 0)},
        {"left of the board", 0, {-0.9f - 0.61f, 0}, kNoCell},
        {"above the board", 0, {-0.9f, 0.61f}, kNoCell},
        {"right of a 7-column board", 0, {-0.9f + 1.2f * 7, 0}, kNoCell},
        {"below a 7-row board", 0, {-0.9f, -1.2f * 7}, kNoCell},
        {"second board's last square", 1, {14.1f + 1.2f * 6, -1.2f * 6}, CellOf(6, 6)},
        {"first board's point read on the second", 1, {-0.9f, 0}, kNoCell},
        {"not a number", 0, {std::nanf(""), 0}, kNoCell},
        {"infinitely far", 0, {0, -INFINITY}, kNoCell},
    };
    const BoardLayout layout;
    for (const Row& r : rows)
        EXPECT_EQ(layout.CellAt(r.index, 7, 7, r.world), r.expected) << r.what;
}

TEST(BoardLayout, ADragAsksForTheSwapAlongItsLongerAxisOnceItPassesTwoFifthsOfASquare) {
    struct Row {
        // Two fifths of 1.2 is 0.48. The drag of 0.47 on both axes is about 0.66 long yet still
        // too short, so the limit applies to the longer axis and not to the distance. However far
        // the drag goes, the step is a single square.
        const char* what;
        WorldPoint moved;
        std::optional<SwipeStep> expected;
    } rows[] = {
        {"a tap", {0, 0}, std::nullopt},
        {"short of the threshold", {0.47f, -0.47f}, std::nullopt},
        {"just past the threshold", {0.49f, 0}, SwipeStep{1, 0}},
        {"left", {-2.0f, 0.3f}, SwipeStep{-1, 0}},
        {"up", {0.1f, 0.9f}, SwipeStep{0, 1}},
        {"down, past the board", {0.5f, -7.0f}, SwipeStep{0, -1}},
        {"a diagonal tie goes along x", {-0.6f, 0.6f}, SwipeStep{-1, 0}},
        {"not a number", {std::nanf(""), 0}, std::nullopt},
    };
    const BoardLayout layout;
    for (const Row& r : rows)
        EXPECT_EQ(layout.SwipeOf(r.moved), r.expected) << r.what;
}

// World y points up while rows count down, so a step of {0, 1} from row 3 lands in row 2.
// Neighbour is given no board size: it can refuse a negative row or column, but a caller must
// check the far edges itself.
TEST(BoardLayout, ASwipeGoesToTheNeighbourInWorldAxes) {
    EXPECT_EQ(BoardLayout::Neighbour(CellOf(3, 3), {1, 0}), CellOf(3, 4));
    EXPECT_EQ(BoardLayout::Neighbour(CellOf(3, 3), {0, 1}), CellOf(2, 3));
    EXPECT_EQ(BoardLayout::Neighbour(CellOf(3, 3), {0, -1}), CellOf(4, 3));
    EXPECT_EQ(BoardLayout::Neighbour(CellOf(0, 0), {0, 1}), kNoCell);
    EXPECT_EQ(BoardLayout::Neighbour(CellOf(0, 0), {-1, 0}), kNoCell);
}
