// The turn as steps: stepping by hand gives exactly what PlayMove gives, and the report tells a view all of
// it.
#include "kit/core/GreedyBot.h"
#include "kit/core/LevelEvaluator.h"
#include "kit/core/LoadingManager.h"
#include "tests/kit/core/KitTestSupport.h"

#include <gtest/gtest.h>

using namespace Kit;
using KitTest::C;
using KitTest::MakeField;

namespace {

// A level with many rules at once: layered, thriving and fixed blocks, ingredients with exits in
// the two bottom corners, and time bombs. Random draws are needed for several of these, so two
// ways of playing it agree only if they draw in the same order.
const char* kLevel =
    R"({"limitType": "MOVES", "limit": 25, "colorLimit": 5, "star1": 100, "star2": 200, "star3": 300,
  "fields": [{"maxRows": 8, "maxCols": 8, "grid": [". . . . . . . .", ". . . . . . . .", ". . B2 . . T . .",
    ". . . . . . . .", ". . . . . . . .", ". X . . . . X .", ". . . . . . . .", "._ . . . . . . ._"],
    "targets": [{"type": "INGREDIENTS", "count": 2}, {"type": "BLOCKS"}],
    "ingredients": {"total": 2, "onBoard": 1, "chance": 20}, "timeBombs": {"chance": 3, "timer": 9}}]})";

// The error text is read only if the list has an entry, and a failed load gives an empty LevelData
// instead of dereferencing a missing level.
LevelData Load(const char* text) {
    LevelLoad load = LoadingManager::LoadFromText(text, "test");
    EXPECT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors[0].Text());
    return load.ok() ? *load.level : LevelData{};
}

} // namespace

// Two games start from the same level and seed. The bot looks at the first one while both are
// still equal, and its move is played whole in one and step by step in the other. After each turn
// board, score, limit and outcome must match.
TEST(TurnSteps, SteppingByHandEqualsPlayMove) {
    const LevelData level = Load(kLevel);
    Game whole(level, 11), stepped(level, 11);
    GreedyBot bot(3);
    StepReport report;
    for (int turn = 0; turn < 12 && whole.outcome == GameOutcome::Playing; ++turn) {
        const auto move = bot.ChooseMove(whole);
        ASSERT_TRUE(move);
        whole.PlayMove(*move);

        // Cleared every turn, so that the front event checked below is this turn's swap.
        report.clear();
        ASSERT_TRUE(stepped.ApplySwap(move->a, move->b, &report));
        int passes = 0;
        // The loop destroys before it searches because ApplySwap has already marked the first
        // items. It goes on while a new combination is found or the game still has work pending.
        do {
            stepped.DestroyMarked(&report);
            stepped.Fall(&report);
            ++passes;
        } while ((stepped.FindAndMark(&report) || stepped.Busy()) && passes < 60);
        EXPECT_FALSE(stepped.Busy());
        // The turn is ended once, after the board has settled, and before the limit and the
        // outcome are compared.
        stepped.EndTurn(&report);

        // These are ASSERTs because after one difference the games run apart, and later turns
        // would only repeat the failure.
        ASSERT_EQ(stepped.field.board, whole.field.board) << "turn " << turn;
        ASSERT_EQ(stepped.Score, whole.Score);
        ASSERT_EQ(stepped.limit, whole.limit);
        ASSERT_EQ(stepped.outcome, whole.outcome);
        ASSERT_EQ(report.events.front().kind, StepEventKind::Swapped);
    }
}

