// A bot that plays the swap with the best immediate gain toward the level's target.
#pragma once

#include "kit/core/Game.h"

#include <array>
#include <optional>

namespace Kit {

// Gains are whole millionths: integer arithmetic keeps the bots' choices the same on every machine.
using Gain = std::int64_t;
constexpr Gain kGainUnit = 1'000'000;

struct ScoredMove {
    Move move;
    Gain gain = 0;
};

// Every neighbour pair of a board, right and down: at most 2 * 12 * 11.
using MoveList = std::array<ScoredMove, 2 * kMaxSize*(kMaxSize - 1)>;

class GreedyBot {
public:
    explicit GreedyBot(std::uint64_t seed) : rng(seed) {}

    std::optional<Move> ChooseMove(const Game& game);
    // The valid moves with their gains, best first; returns how many there are.
    int RankMoves(const Game& game, MoveList& out);
    // The gain of one swap (swap, then one destroy step, on a scratch copy of the field); negative when the
    // swap is not allowed.
    static Gain EvaluateSwap(const Game& game, Move move, Field& scratch);
    // The same for a swap already known to be allowed.
    static Gain EvaluateValidSwap(const Game& game, Move move, Field& scratch);

private:
    Random rng;
};

} // namespace Kit
