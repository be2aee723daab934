// Rollouts re-seed the copy's generator: the bot must not see the items the real game will generate.
#include "kit/core/MonteCarloBot.h"

namespace Kit {

// Takes the game by value and plays on that copy until it ends, no move is left or depth is
// reached.
Gain MonteCarloBot::Rollout(Game game) {
    GreedyBot greedy(rng.Next());
    MoveList moves;
    for (int i = 0; i < settings.depth && game.outcome == GameOutcome::Playing; ++i) {
        const int n = greedy.RankMoves(game, moves);
        if (n == 0)
            break;
        // With greedyShare 70, about 70 of 100 moves take the top-ranked one; the others are drawn
        // evenly from all n, the top one included.
        const int pick = rng.Chance(settings.greedyShare) ? 0 : rng.NextInt(n);
        game.PlayMove(moves[static_cast<std::size_t>(pick)].move);
        if (game.Level().limitType == LimitType::TIME)
            game.TickSeconds(kBotSecondsPerMove);
    }
    // A win with game.limit at 5 gives 1.05 units. Unwon, full progress (1000) and a score at
    // star1 give (7000 + 2000) / 10 = 900 thousandths, still below a win.
    if (game.outcome == GameOutcome::Won)
        return kGainUnit + kGainUnit / 100 * game.limit;
    const Gain star1 = game.Level().star1;
    const Gain scorePermille = star1 > 0 ? std::min<Gain>(1000, Gain{game.Score} * 1000 / star1) : 1000;
    return kGainUnit / 1000 * (7 * game.TargetProgressPermille() + 2 * scorePermille) / 10;
}

std::optional<Move> MonteCarloBot::ChooseMove(const Game& game) {
    GreedyBot greedy(rng.Next());
    MoveList moves;
    const int n = greedy.RankMoves(game, moves);
    if (n == 0)
        return std::nullopt;
    const int tried = std::min(n, settings.candidates);
    Gain best = -1;
    Move choice = moves[0].move;
    for (int k = 0; k < tried; ++k) {
        Gain total = 0;
        for (int r = 0; r < settings.rollouts; ++r) {
            Game copy = game;
            copy.field.rng.Seed(rng.Next());
            copy.PlayMove(moves[static_cast<std::size_t>(k)].move);
            if (copy.Level().limitType == LimitType::TIME)
                copy.TickSeconds(kBotSecondsPerMove);
            total += Rollout(copy);
        }
        // Strictly greater, so a tie keeps the move GreedyBot ranked higher. Totals compare fairly
        // because each candidate gets the same number of rollouts.
        if (total > best) {
            best = total;
            choice = moves[static_cast<std::size_t>(k)].move;
        }
    }
    return choice;
}

} // namespace Kit
