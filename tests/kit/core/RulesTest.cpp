// Swaps, destruction with specials, blocks, falling and upkeep, each on a literal board.
#include "kit/core/Rules.h"
#include "kit/core/CombineManager.h"
#include "tests/kit/core/KitTestSupport.h"

#include <gtest/gtest.h>

using namespace Kit;
using KitTest::C;
using KitTest::MakeField;

namespace {
// No line of 3 and no 2x2 anywhere; specials are put in by each case.
constexpr const char* kCalm = "r g b y p / g b y p r / b y p r g / y p r g b / p r g b y";

// Returns the base board as text with one item replaced, so a table row can hold a changed board
// as a plain string. The token is parsed as a board of one square and its item is copied from
// there. Only the item is copied, so a token that describes the square, such as X, would not carry
// over.
std::string WithAt(std::string_view base, int row, int col, std::string_view token) {
    Board b = Board::Parse(base);
    Board one = Board::Parse(token);
    b.ItemAt(CellOf(row, col)) = one.ItemAt(CellOf(0, 0));
    // Calls can be nested because the result is board text again: the inner call puts y- at (2,1)
    // and the outer one then puts p| at (2,2).
    return b.ToText();
}
} // namespace

TEST(SwapRules, ValidityTable) {
    struct Row {
        const char* board;
        Cell a, b;
        bool valid;
    };
    // The first three rows share one board. Exchanging (0,0) and (0,1) turns "r g r r" into "g r r
    // r", with r at columns 1 to 3. The last row completes two lines at once: "g r r / r g g"
    // becomes "r r r / g g g".
    const Row rows[] = {
        {"r g r r / b b g b", C(0, 0), C(0, 1), true},  // g r r r
        {"r g r r / b b g b", C(0, 1), C(1, 1), false}, // nothing lines up
        {"r g r r / b b g b", C(0, 0), C(1, 1), false}, // not neighbours
        {"r g / g r", C(0, 0), C(0, 1), false},
        {"r- g| / b y", C(0, 0), C(0, 1), true},     // two specials
        {"M g / b y", C(0, 0), C(0, 1), true},       // colour bomb with a colour
        {"M I0 / b y", C(0, 0), C(0, 1), false},     // colour bomb with an ingredient
        {"r- g / b y", C(0, 0), C(0, 1), false},     // one special, no line
        {"r X r r", C(0, 0), C(0, 1), false},        // blocks do not move
        {"r . r r", C(0, 0), C(0, 1), false},        // empty squares do not move
        {"b r / r b / r b", C(0, 0), C(0, 1), true}, // makes a 2x2 of b... and a column of r
        {"g r r / r g g", C(0, 0), C(1, 0), true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Rules::IsValidSwap(Board::Parse(row.board), row.a, row.b), row.valid)
            << row.board << " swap " << CellText(row.a) << "-" << CellText(row.b);
}

// The exchange would give "g r / g r", two columns of only two, so it is refused. The report still
// gets one event, from which a view can show the swap going out and back.
TEST(SwapRules, InvalidSwapChangesNothing) {
    Field f = MakeField("r g / g r");
    const Board before = f.board;
    StepReport report;
    EXPECT_FALSE(Rules::ApplySwap(f, C(0, 0), C(0, 1), &report));
    EXPECT_EQ(f.board, before);
    // An ASSERT, because the next line indexes the first event and must not run on an empty list.
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].kind, StepEventKind::SwappedBack);
}