TEST(TurnSteps, ReportReplaysTheDestroyAndFallSteps) {
    // A view that applies only the reported events to its copy of the board ends with the same board.
    Field f = MakeField("g r g g / b g b b / r b r y", 4);
    // The copy has to be taken before the swap, since the Swapped event is replayed on it too.
    Board view = f.board;
    StepReport report;
    ASSERT_TRUE(Rules::ApplySwap(f, C(0, 1), C(1, 1), &report));
    Rules::DestroyMarked(f, &report);
    Rules::Fall(f, &report);
    // The events are applied in the order they were reported. A move writes its target and then
    // empties its source, so in a column the item in front must be reported first; otherwise its
    // later move would wipe out the one that followed it.
    for (const StepEvent& e : report.events) {
        switch (e.kind) {
        case StepEventKind::Swapped:
            std::swap(view.ItemAt(e.from), view.ItemAt(e.to));
            break;
        case StepEventKind::Destroyed:
            view.ItemAt(e.from) = Item{};
            break;
        case StepEventKind::Created:
        case StepEventKind::Converted:
            view.ItemAt(e.from) = e.item;
            break;
        case StepEventKind::Moved:
            view.ItemAt(e.to) = e.item;
            view.ItemAt(e.from) = Item{};
            break;
        // A generated item has no source on the board, so only its target is written.
        case StepEventKind::Generated:
            view.ItemAt(e.to) = e.item;
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(view.ToText(), f.board.ToText());
}

TEST(TurnSteps, MoreSpecialPairs) {
    struct Row {
        const char* name;
        const char* board;
        const char* expected;
    };
    // The pair meets at (1,1); the swapped pair is (1,0) -> (1,1).
    const Row rows[] = {
        {"marmalade carries a stripe to the block", "r g b y / y% p- y g / b y g B1",
         "r g b y / . . y g / . . . . "},
        {"spiral with stripe: diagonals and the row", "r g b y / y@ p- y g / b y g r",
         ". g . y / . . . . / . y . r"},
    };
    for (const Row& row : rows) {
        Field f = MakeField(row.board, 6);
        ASSERT_TRUE(Rules::ApplySwap(f, C(1, 0), C(1, 1), nullptr)) << row.name;
        Rules::DestroyMarked(f, nullptr);
        EXPECT_EQ(f.board.ToText(), Board::Parse(row.expected).ToText()) << row.name;
    }
}

// The colour bomb meets a package of colour b, index 2. Each plain b must be reported as converted
// to a package before the destroy step sets them off.
TEST(TurnSteps, ColourBombWithPackageBlastsEveryItemOfTheColour) {
    Field f = MakeField("r g r g / M b* g r / g r b g / b g r b", 6);
    StepReport report;
    ASSERT_TRUE(Rules::ApplySwap(f, C(1, 0), C(1, 1), &report));
    int packages = 0;
    for (const auto& e : report.events)
        packages += e.kind == StepEventKind::Converted && e.item.currentType == ItemsTypes::PACKAGE &&
                    e.item.color == 2;
    EXPECT_EQ(packages, 3); // every plain b: (2,2), (3,0), (3,3)
    Rules::DestroyMarked(f, nullptr);
    // Packages go off twice, so some b may still be on the board after one step. A present item of
    // colour 2 is allowed only if it is an armed package waiting for its second blast.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (f.board.ItemAt(CellOf(r, c)).present) {
                EXPECT_TRUE(f.board.ItemAt(CellOf(r, c)).armed || f.board.ItemAt(CellOf(r, c)).color != 2)
                    << CellText(CellOf(r, c));
            }
}

// Swapping (0,0) with (0,1) lines up three r, and swapping (3,2) with (3,3) lines up three g. Both
// clear the same number of items, so the collect target has to decide.
TEST(Bots, GreedyTakesTheTargetColour) {
    // Two moves make a line of three: red (the target) in the top row, green in the bottom row.
    const LevelData level =
        Load(R"({"limitType": "MOVES", "limit": 5, "colorLimit": 5, "star1": 10, "star2": 20, "star3": 30,
      "fields": [{"maxRows": 4, "maxCols": 4, "grid": ["r g r r", "b y b y", "y b y b", "g g b g"],
      "targets": [{"type": "COLLECT", "color": "r", "count": 3}]}]})");
    Game g(level, 1);
    // The expected move names squares, so the test first makes sure that the game starts with
    // exactly the grid of the level.
    ASSERT_EQ(g.field.board.ToText(), "r g r r / b y b y / y b y b / g g b g");
    GreedyBot bot(1);
    const auto move = bot.ChooseMove(g);
    ASSERT_TRUE(move);
    EXPECT_EQ(*move, (Move{C(0, 0), C(0, 1)}));
}

// Evaluating twice with the same arguments must give the same figures. The means are compared
// exactly, without a tolerance, because equal games lead to equal sums.
TEST(Bots, EvaluationIsRepeatableAndMonteCarloWins) {
    const LevelData level = Load(kLevel);
    const LevelStats a = LevelEvaluator::Evaluate(level, BotKind::Greedy, 6, 5);
    const LevelStats b = LevelEvaluator::Evaluate(level, BotKind::Greedy, 6, 5);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.meanScore, b.meanScore);
    EXPECT_EQ(a.meanMoves, b.meanMoves);
    // Few candidates, few rollouts and a short depth keep the Monte Carlo games quick enough for a
    // unit test.
    MonteCarloSettings quick;
    quick.candidates = 3;
    quick.rollouts = 2;
    quick.depth = 8;
    const GameResult first = LevelEvaluator::PlayOneGame(level, BotKind::MonteCarlo, 21, quick);
    EXPECT_EQ(first, LevelEvaluator::PlayOneGame(level, BotKind::MonteCarlo, 21, quick));
    // A single seed might lose under these small settings, so one win in three games is enough.
    int won = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed)
        won +=
            LevelEvaluator::PlayOneGame(level, BotKind::MonteCarlo, seed, quick).outcome == GameOutcome::Won;
    EXPECT_GE(won, 1);
}
