// What the labels show of a play: taken from the game, with stars and combos that never go back.
#include "kit/core/ShownProgress.h"

#include "kit/core/Game.h"
#include "kit/core/LoadingManager.h"

#include <gtest/gtest.h>

using namespace Kit;

namespace {

// Builds a small level from inline JSON. ASSERT macros cannot be used in a function that returns a
// value, so a failed load is recorded with ADD_FAILURE and an empty LevelData is returned; the
// level is never dereferenced when it is missing.
LevelData Level() {
    LevelLoad load = LoadingManager::LoadFromText(
        R"({"limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 100, "star2": 200, "star3": 300,
      "fields": [{"maxRows": 5, "maxCols": 5, "grid": [". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."],
      "targets": [{"type": "COLLECT", "color": "r", "count": 500}]}]})",
        "test");
    if (!load.ok()) {
        ADD_FAILURE() << load.errors[0].Text();
        return {};
    }
    return *load.level;
}

} // namespace

TEST(ShownProgress, TakeTable) {
    // Each row gives what is shown before, the values set in the game, and what must be shown
    // after Take. Fields not named in an initializer keep their defaults.
    struct Row {
        const char* name;
        ShownProgress before;
        int gameScore, gameStars, gameMoves, gameCombo;
        bool gameThriving;
        ShownProgress after;
    };
    // Score and move number are copied even when they fall, as from 500 to 0. Stars and combo take
    // the larger value: 3 shown against 1 in the game stays 3, and combo 1 against 3 becomes 3.
    // The thriving flag, once set, stays set.
    const Row rows[] = {
        {"score and moves follow the game",
         {.score = 50, .moveID = 2},
         80,
         0,
         3,
         0,
         false,
         {.score = 80, .moveID = 3}},
        {"a lower score is taken too", {.score = 500}, 0, 0, 0, 0, false, {.score = 0}},
        {"stars rise", {.stars = 1}, 0, 2, 0, 0, false, {.stars = 2}},
        {"stars never go back", {.stars = 3}, 0, 1, 0, 0, false, {.stars = 3}},
        {"the best combo of the cascade stays", {.combo = 4}, 0, 0, 0, 2, false, {.combo = 4}},
        {"a bigger combo replaces it", {.combo = 1}, 0, 0, 0, 3, false, {.combo = 3}},
        {"a thriving block hit stays hit",
         {.thrivingBlockDestroyed = true},
         0,
         0,
         0,
         0,
         false,
         {.thrivingBlockDestroyed = true}},
        {"a thriving block hit is taken", {}, 0, 0, 0, 0, true, {.thrivingBlockDestroyed = true}},
    };
    const LevelData level = Level();
    for (const Row& row : rows) {
        // A new game for each row, with its values written directly instead of played for, so that
        // no row depends on an earlier one.
        Game g(level, 1);
        g.Score = row.gameScore;
        g.stars = row.gameStars;
        g.moveID = row.gameMoves;
        g.field.tally.combo = row.gameCombo;
        g.field.tally.thrivingBlockDestroyed = row.gameThriving;
        ShownProgress shown = row.before;
        shown.Take(g);
        EXPECT_EQ(shown.score, row.after.score) << row.name;
        EXPECT_EQ(shown.stars, row.after.stars) << row.name;
        EXPECT_EQ(shown.moveID, row.after.moveID) << row.name;
        EXPECT_EQ(shown.combo, row.after.combo) << row.name;
        EXPECT_EQ(shown.thrivingBlockDestroyed, row.after.thrivingBlockDestroyed) << row.name;
    }
}

// The game is ahead in three values, but TakeScore may copy only the score. Stars must stay 0 and
// the move number 1 until a full Take.
TEST(ShownProgress, TakeScoreLeavesTheRestAsShown) {
    const LevelData level = Level();
    Game g(level, 1);
    g.Score = 120;
    g.stars = 1;
    g.moveID = 4;
    ShownProgress shown{.score = 10, .stars = 0, .moveID = 1};
    shown.TakeScore(g);
    EXPECT_EQ(shown.score, 120);
    EXPECT_EQ(shown.stars, 0);
    EXPECT_EQ(shown.moveID, 1);
}

// The order of the two resets matters here. NewCascade runs first, so the score of 900 can be seen
// to survive it; NewPlay then clears score, stars and move number.
TEST(ShownProgress, ResetsClearTheirOwnPart) {
    ShownProgress shown{.score = 900, .stars = 2, .moveID = 7, .combo = 3, .thrivingBlockDestroyed = true};
    shown.NewCascade();
    EXPECT_EQ(shown.combo, 0);
    EXPECT_FALSE(shown.thrivingBlockDestroyed);
    EXPECT_EQ(shown.score, 900) << "a cascade keeps the play's score";
    shown.NewPlay();
    EXPECT_EQ(shown.score, 0);
    EXPECT_EQ(shown.stars, 0);
    EXPECT_EQ(shown.moveID, 0);
}
