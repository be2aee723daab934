// A level played as turns: determinism, the win/loss check, sub-levels, boosts and the pre-win bonus.
#include "kit/core/GreedyBot.h"
#include "kit/core/LevelEvaluator.h"
#include "kit/core/LoadingManager.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

using namespace Kit;

namespace {

LevelData Load(const std::string& text) {
    LevelLoad load = LoadingManager::LoadFromText(text, "test");
    if (!load.ok()) {
        ADD_FAILURE() << load.errors[0].Text();
        return {};
    }
    return *load.level;
}

// The tests below lean on these numbers: 20 moves, star1 at 100, a first board that wants 10 red
// items, and a second, last board whose target is to clear its row of six blocks. Cell (5,5)
// exists on both boards, the corner (6,6) on the first alone.
const char* kTwoBoards =
    R"({"limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 100, "star2": 5000, "star3": 9000,
  "fields": [
    {"maxRows": 7, "maxCols": 7, "grid": [". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
       ". . . . . . .", ". . . . . . .", ". . . . . . ."], "targets": [{"type": "COLLECT", "color": "r", "count": 10}]},
    {"maxRows": 6, "maxCols": 6, "grid": [". . . . . .", ". . . . . .", ". . . . . .", "B1 B1 B1 B1 B1 B1",
       ". . . . . .", ". . . . . ."], "targets": [{"type": "BLOCKS"}], "timeBombs": {"chance": 3, "timer": 6}}]})";

// Meets the target without playing a move, so score and limit stay as they are. It serves both
// boards: 100 red items exceed the 10 the first board collects, and emptying every solid square
// satisfies the BLOCKS target of the second.
void ReachCurrentTarget(Game& g) {
    g.field.tally.destroyedByColor[0] = 100;
    for (int r = 0; r < g.field.board.Rows(); ++r)
        for (int c = 0; c < g.field.board.Cols(); ++c)
            if (g.field.board.SquareAt(CellOf(r, c)).IsSolid())
                g.field.board.SquareAt(CellOf(r, c)).type = SquareTypes::EMPTY;
}

} // namespace

TEST(Game, SameSeedAndMovesGiveTheSameBoards) {
    const LevelData level = Load(kTwoBoards);
    Game a(level, 42), b(level, 42), other(level, 43);
    EXPECT_EQ(a.field.board, b.field.board);
    EXPECT_NE(a.field.board, other.field.board);
    // Each game gets its own bot with the same seed, because a bot shared by both could carry
    // state from one game into the other. Boards are compared after each move, so a failure names
    // the move where the games part.
    GreedyBot botA(5), botB(5);
    for (int i = 0; i < 15 && a.outcome == GameOutcome::Playing; ++i) {
        const auto ma = botA.ChooseMove(a);
        const auto mb = botB.ChooseMove(b);
        ASSERT_TRUE(ma && mb);
        ASSERT_EQ(*ma, *mb);
        StepReport ra, rb;
        a.PlayMove(*ma, &ra);
        b.PlayMove(*mb, &rb);
        ASSERT_EQ(a.field.board, b.field.board) << "move " << i;
        ASSERT_EQ(a.Score, b.Score);
        ASSERT_EQ(ra.events.size(), rb.events.size());
    }
    const GameResult r1 = LevelEvaluator::PlayOneGame(level, BotKind::Greedy, 7);
    const GameResult r2 = LevelEvaluator::PlayOneGame(level, BotKind::Greedy, 7);
    EXPECT_EQ(r1, r2);
}

TEST(Game, ALevelWithoutBoardsIsRefused) {
    const LevelData empty;
    EXPECT_THROW(Game(empty, 1), std::invalid_argument);
}

TEST(Game, NewBoardsAreStillAndPlayable) {
    const LevelData level = Load(kTwoBoards);
    // Ten seeds are tried because one lucky fill proves little. Whatever the constructor does to
    // settle the board must leave a possible move and must not earn points.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Game g(level, seed);
        EXPECT_FALSE(g.Busy());
        EXPECT_TRUE(Rules::FindPossibleMove(g.field.board).has_value());
        EXPECT_EQ(g.Score, 0);
    }
}

