// Continuing a lost level: what the offer gives by limit type and kind of failure, and that play goes on.
#include "kit/core/Continuation.h"
#include "kit/core/Game.h"
#include "kit/core/LoadingManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kit;

namespace {

// Builds a 5x5 level with 20 moves or seconds and a target of 500 items. A level that does not
// load is reported with ADD_FAILURE, since ASSERT macros need a void function; the empty level
// returned then makes the Game constructor throw, which ends the test.
LevelData Level(const char* limitType) {
    const std::string text = std::string(R"({"limitType": ")") + limitType +
                             R"(", "limit": 20, "colorLimit": 5, "star1": 100, "star2": 200, "star3": 300,
      "fields": [{"maxRows": 5, "maxCols": 5, "grid": [". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."],
      "targets": [{"type": "COLLECT", "color": "r", "count": 500}]}]})";
    LevelLoad load = LoadingManager::LoadFromText(text, "test");
    if (!load.ok()) {
        ADD_FAILURE() << load.errors[0].Text();
        return {};
    }
    return *load.level;
}

} // namespace

TEST(Continuation, TheDefaultOfferCostsTwelveGemsForFiveMovesOrThirtySeconds) {
    const Continuation offer;
    EXPECT_EQ(offer.cost, 12);
    EXPECT_EQ(offer.ExtraLimit(LimitType::MOVES), 5);
    EXPECT_EQ(offer.ExtraLimit(LimitType::TIME), 30);
    EXPECT_EQ(offer.bombTimer, 5);
}

TEST(Continuation, ContinuingAfterFailTable) {
    struct Row {
        const char* name;
        const char* limitType;
        GameOutcome failure;
        Continuation offer;
        int limitAfter;
        int bombTimerAfter;
    };
    // An offer lists just the fields it changes; the others keep their defaults. The limit starts
    // at 0, so limitAfter is exactly what was added. Each failure restores its own part: running
    // out leaves the bomb at 0, and a bomb failure leaves the limit at 0.
    const Row rows[] = {
        {"out of moves: five more", "MOVES", GameOutcome::Failed, {}, 5, 0},
        {"out of time: thirty more seconds", "TIME", GameOutcome::Failed, {}, 30, 0},
        {"a tuned offer gives its own moves", "MOVES", GameOutcome::Failed, {.extraMoves = 3}, 3, 0},
        {"a tuned offer gives its own seconds", "TIME", GameOutcome::Failed, {.extraSeconds = 45}, 45, 0},
        {"a bomb went off: it counts again, no extra limit", "MOVES", GameOutcome::BombFailed, {}, 0, 5},
        {"a bomb on a time level: the offer's timer",
         "TIME",
         GameOutcome::BombFailed,
         {.bombTimer = 2},
         0,
         2},
    };
    for (const Row& row : rows) {
        const LevelData level = Level(row.limitType);
        Game g(level, 1);
        // Both the limit and a bomb stand at zero in each row, whichever failure is passed, so the
        // row also shows what the call must leave alone.
        Item& bomb = g.field.board.ItemAt(CellOf(2, 2));
        bomb.currentType = ItemsTypes::TimeBomb;
        bomb.timer = 0;
        g.limit = 0;
        g.outcome = row.failure;
        g.ContinueAfterFail(row.failure, row.offer);
        EXPECT_EQ(g.limit, row.limitAfter) << row.name;
        EXPECT_EQ(g.field.board.ItemAt(CellOf(2, 2)).timer, row.bombTimerAfter) << row.name;
        EXPECT_EQ(g.outcome, GameOutcome::Playing) << row.name;
    }
}

// Two items must stay as they are: a bomb still counting at 3, which shows that running bombs are
// not reset to 5, and an ordinary item whose timer is 0, which shows that the type is checked as
// well.
TEST(Continuation, OnlyBombsAtZeroAreWoundBack) {
    const LevelData level = Level("MOVES");
    Game g(level, 1);
    Item& ticking = g.field.board.ItemAt(CellOf(1, 1));
    ticking.currentType = ItemsTypes::TimeBomb;
    ticking.timer = 3;
    Item& plain = g.field.board.ItemAt(CellOf(3, 3));
    plain.timer = 0;
    g.ContinueAfterFail(GameOutcome::BombFailed, Continuation{});
    EXPECT_EQ(g.field.board.ItemAt(CellOf(1, 1)).timer, 3);
    EXPECT_EQ(g.field.board.ItemAt(CellOf(3, 3)).timer, 0) << "not a bomb";
}

TEST(Continuation, TheExtraBoostsAmountFollowsTheLevelNotTheOffer) {
    // No offer is passed here; the amount depends on the limit type, so 20 becomes 25 on a moves
    // level and 50 on a time level.
    for (const auto& [limitType, amount] : {std::pair{"MOVES", 5}, std::pair{"TIME", 30}}) {
        const LevelData level = Level(limitType);
        Game g(level, 1);
        EXPECT_EQ(g.BoostExtraLimit(), amount) << limitType;
        g.GiveBoostExtraLimit();
        EXPECT_EQ(g.limit, 20 + amount) << limitType;
    }
}
