// A bot that tries the most promising moves with random rollouts and plays the one that wins most.
#pragma once

#include "kit/core/GreedyBot.h"

namespace Kit {

struct MonteCarloSettings {
    int candidates = 5;   // best greedy moves tried
    int rollouts = 6;     // games played on from each
    int depth = 60;       // moves per rollout at most
    int greedyShare = 70; // percent of rollout moves that are greedy; the rest are random valid moves
};

class MonteCarloBot {
public:
    MonteCarloBot(std::uint64_t seed, MonteCarloSettings settings = {}) : rng(seed), settings(settings) {}

    std::optional<Move> ChooseMove(const Game& game);

private:
    Gain Rollout(Game game);

    Random rng;
    MonteCarloSettings settings;
};

// Seconds a move takes on a time level when a bot plays it.
constexpr int kBotSecondsPerMove = 4;

} // namespace Kit