// Given a board and a swap (or the board's own combinations when a is kNoCell), the board after one destroy
// step.
TEST(DestroyRules, DestroyStepTable) {
    // The board is a std::string because some rows take the result of WithAt; a const char* would
    // point into a temporary that is gone once the table is built.
    struct Row {
        const char* name;
        std::string board;
        Cell a, b;
        const char* expected;
    };
    // In the first row the exchange gives "g g g g / b r b b", and the striped item stays at
    // (0,1), where the swipe began. The pair rows meet at (2,2): striped with package clears rows
    // 1 to 3 and columns 1 to 3, leaving four corners, while the 5x5 of two packages covers the
    // whole board. The colour bomb row removes the five p, which lie on one diagonal of the calm
    // board, and the bomb itself.
    const Row rows[] = {
        {"line of 4 makes a stripe across an up/down swipe", "g r g g / b g b b", C(0, 1), C(1, 1),
         ". g- . . / b r b b"},
        {"vertical stripe clears its column", "r r r| / g b g / b g b", kNoCell, kNoCell,
         ". . . / g b . / b g ."},
        {"a stripe sets off the stripe it crosses", "r r r- b| / g b g y / b g b g", kNoCell, kNoCell,
         ". . . . / g b g . / b g b ."},
        {"package blasts 3x3 and waits armed", "r r r* / g b g / b g b / g b g", kNoCell, kNoCell,
         ". . r* / g . . / b g b / g b g"},
        {"matched items hit neighbouring blocks once", "r r r / B2 g T", kNoCell, kNoCell, ". . . / B1 g ."},
        {"undestroyable blocks take no hit", "r r r / X X X", kNoCell, kNoCell, ". . . / X X X"},
        {"marmalade flies to the block", "r r r% / g b g / g B1 b", kNoCell, kNoCell,
         ". . . / g b g / g . b"},
        {"spiral clears its diagonals", "b g r / g r@ g / y r y / g r g", kNoCell, kNoCell,
         ". g . / g . g / . . . / g . g"},
        {"striped + striped: row and column", WithAt(WithAt(kCalm, 2, 1, "y-"), 2, 2, "p|"), C(2, 1), C(2, 2),
         "r g . y p / g b . p r / . . . . . / y p . g b / p r . b y"},
        {"striped + package: three rows and three columns", WithAt(WithAt(kCalm, 2, 1, "y*"), 2, 2, "p-"),
         C(2, 1), C(2, 2), "r . . . p / . . . . . / . . . . . / . . . . . / p . . . y"},
        {"package + package: 5x5", WithAt(WithAt(kCalm, 2, 1, "y*"), 2, 2, "p*"), C(2, 1), C(2, 2),
         ". . . . . / . . . . . / . . . . . / . . . . . / . . . . ."},
        {"colour bomb + colour: every item of it", WithAt(kCalm, 2, 1, "M"), C(2, 1), C(2, 2),
         "r g b y . / g b y . r / b . . r g / y . r g b / . r g b y"},
        {"colour bomb + colour bomb: the whole board", WithAt(WithAt(kCalm, 2, 1, "M"), 2, 2, "M"), C(2, 1),
         C(2, 2), ". . . . . / . . . . . / . . . . . / . . . . . / . . . . ."},
        {"specials do not take ingredients", "I0 r r r- / g b g b", kNoCell, kNoCell, "I0 . . . / g b g b"},
    };
    for (const Row& row : rows) {
        Field f = MakeField(row.board, 6);
        // Both branches only mark squares. ApplySwap marks what the exchange sets off, FindAndMark
        // what already lines up, and an ASSERT stops the test if nothing was marked.
        if (row.a == kNoCell)
            ASSERT_TRUE(Rules::FindAndMark(f, nullptr)) << row.name;
        else
            ASSERT_TRUE(Rules::ApplySwap(f, row.a, row.b, nullptr)) << row.name;
        // Fall is not called, so cleared squares stay as dots and the expected boards show the
        // blast alone.
        Rules::DestroyMarked(f, nullptr);
        // The expected text goes through Parse and ToText too, so that both sides have the same
        // spacing.
        EXPECT_EQ(f.board.ToText(), Board::Parse(row.expected).ToText()) << row.name;
    }
}

// The calm board has five p, and the one at (2,2) is the striped item that takes part in the swap.
// The remaining four must each be reported as converted to a striped item of colour 4, the index
// of p in the order r g b y p.
TEST(DestroyRules, ColourBombWithStripedTurnsTheColourIntoStripes) {
    Field f = MakeField(WithAt(WithAt(kCalm, 2, 1, "M"), 2, 2, "p-"), 6);
    StepReport report;
    ASSERT_TRUE(Rules::ApplySwap(f, C(2, 1), C(2, 2), &report));
    int converted = 0;
    for (const auto& e : report.events)
        if (e.kind == StepEventKind::Converted) {
            ++converted;
            EXPECT_TRUE(IsStriped(e.item.currentType));
            EXPECT_EQ(e.item.color, 4);
        }
    EXPECT_EQ(converted, 4); // the other four p
    Rules::DestroyMarked(f, nullptr);
    // The loop visits emptied squares as well, so an item cleared from the board must not keep
    // colour 4 either.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_NE(f.board.ItemAt(CellOf(r, c)).color, 4) << CellText(CellOf(r, c));
}

