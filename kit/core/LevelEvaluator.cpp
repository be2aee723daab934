// Bot games over whole levels, from the first move to the end of the pre-win bonus.
#include "kit/core/LevelEvaluator.h"

namespace Kit {

std::uint64_t LevelEvaluator::GameSeed(std::uint64_t seed, int level, int game) {
    // Mixing in level and game one after the other gives a seed that depends on the three numbers
    // alone, so any single game can be replayed without the ones before it.
    return MixSeed(MixSeed(seed, static_cast<std::uint64_t>(level)), static_cast<std::uint64_t>(game));
}

GameResult LevelEvaluator::PlayOneGame(const LevelData& level, BotKind bot, std::uint64_t gameSeed,
                                       const MonteCarloSettings& mc) {
    Game game(level, gameSeed);
    // Each bot gets its own seed derived from the game's, so its draws don't use up the board's
    // random numbers.
    GreedyBot greedy(MixSeed(gameSeed, 0x6B07));
    MonteCarloBot carlo(MixSeed(gameSeed, 0x3C07), mc);
    GameResult result;
    // Time levels have no move limit; this bounds a game that would never end.
    constexpr int kMaxMoves = 400;
    while (game.outcome == GameOutcome::Playing && result.movesUsed < kMaxMoves) {
        const auto move = bot == BotKind::Greedy ? greedy.ChooseMove(game) : carlo.ChooseMove(game);
        if (!move) {
            game.outcome = GameOutcome::NoMoves;
            break;
        }
        // A refused move changes nothing, so going on could repeat it; the game ends here still
        // Playing.
        if (!game.PlayMove(*move))
            break;
        ++result.movesUsed;
        // Bots take no real time, so each move is charged a fixed number of seconds.
        if (level.limitType == LimitType::TIME)
            game.TickSeconds(kBotSecondsPerMove);
    }
    // Runs before the score and stars are read, so that the result includes the bonus.
    if (game.outcome == GameOutcome::Won)
        game.PreWinBonus(nullptr);
    // Still Playing means the move cap or a refused move ended the loop, which counts as a
    // failure.
    result.outcome = game.outcome == GameOutcome::Playing ? GameOutcome::Failed : game.outcome;
    result.score = game.Score;
    result.stars = result.outcome == GameOutcome::Won ? game.stars : 0;
    return result;
}

LevelStats LevelEvaluator::Evaluate(const LevelData& level, BotKind bot, int games, std::uint64_t seed,
                                    const std::function<void(int)>& progress, const MonteCarloSettings& mc) {
    LevelStats stats;
    stats.level = level.levelNumber;
    stats.games = games;
    double moves = 0, score = 0, stars = 0;
    for (int g = 0; g < games; ++g) {
        const GameResult r = PlayOneGame(level, bot, GameSeed(seed, level.levelNumber, g), mc);
        stats.wins += r.outcome == GameOutcome::Won;
        moves += r.movesUsed;
        score += r.score;
        stars += r.stars;
        if (progress)
            progress(g + 1);
    }
    // The means cover lost games too: 3, 0 and 0 stars average to 1. With no games they keep their
    // initial values, avoiding a division by zero.
    if (games > 0) {
        stats.meanMoves = moves / games;
        stats.meanScore = score / games;
        stats.meanStars = stars / games;
    }
    return stats;
}

} // namespace Kit
