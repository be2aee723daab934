// The board notation, layout queries and fall order.
#include "kit/core/Board.h"

#include <gtest/gtest.h>

using namespace Kit;

TEST(BoardText, RoundTripsEveryToken) {
    const char* text = "r g- b| y* p% o@ / M I0 I1 r!5 B1 B2 / B3 T X # . r_ / >r <g ^b . . .";
    Board b = Board::Parse(text);
    EXPECT_EQ(b.ToText(), text);
    EXPECT_EQ(b.ItemAt(CellOf(0, 1)).currentType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_EQ(b.ItemAt(CellOf(1, 3)).timer, 5);
    EXPECT_EQ(b.SquareAt(CellOf(1, 5)).hits, 2);
    EXPECT_TRUE(b.SquareAt(CellOf(2, 5)).exit);
    EXPECT_EQ(b.SquareAt(CellOf(3, 0)).direction, Direction::Right);
}

TEST(BoardText, RefusesBadTextWithReason) {
    struct Row {
        const char* text;
        const char* reasonPart;
    };
    const Row rows[] = {
        {"r g / r", "row 1 has 1 squares"},
        {"r q", "unknown square or item"},
        {"B4", "1 to 3 hits"},
        {"r!", "time bomb"},
        {"r r r r r r r r r r r r r", "more than 12x12"},
        {"#_", "hole takes no marks"},
        {"", "empty"},
    };
    for (const Row& row : rows) {
        Board b;
        std::string error;
        EXPECT_FALSE(Board::Parse(row.text, b, &error)) << row.text;
        EXPECT_NE(error.find(row.reasonPart), std::string::npos) << row.text << " -> " << error;
    }
}

TEST(BoardLayout, GeneratorsAreSquaresNothingFeeds) {
    // Column 1 is covered by an undestroyable block; column 2 starts below a hole; row 1 col 3 points up.
    Board b = Board::Parse(". X # . / . . . ^. / . . . .");
    EXPECT_TRUE(b.IsGenerator(CellOf(0, 0)));
    EXPECT_FALSE(b.IsGenerator(CellOf(1, 1)));
    EXPECT_TRUE(b.IsGenerator(CellOf(1, 2)));
    EXPECT_FALSE(b.IsGenerator(CellOf(0, 3))); // fed by the upward square below it
    EXPECT_TRUE(b.IsGenerator(CellOf(2, 3)));  // nothing falls into the bottom of an upward pair
    EXPECT_EQ(b.Downstream(CellOf(0, 0)), CellOf(1, 0));
    EXPECT_EQ(b.Downstream(CellOf(2, 0)), kNoCell);
    EXPECT_EQ(b.SquareAt(CellOf(2, 0)).orderInSequence, 2);
}

TEST(BoardLayout, FallSkipsHoles) {
    Board b = Board::Parse(". / # / .");
    EXPECT_EQ(b.Downstream(CellOf(0, 0)), CellOf(2, 0));
}
