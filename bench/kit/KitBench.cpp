// Swap evaluations per second on a 9x9 board and full greedy games per second.
#include "kit/core/CombineManager.h"
#include "kit/core/GreedyBot.h"
#include "kit/core/LevelEvaluator.h"
#include "kit/core/LoadingManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// A plain 9x9 level of five colours, collect and blocks, 20 moves: the common case of the shipped levels.
const char* kLevel =
    R"({"limitType": "MOVES", "limit": 20, "colorLimit": 5, "star1": 500, "star2": 3000, "star3": 6000,
  "fields": [{"maxRows": 9, "maxCols": 9, "grid": [". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . B1 . . . B1 . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . ."], "targets": [{"type": "COLLECT", "color": "r", "count": 40}, {"type": "BLOCKS"}]}]})";

const Kit::LevelData& Level() {
    static const Kit::LevelData level = [] {
        auto load = Kit::LoadingManager::LoadFromText(kLevel, "bench");
        if (!load.ok())
            std::abort();
        return *load.level;
    }();
    return level;
}

// Every neighbour pair of the board is one evaluation: the validity check, and for valid swaps the swap and
// destroy step on a scratch copy with the gain toward the target.
void BM_SwapEvaluations(benchmark::State& state) {
    std::vector<Kit::Game> boards;
    for (std::uint64_t seed = 1; seed <= 32; ++seed)
        boards.emplace_back(Level(), seed);
    std::vector<Kit::Move> pairs;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (c + 1 < 9)
                pairs.push_back({Kit::CellOf(r, c), Kit::CellOf(r, c + 1)});
            if (r + 1 < 9)
                pairs.push_back({Kit::CellOf(r, c), Kit::CellOf(r + 1, c)});
        }
    Kit::Field scratch;
    Kit::ColorKeys keys;
    std::size_t which = 0;
    std::int64_t valid = 0;
    for (auto _ : state) {
        const Kit::Game& game = boards[which++ % boards.size()];
        // As the greedy bot does: colour keys once per board, then every pair.
        Kit::CombineManager::Keys(game.field.board, keys);
        for (const Kit::Move& m : pairs) {
            if (!Kit::Rules::IsValidSwap(game.field.board, keys, m.a, m.b))
                continue;
            const Kit::Gain gain = Kit::GreedyBot::EvaluateValidSwap(game, m, scratch);
            ++valid;
            benchmark::DoNotOptimize(gain);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
    state.counters["valid_share"] =
        static_cast<double>(valid) / static_cast<double>(state.iterations() * pairs.size());
}
BENCHMARK(BM_SwapEvaluations);

// Only the valid swaps, each evaluated in full (the bot's real cost per candidate).
void BM_ValidSwapEvaluations(benchmark::State& state) {
    std::vector<std::pair<const Kit::Game*, Kit::Move>> work;
    std::vector<Kit::Game> boards;
    boards.reserve(32);
    for (std::uint64_t seed = 1; seed <= 32; ++seed)
        boards.emplace_back(Level(), seed);
    for (const auto& g : boards)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                for (Kit::Cell other : {Kit::CellOf(r, c + 1), Kit::CellOf(r + 1, c)})
                    if ((c + 1 < 9 || other != Kit::CellOf(r, c + 1)) &&
                        (r + 1 < 9 || other != Kit::CellOf(r + 1, c)) &&
                        Kit::Rules::IsValidSwap(g.field.board, Kit::CellOf(r, c), other))
                        work.push_back({&g, {Kit::CellOf(r, c), other}});
    Kit::Field scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [game, move] = work[i++ % work.size()];
        benchmark::DoNotOptimize(Kit::GreedyBot::EvaluateSwap(*game, move, scratch));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidSwapEvaluations);

void BM_GreedyGames(benchmark::State& state) {
    std::uint64_t seed = 1;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const Kit::GameResult r = Kit::LevelEvaluator::PlayOneGame(Level(), Kit::BotKind::Greedy, seed++);
        moves += r.movesUsed;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GreedyGames)->Unit(benchmark::kMicrosecond);

// The shipped levels 1-60 in turn: the mix that `ctl level eval` plays (multi-board, time and ingredient
// levels included).
void BM_GreedyGamesShippedLevels(benchmark::State& state) {
    const char* root = std::getenv("TOVARO_ROOT");
    const std::filesystem::path data = std::filesystem::path(root ? root : ".") / "data";
    std::vector<Kit::LevelData> levels;
    for (int n = 1; n <= 60; ++n) {
        auto load = Kit::LoadingManager::LoadForPlay(n, data);
        if (!load.ok()) {
            state.SkipWithError("data/Levels not found: run from the repository root or set TOVARO_ROOT");
            return;
        }
        levels.push_back(std::move(*load.level));
    }
    std::uint64_t seed = 1;
    std::size_t which = 0;
    for (auto _ : state) {
        const auto& level = levels[which++ % levels.size()];
        benchmark::DoNotOptimize(Kit::LevelEvaluator::PlayOneGame(level, Kit::BotKind::Greedy, seed++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GreedyGamesShippedLevels)->Unit(benchmark::kMicrosecond);

} // namespace
