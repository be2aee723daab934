// Row and column queries on a board with holes.
#include "tests/support/LevelPlayFixture.h"

using namespace TestSupport;

TEST_F(LevelPlay, RowsWithHolesLeaveOutNoneSquaresAndEmptySquares) {
    WriteLevel(1,
               R"({"limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 10, "star2": 20, "star3": 30,
        "fields": [{"maxRows": 4, "maxCols": 4, "grid": [". . . .", ". # # .", ". . . .", ". . . ."],
                    "targets": [{"type": "SCORE", "count": 900000}]}]})");
    Open();
    StartLevel(1);
    EXPECT_EQ(lm().GetRowSquare(1).size(), 2u);
    EXPECT_EQ(lm().GetRow(1).size(), 2u);
    EXPECT_EQ(lm().GetColumnSquare(1).size(), 3u);
    EXPECT_EQ(lm().GetColumn(0).size(), 4u);
    // An empty square stays in the square lists and drops out of the item lists.
    Kit::View::Square* sq = lm().GetSquare(0, 0);
    sq->item = nullptr;
    EXPECT_EQ(lm().GetRowSquare(0).size(), 4u);
    EXPECT_EQ(lm().GetRow(0).size(), 3u);
    EXPECT_EQ(lm().GetSquare(9, 9, true), nullptr);
}