// A package goes off twice. The first step leaves it on the board and armed at (0,2), and the
// second blasts from wherever it is by then. From (1,2) the 3x3 covers rows 0 to 2 of columns 1
// and 2, so only the left column and the bottom row remain, and the package is gone.
TEST(DestroyRules, ArmedPackageBlastsAgainAfterItMoves) {
    Field f = MakeField("r r r* / g b g / b g b / g b g", 6);
    ASSERT_TRUE(Rules::FindAndMark(f, nullptr));
    Rules::DestroyMarked(f, nullptr);
    ASSERT_TRUE(f.board.ItemAt(C(0, 2)).armed);
    // The package has fallen one square.
    std::swap(f.board.ItemAt(C(0, 2)), f.board.ItemAt(C(1, 2)));
    // No line of three is left on the board at this point; the armed package alone has to make
    // FindAndMark return true.
    EXPECT_TRUE(Rules::FindAndMark(f, nullptr));
    Rules::DestroyMarked(f, nullptr);
    EXPECT_EQ(f.board.ToText(), Board::Parse(". . . / g . . / b . . / g b g").ToText());
}

// Three r are matched, B2 below the first loses one layer, and T below the last is destroyed. That
// gives three item scores, one block hit and one destroyed block. The g between the blocks is not
// matched and scores nothing.
TEST(DestroyRules, ScoresItemsSpecialsAndBlocks) {
    Field f = MakeField("r r r / B2 g T", 6);
    // The pass is set by hand because the rules are called directly here, and the expected sum is
    // the plain one for the first pass.
    f.tally.pass = 1;
    Rules::FindAndMark(f, nullptr);
    Rules::DestroyMarked(f, nullptr);
    EXPECT_EQ(f.tally.score, 3 * Scores::item + Scores::blockHit + Scores::blockDestroyed);
    EXPECT_EQ(f.tally.destroyedByColor[0], 3);
    EXPECT_TRUE(f.tally.thrivingBlockDestroyed);
}

// One call to Fall has to settle the whole board, including refilling it. With 1 as the second
// argument of MakeField the generated items here are all r, which makes the results exact.
TEST(FallRules, FallTable) {
    struct Row {
        const char* name;
        const char* board;
        const char* expected;
    };
    // In the first row g drops from row 1 to row 2, b stays, and the two squares above are filled
    // with new r. In the second, the square under X cannot be fed from above, so an item slides in
    // from the side. Squares marked ^ or > move items up or right, so new items enter at the
    // opposite end.
    const Row rows[] = {
        {"items fall and the top is generated", ". / g / . / b", "r / r / g / b"},
        {"diagonal slide-in under a block", "g X b / . . .", "r X r / g r b"},
        {"items fall past holes", "g / # / .", "r / # / g"},
        {"squares pointing up", "^. / ^g", "^g / ^r"},
        {"squares pointing right", ">g >. .", ">r >r g"},
        {"ingredients leave at exits", ". / I0_", "r / r_"},
    };
    for (const Row& row : rows) {
        Field f = MakeField(row.board, 1);
        Rules::Fall(f, nullptr);
        EXPECT_EQ(f.board.ToText(), Board::Parse(row.expected).ToText()) << row.name;
    }
}

// The ingredient stands on an exit, so it leaves first and both squares of the column are then
// empty. This gives one IngredientOut and two Generated events, and the tally must agree with the
// report.
TEST(FallRules, ReportsEveryMoveAndIngredientOut) {
    Field f = MakeField(". / I0_", 1);
    StepReport report;
    Rules::Fall(f, &report);
    int outs = 0, generated = 0;
    for (const auto& e : report.events) {
        // A comparison adds 1 when true and 0 when false, so these two lines count events by kind.
        outs += e.kind == StepEventKind::IngredientOut;
        generated += e.kind == StepEventKind::Generated;
    }
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(generated, 2);
    EXPECT_EQ(f.tally.ingredientsOut, 1);
}

