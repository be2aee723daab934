// Plays levels with a bot and sums up pass rate, moves, score and stars.
#pragma once

#include "kit/core/MonteCarloBot.h"

#include <functional>
#include <string>

namespace Kit {

enum class BotKind { Greedy, MonteCarlo };

struct GameResult {
    GameOutcome outcome = GameOutcome::Playing;
    int movesUsed = 0;
    int score = 0;
    int stars = 0; // 0 unless won
    bool operator==(const GameResult&) const = default;
};

struct LevelStats {
    int level = 0;
    int games = 0;
    int wins = 0;
    double meanMoves = 0;
    double meanScore = 0;
    double meanStars = 0;
    double PassRate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
};

class LevelEvaluator {
public:
    // Game g of a level under seed s always uses the same game and bot seeds.
    static std::uint64_t GameSeed(std::uint64_t seed, int level, int game);
    static GameResult PlayOneGame(const LevelData& level, BotKind bot, std::uint64_t gameSeed,
                                  const MonteCarloSettings& mc = {});
    // progress(done) is called after every game.
    static LevelStats Evaluate(const LevelData& level, BotKind bot, int games, std::uint64_t seed,
                               const std::function<void(int)>& progress = {},
                               const MonteCarloSettings& mc = {});
};

} // namespace Kit
