// Rollouts re-seed the copy's generator: the bot must not see the items the real game will generate.
#include "kit/core/MonteCarloBot.h"

namespace Kit {

double MonteCarloBot::Rollout(Game game) {
    GreedyBot greedy(rng.Next());
    MoveList moves;
    for (int i = 0; i < settings.depth && game.outcome == GameOutcome::Playing; ++i) {
        const int n = greedy.RankMoves(game, moves);
        if (n == 0)
            break;
        const int pick = rng.Chance(settings.greedyShare) ? 0 : rng.NextInt(n);
        game.PlayMove(moves[static_cast<std::size_t>(pick)].move);
        if (game.Level().limitType == LimitType::TIME)
            game.TickSeconds(kBotSecondsPerMove);
    }
    if (game.outcome == GameOutcome::Won)
        return 1.0 + 0.01 * game.limit;
    const double scoreShare = game.Level().star1 > 0 ? std::min(1.0, static_cast<double>(game.Score) / game.Level().star1) : 1.0;
    return 0.7 * game.TargetProgress() + 0.2 * scoreShare;
}

std::optional<Move> MonteCarloBot::ChooseMove(const Game& game) {
    GreedyBot greedy(rng.Next());
    MoveList moves;
    const int n = greedy.RankMoves(game, moves);
    if (n == 0)
        return std::nullopt;
    const int tried = std::min(n, settings.candidates);
    double best = -1;
    Move choice = moves[0].move;
    for (int k = 0; k < tried; ++k) {
        double total = 0;
        for (int r = 0; r < settings.rollouts; ++r) {
            Game copy = game;
            copy.field.rng.Seed(rng.Next());
            copy.PlayMove(moves[static_cast<std::size_t>(k)].move);
            if (copy.Level().limitType == LimitType::TIME)
                copy.TickSeconds(kBotSecondsPerMove);
            total += Rollout(copy);
        }
        if (total > best) {
            best = total;
            choice = moves[static_cast<std::size_t>(k)].move;
        }
    }
    return choice;
}

} // namespace Kit