// The first call turns one more square into a thriving block, from 1 to 2. With the flag of a
// destroyed thriving block set, the second call must return false and leave the count at 2.
TEST(Upkeep, ThrivingSpreadsOnlyWhenNoneWasDestroyed) {
    Field f = MakeField("T g b / g b g", 6);
    EXPECT_TRUE(Rules::SpreadThriving(f, nullptr));
    EXPECT_EQ(f.board.CountSolid(SquareTypes::THRIVING), 2);
    f.tally.thrivingBlockDestroyed = true;
    EXPECT_FALSE(Rules::SpreadThriving(f, nullptr));
    EXPECT_EQ(f.board.CountSolid(SquareTypes::THRIVING), 2);
}

// The timer starts at 2. The first call takes it to 1 and returns false; the second reaches 0, and
// that is what true reports.
TEST(Upkeep, TimeBombsCountDownToZero) {
    Board b = Board::Parse("r!2 g");
    EXPECT_FALSE(Rules::CountDownBombs(b, nullptr));
    EXPECT_EQ(b.ItemAt(C(0, 0)).timer, 1);
    EXPECT_TRUE(Rules::CountDownBombs(b, nullptr));
}

// The second board shifts the same four colours by one in each row, so no exchange of neighbours
// lines up three. The result is then an empty optional, not a default move.
TEST(Upkeep, HintFinderFindsAMoveOrNone) {
    EXPECT_EQ(Rules::FindPossibleMove(Board::Parse("r g r r / b b g b")), (Move{C(0, 0), C(0, 1)}));
    EXPECT_FALSE(Rules::FindPossibleMove(Board::Parse("r g b y / g b y r / b y r g / y r g b")).has_value());
}

// The start board has no possible move, which the first ASSERT confirms, so the reshuffle is
// really needed. Afterwards the striped item must still be at (0,0), nothing may line up yet, and
// at least one swap must be possible.
TEST(Upkeep, ReshuffleKeepsSpecialsAndLeavesAMoveButNoCombination) {
    Field f = MakeField("r- g b y / g b y r / b y r g / y r g b", 4);
    ASSERT_FALSE(Rules::FindPossibleMove(f.board).has_value());
    ASSERT_TRUE(Rules::Reshuffle(f, nullptr));
    EXPECT_EQ(f.board.ItemAt(C(0, 0)).currentType, ItemsTypes::HORIZONTAL_STRIPED);
    EXPECT_FALSE(CombineManager::HasAnyCombine(f.board));
    EXPECT_TRUE(Rules::FindPossibleMove(f.board).has_value());
}

// An empty 6x6 board is filled with few colours, where chance alone would often line up three.
// Twenty seeds try different random sequences.
TEST(Upkeep, FillEmptyMakesNoCombination) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Field f =
            MakeField(". . . . . . / . . . . . . / . . . . . . / . . . . . . / . . . . . . / . . . . . .", 3);
        // Seeding comes after MakeField and before the fill. Without it the loop variable would
        // have no effect on the boards.
        f.rng.Seed(seed);
        Rules::FillEmpty(f, nullptr);
        EXPECT_FALSE(CombineManager::HasAnyCombine(f.board)) << f.board.ToText();
        EXPECT_FALSE(f.board.HasEmptySquares());
    }
}

// The area around the corner is cut off at the board's edge, so only (0,0), (0,1), (1,0) and (1,1)
// are cleared. The boost marks the squares; they go when DestroyMarked runs.
TEST(Boosts, BombAndExplodeArea) {
    Field f = MakeField(kCalm, 6);
    ASSERT_TRUE(Rules::ApplyBoostAt(f, BoostType::ExplodeArea, C(0, 0), nullptr));
    Rules::DestroyMarked(f, nullptr);
    EXPECT_EQ(f.board.ToText(),
              Board::Parse(". . b y p / . . y p r / b y p r g / y p r g b / p r g b y").ToText());
    // The Bomb boost is refused on a colour bomb and accepted on a plain item, so a caller has to
    // look at the result before it counts the boost as used.
    Field g = MakeField("M r", 6);
    EXPECT_FALSE(Rules::ApplyBoostAt(g, BoostType::Bomb, C(0, 0), nullptr));
    EXPECT_TRUE(Rules::ApplyBoostAt(g, BoostType::Bomb, C(0, 1), nullptr));
}