TEST(Game, WinLossCheckTable) {
    struct Row {
        const char* name;
        int limit;
        bool targetReached;
        int score;
        bool secondBoard;
        bool bombAtZero;
        GameOutcome outcome;
        int sublevel;
    };
    // At limit 0 a win needs both the reached target and star1, so 100 points win and 99 lose.
    // With moves left, a score of 50 on the last board keeps the game going. In the bomb row a
    // single check both moves on to board 1 and reports the loss: reaching the target does not
    // cancel a bomb at zero.
    const Row rows[] = {
        {"out of moves, target and star1: win", 0, true, 100, true, false, GameOutcome::Won, 1},
        {"out of moves, target but below star1: loss", 0, true, 99, true, false, GameOutcome::Failed, 1},
        {"out of moves, target open: loss", 0, false, 500, true, false, GameOutcome::Failed, 1},
        {"moves left, target but below star1: play on", 3, true, 50, true, false, GameOutcome::Playing, 1},
        {"moves left, first board's target: next board", 3, true, 500, false, false, GameOutcome::Playing, 1},
        {"moves left, target open: play on", 3, false, 500, false, false, GameOutcome::Playing, 0},
        {"bomb at zero even when the board's target is reached", 3, true, 500, false, true,
         GameOutcome::BombFailed, 1},
    };
    const LevelData level = Load(kTwoBoards);
    for (const Row& row : rows) {
        Game g(level, 1);
        // The second board is entered through the game's own check, while limit and score still
        // have their starting values. The row's values are set afterwards, since a limit of 0 here
        // could end the game before the board changes.
        if (row.secondBoard) {
            ReachCurrentTarget(g);
            g.CheckWinLose();
            ASSERT_EQ(g.currentSublevelIndex, 1) << row.name;
        }
        if (row.targetReached)
            ReachCurrentTarget(g);
        if (row.bombAtZero) {
            Item& it = g.field.board.ItemAt(CellOf(5, 5));
            it.currentType = ItemsTypes::TimeBomb;
            it.timer = 0;
        }
        g.limit = row.limit;
        g.Score = row.score;
        g.CheckWinLose();
        EXPECT_EQ(g.outcome, row.outcome) << row.name;
        EXPECT_EQ(g.currentSublevelIndex, row.sublevel) << row.name;
    }
}

// On a moves level ExtraTime adds moves: 20 becomes 25. The free move then pays for one turn, so
// the limit stays at 25 after the first move and falls to 24 after the second.
TEST(Game, ExtraBoostsFollowTheLimitType) {
    const LevelData moves = Load(kTwoBoards);
    Game g(moves, 1);
    ASSERT_TRUE(g.ApplyBoost(BoostType::ExtraTime, kNoCell, nullptr));
    EXPECT_EQ(g.limit, 25);
    ASSERT_TRUE(g.ApplyBoost(BoostType::FreeMove, kNoCell, nullptr));
    GreedyBot bot(1);
    ASSERT_TRUE(g.PlayMove(*bot.ChooseMove(g)));
    EXPECT_EQ(g.limit, 25);
    ASSERT_TRUE(g.PlayMove(*bot.ChooseMove(g)));
    EXPECT_EQ(g.limit, 24);
}

TEST(Game, PreWinBonusTurnsAtMostFiveMovesIntoStripes) {
    const LevelData level = Load(kTwoBoards);
    for (const auto& [left, trails] : {std::pair{2, 2}, std::pair{9, 5}, std::pair{0, 0}}) {
        Game g(level, 3);
        g.limit = left;
        StepReport report;
        g.PreWinBonus(&report);
        // The trails' conversions come first in the report, so counting stops at the first event
        // of another kind, and a conversion after that is not taken for a trail.
        int converted = 0;
        for (const auto& e : report.events) {
            if (e.kind != StepEventKind::Converted)
                break;
            ++converted;
        }
        EXPECT_EQ(converted, trails) << left;
        EXPECT_EQ(g.limit, 0);
        std::array<Cell, kMaxSquares> extra;
        EXPECT_EQ(Rules::GetAllExtaItems(g.field.board, extra), 0);
    }
}

TEST(Game, PreWinStepsChooseOneItemPerMoveLeftAndEachArrivalCashesOneIn) {
    const LevelData moves = Load(kTwoBoards);
    struct Row {
        LimitType type;
        int left;
        int trails;
    };
    // On a time level the seconds left do not matter: 40 and 1 both give five trails, and an
    // arrival leaves the limit alone. On a moves level each arrival takes one, so 9 moves fall to
    // 4 after five trails, and EndPreWinTrails drops the rest to 0. A limit of -1 chooses nothing.
    for (const Row row :
         {Row{LimitType::MOVES, 2, 2}, Row{LimitType::MOVES, 9, 5}, Row{LimitType::MOVES, 0, 0},
          Row{LimitType::MOVES, -1, 0}, Row{LimitType::TIME, 40, 5}, Row{LimitType::TIME, 1, 5}}) {
        SCOPED_TRACE(std::string(LimitTypeName(row.type)) + " " + std::to_string(row.left));
        LevelData level = moves;
        level.limitType = row.type;
        Game g(level, 3);
        g.limit = row.left;
        std::array<Cell, Game::kPreWinTrails> chosen{};
        const int n = g.ChoosePreWinItems(chosen);
        ASSERT_EQ(n, row.trails);
        for (int i = 0; i < n; ++i) {
            const Cell cell = chosen[static_cast<std::size_t>(i)];
            EXPECT_EQ(g.field.board.ItemAt(cell).currentType, ItemsTypes::NONE) << "chosen, not changed yet";
            const int before = g.limit;
            StepReport report;
            g.PreWinTrailArrived(cell, &report);
            EXPECT_EQ(g.limit, row.type == LimitType::MOVES ? before - 1 : before);
            EXPECT_TRUE(IsStriped(g.field.board.ItemAt(cell).currentType));
            ASSERT_EQ(report.events.size(), 1u);
            EXPECT_EQ(report.events[0].kind, StepEventKind::Converted);
        }
        g.EndPreWinTrails();
        EXPECT_EQ(g.limit, 0);
        EXPECT_EQ(g.HasBonusItems(), n > 0);
    }
}

