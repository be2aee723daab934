// Recorded touches written from moves, as a player's swipes on the game's boards would be recorded.
#pragma once

#include "kit/core/BoardLayout.h"
#include "kit/core/GreedyBot.h"
#include "kit/core/LoadingManager.h"
#include "server/record/RecordedAttempts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ServerTest {

using Server::RecordedAttempts::Touch;

// A swipe from the centre of a's square one square towards b, on board `index`.
inline Touch SwipeTouch(Kit::Move move, int index = 0, std::string state = "Playing") {
    const Kit::BoardLayout layout;
    const Kit::WorldPoint a = layout.CellWorld(index, move.a);
    const Kit::WorldPoint b = layout.CellWorld(index, move.b);
    return {a, b, std::move(state)};
}

// A 6x6 level of four colours that the greedy bot wins in a few moves.
inline Kit::LevelData SmallLevel(const char* limitType = "MOVES") {
    const std::string text = std::string(R"({"limitType": ")") + limitType +
                             R"(", "limit": 30, "colorLimit": 4, "star1": 3000, "star2": 6000, "star3": 9000,
      "fields": [{"maxRows": 6, "maxCols": 6, "grid": [". . . . . .", ". . . . . .", ". . . . . .",
      ". . . . . .", ". . . . . .", ". . . . . ."], "targets": [{"type": "COLLECT", "color": "r", "count": 80}]}]})";
    Kit::LevelLoad load = Kit::LoadingManager::LoadFromText(text, "test");
    if (!load.ok()) {
        ADD_FAILURE() << load.errors[0].Text();
        return {};
    }
    load.level->levelNumber = 1;
    return *load.level;
}

struct BotGame {
    std::vector<Touch>
        touches; // the bot's swaps as recorded touches, with the map before and the win menu after
    int score = 0;
    Kit::GameOutcome outcome = Kit::GameOutcome::Playing;
};

// The greedy bot's game of the level with that seed, to its end and the pre-win bonus.
inline BotGame PlayBot(const Kit::LevelData& level, std::uint64_t seed) {
    Kit::Game game(level, seed);
    Kit::GreedyBot bot(seed + 1);
    BotGame out;
    out.touches.push_back({{0, 3}, {0, 3}, "Map"});
    while (game.outcome == Kit::GameOutcome::Playing) {
        const auto move = bot.ChooseMove(game);
        if (!move)
            break;
        const int board = game.currentSublevelIndex;
        if (!game.PlayMove(*move))
            break;
        out.touches.push_back(SwipeTouch(*move, board));
    }
    if (game.outcome == Kit::GameOutcome::Won)
        game.PreWinBonus(nullptr);
    out.touches.push_back({{1, -6}, {1, -6}, "Win"});
    out.score = game.Score;
    out.outcome = game.outcome;
    return out;
}

} // namespace ServerTest