// The item may vanish between the choice and the arrival. The move is still paid, 3 to 2, and no
// item is created in the empty cell. A null report is accepted.
TEST(Game, ATrailReachingAnItemThatIsGoneStillCashesInItsMove) {
    const LevelData level = Load(kTwoBoards);
    Game g(level, 3);
    g.limit = 3;
    std::array<Cell, Game::kPreWinTrails> chosen{};
    ASSERT_EQ(g.ChoosePreWinItems(chosen), 3);
    g.field.board.ItemAt(chosen[0]).present = false;
    g.PreWinTrailArrived(chosen[0], nullptr);
    EXPECT_EQ(g.limit, 2);
    EXPECT_FALSE(g.field.board.ItemAt(chosen[0]).present);
}

TEST(Game, BonusItemsGoOffOneAtATime) {
    const LevelData level = Load(kTwoBoards);
    Game g(level, 3);
    g.field.board.ItemAt(CellOf(0, 0)).currentType = ItemsTypes::VERTICAL_STRIPED;
    g.field.board.ItemAt(CellOf(6, 6)).currentType = ItemsTypes::PACKAGE;
    ASSERT_TRUE(g.FireBonusItem());
    EXPECT_TRUE(g.field.board.ItemAt(CellOf(0, 0)).destroyNext);
    EXPECT_FALSE(g.field.board.ItemAt(CellOf(6, 6)).destroyNext) << "one per step";
    ASSERT_TRUE(g.FireBonusItem());
    EXPECT_TRUE(g.field.board.ItemAt(CellOf(6, 6)).destroyNext);
    // Each round fires one item and then runs the cascade, which may create further specials. The
    // bound of 40 makes an endless chain show up as a failed check below instead of a test that
    // hangs.
    for (int round = 0; round < 40 && g.FireBonusItem(); ++round)
        g.Cascade(nullptr);
    EXPECT_FALSE(g.HasBonusItems());
    EXPECT_FALSE(g.FireBonusItem());
}

TEST(Game, StarsRiseToEveryThresholdReached) {
    const LevelData level = Load(kTwoBoards);
    Game g(level, 1);
    // 10,000 lies above the thresholds of 100, 5000 and 9000, so one check must go from no stars
    // to three. A later drop to 0 must not take them back.
    g.Score = 10'000;
    g.CheckStars();
    EXPECT_EQ(g.stars, 3);
    g.Score = 0;
    g.CheckStars();
    EXPECT_EQ(g.stars, 3);
}

TEST(Game, TimeRunsOutOnTimeLevels) {
    const LevelData level =
        Load(R"({"limitType": "TIME", "limit": 30, "colorLimit": 5, "star1": 100, "star2": 200, "star3": 300,
      "fields": [{"maxRows": 5, "maxCols": 5, "grid": [". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."],
      "targets": [{"type": "COLLECT", "color": "r", "count": 500}]}]})");
    Game g(level, 1);
    GreedyBot bot(1);
    ASSERT_TRUE(g.PlayMove(*bot.ChooseMove(g)));
    EXPECT_EQ(g.limit, 30); // moves cost no time by themselves
    // 29 seconds leave 1 and the game goes on; the thirtieth brings the limit to 0 with the target
    // still open.
    g.TickSeconds(29);
    EXPECT_EQ(g.outcome, GameOutcome::Playing);
    g.TickSeconds(1);
    EXPECT_EQ(g.outcome, GameOutcome::Failed);
}

TEST(Game, IngredientsReachTheExitsInAGame) {
    const LevelData level =
        Load(R"({"limitType": "MOVES", "limit": 60, "colorLimit": 4, "star1": 100, "star2": 200, "star3": 300,
      "fields": [{"maxRows": 5, "maxCols": 5, "grid": ["I0 . . . .", ". . . . .", ". . . . .", ". . . . .", "._ ._ ._ ._ ._"],
      "targets": [{"type": "INGREDIENTS", "count": 1}]}]})");
    // Every column ends in an exit. A bot may lose a game, so four wins out of five are enough;
    // the seeds are fixed, so the same games are played on each run.
    int won = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed)
        won += LevelEvaluator::PlayOneGame(level, BotKind::Greedy, seed).outcome == GameOutcome::Won;
    EXPECT_GE(won, 4);
}
